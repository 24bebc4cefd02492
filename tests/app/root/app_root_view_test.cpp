/*
 * Drives the real root view over a fixture app and checks how it follows language, theme, session,
 * window size and the app's clock, and how it refuses a locator that lacks a service. Most changes
 * go in as settings events or resizes and take effect on a later turn of the event loop, so the
 * tests wait for the new state before checking it. Layout direction, palette, localization,
 * keyboard visibility and the kit environment are shared by the whole process, so a test that
 * changes them can affect the next one.
 */
#include "app/root/app_root_view.h"
#include "app/root/onscreen_keyboard_host.h"
#include "core/constant/session_view.h"
#include "core/di/shared_scope.h"
#include "core/landing/landing_parts.h"
#include "core/printing/data/printer_config_datasource.h"
#include "core/time/clock.h"
#include "features/admin/view/state/admin_session_bloc.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/settings/data/settings_data_sources.h"
#include "core/settings/view/state/settings_bloc.h"
#include "core/storage/preference_store.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "support/session/fake_session_repository.h"
#include "support/session/session_fixtures.h"
#include "core/l10n/localization.h"
#include "core/routing/navigation_service.h"
#include "core/routing/navigator.h"
#include "core/routing/page_transition.h"
#include "support/test_dirs.h"
#include "root_app.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPropertyAnimation>
#include <QScopeGuard>
#include <QLayout>
#include <QToolButton>
#include <QLabel>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace tavrin;

// applyLocale works at once, with no start() and no wait: each check reads the result straight
// after the call. The direction is checked on the application, the root and the navigator, because
// a widget with a direction of its own would not follow the others.
TEST(AppRootView, ArabicTurnsTheWholeWindowRightToLeft)
{
    tavrin::testing::RootApp app;
    AppRootView& root = app.build();
    EXPECT_EQ(NavigationService::rootNavigator(), root.navigator());
    root.applyLocale(QLocale(QLocale::Arabic));
    EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(root.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(root.navigator()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(root.font().families().value(0), "Almarai");
    EXPECT_TRUE(root.theme().arabicScript);
    root.applyLocale(QLocale(QLocale::French)); // unsupported: English
    EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(root.font().families().value(0), "Poppins");
    // The order matters: Almarai leads, and Poppins behind it serves the glyphs Almarai lacks.
    EXPECT_EQ(AppRootView::fontFamiliesFor(QLocale(QLocale::Arabic)), (QStringList{"Almarai", "Poppins"}));
}

namespace {

// The language and theme go straight into the bloc's starting state; the store behind the
// repositories starts empty and is not written here. Both repositories share that one store. A
// nullopt stands for a choice the user has not made.
std::shared_ptr<SettingsBloc> settingsWith(std::optional<QString> locale, std::optional<AppTheme> theme)
{
    auto store = std::make_shared<InMemoryPreferenceStore>();
    return std::make_shared<SettingsBloc>(
        SettingsState::idle(std::move(locale), theme),
        std::make_shared<LocaleRepositoryImpl>(std::make_shared<LocaleDataSourceLocal>(store)),
        std::make_shared<ThemeRepositoryImpl>(std::make_shared<ThemeDataSourceLocal>(store)));
}

} // namespace

// The checks after build() have no wait, so the saved choice must already be in force when the
// root is returned. Only the later switch, sent as events, is waited for.
TEST(AppRootView, FollowsTheSavedLanguageAndThemeMode)
{
    tavrin::testing::RootApp app;
    AppTheme dark;
    dark.themeMode = ThemeMode::dark;
    auto settings = settingsWith(QStringLiteral("ar"), dark);
    AppRootView& root = app.build(settings);
    EXPECT_EQ(Localization::instance().languageCode(), "ar");
    EXPECT_EQ(root.layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(root.theme().isDark());

    AppTheme light;
    light.themeMode = ThemeMode::light;
    settings->add(SettingsEvent::updateTheme(light));
    settings->add(SettingsEvent::updateLocale(QLocale(QLocale::English)));
    // The language and the theme are two separate events, so the wait asks for both; with one
    // alone the other could still be on its way.
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return !root.theme().isDark() && Localization::instance().languageCode() == "en"; }));
    EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
}

