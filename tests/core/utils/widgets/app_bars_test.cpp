/*
 * Drives the app bars, the notification bell, the settings menu, modal and drawer and the small
 * toggles, and checks what they show and which hooks they call. A test usually puts state into the
 * Host's environment or the Params, builds the widget, then clicks, resizes or moves time on.
 * Changes of session, language or width can alter a bar that is already built, so its controls are
 * looked up again afterwards. Settings surfaces are found on the window by the name
 * "settingsSurface", and where one opens after the frame, events are processed before the check.
 */
#include "core/utils/widgets/app_bar/notification_tab.h"
#include "core/utils/widgets/app_bar/live_status_dot.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/app_bar/compact_app_bar.h"
#include "core/utils/widgets/app_bar/adaptive_app_bar.h"
#include "core/utils/widgets/drawers/compact_sidebar_drawer.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_controls.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "core/utils/widgets/settings/setting_modal.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "app_bars_fixture.h"
#include "support/test_dirs.h"
#include "support/fake_time.h"

#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QLineEdit>
#include <QTest>
#include <QApplication>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;
using namespace tavrin::ui::testing::app_bars;


// The language and theme buttons depend on the search flag too: with their own flags set but no
// search, the bar is 60 tall and has neither. The same params with search added give 72 and both
// buttons.
TEST(WideAppBar, HeightsAndLayoutChoice)
{
    Host h;
    WideAppBar::Params p;
    p.showLanguage = true;
    p.showDarkMode = true;
    auto* bar = new WideAppBar(p, &h.window);
    EXPECT_EQ(bar->preferredHeight(), 60);
    EXPECT_FALSE(bar->control("language"));
    EXPECT_FALSE(bar->control("theme"));
    p.showSearch = true;
    auto* search = new WideAppBar(p, &h.window);
    EXPECT_EQ(search->preferredHeight(), 72);
    EXPECT_TRUE(search->control("language"));
    EXPECT_TRUE(search->control("theme"));
    // Tapping the search field opens the command palette.
    auto* field = qobject_cast<AppSearchBar*>(search->control("search"));
    ASSERT_TRUE(field);
    // The click goes to the inner editor, the widget a user's press would reach.
    QTest::mouseClick(field->editor(), Qt::LeftButton);
    EXPECT_TRUE(h.calls.contains("palette"));
    EXPECT_EQ(field->keycap()->text(), "Ctrl K");
}

// Tests both sides of the limit: 920 is still wide and 919 is compact.
TEST(WideAppBar, At920TheBarIsWide)
{
    Host h(920);
    WideAppBar::Params p;
    p.menuWhenCompact = true;
    h.env.setSession(session(DeviceMode::store));
    auto* bar = new WideAppBar(p, &h.window);
    EXPECT_FALSE(bar->isCompact());
    auto* settings = qobject_cast<KitIconButton*>(bar->control("settings"));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->glyph(), Glyph::gear);
    EXPECT_EQ(settings->look().size, 38);
    EXPECT_TRUE(bar->findChild<QLabel*>("titleLine"));
    // Resizes the bar that is already built, so the switch of layout has to happen in place.
    h.window.resize(919, 720);
    QApplication::processEvents();
    // Looked up afresh, so the checks do not rely on the wide layout's button outliving the
    // change.
    settings = qobject_cast<KitIconButton*>(bar->control("settings"));
    EXPECT_EQ(settings->glyph(), Glyph::menu);
    EXPECT_EQ(settings->look().size, 34);
    EXPECT_EQ(settings->toolTip(), "Menu");
}

// On an unclaimed device the button does not lead to the landing page; on a personal one it does.
// The unclaimed case has to come first, because calls keeps what earlier clicks recorded.
TEST(WideAppBar, LandingButtonDependsOnTheDeviceMode)
{
    Host h;
    h.env.setSession(session(DeviceMode::unClaimed));
    auto* bar = new WideAppBar({}, &h.window);
    qobject_cast<QAbstractButton*>(bar->control("back"))->click();
    EXPECT_FALSE(h.calls.contains("landing"));
    // The bar stays the same, so it has to act on the session in force at the click and not on the
    // one it was built with.
    h.env.setSession(session(DeviceMode::personal));
    qobject_cast<QAbstractButton*>(bar->control("back"))->click();
    EXPECT_TRUE(h.calls.contains("landing"));
}

