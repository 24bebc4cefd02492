// The driver's actions of the delivery container.
#include "features/delivery/view/state/orders_delivery_bloc.h"
#include "features/delivery/view/state/orders_delivery_bloc_internal.h"

#include "features/delivery/data/delivery_log.h"

namespace tavrin::delivery {

namespace bloc_internal {

L10nText failureFlash(const Failure& f)
{
    const L10nText m = f.exception.message();
    // An Arabic text made of blanks only counts as missing.
    return flashText(QJsonObject{{"en", m.en}, {"ar", m.ar.trimmed().isEmpty() ? m.en : m.ar}}, true);
}

} // namespace bloc_internal

using bloc_internal::failureFlash;

namespace {

// Builds the step that turns a failure into the failed state of this action. It captures by value,
// as it is called after this function has returned.
Bloc<OrdersDeliveryEvent::Variant, OrdersDeliveryState>::FailSlot actionFails(DeliveryAction action, QString target, bool trigger)
{
    return [action, target, trigger](OrdersDeliveryState s, const Failure& f) {
        s.action = OperationFlow::failed(action, target, f, trigger);
        return s;
    };
}

} // namespace

// An outcome is held back only when another action on the same target has already finished. If
// completing order 42 has ended, a late resend answer for 42 does not overwrite it; an answer for
// 43 does show, and so does any answer while the present flow is unfinished.
bool OrdersDeliveryBloc::outcomeShows(DeliveryAction action, const QString& target) const
{
    const OperationFlow& now = state().action;
    return !(now.isFinished() && now.action != action && now.target == target);
}

// Does nothing when no flash effect is set.
void OrdersDeliveryBloc::flash(bool isError, const L10nText& text) const
{
    if (m_effects.flash)
        m_effects.flash(isError, text);
}

// The common course of an action: show loading, make the call, show its outcome, then bring the
// lists up to date. The call is handed in as a function so that it starts only after the loading
// state is out.
QCoro::Task<> OrdersDeliveryBloc::runOp(Emitter emit, DeliveryAction action, QString target, OpCall call, OpOptions options)
{
    const quint64 generation = m_generation;
    deliveryLog()([&] { return toString(action) + QStringLiteral(" ") + target; });
    // Registered before the loading state and the call, so the failed state for this action is in
    // place from the start.
    emit.failsWith(actionFails(action, target, options.triggerOnDashboard));
    OrdersDeliveryState loading = emit.state();
    loading.action = OperationFlow::loading(action, target);
    emit(std::move(loading));
    auto task = call();
    Result<OrderActionResult> result = co_await std::move(task);
    // After a full reset the answer is dropped whole: no outcome, no flash and no change to the
    // lists.
    if (emit.isDone() || generation != m_generation)
        co_return;
    if (!result) {
        deliveryLog()([&] { return toString(action) + QStringLiteral(" failed"); });
        // Only the state is subject to outcomeShows; the flash below comes in either case, so the
        // driver still learns of the failure.
        if (outcomeShows(action, target)) {
            OrdersDeliveryState s = emit.state();
            s.action = OperationFlow::failed(action, target, result.error(), options.triggerOnDashboard);
            emit(std::move(s));
        }
        flash(true, failureFlash(result.error()));
        co_return;
    }
    if (outcomeShows(action, target)) {
        OrdersDeliveryState s = emit.state();
        s.action = OperationFlow::loaded(action, target, result->response, result->updatedOrder, options.triggerOnDashboard);
        emit(std::move(s));
    }
    // An answer with the updated order is applied like a live change, its list chosen by
    // hasNoAction. Without one there is nothing to apply, so the lists are loaded again.
    if (!result->updatedOrder)
        addEvent(*this, E::ListActiveOrders{});
    else
        addEvent(*this, E::ApplyOrderChange{*result->updatedOrder, OrderChangeType::updated, options.previousStatus,
                                !hasNoAction(*result->updatedOrder)});
    if (options.returnToDashboard && m_effects.returnToDashboard)
        m_effects.returnToDashboard();
    flash(false, flashText(result->response.message, false));
}

QCoro::Task<> OrdersDeliveryBloc::onCompleteOrder(const E::CompleteOrder& e, Emitter emit)
{
    const OrdersDeliveryState& s = emit.state();
    const qint64 orderId = e.params.orderId;
    // The stored code is sent only with the completion of the order it was typed for.
    const bool stored = s.customerOtp && (!s.customerOtpOrderId || *s.customerOtpOrderId == orderId);
    const CompleteOrderParams params = stored ? e.params.withOtp(*s.customerOtp) : e.params;
    auto uc = m_useCases.completeOrder;
    // The parameters are captured by value, since runOp makes the call itself, later than this
    // line.
    auto run = runOp(emit, DeliveryAction::completeOrder, QString::number(orderId), [uc, params] { return (*uc)(params); },
                     {e.previousStatus, true, false});
    co_await std::move(run);
    // When no stored code was used, there is none to drop, and a code kept for another order
    // stays.
    if (emit.isDone() || !stored)
        co_return;
    // The code is dropped once its completion has ended, whatever the outcome.
    OrdersDeliveryState after = emit.state();
    if (after.customerOtp && after.customerOtpOrderId == s.customerOtpOrderId) {
        after.customerOtp.reset();
        after.customerOtpOrderId.reset();
        emit(std::move(after));
    }
}

void OrdersDeliveryBloc::onSendOtp(const E::SendOtp& e, Emitter emit)
{
    OrdersDeliveryState s = emit.state();
    s.customerOtp = e.otp;
    // Clearing the code clears its order id too, so no id is left without a code.
    s.customerOtpOrderId = e.otp ? e.orderId : std::nullopt;
    emit(std::move(s));
}

// Runs apart from runOp because it changes no order: the answer only sets the action's state, with
// no flash, no reload and no updated order.
QCoro::Task<> OrdersDeliveryBloc::onResendCustomerOtp(const E::ResendCustomerOtp& e, Emitter emit)
{
    const quint64 generation = m_generation;
    const QString target = QString::number(e.orderId);
    deliveryLog()([&] { return QStringLiteral("resendCustomerOtp ") + target; });
    emit.failsWith(actionFails(DeliveryAction::resendCustomerOtp, target, false));
    OrdersDeliveryState loading = emit.state();
    loading.action = OperationFlow::loading(DeliveryAction::resendCustomerOtp, target);
    emit(std::move(loading));
    auto call = (*m_useCases.resendCustomerOtp)(e.orderId);
    Result<DriverActionResponse> reply = co_await std::move(call);
    // Here outcomeShows decides over the whole answer, as nothing but the action's state would
    // follow from it.
    if (emit.isDone() || generation != m_generation || !outcomeShows(DeliveryAction::resendCustomerOtp, target))
        co_return;
    OrdersDeliveryState s = emit.state();
    s.action = reply ? OperationFlow::loaded(DeliveryAction::resendCustomerOtp, target, *reply, std::nullopt, false)
                     : OperationFlow::failed(DeliveryAction::resendCustomerOtp, target, reply.error(), false);
    emit(std::move(s));
}

} // namespace tavrin::delivery
