#include "features/orders/view/state/orders_bloc.h"

#include "core/failures/failure_masking.h"
#include "core/logging/dev_log.h"
#include "features/orders/view/state/order_change_reducer.h"

#include <coroutine>
#include <utility>
#include <vector>

namespace tavrin::orders {

using session::escapedFailure;
using session::share;

namespace {

const QString kAll = QString::fromLatin1(kAllTabKey);
const QString kOrderStatusFilter = QStringLiteral("filters[order_status]");
const QString kSubOrderStatusFilter = QStringLiteral("filters[sub_order_status]");
const QString kOrderTypeFilter = QStringLiteral("order_type");

DevChannelLog devLog() { return DevLog::channel(QStringLiteral("orders")); }
QString english(const Failure& f) { return f.exception.message().en; }

QString typeText(OrderType t) { return t == OrderType::subOrder ? QStringLiteral("sub_order") : QStringLiteral("order"); }

bool hasValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList)
        return !v.toList().isEmpty();
    return true;
}

QList<OrderPtr> ofDataset(const std::vector<OrderPtr>& orders, OrderDataset d)
{
    QList<OrderPtr> out;
    for (const OrderPtr& o : orders) {
        if (!o)
            continue;
        if (d == OrderDataset::all || (d == OrderDataset::orders && o->type == OrderType::order)
            || (d == OrderDataset::subOrders && o->type == OrderType::subOrder))
            out << o;
    }
    return out;
}

// The list a handler works on: the query list while querying, else the tab's.
OrderList slotOf(const DatasetScope& scope, const QString& tab, bool toQuery)
{
    return toQuery ? scope.queryList : scope.tabList(tab);
}
OrderList slotOf(const DatasetScope& scope, const QString& tab) { return slotOf(scope, tab, scope.isQuerying()); }

OrdersState withSlot(const OrdersState& s, OrderDataset d, const QString& tab, bool toQuery, OrderList list)
{
    DatasetScope scope = s.scopeOf(d);
    if (toQuery)
        scope.queryList = std::move(list);
    else
        scope.tabLists.set(tab, std::move(list));
    return s.withScope(d, std::move(scope));
}

PageMetaPtr mergeLoadMoreMeta(const OrderPaginationEntity* old, const OrderPaginationEntity& fresh, bool followedOrders,
                              bool followedSubs)
{
    if (!old)
        return std::make_shared<OrderPaginationEntity>(fresh);
    auto m = std::make_shared<OrderPaginationEntity>();
    m->ordersNextCursor = followedOrders ? fresh.ordersNextCursor : old->ordersNextCursor;
    m->ordersPrevCursor = followedOrders ? fresh.ordersPrevCursor : old->ordersPrevCursor;
    m->subOrdersNextCursor = followedSubs ? fresh.subOrdersNextCursor : old->subOrdersNextCursor;
    m->subOrdersPrevCursor = followedSubs ? fresh.subOrdersPrevCursor : old->subOrdersPrevCursor;
    m->ordersTotal = fresh.ordersTotal ? fresh.ordersTotal : old->ordersTotal;
    m->subOrdersTotal = fresh.subOrdersTotal ? fresh.subOrdersTotal : old->subOrdersTotal;
    return m;
}

std::optional<ApiResponse> responseMessage(const Labels& message)
{
    if (message.isEmpty())
        return ApiResponse{std::nullopt};
    return ApiResponse{L10nText{message.value(QStringLiteral("en")).toString(), message.value(QStringLiteral("ar")).toString()}};
}

// The backend may quote the code it refused: the failure the state keeps never holds it.
QCoro::Task<Result<OrderUpdateResponseEntity>> completeWithCodeMasked(std::shared_ptr<CompleteOrderUseCase> useCase,
                                                                      CompleteOrderParams params)
{
    const QStringList code{params.otp};
    auto task = (*useCase)(std::move(params));
    Result<OrderUpdateResponseEntity> r = co_await std::move(task);
    if (!r)
        co_return fail(maskingSecrets(r.error(), code));
    co_return r;
}

} // namespace

// One detail request shared by every load of the same order while it runs.
struct OrdersBloc::DetailRequest {
    std::optional<DetailResult> result;
    std::vector<std::coroutine_handle<>> waiters;

    void finish(DetailResult r)
    {
        result = std::move(r);
        for (auto h : std::exchange(waiters, {}))
            h.resume();
    }
    auto wait()
    {
        struct Awaiter {
            std::shared_ptr<DetailRequest> req;
            bool await_ready() const noexcept { return req->result.has_value(); }
            void await_suspend(std::coroutine_handle<> h) { req->waiters.push_back(h); }
            DetailResult await_resume() const { return *req->result; }
        };
        return Awaiter{shared()};
    }
    std::shared_ptr<DetailRequest> shared() { return self.lock(); }
    std::weak_ptr<DetailRequest> self;
};