TEST(WideAppBar, IdentityLinesModePillAndLiveDot)
{
    Host h;
    struct Case { std::optional<SessionView> s; std::optional<QString> company; QString title, subtitle; std::optional<QString> pill; bool dot; };
    // A personal device shows the user and the role, while the store and location modes show the
    // company and the branch with a live dot. An empty company name falls back to the session's
    // "Acme Foods", but "Override" replaces it. Without a session both lines read "Not Defined"
    // and there is no pill.
    const Case cases[] = {
        {session(DeviceMode::personal), std::nullopt, "Sara Ali Hassan", "Cashier", QString("PERSONAL"), false},
        {session(DeviceMode::store), QString(""), "Acme Foods", "Olaya Branch", QString("STORE"), true},
        {session(DeviceMode::locationPersonal), QString("Override"), "Override", "Olaya Branch", QString("LOCATION"), true},
        {std::nullopt, std::nullopt, "Not Defined", "Not Defined", std::nullopt, false},
    };
    for (const auto& c : cases) {
        h.env.setSession(c.s);
        WideAppBar::Params p;
        p.companyName = c.company;
        auto* bar = new WideAppBar(p, &h.window);
        EXPECT_EQ(bar->titleLine(), c.title);
        EXPECT_EQ(bar->subtitleLine(), c.subtitle);
        EXPECT_EQ(bar->modePillLabel(), c.pill);
        EXPECT_EQ(bar->control("liveDot") != nullptr, c.dot) << c.title.toStdString();
        // Removed before the next case changes the session, so one bar at a time follows the
        // environment.
        delete bar;
    }
    // The halo grows from 8 to 12 while its opacity falls from 0.18 to 0, so it is invisible at
    // its full size.
    const auto halo0 = LiveStatusDot::halo(0), halo1 = LiveStatusDot::halo(1);
    EXPECT_DOUBLE_EQ(halo0.diameter, 8);
    EXPECT_DOUBLE_EQ(halo0.opacity, 0.18);
    EXPECT_DOUBLE_EQ(halo1.diameter, 12);
    EXPECT_DOUBLE_EQ(halo1.opacity, 0);
}

TEST(WideAppBar, LanguageButtonSwitchesToTheOtherLanguage)
{
    Host h;
    h.env.setLanguage("ar");
    WideAppBar::Params p;
    p.showSearch = true;
    p.showLanguage = true;
    auto* bar = new WideAppBar(p, &h.window);
    auto* lang = qobject_cast<KitIconButton*>(bar->control("language"));
    // The tooltip names the language the click leads to, not the one in use.
    EXPECT_EQ(lang->toolTip(), "Switch to EN");
    lang->click();
    EXPECT_EQ(h.env.languageCode(), "en");
    // Fetched again because the language change may have replaced the button.
    lang = qobject_cast<KitIconButton*>(bar->control("language"));
    EXPECT_EQ(lang->toolTip(), "Switch to AR");
}

TEST(WideAppBar, TheLookButtonTurnsToTheOtherLookFromTheOneShown)
{
    struct Case {
        ThemeMode mode;
        bool platformDark;
        bool darkAfter;
    };
    // A fresh start follows the system: the first press leaves the look the screen shows.
    for (const Case& c : {Case{ThemeMode::system, false, true}, Case{ThemeMode::system, true, false},
                          Case{ThemeMode::light, true, true}, Case{ThemeMode::dark, false, false}}) {
        Host h;
        h.env.setPlatformDark(c.platformDark);
        h.env.setThemeModeState(c.mode);
        const bool darkBefore = h.env.isDark();
        WideAppBar::Params p;
        p.showSearch = true;
        p.showDarkMode = true;
        auto* bar = new WideAppBar(p, &h.window);
        auto* look = qobject_cast<QAbstractButton*>(bar->control("theme"));
        ASSERT_TRUE(look);
        look->click();
        EXPECT_EQ(h.env.isDark(), c.darkAfter) << int(c.mode) << " " << c.platformDark;
        // Catches a press that changes the mode but not the look, such as going from system to
        // dark on a dark platform.
        EXPECT_NE(h.env.isDark(), darkBefore);
    }
}

TEST(WideAppBar, BellRebuildsOnlyOnUnreadCountChanges)
{
    Host h;
    WideAppBar::Params p;
    p.showNotifications = true;
    auto* bar = new WideAppBar(p, &h.window);
    ASSERT_TRUE(bar->bell());
    EXPECT_FALSE(bar->bell()->badgeShown());
    // Taken after construction, so the bell's first build is not counted.
    const int builds = bar->bellRebuilds();
    h.env.setUnreadCount(3);
    // The same count again must not rebuild the bell, which leaves one rebuild for the two calls.
    h.env.setUnreadCount(3);
    EXPECT_EQ(bar->bellRebuilds(), builds + 1);
    EXPECT_EQ(bar->bell()->objectName(), "notification-3");
    EXPECT_TRUE(bar->bell()->badgeShown());
    bar->bell()->button()->click();
    // Comparing the whole list checks the order as well: the list opens first, then the inbox is
    // requested, and nothing else is called.
    EXPECT_EQ(h.calls, (QStringList{"notifications", "inbox"}));
}

