/*
 * Checks the bridges between the session and sign-in blocs and the router, using real blocs over
 * in-memory fakes. One path goes outward: a session snapshot becomes the view that redirects read,
 * and a Navigator driven by BlocRouterSession lands on a route. The other goes inward:
 * BlocSessionActions calls turn into bloc events, seen through the fake repository's recorded
 * calls or the auth state. Events are handled asynchronously, so tests wait on an observable
 * result before taking the next step.
 */
#include "app/root/session_bridges.h"
#include "core/app_session/data/session_network_links.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/routing/navigator.h"
#include "core/routing/page_transition.h"
#include "core/storage/secure_store.h"
#include "features/admin/view/state/admin_session_bloc.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "support/session/use_cases.h"
#include "support/session/fake_auth.h"
#include "support/session/fake_session_repository.h"
#include "support/session/session_fixtures.h"
#include "support/test_dirs.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::session;
using namespace tavrin::authenticate;
using namespace tavrin::session::testing;
using tavrin::testing::waitUntil;

TEST(SessionViewOf, ReadsTheFieldsTheRedirectNeeds)
{
    auto s = snapshot(DeviceMode::unClaimed);
    const SessionView unclaimed = sessionViewOf(s);
    EXPECT_FALSE(unclaimed.isClaimed());
    EXPECT_FALSE(unclaimed.canChangeDeviceLocation);
    EXPECT_FALSE(unclaimed.hasActiveTenant());
    EXPECT_FALSE(unclaimed.hasCompletedInitialSetup);
    EXPECT_FALSE(unclaimed.shouldShowModeChoiceAfterDeactivation);

    // Both flags start false and are set by hand here, so each expectation below flips against the
    // unclaimed case above.
    s = snapshot(DeviceMode::personal, tenant("acme", {"change device location"}));
    s.hasCompletedInitialSetup = true;
    s.shouldShowModeChoiceAfterDeactivation = true;
    const SessionView r = sessionViewOf(s);
    EXPECT_TRUE(r.isClaimed()); // any chosen mode counts, personal included
    EXPECT_TRUE(r.canChangeDeviceLocation);
    EXPECT_TRUE(r.hasActiveTenant());
    EXPECT_TRUE(r.hasCompletedInitialSetup);
    EXPECT_TRUE(r.shouldShowModeChoiceAfterDeactivation);

    // The device is claimed and has a tenant, yet the answer is false: the tenant's granted
    // permission decides, and "view tasks" is not the one that counts.
    EXPECT_FALSE(sessionViewOf(snapshot(DeviceMode::store, tenant("acme", {"view tasks"}))).canChangeDeviceLocation);
}

using tavrin::testing::settle;

namespace {

// Members initialise in declaration order, and prefs is built from store, so store must stay above
// it. Both blocs are null until start() runs.
struct Containers {
    std::shared_ptr<FakeSessionRepository> sessionRepo = std::make_shared<FakeSessionRepository>();
    std::shared_ptr<FakeTokenLink> tokens = std::make_shared<FakeTokenLink>();
    std::shared_ptr<FakeAuthRepository> authRepo = std::make_shared<FakeAuthRepository>();
    std::shared_ptr<FakeAuthCache> cache = std::make_shared<FakeAuthCache>();
    std::shared_ptr<InMemoryPreferenceStore> store = std::make_shared<InMemoryPreferenceStore>();
    std::shared_ptr<AppSessionPrefs> prefs =
        std::make_shared<AppSessionPrefs>(store, std::make_shared<InMemorySecureStore>());
    std::shared_ptr<AppSessionBloc> session;
    std::shared_ptr<AuthBloc> auth;

    // Fill sessionRepo->stored before calling this, as the tests with a stored session do. The
    // session bloc comes first because the auth bloc is handed it, along with the same token link.
    void start()
    {
        tokens->yieldOnHydrate = false;
        session = std::make_shared<AppSessionBloc>(sessionRepo, tokens);
        settle();
        auth = std::make_shared<AuthBloc>(tavrin::session::testing::authUseCases(authRepo, cache), session, tokens, prefs);
    }
};

} // namespace