OrdersBloc::OrdersBloc(OrdersUseCases useCases, std::shared_ptr<OrdersRealtimeService> realtime,
                       OrdersOptionPrefetch optionPrefetch, QObject* parent)
    : Bloc(OrdersState{}, QStringLiteral("OrdersBloc"), parent), m_useCases(std::move(useCases)),
      m_realtime(std::move(realtime)), m_optionPrefetch(std::move(optionPrefetch))
{
    on<E::LoadConfig>([this](const E::LoadConfig& e, Emitter em) { return onLoadConfig(e, em); }, EventPolicy::Restartable);
    on<E::SelectDataset>([this](const E::SelectDataset& e, Emitter em) { onSelectDataset(e, em); });
    on<E::SelectTab>([this](const E::SelectTab& e, Emitter em) { onSelectTab(e, em); });
    on<E::SetView>([](const E::SetView& e, Emitter emit) {
        devLog()([&] { return QStringLiteral("view → ") + toString(e.view); });
        emit(emit.state().mapScope([&](DatasetScope s) {
            s.view = e.view;
            return s;
        }));
    });
    on<E::LoadTab>([this](const E::LoadTab& e, Emitter em) { return onLoadTab(e, em); });
    on<E::LoadMore>([this](const E::LoadMore& e, Emitter em) { return onLoadMore(e, em); }, EventPolicy::Droppable);
    on<E::SearchOrders>([this](const E::SearchOrders& e, Emitter em) { onSearch(e, em); });
    on<E::SeedSearched>([this](const E::SeedSearched& e, Emitter em) { onSeedSearched(e, em); });
    on<E::SetFilters>([this](const E::SetFilters& e, Emitter em) { onSetFilters(e, em); });
    // Members of the family that no screen sends: they change nothing.
    on<E::SetFilterValue>([](const E::SetFilterValue&, Emitter) {});
    on<E::ApplyFilters>([](const E::ApplyFilters&, Emitter) {});
    on<E::ClearFilters>([](const E::ClearFilters&, Emitter) {});
    on<E::ClearOrderDetail>([](const E::ClearOrderDetail&, Emitter) {});

    on<E::SelectOrder>([this](const E::SelectOrder& e, Emitter em) { return onSelectOrder(e, em); }, EventPolicy::Restartable);
    on<E::ClearSelection>([](const E::ClearSelection&, Emitter emit) {
        emit(emit.state().mapScope([](DatasetScope s) {
            s.selectedOrderId.reset();
            s.selectedOrderType.reset();
            return s;
        }));
    });
    on<E::LoadOrderDetail>([this](const E::LoadOrderDetail& e, Emitter em) { return onLoadOrderDetail(e, em); },
                           EventPolicy::Restartable);
    on<E::RealtimeChanges>([this](const E::RealtimeChanges& e, Emitter em) { onRealtime(e, em); });
    on<E::RealtimeChangesBatch>([this](const E::RealtimeChangesBatch& e, Emitter emit) {
        OrdersState s = emit.state();
        for (const E::RealtimeChanges& c : e.changes)
            s = withRealtime(s, c);
        emit(std::move(s));
    });

    auto uc = m_useCases;
    on<E::ConfirmAvailability>([this, uc](const E::ConfirmAvailability& e, Emitter em) {
        auto p = e.params;
        return runOp(em, [uc, p] { return (*uc.confirmAvailability)(p); }, e.oldStatus,
                     QStringLiteral("check_availability"), FlowTarget::scopeAction);
    });
    on<E::CreateSubOrders>([this, uc](const E::CreateSubOrders& e, Emitter em) {
        auto p = e.params;
        return runOp(em, [uc, p] { return (*uc.createSubOrders)(p); }, e.oldStatus, QStringLiteral("create_sub_orders"),
                     FlowTarget::scopeAction);
    });
    on<E::SetOrderReadyForPickup>([this, uc](const E::SetOrderReadyForPickup& e, Emitter em) {
        const qint64 id = e.orderId;
        return runOp(em, [uc, id] { return (*uc.setOrderReady)(id); }, e.oldStatus, QStringLiteral("ready_for_pickup"),
                     FlowTarget::scopeAction);
    });
    on<E::SetSubOrderReadyForPickup>([this, uc](const E::SetSubOrderReadyForPickup& e, Emitter em) {
        const qint64 id = e.orderId;
        return runOp(em, [uc, id] { return (*uc.setSubReady)(id); }, e.oldStatus, QStringLiteral("ready_for_pickup"),
                     FlowTarget::scopeAction);
    });
    on<E::CompleteOrder>([this, uc](const E::CompleteOrder& e, Emitter em) {
        // The code goes to the call once; nothing here keeps it after the answer.
        auto params = std::make_shared<std::optional<CompleteOrderParams>>(e.params);
        return runOp(em,
                     [uc, params]() {
                         CompleteOrderParams p = std::move(**params);
                         params->reset();
                         return completeWithCodeMasked(uc.completeOrder, std::move(p));
                     },
                     e.oldStatus, QStringLiteral("complete"), FlowTarget::scopeAction);
    });
    on<E::ReturnOrder>([this, uc](const E::ReturnOrder& e, Emitter em) {
        const qint64 id = e.orderId;
        return runOp(em, [uc, id] { return (*uc.returnOrder)(id); }, e.oldStatus, QStringLiteral("return_order"),
                     FlowTarget::scopeAction);
    });
    on<E::AssignDriver>([this, uc](const E::AssignDriver& e, Emitter em) {
        auto p = e.params;
        return runOp(em, [uc, p] { return (*uc.assignDriver)(p); }, e.oldStatus, std::nullopt, FlowTarget::assign);
    });
    on<E::ResendOtp>([this](const E::ResendOtp& e, Emitter em) { return onResendOtp(e, em); });
    on<E::GetDrivers>([this](const E::GetDrivers& e, Emitter em) { return onGetDrivers(e, em); }, EventPolicy::Restartable);
    on<E::ReceivingLocationsRequested>(
        [this](const E::ReceivingLocationsRequested& e, Emitter em) { return onReceivingLocations(e, em); },
        EventPolicy::Restartable);
    on<E::DriverCountsRequested>([this](const E::DriverCountsRequested& e, Emitter em) { return onDriverCounts(e, em); },
                                 EventPolicy::Restartable);

    if (m_realtime) {
        m_realtimeSub = m_realtime->listen([this](const OrderRealtimeMessage& m) {
            takeRealtime(E::RealtimeChanges{m.type, m.order, m.orderId,
                                            m.oldStatus.isEmpty() ? std::nullopt : std::optional<QString>(m.oldStatus),
                                            m.statusCounts});
        });
    }
    // Live changes stop with the page: the subscription ends before anything else closes.
    connect(this, &BlocBase::closed, this, [this] { m_realtimeSub.cancel(); });
}

