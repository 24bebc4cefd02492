#pragma once

#include "core/constant/enums/auth_status.h"
#include "core/l10n/l10n_text.h"
#include "core/networking/auth_failure_stream.h"
#include "core/networking/network_session.h"

#include <QJsonObject>
#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {
class Clock;
}

namespace tavrin::auth {

using net::TokenSource;
using net::UnauthorizedFailure;

// What the policy reads of the application when a 401 arrives. Filled by the root view from
// the navigator, the sign-in and admin containers, the router and the session.
struct GuardContext {
    bool hasNavigatorContext = false;
    bool hasOverlay = false;
    bool signInLoading = false;
    bool adminAuthenticating = false;
    AuthStatus status = AuthStatus::unknown;
    // The current route's requiresMode flag; none when the route is not known.
    std::optional<bool> routeRequiresMode;
    QString matchedLocation;
    // The session snapshot's device mode; none without a snapshot.
    std::optional<DeviceMode> deviceMode;
    QString languageCode = QStringLiteral("en");
};

// The policy's effects, wired by the root view to the containers, the flash and error tracking.
class AuthGuardEffects {
public:
    enum class Level { info, warning };
    virtual ~AuthGuardEffects() = default;
    virtual void logoutRequest(bool isTokenExpired) = 0;           // AuthEvent.logoutRequest
    virtual void endAdminSession() = 0;                            // AdminSessionEvent.endRequested
    virtual void downgradeToPersonalMode() = 0;                    // AppSessionEvent.downgradeToPersonalMode
    virtual void unbindDevice() = 0;                               // AppSessionEvent.unbindDevice
    virtual void showErrorFlash(const QString& text) = 0;          // AppFlash.show, error status
    virtual void report(const QString& message, Level level, const QJsonObject& context) = 0;
};

// Texts the guard shows.
namespace GuardTexts {
L10nText adminExpired();
L10nText sessionExpired();
L10nText deviceDeactivated();
} // namespace GuardTexts

// Listens to the 401 stream and decides, from the device mode and the kind of token that
// failed, whether to sign out, end the admin session, downgrade or unbind. At most one run
// per 2 seconds.
class AuthSessionGuard final : public QObject {
    Q_OBJECT
public:
    AuthSessionGuard(net::AuthFailureStream& stream, std::function<GuardContext()> context,
                     std::shared_ptr<AuthGuardEffects> effects, const Clock& clock, QObject* parent = nullptr);
    ~AuthSessionGuard() override;

    // The guard left the view tree: stop listening.
    void dispose();

    void handle(const UnauthorizedFailure& failure);

private:
    void runPolicy(const UnauthorizedFailure& failure);
    void show(const GuardContext& ctx, const L10nText& text);
    void signOut(const GuardContext& ctx);

    std::function<GuardContext()> m_context;
    std::shared_ptr<AuthGuardEffects> m_effects;
    const Clock& m_clock;
    QMetaObject::Connection m_subscription;
    std::optional<qint64> m_lastRunMs;
    bool m_mounted = true;
};

} // namespace tavrin::auth
