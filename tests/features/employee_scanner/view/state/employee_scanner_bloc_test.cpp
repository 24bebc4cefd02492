/*
 * Runs EmployeeScannerBloc against the real repository, data source, preferences and arbiter, with
 * only the network, the clock and the store faked. A value emitted by an adapter passes the
 * arbiter, reaches the bloc and parks at the Gate; answer() opens the gate, the request reaches
 * FakeDio, and answerFor decides the reply. A test fills the store, calls open(), then adds
 * events, settling after them before it reads the state. The feed is newest first and its item ids
 * count up from 0, which is why many checks pair an index with a different id.
 */
#include "features/employee_scanner/data/repositories/employee_scanner_repository_impl.h"
#include "features/employee_scanner/view/state/employee_scanner_bloc.h"
#include "support/fake_dio.h"
#include "support/fake_time.h"
#include "support/wait.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::employee_scanner;
namespace tt = tavrin::testing;
using net::ApiRoute;
using scanning::ScannerSource;
namespace ev = scanner_event;

namespace {

// A device the test scans with; the trigger records whether it was armed.
class TestAdapter final : public scanning::ScannerInputAdapter, public scanning::SoftwareTriggerableAdapter {
public:
    TestAdapter(const Clock& clock, ScannerSource source) : ScannerInputAdapter(clock), m_source(source) {}
    [[nodiscard]] ScannerSource source() const override { return m_source; }
    [[nodiscard]] bool isViewManaged() const override { return false; }
    void armSoftwareTrigger() override { armed = true; }
    void disarmSoftwareTrigger() override { armed = false; }
    // Public and writable, so a test can change it by hand and see whether the bloc sets it again.
    bool armed = false;

protected:
    Result<void> onStart() override { return {}; }
    void onStop() override {}

private:
    ScannerSource m_source;
};

// Holds every resolution until the test answers, so the resolving state can be looked at.
struct Gate {
    // Handles are borrowed, not owned: the gate resumes them but does not destroy a coroutine left
    // waiting.
    std::vector<std::coroutine_handle<>> waiting;
    void release()
    {
        // The list is taken out before anything resumes, because a resumed coroutine may reach the
        // gate again and push into `waiting`, which would invalidate the loop. Such a newcomer
        // waits for the next release. With nothing waiting this does nothing.
        auto now = std::move(waiting);
        waiting.clear();
        for (auto h : now)
            h.resume();
    }
};

struct GateAwaiter {
    Gate* gate;
    // Suspends every time, so a resolution cannot slip through before the test has looked at the
    // resolving state.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { gate->waiting.push_back(h); }
    void await_resume() const noexcept {}
};

// Waits before the real use case starts, so no request is sent until the gate opens. The reply
// therefore comes from answerFor as it stands at release, not at the scan.
class GatedResolve final : public ResolveScanUseCase {
public:
    GatedResolve(std::shared_ptr<EmployeeScannerRepository> repo, Gate& gate) : ResolveScanUseCase(std::move(repo)), m_gate(gate) {}
    QCoro::Task<Result<ScanEntry>> call(ResolveScanParams params) override
    {
        co_await GateAwaiter{&m_gate};
        auto call = ResolveScanUseCase::call(std::move(params));
        co_return co_await std::move(call);
    }

private:
    // A reference into the test fixture, which declares its gate before the bloc so that the gate
    // outlives this object.
    Gate& m_gate;
};

// Builds the smallest entry body these tests need. Without an id the key is left out altogether
// rather than sent as null.
QJsonObject entryBody(const QString& type, std::optional<qint64> id, qint64 version = 1, const QString& title = {})
{
    QJsonObject o{{"version", version}, {"type", type}, {"header", QJsonObject{{"title", title}}}};
    if (id)
        o.insert(QStringLiteral("id"), *id);
    return o;
}

// Declaration order carries the lifetimes: the adapters refer to `*time`, the arbiter points at
// the adapters, and the bloc is given the arbiter's address. The bloc is last and so is destroyed
// first.
struct Scanner : ::testing::Test {
    std::shared_ptr<tt::FakeTime> time = std::make_shared<tt::FakeTime>();
    std::shared_ptr<tt::FakeDio> dio = std::make_shared<tt::FakeDio>();
    std::shared_ptr<InMemoryPreferenceStore> store = std::make_shared<InMemoryPreferenceStore>();
    TestAdapter wedge{*time, ScannerSource::keyboardEmulation};
    TestAdapter camera{*time, ScannerSource::camera};
    scanning::ScanArbiter arbiter{{&camera, &wedge}, *time};
    // Each resolve answers with what `answerFor` gives for the scanned value.
    std::function<tt::FakeDio::Answer(const QString&)> answerFor = [](const QString& v) {
        // Echoes the scanned value as the title and gives no id, so by default a card is tied to
        // its record by the value alone.
        return tt::FakeDio::Answer(QJsonValue(entryBody(QStringLiteral("loyalty_pass"), std::nullopt, 1, v)));
    };
    Gate gate;
    std::unique_ptr<EmployeeScannerBloc> bloc;

