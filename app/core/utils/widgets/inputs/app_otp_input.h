#pragma once

#include "core/time/clock.h"
#include "core/utils/widgets/inputs/text_controller.h"

#include <QColor>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;

namespace tavrin::ui {

class AppActionButton;

// A row of digit boxes over one hidden field; always left to right.
class AppOtpInput : public QWidget {
    Q_OBJECT
public:
    AppOtpInput(TextController* controller, int length = 4, bool autofocus = true, bool enabled = true,
                std::function<void(const QString&)> onChanged = {}, std::function<void(const QString&)> onCompleted = {},
                std::optional<QColor> accent = {}, QWidget* parent = nullptr);
    void setInputEnabled(bool e);
    // The box that takes the next digit while the field has the focus, else none.
    [[nodiscard]] std::optional<int> activeBox() const;
    [[nodiscard]] QString boxText(int i) const;
    [[nodiscard]] QLineEdit* hiddenField() const { return m_field; }
    [[nodiscard]] QSize sizeHint() const override { return {m_length * 60 + (m_length - 1) * 12, 64}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void onEdited(const QString& raw);
    QPointer<TextController> m_ctl;
    int m_length;
    bool m_enabled;
    std::function<void(const QString&)> m_onChanged, m_onCompleted;
    std::optional<QColor> m_accent;
    QLineEdit* m_field;
    QVariantAnimation m_blink;
};

enum class OtpResendStatus { idle, sending, sent, failed };

// "m:ss" for a number of seconds: 120 gives 2:00, 65 gives 1:05, 9 gives 0:09.
[[nodiscard]] QString otpTimerDisplay(qint64 seconds);

// The content of the one-time-code dialog: digit boxes, resend with a countdown, verify.
class OtpModal : public QWidget {
    Q_OBJECT
public:
    OtpModal(std::function<void(const QString&)> onVerify, std::function<void()> onResend, TimerFactory* timers = nullptr,
             QWidget* parent = nullptr);
    ~OtpModal() override;
    // The owner passes its operation's state on every rebuild.
    void setState(OtpResendStatus resend, bool loading);
    [[nodiscard]] qint64 secondsLeft() const { return m_secondsLeft; }
    [[nodiscard]] QString resendLine() const;
    [[nodiscard]] bool resendLinkShown() const { return m_resend != OtpResendStatus::sending && m_secondsLeft < 1; }
    [[nodiscard]] bool verifyActionable() const;
    [[nodiscard]] AppOtpInput* input() const { return m_input; }
    [[nodiscard]] TextController* code() const { return m_code; }
    [[nodiscard]] bool timerRunning() const;
    void tapResend();
    void tapVerify();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void startTimer();
    void refresh();
    std::function<void(const QString&)> m_onVerify;
    std::function<void()> m_onResend;
    TimerFactory* m_timers;
    QtTimerFactory m_qtTimers;
    std::unique_ptr<Timer> m_timer;
    TextController* m_code;
    AppOtpInput* m_input;
    AppActionButton* m_verify;
    QWidget* m_resendRow;
    qint64 m_secondsLeft = 0;
    OtpResendStatus m_resend = OtpResendStatus::idle;
    bool m_loading = false;
};

} // namespace tavrin::ui
