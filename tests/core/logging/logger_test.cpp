/*
 * Tests the logger that gathers Qt's message output and the lighter DevLog channels. In the
 * fixture a line goes to the console sink and, from info level up, also out through the logged
 * signal as a record, so the two lists show what was printed and what was published. DevLog keeps
 * its switch and sink in static state, so its tests set their own sink and put the switch back
 * when they finish.
 */
#include "core/logging/dev_log.h"
#include "core/logging/log.h"
#include "core/logging/logger.h"

#include <QLoggingCategory>
#include <gtest/gtest.h>

using namespace tavrin;

namespace {
// A category besides the app's own, to show that the logger picks up Qt lines from anywhere in the
// process.
Q_LOGGING_CATEGORY(lcOther, "tavrin.other")

struct LoggerFixture : ::testing::Test {
    LoggerLogging log;
    QStringList console;
    std::vector<LogMessage> records;
    void SetUp() override
    {
        log.setConsole([this](const QString& line) { console << line; });
        // From here on, qCDebug, qCInfo and the like reach this logger; the records below depend
        // on it.
        log.installMessageHandler();
        QObject::connect(&log, &Logger::logged, [this](const LogMessage& m) { records.push_back(m); });
    }
};
} // namespace

TEST(LoggerLevel, SeverityMapsToLevels)
{
    // The mapping is not a set of thresholds: 700 lies between debug and info and 1200 above
    // error, yet both become verbose. The order of the levels themselves is checked separately
    // below.
    const std::vector<std::pair<int, LoggerLevel>> table{{1000, LoggerLevel::error}, {900, LoggerLevel::warning},
                                                         {800, LoggerLevel::info},   {500, LoggerLevel::debug},
                                                         {400, LoggerLevel::debug},  {700, LoggerLevel::verbose},
                                                         {1200, LoggerLevel::verbose}};
    for (const auto& [severity, level] : table)
        EXPECT_EQ(levelFromSeverity(severity), level) << severity;
    EXPECT_LT(LoggerLevel::verbose, LoggerLevel::debug);
    EXPECT_LT(LoggerLevel::warning, LoggerLevel::error);
    EXPECT_EQ(levelName(LoggerLevel::warning), QStringLiteral("LoggerLevel.warning"));
    // levelName writes the name, while toString writes the severity number, 800 for info.
    EXPECT_EQ(toString(LoggerLevel::info), QStringLiteral("LoggerLevel(800)"));
}

TEST_F(LoggerFixture, EveryQtLineFromInfoUpIsPublishedWithItsLevel)
{
    qCDebug(lcOther) << "not published";
    qCInfo(lcOther).noquote() << "from another category";
    log.warning(QStringLiteral("careful"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].message, QStringLiteral("from another category"));
    EXPECT_EQ(records[0].level, LoggerLevel::info);
    EXPECT_EQ(records[1].level, LoggerLevel::warning);
    EXPECT_FALSE(records[1].error.has_value());
    // The debug line is still printed.
    ASSERT_GE(console.size(), 3);
    EXPECT_TRUE(console[0].contains(QStringLiteral("DEBUG [tavrin.other] not published")));
}

TEST_F(LoggerFixture, ErrorCarriesItsErrorAndTraceAndTheHooksUseTheirPrefixes)
{
    log.error(QStringLiteral("Boot failed"), QStringLiteral("disk full"), QStringLiteral("at phase \"deps\""));
    log.logZoneError(QStringLiteral("bad state"));
    // The same error twice, differing only in the silent flag, so the count of four records shows
    // that the flag alone suppresses the line.
    log.logFrameworkError({QStringLiteral("overflow"), std::nullopt, /*silent*/ true});
    log.logFrameworkError({QStringLiteral("overflow"), std::nullopt, false});
    EXPECT_TRUE(log.logPlatformDispatcherError(QStringLiteral("channel gone")));
    ASSERT_EQ(records.size(), 4u); // the silent one wrote nothing
    EXPECT_EQ(records[0].level, LoggerLevel::error);
    EXPECT_EQ(records[0].error, QStringLiteral("disk full"));
    EXPECT_EQ(records[0].stackTrace, QStringLiteral("at phase \"deps\""));
    EXPECT_EQ(records[1].message, QStringLiteral("Zone error: bad state"));
    EXPECT_EQ(records[2].message, QStringLiteral("Framework error: overflow"));
    EXPECT_EQ(records[3].message, QStringLiteral("Platform Dispatcher Error: channel gone"));
    // A plain Qt line after an error does not inherit its error.
    qCCritical(lcApp) << "plain";
    EXPECT_FALSE(records.back().error.has_value());
}