// At 700 wide the action prefers the page's end drawer and falls back to the modal while the page
// has none.
TEST(WideAppBar, SettingsOpensTheEndDrawerOnCompactElseTheModal)
{
    Host h(700);
    // The bar becomes a child of this page, which can hold a drawer, while the modal is looked for
    // on the window.
    auto* page = new EndDrawerHost(&h.window);
    page->resize(700, 720);
    auto* bar = new WideAppBar({}, page);
    bar->runSettingsAction();
    EXPECT_TRUE(KitOverlay::find(&h.window, "settingsSurface")); // no drawer: the modal
    KitOverlay::find(&h.window, "settingsSurface")->dismiss();
    page->setEndDrawer(WideAppBar::buildAppCompactSettingsDrawer(page));
    ASSERT_TRUE(page->hasEndDrawer());
    bar->runSettingsAction();
    EXPECT_TRUE(page->isEndDrawerOpen());

    Host wide(1280);
    // The builder gives null for a wide window, so a caller has to expect that no drawer comes
    // back.
    EXPECT_EQ(WideAppBar::buildAppCompactSettingsDrawer(&wide.window), nullptr);
}

TEST(NotificationTab, BadgePadding)
{
    // The padding narrows from 4 to 2 between 90 and 91. "9+" is not a plain number and keeps the
    // wider padding.
    EXPECT_EQ(NotificationTab::badgePadding("90"), 4);
    EXPECT_EQ(NotificationTab::badgePadding("91"), 2);
    EXPECT_EQ(NotificationTab::badgePadding("150"), 2);
    EXPECT_EQ(NotificationTab::badgePadding("9+"), 4);
    Host h;
    // A tab on the stack has to be declared after the host. It is then destroyed first and leaves
    // the window's children, which the window would otherwise delete itself.
    NotificationTab none("0", false, false, false, &h.window);
    EXPECT_FALSE(none.badgeShown());
    NotificationTab many("150", true, false, false, &h.window);
    // A count of three digits is shown in full, not shortened.
    EXPECT_EQ(many.countText(), "150");
}

// The button keeps the tab's top (level with the bar's other buttons) and the badge sits on its top
// end corner, drawn above it, mirrored in a right-to-left layout.
TEST(NotificationTab, BadgeOnTheEndCornerAboveTheButtonInBothDirections)
{
    for (const Qt::LayoutDirection dir : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(dir == Qt::RightToLeft ? "rtl" : "ltr");
        Host h;
        h.window.setLayoutDirection(dir);
        NotificationTab tab("12", true, false, false, &h.window);
        tab.show();
        const QRect button = tab.button()->geometry();
        ASSERT_TRUE(tab.badge());
        const QRect badge = tab.badge()->geometry();
        EXPECT_EQ(button.top(), 0);
        EXPECT_EQ(tab.height(), button.height());
        EXPECT_EQ(badge.top(), 0);
        if (dir == Qt::LeftToRight) {
            EXPECT_EQ(button.left(), 0);
            // QRect::right() is left + width - 1, so the last column of the tab is width() - 1.
            EXPECT_EQ(badge.right(), tab.width() - 1);
        } else {
            EXPECT_EQ(button.right(), tab.width() - 1);
            EXPECT_EQ(badge.left(), 0);
        }
        // Where the two overlap, the badge is the one on top.
        const QRect overlap = button.intersected(badge);
        // Without an overlap the stacking check below would prove nothing.
        ASSERT_FALSE(overlap.isEmpty());
        // (the badge lets clicks through to the button, so the stacking order is what tells)
        const QObjectList kids = tab.children();
        // Qt paints later siblings over earlier ones, so the higher index is the widget on top.
        EXPECT_GT(kids.indexOf(tab.badge()), kids.indexOf(tab.button()));
    }
    Host h;
    NotificationTab none("0", false, false, false, &h.window);
    // With no count there is no badge widget at all, so badge() has to be checked for null before
    // use.
    EXPECT_EQ(none.badge(), nullptr);
}

