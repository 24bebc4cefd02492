/*
 * Checks the binding between the kit's environment and the app: settings flow into the environment
 * and its setters flow back, a session snapshot is turned into the view the kit reads, and page
 * moves go to the navigator. The settings tests run a real bloc and repositories over an in-memory
 * store, so a change is followed through to what would be saved. Binding comes first in each of
 * them; only then do the environment's answers reflect the scope or the navigator.
 */
#include "core/app_session/domain/app_session_snapshot.h"
#include "core/settings/data/settings_data_sources.h"
#include "core/settings/view/settings_scope.h"
#include "core/settings/view/state/settings_bloc.h"
#include "core/routing/navigator.h"
#include "app/root/kit_environment_binding.h"
#include "features/design_system/view/design_system_page.h"
#include "features/design_system/view/design_system_pages.h"
#include "core/di/service_locator.h"

#include "support/test_dirs.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace tavrin;

TEST(KitEnvironmentBinding, FollowsTheSettingsScopeAndSendsRequestsToIt)
{
    auto store = std::make_shared<InMemoryPreferenceStore>();
    // The state starts with a language but no theme, which the environment has to read as
    // following the system.
    auto bloc = std::make_shared<SettingsBloc>(
        SettingsState::idle(QStringLiteral("en"), std::nullopt),
        std::make_shared<LocaleRepositoryImpl>(std::make_shared<LocaleDataSourceLocal>(store)),
        std::make_shared<ThemeRepositoryImpl>(std::make_shared<ThemeDataSourceLocal>(store)));
    SettingsScope scope(bloc);
    ui::KitEnvironment env;
    // Binding takes over the current values at once: the checks below pass without any settings
    // event.
    ui::bindSettings(env, scope);
    EXPECT_EQ(env.languageCode(), "en");
    EXPECT_EQ(env.themeMode(), ThemeMode::system);

    env.setLocale("ar"); // what the settings surfaces call
    env.setThemeMode(ThemeMode::dark);
    // Lets pending events run before the results are read, so the test does not demand that a
    // change lands inside the setter.
    QCoreApplication::processEvents();
    EXPECT_EQ(scope.locale(), "ar");
    EXPECT_EQ(scope.theme().themeMode, ThemeMode::dark);
    EXPECT_EQ(env.languageCode(), "ar");
    EXPECT_TRUE(env.isDark());
    // The request also reached the store, so the choice outlives the bloc.
    EXPECT_EQ(store->getString("settings.locale"), QStringLiteral("ar"));
}

TEST(KitEnvironmentBinding, DirectionAndBrightnessFollowTheSettings)
{
    auto store = std::make_shared<InMemoryPreferenceStore>();
    auto bloc = std::make_shared<SettingsBloc>(
        SettingsState::idle(QStringLiteral("en"), std::nullopt),
        std::make_shared<LocaleRepositoryImpl>(std::make_shared<LocaleDataSourceLocal>(store)),
        std::make_shared<ThemeRepositoryImpl>(std::make_shared<ThemeDataSourceLocal>(store)));
    SettingsScope scope(bloc);
    ui::KitEnvironment env;
    // Set before binding and left alone by the settings. It decides the last case: mode `system`
    // gives dark because the platform is dark, while `light` overrides it in the first.
    env.setPlatformDark(true);
    ui::bindSettings(env, scope);
    int changes = 0;
    QObject::connect(&env, &ui::KitEnvironment::changed, [&] { ++changes; });
    struct Case {
        const char* locale;
        ThemeMode mode;
        Qt::LayoutDirection direction;
        bool dark;
    };
    // The last case also has a region in its locale; "ar_SA" must give right-to-left just as plain
    // "ar" does.
    for (const Case& c : {Case{"ar", ThemeMode::light, Qt::RightToLeft, false},
                          Case{"en", ThemeMode::dark, Qt::LeftToRight, true},
                          Case{"ar_SA", ThemeMode::system, Qt::RightToLeft, true}}) {
        SCOPED_TRACE(c.locale);
        const int before = changes;
        // Both events are queued before the wait. The wait looks at the theme, the later of the
        // two, and at the idle state, so the values are not read halfway through.
        bloc->add(SettingsEvent::updateLocale(QLocale(QString::fromLatin1(c.locale))));
        bloc->add(SettingsEvent::updateTheme(AppTheme{}.copyWith(c.mode)));
        ASSERT_TRUE(tavrin::testing::waitUntil([&] {
            return bloc->state().kind == SettingsState::Kind::idle && bloc->state().appTheme &&
                   bloc->state().appTheme->themeMode == c.mode;
        }));
        EXPECT_EQ(env.direction(), c.direction);
        EXPECT_EQ(env.isDark(), c.dark);
        EXPECT_EQ(env.theme().isDark(), c.dark);
        // Compared with the count before this case, because the counter runs on through the loop.
        // How many signals a change sends is left open.
        EXPECT_GT(changes, before);
    }
}

