/*
 * Drives the boot sequence with fake steps and fake time, so that step order, timings, log lines
 * and failure screens can be checked exactly. Harness builds the steps; AppRunner runs them,
 * BootReport times them, and the harness keeps what was called, logged and shown. The compose step
 * goes through the real CompositionRoot, so log, locator and settings take part as well. A step
 * named in the failing set throws, which ends the run as a boot failure or, from update-check on,
 * as a launch failure with a retry. BootReport is also tested alone.
 */
#include "app_setup/app_runner.h"
#include "app_setup/boot_report.h"
#include "app_setup/composition_root.h"
#include "core/di/service_locator.h"
#include "core/error_tracking/error_tracking_manager.h"
#include "core/logging/logger.h"
#include "core/logging/zone.h"
#include "core/settings/view/state/settings_bloc.h"
#include "core/storage/preference_store.h"
#include "support/fake_time.h"

#include <gtest/gtest.h>

using namespace tavrin;
using tavrin::testing::FakeTime;

namespace {

// Builds the expected report line by hand: "errors" is filled with 22 spaces up to 28 characters,
// then comes " 3ms".
QString line(const QString& phase, int ms)
{
    return QStringLiteral("  \u2022 ") + phase.leftJustified(28, QLatin1Char(' ')) + QStringLiteral(" %1ms").arg(ms);
}

// Completes at once, so enabling reporting adds no time to a phase.
struct NoTracking : ErrorTrackingManager {
    QCoro::Task<> enableReporting() override { co_return; }
};

// Fake steps: each records its name, spends its share of fake time and fails on demand.
struct Harness {
    // The clock is declared first because report and client are constructed with a reference to
    // it; members are initialised in declaration order.
    FakeTime time;
    LoggerLogging log;
    BootReport report{time};
    ServiceLocator locator;
    SentryClient client{time};
    std::vector<QString> calls;
    std::vector<LogMessage> records;
    // Milliseconds for one clean run: 3 + 1 + 20 + 7 + 2 + 5 = 38. A test may change an entry
    // between a launch and its retry.
    QHash<QString, int> costMs{{"errors", 3}, {"date-formatting", 1}, {"platform", 20},
                               {"deps", 7},   {"update-check", 2},   {"compose", 5}};
    // Consulted by spend() alone, so steps that just record their name, such as "hold" or
    // "release", cannot be made to fail from here.
    QSet<QString> failing;
    int rootViews = 0;
    std::optional<CompositionResult> shown;
    struct Shown {
        QString error, trace;
        std::function<QCoro::Task<>()> retry;
    };
    // One entry for each failure screen; its retry is empty when the screen was shown without one.
    std::vector<Shown> failures;

    // The logger connection and the steps capture this, so a harness has to stay where it was
    // built and outlive the runner that uses its steps. The registered store starts empty, which
    // gives a first run with no saved settings.
    Harness()
    {
        log.setConsole({});
        log.installMessageHandler();
        QObject::connect(&log, &Logger::logged, [this](const LogMessage& m) { records.push_back(m); });
        locator.registerSingleton<PreferenceStore>(std::make_shared<InMemoryPreferenceStore>());
    }

    // Name and time are recorded before the throw, so a failing step still appears in calls and
    // its phase still has its full cost. A name without a cost takes 0 ms.
    void spend(const QString& name)
    {
        calls.push_back(name);
        time.advance(costMs.value(name));
        if (failing.contains(name))
            throw std::runtime_error((name + QStringLiteral(" broke")).toStdString());
    }
    // The name is captured by value because the returned function runs after step() has returned.
    std::function<QCoro::Task<>()> step(QString name)
    {
        return [this, name]() -> QCoro::Task<> {
            spend(name);
            co_return;
        };
    }

