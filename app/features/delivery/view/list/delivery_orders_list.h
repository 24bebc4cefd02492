#pragma once

#include "core/utils/widgets/lists/keyed_list_view.h"
#include "features/delivery/view/state/orders_delivery_bloc.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractScrollArea;

namespace tavrin {
class Clock;
class TimerFactory;
} // namespace tavrin

namespace tavrin::ui {
class AppFeedbackState;
}

namespace tavrin::delivery {

// A row of the driver's list: an order or a sub-order group, with the on-site order a group's
// header leads to (from the full lists), so a change of that order rebinds the group's card.
// The entry is the container's own, shared: an unchanged entry is told apart by its address.
struct DeliveryListEntry {
    BaseOrders::Entry entry;
    std::shared_ptr<const Order> onSiteMain; // a group's only
    bool operator==(const DeliveryListEntry& o) const
    {
        const auto same = [](const auto& a, const auto& b) { return a == b || (a && b && *a == *b); };
        return same(entry, o.entry) && same(onSiteMain, o.onSiteMain);
    }
};
// Rows are known by their kind and id or reference: an order by its id, a group by its
// reference (id -1), so keying an order makes no text.
struct DeliveryListKey {
    qint64 id = -1;
    QString reference;
    bool operator==(const DeliveryListKey&) const = default;
};
inline size_t qHash(const DeliveryListKey& k, size_t seed = 0) { return qHashMulti(seed, k.id, k.reference); }
using DeliveryListView = ui::KeyedListView<DeliveryListEntry, DeliveryListKey>;
} // namespace tavrin::delivery

// Compiled once, in delivery_list_view.cpp: the list's own file and the page stay light.
extern template class tavrin::ui::KeyedListView<tavrin::delivery::DeliveryListEntry, tavrin::delivery::DeliveryListKey>;

namespace tavrin::delivery {

[[nodiscard]] DeliveryListKey listKeyOf(const BaseOrder& entry);

// The details page's argument: exactly one of the two is set.
struct OrderDetailsPageArgs {
    std::optional<Order> order;
    std::optional<SubOrder> subOrder;
};
// The on-site order page's argument.
struct OnSiteOrderDetailsArgs {
    Order order;
};

// The driver's list of orders, as cards, a placeholder while it loads and an empty state. The
// cards follow the container in place on the kit's keyed list: a changed entry rebinds its card,
// an added or removed one adds or takes one card, and only the cards in view are made.
class DeliveryOrdersList : public QWidget {
    Q_OBJECT
public:
    DeliveryOrdersList(std::shared_ptr<OrdersDeliveryBloc> bloc, bool inSplitView, const Clock& clock, TimerFactory& timers,
                       QWidget* parent = nullptr);
    // The cards on screen (and in the list's margin), in order.
    [[nodiscard]] QList<QWidget*> cards() const;
    [[nodiscard]] QString emptyText() const;
    // The empty state with its drawing, none while the list has entries or loads.
    [[nodiscard]] ui::AppFeedbackState* emptyState() const { return m_empty; }
    [[nodiscard]] bool showsPlaceholder() const { return m_placeholder; }
    [[nodiscard]] QAbstractScrollArea* scrollArea() const;
    // The entries the list holds, in order.
    [[nodiscard]] const QList<DeliveryListEntry>& entries() const;
    // Cards the list has made, and cards it has shown another or a changed entry on, since it
    // was built.
    [[nodiscard]] int cardsMade() const;
    [[nodiscard]] int cardsRebound() const;
    // The card of an order or a group, none off screen.
    [[nodiscard]] QWidget* cardOf(const BaseOrder& entry) const;

private:
    void sync();
    void markSelection(const OrdersDeliveryState& s);
    [[nodiscard]] bool selectedOrderIn(const OrdersDeliveryState& s, qint64 id) const;
    [[nodiscard]] std::optional<qint64> selectedSubOrderIn(const OrdersDeliveryState& s) const;
    void bindCard(QWidget* card, const DeliveryListEntry& entry);
    void tapOrder(const Order& order);
    std::function<void()> headerActionFor(const std::optional<Order>& main) const;
    void tapSubOrder(const SubOrder& sub);

    std::shared_ptr<OrdersDeliveryBloc> m_bloc;
    bool m_inSplitView;
    const Clock& m_clock;
    TimerFactory& m_timers;
    DeliveryListView* m_list = nullptr;
    QPointer<ui::AppFeedbackState> m_empty;
    QString m_emptyText;
    bool m_placeholder = false;
    std::optional<OrdersDeliveryState> m_shown;
    bool m_holdsGroup = false; // a row is a group, whose on-site order follows the lists
};

} // namespace tavrin::delivery
