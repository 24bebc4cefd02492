/*
 * Checks that errors caught by nobody else end up in the process-wide logger, each with a prefix
 * naming its route. installErrorPlumbing connects three routes: the host bridge's callback, the
 * handler for detached tasks, and the terminate path. The bridge is optional, and the other two
 * routes work with a null one.
 */
#include "core/logging/error_plumbing.h"
#include "core/logging/logger.h"
#include "core/logging/zone.h"
#include "core/platform/host_bridge.h"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>

using namespace tavrin;

namespace {

// The process-wide logger, since the plumbing outlives any one test.
struct Records {
    std::vector<LogMessage> all;
    QMetaObject::Connection connection;
    Records()
    {
        logger().setConsole({});
        connection = QObject::connect(&logger(), &Logger::logged, [this](const LogMessage& m) { all.push_back(m); });
    }
    // The slot captures this object and the logger outlives it, so the connection must be cut
    // here. The zone handler is cleared too, so that it does not carry over into the next test.
    ~Records()
    {
        QObject::disconnect(connection);
        setZoneErrorHandler({});
    }
};

} // namespace

TEST(ErrorPlumbing, AFrameworkErrorFromTheHostIsLoggedWithWhereItWasDelivered)
{
    Records records;
    HostBridge bridge;
    installErrorPlumbing(logger(), &bridge);
    ASSERT_TRUE(bridge.onFrameworkError);

    bridge.onFrameworkError(QStringLiteral("index out of range"), QStringLiteral("while delivering Timer to QTimer"));
    ASSERT_EQ(records.all.size(), 1u);
    EXPECT_EQ(records.all[0].level, LoggerLevel::error);
    EXPECT_EQ(records.all[0].message, QStringLiteral("Framework error: index out of range"));
    EXPECT_EQ(records.all[0].error, QStringLiteral("index out of range"));
    EXPECT_EQ(records.all[0].stackTrace, QStringLiteral("while delivering Timer to QTimer"));
}

TEST(ErrorPlumbing, AnErrorEscapingADetachedTaskIsAZoneError)
{
    Records records;
    installErrorPlumbing(logger(), nullptr);
    // The co_return after the throw makes the lambda a coroutine. Without it the exception would
    // leave the call itself, before runDetached had a task to watch.
    runDetached([]() -> QCoro::Task<> {
        throw std::runtime_error("order 12 has no lines");
        co_return;
    }());
    ASSERT_EQ(records.all.size(), 1u);
    EXPECT_EQ(records.all[0].level, LoggerLevel::error);
    EXPECT_EQ(records.all[0].message, QStringLiteral("Zone error: order 12 has no lines"));
    EXPECT_EQ(records.all[0].error, QStringLiteral("order 12 has no lines"));
}

TEST(ErrorPlumbingDeathTest, AnExceptionThatEscapesEverythingIsLoggedAsAPlatformDispatcherError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process, so its console and handlers do not affect this one. The
    // expected text is searched for in the child's stderr, which is why the console prints there.
    EXPECT_DEATH(
        {
            logger().setConsole([](const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); });
            installErrorPlumbing(logger(), nullptr);
            try {
                throw std::runtime_error("printer driver crashed");
            } catch (...) {
                // Called inside the catch block so that the exception is still the current one and
                // a terminate handler can read its text.
                std::terminate();
            }
        },
        "Platform Dispatcher Error: printer driver crashed");
}