OrdersBloc::~OrdersBloc() { m_realtimeSub.cancel(); }

// ---- list helpers ----

QList<OrderTabDef> OrdersBloc::tabDefs(OrderDataset d) const
{
    const ConfigPtr& config = state().config;
    if (!config)
        return defaultOrderTabs();
    return config->tabsFor(d == OrderDataset::subOrders);
}

QStringList OrdersBloc::statusesForTab(OrderDataset d, const QString& tab) const
{
    if (tab == kAll)
        return {};
    for (const OrderTabDef& def : tabDefs(d))
        if (def.key == tab)
            return def.statuses;
    return {};
}

std::optional<TabCounts> OrdersBloc::countsByTab(const StatusCounts& counts, const QList<OrderTabDef>& tabs)
{
    if (counts.isEmpty())
        return std::nullopt;
    TabCounts out;
    for (const OrderTabDef& t : tabs)
        out.set(t.key, 0);
    qint64 total = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        total += it.value();
        const QString key = orderTabKeyForStatus(it.key());
        if (key == kAll)
            continue;
        if (const auto v = out.value(key))
            out.set(key, *v + it.value());
    }
    out.set(kAll, total);
    return out;
}

std::optional<QString> OrdersBloc::impliedType(const FilterValues& values) const
{
    const ConfigPtr& config = state().config;
    if (!config)
        return std::nullopt;
    QStringList keys;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (it.key() != kOrderTypeFilter)
            keys << it.key();
    if (keys.isEmpty())
        return std::nullopt;
    QSet<QString> orderKeys, subKeys;
    for (const dynamic_form::DynamicFilterField& f : config->orderFilters())
        orderKeys.insert(f.key);
    for (const dynamic_form::DynamicFilterField& f : config->subOrderFilters())
        subKeys.insert(f.key);
    auto all = [&](auto pred) { return std::ranges::all_of(keys, pred); };
    if (all([&](const QString& k) { return orderKeys.contains(k) && !subKeys.contains(k); }))
        return QStringLiteral("order");
    if (all([&](const QString& k) { return subKeys.contains(k) && !orderKeys.contains(k); }))
        return QStringLiteral("sub_order");
    return std::nullopt;
}

QString OrdersBloc::effectiveType(OrderDataset d, const DatasetScope& scope) const
{
    if (d == OrderDataset::subOrders)
        return QStringLiteral("sub_order");
    if (d == OrderDataset::orders)
        return QStringLiteral("order");
    const QVariant explicitType = scope.filterValues.value(kOrderTypeFilter);
    if (explicitType.isValid() && !explicitType.isNull() && !explicitType.toString().isEmpty())
        return explicitType.toString();
    return impliedType(scope.filterValues).value_or(QStringLiteral("all"));
}

FetchOrdersParams OrdersBloc::paramsFor(OrderDataset d, const QString& tab, const DatasetScope& scope,
                                        std::optional<QString> ordersCursor, std::optional<QString> subOrdersCursor,
                                        std::optional<QString> typeOverride) const
{
    FetchOrdersParams p;
    p.type = typeOverride ? *typeOverride : effectiveType(d, scope);
    p.ordersCursor = std::move(ordersCursor);
    p.subOrdersCursor = std::move(subOrdersCursor);
    p.search = scope.search;
    p.filters = scope.filterValues;
    p.filters.remove(kOrderTypeFilter);
    if (const QStringList statuses = statusesForTab(d, tab); !statuses.isEmpty())
        p.filters.insert(QStringLiteral("status"), statuses);
    return p;
}

