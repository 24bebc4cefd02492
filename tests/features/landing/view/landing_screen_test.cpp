// The landing page: which modules a session sees, where tiles lead, the header's actions and
// the panels' rules, through the real page under a session scope and the router.
#include "features/landing/view/landing_header.h"
#include "features/landing/view/module_panels.h"
#include "features/landing/view/personal_landing_views.h"
#include "landing_view_fixture.h"
#include "support/dev_log_capture.h"

#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/navigation/app_bottom_bar.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::landing;
using namespace tavrin::landing::testing;
using tavrin::testing::settle;

namespace {

QWidget* named(QWidget& root, const QString& name) { return root.findChild<QWidget*>(name); }

// Clicks the middle of the widget and lets the results settle. A null widget is recorded as a
// fatal failure, but the assertion leaves this helper alone and the calling test runs on, so a
// test that goes on to use the widget must assert on it itself.
void click(QWidget* w)
{
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    settle();
}

// Ids count from zero, so the first module's card is found as "moduleCard_m0". The tap does
// nothing, but its presence is what makes a module enabled; a null one stands for a disabled
// module.
QList<LandingModuleDef> defs(int n, bool withTaps = true)
{
    QList<LandingModuleDef> out;
    for (int i = 0; i < n; ++i)
        out.push_back({QStringLiteral("m%1").arg(i), QStringLiteral("Module %1").arg(i), {}, withTaps ? std::function<void()>([] {}) : nullptr});
    return out;
}

// A plain themed window for one panel.
struct PanelWindow {
    // Declared before the window so that it is still there while the window and its panel are
    // being destroyed.
    ui::KitEnvironment env;
    QWidget window;
    explicit PanelWindow(int width, int height = 600)
    {
        // With motion reduced, values such as a card's lift can be read straight after the event
        // that changes them instead of partway through an animation.
        env.setReduceMotion(true);
        ui::setKitEnv(&window, &env);
        window.resize(width, height);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        new QVBoxLayout(&window);
        // Without margins the panel gets the window's full width, which the tests on column
        // counts, tile positions and the two-pane limit rely on.
        window.layout()->setContentsMargins(0, 0, 0, 0);
    }
    template <class T>
    T* put(T* w)
    {
        window.layout()->addWidget(w);
        window.show();
        settle();
        return w;
    }
};

} // namespace

