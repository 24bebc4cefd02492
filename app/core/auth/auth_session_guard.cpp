/*
 * Turns a burst of 401 failures into at most one reaction per throttle window. A failure comes
 * from the stream into handle(), which applies the throttle and the mounted check, and runPolicy()
 * then takes a fresh GuardContext and picks the effects. The guard changes no session state
 * itself: everything goes out through AuthGuardEffects. In the branches that both act and show a
 * text, the effect is requested first, so a missing overlay suppresses only the message.
 */
#include "core/auth/auth_session_guard.h"

#include "core/time/clock.h"

namespace tavrin::auth {

namespace {
constexpr qint64 kThrottleMs = 2000;
} // namespace

L10nText GuardTexts::adminExpired()
{
    return {QStringLiteral("Admin session expired."), QStringLiteral("انتهت صلاحية صلاحيات المشرف")};
}

L10nText GuardTexts::sessionExpired()
{
    return {QStringLiteral("Your session has expired. Please log in again."),
            QStringLiteral("لقد انتهت صلاحية جلستك. سجل دخولك مرة أخرى")};
}

L10nText GuardTexts::deviceDeactivated()
{
    return {QStringLiteral("This device is no longer activated."), QStringLiteral("هذا الجهاز لم يعد مفعّلًا")};
}

AuthSessionGuard::AuthSessionGuard(net::AuthFailureStream& stream, std::function<GuardContext()> context,
                                   std::shared_ptr<AuthGuardEffects> effects, const Clock& clock, QObject* parent)
    : QObject(parent), m_context(std::move(context)), m_effects(std::move(effects)), m_clock(clock)
{
    // The connection is kept so that dispose() can cut exactly this one.
    m_subscription = connect(&stream, &net::AuthFailureStream::failure, this, &AuthSessionGuard::handle);
}

AuthSessionGuard::~AuthSessionGuard() { dispose(); }

// May run twice, once when the view goes away and again from the destructor. The flag also stops a
// direct call to handle(), which disconnecting alone would not.
void AuthSessionGuard::dispose()
{
    m_mounted = false;
    disconnect(m_subscription);
}

void AuthSessionGuard::handle(const UnauthorizedFailure& failure)
{
    // A monotonic clock, so a wall-clock change cannot hold the policy back.
    const qint64 now = m_clock.monotonicMs();
    // Failures at 0, 1500 and 2100 ms give run, drop, run: a dropped failure does not move the
    // stamp, so a steady stream of 401s cannot extend the window. A gap of exactly 2000 ms passes.
    if (m_lastRunMs && now - *m_lastRunMs < kThrottleMs)
        return;
    // Stamped before the policy runs, so a failure that the policy then ignores also opens a new
    // window.
    m_lastRunMs = now;
    if (!m_mounted)
        return;
    runPolicy(failure);
}

void AuthSessionGuard::show(const GuardContext& ctx, const L10nText& text)
{
    if (!ctx.hasOverlay)
        return;
    // Arabic is used only if the language is "ar" and the Arabic text is not empty; otherwise
    // English is shown.
    const QString chosen = ctx.languageCode == QLatin1String("ar") && !text.ar.isEmpty() ? text.ar : text.en;
    m_effects->showErrorFlash(chosen);
}

void AuthSessionGuard::signOut(const GuardContext& ctx)
{
    m_effects->logoutRequest(true);
    show(ctx, GuardTexts::sessionExpired());
}

void AuthSessionGuard::runPolicy(const UnauthorizedFailure& failure)
{
    const GuardContext ctx = m_context();
    if (!ctx.hasNavigatorContext)
        return;
    // A sign-in or admin authentication under way is left to finish, without a sign-out cutting
    // across it.
    if (ctx.signInLoading || ctx.adminAuthenticating)
        return;
    if (ctx.status != AuthStatus::authenticated && ctx.status != AuthStatus::admin)
        return;
    // Only a route known to need no mode stops the policy. An unknown route (none) goes on.
    if (ctx.routeRequiresMode && !*ctx.routeRequiresMode)
        return;
    // Tested before the device mode, because this token ends just the admin session whatever the
    // mode is. The user is not signed out.
    if (failure.usedToken == TokenSource::pat) {
        m_effects->endAdminSession();
        show(ctx, GuardTexts::adminExpired());
        return;
    }
    const QString tokenName = net::tokenSourceName(failure.usedToken);
    // Without a chosen mode there is no rule to apply, so the failure is only reported. Past this
    // block deviceMode is set, which makes the dereference below valid.
    if (!ctx.deviceMode || *ctx.deviceMode == DeviceMode::unClaimed) {
        m_effects->report(QStringLiteral("401 received before device mode was chosen — skipping policy"),
                          AuthGuardEffects::Level::info,
                          QJsonObject{{QStringLiteral("auth.guard"),
                                       QJsonObject{{QStringLiteral("mode"), ctx.deviceMode ? deviceModeName(*ctx.deviceMode)
                                                                                           : QStringLiteral("null")},
                                                   {QStringLiteral("usedToken"), tokenName},
                                                   {QStringLiteral("endpoint"), failure.endpoint},
                                                   {QStringLiteral("route"), ctx.matchedLocation}}}});
        return;
    }
    const DeviceMode mode = *ctx.deviceMode;
    auto reportUnexpected = [&] {
        m_effects->report(QStringLiteral("Unexpected 401 mode/token combination"), AuthGuardEffects::Level::warning,
                          QJsonObject{{QStringLiteral("auth.guard"),
                                       QJsonObject{{QStringLiteral("mode"), deviceModeName(mode)},
                                                   {QStringLiteral("usedToken"), tokenName},
                                                   {QStringLiteral("endpoint"), failure.endpoint}}}});
    };
    switch (mode) {
    case DeviceMode::personal:
        signOut(ctx);
        return;
    case DeviceMode::locationPersonal:
        // The location token failing concerns the device and not the user, so the mode is
        // downgraded and no logout is requested.
        if (failure.usedToken == TokenSource::location) {
            m_effects->downgradeToPersonalMode();
            show(ctx, GuardTexts::deviceDeactivated());
            return;
        }
        // A failure without a token is reported as unexpected, yet still ends in the same sign-out
        // as the remaining token kinds.
        if (failure.usedToken == TokenSource::none)
            reportUnexpected();
        signOut(ctx);
        return;
    case DeviceMode::store:
        // Here the device is unbound and the user is logged out as well, in that order, unlike the
        // downgrade above. The message names the device and not an expired session, which is why
        // signOut() is not used.
        if (failure.usedToken == TokenSource::location) {
            m_effects->unbindDevice();
            m_effects->logoutRequest(true);
            show(ctx, GuardTexts::deviceDeactivated());
            return;
        }
        reportUnexpected();
        signOut(ctx);
        return;
    // The earlier check has already returned for this mode.
    case DeviceMode::unClaimed:
        return;
    }
}

} // namespace tavrin::auth