    BootSteps steps()
    {
        BootSteps s;
        s.holdFirstFrame = [this] { calls.push_back("hold"); };
        s.releaseFirstFrame = [this] { calls.push_back("release"); };
        s.installErrorPlumbing = [this] { calls.push_back("plumbing"); };
        s.enableErrorTracking = [this]() -> QCoro::Task<std::shared_ptr<ErrorTrackingManager>> {
            spend("errors");
            co_return std::make_shared<NoTracking>();
        };
        s.installBlocRuntime = [this] { calls.push_back("bloc-runtime"); };
        s.initDateFormatting = step("date-formatting");
        s.initPlatform = step("platform");
        s.initDependencies = step("deps");
        s.triggerUpdateCheck = step("update-check");
        // The 5 ms are spent before the root exists, so they count for the phase but not for the
        // composition's own msSpent. A failure of "compose" is thrown here too, before the
        // composition logs anything.
        s.composeDependencies = [this](ErrorTrackingManager&) -> QCoro::Task<CompositionResult> {
            spend("compose");
            CompositionRoot root(Config{}, log, locator, client, time);
            co_return co_await root.compose();
        };
        s.showRootView = [this](const CompositionResult& r) {
            calls.push_back("root-view");
            ++rootViews;
            shown = r;
        };
        // The retry is tested before it is moved into the list; after the move its state could not
        // be relied on.
        s.showFailure = [this](const QString& e, const QString& t, std::function<QCoro::Task<>()> retry) {
            calls.push_back(retry ? "failure-with-retry" : "failure");
            failures.push_back({e, t, std::move(retry)});
        };
        return s;
    }

    // Messages at info level in the order logged, which lets a test compare the composition's
    // lines and the boot report as one sequence.
    QStringList infoLines() const
    {
        QStringList out;
        for (const auto& r : records)
            if (r.level == LoggerLevel::info)
                out << r.message;
        return out;
    }
    std::vector<LogMessage> errors() const
    {
        std::vector<LogMessage> out;
        for (const auto& r : records)
            if (r.level == LoggerLevel::error)
                out.push_back(r);
        return out;
    }
};

} // namespace

TEST(AppRunner, SuccessfulStartLogsTheReportAfterTheCompositionLines)
{
    Harness h;
    AppRunner runner(h.report, h.steps(), h.log);
    QCoro::waitFor(runner.run());
    EXPECT_EQ(runner.stage(), AppRunner::Stage::running);
    EXPECT_EQ(h.rootViews, 1);
    EXPECT_EQ(h.calls, (std::vector<QString>{"hold", "plumbing", "errors", "bloc-runtime", "date-formatting", "platform",
                                             "deps", "update-check", "compose", "root-view", "release"}));
    EXPECT_EQ(h.infoLines(), (QStringList{"Initializing dependencies...", "Dependencies initialized",
                                          "Boot complete in 38ms", line("errors", 3), line("date-formatting", 1),
                                          line("platform", 20), line("deps", 7), line("update-check", 2),
                                          line("compose", 5)}));
    // First run: nothing saved; the composition's time leaves out what came before it.
    ASSERT_TRUE(h.shown && h.shown->dependencies.settingsBloc);
    EXPECT_EQ(h.shown->dependencies.settingsBloc->state(), SettingsState::idle(std::nullopt, std::nullopt));
    EXPECT_EQ(h.shown->msSpent, 0);
    EXPECT_EQ(h.shown->toString(),
              QStringLiteral("CompositionResult(dependencies: Dependencies(settingsBloc: SettingsBloc, appSessionBloc: null), msSpent: 0)"));
}

