#pragma once

#include "core/constant/enums/auth_status.h"
#include "core/constant/session_view.h"
#include "core/routing/app_route.h"

#include <QString>
#include <optional>

namespace tavrin {

// What the redirect reads of the sign-in and session state, as plain values; of the session it
// reads the session view (any claimed mode counts as bound, personal included).
enum class RedirectSessionStatus { bootstrapping, processing, idle, error };

// Where a signed-out user, a user without a device mode and a bound device may go: the route
// to go to instead of `route`, or none to stay.
[[nodiscard]] std::optional<AppRoute> resolveAppRedirect(AuthStatus auth, AppRoute route,
                                                         RedirectSessionStatus status,
                                                         const std::optional<SessionView>& snapshot);

struct RedirectDecision {
    std::optional<AppRoute> target; // none: stay
    // The unbound device of a user who may not change the device location falls back to
    // personal use with the active tenant (markInitialSetupComplete false).
    bool choosePersonalMode = false;
    bool operator==(const RedirectDecision&) const = default;
};

// The router's top-level redirect for a location.
[[nodiscard]] RedirectDecision topLevelRedirect(const QString& location, AuthStatus auth,
                                                RedirectSessionStatus status,
                                                const std::optional<SessionView>& snapshot);

// The router gives up after this many redirects in a row.
inline constexpr int kRedirectLimit = 5;

} // namespace tavrin