OrdersState OrdersBloc::withCountsFromResponse(const OrdersState& s, OrderDataset d, const StatusCounts& orderCounts,
                                               const StatusCounts& subOrderCounts) const
{
    OrdersState next = s;
    if (d != OrderDataset::all) {
        const bool sub = d == OrderDataset::subOrders;
        if (auto counts = countsByTab(sub ? subOrderCounts : orderCounts, tabDefs(d))) {
            DatasetScope scope = next.scopeOf(d);
            scope.counts = *counts;
            next = next.withScope(d, std::move(scope));
        }
        return next;
    }
    const auto forOrders = countsByTab(orderCounts, tabDefs(OrderDataset::orders));
    const auto forSubs = countsByTab(subOrderCounts, tabDefs(OrderDataset::subOrders));
    if (forOrders)
        next.orders.counts = *forOrders;
    if (forSubs)
        next.subOrders.counts = *forSubs;
    const TabCounts merged = mergeTabCounts(forOrders ? *forOrders : s.orders.counts, forSubs ? *forSubs : s.subOrders.counts);
    if (!merged.isEmpty())
        next.all.counts = merged;
    return next;
}

// ---- navigation ----

QCoro::Task<> OrdersBloc::onLoadConfig(const E::LoadConfig&, Emitter emit)
{
    auto s = emit.state();
    s.configStatus = SchemaStatus::loading;
    emit(s);
    emit.failsWith([](OrdersState st, const Failure&) {
        st.configStatus = SchemaStatus::error;
        return st;
    });
    auto useCase = m_useCases.getConfig;
    Result<OrderConfigEntity> r = co_await (*useCase)();
    if (emit.isDone())
        co_return;
    auto next = emit.state();
    if (r) {
        next.config = std::make_shared<const OrderConfigEntity>(std::move(*r));
        next.configStatus = SchemaStatus::loaded;
    } else {
        devLog()([&] { return QStringLiteral("✗ config load failed: ") + english(r.error()); });
        next.configStatus = SchemaStatus::error;
    }
    emit(next);
}

void OrdersBloc::onSelectDataset(const E::SelectDataset& e, Emitter emit)
{
    devLog()([&] { return QStringLiteral("dataset → ") + datasetName(e.dataset); });
    auto s = emit.state();
    s.activeDataset = e.dataset;
    emit(s);
    const DatasetScope& scope = s.scope();
    if (scope.isQuerying() ? !scope.queryList.isLoaded() : !scope.tabList(scope.activeTab).isLoaded())
        add(E::LoadTab{std::nullopt, std::nullopt, false});
}

void OrdersBloc::onSelectTab(const E::SelectTab& e, Emitter emit)
{
    devLog()([&] { return QStringLiteral("tab → %1 (%2)").arg(e.tab, datasetName(emit.state().activeDataset)); });
    // A tab replaces a status filter.
    const OrdersState s = emit.state().mapScope([&](DatasetScope scope) {
        scope.activeTab = e.tab;
        scope.filterValues.remove(kOrderStatusFilter);
        scope.filterValues.remove(kSubOrderStatusFilter);
        return scope;
    });
    emit(s);
    const DatasetScope& scope = s.scope();
    if (scope.isQuerying())
        add(E::LoadTab{std::nullopt, std::nullopt, true});
    else if (!scope.tabList(e.tab).isLoaded())
        add(E::LoadTab{std::nullopt, std::nullopt, false});
}

void OrdersBloc::onSetFilters(const E::SetFilters& e, Emitter emit)
{
    const bool statusFilter = hasValue(e.values.value(kOrderStatusFilter)) || hasValue(e.values.value(kSubOrderStatusFilter));
    emit(emit.state().mapScope([&](DatasetScope scope) {
        scope.filterValues = e.values;
        if (statusFilter)
            scope.activeTab = kAll;
        return scope;
    }));
    refreshOrRestore(emit);
}

void OrdersBloc::onSearch(const E::SearchOrders& e, Emitter emit)
{
    emit(emit.state().mapScope([&](DatasetScope scope) {
        scope.search = e.query;
        return scope;
    }));
    refreshOrRestore(emit);
}

void OrdersBloc::refreshOrRestore(Emitter emit)
{
    if (emit.state().scope().isQuerying()) {
        add(E::LoadTab{std::nullopt, std::nullopt, true});
        return;
    }
    const OrdersState s = emit.state().mapScope([](DatasetScope scope) {
        scope.queryList = OrderList::idle();
        return scope;
    });
    emit(s);
    if (!s.scope().tabList(s.scope().activeTab).isLoaded())
        add(E::LoadTab{std::nullopt, std::nullopt, false});
}

