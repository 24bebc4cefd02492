/*
 * Checks how the root answers a rejected token, from the smallest piece up to the whole app. The
 * first test drives the effects object alone and records what it hands on, the second reads the
 * context the guard decides from, and the third emits a failure into a built root and follows it
 * through unbinding and sign-out to the login page. The active locale and the failure stream are
 * process-wide instances, so a test that changes the language sets it back.
 */
#include "app/root/app_root_view.h"
#include "app/root/auth_session_effects.h"
#include "app/root/session_bridges.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/l10n/localization.h"
#include "core/routing/navigator.h"
#include "core/routing/page_transition.h"
#include "core/storage/secure_store.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "support/session/use_cases.h"
#include "support/session/fake_auth.h"
#include "support/session/fake_session_repository.h"
#include "support/session/session_fixtures.h"
#include "support/test_dirs.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"
#include "root_app.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::session;
using namespace tavrin::authenticate;
using namespace tavrin::session::testing;
using tavrin::testing::waitUntil;
using tavrin::testing::settle;

namespace {

// Stands in for the session actions and writes down one line per call, so a test can compare which
// actions ran and in what order. The logout line spells out its argument because the effect takes
// a flag while this interface has a method of its own for the expired case.
class RecordingActions : public SessionActions {
public:
    QStringList calls;
    void logoutExpired() override { calls << "logoutRequest(isTokenExpired: true)"; }
    void endAdminSession() override { calls << "endRequested"; }
    void downgradeToPersonalMode() override { calls << "downgradeToPersonalMode"; }
    void unbindDevice() override { calls << "unbindDevice"; }
};


} // namespace

TEST(RootAuthGuardEffects, ForwardsEachEffect)
{
    // Shared with the effects object, so the test can still read the recorded calls after handing
    // it over.
    auto actions = std::make_shared<RecordingActions>();
    QStringList flashes, reports;
    RootAuthGuardEffects effects(actions, [&](const QString& t) { flashes << t; },
                                 [&](const QString& m, auth::AuthGuardEffects::Level l, const QJsonObject& c) {
                                     // Flattens a report into one string: message, level, then the
                                     // context's top-level keys. The call below gives "m info
                                     // auth.guard"; the nested object's content is not compared.
                                     reports << m + (l == auth::AuthGuardEffects::Level::info ? " info " : " warning ")
                                                    + c.keys().join(',');
                                 });
    effects.unbindDevice();
    effects.logoutRequest(true);
    effects.downgradeToPersonalMode();
    effects.endAdminSession();
    effects.showErrorFlash("x");
    effects.report("m", auth::AuthGuardEffects::Level::info, {{"auth.guard", QJsonObject{}}});
    // The list comparison is ordered, so a swapped, missing or doubled call fails as well as a
    // wrong one.
    EXPECT_EQ(actions->calls, (QStringList{"unbindDevice", "logoutRequest(isTokenExpired: true)",
                                           "downgradeToPersonalMode", "endRequested"}));
    EXPECT_EQ(flashes, QStringList{"x"});
    EXPECT_EQ(reports, QStringList{"m info auth.guard"});
}

TEST(GuardContext, ReadsTheRouteAndTheContainers)
{
    tavrin::testing::FakeTime motion;
    // Declared before the navigator so that it is destroyed after it: the navigator lives its
    // whole life under the fake time, which this test does not advance.
    ui::KitTimeLease kitTime{*ui::defaultKitEnv(), motion, motion};
    // With no navigator the other fields have no route to come from, so the flag is what tells a
    // caller that the rest is unfilled.
    EXPECT_FALSE(guardContextFor(nullptr, nullptr, nullptr, nullptr).hasNavigatorContext);

    Navigator n(nullptr);
    n.go(AppRoute::modeChoice);
    auto c = guardContextFor(&n, nullptr, nullptr, nullptr);
    EXPECT_TRUE(c.hasNavigatorContext);
    // The answer has three values: false for a route that does without a mode, true for one that
    // needs it, and nullopt for a location that matches no known route. Comparing with `false`
    // keeps the first and last apart.
    EXPECT_EQ(c.routeRequiresMode, false);
    EXPECT_EQ(c.matchedLocation, "/mode-choice");
    EXPECT_EQ(c.deviceMode, std::nullopt);
    n.go(AppRoute::orders);
    EXPECT_EQ(guardContextFor(&n, nullptr, nullptr, nullptr).routeRequiresMode, true);
    n.goLocation("/landing/elsewhere");
    EXPECT_EQ(guardContextFor(&n, nullptr, nullptr, nullptr).routeRequiresMode, std::nullopt); // unknown goes on

    Localization::instance().setActiveLocale(QLocale(QLocale::Arabic));
    EXPECT_EQ(guardContextFor(&n, nullptr, nullptr, nullptr).languageCode, "ar");
    Localization::instance().setActiveLocale(QLocale(QLocale::English));
}

TEST(AuthGuardInTheRoot, StoreDeviceWhoseLocationTokenIsRejectedIsUnboundAndSignedOut)
{
    // The flash title is compared as English text further down, so the language is fixed before
    // the root is built.
    Localization::instance().setActiveLocale(QLocale(QLocale::English));
    auto repo = std::make_shared<FakeSessionRepository>();
    repo->stored = snapshot(DeviceMode::store, tenant("acme"), session::testing::location(3));
    auto tokens = std::make_shared<FakeTokenLink>();
    tokens->yieldOnHydrate = false;
    auto authRepo = std::make_shared<FakeAuthRepository>();
    auto cache = std::make_shared<FakeAuthCache>();
    tavrin::testing::RootApp app([&](ServiceLocator& sl) {
        sl.overrideForTest<AppSessionRepository>(repo);
        sl.overrideForTest<SessionTokenLink>(tokens);
        sl.overrideForTest<AuthRepository>(authRepo);
        sl.overrideForTest<AuthCacheRepository>(cache);
    });
    // Stored before the root is built and the auth bloc gets its Started event, so the device
    // begins signed in.
    ASSERT_TRUE(app.prefs()->isLoggedIn().set(true));
    AppRootView& root = app.build();
    root.resize(1000, 700);
    root.show();
    root.start();
    ASSERT_TRUE(root.authGuard());
    root.providers().read<AuthBloc>()->add(AuthEvent::Started{});
    // The signed-in start has to be reached first; otherwise ending at "/login" would not show
    // that the failure caused it.
    ASSERT_TRUE(waitUntil([&] { return root.navigator()->currentLocation() == "/landing"; }));

    // The source named here is the location token, on a device whose stored snapshot is bound as a
    // store; that pairing is what leads to unbinding.
    net::AuthFailureStream::instance().emitFailure({"/api/orders", net::TokenSource::location});
    settle();
    ASSERT_TRUE(waitUntil([&] { return repo->calls.contains("unbindDevice"); }));
    ASSERT_TRUE(waitUntil([&] {
        return root.providers().read<AuthBloc>()->state().accessState.status == AuthStatus::guest;
    }));
    // The overlay can be null when no flash was shown. The empty list then lets the size check
    // fail with a message instead of dereferencing null.
    const auto cards = ui::AppFlash::overlay(&root) ? ui::AppFlash::overlay(&root)->findChildren<ui::AppFlashMessage*>()
                                               : QList<ui::AppFlashMessage*>{};
    // Fatal on purpose: the next line indexes the first card. Exactly one also rules out a second
    // flash for the same failure.
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards[0]->title(), "This device is no longer activated.");
    ASSERT_TRUE(waitUntil([&] { return root.navigator()->currentLocation() == "/login"; }));
}
