/*
 * Works out which route, if any, replaces the requested one, from the sign-in state, session
 * status and snapshot. topLevelRedirect maps the location to a route, settles the unbound device
 * whose user may not change its location, and leaves the rest to resolveAppRedirect. A route given
 * as target yields none for the same state, so redirects settle after one step.
 */
#include "core/routing/app_redirect.h"

namespace tavrin {

std::optional<AppRoute> resolveAppRedirect(AuthStatus auth, AppRoute route, RedirectSessionStatus status,
                                           const std::optional<SessionView>& snapshot)
{
    if (auth == AuthStatus::guest && !isPublic(route))
        return AppRoute::logIn;
    // A guest on a public route stays, as does any status that is neither guest nor authenticated.
    if (auth != AuthStatus::authenticated)
        return std::nullopt;

    const bool idle = status == RedirectSessionStatus::idle;
    const bool bound = snapshot && snapshot->isClaimed();
    const bool mayChangeLocation = snapshot && snapshot->canChangeDeviceLocation;
    // A missing snapshot counts as unbound only when idle; in any other status it leads to the
    // mode choice.
    if ((!snapshot && !idle) || (snapshot && !bound && !mayChangeLocation)) {
        if (route == AppRoute::modeChoice)
            return std::nullopt;
        return AppRoute::modeChoice;
    }

    if (!bound) {
        const bool setupDone = snapshot && snapshot->hasCompletedInitialSetup;
        const bool afterDeactivation = snapshot && snapshot->shouldShowModeChoiceAfterDeactivation;
        // Tested before setupDone, so it wins when both are set: landing then leads to modeChoice,
        // not deviceSetup.
        if (afterDeactivation)
            return requiresMode(route) ? std::optional(AppRoute::modeChoice) : std::nullopt;
        if (setupDone)
            return requiresMode(route) || route == AppRoute::modeChoice ? std::optional(AppRoute::deviceSetup)
                                                                         : std::nullopt;
        return requiresMode(route) ? std::optional(AppRoute::modeChoice) : std::nullopt;
    }

    if (bouncesToLandingWhenReady(route))
        return AppRoute::landing;
    return std::nullopt;
}

RedirectDecision topLevelRedirect(const QString& location, AuthStatus auth, RedirectSessionStatus status,
                                  const std::optional<SessionView>& snapshot)
{
    const auto route = appRouteForLocation(location);
    if (!route)
        return {};
    if (auth != AuthStatus::authenticated)
        return {resolveAppRedirect(auth, *route, status, snapshot), false};

    const bool idle = status == RedirectSessionStatus::idle;
    RedirectDecision decision;
    if (snapshot || idle) {
        const bool bound = snapshot && snapshot->isClaimed();
        if (bound || !snapshot || snapshot->canChangeDeviceLocation)
            return {resolveAppRedirect(auth, *route, status, snapshot), false};
        // Can be set while target stays none, as on modeChoice itself.
        decision.choosePersonalMode = snapshot->hasActiveTenant() && idle;
    }
    // The four bouncing routes stay put here, logIn included, whereas resolveAppRedirect would
    // send logIn to modeChoice.
    if (!bouncesToLandingWhenReady(*route))
        decision.target = AppRoute::modeChoice;
    return decision;
}

} // namespace tavrin