TEST(AppRootView, QtsOwnDialogsOpenInTheAppsLanguageAndTheme)
{
    tavrin::testing::RootApp app;
    AppTheme dark;
    dark.themeMode = ThemeMode::dark;
    auto settings = settingsWith(QStringLiteral("ar"), dark);
    AppRootView& root = app.build(settings);
    ASSERT_TRUE(root.theme().isDark());

    // A standard dialog as the print dialog and the update check open it: a window of its own.
    const auto openBox = [] {
        // The box gets no parent, so it cannot inherit the palette or style sheet from the root.
        // What it shows must come from the application or be given to it when it opens.
        auto box = std::make_unique<QMessageBox>(QMessageBox::Information, QStringLiteral("t"), QStringLiteral("m"),
                                                 QMessageBox::Cancel);
        box->show();
        return box;
    };
    auto box = openBox();
    EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), QStringLiteral("ألغِ")) << "Qt's own Arabic";
    EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(box->palette().color(QPalette::Window), root.theme().palette().color(QPalette::Window));
    // Lightness runs from 0 to 255, so 128 splits it in the middle: below is dark here, above is
    // light after the switch.
    EXPECT_LT(box->palette().color(QPalette::Window).lightness(), 128) << "dark like the app";
    EXPECT_FALSE(box->styleSheet().isEmpty());

    AppTheme light;
    light.themeMode = ThemeMode::light;
    settings->add(SettingsEvent::updateTheme(light));
    settings->add(SettingsEvent::updateLocale(QLocale(QLocale::English)));
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return !root.theme().isDark() && Localization::instance().languageCode() == "en"; }));
    // The button's text has a wait of its own, because the language code can change before the
    // open dialog has its new text.
    EXPECT_TRUE(tavrin::testing::waitUntil([&] { return box->button(QMessageBox::Cancel)->text() == QStringLiteral("Cancel"); }))
        << "an open dialog follows the switch: " << box->button(QMessageBox::Cancel)->text().toStdString();
    // The text was checked on the box as it stayed open; the light palette is checked only after
    // it is hidden and shown again.
    box->hide();
    box->show();
    EXPECT_GT(box->palette().color(QPalette::Window).lightness(), 128) << "shown again: light";

    // A dialog with a look of its own keeps it.
    QDialog own;
    // Set before show(), so the dialog already has its own sheet when it opens.
    own.setStyleSheet(QStringLiteral("QDialog { background: red; }"));
    own.show();
    EXPECT_EQ(own.styleSheet(), QStringLiteral("QDialog { background: red; }"));
}

// The host holds the root in a window of its own, and the modals stand over that window beside
// the root: they take the root's look, and a switch reaches them.
TEST(AppRootView, AModalOverTheHostsWindowTakesTheRootsLookAndFollowsASwitch)
{
    tavrin::testing::RootApp app;
    AppTheme light;
    light.themeMode = ThemeMode::light;
    auto settings = settingsWith(QStringLiteral("en"), light);
    AppRootView& root = app.build(settings);
    QWidget host;
    // Lets the host be shown and laid out as a real window without appearing on the screen.
    host.setAttribute(Qt::WA_DontShowOnScreen);
    (new QVBoxLayout(&host))->addWidget(&root);
    host.resize(1280, 800);
    host.show();
    EXPECT_TRUE(host.styleSheet().isEmpty()) << "the host's window keeps its own look";

    auto* panel = new QScrollArea;
    auto* tall = new QWidget;
    // Content 3000 high in a panel 300 high needs a vertical scroll bar, whose width then tells
    // whether the theme's style sheet has reached the panel.
    tall->setMinimumHeight(3000);
    panel->setWidget(tall);
    // The callback places the panel from the window's rectangle: with a corner at (0, 0) it gives
    // a 300 by 300 square at (100, 100).
    ui::ModalRoute* route = ui::ModalNavigator::of(&root)->push(panel, [](const QRect& w, const QWidget*) {
        return QRect(w.x() + 100, w.y() + 100, 300, 300);
    });
    ASSERT_TRUE(route);
    ASSERT_EQ(route->parentWidget(), &host) << "the modal stands over the host's window";
    // Runs the posted layout and style events before the sizes and colours below are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(route->styleSheet(), root.styleSheet());
    EXPECT_EQ(panel->verticalScrollBar()->sizeHint().width(), 8) << "the theme's thin bar, not the platform's";
    EXPECT_EQ(route->palette().color(QPalette::Window), root.palette().color(QPalette::Window));

    AppTheme dark;
    dark.themeMode = ThemeMode::dark;
    settings->add(SettingsEvent::updateTheme(dark));
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return root.theme().isDark(); }));
    EXPECT_EQ(route->styleSheet(), root.styleSheet()) << "the switch reaches the open modal";
    EXPECT_EQ(route->palette().color(QPalette::Window), root.palette().color(QPalette::Window));
    EXPECT_EQ(panel->verticalScrollBar()->sizeHint().width(), 8);
    ui::ModalNavigator::of(&root)->pop();
    // Adding the root to the layout made it the host's child, but the app owns it. The host is
    // declared after the app and so dies first; it would delete the root, and the app would then
    // delete it again. The modal is closed before this, while its window is still whole.
    host.layout()->removeWidget(&root);
    root.setParent(nullptr);
}