void OrdersBloc::onSeedSearched(const E::SeedSearched& e, Emitter emit)
{
    emit(emit.state().mapScope([&](DatasetScope scope) {
        scope.search = e.query;
        return scope;
    }));
    if (!e.response)
        return;
    const OrderDataset d = emit.state().activeDataset;
    const DatasetScope& scope = emit.state().scope();
    const QString tab = scope.activeTab;
    OrdersState s = withSlot(emit.state(), d, tab, true,
                             OrderList::loaded(ofDataset(e.response->orders, d),
                                               std::make_shared<OrderPaginationEntity>(e.response->pagination), false));
    if (statusesForTab(d, tab).isEmpty() && s.scopeOf(d).filterValues.isEmpty())
        s = withCountsFromResponse(s, d, e.response->orderStatusCounts, e.response->subOrderStatusCounts);
    emit(s);
}

QString OrdersBloc::orderKey(qint64 id, const QString& type) { return QStringLiteral("%1:%2").arg(id).arg(type); }

quint64 OrdersBloc::changesOf(qint64 id, const QString& type) const { return m_liveChanges.value(orderKey(id, type)); }

void OrdersBloc::noteChange(const OrderPtr& order)
{
    if (order)
        ++m_liveChanges[orderKey(order->id, typeText(order->type))];
}

void OrdersBloc::onRealtime(const E::RealtimeChanges& e, Emitter emit)
{
    emit(withRealtime(emit.state(), e));
}

OrdersState OrdersBloc::withRealtime(const OrdersState& s, const E::RealtimeChanges& e)
{
    noteChange(e.order);
    // A record's kind is its own, whichever feed brought it.
    const bool sub = e.order ? e.order->type == OrderType::subOrder : e.type.contains(QLatin1String("sub"));
    std::optional<TabCounts> counts;
    if (e.statusCounts)
        counts = countsByTab(*e.statusCounts, tabDefs(sub ? OrderDataset::subOrders : OrderDataset::orders));
    return applyOrderChange(s, e.oldStatus.value_or(QString()), e.order, counts, e.type, e.orderId);
}

void OrdersBloc::takeRealtime(E::RealtimeChanges change)
{
    m_pendingRealtime.append(std::move(change));
    if (m_pendingRealtime.size() > 1)
        return;
    // Posted behind the frames already waiting, so every frame of this turn is in the batch.
    QMetaObject::invokeMethod(this, [this] { flushRealtime(); }, Qt::QueuedConnection);
}

void OrdersBloc::flushRealtime()
{
    QList<E::RealtimeChanges> changes = std::exchange(m_pendingRealtime, {});
    if (changes.size() == 1)
        add(std::move(changes.first()));
    else if (!changes.isEmpty())
        add(E::RealtimeChangesBatch{std::move(changes)});
}

// ---- listing ----

QCoro::Task<> OrdersBloc::onLoadTab(const E::LoadTab& e, Emitter emit)
{
    const OrderDataset d = e.dataset.value_or(emit.state().activeDataset);
    const DatasetScope scope = emit.state().scopeOf(d);
    const QString tab = e.tab.value_or(scope.activeTab);
    const bool querying = scope.isQuerying();
    if (!e.refresh && slotOf(scope, tab).isLoaded())
        co_return;
    devLog()([&] {
        return QStringLiteral("→ load %1/%2%3%4")
            .arg(datasetName(d), tab, querying ? QStringLiteral(" (query)") : QString(),
                 e.refresh ? QStringLiteral(" (refresh)") : QString());
    });
    emit(withSlot(emit.state(), d, tab, querying, OrderList::loading()));
    auto useCase = m_useCases.fetchOrders;
    const FetchOrdersParams params = paramsFor(d, tab, scope);
    const bool countsFollow = !querying && statusesForTab(d, tab).isEmpty();
    emit.failsWith([d, tab, querying](OrdersState st, const Failure& f) {
        return withSlot(st, d, tab, querying, OrderList::error(f));
    });
    Result<OrderResponseEntity> r = co_await (*useCase)(params);
    if (emit.isDone())
        co_return;
    if (!r) {
        devLog()([&] { return QStringLiteral("✗ load %1/%2 failed: %3").arg(datasetName(d), tab, english(r.error())); });
        emit(withSlot(emit.state(), d, tab, querying, OrderList::error(r.error())));
        co_return;
    }
    OrdersState s = withSlot(emit.state(), d, tab, querying,
                             OrderList::loaded(ofDataset(r->orders, d),
                                               std::make_shared<OrderPaginationEntity>(r->pagination), false));
    emit(s);
    if (countsFollow)
        emit(withCountsFromResponse(emit.state(), d, r->orderStatusCounts, r->subOrderStatusCounts));
}

