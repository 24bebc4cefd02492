/*
 * Turns orders events into new OrdersState values. Handlers that fetch are coroutines: they note
 * which dataset, tab or order they work for, emit a loading state where one is shown, wait for a
 * use case and then build on the state as it is by then, since other handlers may have changed it.
 * Handlers for filters, tabs and search change the scope and add a LoadTab event when rows are
 * needed. Live changes are collected by takeRealtime, sent on together by flushRealtime, and
 * counted per order so that a detail load can tell when its answer has gone stale.
 */
#pragma once

#include "core/app_session/support/subscription.h"
#include "core/state/bloc.h"
#include "features/orders/application/orders_use_cases.h"
#include "features/orders/data/realtime/orders_realtime_service.h"
#include "features/orders/view/state/orders_container.h"
#include "features/orders/view/state/orders_event.h"
#include "features/orders/view/state/orders_state.h"

#include <QHash>

#include <memory>
#include <optional>

namespace tavrin::orders {

// The twelve order use cases the container calls.
struct OrdersUseCases {
    std::shared_ptr<GetOrderConfigUseCase> getConfig;
    std::shared_ptr<FetchOrdersUseCase> fetchOrders;
    std::shared_ptr<FetchDriversUseCase> fetchDrivers;
    std::shared_ptr<ConfirmAvailabilityUseCase> confirmAvailability;
    std::shared_ptr<CreateSubOrdersUseCase> createSubOrders;
    std::shared_ptr<SetOrderReadyUseCase> setOrderReady;
    std::shared_ptr<CompleteOrderUseCase> completeOrder;
    std::shared_ptr<ResendOtpUseCase> resendOtp;
    std::shared_ptr<ReturnOrderUseCase> returnOrder;
    std::shared_ptr<SetSubReadyUseCase> setSubReady;
    std::shared_ptr<AssignSubOrderDriverUseCase> assignDriver;
    std::shared_ptr<FetchOrderDetailUseCase> fetchOrderDetail;
};

// The one container of the orders back office: one per orders page, closed with it.
class OrdersBloc : public Bloc<OrdersEvent::Variant, OrdersState> {
public:
    // Rows asked for per driver request, the first page and the later ones alike.
    static constexpr int kPageSize = 15;

    OrdersBloc(OrdersUseCases useCases, std::shared_ptr<OrdersRealtimeService> realtime,
               OrdersOptionPrefetch optionPrefetch, QObject* parent = nullptr);
    ~OrdersBloc() override;

