/*
 * Runs the start in two halves, boot and then launch, through the injected steps, most of them
 * timed as named phases in the boot report. A failure in either half is caught, reduced to an
 * error text and the name of its step, then logged and shown on the failure screen. A failed boot
 * ends the run, while a failed launch passes launch itself to the screen as the retry. Painting is
 * held from the start of boot until there is a view to show.
 */
#include "app_setup/app_runner.h"
#include "core/error_tracking/error_tracking_manager.h"
#include "core/logging/logger.h"
#include "core/logging/zone.h"

#include <stdexcept>

namespace tavrin {

namespace {
struct Caught {
    QString error;
    QString trace;
};

// The step the failure happened in, as the trace line the failure screen shows.
QString at(const QString& step) { return QStringLiteral("at \"") + step + QStringLiteral("\""); }

// A step's error with the name of the step it came from.
struct StepError : std::runtime_error {
    StepError(const QString& message, QString step) : std::runtime_error(message.toStdString()), step(std::move(step)) {}
    QString step;
};

// Rethrows the exception in flight to sort it by type, so it must be called inside a catch block;
// with none in flight the bare throw terminates. StepError is matched first because it is also a
// std::exception: a failure in "deps" reads at "deps" and not at "boot".
Caught describeCurrent(const QString& step)
{
    try {
        throw;
    } catch (const StepError& e) {
        return {QString::fromUtf8(e.what()), at(e.step)};
    } catch (const std::exception& e) {
        return {QString::fromUtf8(e.what()), at(step)};
    } catch (...) {
        return {QStringLiteral("unknown error"), at(step)};
    }
}
} // namespace

AppRunner::AppRunner(BootReport& report, BootSteps steps, Logger& logger, QStringList arguments)
    : m_arguments(std::move(arguments)), m_report(report), m_steps(std::move(steps)), m_logger(logger)
{
}

void AppRunner::releaseFirstFrame()
{
    // Only the first call after a hold gets through, so a retried launch can end in the same
    // release without repeating it.
    if (!m_frameHeld)
        return;
    m_frameHeld = false;
    if (m_steps.releaseFirstFrame)
        m_steps.releaseFirstFrame();
}

QCoro::Task<> AppRunner::run()
{
    m_report.start();
    m_stage = Stage::booting;
    std::optional<Caught> failure;
    try {
        co_await boot();
    } catch (...) {
        failure = describeCurrent(QStringLiteral("boot"));
    }
    if (failure) {
        m_stage = Stage::bootFailed;
        m_logger.error(QStringLiteral("Boot failed"), failure->error, failure->trace);
        // While updates are held the failure screen could not paint, so the release comes first.
        if (m_bindingObtained)
            releaseFirstFrame();
        m_steps.showFailure(failure->error, failure->trace, {});
        co_return;
    }
    co_await launch();
}

// The coroutine works on this runner through a bare pointer, so the runner must outlive it.
void AppRunner::start() { runDetached(run()); }

QCoro::Task<> AppRunner::boot()
{
    m_frameHeld = true;
    if (m_steps.holdFirstFrame)
        m_steps.holdFirstFrame();
    // Set once the hold has returned; a throw from the hold itself leaves it false and run skips
    // the release.
    m_bindingObtained = true;

    // Tags a synchronous step's error with the step's name. Something thrown that is not a
    // std::exception passes untagged and is shown as "unknown error" at "boot".
    auto guarded = [](const QString& name, auto&& body) {
        try {
            body();
        } catch (const std::exception& e) {
            throw StepError(QString::fromUtf8(e.what()), name);
        }
    };
    guarded(QStringLiteral("installErrorPlumbing"), [&] { m_steps.installErrorPlumbing(); });

    // The asynchronous counterpart of guarded. Its coroutine reaches the runner through the
    // lambda's own capture, so the lambda must stay alive in this frame until each phase is
    // awaited.
    auto phase = [this](QString name, std::function<QCoro::Task<>()> step) -> QCoro::Task<> {
        std::optional<QString> error;
        try {
            co_await m_report.phase<void>(name, std::move(step));
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        if (error)
            throw StepError(*error, name);
    };

    std::shared_ptr<ErrorTrackingManager> manager;
    co_await phase(QStringLiteral("errors"), [&]() -> QCoro::Task<> { manager = co_await m_steps.enableErrorTracking(); });
    // Kept in a member because launch, and each retry of it, needs the manager after boot's frame
    // is gone.
    m_errorTracking = manager;
    guarded(QStringLiteral("installBlocRuntime"), [&] { m_steps.installBlocRuntime(); });
    co_await phase(QStringLiteral("date-formatting"), m_steps.initDateFormatting);
    co_await phase(QStringLiteral("platform"), m_steps.initPlatform);
    co_await phase(QStringLiteral("deps"), m_steps.initDependencies);
}

QCoro::Task<> AppRunner::launch()
{
    m_stage = Stage::launching;
    std::optional<Caught> failure;
    // Moved on before each step, so the catch below can name the one that threw.
    QString current;
    try {
        current = QStringLiteral("update-check");
        co_await m_report.phase<void>(current, m_steps.triggerUpdateCheck);
        current = QStringLiteral("compose");
        // A null manager does not fail boot; it surfaces here, as a failure at "compose".
        if (!m_errorTracking)
            throw std::logic_error("error tracking is not set up");
        ErrorTrackingManager& manager = *m_errorTracking;
        const CompositionResult result = co_await m_report.phase<CompositionResult>(
            current, [this, &manager] { return m_steps.composeDependencies(manager); });
        current = QStringLiteral("report");
        // Logged before the root view is built, so the total leaves that out. A retry does not
        // restart the report, so its total also counts the time spent on the failure screen.
        m_report.log(m_logger);
        current = QStringLiteral("root view");
        m_steps.showRootView(result);
        m_stage = Stage::running;
    } catch (...) {
        failure = describeCurrent(current);
    }
    if (failure) {
        m_stage = Stage::launchFailed;
        try {
            m_logger.error(QStringLiteral("Launch failed"), failure->error, failure->trace);
            // The retry holds a bare pointer to the runner, which must outlive the failure screen.
            m_steps.showFailure(failure->error, failure->trace, [this] { return launch(); });
        } catch (...) {
            // The rethrow skips the release at the end, and without this one the window would stay
            // frozen.
            releaseFirstFrame();
            throw;
        }
    }
    releaseFirstFrame();
}

} // namespace tavrin
