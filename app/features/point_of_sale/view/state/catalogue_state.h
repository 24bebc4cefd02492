#pragma once

#include "core/failures/failure_ref.h"
#include "features/point_of_sale/domain/entities/pos_entities.h"

#include <QString>

#include <optional>
#include <vector>

namespace tavrin::pos {

// What the catalogue pane shows: the root categories (the chosen one carrying its
// sub-categories), the grid's items and the current selection or search.
struct PosCatalogState {
    std::vector<PosCategoryEntity> categories;
    PosItemList items; // shared with the event that brought it and the grid's model
    std::optional<int> selectedCategoryId;
    std::optional<int> selectedSubcategoryId;
    QString searchQuery;
    // Why the grid lists nothing for the selection: the failure of the query it opened.
    session::FailureRef failure;

    // Where an error escaping a selection or a search ends: its list could not be opened, so the
    // grid shows the failure instead of the last list or a spinner.
    [[nodiscard]] PosCatalogState failedWith(Failure f) const;

    // Items compare by the figures the grid shows and sells at, not by id alone: a price or name
    // change of a listed item must reach the screen. The same list object is equal without a
    // walk through it.
    bool operator==(const PosCatalogState& o) const;
    [[nodiscard]] QString toString() const;
};

// A list as the catalogue's text forms print it: "[a, b, …]", stopped once it is longer than the
// application log keeps of a line (a whole catalogue would otherwise be printed for every event).
template <class T>
[[nodiscard]] QString catalogueListText(const std::vector<T>& list)
{
    QString out = QStringLiteral("[");
    for (size_t i = 0; i < list.size(); ++i) {
        if (i)
            out += QStringLiteral(", ");
        if (out.size() > 240) {
            out += QStringLiteral("… %1 more").arg(list.size() - i);
            break;
        }
        out += list[i].toString();
    }
    return out + QLatin1Char(']');
}

// The fields of an item that the catalogue grid shows and prices from.
[[nodiscard]] bool sameShownItem(const PosItemEntity& a, const PosItemEntity& b);
// Two lists by those fields; the same list object at once.
[[nodiscard]] bool sameShownItems(const PosItemList& a, const PosItemList& b);

} // namespace tavrin::pos
