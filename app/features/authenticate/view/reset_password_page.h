#pragma once

#include "core/time/clock.h"
#include "features/authenticate/view/state/auth_bloc.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace tavrin::authenticate {

class PasswordResetFlow;

// The reset route of narrow windows: the sign-in header without the theme toggle and the reset
// flow, whose close leaves the route when there is one to return to.
class ResetPasswordPage : public QWidget {
    Q_OBJECT
public:
    explicit ResetPasswordPage(std::shared_ptr<AuthBloc> auth, TimerFactory* timers = nullptr, const Clock* clock = nullptr,
                               QWidget* parent = nullptr);
    [[nodiscard]] PasswordResetFlow* flow() const;
    // Leaves the route; nothing when there is nothing to return to.
    void close();

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    void build();
    void onEnvironment();

    std::shared_ptr<AuthBloc> m_auth;
    TimerFactory* m_timers;
    const Clock* m_clock;
    QPointer<QWidget> m_content;
    QPointer<PasswordResetFlow> m_flow;
    QString m_builtLanguage;
    bool m_builtDark = false;
};

} // namespace tavrin::authenticate
