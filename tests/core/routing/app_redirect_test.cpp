/*
 * Pins down where a user may be, given the sign-in state, the session status and an optional
 * session snapshot. Small builders make the snapshots, a table gives the expected decision for
 * single cases, and a sweep checks that a redirect target is itself left alone under the same
 * state. A decision has two parts: an empty target means the location stays, and
 * choosePersonalMode is a separate request that can come with or without a move. The last test
 * calls resolveAppRedirect() directly, which differs from topLevelRedirect() for the splash.
 */
#include "core/routing/app_redirect.h"

#include <gtest/gtest.h>

using namespace tavrin;

namespace {

using A = AuthStatus;
using S = RedirectSessionStatus;
using R = AppRoute;

// Any claimed mode counts as bound, personal included.
SessionView bound()
{
    // The location right is set here and left out in the last row of the table, so a bound device
    // is covered both with and without it.
    return {.activeTenantId = QStringLiteral("acme"), .deviceMode = DeviceMode::personal, .canChangeDeviceLocation = true};
}
// Leaves the device mode and the location right at SessionView's defaults. Without a tenant the
// route decision is the same, but personal mode is no longer requested.
SessionView unboundLocked(bool tenant = true)
{
    return {.activeTenantId = tenant ? std::optional<QString>(QStringLiteral("acme")) : std::nullopt};
}
// An unclaimed device whose user may change its location. The two flags decide where it goes:
// afterDeactivation leads to the mode choice, even when setupDone is also set; setupDone alone
// leads to the setup; with neither flag it is the mode choice again.
SessionView unbound(bool setupDone, bool afterDeactivation)
{
    return {.activeTenantId = QStringLiteral("acme"),
            .deviceMode = DeviceMode::unClaimed,
            .hasCompletedInitialSetup = setupDone,
            .shouldShowModeChoiceAfterDeactivation = afterDeactivation,
            .canChangeDeviceLocation = true};
}

// One row of the decision table: the state and route going in, the target and the personal mode
// request coming out. The what text is printed when a row fails.
struct Case {
    const char* what;
    A auth;
    S status;
    std::optional<SessionView> snapshot;
    R route;
    // Empty when the user stays on route.
    std::optional<R> expected;
    // The expected choosePersonalMode, false unless a row says otherwise.
    bool dispatch = false;
};

// Turns a decision into text so that a failed comparison prints route names instead of raw
// optionals.
std::string describeRoute(std::optional<R> r) { return r ? toString(*r).toStdString() : "stay"; }

} // namespace

TEST(TopLevelRedirect, DecisionTable)
{
    const std::optional<SessionView> none;
    // For a signed-in user without a snapshot, status matters: the setup route is sent to the mode
    // choice after an error but stays while idle. A locked unbound device requests personal mode
    // only when the session is idle and a tenant is known, and does so even in rows where the
    // route stays, such as the splash. Once bound, splash, log-in, mode choice and password reset
    // lead to landing; the reset row shows that a busy session does not hold this back.
    const Case cases[] = {
        {"unknown stays", A::unknown, S::bootstrapping, none, R::splash, std::nullopt},
        {"unknown stays anywhere", A::unknown, S::idle, bound(), R::landing, std::nullopt},
        {"admin stays", A::admin, S::idle, none, R::adminPanel, std::nullopt},
        {"admin stays on login", A::admin, S::idle, bound(), R::logIn, std::nullopt},
        {"guest on login", A::guest, S::idle, none, R::logIn, std::nullopt},
        {"guest may reset password", A::guest, S::idle, none, R::resetPassword, std::nullopt},
        {"guest on splash", A::guest, S::idle, none, R::splash, R::logIn},
        {"guest on landing", A::guest, S::idle, bound(), R::landing, R::logIn},
        {"guest on mode choice", A::guest, S::idle, none, R::modeChoice, R::logIn},
        {"guest on setup", A::guest, S::idle, none, R::deviceSetup, R::logIn},

        {"bootstrapping: splash stays", A::authenticated, S::bootstrapping, none, R::splash, std::nullopt},
        {"bootstrapping: login stays", A::authenticated, S::processing, none, R::logIn, std::nullopt},
        {"bootstrapping: mode choice stays", A::authenticated, S::bootstrapping, none, R::modeChoice, std::nullopt},
        {"bootstrapping: landing", A::authenticated, S::bootstrapping, none, R::landing, R::modeChoice},
        {"bootstrapping: setup", A::authenticated, S::error, none, R::deviceSetup, R::modeChoice},

        {"locked unbound: splash stays", A::authenticated, S::idle, unboundLocked(), R::splash, std::nullopt, true},
        {"locked unbound: landing", A::authenticated, S::idle, unboundLocked(), R::landing, R::modeChoice, true},
        {"locked unbound: mode choice", A::authenticated, S::idle, unboundLocked(), R::modeChoice, std::nullopt, true},
        {"locked unbound: setup", A::authenticated, S::idle, unboundLocked(), R::deviceSetup, R::modeChoice, true},
        {"locked unbound, busy: no dispatch", A::authenticated, S::processing, unboundLocked(), R::landing,
         R::modeChoice, false},
        {"locked unbound, no tenant: no dispatch", A::authenticated, S::idle, unboundLocked(false), R::landing,
         R::modeChoice, false},

        {"after deactivation: landing", A::authenticated, S::idle, unbound(true, true), R::landing, R::modeChoice},
        {"after deactivation: mode choice stays", A::authenticated, S::idle, unbound(true, true), R::modeChoice,
         std::nullopt},
        {"after deactivation: setup stays", A::authenticated, S::idle, unbound(false, true), R::deviceSetup,
         std::nullopt},
        {"after deactivation: splash", A::authenticated, S::idle, unbound(false, true), R::splash, R::modeChoice},

        {"setup done: mode choice", A::authenticated, S::idle, unbound(true, false), R::modeChoice, R::deviceSetup},
        {"setup done: landing", A::authenticated, S::idle, unbound(true, false), R::landing, R::deviceSetup},
        {"setup done: login", A::authenticated, S::idle, unbound(true, false), R::logIn, R::deviceSetup},
        {"setup done: setup stays", A::authenticated, S::idle, unbound(true, false), R::deviceSetup, std::nullopt},
        {"setup done: reset stays", A::authenticated, S::idle, unbound(true, false), R::resetPassword, std::nullopt},

        {"neither flag: landing", A::authenticated, S::idle, unbound(false, false), R::orders, R::modeChoice},
        {"neither flag: mode choice stays", A::authenticated, S::idle, unbound(false, false), R::modeChoice,
         std::nullopt},
        {"neither flag: setup stays", A::authenticated, S::idle, unbound(false, false), R::deviceSetup, std::nullopt},
        {"no snapshot while idle: landing", A::authenticated, S::idle, none, R::landing, R::modeChoice},
        {"no snapshot while idle: mode choice", A::authenticated, S::idle, none, R::modeChoice, std::nullopt},
        {"no snapshot while idle: setup", A::authenticated, S::idle, none, R::deviceSetup, std::nullopt},
        {"no snapshot while idle: reset", A::authenticated, S::idle, none, R::resetPassword, std::nullopt},

        {"bound: login", A::authenticated, S::idle, bound(), R::logIn, R::landing},
        {"bound: splash", A::authenticated, S::idle, bound(), R::splash, R::landing},
        {"bound: mode choice", A::authenticated, S::idle, bound(), R::modeChoice, R::landing},
        {"bound: reset password", A::authenticated, S::processing, bound(), R::resetPassword, R::landing},
        {"bound: orders stays", A::authenticated, S::idle, bound(), R::orders, std::nullopt},
        {"bound: setup stays", A::authenticated, S::idle, bound(), R::deviceSetup, std::nullopt},
        {"bound without location change right", A::authenticated, S::idle,
         SessionView{.activeTenantId = QStringLiteral("acme"), .deviceMode = DeviceMode::store}, R::landing, std::nullopt},
    };
    for (const Case& c : cases) {
        // The function takes a location and not a route, so each row also passes through the
        // lookup from path to route.
        const auto d = topLevelRedirect(resolvePath(c.route), c.auth, c.status, c.snapshot);
        EXPECT_EQ(describeRoute(d.target), describeRoute(c.expected)) << c.what;
        // Checked apart from the target, since a row can expect a request without a move, or a
        // move without a request.
        EXPECT_EQ(d.choosePersonalMode, c.dispatch) << c.what;
    }
}

