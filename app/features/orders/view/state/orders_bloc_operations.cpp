/*
 * Runs order operations from their loading state to their outcome and folds the server's answer
 * back into the bloc's state. runOp fixes the dataset, emits the loading flow and hands over to
 * finishOp, which awaits the call and puts the flow, the changed order and the tab counts into one
 * new state. storeFlow picks the slot that holds the flow, and onResendOtp takes the same steps
 * with a slot of its own. After an await, isDone is checked first and the state is then read again
 * from the emitter.
 */
#include "features/orders/view/state/orders_bloc.h"
#include "features/orders/view/state/orders_bloc_internal.h"

#include "core/failures/failure_masking.h"
#include "features/orders/view/state/order_change_reducer.h"

#include <utility>

namespace tavrin::orders {

using bloc_internal::devLog;
using bloc_internal::english;
using bloc_internal::completeWithCodeMasked;
using session::share;

namespace {

// Empty labels give a response with no text at all, rather than one holding two empty strings.
std::optional<ApiResponse> responseMessage(const Labels& message)
{
    if (message.isEmpty())
        return ApiResponse{std::nullopt};
    return ApiResponse{L10nText{message.value(QStringLiteral("en")).toString(), message.value(QStringLiteral("ar")).toString()}};
}

} // namespace

namespace bloc_internal {

// Both parameters are taken by value, so the coroutine owns them while it is suspended.
QCoro::Task<Result<OrderUpdateResponseEntity>> completeWithCodeMasked(std::shared_ptr<CompleteOrderUseCase> useCase,
                                                                      CompleteOrderParams params)
{
    // Copied before the move below hands params away; the masking needs the code after the await,
    // when params no longer holds it.
    const QStringList code{params.otp};
    auto task = (*useCase)(std::move(params));
    Result<OrderUpdateResponseEntity> r = co_await std::move(task);
    if (!r)
        co_return fail(maskingSecrets(r.error(), code));
    co_return r;
}

} // namespace bloc_internal

// ---- operations ----

OrdersState OrdersBloc::storeFlow(OrdersState s, OrderDataset origin, FlowTarget target, OperationFlow flow)
{
    // The assign flow has a single slot in the drivers section, so origin plays no part here.
    if (target == FlowTarget::assign) {
        s.drivers.assign = std::move(flow);
        return s;
    }
    // Writes to the scope of origin, not to the active one: an operation started in orders still
    // reports there after a switch to subOrders.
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
    // action is copied here because it is still needed for the move into finishOp below.
    emit(storeFlow(emit.state(), origin, target, OperationFlow::loading(action)));
    // The handler works on the state it is given, so a failure replaces the flow alone. It
    // captures by value and does not depend on this frame's locals.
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
    // Past this point nothing may be emitted, and noteChange is not reached either.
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
    // Absent counts become an empty map, for which countsByTab returns nullopt, so "no counts" and
    // "empty counts" are treated alike below.
    const auto orderCounts = countsByTab(resp.orderStatusCounts.value_or(StatusCounts{}), tabDefs(OrderDataset::orders));
    const auto subCounts = countsByTab(resp.subOrderStatusCounts.value_or(StatusCounts{}), tabDefs(OrderDataset::subOrders));
    if (resp.order) {
        const bool sub = resp.order->type == OrderType::subOrder;
        // Takes the counts of the order's own kind only. For a sub-order answer carrying both
        // sets, subCounts go in here and orderCounts follow in the call below.
        s = applyOrderChange(s, oldStatus, resp.order, sub ? subCounts : orderCounts,
                             sub ? QStringLiteral("flutter-suborder-updated") : QStringLiteral("flutter-order-updated"));
        if (sub && orderCounts)
            s = applyStatusCounts(s, orderCounts, std::nullopt);
        else if (!sub && subCounts)
            s = applyStatusCounts(s, std::nullopt, subCounts);
    } else if (orderCounts || subCounts) {
        // An answer without an order can still refresh the tab counts.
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
    // Starts from the current state, not from s, which dates from before the await and would undo
    // changes emitted since.
    auto next = emit.state();
    next.resendFlow = r ? OperationFlow::loaded(responseMessage(r->message), nullptr, std::nullopt)
                        : OperationFlow::failed(share(r.error()));
    emit(next);
}
} // namespace tavrin::orders
