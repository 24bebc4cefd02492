#pragma once

#include "core/time/clock.h"
#include "features/authenticate/view/state/auth_bloc.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin::ui {
class AppActionButton;
class AppInput;
class AppOtpInput;
class PhoneController;
class PhoneFieldView;
class TextController;
} // namespace tavrin::ui

class QLabel;
class QVBoxLayout;

namespace tavrin::authenticate {

class AuthStepSwitcher;

// ---- rules and counters of the steps

struct PasswordRule {
    QString label;
    bool satisfied = false;
    bool operator==(const PasswordRule&) const = default;
};
// Length, mixed case, a digit and a symbol, in that order, with their labels in the language.
[[nodiscard]] QList<PasswordRule> passwordRules(const QString& password, bool arabic);
[[nodiscard]] bool allPasswordRulesPass(const QString& password);
// The 29 characters that count as a symbol.
[[nodiscard]] bool isPasswordSymbol(QChar c);

// Whole seconds before a new code may be asked for: 0 when the code is marked expired or the
// expiry is missing or unreadable; otherwise the time to it, where a result of 0 or less
// becomes 60.
[[nodiscard]] int otpRemainingSeconds(bool isOtpExp, const std::optional<QString>& otpExpTime, const QDateTime& now);
// "mm:ss" below an hour, "hh:mm:ss" from an hour on.
[[nodiscard]] QString otpCountdownLabel(int seconds);

// ---- the pieces of a step

// One reset step: the two-tone heading, the subtitle and the content scrolling in the free
// height, the actions below it always in view.
class StepShell : public QWidget {
    Q_OBJECT
public:
    StepShell(const QString& title, const QString& accent, const QString& subtitle, QList<QWidget*> content,
              QList<QWidget*> actions, QWidget* parent = nullptr);
};

// The rules list of the new-password step; a mark that flips scales in over 180 ms.
class PasswordRuleRow : public QWidget {
    Q_OBJECT
public:
    explicit PasswordRuleRow(PasswordRule rule, QWidget* parent = nullptr);
    void setRule(const PasswordRule& rule);
    [[nodiscard]] bool satisfied() const { return m_rule.satisfied; }
    [[nodiscard]] int flips() const { return m_flips; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    [[nodiscard]] QRect labelRect(int width) const;
    PasswordRule m_rule;
    double m_scale = 1;
    int m_flips = 0;
    QPointer<QObject> m_anim;
};

class PasswordRulesChecklist : public QWidget {
    Q_OBJECT
public:
    explicit PasswordRulesChecklist(const QList<PasswordRule>& rules, QWidget* parent = nullptr);
    void setRules(const QList<PasswordRule>& rules);
    [[nodiscard]] const QList<PasswordRuleRow*>& rows() const { return m_rows; }

private:
    QList<PasswordRuleRow*> m_rows;
};

// Step 1: the phone number and "Send", enabled while not requesting and the number is valid.
class RequestOtpStep : public QWidget {
    Q_OBJECT
public:
    RequestOtpStep(ui::PhoneController* phone, bool requesting, std::function<void()> onSubmit, QWidget* parent = nullptr);
    void setRequesting(bool requesting);
    [[nodiscard]] bool canSubmit() const;
    [[nodiscard]] ui::AppActionButton* sendButton() const { return m_send; }
    [[nodiscard]] ui::PhoneFieldView* phoneField() const { return m_field; }

private:
    void refresh();
    QPointer<ui::PhoneController> m_phone;
    bool m_requesting;
    std::function<void()> m_onSubmit;
    ui::PhoneFieldView* m_field = nullptr;
    ui::AppActionButton* m_send = nullptr;
};

// Step 2: the four-digit code, "Verify", and the resend link with its countdown.
class VerifyOtpStep : public QWidget {
    Q_OBJECT
public:
    struct Params {
        bool verifying = false;
        bool resending = false;
        bool isOtpExp = false;
        std::optional<QString> otpExpTime;
    };
    VerifyOtpStep(ui::TextController* pin, Params params, std::function<void()> onVerify, std::function<void()> onResend,
                  TimerFactory* timers, const Clock* clock, QWidget* parent = nullptr);
    ~VerifyOtpStep() override;
    void setParams(const Params& params);