QCoro::Task<> OrdersBloc::onLoadMore(const E::LoadMore& e, Emitter emit)
{
    const OrderDataset d = e.dataset.value_or(emit.state().activeDataset);
    const DatasetScope scope = emit.state().scopeOf(d);
    const QString tab = e.tab.value_or(scope.activeTab);
    const bool querying = scope.isQuerying();
    const OrderList current = slotOf(scope, tab);
    if (!current.isLoaded() || current.hasReachedMax() || current.isLoadingMore())
        co_return;
    const PageMetaPtr metaHold = current.meta();
    const auto* pagination = dynamic_cast<const OrderPaginationEntity*>(metaHold.get());

    bool followOrders = false;
    bool followSubs = false;
    std::optional<QString> typeOverride;
    if (d == OrderDataset::all) {
        followOrders = pagination && pagination->ordersNextCursor.has_value();
        followSubs = pagination && pagination->subOrdersNextCursor.has_value();
        if (!(followOrders && followSubs))
            typeOverride = followSubs ? QStringLiteral("sub_order") : QStringLiteral("order");
    } else if (pagination) {
        const bool subKey = effectiveType(d, scope) == QLatin1String("sub_order");
        followOrders = !subKey && pagination->cursorFor(QStringLiteral("orders")).has_value();
        followSubs = subKey && pagination->cursorFor(QStringLiteral("subOrders")).has_value();
    }
    if (!followOrders && !followSubs)
        co_return;

    emit(withSlot(emit.state(), d, tab, querying, current.withLoadingMore(true)));
    auto useCase = m_useCases.fetchOrders;
    const FetchOrdersParams params =
        paramsFor(d, tab, scope, followOrders && pagination ? pagination->ordersNextCursor : std::nullopt,
                  followSubs && pagination ? pagination->subOrdersNextCursor : std::nullopt, typeOverride);
    emit.failsWith([d, tab, querying](OrdersState st, const Failure&) {
        const OrderList list = slotOf(st.scopeOf(d), tab, querying);
        return withSlot(st, d, tab, querying, list.withLoadingMore(false));
    });
    Result<OrderResponseEntity> r = co_await (*useCase)(params);
    if (emit.isDone())
        co_return;
    // The list as it is now: live changes made while the page loaded stay, and a refresh that
    // finished meanwhile replaced the list this page continued, so the page is dropped.
    const OrderList now = slotOf(emit.state().scopeOf(d), tab, querying);
    if (!now.isLoaded() || !now.isLoadingMore())
        co_return;
    if (!r) {
        emit(withSlot(emit.state(), d, tab, querying, now.withLoadingMore(false)));
        co_return;
    }
    QList<OrderPtr> items = now.itemsOrEmpty();
    const QList<OrderPtr> listed = items;
    for (const OrderPtr& o : ofDataset(r->orders, d)) {
        const bool repeat = std::ranges::any_of(listed, [&](const OrderPtr& x) { return x->id == o->id && x->type == o->type; });
        if (!repeat)
            items << o;
    }
    const PageMetaPtr nowMeta = now.meta();
    const auto* nowPagination = dynamic_cast<const OrderPaginationEntity*>(nowMeta.get());
    emit(withSlot(emit.state(), d, tab, querying,
                  OrderList::loaded(std::move(items),
                                    mergeLoadMoreMeta(nowPagination, r->pagination, followOrders, followSubs), false)));
}

// ---- detail ----

auto OrdersBloc::fetchDetailOnce(qint64 id, QString type)
{
    const QString key = orderKey(id, type);
    std::shared_ptr<DetailRequest> req = m_detailRequests.value(key);
    if (!req) {
        req = std::make_shared<DetailRequest>();
        req->self = req;
        m_detailRequests.insert(key, req);
        // Runs on its own: a restarted handler stops waiting, the request goes on for the next.
        auto run = [](std::shared_ptr<FetchOrderDetailUseCase> uc, qint64 id, QString type, QString key,
                      std::shared_ptr<DetailRequest> req, QPointer<OrdersBloc> self) -> QCoro::Task<> {
            DetailResult r = fail(Failure::serverError());
            try {
                r = co_await (*uc)(id, type);
            } catch (const std::exception& e) {
                r = fail(*escapedFailure(QString::fromUtf8(e.what())));
            }
            if (self && self->m_detailRequests.value(key) == req)
                self->m_detailRequests.remove(key);
            req->finish(std::move(r));
        };
        run(m_useCases.fetchOrderDetail, id, type, key, req, QPointer<OrdersBloc>(this));
    }
    return req->wait();
}

QCoro::Task<> OrdersBloc::onSelectOrder(const E::SelectOrder& e, Emitter emit)
{
    const OrderPtr order = e.order;
    if (!order)
        co_return;
    const OrderDataset origin = emit.state().activeDataset;
    devLog()([&] { return QStringLiteral("select #%1 %2 status=%3").arg(order->id).arg(toString(order->type), order->status); });
    emit(emit.state().mapScope([&](DatasetScope s) {
        s.selectedOrderId = order->id;
        s.selectedOrderType = order->type;
        return s;
    }));
    if (const MainOrderDetails* main = order->mainDetails()) {
        const OrderStatus st = orderStatusFromWire(order->status);
        if ((st == OrderStatus::pending || st == OrderStatus::placed)
            && fulfillmentFor(main->shippingMethod) == Fulfillment::onSite) {
            add(E::DriverCountsRequested{true});
            add(E::ReceivingLocationsRequested{false});
        }
    }
    const quint64 seen = changesOf(order->id, typeText(order->type));
    auto pending = fetchDetailOnce(order->id, typeText(order->type));
    DetailResult r = co_await pending;
    if (emit.isDone())
        co_return;
    if (!r) {
        devLog()([&] { return QStringLiteral("✗ detail #%1 fetch failed: %2").arg(order->id).arg(english(r.error())); });
        co_return;
    }
    const OrderPtr fetched = r->order;
    if (!fetched)
        co_return;
    devLog()([&] {
        return QStringLiteral("← detail #%1 %2 (%3 items)").arg(fetched->id).arg(toString(fetched->type)).arg(fetched->items.size());
    });
    const DatasetScope& scope = emit.state().scopeOf(origin);
    if (scope.selectedOrderId != fetched->id || fetched->type != order->type)
        co_return; // the selection has moved on
    if (changesOf(order->id, typeText(order->type)) != seen)
        co_return; // a live change of this order came after the question: it is newer than the answer
    emit(emit.state().withScope(origin, patchOrderInScope(scope, fetched)));
}