    void SetUp() override
    {
        // Looks up answerFor on every request, so a test may replace it before or after open().
        dio->routes[ApiRoute::scanner_resolve] = [this](const tt::FakeDio::Request& r) {
            return answerFor(r.body.value(QStringLiteral("value")).toString());
        };
    }

    // Builds a fresh bloc with an empty feed, while the store, arbiter and fake network carry
    // over. Stored settings must be written before this call, since they are read on start.
    // Calling it again replaces the previous bloc.
    EmployeeScannerBloc& open(bool builtIn = false, bool cameraAvailable = true)
    {
        auto repo = std::make_shared<EmployeeScannerRepositoryImpl>(std::make_shared<ScannerRemoteDataSource>(dio));
        bloc = std::make_unique<EmployeeScannerBloc>(std::make_shared<GatedResolve>(repo, gate),
                                                     std::make_shared<ScannerPrefs>(std::make_shared<PreferencesDaoImpl>(store)),
                                                     time);
        bloc->add(ev::Started{&arbiter, builtIn, cameraAvailable});
        tt::settle();
        return *bloc;
    }
    const EmployeeScannerState& st() const { return bloc->state(); }

    // One scan through the arbiter, past its cool-down.
    void scan(const QString& value, TestAdapter* from = nullptr)
    {
        time->advance(1000);
        (from ? from : &wedge)->emitValue(value);
        tt::settle();
    }
    // Lets 200 ms of fake time pass between the scan and its outcome, then releases everything
    // parked at the gate. Retries and refreshes go through the same gate, so they need this call
    // too.
    void answer()
    {
        time->advance(200);
        gate.release();
        tt::settle();
    }
    void scanAndAnswer(const QString& value, TestAdapter* from = nullptr)
    {
        scan(value, from);
        answer();
    }
};

// Ids in feed order, newest first: after two scans the result is {1, 0}.
QList<qint64> ids(const EmployeeScannerState& s)
{
    QList<qint64> out;
    for (const auto& i : s.feed)
        out << itemId(i);
    return out;
}

} // namespace

TEST_F(Scanner, StoredSettingsAreReadAtStartAndAbsentMeansOn)
{
    // Only sound is stored, and before open(); haptics and continuous stay absent and must come
    // out as on.
    store->setValue(QStringLiteral("emp_scanner.sound"), false);
    open();
    EXPECT_FALSE(st().soundOn);
    EXPECT_TRUE(st().hapticsOn);
    EXPECT_TRUE(st().continuous);
    // Both start on, so one toggle each has to write false, not merely change the state.
    bloc->add(ev::HapticsToggled{});
    bloc->add(ev::ContinuousToggled{});
    tt::settle();
    EXPECT_EQ(store->value(QStringLiteral("emp_scanner.haptics")), QJsonValue(false));
    EXPECT_EQ(store->value(QStringLiteral("emp_scanner.continuous")), QJsonValue(false));
}

TEST_F(Scanner, TheTwentyFirstScanDropsTheOldestAndIdsKeepGrowingAfterAClear)
{
    open();
    // Ids run from 0 to 20. The feed holds 20 items, so id 0 falls out, leaving 20 at the front
    // and 1 at the back.
    for (int i = 0; i < 21; ++i)
        scanAndAnswer(QStringLiteral("C%1").arg(i));
    ASSERT_EQ(st().feed.size(), 20);
    EXPECT_EQ(itemId(st().feed.front()), 20);
    EXPECT_EQ(itemId(st().feed.back()), 1);
    // Not settled here: the clear is queued ahead of the next scan and handled first. That scan
    // gets id 21, so the counter does not depend on the feed's size or contents.
    bloc->add(ev::FeedCleared{});
    scanAndAnswer(QStringLiteral("after"));
    EXPECT_EQ(ids(st()), QList<qint64>{21});
}

