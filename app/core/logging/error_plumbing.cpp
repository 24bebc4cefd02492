/*
 * Leads framework errors, zone errors and C++ termination into one logger. The logger is not
 * owned, and the installed hooks keep referring to it, so it must outlive them.
 */
#include "core/logging/error_plumbing.h"

#include "core/logging/logger.h"
#include "core/logging/zone.h"
#include "core/platform/host_bridge.h"

#include <cstdlib>
#include <exception>

namespace tavrin {

namespace {
Logger* g_logger = nullptr;
std::terminate_handler g_previousTerminate = nullptr;

[[noreturn]] void onTerminate()
{
    // C++ cannot go on after terminate; the error is written before the process ends.
    if (g_logger) {
        // Null when terminate was called with no exception in flight; a fixed text is logged then.
        const auto error = std::current_exception();
        g_logger->logPlatformDispatcherError(error ? describeException(error) : QStringLiteral("terminate called"));
    }
    if (g_previousTerminate && g_previousTerminate != onTerminate)
        g_previousTerminate();
    // Reached when there is no earlier handler or it returns, since this function must not return.
    std::abort();
}
} // namespace

void installErrorPlumbing(Logger& logger, HostBridge* bridge)
{
    g_logger = &logger;
    if (bridge)
        bridge->onFrameworkError = [&logger](const QString& error, const QString& where) {
            logger.logFrameworkError({error, where, false});
        };
    setZoneErrorHandler([&logger](const QString& error, const std::optional<QString>& stackTrace) {
        logger.logZoneError(error, stackTrace);
    });
    const std::terminate_handler previous = std::set_terminate(onTerminate);
    // On a second install the handler replaced is onTerminate itself; storing it would lose the
    // earlier one.
    if (previous != onTerminate)
        g_previousTerminate = previous;
}

} // namespace tavrin