QCoro::Task<> OrdersBloc::onLoadOrderDetail(const E::LoadOrderDetail& e, Emitter emit)
{
    const OrderDetailSection& shown = emit.state().detail;
    const bool matches = shown.order && shown.order->id == e.orderId && typeText(shown.order->type) == e.orderType;
    OrderPtr candidate = e.seed;
    if ((!candidate || !candidate->full) && matches)
        candidate = shown.order;
    auto s = emit.state();
    if (candidate && candidate->full) {
        s.detail = OrderDetailSection{candidate, false, std::nullopt};
        emit(s);
        co_return;
    }
    s.detail = OrderDetailSection{candidate, true, std::nullopt};
    emit(s);
    emit.failsWith([](OrdersState st, const Failure&) {
        st.detail.loading = false;
        st.detail.error = QString();
        return st;
    });
    const quint64 seen = changesOf(e.orderId, e.orderType);
    auto pending = fetchDetailOnce(e.orderId, e.orderType);
    DetailResult r = co_await pending;
    if (emit.isDone())
        co_return;
    auto next = emit.state();
    const bool changedMeanwhile = changesOf(e.orderId, e.orderType) != seen && next.detail.order
        && next.detail.order->id == e.orderId && typeText(next.detail.order->type) == e.orderType;
    if (changedMeanwhile)
        next.detail = OrderDetailSection{next.detail.order, false, std::nullopt};
    else if (r && r->order)
        next.detail = OrderDetailSection{r->order, false, std::nullopt};
    else
        next.detail = OrderDetailSection{next.detail.order, false, QString()};
    emit(next);
}

// ---- operations ----

OrdersState OrdersBloc::storeFlow(OrdersState s, OrderDataset origin, FlowTarget target, OperationFlow flow)
{
    if (target == FlowTarget::assign) {
        s.drivers.assign = std::move(flow);
        return s;
    }
    return s.mapScopeOf(origin, [&](DatasetScope scope) {
        scope.action = std::move(flow);
        return scope;
    });
}

QCoro::Task<> OrdersBloc::runOp(Emitter emit, OpCall call, QString oldStatus, std::optional<QString> action,
                                FlowTarget target)
{
    // The outcome belongs to the dataset the operation started in, whatever is shown when it ends.
    const OrderDataset origin = emit.state().activeDataset;
    emit(storeFlow(emit.state(), origin, target, OperationFlow::loading(action)));
    emit.failsWith([origin, target](OrdersState st, const Failure& f) {
        return storeFlow(std::move(st), origin, target, OperationFlow::failed(share(f)));
    });
    co_await finishOp(emit, std::move(call), std::move(oldStatus), std::move(action), target, origin);
}

QCoro::Task<> OrdersBloc::finishOp(Emitter emit, OpCall call, QString oldStatus, std::optional<QString> action,
                                   FlowTarget target, OrderDataset origin)
{
    Result<OrderUpdateResponseEntity> r = co_await call();
    call = nullptr; // drops what the call carried (the completion code) now that its answer is in
    if (emit.isDone())
        co_return;
    if (!r) {
        devLog()([&] { return QStringLiteral("✗ action '%1' failed: %2").arg(action.value_or(QStringLiteral("op")), english(r.error())); });
        emit(storeFlow(emit.state(), origin, target, OperationFlow::failed(share(r.error()))));
        co_return;
    }
    const OrderUpdateResponseEntity& resp = *r;
    noteChange(resp.order);
    OrdersState s = storeFlow(emit.state(), origin, target,
                              OperationFlow::loaded(responseMessage(resp.message), resp.order, action));
    const auto orderCounts = countsByTab(resp.orderStatusCounts.value_or(StatusCounts{}), tabDefs(OrderDataset::orders));
    const auto subCounts = countsByTab(resp.subOrderStatusCounts.value_or(StatusCounts{}), tabDefs(OrderDataset::subOrders));
    if (resp.order) {
        const bool sub = resp.order->type == OrderType::subOrder;
        s = applyOrderChange(s, oldStatus, resp.order, sub ? subCounts : orderCounts,
                             sub ? QStringLiteral("flutter-suborder-updated") : QStringLiteral("flutter-order-updated"));
        if (sub && orderCounts)
            s = applyStatusCounts(s, orderCounts, std::nullopt);
        else if (!sub && subCounts)
            s = applyStatusCounts(s, std::nullopt, subCounts);
    } else if (orderCounts || subCounts) {
        s = applyStatusCounts(s, orderCounts, subCounts);
    }
    emit(s);
}