TEST_F(Scanner, AScanWhileResolvingOrPausedLeavesNoTrace)
{
    open();
    // Scanned but not answered, so the resolution stays parked and the bloc stays in the resolving
    // state.
    scan(QStringLiteral("first"));
    ASSERT_TRUE(st().isResolving());
    EXPECT_TRUE(arbiter.isLocked());
    // The arbiter's lock drops it; the container would drop it too.
    bloc->add(ev::ScanDetected{{QStringLiteral("second"), ScannerSource::keyboardEmulation, time->now()}});
    tt::settle();
    answer();
    // The second code was dropped, not queued: finishing the first one does not bring it back, and
    // lastScan still names the first.
    EXPECT_EQ(st().feed.size(), 1);
    EXPECT_EQ(st().lastScan->value, QStringLiteral("first"));

    bloc->add(ev::ScanningPaused{});
    tt::settle();
    EXPECT_TRUE(arbiter.isLocked());
    // Added directly to the bloc, past the locked arbiter, so this checks the bloc's own refusal
    // while paused.
    bloc->add(ev::ScanDetected{{QStringLiteral("third"), ScannerSource::keyboardEmulation, time->now()}});
    tt::settle();
    EXPECT_EQ(st().feed.size(), 1);
    EXPECT_EQ(st().lastScan->value, QStringLiteral("first"));
}

TEST_F(Scanner, SingleScanPausesAfterAResultUntilResumed)
{
    store->setValue(QStringLiteral("emp_scanner.continuous"), false);
    open();
    scanAndAnswer(QStringLiteral("one"));
    // The flow is ready and yet scanning is not live: pausing is a flag beside the flow, not one
    // of its states.
    EXPECT_TRUE(std::holds_alternative<ScanFlowReady>(st().flow));
    EXPECT_TRUE(st().paused);
    EXPECT_FALSE(st().isLive());
    EXPECT_TRUE(arbiter.isLocked());
    // Goes through the arbiter, which is locked, so it leaves no item. The same value is accepted
    // after the resume below.
    scan(QStringLiteral("two"));
    EXPECT_EQ(st().feed.size(), 1);
    bloc->add(ev::ScanningResumed{});
    tt::settle();
    EXPECT_FALSE(arbiter.isLocked());
    scanAndAnswer(QStringLiteral("two"));
    EXPECT_EQ(st().feed.size(), 2);
}

TEST_F(Scanner, ContinuousFailureKeepsScanningLive)
{
    answerFor = [](const QString&) {
        return tt::FakeDio::Answer(RestClientException::connection({QStringLiteral("offline"), {}}, std::nullopt, {}));
    };
    open();
    scanAndAnswer(QStringLiteral("x"));
    ASSERT_TRUE(st().failed());
    // The failure shows in two places, the flow and the feed item. Neither stops scanning in
    // continuous mode: the arbiter is unlocked again and isLive() holds even with a failed flow.
    EXPECT_EQ(st().failed()->kind, ScanFailureKind::network);
    EXPECT_FALSE(st().paused);
    EXPECT_FALSE(arbiter.isLocked());
    EXPECT_TRUE(st().isLive());
    EXPECT_TRUE(std::holds_alternative<ScanFeedError>(st().feed.front()));
}