TEST_F(LoggerFixture, ASubscriberThatLogsDoesNotFeedItself)
{
    // The slot logs a warning while it is handling one. If that inner line were sent back to the
    // slot, the two would call each other without end; a count of 1 shows that it is not.
    int calls = 0;
    QObject::connect(&log, &Logger::logged, [&](const LogMessage&) {
        ++calls;
        log.warning(QStringLiteral("while handling"));
    });
    log.warning(QStringLiteral("first"));
    EXPECT_EQ(calls, 1);
}

TEST(DevLog, OffNeverBuildsTheMessage)
{
    std::vector<QString> lines;
    DevLog::setSink([&](const QString& ch, const QString& line, const auto&, const auto&) { lines.push_back(ch + '|' + line); });
    // The switch is shared by the whole process, so its value is saved here and restored at the
    // end.
    const bool was = DevLog::enabled;
    DevLog::enabled = false;
    int built = 0;
    // The channel takes a function instead of a text, so an expensive message costs nothing while
    // logging is off.
    DevLog::channel(QStringLiteral("pos-sync"))([&] {
        ++built;
        return QStringLiteral("x");
    });
    EXPECT_EQ(built, 0);
    EXPECT_TRUE(lines.empty());

    DevLog::enabled = true;
    DevLog::channel(QStringLiteral("pos-sync"))([] { return QStringLiteral("drain"); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], QStringLiteral("pos-sync|drain"));
    DevLog::enabled = was;
}

namespace {
// waitFor does not carry exceptions out, so a throwing task is awaited here.
QCoro::Task<bool> throwsRuntimeError(QCoro::Task<int> task)
{
    try {
        // The task is a parameter taken by value, so it lives in this coroutine's frame until the
        // await is over. Exceptions of other types are not caught here.
        co_await std::move(task);
    } catch (const std::runtime_error&) {
        co_return true;
    }
    co_return false;
}
} // namespace

TEST(DevLog, TracedCallWritesArrowOkAndFailureLines)
{
    std::vector<QString> lines;
    // Filled in step with the lines, so errors[3] belongs to lines[3].
    std::vector<std::optional<QString>> errors;
    DevLog::setSink([&](const QString&, const QString& line, const std::optional<QString>& error, const auto&) {
        lines.push_back(line);
        errors.push_back(error);
    });
    const bool was = DevLog::enabled;
    DevLog::enabled = true;
    const auto orders = DevLog::channel(QStringLiteral("orders"));
    auto ok = []() -> QCoro::Task<int> { co_return 7; };
    EXPECT_EQ(QCoro::waitFor(orders.traced<int>(QStringLiteral("GET /orders"), ok())), 7);
    // The co_return that is never reached makes this a coroutine, so the exception is kept in the
    // task. A plain function would throw while the arguments were being built, before traced could
    // write its arrow line.
    auto bad = []() -> QCoro::Task<int> {
        throw std::runtime_error("HTTP 500");
        co_return 0;
    };
    // traced logs the failure and still lets the exception through to its caller, just as it hands
    // back the 7 above.
    EXPECT_TRUE(QCoro::waitFor(throwsRuntimeError(orders.traced<int>(QStringLiteral("GET /orders/9"), bad()))));
    DevLog::enabled = was;
    // Two lines for each call: an arrow at the start, then either OK or the failure with the
    // exception text as its error.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], QStringLiteral("→ GET /orders"));
    EXPECT_EQ(lines[1], QStringLiteral("← OK GET /orders"));
    EXPECT_EQ(lines[2], QStringLiteral("→ GET /orders/9"));
    EXPECT_EQ(lines[3], QStringLiteral("✗ GET /orders/9 failed"));
    EXPECT_EQ(errors[3], QStringLiteral("HTTP 500"));
}
