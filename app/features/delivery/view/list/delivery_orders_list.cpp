/*
 * Shows the bloc's active orders as cards and turns taps into bloc events and page changes. Each
 * state change runs sync(), which compares the state with the copy in m_shown, then leaves the
 * rows alone, re-marks the selection, or builds new entries and hands them to m_list. The list
 * calls back through its binding, where create makes a card and bindCard fills it and sets its tap
 * actions. In split view a tap stays within the bloc; otherwise it opens a page, and a group's
 * header action does so without selecting.
 */
#include "features/delivery/view/list/delivery_orders_list.h"
#include "features/delivery/view/components/delivery_texts.h"

#include "core/routing/navigator.h"
#include "core/utils/widgets/feedback/app_feedback.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"
#include "features/delivery/view/cards/delivery_order_cards.h"
#include "features/delivery/view/list/delivery_list_model.h"

#include <QHash>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin::delivery {

namespace {

using E = OrdersDeliveryEvent;

} // namespace

DeliveryListKey listKeyOf(const BaseOrder& entry)
{
    if (const auto* o = std::get_if<Order>(&entry))
        return {o->id, {}};
    return {-1, std::get<SubGroup>(entry).referenceNumber};
}

// The clock and timers are kept by reference and handed to order cards made later, so both must
// outlive this widget.
DeliveryOrdersList::DeliveryOrdersList(std::shared_ptr<OrdersDeliveryBloc> bloc, bool inSplitView, const Clock& clock,
                                       TimerFactory& timers, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_inSplitView(inSplitView), m_clock(clock), m_timers(timers)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    DeliveryListView::Binding b;
    b.key = [](const DeliveryListEntry& e) { return listKeyOf(*e.entry); };
    // The kind fixes the card's class: 0 makes a DeliveryOrderCard, 1 a DeliveryGroupCard.
    // bindCard casts by the entry's type without a check, so kind, create and bindCard must agree.
    b.kind = [](const DeliveryListEntry& e) { return std::holds_alternative<Order>(*e.entry) ? 0 : 1; };
    b.create = [this](int kind, QWidget* parent) -> QWidget* {
        if (kind == 0)
            return new DeliveryOrderCard(m_clock, m_timers, parent);
        return new DeliveryGroupCard(parent);
    };
    b.bind = [this](QWidget* card, const DeliveryListEntry& e, const ui::ListRowState&) { bindCard(card, e); };
    ui::RowListView::Options o;
    o.spacing = 12;
    o.estimatedHeight = 180;
    m_list = new DeliveryListView(b, o, this);
    m_list->setObjectName(QStringLiteral("deliveryOrdersList"));
    // The page's own surface shows between the cards.
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->viewport()->setAutoFillBackground(false);
    outer->addWidget(m_list);
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { sync(); });
    // The state the bloc already holds brings no signal, so it is shown once here.
    sync();
}

QList<QWidget*> DeliveryOrdersList::cards() const { return m_list->rowWidgets(); }
QString DeliveryOrdersList::emptyText() const { return m_empty ? m_emptyText : QString(); }
QAbstractScrollArea* DeliveryOrdersList::scrollArea() const { return m_list; }
const QList<DeliveryListEntry>& DeliveryOrdersList::entries() const { return m_list->entries(); }
int DeliveryOrdersList::cardsMade() const { return m_list->rowsMade(); }
int DeliveryOrdersList::cardsRebound() const { return m_list->rowsRebound(); }
QWidget* DeliveryOrdersList::cardOf(const BaseOrder& entry) const { return m_list->widgetFor(listKeyOf(entry)); }