    // The tab definitions of a dataset: the loaded configuration's, else the defaults.
    [[nodiscard]] QList<OrderTabDef> tabDefs(OrderDataset d) const;
    // Server status counts as tab badge counts; none for an empty map.
    [[nodiscard]] static std::optional<TabCounts> countsByTab(const StatusCounts& counts, const QList<OrderTabDef>& tabs);

private:
    using E = OrdersEvent;
    using DetailResult = Result<FetchedOrder>;
    // Only declared here, which is enough for the map of shared pointers below; code that waits on
    // a request needs the full definition.
    struct DetailRequest;
    // Navigation.
    QCoro::Task<> onLoadConfig(const E::LoadConfig&, Emitter emit);
    void onSelectDataset(const E::SelectDataset&, Emitter emit);
    void onSelectTab(const E::SelectTab&, Emitter emit);
    void onSetFilters(const E::SetFilters&, Emitter emit);
    void onRealtime(const E::RealtimeChanges&, Emitter emit);
    // Returns the new state without emitting it, so several changes can be applied in a row. It
    // also raises the order's change count, so call it once per change.
    [[nodiscard]] OrdersState withRealtime(const OrdersState& s, const E::RealtimeChanges& e);
    // Frames of one turn go to the container together, so the screens redraw once for them.
    void takeRealtime(E::RealtimeChanges change);
    // Empties the pending list and adds one event: the change itself if there is one, a batch if
    // there are more.
    void flushRealtime();
    // Listing.
    QCoro::Task<> onLoadTab(const E::LoadTab&, Emitter emit);
    QCoro::Task<> onLoadMore(const E::LoadMore&, Emitter emit);
    void onSearch(const E::SearchOrders&, Emitter emit);
    void onSeedSearched(const E::SeedSearched&, Emitter emit);
    // Reads the scope from the emitted state, so emit the new search or filters before calling it.
    void refreshOrRestore(Emitter emit);
    // Detail.
    QCoro::Task<> onSelectOrder(const E::SelectOrder&, Emitter emit);
    QCoro::Task<> onLoadOrderDetail(const E::LoadOrderDetail&, Emitter emit);
    // Live changes seen per order, so an answer asked before one does not undo it.
    [[nodiscard]] static QString orderKey(qint64 id, const QString& type);
    // Zero for an order without live changes. A handler reads it before its request and again
    // after: 2 before and 3 after means the answer may be older than what the state holds.
    [[nodiscard]] quint64 changesOf(qint64 id, const QString& type) const;
    // A null order is ignored, as there is no key to count it under.
    void noteChange(const OrderPtr& order);
    // Concurrent loads of one order share one request.
    [[nodiscard]] auto fetchDetailOnce(qint64 id, QString type);
    // Operations.
    using OpCall = std::function<QCoro::Task<Result<OrderUpdateResponseEntity>>()>;
    enum class FlowTarget { scopeAction, assign };
    QCoro::Task<> runOp(Emitter emit, OpCall call, QString oldStatus, std::optional<QString> action, FlowTarget target);
    QCoro::Task<> finishOp(Emitter emit, OpCall call, QString oldStatus, std::optional<QString> action,
                           FlowTarget target, OrderDataset origin);
    [[nodiscard]] static OrdersState storeFlow(OrdersState s, OrderDataset origin, FlowTarget target, OperationFlow flow);
    QCoro::Task<> onResendOtp(const E::ResendOtp&, Emitter emit);
    // Drivers and seeds.
    QCoro::Task<> onGetDrivers(const E::GetDrivers&, Emitter emit);
    QCoro::Task<> onReceivingLocations(const E::ReceivingLocationsRequested&, Emitter emit);
    QCoro::Task<> onDriverCounts(const E::DriverCountsRequested&, Emitter emit);
    // The member pointer picks which list of the state is filled, so one routine serves both kinds
    // of seeds.
    QCoro::Task<> seedOptions(OptionsPrefetch fetch, QString what,
                              QList<dynamic_form::DynamicFilterOption> OrdersState::*seeds, Emitter emit);

    // List helpers.
    [[nodiscard]] QStringList statusesForTab(OrderDataset d, const QString& tab) const;
    // Without cursors this describes a first page. Loading more passes the cursors to follow and,
    // when just one of the two lists in the combined dataset goes on, that list's type.
    [[nodiscard]] FetchOrdersParams paramsFor(OrderDataset d, const QString& tab, const DatasetScope& scope,
                                              std::optional<QString> ordersCursor = std::nullopt,
                                              std::optional<QString> subOrdersCursor = std::nullopt,
                                              std::optional<QString> typeOverride = std::nullopt) const;
    [[nodiscard]] QString effectiveType(OrderDataset d, const DatasetScope& scope) const;
    [[nodiscard]] std::optional<QString> impliedType(const FilterValues& values) const;
    // Its callers first check that the tab has no statuses of its own, so a status tab's answer
    // does not replace the badge counts.
    [[nodiscard]] OrdersState withCountsFromResponse(const OrdersState& s, OrderDataset d,
                                                     const StatusCounts& orderCounts,
                                                     const StatusCounts& subOrderCounts) const;

    OrdersUseCases m_useCases;
    std::shared_ptr<OrdersRealtimeService> m_realtime;
    OrdersOptionPrefetch m_optionPrefetch;
    session::Subscription m_realtimeSub;
    // Not empty means a flush is already posted; the next change then joins it and posts nothing.
    QList<E::RealtimeChanges> m_pendingRealtime;
    // Keyed by orderKey; an entry stays while its request runs and goes before the waiting
    // handlers resume.
    QHash<QString, std::shared_ptr<DetailRequest>> m_detailRequests;
    // Keyed by orderKey as well. The number has no meaning alone, only the difference between two
    // readings has.
    QHash<QString, quint64> m_liveChanges;
};

} // namespace tavrin::orders