TEST(BlocRouterSession, SplashWaitsForTheSignInStateThenGuestsGoToLogin)
{
    tavrin::testing::FakeTime motion;
    // Declared after motion, which it refers to, so the lease ends before the fake time is
    // destroyed.
    ui::KitTimeLease kitTime{*ui::defaultKitEnv(), motion, motion};
    Containers c;
    c.start();
    BlocRouterSession routerSession(c.auth, c.session, std::make_shared<AppSessionViewSource>(c.session));
    // The navigator keeps a plain pointer to routerSession, so it is declared later and destroyed
    // first.
    Navigator n(&routerSession);
    n.start();
    settle();
    // Settling alone does not leave the splash: no Started event has been added yet.
    EXPECT_EQ(n.currentLocation(), "/splash");
    c.auth->add(AuthEvent::Started{}); // not signed in
    ASSERT_TRUE(waitUntil([&] { return n.currentLocation() == "/login"; }));
    // A guest is not sent back to /login from this route.
    n.go(AppRoute::resetPassword);
    EXPECT_EQ(n.currentLocation(), "/reset-password");
}

TEST(BlocRouterSession, LockedUnboundDeviceFallsBackToPersonalModeWithTheActiveTenant)
{
    tavrin::testing::FakeTime motion;
    ui::KitTimeLease kitTime{*ui::defaultKitEnv(), motion, motion};
    Containers c;
    c.sessionRepo->stored = snapshot(DeviceMode::unClaimed, tenant("acme"));
    c.start();
    ASSERT_TRUE(waitUntil([&] { return c.session->state().status() == AppSessionStatus::idle; }));
    // Set before Started is added, so the auth bloc finds a remembered sign-in and reaches
    // authenticated rather than guest.
    ASSERT_TRUE(c.prefs->isLoggedIn().set(true));
    BlocRouterSession routerSession(c.auth, c.session, std::make_shared<AppSessionViewSource>(c.session));
    c.auth->add(AuthEvent::Started{});
    ASSERT_TRUE(waitUntil([&] { return routerSession.authStatus() == AuthStatus::authenticated; }));
    Navigator n(&routerSession);
    n.go(AppRoute::landing);
    // Read straight after go(), with no event loop turn between, so this sees the redirect's
    // immediate answer before the personal mode event changes the session.
    EXPECT_EQ(n.currentLocation(), "/mode-choice");
    // The event is handled after the redirect; its new state then takes the user on.
    ASSERT_TRUE(waitUntil([&] { return c.sessionRepo->calls.contains("onPersonalModeChosen"); }));
    ASSERT_TRUE(waitUntil([&] { return n.currentLocation() == "/landing"; }));
}

TEST(BlocSessionActions, SendsTheEventsToTheContainers)
{
    Containers c;
    c.sessionRepo->stored = snapshot(DeviceMode::store, tenant("acme"), session::testing::location(3));
    c.start();
    ASSERT_TRUE(waitUntil([&] { return c.session->state().status() == AppSessionStatus::idle; }));
    // The middle argument is null because the three actions exercised here reach only the auth and
    // session blocs.
    BlocSessionActions actions(c.auth, nullptr, c.session);
    actions.downgradeToPersonalMode();
    ASSERT_TRUE(waitUntil([&] { return c.sessionRepo->calls.contains("downgradeToPersonalMode"); }));
    actions.unbindDevice();
    ASSERT_TRUE(waitUntil([&] { return c.sessionRepo->calls.contains("unbindDevice"); }));
    actions.logoutExpired();
    // This action has no repository call to look for here; its effect shows as the auth state
    // turning to guest.
    ASSERT_TRUE(waitUntil([&] { return c.auth->state().accessState.status == AuthStatus::guest; }));
}
