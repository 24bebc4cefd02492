/*
 * Carries out the decisions of the 401 policy and gathers the facts it decides on.
 * RootAuthGuardEffects forwards session changes to SessionActions and sends messages to two
 * replaceable functions, for which kitFlash and errorTrackingReport give the running application's
 * versions. guardContextFor reads the navigator, blocs and language into one plain value.
 */
#include "app/root/auth_session_effects.h"

#include "core/app_session/view/state/app_session_bloc.h"
#include "core/error_tracking/sentry_client.h"
#include "core/l10n/localization.h"
#include "core/logging/zone.h"
#include "core/routing/navigation_service.h"
#include "core/routing/navigator.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "features/admin/view/state/admin_session_bloc.h"
#include "features/authenticate/view/state/auth_bloc.h"

#include <QDateTime>
#include <QUuid>

namespace tavrin {

RootAuthGuardEffects::RootAuthGuardEffects(std::shared_ptr<SessionActions> actions, Flash flash, Report report)
    : m_actions(std::move(actions)), m_flash(std::move(flash)), m_report(std::move(report))
{
}

void RootAuthGuardEffects::logoutRequest(bool isTokenExpired)
{
    // The policy only ever signs out because a token expired.
    if (isTokenExpired)
        m_actions->logoutExpired();
}

void RootAuthGuardEffects::endAdminSession() { m_actions->endAdminSession(); }
void RootAuthGuardEffects::downgradeToPersonalMode() { m_actions->downgradeToPersonalMode(); }
void RootAuthGuardEffects::unbindDevice() { m_actions->unbindDevice(); }

void RootAuthGuardEffects::showErrorFlash(const QString& text)
{
    // Flash and report are optional; calling an empty std::function would throw.
    if (m_flash)
        m_flash(text);
}

void RootAuthGuardEffects::report(const QString& message, Level level, const QJsonObject& context)
{
    if (m_report)
        m_report(message, level, context);
}

RootAuthGuardEffects::Flash RootAuthGuardEffects::kitFlash()
{
    // The root navigator is looked up at each flash, so this function can be made before a
    // navigator exists. Without one the text is dropped.
    return [](const QString& text) {
        if (Navigator* root = NavigationService::rootNavigator())
            ui::AppFlash::show(root, ui::AppFlashStatus::error, text);
    };
}

RootAuthGuardEffects::Report RootAuthGuardEffects::errorTrackingReport()
{
    return [](const QString& message, Level level, const QJsonObject& context) {
        SentryClient& client = sentryClient();
        if (!client.isEnabled())
            return;
        SentryEvent e;
        e.eventId = QUuid::createUuid().toString(QUuid::Id128);
        e.timestamp = QDateTime::currentDateTimeUtc();
        // Only two names are sent: info stays "info", and any other level goes out as "warning".
        e.level = level == Level::info ? QStringLiteral("info") : QStringLiteral("warning");
        e.message = message;
        e.contexts = context;
        e.breadcrumbs = client.breadcrumbs();
        e.environment = client.options().environment;
        // The send runs on its own, so the policy neither waits for it nor learns its outcome.
        runDetached(client.send(std::move(e)));
    };
}

// Any of the pointers may be null; the fields that depend on it then stay false or keep their
// defaults.
auth::GuardContext guardContextFor(const Navigator* root, const authenticate::AuthBloc* auth,
                                   const admin::AdminSessionBloc* admin, const session::AppSessionBloc* appSession)
{
    auth::GuardContext c;
    c.hasNavigatorContext = root != nullptr;
    c.hasOverlay = root != nullptr && root->window() != nullptr;
    if (auth) {
        const auto& access = auth->state().accessState;
        c.signInLoading = access.flow.kind() == authenticate::AuthFlow::Kind::loading;
        c.status = access.status;
    }
    c.adminAuthenticating = admin && admin->state().kind() == admin::AdminSessionState::Kind::authenticating;
    if (root) {
        // With a route whose resolved path differs from this location, routeRequiresMode keeps its
        // default instead of describing the wrong page.
        c.matchedLocation = root->currentState().matchedLocation;
        // A route is known when its path is the matched location.
        if (const auto route = root->currentRoute(); route && resolvePath(*route) == c.matchedLocation)
            c.routeRequiresMode = requiresMode(*route);
    }
    if (appSession && appSession->snapshot()) {
        c.deviceMode = appSession->snapshot()->deviceMode;
    }
    c.languageCode = Localization::instance().languageCode();
    return c;
}

} // namespace tavrin