    [[nodiscard]] int remaining() const { return m_remaining; }
    [[nodiscard]] bool tickerRunning() const;
    [[nodiscard]] bool canSubmit() const;
    [[nodiscard]] QString resendLabel() const;
    [[nodiscard]] bool resendTappable() const;
    void tapResend();
    [[nodiscard]] ui::AppActionButton* verifyButton() const { return m_verify; }
    [[nodiscard]] ui::AppOtpInput* codeInput() const { return m_code; }
    [[nodiscard]] QLabel* resendLink() const { return m_resend; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void startTicker();
    void stopTicker();
    void recompute();
    void refresh();

    QPointer<ui::TextController> m_pin;
    Params m_params;
    std::function<void()> m_onVerify, m_onResend;
    TimerFactory* m_timers;
    const Clock* m_clock;
    std::unique_ptr<Timer> m_ticker;
    int m_remaining = 0;
    ui::AppOtpInput* m_code = nullptr;
    ui::AppActionButton* m_verify = nullptr;
    QLabel* m_resend = nullptr;
};

// Step 3: the new password twice, the mismatch hint, the rules and "Send".
class SetNewPasswordStep : public QWidget {
    Q_OBJECT
public:
    SetNewPasswordStep(ui::TextController* password, ui::TextController* confirm, bool creating,
                       std::function<void()> onSubmit, QWidget* parent = nullptr);
    void setCreating(bool creating);
    [[nodiscard]] bool canSubmit() const;
    [[nodiscard]] bool confirmMatches() const;
    [[nodiscard]] QString mismatchHint() const;
    [[nodiscard]] ui::AppActionButton* sendButton() const { return m_send; }
    [[nodiscard]] PasswordRulesChecklist* checklist() const { return m_rules; }
    [[nodiscard]] QLabel* mismatchLabel() const { return m_mismatch; }

private:
    void refresh();
    QPointer<ui::TextController> m_password, m_confirm;
    bool m_creating;
    std::function<void()> m_onSubmit;
    QLabel* m_mismatch = nullptr;
    PasswordRulesChecklist* m_rules = nullptr;
    ui::AppActionButton* m_send = nullptr;
};

// ---- the flow

// The whole password reset: code request, code check, new password. It does no network work
// itself: it sends the sign-in container its events and follows the container's reset half.
class PasswordResetFlow : public QWidget {
    Q_OBJECT
public:
    enum class Step { requestOtp, verifyOtp, setNewPassword };
    enum class LastAction { requestOtp, resendOtp, verifyOtp, createPassword };
    enum class LoadingKind { none, requestOtp, resendOtp, verifyOtp, createPassword };

    // `timers` and `clock` drive the resend countdown (none: Qt's timers and the system clock).
    PasswordResetFlow(std::shared_ptr<AuthBloc> auth, std::function<void()> onClose, TimerFactory* timers = nullptr,
                      const Clock* clock = nullptr, QWidget* parent = nullptr);
    ~PasswordResetFlow() override;

    [[nodiscard]] Step step() const { return m_step; }
    [[nodiscard]] LoadingKind loading() const { return m_loading; }
    [[nodiscard]] bool forward() const { return m_forward; }
    [[nodiscard]] QWidget* currentStep() const;
    [[nodiscard]] ui::PhoneController* phone() const { return m_phone; }
    [[nodiscard]] ui::TextController* pin() const { return m_pin; }
    [[nodiscard]] ui::TextController* newPassword() const { return m_newPwd; }
    [[nodiscard]] ui::TextController* confirmPassword() const { return m_confirmPwd; }
    [[nodiscard]] ui::AppActionButton* backButton() const { return m_back; }
    [[nodiscard]] AuthStepSwitcher* switcher() const { return m_switcher; }

    // Builds the current step anew in the current language and theme.
    void retranslate();

private:
    void requestOtp();
    void resendOtp();
    void verifyOtp();
    void createPassword();
    void goTo(Step target);
    void onState();
    void updateStep();
    void finishSuccess();
    [[nodiscard]] QWidget* buildStep();

    std::shared_ptr<AuthBloc> m_auth;
    std::function<void()> m_onClose;
    TimerFactory* m_timers;
    const Clock* m_clock;
    std::unique_ptr<TimerFactory> m_ownTimers;
    std::unique_ptr<Clock> m_ownClock;
    Step m_step = Step::requestOtp;
    LastAction m_lastAction = LastAction::requestOtp;
    LoadingKind m_loading = LoadingKind::none;
    bool m_forward = true;
    ui::PhoneController* m_phone;
    ui::TextController* m_pin;
    ui::TextController* m_newPwd;
    ui::TextController* m_confirmPwd;
    AuthStepSwitcher* m_switcher = nullptr;
    ui::AppActionButton* m_back = nullptr;
    AuthFlow m_lastFlow = AuthFlow::idle();
};

} // namespace tavrin::authenticate