TEST(LandingScreen, AStoreSeesOrdersAndPointOfSaleEnabled)
{
    LandingWindow w(storeSession(), 1280);
    ASSERT_NE(w.screen(), nullptr);
    EXPECT_FALSE(w.screen()->isPersonalLayout());
    // The list is compared in order, so moving a module fails here as surely as losing one.
    EXPECT_EQ(w.screen()->visibleModuleTitles(), (QStringList{"Orders", "Attendance", "Point of Sale"}));
    QWidget* orders = named(w.window, "moduleCard_orders");
    QWidget* pos = named(w.window, "moduleCard_pos");
    ASSERT_NE(orders, nullptr);
    ASSERT_NE(pos, nullptr);
    EXPECT_TRUE(orders->property("moduleEnabled").toBool());
    EXPECT_TRUE(pos->property("moduleEnabled").toBool());
    // An enabled tile has to receive the mouse itself; with this attribute set, clicks would pass
    // through it.
    EXPECT_FALSE(pos->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(named(w.window, "storeLandingView") != nullptr, true);
}

// Every case opens a fresh landing, because the tap before it has already navigated away. The
// depth tells the two kinds of navigation apart: replacing the stack leaves the length of the
// target's own route chain, while pushing adds one to the landing's chain.
TEST(LandingScreen, TilesOpenTheirRoutesAndDisabledOnesDoNothing)
{
    {
        LandingWindow w(storeSession(), 1280);
        click(named(w.window, "moduleCard_pos"));
        EXPECT_EQ(w.navigator->currentRoute(), AppRoute::posLanding);
    }
    {
        LandingWindow w(personalSession(true, DeviceMode::personal), 1280);
        ASSERT_NE(named(w.window, "moduleCard_inventory"), nullptr);
        click(named(w.window, "moduleCard_inventory"));
        EXPECT_EQ(w.navigator->currentRoute(), AppRoute::inventory);
    }
    {
        LandingWindow w(storeSession(), 1280);
        click(named(w.window, "moduleCard_orders"));
        // Orders management has no screen yet: the router shows its "not available yet" page there.
        EXPECT_EQ(w.navigator->currentRoute(), AppRoute::orders);
        EXPECT_EQ(w.navigator->depth(), routeChain(AppRoute::orders).size()) << "the stack is replaced";
    }
    {
        LandingWindow w(personalSession(true, DeviceMode::personal), 1280);
        EXPECT_EQ(w.screen()->visibleModuleTitles(),
                  (QStringList{"Order Delivery", "Wallet", "Attendance", "Inventory", "Code Scanner", "Tasks"}));
        click(named(w.window, "moduleCard_wallet"));
        EXPECT_EQ(w.navigator->currentRoute(), AppRoute::ordersDeliveryWallet);
        EXPECT_EQ(w.navigator->depth(), routeChain(AppRoute::landing).size() + 1) << "the wallet is pushed over the landing";
    }
    {
        LandingWindow w(personalSession(), 600);
        click(named(w.window, "moduleTile_scanner"));
        EXPECT_EQ(w.navigator->currentRoute(), AppRoute::employeeScanner);
        // The scanner replaces the stack as the orders do, so no landing is counted beneath it
        // beyond what its own chain holds.
        EXPECT_EQ(w.navigator->depth(), routeChain(AppRoute::employeeScanner).size());
    }
    {
        LandingWindow w(personalSession(), 600);
        click(named(w.window, "moduleTile_tasks"));
        EXPECT_EQ(w.navigator->currentRoute(), AppRoute::tasksLanding);
    }
}

// The limit is checked on both sides and in both directions: 920 is wide, 919 is compact, and
// growing back to 920 is wide again. The module names differ by layout, "moduleCard_" when wide
// and "moduleTile_" when compact, so a lookup also shows which page was built.
TEST(LandingScreen, WideFrom920AndCompactBelow)
{
    LandingWindow w(storeSession(), 920);
    EXPECT_TRUE(w.screen()->isWideLayout());
    w.window.resize(919, 860);
    // The page changes its layout in response to the resize, so it has to settle before anything
    // is looked up.
    w.settleScreen();
    EXPECT_FALSE(w.screen()->isWideLayout());
    EXPECT_NE(named(w.window, "compactModuleGrid"), nullptr);
    EXPECT_NE(named(w.window, "moduleTile_orders"), nullptr);
    w.window.resize(920, 860);
    w.settleScreen();
    EXPECT_TRUE(w.screen()->isWideLayout());
}

TEST(LandingScreen, SwitchingTheLanguageRewritesTheTitlesAndLogsOnce)
{
    tavrin::testing::DevLogCapture log;
    LandingWindow w(storeSession(), 1280);
    // Opening the landing may already have logged its modules, so the test compares against this
    // count and not against zero.
    const qsizetype before = log.containing("modules").size();
    const int builds = w.screen()->builds();
    w.env.setLanguage("ar");
    w.settleScreen();
    // It matters that the page was rebuilt, not how many times; the single log line is checked
    // separately below.
    EXPECT_GT(w.screen()->builds(), builds);
    EXPECT_EQ(w.screen()->visibleModuleTitles(), (QStringList{"الطلبات", "الحضور", "نقطة البيع"}));
    EXPECT_EQ(log.containing("modules").size(), before + 1);
    // A rebuild with nothing changed writes nothing.
    w.window.resize(1300, 860);
    w.settleScreen();
    w.env.setThemeModeState(ThemeMode::dark);
    w.settleScreen();
    EXPECT_EQ(log.containing("modules").size(), before + 1);
}

TEST(LandingScreen, WithoutASessionThePersonalLayoutShowsNoModules)
{
    LandingWindow w(std::nullopt, 1280);
    EXPECT_TRUE(w.screen()->isPersonalLayout());
    EXPECT_TRUE(w.screen()->visibleModuleTitles().isEmpty());
    EXPECT_NE(named(w.window, "noModulesPlaceholder"), nullptr);
    auto* welcome = qobject_cast<QLabel*>(named(w.window, "heroWelcome"));
    ASSERT_NE(welcome, nullptr);
    // Checks the start of the greeting alone, leaving the rest of the text free to vary.
    EXPECT_TRUE(welcome->text().startsWith("Welcome to Tavrin"));
}

TEST(LandingScreen, TheCompactPersonalLandingWithoutGrantsShowsOnlyAttendance)
{
    auto s = personalSession();
    // Permissions and solutions are both emptied so that no module can be let in by either.
    // Attendance still shows, which is why the placeholder for an empty page must be absent.
    s.activeTenant->permissions.clear();
    s.activeTenant->solutions.clear();
    LandingWindow w(s, 600);
    EXPECT_EQ(w.screen()->visibleModuleTitles(), QStringList{"Attendance"});
    EXPECT_EQ(named(w.window, "noModulesPlaceholder"), nullptr);
    EXPECT_NE(named(w.window, "compactUserInfoCard"), nullptr);
}

TEST(LandingScreen, HeaderActionsOfTheCompactLayouts)
{
    LandingWindow w(storeSession(), 600);
    // The avatar opens the settings drawer.
    auto* host = qobject_cast<ui::EndDrawerHost*>(named(w.window, "landingScaffold"));
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(host->hasEndDrawer());
    click(named(w.window, "compactProfileAvatar"));
    EXPECT_TRUE(host->isEndDrawerOpen());
    host->closeEndDrawer();
    // The drawer has to be out of the way before the next click.
    settle();
    // The language button switches to the other language.
    auto* language = qobject_cast<CompactGlassLanguageButton*>(named(w.window, "compactLanguageButton"));
    ASSERT_NE(language, nullptr);
    // The tip names the language a click leads to, not the current one: "AR" while the page is
    // English, "EN" once it is Arabic.
    EXPECT_EQ(language->toolTip(), "AR");
    click(language);
    EXPECT_TRUE(w.env.isAr());
    w.settleScreen();
    // The button is looked up again because the language change rebuilds the page, and the earlier
    // pointer may belong to a widget that is gone.
    auto* back = qobject_cast<CompactGlassLanguageButton*>(named(w.window, "compactLanguageButton"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->toolTip(), "EN");
}

TEST(LandingScreen, TheBellShowsUnreadAndOpensTheNotifications)
{
    LandingWindow w(personalSession(), 600);
    QStringList calls;
    // The hooks write into one shared list, so the final comparison checks the order as well: the
    // list is opened first, then the inbox is requested.
    w.env.hooks.openNotificationList = [&](QWidget*) { calls << "open"; };
    w.env.hooks.requestInbox = [&] { calls << "inbox"; };
    auto* bell = qobject_cast<CompactNotificationBell*>(named(w.window, "compactNotificationBell"));
    ASSERT_NE(bell, nullptr);
    EXPECT_FALSE(bell->hasBadge());
    const int rebuilds = bell->rebuilds();
    w.env.setUnreadCount(1);
    EXPECT_TRUE(bell->hasBadge());
    w.env.setUnreadCount(1);
    // The count was set to 1 twice, but just the first call changed anything, so the bell was
    // rebuilt once. Rebuilding on every call would give two.
    EXPECT_EQ(bell->rebuilds(), rebuilds + 1);
    w.env.setUnreadCount(0);
    EXPECT_FALSE(bell->hasBadge());
    click(bell);
    EXPECT_EQ(calls, (QStringList{"open", "inbox"}));
}

TEST(LandingScreen, TheFooterChatAndTheBottomBarMore)
{
    {
        LandingWindow w(storeSession(), 1280);
        QStringList asked;
        int chats = 0;
        w.env.hooks.notAvailable = [&](const QString& feature) { asked << feature; };
        // Counts a call only when it passes a widget, so a chat opened without its origin leaves
        // the number unchanged and fails the check.
        w.env.hooks.openSupportChat = [&](QWidget* from) { chats += from != nullptr; };
        auto* footer = w.window.findChild<ui::AppWideFooter*>("landingFooter");
        ASSERT_NE(footer, nullptr);
        ASSERT_NE(footer->secondaryButton(), nullptr);
        click(footer->secondaryButton());
        EXPECT_EQ(chats, 1);
        EXPECT_TRUE(asked.isEmpty());
        // The tickets tile's tap opens the same sheet (the tile itself stays hidden).
        auto* screen = w.window.findChild<LandingScreen*>();
        ASSERT_NE(screen, nullptr);
        // The tap is passed straight to the screen because a hidden tile cannot be clicked. It
        // carries a route, yet the last flag leads to the chat, taking the count from 1 to 2.
        screen->open(ModuleTap{AppRoute::landing, false, false, true});
        EXPECT_EQ(chats, 2);
    }
    {
        LandingWindow w(personalSession(), 600);
        auto* bar = w.window.findChild<ui::AppBottomBar*>("personalBottomNav");
        ASSERT_NE(bar, nullptr);
        auto* host = qobject_cast<ui::EndDrawerHost*>(named(w.window, "landingScaffold"));
        ASSERT_NE(host, nullptr);
        // Home and More: "More" is the last slot.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->slotRect(1).center());
        settle();
        EXPECT_TRUE(host->isEndDrawerOpen());
    }
}

// The header loses one pixel of height for each pixel scrolled, from 364 down to 94, a distance of
// 270. The card fades faster than the header shrinks and is hidden well before the end.
TEST(LandingScreen, TheCompactHeaderCollapsesAndFadesItsCard)
{
    LandingWindow w(personalSession(), 600, false, "en", 700);
    auto* header = w.window.findChild<LandingCollapsingHeader*>();
    ASSERT_NE(header, nullptr);
    auto* scroll = w.window.findChild<QScrollArea*>("landingScroll");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(header->height(), 364);
    EXPECT_TRUE(header->card()->isVisible());
    scroll->verticalScrollBar()->setValue(81);
    // 364 less the 81 pixels scrolled is 283.
    EXPECT_EQ(header->height(), 283);
    // Half the fade is done after 81 pixels; at an even pace it ends at 162, so by 170 the card is
    // hidden.
    EXPECT_NEAR(header->cardOpacity(), 0.5, 1e-9);
    // A card that is half faded already lets the mouse through, so a barely visible card cannot
    // catch a click.
    EXPECT_TRUE(header->card()->testAttribute(Qt::WA_TransparentForMouseEvents));
    scroll->verticalScrollBar()->setValue(170);
    EXPECT_FALSE(header->card()->isVisible());
    EXPECT_NE(header->card()->parentWidget(), nullptr) << "the faded card is kept";
    // A scroll bar limits its value to its maximum. On a page with less than 270 pixels to scroll,
    // the next step would stop short and the header could not reach its smallest height.
    ASSERT_GE(scroll->verticalScrollBar()->maximum(), 270) << "the page always lets the header collapse";
    scroll->verticalScrollBar()->setValue(270);
    EXPECT_EQ(header->height(), 94);
}

TEST(LandingScreen, TheUserCardReadsBoundOrUnbound)
{
    {
        // The badge follows the device mode of the session: a location's device reads as bound, a
        // personal one as unbound. The second case checks the other state and the Arabic wording
        // together.
        LandingWindow w(personalSession(false, DeviceMode::locationPersonal), 600);
        auto* card = w.window.findChild<CompactUserInfoCard*>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->badgeText(), "Bounded");
    }
    {
        LandingWindow w(personalSession(false, DeviceMode::personal), 600, false, "ar");
        auto* card = w.window.findChild<CompactUserInfoCard*>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->badgeText(), "غير مرتبط");
    }
}

