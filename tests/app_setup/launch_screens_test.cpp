#include "app_setup/app_runner.h"
#include "app_setup/boot_steps.h"
#include "app_setup/fonts.h"
#include "app_setup/initialization_failed_app.h"
#include "app/root/app_root_view.h"
#include "app_setup/start_view.h"
#include "core/routing/navigator.h"
#include "core/di/service_locator.h"
#include "core/logging/logger.h"
#include "core/media/media_backend_loader.h"
#include "core/scanning/data/camera_scanner_adapter.h"
#include "core/settings/domain/settings_repositories.h"
#include "core/settings/view/settings_scope.h"
#include "core/storage/preferences_dao.h"
#include "core/storage/secure_store.h"
#include "core/time/clock.h"
#include "core/storage/preference_store.h"
#include "core/time/trusted_time_service.h"
#include "core/utils/widgets/input_fields/phone_number_rules.h"
#include "injection_container.h"
#include "launch_screens_fixture.h"
#include "support/test_dirs.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPaintEvent>
#include <qcoro/qcorosignal.h>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <link.h>

using namespace tavrin;
using tavrin::testing::waitUntil;
using tavrin::testing::launch::launchInto;

namespace {
// A retry that stays pending until released, to press the button while it runs.
struct PendingRetry : QObject {
    Q_OBJECT
public:
    int runs = 0;
    bool released = false;
    QCoro::Task<> run()
    {
        ++runs;
        while (!released)
            co_await qCoro(this, &PendingRetry::release);
    }
Q_SIGNALS:
    void release();
};

} // namespace

TEST(InitializationFailedApp, RetryButtonOnlyForLaunchFailuresAndOneRetryAtATime)
{
    InitializationFailedApp bootFailure(QStringLiteral("disk full"), QStringLiteral("at \"deps\""));
    EXPECT_FALSE(bootFailure.hasRetry());
    EXPECT_EQ(bootFailure.findChild<QToolButton*>(), nullptr);
    EXPECT_EQ(bootFailure.findChild<QLabel*>(QStringLiteral("title"))->text(), QStringLiteral("Initialization failed"));

    PendingRetry pending;
    InitializationFailedApp launchFailure(QStringLiteral("x"), QStringLiteral("y"), [&] { return pending.run(); });
    ASSERT_NE(launchFailure.retryButton(), nullptr);
    launchFailure.retryButton()->click();
    EXPECT_TRUE(launchFailure.isRetrying());
    launchFailure.retryButton()->click();
    EXPECT_EQ(pending.runs, 1);
    pending.released = true;
    Q_EMIT pending.release();
    EXPECT_TRUE(waitUntil([&] { return !launchFailure.isRetrying(); }));
    EXPECT_TRUE(launchFailure.retryButton()->isEnabled());
}

