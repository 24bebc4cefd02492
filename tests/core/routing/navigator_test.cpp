/*
 * Tests the Navigator from outside, through its stack of locations and its current page: opening
 * and closing pages, results, redirects, transitions, focus and rebuilding. Registered builders
 * make the pages, and a RouterSession, where one is given, feeds the redirects and announces
 * changes through changed(). Animations run on a FakeTime leased to the default kit environment,
 * so they move only when a test advances it. Pages that leave are deleted later through the event
 * loop, so tests about their lifetime flush those deletions themselves.
 */
#include "core/l10n/localization.h"
#include "core/routing/navigation_service.h"
#include "core/routing/navigator.h"
#include "core/routing/page_transition.h"
#include "core/routing/router_session.h"
#include "core/routing/stream_refresh_notifier.h"
#include "support/test_dirs.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;

namespace {

// A session whose answers the test writes itself. Fields may be filled in directly before the
// navigator starts; later changes go through set(), which also emits the signal.
class FakeRouterSession : public RouterSession {
public:
    AuthStatus auth = AuthStatus::unknown;
    RedirectSessionStatus status = RedirectSessionStatus::bootstrapping;
    std::optional<SessionView> snap;
    // Calls are only counted and the snapshot is left alone, so the device stays unbound however
    // often personal mode is chosen.
    int personalModeChoices = 0;

    AuthStatus authStatus() const override { return auth; }
    RedirectSessionStatus sessionStatus() const override { return status; }
    std::optional<SessionView> snapshot() const override { return snap; }
    void choosePersonalMode() override { ++personalModeChoices; }
    // Assigns all three values before emitting, so a listener that reads the session in response
    // never sees a mix of old and new state.
    void set(AuthStatus a, RedirectSessionStatus s, std::optional<SessionView> sn)
    {
        auth = a;
        status = s;
        snap = sn;
        Q_EMIT changed();
    }
};

// Shows its own location as text and keeps a copy of the state it was built with, so a test can
// tell which page is up and what it was given.
class Page : public QLabel {
public:
    explicit Page(const RouterState& s) : QLabel(s.uri), state(s) {}
    RouterState state;
};

class StubbornPage : public QLabel, public PopGuard {
public:
    bool mayPop() const override { return false; }
};

// Test pages are labels themselves, so their text is read directly; for the navigator's message
// pages the title label is looked up by object name. Returns an empty string when neither is
// found, and needs a current page to be there.
QString pageText(Navigator& n)
{
    if (auto* l = qobject_cast<QLabel*>(n.currentPage()))
        return l->text();
    if (auto* title = n.currentPage()->findChild<QLabel*>("routerMessageTitle"))
        return title->text();
    return {};
}

class NavigatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Message texts are compared in English, so the language is set before each test, whatever
        // an earlier one left behind.
        Localization::instance().setActiveLocale(QLocale(QLocale::English));
    }
    // Gives each listed route a plain Page. Routes left out have no builder and show the message
    // page instead.
    void register_(Navigator& n, std::initializer_list<AppRoute> routes)
    {
        for (AppRoute r : routes)
            n.registerPage(r, [](const RouterState& s) { return new Page(s); });
    }
    tavrin::testing::FakeTime motion;
    // The one FakeTime is passed for both time arguments. It is declared above the lease so that
    // the lease is destroyed first, while the time it was given still exists.
    ui::KitTimeLease motionLease{*ui::defaultKitEnv(), motion, motion};
};

} // namespace