// The saved store replaces the empty one from the harness. No density is saved, so the expected
// theme has the comfortable one.
TEST(CompositionRoot, SavedSettingsFillTheInitialStateAndAStoreFailureFailsTheComposition)
{
    Harness h;
    auto store = std::make_shared<InMemoryPreferenceStore>();
    ASSERT_TRUE(store->setValue("settings.locale", "ar"));
    ASSERT_TRUE(store->setValue("theme.mode", "ThemeMode.dark"));
    // 0xFF000000 is 4278190080, too large for a signed 32-bit int, hence the 64-bit value.
    ASSERT_TRUE(store->setValue("theme.seed_color", qint64(0xFF000000)));
    h.locator.overrideForTest<PreferenceStore>(store);
    CompositionRoot root(Config{}, h.log, h.locator, h.client, h.time);
    const CompositionResult r = QCoro::waitFor(root.compose());
    EXPECT_EQ(r.dependencies.settingsBloc->state(),
              SettingsState::idle("ar", AppTheme{ThemeMode::dark, 0xFF000000, DensityPreference::comfortable}));

    // Without a preference store the compose phase fails and the launch offers a retry.
    h.locator.reset();
    AppRunner runner(h.report, h.steps(), h.log);
    QCoro::waitFor(runner.run());
    EXPECT_EQ(runner.stage(), AppRunner::Stage::launchFailed);
    ASSERT_EQ(h.failures.size(), 1u);
    EXPECT_TRUE(h.failures[0].error.contains(QStringLiteral("PreferenceStore is not registered")));
}