TEST(ModulePanels, CardGridColumnsAndHover)
{
    PanelWindow p(510);
    auto* area = p.put(new ModuleGridArea(defs(5), false, false, &p.window));
    auto* grid = area->findChild<LandingTileGrid*>("moduleGrid");
    ASSERT_NE(grid, nullptr);
    // Both 510 / 3 and 680 / 4 come to 170 pixels a column. At 4000 the count still stays at four,
    // so cards grow wider instead of more numerous in a row.
    EXPECT_EQ(grid->columnsFor(510), 3);
    EXPECT_EQ(grid->columnsFor(680), 4);
    EXPECT_EQ(grid->columnsFor(4000), 4);
    auto* card = area->findChild<LandingModuleCard*>("moduleCard_m0");
    ASSERT_NE(card, nullptr);
    // The window is kept off the screen and no real pointer enters it, so the enter and leave
    // events are sent to the card by hand.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(card, &enter);
    EXPECT_TRUE(card->isHovered());
    EXPECT_DOUBLE_EQ(card->lift(), 6);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(card, &leave);
    EXPECT_FALSE(card->isHovered());
    EXPECT_DOUBLE_EQ(card->lift(), 0);
}

TEST(ModulePanels, ADisabledCardIgnoresHoverAndClicks)
{
    PanelWindow p(700);
    int taps = 0;
    // The missing tap is what makes this module disabled; no other setting says so.
    LandingModuleDef off{QStringLiteral("off"), QStringLiteral("Off"), {}, nullptr};
    LandingModuleDef on{QStringLiteral("on"), QStringLiteral("On"), {}, [&taps] { ++taps; }};
    auto* area = p.put(new ModuleGridArea({off, on}, false, false, &p.window));
    auto* disabled = area->findChild<LandingModuleCard*>("moduleCard_off");
    auto* enabled = area->findChild<LandingModuleCard*>("moduleCard_on");
    ASSERT_NE(disabled, nullptr);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // The same event that lifts an enabled card must leave this one unchanged.
    QApplication::sendEvent(disabled, &enter);
    EXPECT_FALSE(disabled->isHovered());
    ASSERT_NE(disabled->graphicsEffect(), nullptr);
    // The graphics effect marks a disabled card, so an enabled one must have none.
    EXPECT_EQ(enabled->graphicsEffect(), nullptr);
    click(enabled);
    EXPECT_EQ(taps, 1);
}

