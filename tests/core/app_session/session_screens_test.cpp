/*
 * Drives the logo loader, the splash and the mode-choice page as live widgets and checks what they
 * start, show and store. Splash timing runs on a fake clock that moves only through advance, with
 * counters standing in for the sign-in and realtime starts. The mode-choice tests put the page
 * under an AppSessionScope, let pending work settle, then read both the page and the calls
 * recorded by the fake repository. In them a session is created before its window, so the widgets
 * are destroyed first.
 */
#include "core/app_session/data/app_session_prefs.h"
#include "core/app_session/view/mode_choice_page.h"
#include "core/app_session/view/splash_view.h"
#include "core/routing/navigator.h"
#include "core/routing/page_transition.h"
#include "core/storage/preference_store.h"
#include "core/storage/secure_store.h"
#include "core/utils/widgets/cards/app_selectable_card.h"
#include "core/utils/widgets/common/tenant_logo_loader.h"
#include "support/fake_time.h"
#include "session_view_fixture.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::session;
using namespace tavrin::session::testing;
using tavrin::testing::settle;

namespace {

// Holds the clock, in-memory preferences and counters that a splash works with. The callbacks
// passed to the view capture this object, so it must stay in place and outlive the views it makes;
// the tests declare it before the window for that reason.
struct Splash {
    tavrin::testing::FakeTime time;
    std::shared_ptr<AppSessionPrefs> prefs =
        std::make_shared<AppSessionPrefs>(std::make_shared<InMemoryPreferenceStore>(), std::make_shared<InMemorySecureStore>());
    int signInStarts = 0;
    int realtimeStarts = 0;
    SplashView* make(QWidget* parent)
    {
        return new SplashView({[this] { ++signInStarts; }, prefs, [this] { ++realtimeStarts; }, &time}, parent);
    }
};

} // namespace

// A loader waits hidden in a screen's progress layer: until shown it holds no logo and runs no
// animation; shown, it turns the logo at the size it is drawn; hidden again, it rests.
TEST(TenantLogoLoader, ReadsAndTurnsItsLogoOnlyWhileShown)
{
    QWidget window;
    window.resize(200, 200);
    auto* loader = new ui::TenantLogoLoader(std::nullopt, &window);
    loader->hide();
    window.show();
    EXPECT_FALSE(loader->turning());
    EXPECT_FALSE(loader->logoPixels()) << "the hidden loader read the logo";

    // The second round shows that hiding leaves the loader able to load and turn again, not only
    // to stop.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        loader->show();
        EXPECT_TRUE(loader->turning());
        ASSERT_TRUE(loader->logoPixels()) << "the product logo is one of the screens' resources";
        // The limit is 64 logical pixels in device pixels: at a ratio of 1.5 the side is 96. A
        // larger pixmap would mean the logo was kept bigger than it is drawn.
        const int side = int(64 * loader->devicePixelRatioF());
        EXPECT_LE(loader->logoPixels()->width(), side);
        EXPECT_LE(loader->logoPixels()->height(), side);
        EXPECT_FALSE(loader->showsSpinner());
        loader->hide();
        EXPECT_FALSE(loader->turning());
    }
}

TEST(SplashView, StartsTheSignInAfterTwoSecondsAndTheRealtimeOnlyForAStoredSignIn)
{
    // Covers nothing stored, a stored false and a stored true. The first two must behave alike,
    // which is why the expectation below uses value_or(false).
    for (const std::optional<bool> loggedIn : {std::optional<bool>{}, std::optional(false), std::optional(true)}) {
        Splash s;
        if (loggedIn) {
            ASSERT_TRUE(s.prefs->isLoggedIn().set(*loggedIn));
        }
        Window w(1280);
        w.add(s.make(&w.window));
        // Stops one millisecond short of the wait, so the next single step pins the exact moment
        // of the start.
        s.time.advance(SplashView::kWaitMs - 1);
        EXPECT_EQ(s.signInStarts, 0);
        s.time.advance(1);
        EXPECT_EQ(s.signInStarts, 1);
        EXPECT_EQ(s.realtimeStarts, loggedIn.value_or(false) ? 1 : 0);
        // A long further advance would expose a repeating timer as a second start.
        s.time.advance(10'000);
        EXPECT_EQ(s.signInStarts, 1);
    }
}

TEST(SplashView, ASplashReplacedWithinTheWaitSendsNothing)
{
    Splash s;
    ASSERT_TRUE(s.prefs->isLoggedIn().set(true));
    {
        Window w(1280);
        auto* hidden = w.add(s.make(&w.window));
        s.time.advance(1000);
        hidden->hide();
        // The hidden splash has now lived 1000 + 1500 = 2500 ms, past the two-second wait, while
        // still existing as a widget. Hiding alone must therefore cancel the start.
        s.time.advance(1500);
        EXPECT_EQ(s.signInStarts, 0);
        auto* gone = w.add(s.make(&w.window));
        s.time.advance(1000);
        // Deletes the second splash halfway through its wait; the advance that follows would run
        // its callback if the pending timer outlived the view.
        delete gone;
        s.time.advance(1500);
    }
    // Read after the window is destroyed, so a start fired during teardown would be counted too.
    // The stored sign-in is true, so a realtime start would also have been possible.
    EXPECT_EQ(s.signInStarts, 0);
    EXPECT_EQ(s.realtimeStarts, 0);
}

TEST(ModeChoicePage, AUserWhoMayNotChangeTheLocationIsSwitchedToPersonalUseOnce)
{
    Session session(unclaimed(false));
    Window w(1280);
    auto* page = new ModeChoicePage(session.bloc);
    w.add(new AppSessionScope(session.bloc, page, &w.window));
    // The page makes the switch by itself and the call arrives asynchronously, so the test waits
    // for it. The settle after it gives a repeated call time to show up before the count is
    // checked.
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return session.repo->calls.contains(QStringLiteral("onPersonalModeChosen")); }));
    settle();
    EXPECT_TRUE(page->autoSwitched());
    EXPECT_FALSE(page->content());
    EXPECT_FALSE(page->choiceCard(ModeChoicePage::Choice::personal));
    EXPECT_EQ(session.repo->calls.count(QStringLiteral("onPersonalModeChosen")), 1);
    ASSERT_TRUE(session.repo->stored);
    EXPECT_TRUE(session.repo->stored->hasCompletedInitialSetup);
    EXPECT_EQ(session.repo->stored->deviceMode, DeviceMode::personal);
}