TEST(AppRunner, BootFailureShowsTheScreenWithoutRetryAndStops)
{
    Harness h;
    h.failing = {"platform"};
    AppRunner runner(h.report, h.steps(), h.log);
    QCoro::waitFor(runner.run());
    EXPECT_EQ(runner.stage(), AppRunner::Stage::bootFailed);
    // The run stops at "platform": deps, update-check and compose are absent. The held frame is
    // released before the failure screen is shown.
    EXPECT_EQ(h.calls, (std::vector<QString>{"hold", "plumbing", "errors", "bloc-runtime", "date-formatting", "platform",
                                             "release", "failure"}));
    ASSERT_EQ(h.failures.size(), 1u);
    EXPECT_EQ(h.failures[0].error, QStringLiteral("platform broke"));
    EXPECT_EQ(h.failures[0].trace, QStringLiteral("at \"platform\""));
    // The failing phase still has its time; nothing is reported.
    EXPECT_EQ(h.report.phases().back(), (QPair<QString, qint64>{"platform", 20'000}));
    EXPECT_TRUE(h.infoLines().isEmpty());
    ASSERT_EQ(h.errors().size(), 1u);
    EXPECT_EQ(h.errors()[0].message, QStringLiteral("Boot failed"));
    EXPECT_EQ(h.errors()[0].error, QStringLiteral("platform broke"));
}

TEST(AppRunner, LaunchFailureOffersARetryThatRetimesTheLaunchPhases)
{
    Harness h;
    h.failing = {"compose"};
    AppRunner runner(h.report, h.steps(), h.log);
    QCoro::waitFor(runner.run());
    EXPECT_EQ(runner.stage(), AppRunner::Stage::launchFailed);
    ASSERT_EQ(h.failures.size(), 1u);
    ASSERT_TRUE(h.failures[0].retry);
    EXPECT_EQ(h.failures[0].trace, QStringLiteral("at \"compose\""));
    // Unlike a boot failure, a launch failure shows its screen first and releases the frame last.
    EXPECT_EQ(h.calls.back(), QStringLiteral("release"));
    ASSERT_EQ(h.errors().size(), 1u);
    EXPECT_EQ(h.errors()[0].message, QStringLiteral("Launch failed"));
    EXPECT_TRUE(h.infoLines().isEmpty());

    // Ten seconds on the failure screen, then a retry that takes other times.
    h.time.advance(10'000);
    h.failing.clear();
    h.costMs["update-check"] = 4;
    h.costMs["compose"] = 9;
    h.calls.clear();
    auto retry = h.failures[0].retry; // showing a new screen may grow the list
    QCoro::waitFor(retry());
    EXPECT_EQ(runner.stage(), AppRunner::Stage::running);
    EXPECT_EQ(h.calls, (std::vector<QString>{"update-check", "compose", "root-view"})); // boot not repeated
    const QStringList info = h.infoLines();
    // Two composition lines, the total and six phases. The first attempt added none, since it
    // threw before composing.
    ASSERT_EQ(info.size(), 9);
    // The total runs from the first start, so it includes the failed attempt and the wait: 38 +
    // 10000 + 13 = 10051 ms. The phase lines show just the retry's 4 and 9.
    EXPECT_EQ(info[2], QStringLiteral("Boot complete in %1ms").arg(3 + 1 + 20 + 7 + 2 + 5 + 10'000 + 4 + 9));
    EXPECT_EQ(info.mid(3), (QStringList{line("errors", 3), line("date-formatting", 1), line("platform", 20),
                                        line("deps", 7), line("update-check", 4), line("compose", 9)}));
}

TEST(AppRunner, ASecondFailedRetryShowsANewFailureScreenWithRetry)
{
    Harness h;
    h.failing = {"update-check"};
    AppRunner runner(h.report, h.steps(), h.log);
    QCoro::waitFor(runner.run());
    ASSERT_EQ(h.failures.size(), 1u);
    auto retry = h.failures[0].retry;
    // The step still fails, but the error goes to a second failure screen instead of out of
    // retry(). Compose is not reached in either attempt.
    QCoro::waitFor(retry());
    ASSERT_EQ(h.failures.size(), 2u);
    EXPECT_TRUE(h.failures[1].retry);
    EXPECT_EQ(std::count(h.calls.begin(), h.calls.end(), QStringLiteral("compose")), 0);
}

TEST(BootReport, LinesPadNamesTo28AndKeepLongNamesWhole)
{
    FakeTime time;
    BootReport report(time);
    EXPECT_EQ(report.totalMicros(), 0); // not started
    report.start();
    const QString longName = QStringLiteral("a-phase-name-longer-than-28-chars");
    QCoro::waitFor(report.phase<void>(longName, [&]() -> QCoro::Task<> {
        time.advance(1500);
        co_return;
    }));
    const int v = QCoro::waitFor(report.phase<int>(QStringLiteral("short"), [&]() -> QCoro::Task<int> {
        time.advance(999);
        co_return 4;
    }));
    EXPECT_EQ(v, 4);
    // Running a phase again under the same name replaces its time and keeps its place: the long
    // name stays first with 2 ms instead of 1500. The total still counts both: 1500 + 999 + 2 =
    // 2501.
    QCoro::waitFor(report.phase<void>(longName, [&]() -> QCoro::Task<> {
        time.advance(2);
        co_return;
    }));
    EXPECT_EQ(report.lines(), (QStringList{"Boot complete in 2501ms", "  \u2022 " + longName + " 2ms",
                                           "  \u2022 short                        999ms"}));
}

TEST(AppRunner, StartedWithoutWaitingAnErrorEscapingTheFailureScreenIsAZoneError)
{
    Harness h;
    h.failing = {"compose"};
    BootSteps steps = h.steps();
    // Throwing from the failure screen leaves the runner no screen for the error, so it escapes
    // the run.
    steps.showFailure = [](const QString&, const QString&, std::function<QCoro::Task<>()>) {
        throw std::runtime_error("no screen to show it on");
    };
    QStringList zoneErrors;
    setZoneErrorHandler([&](const QString& e, const std::optional<QString>&) { zoneErrors << e; });
    AppRunner runner(h.report, std::move(steps), h.log);
    // No fake step waits for an event, so the run has ended when start() returns and the handler
    // can be cleared straight away. It has to be cleared, as it refers to the local zoneErrors.
    runner.start();
    setZoneErrorHandler({});

    EXPECT_EQ(zoneErrors, QStringList{"no screen to show it on"});
    EXPECT_EQ(runner.stage(), AppRunner::Stage::launchFailed);
    EXPECT_EQ(h.calls.back(), QStringLiteral("release")); // the frame still goes out
}
