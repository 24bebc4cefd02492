/*
 * Renders the launch failure screen and the booted main window to picture artifacts. The failure
 * screen is placed in a bare window, while the main window goes through the whole boot over an
 * in-memory store, once per language. Before each capture the window is sized, shown and its
 * splash animation held at a fixed point, so that pictures from different runs can be compared.
 */
#include "app_setup/app_runner.h"
#include "app_setup/boot_steps.h"
#include "app_setup/fonts.h"
#include "app_setup/initialization_failed_app.h"
#include "app/root/app_root_view.h"
#include "core/app_session/view/splash_view.h"
#include "app_setup/start_view.h"
#include "core/routing/navigator.h"
#include "core/di/service_locator.h"
#include "core/logging/logger.h"
#include "core/settings/domain/settings_repositories.h"
#include "core/settings/view/settings_scope.h"
#include "core/storage/preferences_dao.h"
#include "core/storage/secure_store.h"
#include "core/time/clock.h"
#include "core/storage/preference_store.h"
#include "core/time/trusted_time_service.h"
#include "injection_container.h"
#include "launch_screens_fixture.h"
#include "support/artifact_writer.h"

#include <QMainWindow>
#include <gtest/gtest.h>

using namespace tavrin;
using tavrin::testing::launch::launchInto;


TEST(LaunchScreens, FailureScreenArtifact)
{
    tavrin::testing::ArtifactWriter writer(QStringLiteral("failure_screen"), tavrin::testing::atHeight(950));
    QMainWindow window;
    // The window takes ownership of the central widget and deletes it. The retry given here
    // finishes at once and is there so that the screen is built with its retry callback.
    window.setCentralWidget(new InitializationFailedApp(
        QStringLiteral("Exception: The preference store could not be read (permission denied)"),
        QStringLiteral("at \"compose\""), []() -> QCoro::Task<> { co_return; }));
    writer.capture(window, {"en", false, 1400});
}

TEST(LaunchScreens, MainWindowInEnglishAndArabic)
{
    auto options = tavrin::testing::atHeight(950);
    options.mirror = tavrin::testing::Mirror::directionOnly; // the first route is centred
    tavrin::testing::ArtifactWriter writer(QStringLiteral("main_window"), options);
    // Both windows live until the container is reset, as the windows of one run would.
    QMainWindow windows[2];
    // `i` counts the windows while `lang` runs over the languages: windows[0] is English,
    // windows[1] Arabic.
    for (int i = 0; const char* lang : {"en", "ar"}) {
        auto store = std::make_shared<InMemoryPreferenceStore>();
        // The language has to be in the store before the launch, which builds its services over
        // that store.
        ASSERT_TRUE(store->setValue(QStringLiteral("settings.locale"), QString::fromLatin1(lang)));
        QMainWindow& window = windows[i++];
        launchInto(window, store);
        auto* view = qobject_cast<AppRootView*>(window.centralWidget());
        ASSERT_NE(view, nullptr);
        // The splash's intro runs on real time from its first showing: pictured at its end,
        // however loaded the machine.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        // The boot bounds the window's size to the screen's available area, so the full size is
        // set again for the picture.
        window.resize(1400, 950);
        window.show();
        // Lets the pending show and layout events run before the splash views are looked up and
        // held.
        QCoreApplication::processEvents();
        for (auto* splash : window.findChildren<session::SplashView*>())
            splash->holdIntroAt(1200);
        writer.capture(window, {lang, false, 1400});
    }
    // The locator is shared by the whole process; emptying it keeps this test's services from
    // reaching the next one.
    sl().reset();
}
