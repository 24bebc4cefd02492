/*
 * Defines the messages the catalogue container handles, joined in one variant so that a handler is
 * picked by type. Some ask for a selection or a search, others carry the lists that the live
 * queries deliver. A new event needs its struct, a toString() definition in the .cpp and a place
 * in the variant.
 */
#pragma once

#include "features/point_of_sale/domain/entities/pos_entities.h"

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace tavrin::pos {

// The catalogue container's events. Each prints as "PosCatalogEvent.<name>(field: value, ...)".
namespace catalog_event {

// Name must be the struct the macro stands in, because the defaulted comparison takes that type.
// It compares member by member, so a new field joins in by itself, while toString() has to be
// extended by hand.
#define TAVRIN_CATALOG_EVENT(Name)              \
    [[nodiscard]] QString toString() const;     \
    bool operator==(const Name&) const = default;

struct Started { TAVRIN_CATALOG_EVENT(Started) };
struct CategoriesUpdated { std::vector<PosCategoryEntity> categories; TAVRIN_CATALOG_EVENT(CategoriesUpdated) };
struct SubcategoriesUpdated {
    std::vector<PosCategoryEntity> subcategories;
    int categoryID = 0; // the parent
    TAVRIN_CATALOG_EVENT(SubcategoriesUpdated)
};
struct ItemsUpdated { PosItemList items; TAVRIN_CATALOG_EVENT(ItemsUpdated) };
// None stands for the whole catalogue, or for a search across it while there is search text.
struct CategorySelected { std::optional<int> categoryId; TAVRIN_CATALOG_EVENT(CategorySelected) };
// `categoryId` names the sub-category; none returns to the chosen category.
struct SubcategorySelected { std::optional<int> categoryId; TAVRIN_CATALOG_EVENT(SubcategorySelected) };
struct Searched { QString query; TAVRIN_CATALOG_EVENT(Searched) };
struct SearchCleared { TAVRIN_CATALOG_EVENT(SearchCleared) };
struct RestoredFromTab {
    std::optional<int> selectedCategoryId;
    std::optional<int> selectedSubcategoryId;
    QString searchQuery;
    // What clearing the restored search goes back to, whereas selectedCategoryId narrows the
    // search itself.
    std::optional<int> preSearchCategoryId;
    std::optional<int> preSearchSubCategoryId;
    TAVRIN_CATALOG_EVENT(RestoredFromTab)
};

#undef TAVRIN_CATALOG_EVENT

} // namespace catalog_event

using PosCatalogEvent =
    std::variant<catalog_event::Started, catalog_event::CategoriesUpdated, catalog_event::SubcategoriesUpdated,
                 catalog_event::ItemsUpdated, catalog_event::CategorySelected, catalog_event::SubcategorySelected,
                 catalog_event::Searched, catalog_event::SearchCleared, catalog_event::RestoredFromTab>;

} // namespace tavrin::pos