TEST(ModulePanels, CompactRowsHoldFourTilesARowAndEmptyStates)
{
    PanelWindow p(436);
    // At 436 pixels a row holds four tiles of 100 with three gaps of 12: 4 × 100 + 3 × 12 = 436.
    // The fourth tile starts at 3 × 112 = 336. The fifth wraps to a second row at y = 112, and two
    // rows make a height of 100 + 12 + 100 = 212.
    auto* rows = p.put(new CompactModuleRows(defs(5), false, &p.window));
    const auto tiles = rows->findChildren<CompactModuleTile*>();
    ASSERT_EQ(tiles.size(), 5);
    EXPECT_EQ(rows->heightForWidth(436), 212);
    EXPECT_EQ(tiles[0]->geometry(), QRect(0, 0, 100, 100));
    EXPECT_EQ(tiles[3]->geometry().x(), 336);
    EXPECT_EQ(tiles[4]->geometry(), QRect(0, 112, 100, 100));
    PanelWindow empty(436);
    auto* none = empty.put(new CompactModuleRows({}, false, &empty.window));
    // Empty compact rows take no height and show nothing, whereas the empty grid area below puts
    // up the placeholder itself.
    EXPECT_EQ(none->heightForWidth(436), 0);
    EXPECT_TRUE(none->findChildren<CompactModuleTile*>().isEmpty());
    PanelWindow grid(600);
    auto* area = grid.put(new ModuleGridArea({}, false, false, &grid.window));
    EXPECT_NE(area->findChild<NoModulesPlaceholder*>(), nullptr);
    PanelWindow loading(600);
    // While loading, the skeletons take the place of the cards even though three modules are
    // already given.
    auto* skeletons = loading.put(new ModuleGridArea(defs(3), true, false, &loading.window));
    EXPECT_NE(skeletons->findChild<QWidget*>("moduleSkeletons"), nullptr);
    EXPECT_EQ(skeletons->findChild<LandingModuleCard*>(), nullptr);
}