TEST(ModeChoicePage, ContinueWithPersonalUseChoosesItAndWithALocationOpensTheSetUp)
{
    tavrin::testing::FakeTime motion;
    // Puts the default kit environment on a fake clock that this test never advances. The lease is
    // declared after the clock, so it is destroyed before the clock it was given.
    ui::KitTimeLease motionLease{*ui::defaultKitEnv(), motion, motion};
    Session session(unclaimed(true));
    Window w(1280);
    auto* nav = new Navigator(nullptr);
    nav->registerPage(AppRoute::modeChoice, [&](const RouterState&) { return new ModeChoicePage(session.bloc); });
    w.add(new AppSessionScope(session.bloc, nav, &w.window));
    nav->go(AppRoute::modeChoice);
    settle();
    auto* page = qobject_cast<ModeChoicePage*>(nav->currentPage());
    ASSERT_TRUE(page && page->content());
    EXPECT_EQ(page->selected(), ModeChoicePage::Choice::personal);
    QTest::mouseClick(page->choiceCard(ModeChoicePage::Choice::location), Qt::LeftButton);
    settle();
    EXPECT_EQ(page->selected(), ModeChoicePage::Choice::location);
    // Copies the whole call list, so the comparison below catches a repository call of any kind
    // made by continuing with a location.
    const QStringList before = session.repo->calls;
    QTest::mouseClick(page->continueButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(nav->currentLocation(), QStringLiteral("/setup"));
    EXPECT_EQ(session.repo->calls, before); // no session change

    nav->go(AppRoute::modeChoice);
    settle();
    // The page is fetched again because navigating may have built a new one through the registered
    // factory, leaving the earlier pointer unusable.
    page = qobject_cast<ModeChoicePage*>(nav->currentPage());
    ASSERT_TRUE(page);
    QTest::mouseClick(page->continueButton(), Qt::LeftButton);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return session.repo->calls.contains(QStringLiteral("onPersonalModeChosen")); }));
    EXPECT_TRUE(session.repo->stored->hasCompletedInitialSetup);
}

TEST(ModeChoicePage, WithoutAnActiveTenantPersonalUseDoesNothing)
{
    AppSessionSnapshot s = unclaimed(true);
    s.activeTenant.reset(); // the tenant stays among the user's, none is active
    Session session(s);
    Window w(1280);
    auto* page = new ModeChoicePage(session.bloc);
    w.add(new AppSessionScope(session.bloc, page, &w.window));
    // No active tenant grants nothing, so the page waits for the switch, which cannot happen.
    settle();
    // Calls the handler directly, so the check does not depend on a button being present in this
    // state.
    page->continuePressed();
    settle();
    EXPECT_FALSE(session.repo->calls.contains(QStringLiteral("onPersonalModeChosen")));
}

TEST(ModeChoicePage, ResizingAcross920SwitchesTheLayoutAndKeepsTheChoice)
{
    Session session(unclaimed(true));
    Window w(1280);
    auto* page = new ModeChoicePage(session.bloc);
    w.add(new AppSessionScope(session.bloc, page, &w.window));
    ASSERT_FALSE(page->compact());
    page->select(ModeChoicePage::Choice::location);
    // The boundary belongs to the wide layout: 919 is compact, and 920 below is wide again.
    w.window.resize(919, 800);
    settle();
    EXPECT_TRUE(page->compact());
    EXPECT_EQ(page->selected(), ModeChoicePage::Choice::location);
    // The card is asked for after the layout switch, and its own state is checked as well as the
    // page's, since a rebuilt card could lose the highlight while the page keeps the choice.
    auto* card = qobject_cast<ui::AppSelectableCard*>(page->choiceCard(ModeChoicePage::Choice::location));
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->isSelected());
    w.window.resize(920, 800);
    settle();
    EXPECT_FALSE(page->compact());
}