QCoro::Task<> OrdersBloc::onResendOtp(const E::ResendOtp& e, Emitter emit)
{
    auto s = emit.state();
    s.resendFlow = OperationFlow::loading(QStringLiteral("resend_otp"));
    emit(s);
    emit.failsWith([](OrdersState st, const Failure& f) {
        st.resendFlow = OperationFlow::failed(share(f));
        return st;
    });
    auto useCase = m_useCases.resendOtp;
    Result<OrderUpdateResponseEntity> r = co_await (*useCase)(e.orderId);
    if (emit.isDone())
        co_return;
    auto next = emit.state();
    next.resendFlow = r ? OperationFlow::loaded(responseMessage(r->message), nullptr, std::nullopt)
                        : OperationFlow::failed(share(r.error()));
    emit(next);
}

// ---- drivers and seeds ----

QCoro::Task<> OrdersBloc::onGetDrivers(const E::GetDrivers& e, Emitter emit)
{
    const PagedAsync<DriverEntity> list = emit.state().drivers.list;
    if (!e.initialize && (list.hasReachedMax() || (list.isLoaded() && list.isLoadingMore())))
        co_return;
    const bool fresh = e.initialize || !list.isLoaded();
    const QString search = e.initialize ? e.search : emit.state().drivers.query;
    devLog()([&] {
        return QStringLiteral("→ drivers %1%2")
            .arg(fresh ? QStringLiteral("load") : QStringLiteral("more"),
                 search.isEmpty() ? QString() : QStringLiteral(" q=\"%1\"").arg(search));
    });
    auto s = emit.state();
    if (fresh) {
        s.drivers.list = PagedAsync<DriverEntity>::loading();
        s.drivers.query = search;
    } else {
        s.drivers.list = list.withLoadingMore(true);
    }
    emit(s);
    PageRequest request = PageRequest::first({}, kPageSize, search);
    if (!fresh) {
        request = PageRequest{};
        request.url = list.meta() ? list.meta()->nextPageUrl() : std::nullopt;
        request.perPage = kPageSize;
        request.search = search;
    }
    emit.failsWith([](OrdersState st, const Failure& f) {
        st.drivers.list = st.drivers.list.isLoaded() ? st.drivers.list.withLoadingMore(false)
                                                     : PagedAsync<DriverEntity>::error(f);
        return st;
    });
    auto useCase = m_useCases.fetchDrivers;
    Result<Paginated<DriverEntity>> r = co_await (*useCase)(request);
    if (emit.isDone())
        co_return;
    auto next = emit.state();
    if (r) {
        QList<DriverEntity> items = fresh ? QList<DriverEntity>{} : list.itemsOrEmpty();
        items += r->items;
        next.drivers.list = PagedAsync<DriverEntity>::loaded(std::move(items), r->meta, false);
        next.drivers.query = search;
    } else {
        devLog()([&] { return QStringLiteral("✗ drivers fetch failed: ") + english(r.error()); });
        next.drivers.list = fresh ? PagedAsync<DriverEntity>::error(r.error()) : list.withLoadingMore(false);
    }
    emit(next);
}

QCoro::Task<> OrdersBloc::onReceivingLocations(const E::ReceivingLocationsRequested&, Emitter emit)
{
    if (!emit.state().receivingLocationSeeds.isEmpty())
        co_return;
    auto seed = seedOptions(m_optionPrefetch.receivingLocations, QStringLiteral("receiving locations"),
                            &OrdersState::receivingLocationSeeds, emit);
    co_await std::move(seed);
}

QCoro::Task<> OrdersBloc::onDriverCounts(const E::DriverCountsRequested&, Emitter emit)
{
    auto seed = seedOptions(m_optionPrefetch.driverCounts, QStringLiteral("driver counts"), &OrdersState::driverCountSeeds,
                            emit);
    co_await std::move(seed);
}

// Seeds are a convenience: any error leaves them as they were and the next request tries again.
QCoro::Task<> OrdersBloc::seedOptions(OptionsPrefetch fetch, QString what,
                                      QList<dynamic_form::DynamicFilterOption> OrdersState::*seeds, Emitter emit)
{
    if (!fetch)
        co_return;
    try {
        Result<dynamic_form::RemoteOptionsPage> page = co_await fetch();
        if (emit.isDone())
            co_return;
        if (!page) {
            devLog()([&] { return QStringLiteral("✗ ") + what + QStringLiteral(" prefetch failed: ") + english(page.error()); });
            co_return;
        }
        devLog()([&] { return QStringLiteral("← %1 seeded: %2").arg(what).arg(page->items.size()); });
        auto s = emit.state();
        s.*seeds = page->items;
        emit(s);
    } catch (const std::exception& err) {
        devLog()([&] { return QStringLiteral("✗ ") + what + QStringLiteral(" prefetch failed: ") + QString::fromUtf8(err.what()); });
    }
}

} // namespace tavrin::orders
