#pragma once

#include "features/delivery/view/state/orders_delivery_state.h"

#include <QMap>

#include <vector>

namespace tavrin::delivery {

// What one live change took out of a list and put into it.
struct ListDelta {
    BaseOrders gone;
    BaseOrders came;
};

// The counts of the status tabs ("all" and each English status text, over the distinct orders and
// distinct sub-orders of both lists), kept as a change takes entries out and puts others in, so a
// change reads its own entries only. A change never holds an id twice (it takes every entry of
// its id out first); lists that came with an id twice are counted afresh on each change.
class TabCounter {
public:
    void reset(const BaseOrders& withAction, const BaseOrders& withoutAction);
    // reset() taken one entry at a time, an order's status read by the caller: start(), take()
    // each entry of both lists in order, then finish() with the lists.
    void start();
    void take(const BaseOrder& entry, const std::optional<QString>& status);
    void finish(const BaseOrders& withAction, const BaseOrders& withoutAction);
    void follow(const ListDelta& withAction, const ListDelta& withoutAction, const BaseOrders& nowWithAction,
                const BaseOrders& nowWithoutAction);
    [[nodiscard]] const QMap<QString, int>& counts() const { return m_counts; }

private:
    void tally(const BaseOrder& entry, const std::optional<QString>& status, int by);
    QMap<QString, int> m_counts;
    bool m_distinct = true;
    std::vector<qint64> m_orderIds; // while taking entries
    std::vector<qint64> m_subIds;
    // The orders' statuses taken, counted apart and added at the end: few statuses, many orders.
    std::vector<std::pair<QString, int>> m_taken;
};

// The shown list (visibleOrders) kept for the lists a change just made: a change of one order
// takes its old entries out of the shown list and puts the new one where the lists have it,
// without reading the other entries. Any other change, another tab or other filters, and lists
// it did not follow, make it afresh.
class ShownOrders {
public:
    [[nodiscard]] BaseOrders of(const OrdersDeliveryState& s);
    // `before` is the state the change applied to; the lists are the ones it made.
    void follow(const OrdersDeliveryState& before, const OrderOrSub& change, const BaseOrders& withAction,
                const BaseOrders& withoutAction, const ListDelta& w, const ListDelta& o);
    void clear() { m_held = false; }

private:
    bool m_held = false;
    BaseOrders m_withAction;
    BaseOrders m_withoutAction;
    std::optional<QString> m_tab;
    OrderFilters m_filters;
    BaseOrders m_shown;
    qsizetype m_fromFirst = 0; // shown entries of the with-action list, first
};

} // namespace tavrin::delivery
