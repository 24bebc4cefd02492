#pragma once

#include "core/helpers/biometric_service.h"
#include "core/time/clock.h"
#include "features/authenticate/view/state/auth_bloc.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavrin::authenticate {

class AuthStepSwitcher;
class LogInForm;
class LoginBanner;
class LoginFormController;
class PasswordResetFlow;

enum class AuthStep { signIn, resetPassword };

// What both bodies are built from.
struct LoginBodyDeps {
    LoginFormController* controller = nullptr;
    std::shared_ptr<AuthBloc> auth;
    std::shared_ptr<const BiometricService> biometrics;
    std::function<void()> onForgotPassword;
    TimerFactory* timers = nullptr;
    const Clock* clock = nullptr;
};

// Narrow windows: one scrolling column on the gradient background: header, greeting, the form
// in its plain layout and the maker line at the bottom.
class LoginCompactBody : public QWidget {
    Q_OBJECT
public:
    explicit LoginCompactBody(const LoginBodyDeps& deps, QWidget* parent = nullptr);
    [[nodiscard]] LogInForm* form() const { return m_form; }

private:
    LogInForm* m_form;
};

// Wide windows: the sign-in card (9 parts) beside the banner (10 parts). The card switches
// between the sign-in content and the password reset with the slide-and-fade transition.
class LoginExpandedBody : public QWidget {
    Q_OBJECT
public:
    // `keptFlow` is a reset flow carried over from the body this one replaces (a change of
    // language or theme), shown again as it was.
    LoginExpandedBody(const LoginBodyDeps& deps, AuthStep step, std::function<void()> onResetClose,
                      PasswordResetFlow* keptFlow = nullptr, QWidget* parent = nullptr);

    // Switches the card to `step`, sliding when `animate`.
    void showStep(AuthStep step, bool animate);
    [[nodiscard]] AuthStep step() const { return m_step; }
    // The form while the sign-in step shows, else none.
    [[nodiscard]] LogInForm* form() const;
    [[nodiscard]] PasswordResetFlow* resetFlow() const;
    // Hands the reset flow over (for the next body); the card no longer holds it.
    [[nodiscard]] PasswordResetFlow* takeResetFlow();
    [[nodiscard]] LoginBanner* banner() const { return m_banner; }
    [[nodiscard]] AuthStepSwitcher* switcher() const { return m_switcher; }

private:
    QWidget* buildSignIn();

    LoginBodyDeps m_deps;
    std::function<void()> m_onResetClose;
    AuthStep m_step;
    AuthStepSwitcher* m_switcher = nullptr;
    QPointer<LogInForm> m_form;
    QPointer<PasswordResetFlow> m_flow;
    LoginBanner* m_banner = nullptr;
};

} // namespace tavrin::authenticate
