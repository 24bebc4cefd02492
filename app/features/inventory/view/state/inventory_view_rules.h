#pragma once

#include "core/l10n/l10n_text.h"
#include "features/inventory/domain/entities/inventory_entities.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin::inventory {

// The rules the inventory screens draw from, without a widget.
namespace rules {

inline constexpr int kMaxQuantity = 1073741824; // 2 to the 30th
inline constexpr int kWideWidth = 920;
inline constexpr qint64 kRepeatGuardMs = 2000;
inline const QList<int> kPageSizes{10, 25, 50, 100};

// Page numbers with 0 for a gap: all of them up to six pages, else at most six around the current.
[[nodiscard]] QList<int> windowedPages(int pageCount, int currentPage);
// "Showing 41 to 45 of 45 results", or "No items" for an empty total.
[[nodiscard]] L10nText rangeText(int currentPage, int pageSize, int total);
// The offered sizes with the current one, ascending, without repeats.
[[nodiscard]] QList<int> perPageOptions(int current);
// The total over the page size, rounded up; 1 when either is below 1.
[[nodiscard]] int pageCount(int total, int perPage);

enum class StockLevel { outOfStock, low, inStock };
// An absent minimum counts as 5.
[[nodiscard]] StockLevel stockLevel(int quantity, std::optional<int> minimum);
[[nodiscard]] L10nText stockLevelText(StockLevel level);

// The type's name from the filter lists, else the type text; "—" for none.
[[nodiscard]] QString typeLabel(const InventoryItemEntity& item, const StockFilterListsEntity* lists, const QString& language);
[[nodiscard]] QString localized(const std::optional<LocalizedTextModel>& text, const QString& language);

// What keeps a chosen quantity from being sent, or none. Past the stepper's maximum a quantity
// is more than any stock holds, whatever the item reports.
[[nodiscard]] std::optional<L10nText> quantityError(qint64 quantity, std::optional<int> available);
// The quantity the panel's typed text asks for: an empty text asks for none.
[[nodiscard]] qint64 typedQuantity(const QString& text);
[[nodiscard]] L10nText addButtonLabel(qint64 quantity);

// The status choices of the filter sheet: all, then the offered ones (active and inactive
// without lists).
[[nodiscard]] QList<InventoryActiveFilter> statusOptions(const StockFilterListsEntity* lists);
[[nodiscard]] L10nText statusText(InventoryActiveFilter status);

// One product added during a visit of a scanning page.
struct AddedEntry {
    InventoryItemEntity item;
    int quantity = 0;
    bool operator==(const AddedEntry&) const = default;
};
// The item's entry moves to the front with the quantities summed; a new item goes in front.
[[nodiscard]] QList<AddedEntry> addToSession(QList<AddedEntry> entries, const InventoryItemEntity& item, int quantity);

// The same code again within 2000 ms of its acceptance is ignored.
class RepeatGuard {
public:
    // Whether the code is taken now; a taken code is remembered with the time.
    bool accept(const QString& code, qint64 nowMs);

private:
    std::optional<QString> m_lastCode;
    std::optional<qint64> m_lastAtMs;
};

} // namespace rules
} // namespace tavrin::inventory