// The theme builder is checked by itself first, then the root that gets the same colours through
// the session. Only the primary colour is compared, against a theme built with no snapshot at all.
TEST(AppRootView, TenantColoursReThemeTheWindowWhenBothAreValid)
{
    using namespace tavrin::session;
    using namespace tavrin::session::testing;
    const QWidget w;
    const auto builtIn = buildDynamicTheme(&w, QLocale(QLocale::English), false, nullptr);
    auto t = tenant("acme");
    t.primaryColor = "#0A7E3C";
    t.secondaryColor = "#F0A000";
    auto withColours = snapshot(DeviceMode::store, t);
    EXPECT_NE(buildDynamicTheme(&w, QLocale(QLocale::English), false, &withColours).scheme.primary,
              builtIn.scheme.primary);
    EXPECT_EQ(buildDynamicTheme(&w, QLocale(QLocale::English), false, &withColours, false).scheme.primary,
              builtIn.scheme.primary); // the set-up wizard asks for no tenant colours
    // The primary colour is still valid here, yet the built-in one must come back: one bad colour
    // drops the pair.
    t.secondaryColor = "not a colour";
    auto broken = snapshot(DeviceMode::store, t);
    EXPECT_EQ(buildDynamicTheme(&w, QLocale(QLocale::English), false, &broken).scheme.primary, builtIn.scheme.primary);

    // The root view follows the session's snapshot.
    auto repo = std::make_shared<FakeSessionRepository>();
    // Made valid again before it goes into the fake repository, or the root would have nothing to
    // change to.
    t.secondaryColor = "#F0A000";
    repo->stored = snapshot(DeviceMode::store, t);
    auto tokens = std::make_shared<FakeTokenLink>();
    tavrin::testing::RootApp app([&](ServiceLocator& sl) {
        sl.overrideForTest<AppSessionRepository>(repo);
        sl.overrideForTest<SessionTokenLink>(tokens);
    });
    AppRootView& root = app.build();
    auto appSession = app.session();
    // If the snapshot were already there, the next check for the built-in colours would say
    // nothing about the time before the restore, so the test stops.
    ASSERT_EQ(appSession->snapshot(), nullptr); // still restoring: the built-in colours
    EXPECT_EQ(root.theme().scheme.primary, builtIn.scheme.primary);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return root.theme().scheme.primary != builtIn.scheme.primary; }));
}

TEST(OnscreenKeyboardHost, ShowsAtMost840WideInsetsThePageAndCloses)
{
    tavrin::testing::RootApp app;
    AppRootView& root = app.build();
    // Wider than 840, so that the keyboard's upper limit is what decides its width; the resize to
    // 600 further down tests the other case, where the window does.
    root.resize(2000, 1000);
    root.start();
    root.show();
    auto* host = root.onscreenKeyboard();
    ASSERT_TRUE(host);
    EXPECT_FALSE(host->isVisible());
    auto& visibility = OnscreenKeyboardVisibility::instance();
    visibility.set(true);
    EXPECT_TRUE(host->isVisible());
    EXPECT_EQ(host->width(), 840);
    // QRect::bottom() is top plus height minus one, so a keyboard flush with the lower edge of
    // this 1000 high window ends at 999.
    EXPECT_EQ(host->geometry().bottom(), root.height() - 1);
    EXPECT_EQ(root.layout()->contentsMargins().bottom(), 360); // the page sees the keyboard's height
    host->findChild<QToolButton*>("keyboardMoveToTop")->click();
    EXPECT_EQ(host->y(), 0);
    // Centred: (2000 - 840) / 2 leaves 580 on either side.
    EXPECT_EQ(host->x(), (2000 - 840) / 2);
    host->findChild<QToolButton*>("keyboardClose")->click();
    EXPECT_FALSE(visibility.isVisible());
    EXPECT_FALSE(host->isVisible());
    EXPECT_EQ(root.layout()->contentsMargins().bottom(), 0);
    root.resize(600, 800);
    visibility.set(true);
    EXPECT_EQ(host->width(), 600);
    // The visibility is one instance for the process; left on, it would have the keyboard showing
    // at the start of a later test.
    visibility.set(false);
}