TEST(KitEnvironmentBinding, SnapshotFields)
{
    session::AppSessionSnapshot s;
    s.deviceMode = DeviceMode::store;
    s.user.name = "Sara";
    authenticate::TenantEntity t;
    t.companyNameEn = "Acme";
    t.companyNameAr = "أكمي";
    t.logoSquarePath = "https://cdn.example/logo.png";
    t.role = "Manager";
    s.activeTenant = t;
    authenticate::LocationEntity l;
    l.nameEn = "Olaya";
    l.nameAr = "العليا";
    s.boundLocation = l;
    const SessionView k = session::sessionViewOf(s);
    EXPECT_EQ(k.deviceMode, DeviceMode::store);
    EXPECT_TRUE(k.isDeviceBound());
    EXPECT_TRUE(k.canSeeAdminEntry());
    // The flag picks the language: true reads the English names, false the Arabic ones. The tenant
    // gives the title and the location the subtitle.
    EXPECT_EQ(k.headerIdentity(true).title, "Acme");
    EXPECT_EQ(k.headerIdentity(false).subtitle, "العليا");
    // The kit's view and the session's own extension each offer a header; these two checks keep
    // them from drifting apart.
    EXPECT_EQ(k.headerIdentity(true).title, session::AppSessionSnapshotExt(s).headerIdentity(true).title);
    EXPECT_EQ(k.headerIdentity(true).subtitle, session::AppSessionSnapshotExt(s).headerIdentity(true).subtitle);
}

TEST(KitEnvironmentBinding, NavigationGoesThroughTheRouter)
{
    QWidget window;
    window.resize(1000, 700);
    // The window is declared first, so the navigator is destroyed before it and leaves its parent.
    // In the other order the window would delete an object that lives on the stack.
    Navigator nav(nullptr, &window);
    nav.resize(1000, 700);
    nav.registerPage(AppRoute::landing, [](const RouterState&) { return new QWidget; });
    ServiceLocator sl;
    design_system::registerDesignSystemPages(nav, sl);
    ui::KitEnvironment env;
    EXPECT_EQ(env.rootNavigator(), nullptr) << "none before the root binds it";
    ui::bindNavigator(env, nav);
    EXPECT_EQ(env.rootNavigator(), &nav);
    env.goLanding();
    EXPECT_EQ(nav.currentRoute(), AppRoute::landing);
    nav.push(AppRoute::designSystem);
    EXPECT_EQ(nav.currentRoute(), AppRoute::designSystem);
    QWidget* page = nav.currentPage();
    ASSERT_TRUE(page);
    // The current page may be the design system page itself or a widget that holds it, so both are
    // accepted.
    EXPECT_TRUE(qobject_cast<design_system::DesignSystemPage*>(page) || page->findChild<design_system::DesignSystemPage*>());
    // Popping reports whether a page went away: true from two pages down to one, false below when
    // only the first is left.
    EXPECT_TRUE(env.popPage(nav.currentPage()));
    EXPECT_EQ(nav.currentRoute(), AppRoute::landing);
    EXPECT_FALSE(env.popPage(nav.currentPage())); // the first page stays
    env.openAdminPanel(&window); // no admin page yet: the router's own page, on top
    EXPECT_EQ(nav.currentRoute(), AppRoute::adminPanel);
    // Landing plus the admin page: the panel was pushed on top and did not replace what was there.
    EXPECT_EQ(nav.depth(), 2);
}
