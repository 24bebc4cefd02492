#pragma once

#include "features/orders/view/actions/order_actions.h"

#include <QWidget>

#include <memory>

namespace tavrin {
class Timer;
}

namespace tavrin::ui {
class OtpModal;
}

namespace tavrin::orders {

// The body of the completion dialog: the customer's code, a resend with its countdown, and the
// close after a completion this dialog sent succeeded. The typed code lives only in the digit
// field and is wiped when the dialog goes, whatever happened.
class CompleteOrderDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCloseAfterMs = 1500;

    CompleteOrderDialog(OrderActionsEnv env, OrderPtr order, QWidget* parent = nullptr);
    ~CompleteOrderDialog() override;

    [[nodiscard]] ui::OtpModal* otp() const { return m_otp; }
    [[nodiscard]] bool submitted() const { return m_submitted; }
    // Empties the digit boxes and the field behind them.
    void wipeCode();

private:
    void onStateChanged();
    void closeIfShown();

    OrderActionsEnv m_env;
    OrderPtr m_order;
    ui::OtpModal* m_otp = nullptr;
    bool m_submitted = false;
    OperationFlow m_lastAction = OperationFlow::idle();
    OperationFlow m_lastResend = OperationFlow::idle();
    std::unique_ptr<Timer> m_closeTimer;
};

} // namespace tavrin::orders