TEST(AppRootView, BuiltScreensOpenThroughTheirRoutes)
{
    tavrin::testing::RootApp app;
    AppRootView& root = app.build();
    root.resize(1280, 800);
    root.show();
    root.navigator()->go(AppRoute::designSystem);
    ASSERT_TRUE(root.navigator()->currentPage());
    // inherits() compares the class name, namespace included, as text. The page headers are not
    // needed here, but renaming a page class or its namespace breaks these checks at run time, not
    // at compile time.
    EXPECT_TRUE(root.navigator()->currentPage()->inherits("tavrin::design_system::DesignSystemPage"));
    root.navigator()->go(AppRoute::layoutShowcase);
    EXPECT_TRUE(root.navigator()->currentPage()->inherits("tavrin::design_system::LayoutShowcasePage"));
    root.navigator()->go(AppRoute::orders);
    EXPECT_TRUE(root.navigator()->currentPage()->inherits("tavrin::orders::OrdersPage"));
    root.navigator()->go(AppRoute::inventory);
    EXPECT_TRUE(root.navigator()->currentPage()->inherits("tavrin::inventory::InventoryScreen"));
    // A route without a screen of its own shows the router's message, never an empty window.
    for (int i = 0; i < kAppRouteCount; ++i) {
        // The cast relies on the routes being numbered from 0 to kAppRouteCount - 1 without gaps.
        const auto route = static_cast<AppRoute>(i);
        if (root.navigator()->hasPage(route))
            continue;
        SCOPED_TRACE(toString(route).toStdString());
        root.navigator()->go(route);
        // The navigator may end up on another route than the one asked for; the message page is
        // expected only where it stayed on this one.
        if (root.navigator()->currentRoute() == route) {
            EXPECT_EQ(root.navigator()->currentPage()->objectName(), "routerMessagePage");
        }
    }
}

TEST(AppRootView, AResizeAcrossATierReThemesOnTheNextTurn)
{
    tavrin::testing::RootApp app;
    AppRootView& root = app.build(settingsWith(QStringLiteral("en"), std::nullopt));
    root.resize(1280, 800);
    root.show();
    // The desktop tier must be settled first, or the density saved next could be that of an
    // earlier theme.
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return root.theme().tier == ui::DeviceClass::desktop; }));
    // A copy, since the theme it is read from changes with the resize.
    const ui::AppDensity desktopDensity = root.theme().appDensity();
    root.resize(500, 800);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return root.theme().tier == ui::DeviceClass::mobile; }));
    // Compared with a mobile text theme built here, not with a fixed number, so a change to the
    // type sizes needs no change in this test.
    EXPECT_EQ(root.theme().text[ui::TextRole::bodyMedium].size,
              ui::buildTextTheme(ui::DeviceClass::mobile, ui::fontFamilyFor(false), ui::fallbackFontsFor(false), false)
                  [ui::TextRole::bodyMedium].size);
    EXPECT_NE(root.theme().appDensity(), desktopDensity);
}

TEST(AppRootView, SystemModeFollowsThePlatformsLiveDarkSetting)
{
    tavrin::testing::RootApp app;
    AppTheme system;
    system.themeMode = ThemeMode::system;
    AppRootView& root = app.build(settingsWith(QStringLiteral("en"), system));
    // The test needs a light platform palette to start from; with a dark one the switch below
    // would change nothing.
    ASSERT_FALSE(root.theme().isDark());
    const QPalette platform = QGuiApplication::palette();
    // Puts the palette back even when an assertion returns early. It is declared after the app, so
    // it runs while the root still exists.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(platform); });
    QPalette dark = platform;
    // A grey of 32 out of 255 in each channel. Only the window colour is changed, so that alone
    // must be enough for the root to count the platform as dark.
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    QApplication::setPalette(dark);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return root.theme().isDark(); }));
    QApplication::setPalette(platform);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return !root.theme().isDark(); }));
}