TEST_F(NavigatorTest, GoBuildsTheChainOfParentsAndPushStacks)
{
    Navigator n(nullptr);
    register_(n, {AppRoute::landing, AppRoute::inventory, AppRoute::inventoryScanner, AppRoute::orders});
    n.go(AppRoute::inventory);
    EXPECT_EQ(n.stackLocations(), (QList<QString>{"/landing", "/landing/inventory"}));
    EXPECT_EQ(n.currentRoute(), AppRoute::inventory);

    QString scanned;
    // The pointer form of any_cast gives null for an empty result or another type, so closing
    // without a value would leave scanned empty rather than throw.
    n.push(AppRoute::inventoryScanner, {}, [&](const std::any& r) {
        if (auto* s = std::any_cast<QString>(&r))
            scanned = *s;
    });
    EXPECT_EQ(n.depth(), 3);
    EXPECT_TRUE(n.pop(QStringLiteral("6281000000001")));
    // Read directly after pop(), so the callback has to run before pop() returns.
    EXPECT_EQ(scanned, "6281000000001");
    EXPECT_EQ(n.currentLocation(), "/landing/inventory");

    // Replaces only the top entry; landing stays beneath it.
    n.pushReplacement(AppRoute::orders);
    EXPECT_EQ(n.stackLocations(), (QList<QString>{"/landing", "/landing/orders"}));
    EXPECT_TRUE(n.pop());
    EXPECT_FALSE(n.pop()); // the last page stays
    EXPECT_EQ(n.currentLocation(), "/landing");
}

TEST_F(NavigatorTest, PagesReadTheirArgumentAndQuery)
{
    Navigator n(nullptr);
    register_(n, {AppRoute::landing, AppRoute::posLanding, AppRoute::posOrderDetails, AppRoute::deviceSetup});
    n.goLocation("/landing/pos-landing/pos-order-details?id=42");
    auto* page = dynamic_cast<Page*>(n.currentPage());
    ASSERT_TRUE(page);
    EXPECT_EQ(orderIdFromQuery(page->state), 42);
    // The matched location leaves out the query, while the id is still readable from the state.
    EXPECT_EQ(page->state.matchedLocation, "/landing/pos-landing/pos-order-details");
    n.go(AppRoute::deviceSetup, 2);
    EXPECT_EQ(deviceSetupStep(dynamic_cast<Page*>(n.currentPage())->state), 2);
}

TEST_F(NavigatorTest, RoutesWithoutAScreenShowTheNotAvailablePage)
{
    Navigator n(nullptr);
    n.go(AppRoute::orders);
    EXPECT_EQ(pageText(n), "Not available yet");
    EXPECT_EQ(n.depth(), 2); // landing underneath, also without a screen
    Localization::instance().setActiveLocale(QLocale(QLocale::Arabic));
    // No navigation happens in between: the message page already showing has to change its text
    // with the language.
    EXPECT_EQ(pageText(n), QStringLiteral("غير متاح بعد"));
    Localization::instance().setActiveLocale(QLocale(QLocale::English));

    n.goLocation("/landing/elsewhere");
    EXPECT_EQ(pageText(n), "Page not found");
    // An unknown location still puts up a page, but that page belongs to no route.
    EXPECT_EQ(n.currentRoute(), std::nullopt);
}

TEST_F(NavigatorTest, MaybePopRespectsAPageThatRefuses)
{
    Navigator n(nullptr);
    register_(n, {AppRoute::landing});
    n.registerPage(AppRoute::orders, [](const RouterState&) { return new StubbornPage; });
    n.go(AppRoute::orders);
    // Landing lies beneath orders, so there is something to go back to and only the page's refusal
    // stops it.
    EXPECT_FALSE(n.maybePop());
    EXPECT_EQ(n.currentRoute(), AppRoute::orders);
    n.go(AppRoute::landing);
    EXPECT_FALSE(n.maybePop()); // nothing to pop
}

