/*
 * Prints each catalogue event through the Form builder, under its name and with its fields.
 * Category and item lists go through catalogueListText, which cuts long ones short, and search
 * text goes through hiddenText before it is added.
 */
#include "features/point_of_sale/view/state/catalogue_event.h"
#include "core/state/hidden_text.h"

#include "features/point_of_sale/view/state/catalogue_state.h"
#include "features/point_of_sale/view/state/pos_text_form.h"

namespace tavrin::pos::catalog_event {

using pos_text::Form;

QString Started::toString() const { return Form("PosCatalogEvent.started").str(); }
QString CategoriesUpdated::toString() const
{
    return Form("PosCatalogEvent.categoriesUpdated").f("categories", catalogueListText(categories)).str();
}
QString SubcategoriesUpdated::toString() const
{
    return Form("PosCatalogEvent.subcategoriesUpdated")
        .f("subcategories", catalogueListText(subcategories))
        .f("categoryID", categoryID)
        .str();
}
// If the first 4 of 3000 items take the text past 240 characters, the rest prints as "… 2996
// more".
QString ItemsUpdated::toString() const { return Form("PosCatalogEvent.itemsUpdated").f("items", catalogueListText(items.vector())).str(); }
QString CategorySelected::toString() const
{
    return Form("PosCatalogEvent.categorySelected").f("categoryId", categoryId).str();
}
QString SubcategorySelected::toString() const
{
    return Form("PosCatalogEvent.subcategorySelected").f("categoryId", categoryId).str();
}
QString Searched::toString() const { return Form("PosCatalogEvent.searched").f("query", hiddenText(query)).str(); }
QString SearchCleared::toString() const { return Form("PosCatalogEvent.searchCleared").str(); }
QString RestoredFromTab::toString() const
{
    // The keys repeat the event's member names, including the capital C of preSearchSubCategoryId,
    // which the container spells m_preSearchSubcategoryId.
    return Form("PosCatalogEvent.restoredFromTab")
        .f("selectedCategoryId", selectedCategoryId)
        .f("selectedSubcategoryId", selectedSubcategoryId)
        .f("searchQuery", hiddenText(searchQuery))
        .f("preSearchCategoryId", preSearchCategoryId)
        .f("preSearchSubCategoryId", preSearchSubCategoryId)
        .str();
}

} // namespace tavrin::pos::catalog_event
