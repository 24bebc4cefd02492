// The listing side of the delivery container: the reload, the tab, filters and local search.
#include "features/delivery/view/state/orders_delivery_bloc.h"

#include <QHash>
#include <QSet>

namespace tavrin::delivery {

namespace {

OrderStatus folded(const std::optional<QString>& wire)
{
    const OrderStatus s = orderStatusFromWire(wire);
    return s == OrderStatus::subProcessing ? OrderStatus::processing : s;
}

bool matchesStatus(const std::optional<QString>& tab, const std::optional<QString>& status)
{
    if (!tab || *tab == QLatin1String("all") || tab == status)
        return true;
    return folded(tab) == folded(status);
}

std::optional<QString> tabOf(const OrdersDeliveryState& s)
{
    const QJsonValue en = s.filteredStatus.value(QLatin1String("en"));
    if (en.isUndefined() || en.isNull())
        return std::nullopt;
    return en.toString();
}

bool contains(const std::set<QString>& set, const QString& value) { return set.find(value) != set.end(); }

bool matchesOrderFilters(const Order& o, const OrderFilters& f)
{
    if (!f.payments.empty()) {
        const bool cod = o.isCodOrder();
        const bool wanted = (cod && f.payments.count(OrderPaymentFilter::cod)) || (!cod && f.payments.count(OrderPaymentFilter::prepaid));
        if (!wanted)
            return false;
    }
    if (!f.locations.empty() && !contains(f.locations, destinationKey(o.shipping.dropoffLocation)))
        return false;
    if (!f.responsibleLocations.empty() && !contains(f.responsibleLocations, QString::number(o.shipping.pickupLocation.id)))
        return false;
    if (!f.statuses.empty() && !contains(f.statuses, o.status().value_or(QString())))
        return false;
    return true;
}

bool matchesSubOrder(const SubOrder& s, const std::optional<QString>& tab, const OrderFilters& f)
{
    if (!matchesStatus(tab, s.status()))
        return false;
    if (!f.statuses.empty() && !contains(f.statuses, s.status().value_or(QString())))
        return false;
    if (!f.locations.empty() && !contains(f.locations, destinationKey(s.shipping.dropoffLocation)))
        return false;
    if (!f.responsibleLocations.empty() && !contains(f.responsibleLocations, QString::number(s.shipping.pickupLocation.id)))
        return false;
    return true;
}

// Whether a reload still lists what is selected.
bool stillListed(const BaseOrders& list, const OrderOrSub& selected)
{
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

BaseOrders unify(const BaseOrders& first, const BaseOrders& second)
{
    BaseOrders out = first;
    QHash<QString, qsizetype> groups;
    for (qsizetype i = 0; i < out.size(); ++i)
        if (const auto* g = std::get_if<SubGroup>(&out.at(i)))
            groups.insert(g->referenceNumber, i);
    out.reserve(first.size() + second.size());
    for (const BaseOrders::Entry& entry : second.entries()) {
        const auto* g = std::get_if<SubGroup>(entry.get());
        if (!g) {
            out << entry;
        } else if (auto it = groups.find(g->referenceNumber); it != groups.end()) {
            SubGroup merged = std::get<SubGroup>(out.at(*it));
            merged.orders << g->orders;
            out.replace(*it, std::move(merged));
        } else {
            groups.insert(g->referenceNumber, out.size());
            out << entry;
        }
    }
    return out;
}

BaseOrders visibleOrders(const OrdersDeliveryState& s)
{
    const std::optional<QString> tab = tabOf(s);
    const OrderFilters& f = s.filters;
    // The "all" tab without filters keeps every entry as it is, shared.
    const bool everything = (!tab || *tab == QLatin1String("all")) && f == OrderFilters{};
    const BaseOrders all = unify(s.ordersWithAction, s.ordersWithoutAction);
    BaseOrders out;
    out.reserve(all.size());
    for (const BaseOrders::Entry& entry : all.entries()) {
        if (everything) {
            if (const auto* g = std::get_if<SubGroup>(entry.get()); !g || !g->orders.isEmpty())
                out << entry;
            continue;
        }
        if (const auto* o = std::get_if<Order>(entry.get())) {
            if ((f.kinds.empty() || f.kinds.count(OrderKind::order)) && matchesStatus(tab, o->status()) && matchesOrderFilters(*o, f))
                out << entry;
            continue;
        }
        // A payment filter hides every group: payment is a whole order's.
        if (!(f.kinds.empty() || f.kinds.count(OrderKind::sub)) || !f.payments.empty())
            continue;
        const auto& g = std::get<SubGroup>(*entry);
        SubGroup kept{g.referenceNumber, {}};
        for (const SubOrder& sub : g.orders)
            if (matchesSubOrder(sub, tab, f))
                kept.orders << sub;
        if (kept.orders.size() == g.orders.size())
            out << entry;
        else if (!kept.orders.isEmpty())
            out << BaseOrder(std::move(kept));
    }
    return out;
}

void OrdersDeliveryBloc::onInitialize(const E::Initialize& e, Emitter emit)
{
    OrdersDeliveryState s = emit.state();
    if (e.target.contains(OrderTarget::all)) {
        // Whatever was asked before this reset belongs to the earlier lists.
        ++m_generation;
        ++m_walletGeneration;
        OrdersDeliveryState fresh;
        if (!e.showLoading)
            fresh.activeOrders = s.activeOrders;
        emit(std::move(fresh));
        return;
    }
    bool refilter = false;
    for (OrderTarget t : e.target) {
        if (t == OrderTarget::selectedStatus && !refilter) {
            s.filteredStatus = allStatusTab();
            refilter = true;
        }
    }
    emit(s);
    if (refilter)
        addEvent(*this, E::FilteredStatus{allStatusTab(), false});
}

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
    if (emit.isDone() || generation != m_generation)
        co_return;
    OrdersDeliveryState s = emit.state();
    if (!reply) {
        s.activeOrders = OrdersListState::error(reply.error());
        emit(std::move(s));
        co_return;
    }
    const BaseOrders& w = reply->allOrdersWithAction;
    const BaseOrders& o = reply->allOrdersWithoutAction;
    const BaseOrders all = unify(w, o);
    s.activeOrders = OrdersListState::loaded(all);
    s.ordersWithAction = w;
    s.ordersWithoutAction = o;
    s.statuses = reply->statuses;
    s.statistics = Statistics::fromLists(w, o);
    s.walletBalance = reply->walletBalance;
    // The entries' cash shares are read as they come, so a live change later reads its own only.
    m_walletShares.clear();
    (void)walletFor(s.walletBalance, w, o);
    s.activeSearch = false;
    if (!s.orderSelect.isInitial() && s.selectedOrder && !stillListed(all, *s.selectedOrder))
        s.orderSelect = OrdersListState::initial();
    const StatusTab tab = s.filteredStatus;
    emit(std::move(s));
    addEvent(*this, E::FilteredStatus{tab, false});
}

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
    auto keep = [&](BaseOrders::Entry entry) {
        const QString ref = referenceOf(*entry);
        if (references.contains(ref))
            return;
        references.insert(ref);
        found << std::move(entry);
    };
    const BaseOrders visible = visibleOrders(emit.state());
    for (const BaseOrders::Entry& entry : visible.entries()) {
        if (const auto* o = std::get_if<Order>(entry.get())) {
            if (o->customer.name.toLower().contains(query) || o->referenceNumber.toLower().contains(query))
                keep(entry);
            continue;
        }
        const auto& g = std::get<SubGroup>(*entry);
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

void OrdersDeliveryBloc::onReturnLocalList(const E::ReturnLocalList&, Emitter emit)
{
    OrdersDeliveryState s = emit.state();
    s.activeOrders = OrdersListState::loaded(visibleOrders(s));
    s.activeSearch = false;
    emit(std::move(s));
}

void OrdersDeliveryBloc::onSelectOrder(const E::SelectOrder& e, Emitter emit)
{
    if (!e.order)
        return;
    OrdersDeliveryState s = emit.state();
    s.selectedOrder = e.order;
    s.orderSelect = OrdersListState::loaded({});
    emit(std::move(s));
}

void OrdersDeliveryBloc::onFilteredStatus(const E::FilteredStatus& e, Emitter emit)
{
    OrdersDeliveryState s = emit.state();
    s.filteredStatus = e.status;
    s.activeSearch = false;
    s.filters.statuses.clear();
    emit(s);
    s.activeOrders = OrdersListState::loaded(visibleOrders(s));
    emit(std::move(s));
}

void OrdersDeliveryBloc::onApplyFilters(const E::ApplyFilters& e, Emitter emit)
{
    OrdersDeliveryState s = emit.state();
    s.filters = e.filters;
    s.activeSearch = false;
    if (!e.filters.statuses.empty())
        s.filteredStatus = allStatusTab();
    emit(s);
    s.activeOrders = OrdersListState::loaded(visibleOrders(s));
    emit(std::move(s));
}

} // namespace tavrin::delivery
