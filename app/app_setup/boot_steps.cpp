#include "app_setup/boot_steps.h"

#include "app_setup/first_frame.h"
#include "app_setup/first_frame_look.h"
#include "app_setup/fonts.h"
#include "app_setup/initialization_failed_app.h"
#include "app_setup/secret_service_warmup.h"
#include "app_setup/start_view.h"
#include "core/config/env.h"
#include "core/di/service_locator.h"
#include "core/error_tracking/error_tracking_manager.h"
#include "core/error_tracking/sentry_event.h"
#include "core/helpers/launch_update_helper.h"
#include "core/helpers/window_frame.h"
#include "core/helpers/window_manager_handler.h"
#include "core/logging/app_bloc_observer.h"
#include "core/logging/error_plumbing.h"
#include "core/logging/logger.h"
#include "core/logging/zone.h"
#include "core/platform/host_bridge.h"
#include "core/state/bloc.h"
#include "core/time/clock.h"
#include "core/time/trusted_time_service.h"
#include "injection_container.h"

#include <QApplication>
#include <QCursor>
#include <QMainWindow>
#include <QScreen>

#include <exception>
#include <stdexcept>

namespace tavrin {

namespace {
const SystemClock& systemClock()
{
    static SystemClock clock;
    return clock;
}

// Replaces what the window shows; the old view goes once the current event is done, since
// the retry button that started the swap may still be on the stack.
void replaceCentral(QMainWindow* window, QWidget* next)
{
    if (!window) { // no host window: show the view on its own
        next->setAttribute(Qt::WA_DeleteOnClose);
        const QScreen* screen = QGuiApplication::primaryScreen();
        next->setGeometry(fittedFrame(WindowManagerHandler::kInitialSize, screen ? screen->availableGeometry() : QRect()));
        next->show();
        return;
    }
    QWidget* old = window->takeCentralWidget();
    window->setCentralWidget(next);
    if (old)
        old->deleteLater();
}
} // namespace

namespace {
// A failed launch check goes to error tracking with its named context; it fails nothing.
void reportUpdateFailure(const QString& error, const QVariantMap& context)
{
    if (!sl().isRegistered<ErrorReporter>())
        return;
    ExceptionReport report;
    report.type = QStringLiteral("UpdateCheckFailed");
    report.value = error;
    report.contexts = QJsonObject::fromVariantMap(context); // {"mac_updater": {...}}
    sl().get<ErrorReporter>()->captureException(report);
}
} // namespace

BootSeams& bootSeams()
{
    static BootSeams seams{
        [](QMainWindow* window) { return WindowManagerHandler::initialize(window); },
        [](QMainWindow* window) -> QCoro::Task<> {
            LaunchUpdateHelper helper(Env::central_host(), reportUpdateFailure, nullptr,
                                      [window](std::function<void()> check) { afterFirstFrame(window, std::move(check)); });
            co_await helper.init();
        },
        {}};
    return seams;
}

BootSteps makeBootSteps(QMainWindow* window, HostBridge* bridge)
{
    BootSteps s;
    s.holdFirstFrame = [window] {
        if (window)
            window->setUpdatesEnabled(false);
    };
    s.releaseFirstFrame = [window] {
        if (window) {
            window->setUpdatesEnabled(true);
            window->update();
        }
    };
    s.installErrorPlumbing = [bridge] { installErrorPlumbing(logger(), bridge); };
    s.enableErrorTracking = []() -> QCoro::Task<std::shared_ptr<ErrorTrackingManager>> {
        auto manager = std::make_shared<SentryTrackingManager>(logger(), Env::sentryDSN(), QStringLiteral("production"),
                                                               std::make_shared<SentryRateLimiter>(), sentryClient(),
                                                               systemClock());
        if (!Env::sentryDSN().isEmpty())
            co_await manager->enableReporting();
        co_return manager;
    };
    s.installBlocRuntime = [] { BlocObserver::install(std::make_shared<AppBlocObserver>(logger())); };
    s.initDateFormatting = []() -> QCoro::Task<> {
        // Qt carries the locale data; make sure both languages of the app have it.
        for (const QLocale& l : {QLocale(QLocale::Arabic), QLocale(QLocale::English, QLocale::UnitedStates)})
            if (l.language() == QLocale::C || l.monthName(1).isEmpty())
                throw std::runtime_error("date-formatting data missing for " + l.name().toStdString());
        co_return;
    };
    s.initPlatform = [window, bridge]() -> QCoro::Task<> {
        // Runs beside the rest of the start, so the session's first token read does not block
        // the UI thread on loading libsecret and connecting to the session bus.
        warmUpSecretService();
        // A host that painted the first frame has registered the faces already.
        QStringList families;
        if (bridge && !bridge->bundledFontFamilies.isEmpty()) {
            families = bridge->bundledFontFamilies;
            applyAppFont();
        } else {
            families = installAppFonts();
        }
        if (!families.contains(QStringLiteral("Poppins")) || !families.contains(QStringLiteral("Almarai")))
            logger().warning(QStringLiteral("bundled fonts missing; loaded: ") + families.join(QStringLiteral(", ")));
        co_await bootSeams().initializeWindow(window);
    };
    s.initDependencies = [bridge]() -> QCoro::Task<> {
        injection_container::Seams seams;
        if (bridge)
            seams.hostChannel = bridge->invokeMethod;
        injection_container::init(sl(), seams);
        // Runs on in the background; it never fails.
        runDetached(sl().get<TrustedTimeService>()->sync());
        co_return;
    };
    s.triggerUpdateCheck = [window]() -> QCoro::Task<> {
        if (const auto& check = bootSeams().launchUpdateCheck)
            co_await check(window);
    };
    s.composeDependencies = [](ErrorTrackingManager&) -> QCoro::Task<CompositionResult> {
        CompositionRoot root(Config{}, logger(), sl(), sentryClient(), systemClock());
        co_return co_await root.compose();
    };
    s.showRootView = [window](const CompositionResult& result) {
        const auto& build = bootSeams().buildRootView;
        QWidget* view = build ? build(result) : new StartView(result);
        replaceCentral(window, view);
        // What the first frame will show, for the host to paint at the next start before it
        // opens this library. Written before the frame is drawn: the start-up bench ends the
        // process at it.
        if (window)
            recordFirstFrameLook(firstFrameLookPath(),
                                 {view->palette().color(view->backgroundRole()), QApplication::font(),
                                  QGuiApplication::layoutDirection()});
    };
    s.showFailure = [window](const QString& error, const QString& trace, std::function<QCoro::Task<>()> retry) {
        replaceCentral(window, new InitializationFailedApp(error, trace, std::move(retry)));
    };
    return s;
}

} // namespace tavrin