TEST(CompactAppBar, SearchRowDebouncesAndClosingReportsTheEmptyText)
{
    Host h(600);
    tavrin::testing::FakeTime time;
    QStringList reported;
    CompactAppBar::Params p;
    p.title = "Orders";
    p.onSearch = [&](const QString& t) { reported << t; };
    // The bar takes its timers from here, so the test moves the delay by hand and needs no real
    // waiting.
    p.timers = &time;
    auto* bar = new CompactAppBar(p, &h.window);
    EXPECT_EQ(bar->preferredHeight(), 120);
    ASSERT_TRUE(bar->searchButton());
    EXPECT_FALSE(bar->filterButton());
    qobject_cast<QAbstractButton*>(bar->searchButton())->click();
    EXPECT_TRUE(bar->isSearching());
    QTest::keyClicks(bar->searchBar()->editor(), "ab");
    // Two keys typed in a row make one report, 300 ms after the last. At 299 nothing may have been
    // sent, and one more millisecond releases "ab".
    time.advance(299);
    EXPECT_TRUE(reported.isEmpty());
    time.advance(1);
    EXPECT_EQ(reported, QStringList{"ab"});
    QTest::keyClick(bar->searchBar()->editor(), Qt::Key_Return);
    EXPECT_EQ(reported.last(), "ab");
    qobject_cast<QAbstractButton*>(bar->closeSearchButton())->click();
    EXPECT_FALSE(bar->isSearching());
    // Closing sends an empty text, so whoever filters by the search learns that it is over.
    EXPECT_EQ(reported.last(), "");
    bar->openSearch();
    // A reopened search starts empty and does not bring back "ab".
    EXPECT_TRUE(bar->searchBar()->editor()->text().isEmpty());

    CompactAppBar::Params plain;
    plain.title = "Plain";
    plain.compactHeight = 150;
    // A leading widget of the page's own takes the place of the back button.
    plain.compactLeading = new QLabel("lead");
    auto* other = new CompactAppBar(plain, &h.window);
    EXPECT_EQ(other->preferredHeight(), 150);
    EXPECT_FALSE(other->searchButton());
    EXPECT_FALSE(other->backButton());
    // Without onSearch there is no one to report to, so opening the search does nothing.
    other->openSearch();
    EXPECT_FALSE(other->isSearching());
}

TEST(CompactAppBar, ABarBuiltOverARunningSearchOpensOnItWithoutReportingIt)
{
    Host h(600);
    tavrin::testing::FakeTime time;
    QStringList reported;
    CompactAppBar::Params p;
    p.title = "Orders";
    p.onSearch = [&](const QString& t) { reported << t; };
    p.searchText = "Sara";
    p.timers = &time;
    auto* bar = new CompactAppBar(p, &h.window);
    EXPECT_TRUE(bar->isSearching());
    EXPECT_EQ(bar->searchBar()->editor()->text(), "Sara");
    // Far past the 300 ms delay, so a report queued by filling in "Sara" would have come out by
    // now.
    time.advance(1000);
    EXPECT_TRUE(reported.isEmpty());
    qobject_cast<QAbstractButton*>(bar->closeSearchButton())->click();
    EXPECT_FALSE(bar->isSearching());
    // The single report is the empty text from closing; the text the bar was built with is not
    // sent back.
    EXPECT_EQ(reported, QStringList{""});
}

TEST(CompactAppBar, BackChevronFollowsTheDirection)
{
    Host h(600);
    h.env.setLanguage("ar");
    CompactAppBar::Params p;
    p.title = "الطلبات";
    auto* bar = new CompactAppBar(p, &h.window);
    ASSERT_TRUE(bar->backButton());
    // Back points to where the reader came from, which is the right in Arabic.
    EXPECT_EQ(bar->backButton()->glyph(), Glyph::chevronRight);
    bar->backButton()->click(); // nothing to pop: nothing happens
    EXPECT_TRUE(h.calls.isEmpty());
}

// The back button stands where a reader of the language starts: the left in English, the right in
// Arabic, with the centred title between the ends either way.
TEST(CompactAppBar, BackButtonStandsOnTheStartSide)
{
    for (const char* language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        Host h(600);
        h.env.setLanguage(language);
        // Setting the language does not turn this bare window, so the test turns it by the
        // direction that belongs to the language.
        h.window.setLayoutDirection(h.env.direction());
        CompactAppBar::Params p;
        p.title = "Orders";
        p.onSearch = [](const QString&) {};
        auto* bar = new CompactAppBar(p, &h.window);
        // Positions can be compared once the bar has its size, is shown and its layout events have
        // run.
        bar->setGeometry(0, 0, 600, bar->preferredHeight());
        bar->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(bar->backButton());
        // Maps the button's centre into the bar's coordinates, since the button may sit inside
        // nested containers. It is then compared with the middle of the bar, at 300.
        const int back = bar->backButton()->mapTo(bar, bar->backButton()->rect().center()).x();
        const int search = bar->searchButton()->mapTo(bar, bar->searchButton()->rect().center()).x();
        if (QLatin1String(language) == QLatin1String("ar")) {
            EXPECT_GT(back, bar->width() / 2);
            EXPECT_LT(search, bar->width() / 2);
        } else {
            EXPECT_LT(back, bar->width() / 2);
            EXPECT_GT(search, bar->width() / 2);
        }
    }
}

