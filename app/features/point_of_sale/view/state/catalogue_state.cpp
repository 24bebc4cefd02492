/*
 * Decides when two catalogue states count as the same, and builds the failed and the printed form
 * of one. Equality works downwards, from the state to the item list to the fields of an item that
 * are shown.
 */
#include "features/point_of_sale/view/state/catalogue_state.h"
#include "core/state/hidden_text.h"

#include "features/point_of_sale/view/state/pos_text_form.h"

#include <algorithm>

namespace tavrin::pos {

// A field the grid starts to show has to join this list, or a change to it alone would leave the
// states equal.
bool sameShownItem(const PosItemEntity& a, const PosItemEntity& b)
{
    return a.id == b.id && a.price == b.price && a.name == b.name && a.description == b.description
           && a.image == b.image && a.taxPercent == b.taxPercent;
}

bool sameShownItems(const PosItemList& a, const PosItemList& b)
{
    // Order and length count: items 1, 2 differ from 2, 1.
    return a.isSameListAs(b) || std::ranges::equal(a.vector(), b.vector(), sameShownItem);
}

bool PosCatalogState::operator==(const PosCatalogState& o) const
{
    // The walk through the items comes last, so a changed selection settles the answer without it.
    return selectedCategoryId == o.selectedCategoryId && selectedSubcategoryId == o.selectedSubcategoryId
           && searchQuery == o.searchQuery && failure == o.failure && categories == o.categories
           && sameShownItems(items, o.items);
}

PosCatalogState PosCatalogState::failedWith(Failure f) const
{
    // Only the items are emptied; the categories stay, so another one can be picked.
    return PosCatalogState{categories, PosItemList{}, selectedCategoryId, selectedSubcategoryId, searchQuery,
                           session::share(std::move(f))};
}

QString PosCatalogState::toString() const
{
    pos_text::Form form("PosCatalogState");
    form.f("categories", catalogueListText(categories))
        .f("items", catalogueListText(items.vector()))
        .f("selectedCategoryId", selectedCategoryId)
        .f("selectedSubcategoryId", selectedSubcategoryId)
        .f("searchQuery", hiddenText(searchQuery));
    if (failure)
        form.f("failure", failure->toString());
    return form.str();
}

} // namespace tavrin::pos