TEST_F(NavigatorTest, RedirectsFollowTheSession)
{
    FakeRouterSession session;
    Navigator n(&session);
    register_(n, {AppRoute::splash, AppRoute::logIn, AppRoute::landing, AppRoute::orders, AppRoute::resetPassword});
    n.start();
    // While the sign-in state is unknown no redirect applies, so the splash stays.
    EXPECT_EQ(n.currentLocation(), "/splash");

    session.set(AuthStatus::guest, RedirectSessionStatus::idle, std::nullopt);
    // Waits instead of reading at once, so the test does not depend on the navigator reacting
    // inside the signal.
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return n.currentLocation() == "/login"; }));
    n.go(AppRoute::resetPassword);
    EXPECT_EQ(n.currentLocation(), "/reset-password");
    // Guests may open the password reset but not orders, so this ends at log-in.
    n.go(AppRoute::orders);
    EXPECT_EQ(n.currentLocation(), "/login");

    session.set(AuthStatus::authenticated, RedirectSessionStatus::idle,
                SessionView{.activeTenantId = QStringLiteral("acme"), .deviceMode = DeviceMode::store});
    // A claimed mode makes the device bound, and log-in is one of the pages a bound user is moved
    // away from.
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return n.currentLocation() == "/landing"; }));
    n.push(AppRoute::orders);
    EXPECT_EQ(n.stackLocations(), (QList<QString>{"/landing", "/landing/orders"}));

    // A push that the redirect turns away becomes a navigation to the target, and the page
    // that never opened closes without a value.
    bool closedEmpty = false;
    n.push(AppRoute::logIn, {}, [&](const std::any& r) { closedEmpty = !r.has_value(); });
    // The navigation replaces the whole stack, so the orders page that was open goes as well.
    EXPECT_EQ(n.stackLocations(), (QList<QString>{"/landing"}));
    EXPECT_TRUE(closedEmpty);
}

TEST_F(NavigatorTest, LockedUnboundDeviceChoosesPersonalModeOnEveryEvaluation)
{
    FakeRouterSession session;
    session.auth = AuthStatus::authenticated;
    session.status = RedirectSessionStatus::idle;
    // No mode and no location right, but a known tenant while idle: the state in which each
    // redirect check also asks for personal mode.
    session.snap = SessionView{.activeTenantId = QStringLiteral("acme")};
    Navigator n(&session);
    n.start();
    EXPECT_EQ(n.currentLocation(), "/splash");
    // One check for the splash, which stays where it is and still makes the request.
    EXPECT_EQ(session.personalModeChoices, 1);
    n.go(AppRoute::landing);
    EXPECT_EQ(n.currentLocation(), "/mode-choice");
    EXPECT_EQ(session.personalModeChoices, 3); // /landing, then /mode-choice
}

TEST_F(NavigatorTest, GivesUpAfterFiveRedirectsInARow)
{
    Navigator n(nullptr);
    int evaluations = 0;
    // A deliberately broken policy that bounces between two routes.
    n.setRedirect([&](const QString& location) {
        ++evaluations;
        return RedirectDecision{location == "/login" ? AppRoute::landing : AppRoute::logIn, false};
    });
    n.goLocation("/login");
    // The first check and the five redirects followed make six. The sixth answer asks for yet
    // another move, and the navigator shows the message instead.
    EXPECT_EQ(evaluations, 6);
    EXPECT_EQ(pageText(n), "Too many redirects");

    // Exactly five redirects are still followed.
    evaluations = 0;
    // Six routes make five hops, the largest number still allowed.
    const QList<AppRoute> chain{AppRoute::logIn, AppRoute::landing, AppRoute::orders, AppRoute::inventory,
                                AppRoute::attendance, AppRoute::tasksLanding};
    n.setRedirect([&](const QString& location) {
        ++evaluations;
        // Finds the current location in the chain and answers with the next route. The loop stops
        // one short of the end, so the last route matches nothing and gets the empty decision that
        // ends the chain.
        for (int i = 0; i + 1 < chain.size(); ++i)
            if (resolvePath(chain[i]) == location)
                return RedirectDecision{chain[i + 1], false};
        return RedirectDecision{};
    });
    n.go(AppRoute::logIn);
    EXPECT_EQ(n.currentLocation(), "/landing/tasks-landing");
}