// Walks a table of replies and checks that the flow and the feed item carry the same kind. The
// exception type is weighed before the status: a connection error carrying 422 is network, while a
// backend error with 422 is unrecognized. A body that cannot be decoded is unknown, but one that
// decodes with version 2 is unsupportedVersion.
TEST_F(Scanner, FailuresAreClassifiedByExceptionAndStatus)
{
    struct Case {
        const char* what;
        tt::FakeDio::Answer answer;
        ScanFailureKind kind;
    };
    const QJsonObject error{{"message", QJsonObject{{"en", "no"}}}};
    const std::vector<Case> cases{
        {"connection 422", RestClientException::connection({QStringLiteral("x"), {}}, 422, {}), ScanFailureKind::network},
        {"401", RestClientException::customBackend({QStringLiteral("x"), {}}, 401, error), ScanFailureKind::permission},
        {"403", RestClientException::customBackend({QStringLiteral("x"), {}}, 403, error), ScanFailureKind::permission},
        {"404", RestClientException::customBackend({QStringLiteral("x"), {}}, 404, error), ScanFailureKind::notFound},
        {"409", RestClientException::customBackend({QStringLiteral("x"), {}}, 409, error), ScanFailureKind::integrity},
        {"422", RestClientException::customBackend({QStringLiteral("x"), {}}, 422, error), ScanFailureKind::unrecognized},
        {"500", RestClientException::customBackend({QStringLiteral("x"), {}}, 500, error), ScanFailureKind::unknown},
        {"undecodable", QJsonValue(QJsonObject{{"status", "nope"}}), ScanFailureKind::unknown},
        {"version 2", QJsonValue(entryBody(QStringLiteral("t"), 1, 2)), ScanFailureKind::unsupportedVersion},
    };
    for (const Case& c : cases) {
        answerFor = [&c](const QString&) { return c.answer; };
        // A new bloc for each case starts with an empty feed, so front() is this case's item and
        // not one left from the case before.
        open();
        scanAndAnswer(QStringLiteral("code"));
        ASSERT_TRUE(st().failed()) << c.what;
        EXPECT_EQ(st().failed()->kind, c.kind) << c.what;
        const auto* item = std::get_if<ScanFeedError>(&st().feed.front());
        ASSERT_TRUE(item) << c.what;
        EXPECT_EQ(item->kind, c.kind) << c.what;
    }
    // Reads the state left by the last case, so "version 2" must stay at the end of the table.
    EXPECT_EQ(st().failed()->failure->exception.message().en, QStringLiteral("Unsupported payload version 2"));
    EXPECT_EQ(st().failed()->failure->exception.message().ar, QStringLiteral("إصدار غير مدعوم 2"));
}

TEST_F(Scanner, VersionsOneAndBelowAreShown)
{
    // Only versions above 1 are refused; zero and negative ones are shown like version 1.
    for (qint64 version : {1, 0, -3}) {
        answerFor = [version](const QString&) {
            return tt::FakeDio::Answer(QJsonValue(entryBody(QStringLiteral("t"), 1, version)));
        };
        open();
        scanAndAnswer(QStringLiteral("v"));
        EXPECT_TRUE(std::holds_alternative<ScanFeedSuccess>(st().feed.front())) << version;
    }
}

TEST_F(Scanner, PausingDuringAResolutionKeepsTheArbiterLocked)
{
    open();
    scan(QStringLiteral("a"));
    // The arbiter now has two reasons to be locked, the resolution and the pause. The answer ends
    // only the first, so the lock must hold.
    bloc->add(ev::ScanningPaused{});
    tt::settle();
    answer();
    EXPECT_TRUE(st().paused);
    EXPECT_TRUE(arbiter.isLocked());
}

TEST_F(Scanner, ResumingDuringAResolutionUnlocksNothingAndSingleScanPausesAgain)
{
    store->setValue(QStringLiteral("emp_scanner.continuous"), false);
    open();
    scan(QStringLiteral("a"));
    bloc->add(ev::ScanningPaused{});
    // Clears the pause while the resolution is still running, so the lock stays for the
    // resolution's sake. The resume does not carry over to the result: in single-scan mode the
    // answer pauses again.
    bloc->add(ev::ScanningResumed{});
    tt::settle();
    EXPECT_FALSE(st().paused);
    EXPECT_TRUE(st().isResolving());
    EXPECT_TRUE(arbiter.isLocked());
    answer();
    EXPECT_TRUE(st().paused);
}

TEST_F(Scanner, DismissingTheLoadingItemDropsItsResultAndItsRetry)
{
    answerFor = [](const QString&) {
        return tt::FakeDio::Answer(RestClientException::connection({QStringLiteral("x"), {}}, std::nullopt, {}));
    };
    open();
    scan(QStringLiteral("a"));
    // Item 0 is still loading. Dismissing it does not cancel the request: the answer still arrives
    // and sets the flow to failed, but it finds no item to fill and must not add one.
    bloc->add(ev::FeedItemDismissed{0});
    tt::settle();
    answer();
    EXPECT_TRUE(st().failed());
    EXPECT_TRUE(st().feed.isEmpty());
    // The id no longer names a feed item, so there is nothing to retry and the request count stays
    // at one.
    bloc->add(ev::RetryRequested{0});
    tt::settle();
    EXPECT_EQ(dio->count(ApiRoute::scanner_resolve), 1);
}