TEST(AdaptiveAppBar, SplitsAt920)
{
    Host h;
    // The width comes from the argument and not from the window, which is 1280 wide in both calls.
    EXPECT_TRUE(qobject_cast<WideAppBar*>(AdaptiveAppBar::of(&h.window, 920, "T", {})));
    EXPECT_TRUE(qobject_cast<CompactAppBar*>(AdaptiveAppBar::of(&h.window, 919, "T", {})));
}

TEST(SettingMenuContent, EntriesByDeviceModeAndDefaults)
{
    struct Case { std::optional<SessionView> s; bool admin; bool logout; };
    // Store mode has the admin entry even without the permission to change the location; the
    // personal modes have it when that permission is given. Log out belongs to the two personal
    // modes, so an unclaimed device or a missing session has neither.
    const Case cases[] = {
        {session(DeviceMode::store), true, false},
        {session(DeviceMode::personal, false), false, true},
        {session(DeviceMode::locationPersonal, true), true, true},
        {session(DeviceMode::unClaimed), false, false},
        {std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        Host h;
        h.env.setSession(c.s);
        SettingMenuContent content(std::nullopt, std::nullopt, &h.window, &h.window);
        EXPECT_EQ(content.rowTitles().contains("Admin settings"), c.admin);
        EXPECT_EQ(content.hasLogout(), c.logout);
        EXPECT_TRUE(content.rowTitles().contains("Printer"));
        // The Host sets no hook for the printer or the version, so the rows keep their first
        // texts.
        EXPECT_EQ(content.rowSubtitle("Printer"), "Not connected");
        EXPECT_EQ(content.rowSubtitle("Check for Update"), "...");
    }
}

TEST(SettingMenuContent, ProfileVersionPrinterAndPageOptions)
{
    Host h;
    h.env.setSession(session(DeviceMode::personal));
    // Set before the content is built, because it asks for the version and the printer while being
    // built. Both hooks answer at once, so the rows can be checked straight away.
    h.env.hooks.loadAppVersion = [](std::function<void(QString)> done) { done("2.4.1"); };
    h.env.hooks.loadPrinterName = [](std::function<void(std::optional<QString>)> done) { done(QString("XP-80")); };
    SettingMenuContent content(std::nullopt, std::nullopt, &h.window, &h.window);
    EXPECT_EQ(content.profileName(), "Sara Ali Hassan");
    // The first two names give the letters; "Hassan" adds none.
    EXPECT_EQ(content.initials(), "SA");
    EXPECT_EQ(content.profileRole(), "Cashier");
    EXPECT_EQ(content.rowSubtitle("Check for Update"), "v2.4.1");
    EXPECT_EQ(content.rowSubtitle("Printer"), "XP-80");
    content.rowAction("Check for Update")->click();
    EXPECT_TRUE(h.calls.contains("update"));

    QList<SettingOptionConfig> options{{Glyph::printer, Qt::gray, Qt::black, "Cash In/Out", "Drawer", "Open", [] {}}};
    // Options given by the page replace the standard rows instead of joining them, and the given
    // profile replaces the session's user.
    SettingMenuContent page(SettingProfileConfig{"Till 3", "POS", Glyph::store}, options, &h.window, &h.window);
    EXPECT_EQ(page.rowTitles(), QStringList{"Cash In/Out"});
    EXPECT_EQ(page.profileName(), "Till 3");
}

TEST(SettingMenuContent, ThemeAndLanguagePills)
{
    // The toggle shows the mode in force: following the system reads as the platform's look.
    for (const bool platformDark : {false, true}) {
        Host h;
        h.env.setThemeModeState(ThemeMode::system);
        h.env.setPlatformDark(platformDark);
        auto* content = new SettingMenuContent(std::nullopt, std::nullopt, &h.window, &h.window);
        EXPECT_EQ(content->pillSelected("dark"), platformDark);
        EXPECT_EQ(content->pillSelected("light"), !platformDark);
    }
    Host h;
    h.env.setThemeModeState(ThemeMode::dark);
    auto* content = new SettingMenuContent(std::nullopt, std::nullopt, &h.window, &h.window);
    EXPECT_TRUE(content->pillSelected("dark"));
    EXPECT_TRUE(content->pillSelected("en"));
    int closes = 0;
    // Counts the requests to close, which tell a real switch from a click on the pill that is
    // already active.
    QObject::connect(content, &SettingMenuContent::closeRequested, [&] { ++closes; });
    content->pill("en")->click(); // already active: nothing
    content->pill("dark")->click();
    EXPECT_EQ(closes, 0);
    // A switch closes the surface and opens it again after the frame, over the page built anew.
    content->pill("light")->click();
    EXPECT_EQ(h.env.themeMode(), ThemeMode::light);
    EXPECT_EQ(closes, 1);
    // Runs the delayed reopening; before this there is no new surface to find.
    QApplication::processEvents();
    auto* reopened = KitOverlay::find(&h.window, "settingsSurface");
    ASSERT_TRUE(reopened);
    // The reopened surface has a new content widget. The pointer is moved to it and the signal
    // connected again, since the first connection belongs to the old one.
    content = reopened->findChild<SettingMenuContent*>();
    ASSERT_TRUE(content);
    EXPECT_TRUE(content->pillSelected("light"));
    QObject::connect(content, &SettingMenuContent::closeRequested, [&] { ++closes; });
    content->pill("ar")->click();
    EXPECT_EQ(h.env.languageCode(), "ar");
    EXPECT_EQ(closes, 2);
    QApplication::processEvents(); // reopened after the frame
    EXPECT_TRUE(KitOverlay::find(&h.window, "settingsSurface"));
}

namespace {
// The rows of a pill's painted box (opaque fill), down its middle column.
int paintedHeight(QWidget* w)
{
    QImage img(w->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // Empty flags leave out the window background, which render would fill in by default. The
    // transparent image then receives the pill's own painting alone.
    w->render(&img, QPoint(), QRegion(), QWidget::RenderFlags());
    int rows = 0;
    // An alpha above 200 counts as painted, which skips faint tints and softened edge rows.
    for (int y = 0; y < img.height(); ++y)
        rows += qAlpha(img.pixel(img.width() / 2, y)) > 200 ? 1 : 0;
    return rows;
}
} // namespace

TEST(SettingMenuContent, SelectedPillsAreAsTallAsTheOthers)
{
    Host h;
    h.env.setThemeModeState(ThemeMode::light);
    auto* content = new SettingMenuContent(std::nullopt, std::nullopt, &h.window, &h.window);
    // Gives the content the height it asks for, so the layout does not squeeze the pills before
    // they are measured.
    content->resize(320, content->sizeHint().height());
    content->show();
    QApplication::processEvents();
    // The comparison below has a meaning only if one pill is selected and the other is not, so
    // this is settled first.
    ASSERT_TRUE(content->pillSelected("light"));
    ASSERT_FALSE(content->pillSelected("dark"));
    const int selected = paintedHeight(content->pill("light"));
    // Rules out two pills that match because neither painted anything.
    EXPECT_GT(selected, 30);
    EXPECT_EQ(selected, paintedHeight(content->pill("dark")));
    EXPECT_EQ(paintedHeight(content->pill("en")), paintedHeight(content->pill("ar")));
    // And they sit on one line.
    EXPECT_EQ(content->pill("light")->y(), content->pill("dark")->y());
}

TEST(SettingModal, LogOutIsInsideTheWidePanel)
{
    Host h(1280);
    h.env.setSession(session(DeviceMode::personal, true)); // admin: the longest menu
    SettingModal(&h.window);
    QApplication::processEvents();
    KitOverlay* overlay = KitOverlay::find(&h.window, "settingsSurface");
    ASSERT_TRUE(overlay);
    // The panel inside the overlay carries the same name as the overlay's own key.
    auto* panel = overlay->findChild<QWidget*>("settingsSurface");
    ASSERT_TRUE(panel);
    auto* content = panel->findChild<SettingMenuContent*>();
    ASSERT_TRUE(content && content->logoutButton());
    auto* scroll = panel->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    // The viewport and the button are both mapped to the panel, so the rectangles can be compared
    // directly.
    const QRect visible(scroll->viewport()->mapTo(panel, QPoint(0, 0)), scroll->viewport()->size());
    QWidget* logout = content->logoutButton();
    const QRect button(logout->mapTo(panel, QPoint(0, 0)), logout->size());
    // The viewport has to lie inside the panel and the button inside the viewport. Together they
    // mean that log out can be seen without scrolling.
    EXPECT_TRUE(panel->rect().contains(visible)) << visible.y() << "+" << visible.height() << " in " << panel->height();
    EXPECT_TRUE(visible.contains(button)) << button.y() << "+" << button.height() << " in " << visible.y() << "+"
                                          << visible.height();
}

TEST(WideAppBar, AnOpenSettingsSurfaceShowsTheRowsAndIdentityThePageGivesItMeanwhile)
{
    // The till's unsent sales change while the cashier looks at them: the open panel follows.
    Host h(1280);
    h.env.setSession(session(DeviceMode::store));
    // Two counters tell the callback of the first rows from that of their replacement.
    int oldTaps = 0, newTaps = 0;
    WideAppBar::Params p;
    p.settingsOptions = QList<SettingOptionConfig>{
        {Glyph::replay, Qt::gray, Qt::black, "Unsent Sales", "1 waiting to be sent", "Send", [&] { ++oldTaps; }}};
    auto* bar = new WideAppBar(p, &h.window);
    bar->runSettingsAction();
    QApplication::processEvents();
    KitOverlay* overlay = KitOverlay::find(&h.window, "settingsSurface");
    ASSERT_TRUE(overlay);
    auto* content = overlay->findChild<SettingMenuContent*>();
    ASSERT_TRUE(content);
    EXPECT_EQ(content->rowSubtitle("Unsent Sales"), "1 waiting to be sent");

    // The panel stays open and content is not fetched again, so the new rows and profile have to
    // reach the existing widget.
    bar->setSettingsOptions(QList<SettingOptionConfig>{
        {Glyph::replay, Qt::gray, Qt::black, "Unsent Sales", "All sales sent", "Send", [&] { ++newTaps; }}});
    bar->setSettingsProfile(SettingProfileConfig{"Huda Salem", "Cashier", Glyph::person});
    EXPECT_EQ(content->rowSubtitle("Unsent Sales"), "All sales sent");
    EXPECT_EQ(content->profileName(), "Huda Salem");
    // Updating the text alone would not be enough: the button has to run the new callback and drop
    // the old one.
    content->rowAction("Unsent Sales")->click();
    EXPECT_EQ(newTaps, 1);
    EXPECT_EQ(oldTaps, 0);

    // Once the panel has gone, the next opening reads the rows as before.
    QPointer<KitOverlay> open(overlay);
    overlay->dismiss();
    // Waits in steps of 10 ms, at most about three seconds, and stops as soon as the overlay is
    // gone.
    for (int i = 0; i < 300 && open; ++i)
        QTest::qWait(10);
    ASSERT_FALSE(open);
    // With the panel deleted, the bar has to accept new options without reaching for the old
    // content.
    bar->setSettingsOptions(std::nullopt);
}

TEST(FloatingSideSheetType, PlacementUnderTheBar)
{
    // In a 1000 by 700 area the sheet is 320 by 370, set 12 from the right edge and 70 from the
    // top, so its left edge is at 668. The last argument mirrors it to 12 from the left.
    const auto ltr = FloatingSideSheetType::forSettings(QSizeF(1000, 700), 0, false);
    const QRectF r = ltr.place(QSizeF(1000, 700));
    EXPECT_EQ(r.size(), QSizeF(320, 370));
    EXPECT_DOUBLE_EQ(1000 - r.right(), 12);
    EXPECT_DOUBLE_EQ(r.top(), 70);
    const QRectF rtl = FloatingSideSheetType::forSettings(QSizeF(1000, 700), 0, true).place(QSizeF(1000, 700));
    EXPECT_DOUBLE_EQ(rtl.left(), 12);
    // The size has a lower bound of 280 by 300, which holds even when the area itself is smaller.
    const auto small = FloatingSideSheetType::forSettings(QSizeF(200, 250), 0, false);
    EXPECT_EQ(small.width, 280);
    EXPECT_EQ(small.height, 300);
}

TEST(SettingsHelpers, InitialsAndLightColours)
{
    // Blanks alone give no initials. Doubled spaces between names do not count as a name, so "sara
    // ali hassan" still gives "SA".
    EXPECT_EQ(getNameInitials("  "), "");
    EXPECT_EQ(getNameInitials("sara"), "S");
    EXPECT_EQ(getNameInitials("sara  ali hassan"), "SA");
    // The colour depends on the initials and the flag, so the same person keeps the same colour
    // from one call to the next.
    EXPECT_EQ(getRandomLightColor("SA", false), getRandomLightColor("SA", false));
    // The tolerance allows for the rounding of colour channels.
    EXPECT_NEAR(getRandomLightColor("SA", false).lightnessF(), 0.8, 0.01);
    EXPECT_NEAR(getRandomLightColor("SA", true).lightnessF(), 0.3, 0.01);
}

// Each block has its own Host, so a session, mode or language set in one does not carry over to
// the next.
TEST(AppCompactSettingsDrawer, EntriesTitlesAndToggles)
{
    {
        Host h(600);
        auto* d = AppCompactSettingsDrawer::build(&h.env);
        EXPECT_EQ(d->title(), "Not Defined");
        EXPECT_FALSE(d->tile("Admin settings"));
        EXPECT_TRUE(d->bottomActions().isEmpty());
        EXPECT_EQ(d->findChild<QLabel*>("drawerSubtitle")->text(), "Not Defined");
        // Built without a parent, so the test owns the drawer and deletes it while the environment
        // still exists.
        delete d;
    }
    {
        Host h(600);
        h.env.setSession(session(DeviceMode::store));
        auto* d = AppCompactSettingsDrawer::build(&h.env);
        EXPECT_EQ(d->title(), "Acme Foods");
        EXPECT_TRUE(d->tile("Admin settings"));
        EXPECT_TRUE(d->bottomActions().isEmpty());
        delete d;
    }
    {
        Host h(600);
        h.env.setSession(session(DeviceMode::personal));
        QList<SettingOptionConfig> page{{Glyph::printer, Qt::gray, Qt::black, "Reload Data", "Catalogue", "Go", [] {}}};
        QList<SettingOptionConfig> only{{Glyph::home, Qt::gray, Qt::black, "Home", "", "", [] {}}};
        // The last list takes the place of the standard entries and comes first, followed by the
        // page's own options. That gives two actions, "Home" and then "Reload Data".
        auto* d = AppCompactSettingsDrawer::build(&h.env, SettingProfileConfig{"Till 3", "POS", Glyph::store}, page, only);
        EXPECT_EQ(d->title(), "Till 3");
        ASSERT_EQ(d->actions().size(), 2);
        EXPECT_EQ(d->actions()[0].title, "Home");
        EXPECT_EQ(d->actions()[1].title, "Reload Data");
        // The size is asserted before the list is indexed, so a missing action ends the test
        // instead of reading past the end.
        ASSERT_EQ(d->bottomActions().size(), 1);
        EXPECT_TRUE(d->bottomActions()[0].isDestructive);
        EXPECT_TRUE(d->findChild<QLabel*>("drawerLogo")->property("showsProfileIcon").toBool());
        // Calls the action directly, which checks its link to the logout hook without going
        // through a tile.
        d->bottomActions()[0].onTap();
        EXPECT_TRUE(h.calls.contains("logout"));
        delete d;
    }
    {
        Host h(600);
        h.env.setThemeModeState(ThemeMode::system);
        h.env.setPlatformDark(true);
        h.env.setLanguage("ar");
        auto* d = AppCompactSettingsDrawer::build(&h.env);
        // The drawer's choice shows the look in force, so following a dark platform reads as
        // "dark".
        EXPECT_EQ(d->modeChoice()->selected().toString(), "dark");
        EXPECT_EQ(d->languageChoice()->selected().toString(), "ar");
        // In Arabic the way onward points left.
        EXPECT_EQ(d->tile("إعدادات الطابعة")->findChild<QLabel*>("chevron")->property("glyph").toInt(),
                  int(Glyph::chevronLeft));
        auto* toggle = AppThemeToggle(&h.env, true);
        // Unlike the drawer's choice, this toggle marks no segment while the mode follows the
        // system, hence -1.
        EXPECT_EQ(toggle->selectedIndex(), -1);
        EXPECT_EQ(toggle->height(), 30);
        // Segment 0 is the light look, and tapping it replaces the system mode with an explicit
        // one.
        toggle->tap(0);
        EXPECT_EQ(h.env.themeMode(), ThemeMode::light);
        auto* locale = AppLocaleToggle(&h.env, false);
        // Arabic is segment 0 and English segment 1, so the tap on 1 below switches to English.
        EXPECT_EQ(locale->selectedIndex(), 0);
        locale->tap(1);
        EXPECT_EQ(h.env.languageCode(), "en");
        delete toggle;
        delete locale;
        delete d;
    }
}

// The app turns the window's direction the moment the language changes, under the click that
// asked for it: the click changes the language once, to the segment it landed on.
TEST(KitPillToggle, AClickThatMirrorsTheToggleChangesItOnce)
{
    using tavrin::ui::KitPillToggle;
    for (const QString& start : {QStringLiteral("en"), QStringLiteral("ar")}) {
        SCOPED_TRACE(start.toStdString());
        QWidget host;
        host.setAttribute(Qt::WA_DontShowOnScreen);
        const auto directionOf = [](const QString& code) { return code == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight; };
        host.setLayoutDirection(directionOf(start));
        QStringList changes;
        auto* toggle = new KitPillToggle({{QStringLiteral("ar"), QStringLiteral("ع"), std::nullopt},
                                          {QStringLiteral("en"), QStringLiteral("EN"), std::nullopt}},
                                         start,
                                         [&](const QVariant& v) {
                                             changes << v.toString();
                                             // Turns the host while the click is still being
                                             // handled. A toggle that worked out the segment again
                                             // after this would find the other language under the
                                             // same point and switch back.
                                             host.setLayoutDirection(directionOf(v.toString()));
                                         },
                                         36, &host);
        // At 120 wide the two segments take 60 each, so a click at x = 30 lands in the middle of
        // the left one.
        toggle->setGeometry(0, 0, 120, 36);
        host.resize(120, 36);
        host.show();
        // The other language's segment stands on the left in either direction.
        QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(30, 18));
        const QString other = start == QLatin1String("en") ? QStringLiteral("ar") : QStringLiteral("en");
        // The list has to hold exactly one entry; a second change back would make it two.
        EXPECT_EQ(changes, QStringList{other});
    }
}