TEST_F(NavigatorTest, NavigationServiceReachesTheRootNavigator)
{
    // Relies on no earlier test having left a root navigator behind.
    EXPECT_EQ(NavigationService::rootNavigator(), nullptr);
    {
        Navigator n(nullptr);
        NavigationService::setRootNavigator(&n);
        EXPECT_EQ(NavigationService::rootNavigator(), &n);
        auto* child = new QLabel(&n);
        // The label is a direct child of the navigator, and of() finds it from there.
        EXPECT_EQ(Navigator::of(child), &n);
    }
    // The navigator went out of scope without being unset by hand; its destruction has to clear
    // the pointer, or the service would hand out a dead object.
    EXPECT_EQ(NavigationService::rootNavigator(), nullptr);
}

TEST(PageTransition, SlidesFromTheTextDirectionsSideWhileFadingIn)
{
    const auto ltr = transitionFrame(0.0, false);
    const auto rtl = transitionFrame(0.0, true);
    // The second argument is true for right-to-left text, which only flips the sign of the offset;
    // the fade is the same.
    EXPECT_DOUBLE_EQ(ltr.offsetFraction, 0.04);
    EXPECT_DOUBLE_EQ(rtl.offsetFraction, -0.04);
    EXPECT_DOUBLE_EQ(ltr.opacity, 0.0);
    const auto end = transitionFrame(1.0, true);
    EXPECT_DOUBLE_EQ(end.offsetFraction, 0.0);
    EXPECT_DOUBLE_EQ(end.opacity, 1.0);
    // easeOutCubic: half-way in time is most of the way in place.
    const auto mid = transitionFrame(0.5, false);
    // With easeOutCubic the value is 1 - (1 - 0.5)^3 = 0.875. Opacity follows it directly, and the
    // offset still to go is the remaining 0.125 of 0.04.
    EXPECT_NEAR(mid.opacity, 0.875, 1e-9);
    EXPECT_NEAR(mid.offsetFraction, 0.04 * 0.125, 1e-9);
}

TEST(PageTransition, EnterTakes220AndLeave180MillisecondsOfTheKitsTime)
{
    tavrin::testing::FakeTime motion;
    ui::KitTimeLease motionLease{*ui::defaultKitEnv(), motion, motion};
    Navigator n(nullptr);
    n.resize(400, 300);
    // The overlay's isVisible() can only be true while the navigator itself is shown.
    n.show();
    n.go(AppRoute::landing);
    n.push(AppRoute::orders);
    // Held in a QPointer, which turns null if the overlay is deleted instead of dangling.
    QPointer<PageTransitionOverlay> entering = n.findChild<PageTransitionOverlay*>("pageTransition");
    ASSERT_TRUE(entering);
    EXPECT_EQ(entering->kind(), PageTransitionOverlay::Kind::enter);
    EXPECT_DOUBLE_EQ(entering->animationValue(), 0.0);
    // Seven whole frames, so the value read next belongs to exactly 112 ms.
    motion.advance(112); // a frame falls every 16 ms
    EXPECT_NEAR(entering->animationValue(), 112.0 / 220, 1e-9); // the raw progress is linear in time
    // 112 + 107 = 219 ms, one short of the full 220.
    motion.advance(107);
    EXPECT_TRUE(entering->isVisible());
    motion.advance(1);
    EXPECT_FALSE(entering->isVisible());
    EXPECT_DOUBLE_EQ(entering->animationValue(), 1.0);

    n.pop();
    QPointer<PageTransitionOverlay> leaving;
    // The finished enter overlay may still be a child under the same name, so the visible one is
    // picked.
    for (auto* o : n.findChildren<PageTransitionOverlay*>("pageTransition"))
        if (o->isVisible())
            leaving = o;
    ASSERT_TRUE(leaving);
    EXPECT_EQ(leaving->kind(), PageTransitionOverlay::Kind::leave);
    EXPECT_EQ(n.currentLocation(), "/landing"); // the stack changes at once; only the picture moves
    motion.advance(179);
    EXPECT_TRUE(leaving->isVisible());
    // Not compared with an exact value, since 179 ms does not fall on a 16 ms frame.
    EXPECT_GT(leaving->animationValue(), 0.0);
    motion.advance(1);
    EXPECT_FALSE(leaving->isVisible());
}

