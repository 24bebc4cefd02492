// The loading side of the delivery container: the reload of the lists and the local search,
// its two coroutines, apart from the container's other handlers.
#include "features/delivery/view/state/orders_delivery_bloc.h"

#include <QSet>

namespace tavrin::delivery {

namespace {

// Whether a reload still lists what is selected.
bool stillListed(const BaseOrders& list, const OrderOrSub& selected)
{
    // A selected order is matched by its reference number, not its id; a selected sub-order is
    // matched by id among the groups of the list.
    for (const BaseOrder& entry : list) {
        if (const auto* o = std::get_if<Order>(&selected)) {
            if (const auto* listed = std::get_if<Order>(&entry); listed && listed->referenceNumber == o->referenceNumber)
                return true;
        } else if (const auto* g = std::get_if<SubGroup>(&entry)) {
            const qint64 id = std::get<SubOrder>(selected).id;
            for (const SubOrder& sub : g->orders)
                if (sub.id == id)
                    return true;
        }
    }
    return false;
}

} // namespace

// Fetches both lists and replaces the held ones, with all counts rebuilt from the reply. The
// loading state shows only while there has been no list yet; a later reload leaves the present
// list in view until the answer is there.
QCoro::Task<> OrdersDeliveryBloc::onListActiveOrders(const E::ListActiveOrders&, Emitter emit)
{
    const quint64 generation = m_generation;
    if (emit.state().activeOrders.isInitial()) {
        OrdersDeliveryState loading = emit.state();
        loading.activeOrders = OrdersListState::loading();
        emit(std::move(loading));
    }
    auto call = (*m_useCases.activeOrders)();
    Result<OrderResponseEntity> reply = co_await std::move(call);
    // onInitialize raises m_generation on a full reset, so an answer asked for before it is
    // dropped instead of filling the fresh state.
    if (emit.isDone() || generation != m_generation)
        co_return;
    // The state is read again after the wait, as other events may have changed it meanwhile.
    OrdersDeliveryState s = emit.state();
    // A failure changes only the shown list's state; the held orders, counts and balance stay.
    if (!reply) {
        s.activeOrders = OrdersListState::error(reply.error());
        emit(std::move(s));
        co_return;
    }
    const BaseOrders& w = reply->allOrdersWithAction;
    const BaseOrders& o = reply->allOrdersWithoutAction;
    s.ordersWithAction = w;
    s.ordersWithoutAction = o;
    s.statuses = reply->statuses;
    s.walletBalance = reply->walletBalance;
    // What the entries add to the counts and the cash is read as they come, so a live change
    // later reads its own only.
    s.statistics = followAfresh(w, o);
    // Must come after followAfresh, which is what fills m_tabCounts from the new lists.
    s.tabCounts = m_tabCounts.counts();
    // The tab and filters are applied again next; the list shows what they give already.
    s.activeOrders = OrdersListState::loaded(m_shown.of(s));
    s.activeSearch = false;
    // The details are reset only if neither list still has the selection, since an order may just
    // have moved from one to the other. selectedOrder itself is kept.
    if (!s.orderSelect.isInitial() && s.selectedOrder && !stillListed(w, *s.selectedOrder) && !stillListed(o, *s.selectedOrder))
        s.orderSelect = OrdersListState::initial();
    const StatusTab tab = s.filteredStatus;
    emit(std::move(s));
    addEvent(*this, E::FilteredStatus{tab, false});
}

// Searches what the tab and filters show, without asking the backend. A query of blanks only leads
// back to the local list.
QCoro::Task<> OrdersDeliveryBloc::onSearchOrder(const E::SearchOrder& e, Emitter emit)
{
    const QString query = e.query.trimmed().toLower();
    if (query.isEmpty()) {
        addEvent(*this, E::ReturnLocalList{});
        co_return;
    }
    OrdersDeliveryState loading = emit.state();
    loading.activeOrders = OrdersListState::loading();
    emit(std::move(loading));
    co_await delay(*m_timers, kSearchDelayMs);
    if (emit.isDone())
        co_return;
    BaseOrders found;
    QSet<QString> references;
    // One entry is kept per reference number, and the first in list order wins.
    auto keep = [&](BaseOrders::Entry entry) {
        const QString ref = referenceOf(*entry);
        if (references.contains(ref))
            return;
        references.insert(ref);
        found << std::move(entry);
    };
    // Read after the delay, so the search covers changes applied while it waited.
    const BaseOrders visible = m_shown.of(emit.state());
    for (const BaseOrders::Entry& entry : visible.entries()) {
        if (const auto* o = std::get_if<Order>(entry.get())) {
            if (o->customer.name.toLower().contains(query) || o->referenceNumber.toLower().contains(query))
                keep(entry);
            continue;
        }
        const auto& g = std::get<SubGroup>(*entry);
        // A match on the group's reference keeps the group whole and is tested first. Otherwise
        // only the matching sub-orders remain: in a group of 101 and 205, the query "20" leaves
        // 205.
        if (g.referenceNumber.toLower().contains(query)) {
            keep(entry);
            continue;
        }
        SubGroup narrowed{g.referenceNumber, {}};
        for (const SubOrder& sub : g.orders)
            if (QString::number(sub.id).contains(query))
                narrowed.orders << sub;
        if (!narrowed.orders.isEmpty())
            keep(std::make_shared<const BaseOrder>(std::move(narrowed)));
    }
    OrdersDeliveryState s = emit.state();
    s.activeOrders = OrdersListState::loaded(std::move(found));
    s.activeSearch = true;
    emit(std::move(s));
}

} // namespace tavrin::delivery
