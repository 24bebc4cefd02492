/*
 * Checks that building a root connects the process-wide kit environment to the app's settings,
 * image caches, session, page stack and sign-out, and that destroying the root cuts those ties.
 * Several tests keep the settings bloc outside an inner block that holds the root, so they can
 * look at both sides after the root is gone. The default environment and the active language
 * outlive a single test, so tests set what they depend on and put the language back.
 */
#include "app/root/app_root_view.h"
#include "app/root/kit_wiring.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/helpers/loopback_http.h"
#include "core/helpers/named_file_cache.h"
#include "core/l10n/localization.h"
#include "core/routing/navigator.h"
#include "core/routing/page_transition.h"
#include "core/settings/data/settings_data_sources.h"
#include "core/settings/view/settings_scope.h"
#include "core/settings/view/state/settings_bloc.h"
#include "core/storage/preference_store.h"
#include "core/storage/secure_store.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/common/image_stores.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "support/session/use_cases.h"
#include "support/session/fake_auth.h"
#include "support/session/fake_session_repository.h"
#include "support/session/session_fixtures.h"
#include "support/test_dirs.h"
#include "root_app.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using tavrin::testing::waitUntil;

namespace {

// Gives the bloc its starting state directly; the store beneath is empty and is not read for it.
// Passing nullopt stands for a value that was never saved.
std::shared_ptr<SettingsBloc> settingsWith(std::optional<QString> locale, std::optional<AppTheme> theme)
{
    auto store = std::make_shared<InMemoryPreferenceStore>();
    return std::make_shared<SettingsBloc>(
        SettingsState::idle(std::move(locale), theme),
        std::make_shared<LocaleRepositoryImpl>(std::make_shared<LocaleDataSourceLocal>(store)),
        std::make_shared<ThemeRepositoryImpl>(std::make_shared<ThemeDataSourceLocal>(store)));
}

AppTheme themed(ThemeMode mode)
{
    AppTheme t;
    t.themeMode = mode;
    return t;
}

// Encodes a real PNG in memory, so the image store has something to decode. The size is the part
// the test recognises later.
QByteArray pngOf(QSize size)
{
    QImage img(size, QImage::Format_ARGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

} // namespace

TEST(KitWiring, KitReadsTheSavedLanguageAndThemeModeOfTheRootsSettings)
{
    // Has no parent and is not part of the root, so what it reads comes from the shared
    // environment and not from the widget tree.
    QWidget probe;
    // Created outside the block because it has to outlive the root: the last part changes it once
    // nobody should be listening.
    auto settings = settingsWith(QStringLiteral("en"), themed(ThemeMode::dark));
    {
        tavrin::testing::RootApp app;
        (void)app.build(settings);
        EXPECT_FALSE(ui::Ctx::isAr(&probe));
        EXPECT_EQ(ui::Ctx::theme(&probe), ThemeMode::dark);

        settings->add(SettingsEvent::updateTheme(themed(ThemeMode::light)));
        settings->add(SettingsEvent::updateLocale(QLocale(QLocale::Arabic)));
        ASSERT_TRUE(waitUntil([&] { return ui::Ctx::theme(&probe) == ThemeMode::light; }));
        ASSERT_TRUE(waitUntil([&] { return ui::Ctx::isAr(&probe); }));
        EXPECT_TRUE(Localization::instance().isArabic()); // one active language for kit and app
    }
    // Gone with its root: the settings no longer reach the kit.
    settings->add(SettingsEvent::updateTheme(themed(ThemeMode::dark)));
    // Waits for the bloc itself to turn dark first. Without that, the kit could still be light
    // merely because the change had not happened yet.
    ASSERT_TRUE(waitUntil([&] { return settings->state().appTheme->themeMode == ThemeMode::dark; }));
    QCoreApplication::processEvents();
    // Still the last value the root passed on, light, though the settings now say dark.
    EXPECT_EQ(ui::Ctx::theme(&probe), ThemeMode::light);
    Localization::instance().setActiveLocale(QLocale(QLocale::English));
}

// Loads a picture, a missing file, a file that is not a picture, and the first picture again. Both
// failures must answer with nothing rather than stay silent, as a caller would otherwise wait
// forever.
TEST(KitWiring, ImageStoreAnswersWithThePictureOrNothing)
{
    tavrin::testing::LoopbackHttp server;
    server.serve("/logo.png", {200, pngOf(QSize(7, 5))});
    server.serve("/gone.png", {404, "no"});
    server.serve("/text.png", {200, "not a picture"});
    // A fresh folder per run, so the first load cannot be answered from an earlier run's files and
    // the hit count at the end holds.
    QTemporaryDir dir;
    NamedFileCache cache({QStringLiteral("wiringImages"), 10, 3600, dir.path()});
    CachedImageStore store(cache);

    struct Case {
        const char* path;
        std::optional<QSize> size;
    };
    for (const Case& c : {Case{"/logo.png", QSize(7, 5)}, Case{"/gone.png", std::nullopt},
                          Case{"/text.png", std::nullopt}, Case{"/logo.png", QSize(7, 5)}}) {
        SCOPED_TRACE(c.path);
        // Counted instead of flagged: after the first answer one more pass of the event loop gives
        // a second callback the chance to show up.
        int answers = 0;
        std::optional<QImage> got;
        store.load(QString::fromLatin1(c.path), QUrl(server.url(QString::fromLatin1(c.path))),
                   [&](std::optional<QImage> img) {
                       ++answers;
                       got = std::move(img);
                   });
        ASSERT_TRUE(waitUntil([&] { return answers > 0; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(got.has_value(), c.size.has_value());
        // Checks both sides before dereferencing, as the mismatch above is not fatal and the loop
        // goes on.
        if (got && c.size) {
            EXPECT_EQ(got->size(), *c.size);
        }
    }
    EXPECT_EQ(server.hits("/logo.png"), 1); // the second load comes from the cache
}

TEST(KitWiring, RootPutsTheAppCachesBehindTheKitsPictures)
{
    // Clears the shared stores first, so ones left by an earlier test cannot make this pass.
    // Casting an empty pointer gives null, which would fail the checks.
    ui::defaultKitEnv()->setImageStores({});
    tavrin::testing::RootApp app;
    (void)app.build();
    EXPECT_TRUE(std::dynamic_pointer_cast<CachedImageStore>(ui::defaultKitEnv()->imageStores().tenantLogos));
    EXPECT_TRUE(std::dynamic_pointer_cast<CachedImageStore>(ui::defaultKitEnv()->imageStores().itemImages));
}

TEST(KitWiring, PopWithNoModalOpenPopsThePage)
{
    tavrin::testing::RootApp app;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Built without a parent and then owned by the window through the layout. The window is
    // declared after `app`, so it takes the root down while the locator is still alive.
    auto* root = new AppRootView(app.sl, {});
    layout->addWidget(root); // moved into the host's window after it was built
    window.resize(1280, 800);
    window.show();
    root->navigator()->go(AppRoute::designSystem);
    root->navigator()->push(AppRoute::layoutShowcase);
    // Read with the showcase on top, so a pop of one page has to give exactly one less.
    const int depth = root->navigator()->depth();
    // Compares the class by its meta-object name, so the page types need not be included here.
    ASSERT_TRUE(root->navigator()->currentPage()->inherits("tavrin::design_system::LayoutShowcasePage"));
    ui::Ctx::safePop(root->navigator()->currentPage());
    // The pop is allowed to finish later, so the depth is waited for and not read straight after
    // the call.
    ASSERT_TRUE(waitUntil([&] { return root->navigator()->depth() == depth - 1; }));
    EXPECT_TRUE(root->navigator()->currentPage()->inherits("tavrin::design_system::DesignSystemPage"));
}

TEST(KitWiring, CompositesFollowTheSettingsAndAskThemBack)
{
    auto settings = settingsWith(QStringLiteral("ar"), themed(ThemeMode::dark));
    {
        tavrin::testing::RootApp app;
        AppRootView& root = app.build(settings);
        ui::KitEnvironment* env = root.kitEnvironment();
        // The root works on the shared environment and has none of its own, which is why its hooks
        // must be cleared when it goes.
        ASSERT_EQ(env, ui::defaultKitEnv());
        EXPECT_TRUE(env->isAr());
        EXPECT_TRUE(env->isDark());
        EXPECT_TRUE(env->theme().isDark());

        // The other direction: the request leaves through the environment, changes the bloc, and
        // comes back as the environment's own answers below.
        env->setLocale(QStringLiteral("en"));
        env->setThemeMode(ThemeMode::light);
        ASSERT_TRUE(waitUntil([&] {
            return settings->state().locale == QStringLiteral("en") && settings->state().appTheme &&
                   settings->state().appTheme->themeMode == ThemeMode::light;
        }));
        EXPECT_FALSE(env->isAr());
        EXPECT_FALSE(env->isDark());
    }
    // Nothing of the gone root is reachable through the environment.
    EXPECT_FALSE(ui::defaultKitEnv()->hooks.setLocale);
    // An empty hook is the rule after teardown. One left behind would call into a destroyed root.
    EXPECT_FALSE(ui::defaultKitEnv()->hooks.popPage);
}

TEST(KitWiring, CompositesSeeTheSessionVersionAndSignOut)
{
    using namespace tavrin::session;
    using namespace tavrin::authenticate;
    using namespace tavrin::session::testing;
    Localization::instance().setActiveLocale(QLocale(QLocale::English));
    // Set before the root is built; the version callback below has to return this same text.
    QCoreApplication::setApplicationVersion(QStringLiteral("4.2.1"));
    auto repo = std::make_shared<FakeSessionRepository>();
    repo->stored = snapshot(DeviceMode::store, tenant("acme"), session::testing::location(3));
    auto tokens = std::make_shared<FakeTokenLink>();
    auto authRepo = std::make_shared<FakeAuthRepository>();
    auto cache = std::make_shared<FakeAuthCache>();
    // The fakes are registered before the root is built, so the blocs above them are created on
    // top of them.
    tavrin::testing::RootApp app([&](ServiceLocator& sl) {
        sl.overrideForTest<AppSessionRepository>(repo);
        sl.overrideForTest<SessionTokenLink>(tokens);
        sl.overrideForTest<AuthRepository>(authRepo);
        sl.overrideForTest<AuthCacheRepository>(cache);
    });
    ASSERT_TRUE(app.prefs()->isLoggedIn().set(true));
    AppRootView& root = app.build();
    ui::KitEnvironment* env = root.kitEnvironment();
    EXPECT_FALSE(env->session()); // still restoring
    ASSERT_TRUE(waitUntil([&] { return env->session().has_value(); }));
    EXPECT_EQ(env->session()->deviceMode, DeviceMode::store);
    EXPECT_TRUE(env->session()->hasActiveTenant());
    EXPECT_TRUE(env->session()->hasLocation());

    QString version;
    // The callback is expected to run before the call returns: the next line compares without
    // waiting.
    env->loadAppVersion([&](QString v) { version = v; });
    EXPECT_EQ(version, "4.2.1");
    EXPECT_TRUE(env->hooks.checkForUpdate); // not run here: it asks the central host
    EXPECT_TRUE(env->hooks.openCommandPalette); // the palette's dialog

    // The auth bloc is started before signing out, as the app does not start it in this test.
    root.providers().read<AuthBloc>()->add(AuthEvent::Started{});
    env->logout();
    // Signing out is complete for this test once the request reaches the repository, which shows
    // that the environment's call passed through the auth bloc.
    ASSERT_TRUE(waitUntil([&] { return authRepo->calls.contains("signOut"); }));
}