TEST(PageTransition, ANewNavigationEndsARunningTransition)
{
    tavrin::testing::FakeTime motion;
    ui::KitTimeLease motionLease{*ui::defaultKitEnv(), motion, motion};
    Navigator n(nullptr);
    n.resize(400, 300);
    n.show();
    n.go(AppRoute::landing);
    n.push(AppRoute::orders);
    QPointer<PageTransitionOverlay> first = n.findChild<PageTransitionOverlay*>("pageTransition");
    ASSERT_TRUE(first);
    motion.advance(50);
    n.push(AppRoute::inventory);
    // Only 50 of the 220 ms have passed. The running transition is taken straight to its end state
    // instead of playing on beneath the new one.
    EXPECT_FALSE(first->isVisible());
    EXPECT_DOUBLE_EQ(first->animationValue(), 1.0);
}

TEST(StreamRefreshNotifier, NotifiesPerSignalUntilDisposed)
{
    FakeRouterSession a;
    FakeRouterSession b;
    StreamRefreshNotifier n;
    n.listen(&a, &RouterSession::changed);
    n.listen(&b, &RouterSession::changed);
    int refreshes = 0;
    QObject::connect(&n, &StreamRefreshNotifier::refresh, [&] { ++refreshes; });
    Q_EMIT a.changed();
    Q_EMIT b.changed();
    Q_EMIT a.changed();
    // Signals are passed on one for one and not merged: two from a and one from b.
    EXPECT_EQ(refreshes, 3);
    n.dispose();
    // A second dispose() has to do no harm.
    n.dispose();
    Q_EMIT a.changed();
    EXPECT_EQ(refreshes, 3);
    EXPECT_TRUE(n.isDisposed());
}

TEST_F(NavigatorTest, DarkThemeDrawsPagesOverTheGradientButNotTheSplash)
{
    Navigator n(nullptr);
    n.registerPage(AppRoute::landing, [](const RouterState&) { return new QWidget; });
    n.registerPage(AppRoute::splash, [](const RouterState&) { return new QWidget; });
    n.resize(200, 200);
    n.setDarkBackdrop({QColor(Qt::black), QColor(Qt::blue)});
    n.go(AppRoute::landing);
    n.show();
    QImage img = n.grab().toImage();
    // The gradient runs from black at the top to blue at the bottom. In a window 200 pixels high,
    // blue is about 3 at row 2 and about 251 at row 197, and the limits of 20 and 230 leave room
    // for rounding.
    EXPECT_LT(QColor(img.pixel(100, 2)).blue(), 20);
    EXPECT_GT(QColor(img.pixel(100, 197)).blue(), 230);
    // An empty colour list switches the backdrop off.
    n.setDarkBackdrop({});
    img = n.grab().toImage();
    EXPECT_EQ(QColor(img.pixel(100, 197)), QColor(img.pixel(100, 2))); // light: the page itself
    n.setDarkBackdrop({QColor(Qt::black), QColor(Qt::blue)});
    n.go(AppRoute::splash);
    img = n.grab().toImage();
    // The backdrop is set again, yet top and bottom match: the splash is drawn without the
    // gradient.
    EXPECT_EQ(QColor(img.pixel(100, 197)), QColor(img.pixel(100, 2)));
}