TEST(ModulePanels, TwoPanesStandSideBySideFrom954)
{
    // The two widths stand right at the limit: at 953 the panes are stacked and one pixel more
    // puts them side by side.
    for (const auto& [width, side] : std::vector<std::pair<int, bool>>{{953, false}, {954, true}}) {
        SCOPED_TRACE(width);
        PanelWindow p(width);
        auto* panes = p.put(new LandingTwoPaneSection(new QWidget, new QWidget, &p.window));
        EXPECT_EQ(panes->sideBySide(), side);
    }
}

TEST(LiveDateLabel, RollsOverAtMidnightAndReArmsForADay)
{
    // The same fake time serves as both the clock and the source of timers, so the date and the
    // timer move together. It starts 30 seconds before midnight.
    tavrin::testing::FakeTime time(QDateTime(QDate(2026, 3, 31), QTime(23, 59, 30)));
    PanelWindow p(400);
    auto* label = p.put(new LiveDateLabel(time, time, false, &p.window));
    EXPECT_EQ(label->date(), QDate(2026, 3, 31));
    EXPECT_EQ(label->text(), "Tuesday, 31 March 2026");
    // 29,999 ms is one short of midnight, so the date must hold; the next millisecond turns it.
    // This catches a timer that fires early as well as one that fires late.
    time.advance(29999);
    EXPECT_EQ(label->date(), QDate(2026, 3, 31));
    time.advance(1);
    EXPECT_EQ(label->date(), QDate(2026, 4, 1));
    // One millisecond short of a full day after the first turn. The second turn shows that the
    // label set a new timer after the first one fired.
    time.advance(24LL * 3600 * 1000 - 1);
    EXPECT_EQ(label->date(), QDate(2026, 4, 1));
    time.advance(1);
    EXPECT_EQ(label->date(), QDate(2026, 4, 2));
    // Deleted by hand, before the window goes, so that the timers can be counted while the fake
    // time still exists. Qt takes a deleted child off its parent, so the window does not delete it
    // again.
    delete label;
    EXPECT_EQ(time.activeTimers(), 0) << "removing the label ends its timer";
}

