#pragma once

#include "core/routing/app_route.h"

#include <QString>
#include <optional>

namespace tavrin {

// What the redirect reads of the sign-in and session state, as plain values; the router's
// session source fills it from the session and sign-in containers.
enum class RedirectAuthStatus { unknown, authenticated, guest, admin };
enum class RedirectSessionStatus { bootstrapping, processing, idle, error };

struct RedirectSnapshot {
    bool bound = false; // a device mode other than unClaimed
    bool hasCompletedInitialSetup = false;
    bool shouldShowModeChoiceAfterDeactivation = false;
    bool canChangeDeviceLocation = false;
    bool hasActiveTenant = false;
    bool operator==(const RedirectSnapshot&) const = default;
};

// Where a signed-out user, a user without a device mode and a bound device may go: the route
// to go to instead of `route`, or none to stay.
[[nodiscard]] std::optional<AppRoute> resolveAppRedirect(RedirectAuthStatus auth, AppRoute route,
                                                         RedirectSessionStatus status,
                                                         const std::optional<RedirectSnapshot>& snapshot);

struct RedirectDecision {
    std::optional<AppRoute> target; // none: stay
    // The unbound device of a user who may not change the device location falls back to
    // personal use with the active tenant (markInitialSetupComplete false).
    bool choosePersonalMode = false;
    bool operator==(const RedirectDecision&) const = default;
};

// The router's top-level redirect for a location.
[[nodiscard]] RedirectDecision topLevelRedirect(const QString& location, RedirectAuthStatus auth,
                                                RedirectSessionStatus status,
                                                const std::optional<RedirectSnapshot>& snapshot);

// The router gives up after this many redirects in a row.
inline constexpr int kRedirectLimit = 5;

} // namespace tavrin