TEST(AppRootView, AThemeChangeFadesTheOldLookOutUnlessMotionIsReduced)
{
    tavrin::testing::RootApp app;
    AppTheme light;
    light.themeMode = ThemeMode::light;
    auto settings = settingsWith(QStringLiteral("en"), light);
    AppRootView& root = app.build(settings);
    root.resize(640, 480);
    root.show();
    AppTheme dark;
    dark.themeMode = ThemeMode::dark;
    settings->add(SettingsEvent::updateTheme(dark));
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return root.theme().isDark(); }));
    // The theme is already dark when the fade is looked up: the new look is in place underneath
    // while the old one fades over it.
    QWidget* fade = root.themeCrossFade();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->geometry(), root.rect());
    auto* animation = fade->findChild<QPropertyAnimation*>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->duration(), 240);
    EXPECT_EQ(animation->endValue().toDouble(), 0.0);
    // Asks the root again and does not use the fade pointer, which may point to a deleted widget
    // once the animation is over.
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return root.themeCrossFade() == nullptr; }, 2000));

    root.kitEnvironment()->setReduceMotion(true);
    // The kit environment is shared beyond this root, so reduced motion is turned off again on
    // every way out of the test.
    const auto restore = qScopeGuard([&] { root.kitEnvironment()->setReduceMotion(false); });
    settings->add(SettingsEvent::updateTheme(light));
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return !root.theme().isDark(); }));
    // Checked as soon as the theme is light, when a fade that had been started would still be
    // running its 240 ms.
    EXPECT_EQ(root.themeCrossFade(), nullptr);
}