TEST_F(NavigatorTest, PushForResultEndsWithTheScannedCode)
{
    Navigator n(nullptr);
    register_(n, {AppRoute::landing, AppRoute::inventory, AppRoute::inventoryScanner});
    n.go(AppRoute::inventory);
    std::optional<QString> code;
    // Named, so the coroutine's captures outlive its suspension.
    auto scan = [&]() -> QCoro::Task<> {
        // Suspends here until the pushed page closes; its pop value becomes the result. The
        // any_cast by value on the next line would throw if the page closed without one.
        const std::any r = co_await n.pushForResult(AppRoute::inventoryScanner);
        code = std::any_cast<QString>(r);
    };
    auto task = scan();
    // Calling scan() runs it up to its first suspension, so the scanner is already open here while
    // code is still empty.
    EXPECT_EQ(n.currentRoute(), AppRoute::inventoryScanner);
    EXPECT_FALSE(code);
    n.pop(QStringLiteral("6281000000001"));
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return code.has_value(); }));
    EXPECT_EQ(*code, "6281000000001");
}

TEST_F(NavigatorTest, RebuildingPagesKeepsTheStackTheirStateAndTheKeptRoutes)
{
    Navigator n(nullptr);
    int built = 0;
    for (AppRoute r : {AppRoute::landing, AppRoute::posLanding, AppRoute::posOrderDetails})
        n.registerPage(r, [&built](const RouterState& s) {
            ++built;
            return new Page(s);
        });
    // Landing is left out of rebuilds, so only the other two pages of the stack are made anew.
    n.keepOnRebuild({AppRoute::landing});
    n.goLocation("/landing/pos-landing");
    n.push(AppRoute::posOrderDetails, 42);
    ASSERT_EQ(n.depth(), 3);
    QPointer<QWidget> till;
    // The till page lies under the top one, where currentPage() does not reach, so it is found by
    // the location it shows.
    for (Page* p : n.findChildren<Page*>())
        if (p->text() == "/landing/pos-landing")
            till = p;
    ASSERT_TRUE(till);
    QPointer<QWidget> details = n.currentPage();
    const QList<QString> stack = n.stackLocations();
    const int before = built;

    n.rebuildPages();
    EXPECT_EQ(built, before + 2); // the kept landing is not built again
    EXPECT_EQ(n.stackLocations(), stack);
    auto* rebuilt = dynamic_cast<Page*>(n.currentPage());
    ASSERT_TRUE(rebuilt);
    // The old page is still alive at this point, so the new one cannot have been given its
    // address.
    EXPECT_NE(rebuilt, details.data());
    // The argument passed to push() has to survive, since the builder gets the same state again.
    EXPECT_EQ(rebuilt->state.extraAs<int>(), 42);
    EXPECT_EQ(rebuilt->property("tavrinRoute").toString(), routeName(AppRoute::posOrderDetails));
    // The old pages left the navigator at once and go after the event.
    ASSERT_TRUE(details);
    EXPECT_EQ(Navigator::of(details), nullptr);
    // Deferred deletions are delivered explicitly, so the test does not depend on an event loop
    // getting to them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(details);
    EXPECT_FALSE(till);
    // Popping shows the rebuilt page under it.
    ASSERT_TRUE(n.pop());
    EXPECT_EQ(pageText(n), "/landing/pos-landing");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The popped page is gone after the flush, leaving landing and the rebuilt till page.
    EXPECT_EQ(n.findChildren<Page*>().size(), 2);
}