void DeliveryOrdersList::sync()
{
    const OrdersDeliveryState& s = m_bloc->state();
    // Only what the list shows decides a change; a new selection alone re-marks the cards in place.
    if (m_shown && m_shown->activeOrders == s.activeOrders && m_shown->activeSearch == s.activeSearch
        && m_shown->ordersWithAction == s.ordersWithAction && m_shown->ordersWithoutAction == s.ordersWithoutAction) {
        if (m_shown->selectedOrder != s.selectedOrder) {
            m_shown = s;
            markSelection(s);
        }
        return;
    }
    // Compared before m_shown is overwritten on the next line; afterwards both would be the same
    // state and no change would be seen.
    const bool sameRows = m_shown && m_shown->activeOrders == s.activeOrders && m_shown->activeSearch == s.activeSearch;
    m_shown = s;
    // The shown list is the same and no group needs its on-site order looked up again in the
    // changed lists: the rows stand as they are.
    if (sameRows && !m_holdsGroup)
        return;
    // Forgets the old empty state before the outcomes below, so emptyState() and emptyText()
    // report nothing unless this pass builds a new one.
    m_empty = nullptr;
    m_placeholder = !s.activeOrders.isLoaded();
    if (m_placeholder) {
        // The cards stay behind the placeholder: a search that ends on the same orders finds them there.
        auto* shimmer = new QWidget;
        auto* col = new QVBoxLayout(shimmer);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(12);
        for (int i = 0; i < 3; ++i)
            col->addWidget(new ui::SkeletonBox(std::nullopt, 120, 12, ui::SkeletonShape::rectangle, std::nullopt, shimmer));
        col->addStretch(1);
        m_list->showRegion(shimmer);
        return;
    }
    QList<DeliveryListEntry> shown;
    const BaseOrders& list = s.activeOrders.list;
    // Taken from the list before shownEntries trims it, so a group that is left out of the rows
    // counts too.
    m_holdsGroup = std::any_of(list.entries().begin(), list.entries().end(),
                               [](const BaseOrders::Entry& e) { return std::holds_alternative<SubGroup>(*e); });
    const BaseOrders entries = m_holdsGroup ? shownEntries(list) : list;
    shown.reserve(entries.size());
    // Each group's on-site order (the first of its reference, with-action list first), looked up
    // in one pass over the lists and held as the lists hold it.
    QHash<QString, std::shared_ptr<const Order>> onSite;
    if (m_holdsGroup) {
        // The stored pointer shares ownership of the whole entry but points at the Order inside
        // it. No order is copied, and while the entry stays the same so does the address, which
        // lets DeliveryListEntry compare it without looking at the order's fields.
        for (const BaseOrders* list : {&s.ordersWithAction, &s.ordersWithoutAction})
            for (const BaseOrders::Entry& e : list->entries())
                if (const auto* o = std::get_if<Order>(e.get()); o && o->isOnSite() && !onSite.contains(o->referenceNumber))
                    onSite.insert(o->referenceNumber, std::shared_ptr<const Order>(e, o));
    }
    for (const BaseOrders::Entry& e : entries.entries()) {
        // Stays null for an order, and for a group whose on-site order is in neither list. A shown
        // group has one when that order is in the full lists but not in the active one, as
        // shownEntries has already dropped the groups whose order stands beside them.
        std::shared_ptr<const Order> main;
        if (const auto* g = std::get_if<SubGroup>(e.get()))
            main = onSite.value(g->referenceNumber);
        shown.append({e, std::move(main)});
    }
    m_list->setEntries(shown);
    if (shown.isEmpty()) {
        // A search that found nothing and an empty day each have their own drawing.
        QString drawing;
        if (s.activeSearch) {
            m_emptyText = tx(this, "No Results Found", "لم يتم العثور على نتائج للبحث");
            drawing = QStringLiteral("assets/icons/no_search_result.json");
        } else {
            m_emptyText = tx(this, "No assigned orders available at the moment", "لا توجد طلبات متاحة حالياً");
            drawing = QStringLiteral("assets/icons/doodle_empty_order_box.json");
        }
        m_empty = new ui::AppFeedbackState(m_emptyText, drawing, false, {}, 80);
        m_list->showRegion(m_empty);
        return;
    }
    m_list->showRegion(nullptr);
    // A card whose entry did not change is not bound again, so its selection mark is brought up to
    // date here.
    markSelection(s);
}

// Reaches just the cards rowWidgets() returns; one bound later gets its mark from bindCard. The
// casts tell the two kinds of card apart.
void DeliveryOrdersList::markSelection(const OrdersDeliveryState& s)
{
    for (QWidget* card : m_list->rowWidgets()) {
        if (auto* order = qobject_cast<DeliveryOrderCard*>(card))
            order->setSelected(selectedOrderIn(s, order->order().id));
        else if (auto* group = qobject_cast<DeliveryGroupCard*>(card))
            group->setSelectedSubOrder(selectedSubOrderIn(s));
    }
}

