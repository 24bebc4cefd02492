/*
 * Wires the events of the orders container to their handlers and sets how overlapping events of
 * one type are treated. Loads and selections go to member handlers, small view changes are made in
 * place, and most operations are packed as a call for runOp together with the order's old status,
 * an action name and a flow target. Live messages come in through one subscription, are turned
 * into RealtimeChanges and given to takeRealtime. That subscription captures this, so it is
 * cancelled both on closing and on destruction.
 */
#include "features/orders/view/state/orders_bloc.h"
#include "features/orders/view/state/orders_bloc_internal.h"

#include <utility>

namespace tavrin::orders {

namespace bloc_internal {

DevChannelLog devLog() { return DevLog::channel(QStringLiteral("orders")); }
QString english(const Failure& f) { return f.exception.message().en; }

// applyOrderChange recognises the sub-order kind by "sub" in its type text; the first of these
// contains it and the second does not.
QString typeText(OrderType t) { return t == OrderType::subOrder ? QStringLiteral("sub_order") : QStringLiteral("order"); }

} // namespace bloc_internal

using bloc_internal::completeWithCodeMasked;
using bloc_internal::devLog;

// Every handler of the container is registered here; the handlers live in one file per family
// (orders_bloc_<family>.cpp), so a change to one recompiles only its own.
OrdersBloc::OrdersBloc(OrdersUseCases useCases, std::shared_ptr<OrdersRealtimeService> realtime,
                       OrdersOptionPrefetch optionPrefetch, QObject* parent)
    : Bloc(OrdersState{}, QStringLiteral("OrdersBloc"), parent), m_useCases(std::move(useCases)),
      m_realtime(std::move(realtime)), m_optionPrefetch(std::move(optionPrefetch))
{
    // Restartable lets a newer event of the type supersede the one still running, so a late answer
    // to the older request does not overwrite the newer one.
    on<E::LoadConfig>([this](const E::LoadConfig& e, Emitter em) { return onLoadConfig(e, em); }, EventPolicy::Restartable);
    on<E::SelectDataset>([this](const E::SelectDataset& e, Emitter em) { onSelectDataset(e, em); });
    on<E::SelectTab>([this](const E::SelectTab& e, Emitter em) { onSelectTab(e, em); });
    // The scope comes in by value and the changed copy goes back, so the current state is not
    // edited in place.
    on<E::SetView>([](const E::SetView& e, Emitter emit) {
        devLog()([&] { return QStringLiteral("view → ") + toString(e.view); });
        emit(emit.state().mapScope([&](DatasetScope s) {
            s.view = e.view;
            return s;
        }));
    });
    on<E::LoadTab>([this](const E::LoadTab& e, Emitter em) { return onLoadTab(e, em); });
    // Droppable ignores further requests while one is running, so repeated triggers do not ask for
    // the same page twice.
    on<E::LoadMore>([this](const E::LoadMore& e, Emitter em) { return onLoadMore(e, em); }, EventPolicy::Droppable);
    on<E::SearchOrders>([this](const E::SearchOrders& e, Emitter em) { onSearch(e, em); });
    on<E::SeedSearched>([this](const E::SeedSearched& e, Emitter em) { onSeedSearched(e, em); });
    on<E::SetFilters>([this](const E::SetFilters& e, Emitter em) { onSetFilters(e, em); });
    // Members of the family that no screen sends: they change nothing.
    on<E::SetFilterValue>([](const E::SetFilterValue&, Emitter) {});
    on<E::ApplyFilters>([](const E::ApplyFilters&, Emitter) {});
    on<E::ClearFilters>([](const E::ClearFilters&, Emitter) {});
    on<E::ClearOrderDetail>([](const E::ClearOrderDetail&, Emitter) {});

    // Choosing order A and then quickly B must end on B, hence the newer selection replaces the
    // running one.
    on<E::SelectOrder>([this](const E::SelectOrder& e, Emitter em) { return onSelectOrder(e, em); }, EventPolicy::Restartable);
    // Id and type are cleared together because they identify the selection only as a pair.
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
    // Folds the changes in their given order, each one applied to the result of the one before,
    // and emits once at the end: three changes give one new state instead of three.
    on<E::RealtimeChangesBatch>([this](const E::RealtimeChangesBatch& e, Emitter emit) {
        OrdersState s = emit.state();
        for (const E::RealtimeChanges& c : e.changes)
            s = withRealtime(s, c);
        emit(std::move(s));
    });

    // The operation handlers copy the use cases, and their calls copy the parameters or id by
    // value, so a call does not depend on the event reference still being valid when it runs.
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
    // Shares its action name with the handler above but goes through another use case; an order's
    // id and a sub-order's id must not be swapped between the two events.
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
                         // The shared optional lets all copies of this lambda see the same
                         // parameters. The call may run only once: afterwards the optional is
                         // empty and must not be dereferenced again.
                         CompleteOrderParams p = std::move(**params);
                         // Moving out leaves the optional engaged with a moved-from value, so it
                         // is reset explicitly.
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
    // The one runOp call here without an action name, and with the assign target in place of
    // scopeAction.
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

    // Without a realtime service the container still works, but changes then come only from its
    // own loads and operations.
    if (m_realtime) {
        m_realtimeSub = m_realtime->listen([this](const OrderRealtimeMessage& m) {
            // An empty old status is passed on as no value, so later code can tell "unknown" from
            // a status text.
            takeRealtime(E::RealtimeChanges{m.type, m.order, m.orderId,
                                            m.oldStatus.isEmpty() ? std::nullopt : std::optional<QString>(m.oldStatus),
                                            m.statusCounts});
        });
    }
    // Live changes stop with the page: the subscription ends before anything else closes.
    connect(this, &BlocBase::closed, this, [this] { m_realtimeSub.cancel(); });
}

// Covers a container destroyed without having been closed; after a normal close this is a second
// cancel.
OrdersBloc::~OrdersBloc() { m_realtimeSub.cancel(); }

} // namespace tavrin::orders