TEST_F(NavigatorTest, ARebuildHandsEachBuilderThePageItReplacesAndAFirstBuildNone)
{
    Navigator n(nullptr);
    // Every build of a route: the page it made and the one it was handed.
    std::vector<std::tuple<AppRoute, QPointer<QWidget>, QPointer<QWidget>>> builds;
    for (AppRoute r : {AppRoute::landing, AppRoute::orders, AppRoute::ordersMobileDetail})
        n.registerPage(r, [&builds, r](const RouterState& s) {
            auto* page = new Page(s);
            builds.emplace_back(r, page, s.replacing);
            return page;
        });
    n.go(AppRoute::orders);
    n.push(AppRoute::ordersMobileDetail);
    // Two calls but three builds, because go() also builds landing beneath orders.
    ASSERT_EQ(builds.size(), 3u);
    for (const auto& [route, page, replacing] : builds) {
        SCOPED_TRACE(routeName(route).toStdString());
        EXPECT_FALSE(replacing);
    }
    // Two rebuilds in a row: each hands the page standing at that moment, bottom to top.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QList<QWidget*> standing;
        // Walks the builds from the newest back, so the first match for a route is the page now
        // standing. The routes are listed from bottom to top, the order the rebuild is expected to
        // follow.
        for (AppRoute r : {AppRoute::landing, AppRoute::orders, AppRoute::ordersMobileDetail})
            for (auto it = builds.rbegin(); it != builds.rend(); ++it)
                if (std::get<0>(*it) == r) {
                    standing << std::get<1>(*it).data();
                    break;
                }
        const std::size_t before = builds.size();
        n.rebuildPages();
        ASSERT_EQ(builds.size(), before + 3);
        for (int i = 0; i < 3; ++i) {
            const auto& [route, page, replacing] = builds[before + i];
            // Still comparable because the replaced pages are deleted only at the end of the
            // round; after that both pointers would be null.
            EXPECT_EQ(replacing.data(), standing[i]) << routeName(route).toStdString();
            EXPECT_NE(page.data(), standing[i]);
        }
        // The entry keeps the state it was opened with, without the page of that rebuild.
        EXPECT_FALSE(n.currentState().replacing);
        EXPECT_EQ(n.currentPage(), std::get<1>(builds.back()).data());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A page opened after a rebuild is a first build again.
    n.pop();
    n.push(AppRoute::ordersMobileDetail);
    EXPECT_FALSE(std::get<2>(builds.back()));
    EXPECT_EQ(std::get<1>(builds.back()).data(), n.currentPage());
}

namespace {
// A page that puts the keys into its field as it appears, as the sign-in page does.
class FieldFirstPage : public QWidget {
public:
    FieldFirstPage() : field(new QLineEdit(this)) {}
    QLineEdit* field;

protected:
    void showEvent(QShowEvent* e) override
    {
        // The base class handles the event first; then the field takes the focus, while the page
        // is still in the act of appearing.
        QWidget::showEvent(e);
        field->setFocus(Qt::OtherFocusReason);
    }
};
} // namespace

// The navigator takes the focus from the page underneath, but a page that chose its own field
// as it appeared keeps it: keys typed at once go into that field.
TEST_F(NavigatorTest, APageThatFocusesItsFieldAsItAppearsKeepsTheKeys)
{
    Navigator n(nullptr);
    register_(n, {AppRoute::landing});
    FieldFirstPage* page = nullptr;
    // Each build overwrites page, so it points to the latest log-in page.
    n.registerPage(AppRoute::logIn, [&](const RouterState&) { return page = new FieldFirstPage; });
    n.resize(400, 300);
    n.setAttribute(Qt::WA_DontShowOnScreen);
    n.show();
    n.go(AppRoute::landing);
    // Log-in is opened twice with landing in between, so the rule is checked for a return visit as
    // well as for the first.
    for (AppRoute r : {AppRoute::logIn, AppRoute::landing, AppRoute::logIn}) {
        n.go(r);
        // Lets any focus change still waiting in the event queue happen before the focus is
        // checked.
        QApplication::processEvents();
        if (r != AppRoute::logIn)
            continue;
        ASSERT_TRUE(page);
        // Asks the window for its focus widget and not the application, which has one only while a
        // window is active.
        EXPECT_EQ(n.window()->focusWidget(), page->field);
        QTest::keyClicks(n.window()->focusWidget(), QStringLiteral("abc"));
        // Exactly "abc" on the second visit too, so that visit has to start with an empty field.
        EXPECT_EQ(page->field->text(), QStringLiteral("abc"));
    }
}