TEST_F(Scanner, ARetryKeepsTheItemsPlaceAndId)
{
    int calls = 0;
    answerFor = [&calls](const QString& v) {
        // The counter moves only for "bad", because the value is tested first. So the first "bad"
        // fails, its retry passes, and "good" always passes.
        if (v == QLatin1String("bad") && calls++ == 0)
            return tt::FakeDio::Answer(RestClientException::connection({QStringLiteral("x"), {}}, std::nullopt, {}));
        return tt::FakeDio::Answer(QJsonValue(entryBody(QStringLiteral("t"), std::nullopt)));
    };
    open();
    scanAndAnswer(QStringLiteral("bad"));
    scanAndAnswer(QStringLiteral("good"));
    EXPECT_EQ(ids(st()), (QList<qint64>{1, 0}));
    // Takes the item's id, not its index: id 0 is the older scan, which sits at feed[1].
    bloc->add(ev::RetryRequested{0});
    tt::settle();
    // The error turns back into a loading item in the same slot, and the success then replaces
    // that, so a card does not jump while it is retried.
    EXPECT_TRUE(std::holds_alternative<ScanFeedLoading>(st().feed[1]));
    answer();
    EXPECT_EQ(ids(st()), (QList<qint64>{1, 0}));
    EXPECT_TRUE(std::holds_alternative<ScanFeedSuccess>(st().feed[1]));
}

TEST_F(Scanner, ARefreshAfterReviewUpdatesEveryCardOfTheSameRecord)
{
    QString title = QStringLiteral("before");
    answerFor = [&title](const QString& v) {
        // Values starting with N get no id and all others share id 7. "other" differs only in
        // type, which shows that a record is matched by type and id together.
        const std::optional<qint64> id = v.startsWith(QLatin1Char('N')) ? std::nullopt : std::optional<qint64>(7);
        const QString type = v == QLatin1String("other") ? QStringLiteral("request") : QStringLiteral("loyalty_pass");
        return tt::FakeDio::Answer(QJsonValue(entryBody(type, id, 1, title)));
    };
    open();
    scanAndAnswer(QStringLiteral("P-1"));
    scanAndAnswer(QStringLiteral("other"));
    scanAndAnswer(QStringLiteral("P-2"));
    // Kept to show that a refresh replaces the entry but leaves the time of the original scan.
    const QDateTime oldTime = itemAt(st().feed[2]);
    title = QStringLiteral("after");
    // Item 2 is "P-2" at feed[0]. Its refresh must also reach "P-1" at feed[2], since both are
    // loyalty_pass 7, and skip "other" at feed[1], which is request 7.
    bloc->add(ev::UpdateReviewedRecord{2});
    tt::settle();
    answer();
    // Reads the current state on each call, so it can be reused after later events. std::get
    // throws if the item is not a success.
    auto titleOf = [this](int i) { return std::get<ScanFeedSuccess>(st().feed[i]).entry.head().title; };
    EXPECT_EQ(titleOf(0), QStringLiteral("after"));
    EXPECT_EQ(titleOf(1), QStringLiteral("before")); // another type
    EXPECT_EQ(titleOf(2), QStringLiteral("after"));  // an older duplicate
    EXPECT_EQ(itemAt(st().feed[2]), oldTime);

    // Without an entry id the scanned value names the record.
    title = QStringLiteral("first");
    // These three get ids 3, 4 and 5, so the feed begins N-1, N-3, N-1. Refreshing item 5 updates
    // feed[0] and feed[2], which share the scanned value, and leaves feed[1] alone.
    scanAndAnswer(QStringLiteral("N-1"));
    scanAndAnswer(QStringLiteral("N-3"));
    scanAndAnswer(QStringLiteral("N-1"));
    title = QStringLiteral("refreshed");
    bloc->add(ev::UpdateReviewedRecord{5});
    tt::settle();
    answer();
    EXPECT_EQ(titleOf(0), QStringLiteral("refreshed"));
    EXPECT_EQ(titleOf(1), QStringLiteral("first"));
    EXPECT_EQ(titleOf(2), QStringLiteral("refreshed"));
}