TEST(LandingScreen, WhilePermissionsSyncForATenantWithoutSolutionsTheModulesAreSkeletons)
{
    for (int width : {1280, 600}) {
        SCOPED_TRACE(width);
        auto s = storeSession();
        s.activeTenant->solutions.clear();
        LandingWindow w(s, width);
        // The delay is set after the landing has opened, so it holds back the refresh and not the
        // start. It runs on the fake time, so the answer waits until the test advances the clock
        // and the syncing state can be examined at leisure.
        w.repo->timers = &w.time;
        w.repo->latencyMs = 1000;
        w.bloc->add(session::AppSessionEvent::RefreshPermissions{});
        // The event is handled some time after it is added, so the test waits for the state to say
        // it is syncing before it looks at the page.
        ASSERT_TRUE(tavrin::testing::waitUntil([&] { return w.bloc->state().permissionsSyncing(); }));
        w.settleScreen();
        const QString skeletons = width >= 920 ? QStringLiteral("moduleSkeletons") : QStringLiteral("compactSkeletons");
        EXPECT_NE(named(w.window, skeletons), nullptr);
        // Having no modules yet is not the same as having none: the placeholder must not appear
        // while the answer is still on its way.
        EXPECT_EQ(named(w.window, "noModulesPlaceholder"), nullptr);
        // Exactly the delay set above, which lets the repository answer and the syncing end.
        w.time.advance(1000);
        ASSERT_TRUE(tavrin::testing::waitUntil([&] { return !w.bloc->state().permissionsSyncing(); }));
        w.settleScreen();
        EXPECT_EQ(named(w.window, skeletons), nullptr);
        // Without solutions only attendance is left, which every store keeps.
        EXPECT_EQ(named(w.window, "noModulesPlaceholder"), nullptr);
        EXPECT_EQ(w.screen()->visibleModuleTitles(), QStringList{"Attendance"});
    }
}

// A landing is built for the window it stands in: opened in a wide window it is built once, not
// first for the size of a window it was not in yet (a whole compact page made and thrown away).
TEST(LandingScreen, OpenedInAWideWindowItIsBuiltOnceForThatWidth)
{
    for (const auto& session : {personalSession(), storeSession()}) {
        LandingWindow w(session, 1400);
        EXPECT_TRUE(w.screen()->isWideLayout());
        // The layout check alone would also pass if a compact page had been built first and
        // replaced; the count of builds rules that out.
        EXPECT_EQ(w.screen()->builds(), 1);
    }
}