TEST(TopLevelRedirect, UnknownLocationStays)
{
    // A guest on a known page would be sent to log-in; a path outside the route table gives the
    // default decision, with no target and no request.
    const auto d = topLevelRedirect("/landing/elsewhere", A::guest, S::idle, std::nullopt);
    EXPECT_EQ(d, RedirectDecision{});
    // The query is ignored when the route is looked up, so this counts as landing and the guest is
    // sent away.
    EXPECT_EQ(topLevelRedirect("/landing?tab=2", A::guest, S::idle, std::nullopt).target, R::logIn);
}

// Guards against redirect chains and loops. Each route is tried under 4 sign-in states, 4 statuses
// and 8 snapshots, 128 combinations in all, and each target found is fed back in with the state
// unchanged. A rule that sends users to a page another rule rejects fails here.
TEST(TopLevelRedirect, EveryTargetStaysUnderTheSameStates)
{
    // No snapshot, a bound device, the locked device with and without a tenant, and all four
    // settings of the two flags. A new kind of snapshot needs an entry here to be part of the
    // sweep.
    const std::optional<SessionView> snapshots[] = {
        std::nullopt, bound(), unboundLocked(), unboundLocked(false), unbound(false, false),
        unbound(true, false), unbound(false, true), unbound(true, true)};
    for (A auth : {A::unknown, A::authenticated, A::guest, A::admin})
        for (S status : {S::bootstrapping, S::processing, S::idle, S::error})
            for (const auto& snap : snapshots)
                for (R route : allAppRoutes()) {
                    const auto first = topLevelRedirect(resolvePath(route), auth, status, snap);
                    // The route stays under this state, so there is no target to follow.
                    if (!first.target)
                        continue;
                    const auto second = topLevelRedirect(resolvePath(*first.target), auth, status, snap);
                    EXPECT_EQ(second.target, std::nullopt)
                        << toString(route).toStdString() << " -> " << toString(*first.target).toStdString();
                }
}

TEST(ResolveAppRedirect, UnboundDeviceWithoutLocationRight)
{
    EXPECT_EQ(resolveAppRedirect(A::authenticated, R::landing, S::idle, unboundLocked()), R::modeChoice);
    EXPECT_EQ(resolveAppRedirect(A::authenticated, R::modeChoice, S::idle, unboundLocked()), std::nullopt);
    // Here the splash moves on even while bootstrapping, whereas topLevelRedirect() keeps it in
    // the same state, as the table's first bootstrapping row shows.
    EXPECT_EQ(resolveAppRedirect(A::authenticated, R::splash, S::bootstrapping, std::nullopt), R::modeChoice);
    EXPECT_EQ(resolveAppRedirect(A::guest, R::resetPassword, S::idle, std::nullopt), std::nullopt);
}