// The type is checked as well as the id, so a selected sub-order with id 7 does not mark order 7.
// Outside split view nothing is marked.
bool DeliveryOrdersList::selectedOrderIn(const OrdersDeliveryState& s, qint64 id) const
{
    return m_inSplitView && s.selectedOrder && std::holds_alternative<Order>(*s.selectedOrder)
        && std::get<Order>(*s.selectedOrder).id == id;
}

std::optional<qint64> DeliveryOrdersList::selectedSubOrderIn(const OrdersDeliveryState& s) const
{
    if (m_inSplitView && s.selectedOrder && std::holds_alternative<SubOrder>(*s.selectedOrder))
        return std::get<SubOrder>(*s.selectedOrder).id;
    return std::nullopt;
}

void DeliveryOrdersList::bindCard(QWidget* card, const DeliveryListEntry& row)
{
    const OrdersDeliveryState& s = m_bloc->state();
    const BaseOrder& entry = *row.entry;
    if (const auto* order = std::get_if<Order>(&entry)) {
        auto* c = static_cast<DeliveryOrderCard*>(card);
        c->bind(*order, selectedOrderIn(s, order->id));
        // Captures the id, not the order, and finds the order again at tap time; if it has left
        // the list by then, nothing happens.
        c->onTap = [this, id = order->id] {
            // The card's order as the list holds it now.
            for (const DeliveryListEntry& e : m_list->entries())
                if (const auto* o = std::get_if<Order>(e.entry.get()); o && o->id == id)
                    return tapOrder(*o);
        };
        return;
    }
    const auto& group = std::get<SubGroup>(entry);
    static_cast<DeliveryGroupCard*>(card)->bind(group, selectedSubOrderIn(s), headerActionFor(row.onSiteMain ? std::optional<Order>(*row.onSiteMain) : std::nullopt),
                                                [this](const SubOrder& sub) { tapSubOrder(sub); });
}

void DeliveryOrdersList::tapOrder(const Order& o)
{
    addEvent(*m_bloc, E::SelectOrder{o});
    // An on-site order that holds no sub-orders also adds ListActiveOrders, in split view too,
    // since this runs before the return below.
    if (o.isOnSite() && o.subOrders.isEmpty())
        addEvent(*m_bloc, E::ListActiveOrders{});
    if (m_inSplitView)
        return;
    if (auto* nav = Navigator::of(this))
        o.isOnSite() ? nav->push(AppRoute::ordersDeliveryOnSite, OnSiteOrderDetailsArgs{o})
                     : nav->push(AppRoute::ordersDeliveryDetails, OrderDetailsPageArgs{o, std::nullopt});
}

// Gives an empty function when the group has no on-site order. Otherwise the action keeps its own
// copy of the order and a weak pointer, so a card holding it does not keep the bloc alive.
std::function<void()> DeliveryOrdersList::headerActionFor(const std::optional<Order>& main) const
{
    if (!main)
        return {};
    auto weak = std::weak_ptr<OrdersDeliveryBloc>(m_bloc);
    return [this, weak, m = *main] {
        if (m_inSplitView) {
            if (auto bloc = weak.lock())
                addEvent(*bloc, E::SelectOrder{m});
        } else if (auto* nav = Navigator::of(const_cast<DeliveryOrdersList*>(this))) {
            nav->push(AppRoute::ordersDeliveryOnSite, OnSiteOrderDetailsArgs{m});
        }
    };
}

void DeliveryOrdersList::tapSubOrder(const SubOrder& sub)
{
    addEvent(*m_bloc, E::SelectOrder{sub});
    if (m_inSplitView)
        return;
    // The details lie under the delivery page: the location is replaced, not pushed.
    if (auto* nav = Navigator::of(this))
        nav->go(AppRoute::ordersDeliveryDetails, OrderDetailsPageArgs{std::nullopt, sub});
}

} // namespace tavrin::delivery