TEST(LaunchScreens, RealStepsOpenTheWindowWithItsLimitsAndTheRootView)
{
    const QStringList families = loadAppFonts();
    EXPECT_TRUE(families.contains(QStringLiteral("Almarai")));
    EXPECT_TRUE(families.contains(QStringLiteral("Poppins")));

    QMainWindow window;
    launchInto(window, std::make_shared<InMemoryPreferenceStore>());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tavrin"));
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_EQ(window.minimumSize(), QSize(1300, 900).boundedTo(available));
    EXPECT_EQ(window.maximumSize(), QSize(1920, 1080));
    EXPECT_EQ(window.size(), QSize(1400, 950).boundedTo(available));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.updatesEnabled()); // the first frame was released
    auto* view = qobject_cast<AppRootView*>(window.centralWidget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(view->navigator()->currentLocation(), QStringLiteral("/splash")); // the router's first route

    auto arabic = std::make_shared<InMemoryPreferenceStore>();
    ASSERT_TRUE(arabic->setValue(QStringLiteral("settings.locale"), QStringLiteral("ar")));
    QMainWindow arWindow;
    launchInto(arWindow, arabic);
    auto* arView = qobject_cast<AppRootView*>(arWindow.centralWidget());
    ASSERT_NE(arView, nullptr);
    EXPECT_EQ(arView->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(arView->navigator()->currentLocation(), QStringLiteral("/splash"));
    sl().reset();
}

namespace {

// Boots the app into `window` and runs past its first frame (painted here: the offscreen window
// may leave it unpainted) and what runs after it; true when it is still on the splash.
bool startPastTheFirstFrame(QMainWindow& window)
{
    launchInto(window, std::make_shared<InMemoryPreferenceStore>());
    QPaintEvent frame(window.rect());
    QCoreApplication::sendEvent(&window, &frame);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 400)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    auto* view = qobject_cast<AppRootView*>(window.centralWidget());
    return view && view->navigator()->currentLocation() == QLatin1String("/splash");
}

// Whether a library whose file name holds `part` is loaded in this process.
bool libraryLoaded(const char* part)
{
    struct Ask {
        const char* part;
        bool found = false;
    } ask{part};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* a = static_cast<Ask*>(data);
            if (info->dlpi_name && std::strstr(info->dlpi_name, a->part))
                a->found = true;
            return 0;
        },
        &ask);
    return ask.found;
}

} // namespace

// The start leaves the phone-number rules (libphonenumber with its metadata, a few megabytes)
// until a phone field asks for them. In a process of its own: another test may have shown one.
TEST(LaunchScreensDeathTest, TheStartLeavesThePhoneRulesUntilAPhoneFieldAsks)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QMainWindow window;
            const bool onSplash = startPastTheFirstFrame(window);
            std::_Exit(!onSplash ? 2 : ui::phoneNumberRulesAskedFor() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

// Qt Multimedia (with its audio and video backends and their threads) waits for the first camera,
// photo or beep: the start leaves the media plugin unloaded, the first question about the camera
// loads it. In a process of its own: another test may have asked.
TEST(LaunchScreensDeathTest, TheStartLeavesTheMediaPluginUntilTheCameraIsFirstUsed)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            media::setMediaPluginFolder(QStringLiteral(TAVRIN_BINARY_DIR "/bin"));
            QMainWindow window;
            if (!startPastTheFirstFrame(window))
                std::_Exit(3);
            if (libraryLoaded("libAppMedia.so") || libraryLoaded("libQt6Multimedia"))
                std::_Exit(1);
            // A scan screen's camera reader, as the locator makes one: made without the stack,
            // which comes with the first question.
            auto camera = sl().get<scanning::CameraController>();
            if (libraryLoaded("libAppMedia.so"))
                std::_Exit(4);
            (void)camera->isAvailable();
            std::_Exit(libraryLoaded("libAppMedia.so") && libraryLoaded("libQt6Multimedia") ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(InjectionContainer, RegistersTheFoundationPieces)
{
    ServiceLocator locator;
    auto store = std::make_shared<InMemoryPreferenceStore>();
    ASSERT_TRUE(store->setValue(TrustedTimeService::kOffsetKey, 1500));
    injection_container::Seams seams;
    seams.preferences = [store] { return store; };
    injection_container::init(locator, seams);
    EXPECT_TRUE(locator.isRegistered<PreferencesDao>());
    EXPECT_TRUE(locator.isRegistered<SecureStore>());
    EXPECT_TRUE(locator.isRegistered<TimerFactory>());
    EXPECT_TRUE(locator.isRegistered<ThemeRepository>());
    EXPECT_TRUE(locator.isRegistered<LocaleRepository>());
    // Built lazily, once, from the saved offset.
    auto trusted = locator.get<TrustedTimeService>();
    EXPECT_EQ(trusted, locator.get<TrustedTimeService>());
    EXPECT_EQ(trusted->offsetMs(), 1500);
    EXPECT_EQ(locator.get<PreferencesDao>()->intEntry(TrustedTimeService::kOffsetKey).read(), 1500);
}

#include "launch_screens_test.moc"
