/*
 * Handles the events that change the active tab's lines and its keypad. Every handler goes through
 * `withTab`: it edits a copy of the tab and returns true to publish it, or false to leave the
 * state untouched, so a refused change has no partial effect. The line changes check the payments
 * already locked on the tab, some for the single item and some for the whole tab. The selected
 * item, the active field and the keypad text belong together, and the handlers that move the
 * selection to a line reset the other two with it.
 */
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc_internal.h"

#include <algorithm>
#include <cmath>

namespace tavrin::pos {

namespace ev = orders_event;

using orders_bloc_internal::Emit;
using orders_bloc_internal::withTab;

namespace {

// Needs both a locked payment on the tab and a quantity recorded for this item; an item outside
// the locked payments can still be removed.
bool lockForbids(const SectionState& tab, int itemId)
{
    return tab.hasLockedPayments() && tab.payment.lockedQuantity(itemId).has_value();
}

// Gives `end()` when the item has no line, which callers must test before using the result. Adding
// or erasing lines makes the iterator invalid.
CartLines::iterator findLine(CartLines& lines, int itemId)
{
    return std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.itemId == itemId; });
}

bool removeLine(SectionState& tab, int itemId)
{
    if (lockForbids(tab, itemId))
        return false;
    auto& lines = tab.order.items;
    auto it = findLine(lines, itemId);
    if (it == lines.end())
        return false;
    lines.erase(it);
    auto& selected = tab.order.selectedItem;
    if (lines.empty())
        selected.reset();
    else if (!selected || *selected == itemId || !tab.order.line(*selected))
        selected = lines.back().itemId;
    return true;
}

// Text for the keypad only; the line keeps its exact value. A price of 4.5 reads "4.50", and a
// discount of 12.5 reads "13", as `std::round` goes away from zero at a half.
QString fieldValue(const PosCartLineEntity& line, KeypadMode field)
{
    switch (field) {
    case KeypadMode::qty: return QString::number(line.quantity);
    case KeypadMode::price: return QString::number(line.unitPrice, 'f', 2);
    case KeypadMode::discount: return QString::number(static_cast<qint64>(std::round(line.discountPercent)));
    }
    return {};
}

} // namespace

void PosOrdersBloc::registerLines()
{
    // One event of a type is finished before the next of that type starts, so two quick scans of
    // an item both count.
    constexpr auto seq = EventPolicy::Sequential;

    // --- lines
    on<ev::AddItem>(
        [](const ev::AddItem& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                // Refused before anything is looked up, so an add can never lower a quantity or
                // create an empty line.
                if (e.quantity < 1)
                    return false;
                auto& lines = tab.order.items;
                auto it = findLine(lines, e.item.id);
                // A quantity never wraps: a scan past the largest quantity a line holds is refused.
                if (it != lines.end() && qint64(it->quantity) + e.quantity > PosCartLineEntity::kMaxQuantity)
                    return false;
                PosCartLineEntity line;
                if (it == lines.end()) {
                    // A new line starts without a note or discount, and a missing tax rate counts
                    // as 0.
                    line = PosCartLineEntity{e.item.id, e.item.name, e.item.price, e.item.taxPercent.value_or(0),
                                             e.quantity, e.item.image, std::nullopt, 0};
                } else {
                    // The line keeps the price, discount and note the cashier gave it.
                    line = *it;
                    // The line was copied before the erase, which invalidates `it`. It then goes
                    // to the end of the cart: with item 1 twice and item 2 once, adding three of
                    // item 1 gives item 2 once, then item 1 five times.
                    line.quantity += e.quantity;
                    lines.erase(it);
                }
                lines.push_back(std::move(line));
                tab.order.selectedItem = e.item.id;
                tab.order.activeField = KeypadMode::qty;
                tab.order.input.clear();
                return true;
            });
        },
        seq);
    on<ev::RemoveItem>(
        [](const ev::RemoveItem& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) { return removeLine(tab, e.itemId); });
        },
        seq);
    on<ev::UpdateQuantity>(
        [](const ev::UpdateQuantity& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                int qty = e.qty;
                // Raises the request to the locked quantity before the test for less than one.
                // With 3 locked, asking for 1 or 0 gives 3 and asking for 5 gives 5; with nothing
                // locked, 0 is refused.
                if (tab.hasLockedPayments())
                    if (auto locked = tab.payment.lockedQuantity(e.itemId); locked && qty < *locked)
                        qty = *locked;
                // Taking a line out is removeItem's; a quantity below one is never held.
                if (qty < 1)
                    return false;
                auto it = findLine(tab.order.items, e.itemId);
                if (it == tab.order.items.end())
                    return false;
                *it = it->copyWith(std::nullopt, qty, e.note);
                return true;
            });
        },
        seq);
    on<ev::UpdateUnitPrice>(
        [](const ev::UpdateUnitPrice& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                // Any locked payment on the tab blocks a price change, even for an item it does
                // not cover. This is stricter than removal and quantity, which look at the item.
                if (e.price < 0 || tab.hasLockedPayments())
                    return false;
                auto it = findLine(tab.order.items, e.itemId);
                if (it == tab.order.items.end())
                    return false;
                it->unitPrice = e.price;
                return true;
            });
        },
        seq);
    on<ev::ApplyLineDiscount>(
        [](const ev::ApplyLineDiscount& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                if (tab.hasLockedPayments())
                    return false;
                auto it = findLine(tab.order.items, e.itemId);
                if (it == tab.order.items.end())
                    return false;
                // An out-of-range percentage is brought to the nearest limit instead of being
                // refused: 120 becomes 100 and -5 becomes 0.
                it->discountPercent = std::clamp(e.percent, 0.0, 100.0);
                return true;
            });
        },
        seq);

    // --- keypad and selection
    on<ev::SelectLine>(
        [](const ev::SelectLine& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                // The index is checked before the cast below, which would turn a negative number
                // into a huge position.
                if (e.index < 0 || e.index >= tab.lineCount())
                    return false;
                tab.order.selectedItem = tab.order.items[static_cast<size_t>(e.index)].itemId;
                tab.order.activeField = KeypadMode::qty;
                tab.order.input.clear();
                return true;
            });
        },
        seq);
    on<ev::SelectField>(
        [](const ev::SelectField& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                // The field changes even when no line is selected; the keypad text is then empty.
                // With a line, the text starts from its current value.
                tab.order.activeField = e.field;
                const PosCartLineEntity* line =
                    tab.order.selectedItem ? tab.order.line(*tab.order.selectedItem) : nullptr;
                tab.order.input = line ? fieldValue(*line, e.field) : QString();
                return true;
            });
        },
        seq);
    on<ev::KeyInput>(
        [](const ev::KeyInput& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                // Stores the typed text as it is. The line itself changes only through the
                // quantity, price and discount events.
                tab.order.input = e.input;
                return true;
            });
        },
        seq);
}

} // namespace tavrin::pos