TEST_F(Scanner, AKeyboardScanMovesToHardwareAndACameraScanDoesNotMoveBack)
{
    open();
    EXPECT_EQ(st().surface, ScannerInputSurface::camera);
    // A camera scan on the camera surface changes nothing. The keyboard scan that follows both
    // switches the surface and marks hardware as detected.
    scanAndAnswer(QStringLiteral("cam"), &camera);
    EXPECT_FALSE(st().hardwareDetected);
    scanAndAnswer(QStringLiteral("key"));
    EXPECT_EQ(st().surface, ScannerInputSurface::hardware);
    EXPECT_TRUE(st().hardwareDetected);
    // The switch goes one way: once hardware has been used, a later camera scan does not bring the
    // camera surface back.
    scanAndAnswer(QStringLiteral("cam2"), &camera);
    EXPECT_EQ(st().surface, ScannerInputSurface::hardware);
}

TEST_F(Scanner, StartedAgainKeepsTheFeedAndLocksTheNewArbiterWhenPaused)
{
    open();
    scanAndAnswer(QStringLiteral("a"));
    bloc->add(ev::ScanningPaused{});
    TestAdapter other{*time, ScannerSource::keyboardEmulation};
    scanning::ScanArbiter second{{&other}, *time};
    // Sent to the same bloc instead of calling open(), which would build a new one with an empty
    // feed. The pause must carry over, so the new arbiter is locked as soon as it is taken on.
    bloc->add(ev::Started{&second, false, false});
    tt::settle();
    EXPECT_TRUE(second.isLocked());
    EXPECT_EQ(st().feed.size(), 1);
    EXPECT_EQ(st().surface, ScannerInputSurface::hardware); // no camera
    EXPECT_EQ(st().activeSources, std::vector<ScannerSource>{ScannerSource::keyboardEmulation});
    // The wedge still belongs to the first arbiter, which the bloc has left, so this value must
    // add nothing to the feed.
    wedge.emitValue(QStringLiteral("old arbiter"));
    tt::settle();
    EXPECT_EQ(st().feed.size(), 1);
}

// Starts with continuous on and scanning live, so the camera surface is the one condition unmet.
// Each later step changes one condition and checks the trigger after it.
TEST_F(Scanner, TheTriggerIsArmedOnlyWhenContinuousLiveAndOnHardware)
{
    open();
    EXPECT_FALSE(wedge.armed); // camera surface
    bloc->add(ev::SurfaceChanged{ScannerInputSurface::hardware});
    tt::settle();
    EXPECT_TRUE(wedge.armed);
    bloc->add(ev::ScanningPaused{});
    tt::settle();
    EXPECT_FALSE(wedge.armed);
    bloc->add(ev::ScanningResumed{});
    tt::settle();
    EXPECT_TRUE(wedge.armed);
    // Sound does not touch the trigger: disarm by hand and see it stay so.
    wedge.armed = false;
    bloc->add(ev::SoundToggled{});
    tt::settle();
    EXPECT_FALSE(wedge.armed);
    bloc->add(ev::ContinuousToggled{});
    tt::settle();
    EXPECT_FALSE(wedge.armed);
    // With continuous back on, all three conditions hold again and the trigger is armed, although
    // it had been disarmed by hand.
    bloc->add(ev::ContinuousToggled{});
    tt::settle();
    EXPECT_TRUE(wedge.armed);
    // Checked without settling, so close() has to disarm the trigger before it returns.
    bloc->close();
    EXPECT_FALSE(wedge.armed);
}

TEST_F(Scanner, AResolutionStillWaitingWhenClosedEmitsNothing)
{
    open();
    scan(QStringLiteral("a"));
    // A copy, since st() returns a reference to the live state and would otherwise be compared
    // with itself.
    const EmployeeScannerState before = st();
    bloc->close();
    // Resumes the parked coroutine after close(). The bloc object still exists, so its state can
    // be read, and it must be equal in full to the copy, loading item included.
    answer();
    EXPECT_EQ(st(), before);
}