namespace {

// One of the root's needs, copied from a filled locator into another.
struct Need {
    QString type;
    // Takes both locators, but an entry may ignore the first: the shared scope and the landing
    // parts are registered afresh in the target, not carried over.
    std::function<void(ServiceLocator& from, ServiceLocator& to)> copy;
};

template <class T>
Need need(const char* type)
{
    // The target gets what the source gives out for T, under the same type. The name must be
    // spelled as the locator spells it in its message, because the tests look for that text.
    return {QString::fromLatin1(type), [](ServiceLocator& from, ServiceLocator& to) { to.registerSingleton<T>(from.get<T>()); }};
}

std::vector<Need> rootNeeds()
{
    // A service newly asked for by the root's constructor has to be added here, or the locator
    // filled from this list will no longer be enough to build it.
    return {need<session::AppSessionBloc>("AppSessionBloc"), need<SessionViewSource>("SessionViewSource"),
            need<authenticate::AuthBloc>("AuthBloc"), need<admin::AdminSessionBloc>("AdminSessionBloc"),
            need<Clock>("Clock"), need<TimerFactory>("TimerFactory"),
            // The scope the root shares with its pages reads the locator it sits in.
            {QStringLiteral("SharedScope"), [](ServiceLocator&, ServiceLocator& to) { SharedScope::registerIn(to); }},
            // What the areas' hooks put on the landing, one set per root.
            {QStringLiteral("LandingParts"), [](ServiceLocator&, ServiceLocator& to) { landing::LandingParts::registerIn(to); }}};
}

// What the locator says when asked for a type it does not hold; empty when nothing was thrown.
template <class Build>
QString refusal(Build build)
{
    // Only std::logic_error counts as a refusal; an exception of another kind passes through and
    // fails the test.
    try {
        build();
    } catch (const std::logic_error& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace

// The kit runs on the app's clock and timers, the seams' fake time: a flash card or a page move
// moves as the app's time does; the gone root gives the kit back what it ran on before.
TEST(AppRootView, TheKitRunsOnTheAppsClockAndTimers)
{
    tavrin::testing::RootApp app;
    // A year far from the real one, so the check on 2031 below can tell the app's fake clock from
    // the system's.
    app.time->setNow(QDateTime(QDate(2031, 5, 4), QTime(9, 0), Qt::UTC));
    ui::KitEnvironment* kit = ui::defaultKitEnv();
    // Kept as an address, because the last check asks for the very same clock object, not for one
    // that shows the same time.
    const Clock* before = &kit->clock();
    AppRootView& root = app.build();
    EXPECT_EQ(root.kitEnvironment(), kit);
    EXPECT_EQ(kit->clock().now(), app.sl.get<Clock>()->now());
    EXPECT_EQ(kit->clock().now().date().year(), 2031);
    bool fired = false;
    auto timer = kit->timers().create();
    QObject::connect(timer.get(), &Timer::timeout, [&] { fired = true; });
    timer->setSingleShot(true);
    timer->start(1000);
    // 999 of the 1000 ms must not fire the timer; the one that follows must. No real time passes,
    // so the limit can be tested exactly.
    app.time->advance(999);
    EXPECT_FALSE(fired);
    app.time->advance(1);
    EXPECT_TRUE(fired) << "the kit's timers are the app's";
    // The timer came from the app's factory, so it goes before the root does and the kit changes
    // back.
    timer.reset();
    app.root.reset();
    EXPECT_EQ(&kit->clock(), before);
}

TEST(AppRootView, ALocatorMissingOneOfTheRootsNeedsRefusesToBuildIt)
{
    tavrin::testing::RootApp app;
    const std::vector<Need> needs = rootNeeds();
    // Each pass leaves out one need: with the eight listed, a partial locator holds the other
    // seven, so the refusal can only be about the one left out.
    for (std::size_t missing = 0; missing < needs.size(); ++missing) {
        SCOPED_TRACE(needs[missing].type.toStdString());
        ServiceLocator partial;
        for (std::size_t i = 0; i < needs.size(); ++i)
            if (i != missing)
                needs[i].copy(app.sl, partial);
        // When the constructor throws, the root's destructor does not run, so whatever it had
        // already put in the shared scope must be taken back by other means; the check below looks
        // for the session bloc there.
        const QString refused = refusal([&] { AppRootView root(partial, {}); });
        EXPECT_TRUE(refused.contains(needs[missing].type + QStringLiteral(" is not registered"))) << refused.toStdString();
        // In the pass that leaves out the scope itself there is none to ask.
        if (partial.isRegistered<SharedScope>()) {
            EXPECT_FALSE(partial.get<SharedScope>()->has<session::AppSessionBloc>()) << "a root that failed to build shares nothing";
        }
    }
    // With every one of them the root stands.
    ServiceLocator all;
    for (const Need& n : needs)
        n.copy(app.sl, all);
    // An empty answer means that nothing was thrown; the root lives only inside the lambda and is
    // gone when it returns.
    EXPECT_EQ(refusal([&] { AppRootView root(all, {}); }), QString());
}

TEST(AppRootView, APageWhoseServicesAreNotRegisteredIsRefusedNotShownBlank)
{
    tavrin::testing::RootApp app;
    ServiceLocator partial; // what the root itself needs, the landing's printer name, and nothing for the other pages
    for (const Need& n : rootNeeds())
        n.copy(app.sl, partial);
    need<printing::PrinterConfigDatasource>("PrinterConfigDatasource").copy(app.sl, partial);
    struct Case {
        AppRoute route;
        const char* missing; // the first service the page asks for
    };
    for (const Case& c : {Case{AppRoute::splash, "AppSessionPrefs"}, Case{AppRoute::tasksLanding, "TasksBloc"},
                          Case{AppRoute::deviceSetup, "LocationBindingBloc"}, Case{AppRoute::posLanding, "PosOrdersBloc"}}) {
        SCOPED_TRACE(routeName(c.route).toStdString());
        // Built outside refusal(), so a throw from the constructor fails the test and is not taken
        // for the page's refusal. Each pass has a new root over the same locator.
        AppRootView root(partial, {});
        root.resize(1280, 800);
        // The page is built during go(), and the locator's exception has to come out through the
        // navigator; if it were swallowed there, the text would be empty and the check would fail.
        const QString refused = refusal([&] { root.navigator()->go(c.route); });
        EXPECT_TRUE(refused.contains(QString::fromLatin1(c.missing) + QStringLiteral(" is not registered")))
            << refused.toStdString();
    }
}
