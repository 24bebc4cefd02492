#pragma once

#include "core/helpers/biometric_service.h"
#include "core/time/clock.h"
#include "features/authenticate/view/login_bodies.h"
#include "features/authenticate/view/state/auth_bloc.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavrin::authenticate {

class LoginFormController;

// What the sign-in page is built from.
struct LoginScreenDeps {
    std::shared_ptr<AuthBloc> auth;
    // Creates the realtime connection manager if there is none yet (the first read does).
    std::function<void()> startRealtime;
    std::shared_ptr<const BiometricService> biometrics;
    TimerFactory* timers = nullptr; // none: Qt's timers
    const Clock* clock = nullptr;   // none: the system clock
};

// The page of the sign-in route: the compact or the wide body by the window's width, the
// sign-in failures as error flashes, and the logo loader over everything while a sign-in runs
// or once the user is in (until the router leaves the page). It never navigates on success.
class LoginScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoginScreen(LoginScreenDeps deps, QWidget* parent = nullptr);
    ~LoginScreen() override;

    [[nodiscard]] LoginFormController* controller() const { return m_controller; }
    [[nodiscard]] AuthStep step() const { return m_step; }
    [[nodiscard]] bool compact() const { return m_compact; }
    [[nodiscard]] QWidget* body() const { return m_body; }
    [[nodiscard]] LoginCompactBody* compactBody() const;
    [[nodiscard]] LoginExpandedBody* expandedBody() const;
    [[nodiscard]] LogInForm* form() const;
    [[nodiscard]] QWidget* progressLayer() const { return m_progress; }
    [[nodiscard]] bool progressShown() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void rebuild(bool keepResetFlow);
    void onForgotPassword();
    void onResetClose();
    void onAuthState();
    void onEnvironment();
    void placeProgress();

    LoginScreenDeps m_deps;
    LoginFormController* m_controller;
    AuthStep m_step = AuthStep::signIn;
    bool m_compact = false;
    bool m_built = false;
    QString m_builtLanguage;
    bool m_builtDark = false;
    QWidget* m_host = nullptr;
    QPointer<QWidget> m_body;
    QWidget* m_progress = nullptr;
    AuthFlow m_lastFlow = AuthFlow::idle();
    // A failure that sent the person here before the page stood (a keyring refusing at start),
    // said once the page shows.
    FailureRef m_failureOnArrival;
};

} // namespace tavrin::authenticate
