/*
 * Asks for an order's completion code, sends it to the bloc and closes itself after success. The
 * two callbacks given to the code input only send events; the answers come back through the bloc's
 * stateChanged signal. The handler compares the action and resend flows with the last ones seen,
 * so each result is acted on once. A flag marks a completion sent from here, so results of other
 * actions neither close the dialog nor clear that flag.
 */
#include "features/orders/view/actions/complete_order_dialog.h"

#include "core/time/clock.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/inputs/app_otp_input.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/orders/view/state/orders_bloc.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tavrin::orders {

namespace {

ui::OtpResendStatus resendStatusOf(const OperationFlow& f)
{
    switch (f.kind()) {
    case OperationFlow::Kind::loading: return ui::OtpResendStatus::sending;
    case OperationFlow::Kind::loaded: return ui::OtpResendStatus::sent;
    case OperationFlow::Kind::failure: return ui::OtpResendStatus::failed;
    case OperationFlow::Kind::idle: break;
    }
    return ui::OtpResendStatus::idle;
}

TimerFactory& timersFor(const OrderActionsEnv& env, const QWidget* w)
{
    // The environment's factory wins when there is one; otherwise the kit environment found from
    // the widget supplies the timers.
    return env.timers ? *env.timers : ui::kitEnv(w)->timers();
}

} // namespace

CompleteOrderDialog::CompleteOrderDialog(OrderActionsEnv env, OrderPtr order, QWidget* parent)
    : QWidget(parent), m_env(std::move(env)), m_order(std::move(order))
{
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto verify = [this](const QString& code) {
        if (!m_env.bloc || !m_order)
            return;
        // Raised before the event goes out, so a state change that comes while it is being added
        // already counts as this dialog's.
        m_submitted = true;
        addEvent(*m_env.bloc, OrdersEvent::CompleteOrder{CompleteOrderParams{m_order->id, code}, m_order->status});
    };
    auto resend = [this] {
        if (m_env.bloc && m_order)
            addEvent(*m_env.bloc, OrdersEvent::ResendOtp{m_order->id});
    };
    m_otp = new ui::OtpModal(verify, resend, &timersFor(m_env, parent), this);
    col->addWidget(m_otp);
    m_closeTimer = timersFor(m_env, parent).create();
    m_closeTimer->setSingleShot(true);
    connect(m_closeTimer.get(), &Timer::timeout, this, &CompleteOrderDialog::closeIfShown);
    if (m_env.bloc) {
        const OrdersState& s = m_env.bloc->state();
        // The flows at opening are the baseline: a result that was there before the dialog is not
        // taken for a new one.
        m_lastAction = s.scope().action;
        m_lastResend = s.resendFlow;
        m_otp->setState(resendStatusOf(s.resendFlow), s.scope().action.isLoading());
        connect(m_env.bloc.data(), &BlocBase::stateChanged, this, &CompleteOrderDialog::onStateChanged);
    }
}

CompleteOrderDialog::~CompleteOrderDialog()
{
    // Quietly: the window around may be going too, so nothing may redraw now.
    if (!m_otp)
        return;
    // The child widgets are still alive here, as QWidget's destructor deletes them only after this
    // body.
    const QSignalBlocker codeQuiet(m_otp->code());
    m_otp->code()->clear();
    if (QLineEdit* field = m_otp->input()->hiddenField()) {
        const QSignalBlocker fieldQuiet(field);
        field->clear();
    }
}

void CompleteOrderDialog::wipeCode()
{
    if (!m_otp)
        return;
    // Signals stay on here, unlike in the destructor, so listeners can follow the emptied code.
    m_otp->code()->clear();
    if (QLineEdit* field = m_otp->input()->hiddenField())
        field->clear();
}

void CompleteOrderDialog::onStateChanged()
{
    if (!m_env.bloc)
        return;
    const OrdersState& s = m_env.bloc->state();
    const OperationFlow action = s.scope().action;
    const OperationFlow resend = s.resendFlow;
    m_otp->setState(resendStatusOf(resend), action.isLoading());

    // Going from idle to loading only updates the stored flow; the later change to loaded starts
    // the timer. A state change that leaves the flow equal skips all of this.
    if (!(action == m_lastAction)) {
        m_lastAction = action;
        if (m_submitted && action.isLoaded()) {
            m_submitted = false;
            // The success stays visible for 1500 ms. The dialog owns the timer, so if it goes
            // earlier, the pending close goes with it.
            m_closeTimer->start(kCloseAfterMs);
        } else if (m_submitted && action.isFailure()) {
            // The page's operation feedback tells why; the dialog stays for another try.
            m_submitted = false;
        }
    }
    if (!(resend == m_lastResend)) {
        m_lastResend = resend;
        if (resend.isLoaded()) {
            ui::AppFlash::show(this, ui::AppFlashStatus::success, ui::tx(this, "OTP resent", "تمت إعادة إرسال الرمز"));
        } else if (resend.isFailure() && resend.failure()) {
            // A failure whose message is blank in the current language shows no flash.
            const QString text = resend.failure()->exception.message().resolve(ui::kitEnv(this)->languageCode());
            if (!text.trimmed().isEmpty())
                ui::AppFlash::show(this, ui::AppFlashStatus::error, text);
        }
    }
}

void CompleteOrderDialog::closeIfShown()
{
    ui::ModalNavigator::closeIfTop(this);
}

} // namespace tavrin::orders
