/*
 * Exercises the state container through small blocs whose handlers wait on FakeTime, so a test
 * decides the exact millisecond at which a handler resumes. Events go in through add, handlers run
 * under the policy they were registered with, and the tests read either the current state or the
 * list a BlocRecorder kept. Later groups turn on container-wide arrival order, let errors escape
 * from handlers, await a state with firstWhere, and check when the timer behind delay is
 * destroyed. FakeTime is declared before the bloc in these tests because blocs hold it by
 * reference.
 */
#include "core/state/bloc.h"
#include "support/bloc_recorder.h"
#include "support/fake_time.h"

#include <gtest/gtest.h>

#include <map>

using namespace tavrin;
using tavrin::testing::BlocRecorder;
using tavrin::testing::FakeTime;

namespace {

struct Add {
    int amount;
};
// The value is a digit to append to the counter and ms is how long the handler waits before doing
// so.
struct Slow {
    int value;
    int ms;
};
struct Search {
    QString text;
    int ms;
};
struct Submit {
    int ms;
};
using CounterEvent = std::variant<Add, Slow, Search, Submit>;

// The defaulted comparison covers all three fields and decides whether an emit counts as a change.
// The text form shows the value only.
struct CounterState {
    int value = 0;
    QString query;
    int submits = 0;
    bool operator==(const CounterState&) const = default;
    QString toString() const { return QStringLiteral("CounterState(value: %1)").arg(value); }
};

// Has one handler for each behaviour under test: Add finishes at once, Slow waits under the
// default policy, Search restarts and Submit drops.
class CounterBloc : public Bloc<CounterEvent, CounterState> {
public:
    explicit CounterBloc(FakeTime& time) : Bloc(CounterState{}, QStringLiteral("CounterBloc")), m_time(time)
    {
        on<Add>([](const Add& e, Emitter emit) {
            // The state is copied, edited and emitted; the container's own state changes only
            // through emit.
            auto s = emit.state();
            s.value += e.amount;
            emit(s);
        });
        on<Slow>([this](const Slow& e, Emitter emit) -> QCoro::Task<> {
            co_await delay(m_time, e.ms);
            // Read after the wait, so the result builds on whatever was emitted in the meantime.
            auto s = emit.state();
            // Makes the order of handling visible in the number: 1 then 2 gives 12, while 2 then 1
            // would give 21.
            s.value = s.value * 10 + e.value;
            emit(s);
        });
        on<Search>(
            [this](const Search& e, Emitter emit) -> QCoro::Task<> {
                co_await delay(m_time, e.ms);
                auto s = emit.state();
                // The event is used again after the suspension, so it has to stay alive until the
                // handler ends, not just until add returns.
                s.query = e.text;
                emit(s);
            },
            EventPolicy::Restartable);
        on<Submit>(
            [this](const Submit& e, Emitter emit) -> QCoro::Task<> {
                co_await delay(m_time, e.ms);
                auto s = emit.state();
                s.submits += 1;
                emit(s);
            },
            EventPolicy::Droppable);
    }

private:
    // Not owned; the FakeTime has to outlive the bloc.
    FakeTime& m_time;
};

} // namespace

TEST(Bloc, PublishesOnlyChangedStates)
{
    FakeTime time;
    CounterBloc bloc(time);
    BlocRecorder rec(bloc);
    bloc.add(Add{1});
    bloc.add(Add{0}); // same state: not published
    bloc.add(Add{2});
    // The values go 0 to 1, stay at 1, then reach 3, so three events leave two states. No time is
    // advanced, because a handler without a wait finishes inside add.
    ASSERT_EQ(rec.states().size(), 2u);
    EXPECT_EQ(rec.states()[0].value, 1);
    EXPECT_EQ(rec.states()[1].value, 3);
}

TEST(Bloc, SequentialHandlesOneAtATimeInArrivalOrder)
{
    FakeTime time;
    CounterBloc bloc(time);
    bloc.add(Slow{1, 100});
    bloc.add(Slow{2, 10}); // shorter, but must wait for the first
    // Had both handlers started together, the 10 ms one would be done by now and the value would
    // be 2. The second wait starts only when the first handler ends, so its result is due at 110
    // ms.
    time.advance(50);
    EXPECT_EQ(bloc.state().value, 0);
    time.advance(50);
    EXPECT_EQ(bloc.state().value, 1);
    time.advance(10);
    EXPECT_EQ(bloc.state().value, 12);
}

TEST(Bloc, RestartableLetsOnlyTheLatestEmit)
{
    FakeTime time;
    CounterBloc bloc(time);
    BlocRecorder rec(bloc);
    bloc.add(Search{QStringLiteral("a"), 300});
    time.advance(100);
    bloc.add(Search{QStringLiteral("ab"), 300});
    // Moves the clock to 500 ms, past both the 300 ms end of the first search and the 400 ms end
    // of the second, so a late emit from the first would show up as an extra state.
    time.advance(400);
    ASSERT_EQ(rec.states().size(), 1u);
    EXPECT_EQ(rec.states()[0].query, QStringLiteral("ab"));
}

TEST(Bloc, DroppableIgnoresEventsWhileBusy)
{
    FakeTime time;
    CounterBloc bloc(time);
    bloc.add(Submit{100});
    bloc.add(Submit{100});
    // Long enough for two runs of 100 ms in a row. A count of 1 therefore shows that the second
    // Submit was dropped and not queued.
    time.advance(200);
    EXPECT_EQ(bloc.state().submits, 1);
    bloc.add(Submit{100}); // free again
    time.advance(100);
    EXPECT_EQ(bloc.state().submits, 2);
}

TEST(Bloc, ClosedContainerIgnoresEventsAndLateEmits)
{
    FakeTime time;
    CounterBloc bloc(time);
    bloc.add(Slow{5, 100});
    bloc.close();
    bloc.add(Add{1});
    // The running handler's wait ends at 100 ms, after the close, and its 5 must not reach the
    // state. The Add sent after the close is not handled either.
    time.advance(200);
    EXPECT_EQ(bloc.state().value, 0);
}

TEST(Bloc, DestroyedWhileHandlerWaitsDoesNotCrash)
{
    FakeTime time;
    {
        CounterBloc bloc(time);
        bloc.add(Slow{5, 100});
    }
    // The wait ends here with the bloc already gone. From that point the handler uses only its
    // event and its emitter, not the members of CounterBloc.
    time.advance(200);
    SUCCEED();
}

namespace {
// Records what its slow handler reads through the emitter once its wait is over.
class ReadingBloc : public Bloc<CounterEvent, CounterState> {
public:
    ReadingBloc(FakeTime& time, std::optional<int>& seen) : Bloc(CounterState{}, QStringLiteral("ReadingBloc"))
    {
        on<Add>([](const Add& e, Emitter emit) {
            auto s = emit.state();
            s.value += e.amount;
            emit(s);
        });
        // Captures the test's own variables and not this, because the part after the wait may run
        // when the bloc no longer exists.
        on<Slow>([&time, &seen](const Slow& e, Emitter emit) -> QCoro::Task<> {
            co_await delay(time, e.ms);
            seen = emit.state().value;
        });
    }
};
} // namespace

// A handler still waiting as its container goes reads, through its emitter, the state the
// container left, not the freed container.
TEST(Bloc, AHandlerWaitingAsItsContainerGoesReadsTheStateItLeft)
{
    FakeTime time;
    std::optional<int> seen;
    {
        ReadingBloc bloc(time, seen);
        bloc.add(Add{7});
        bloc.add(Slow{5, 100});
    }
    time.advance(200);
    // The 7 comes from the Add handled before destruction; the 5 in Slow is not used by this
    // handler.
    EXPECT_EQ(seen, 7);
}

namespace {
// Events and changes go into one list, so their order relative to each other can be checked as
// well as their text.
struct RecordingObserver : BlocObserver {
    QStringList lines;
    void onEvent(const BlocBase& b, const QString& e) override { lines << b.name() + QStringLiteral(" event ") + e; }
    void onChange(const BlocBase&, const QString& c, const QString& n) override { lines << c + QStringLiteral(" -> ") + n; }
};
} // namespace

TEST(Bloc, ObserverSeesEventsAndChangesWithTextForms)
{
    auto observer = std::make_shared<RecordingObserver>();
    BlocObserver::install(observer);
    FakeTime time;
    CounterBloc bloc(time);
    bloc.add(Add{4});
    // Uninstalled before the assertions, because a failed ASSERT leaves the test at once and the
    // observer would stay in place for the tests after it.
    BlocObserver::install(nullptr);
    ASSERT_EQ(observer->lines.size(), 2);
    // Add has no text form of its own, so only the start of the line is fixed.
    EXPECT_TRUE(observer->lines[0].startsWith(QStringLiteral("CounterBloc event ")));
    EXPECT_EQ(observer->lines[1], QStringLiteral("CounterState(value: 0) -> CounterState(value: 4)"));
}

// Container-wide ordering, the error hook and awaiting a state.
namespace {

struct Step {
    QString tag;
    int ms = 0;
};
struct Mark {
    QString tag;
};
struct Once {
    QString tag;
    int ms = 0;
};
struct Latest {
    QString tag;
    int ms = 0;
};
struct Aside {
    QString tag;
    int ms = 0;
};
struct Boom {
    int msBefore = 0;
};
using LogEvent = std::variant<Step, Mark, Once, Latest, Aside, Boom>;

// Tags are appended as handlers finish, so done records the order of completion and not the order
// of arrival.
struct LogState {
    QStringList done;
    bool loading = false;
    QString failure;
    bool operator==(const LogState&) const = default;
    QString toString() const
    {
        // The three texts go in with one arg call, which replaces all places in a single pass;
        // with chained calls a tag containing %2 would itself be filled in.
        return QStringLiteral("LogState(done: [%1], loading: %2, failure: %3)")
            .arg(done.join(QLatin1Char(',')), loading ? QStringLiteral("true") : QStringLiteral("false"), failure);
    }
};

// Registers one kind of event per policy, with or without arrival order across the kinds, and lets
// Boom throw after it has published a loading state.
class LogBloc : public Bloc<LogEvent, LogState> {
public:
    LogBloc(FakeTime& time, bool inOrder) : Bloc(LogState{}, QStringLiteral("LogBloc")), m_time(time)
    {
        if (inOrder)
            setContainerPolicy(ContainerPolicy::inArrivalOrder);
        // A plain function that hands back the task of record. The tag is copied into that call,
        // so nothing refers to the event after the return.
        on<Step>([this](const Step& e, Emitter emit) { return record(e.tag, e.ms, emit); });
        on<Mark>([](const Mark& e, Emitter emit) {
            auto s = emit.state();
            s.done << e.tag;
            emit(s);
        });
        on<Once>([this](const Once& e, Emitter emit) { return record(e.tag, e.ms, emit); }, EventPolicy::Droppable);
        on<Latest>([this](const Latest& e, Emitter emit) { return record(e.tag, e.ms, emit); }, EventPolicy::Restartable);
        on<Aside>([this](const Aside& e, Emitter emit) { return record(e.tag, e.ms, emit); }, EventPolicy::Concurrent);
        on<Boom>([this](const Boom& e, Emitter emit) -> QCoro::Task<> {
            auto s = emit.state();
            s.loading = true;
            emit(s);
            const int ms = e.msBefore;
            // With no wait asked for, the handler throws without suspending, so both an immediate
            // and a late throw can be produced.
            if (ms > 0)
                co_await delay(m_time, ms);
            throw std::runtime_error("store refused the write");
        });
    }

    // A handler's emitter kept past its run, to try emitting after close.
    std::optional<Emitter> kept;
    // Registers Mark a second time. This handler takes the place of the one that appends the tag,
    // so a Mark sent afterwards leaves done unchanged.
    void keepNextEmitter()
    {
        on<Mark>([this](const Mark&, Emitter emit) { kept = emit; });
    }

protected:
    // Starts from the current state, so tags already recorded survive a failure, and clears
    // loading, which the handler that threw can no longer do.
    std::optional<LogState> stateForError(const QString& error) const override
    {
        auto s = state();
        s.loading = false;
        s.failure = error;
        return s;
    }

private:
    // The tag and the emitter are taken by value because they are used after the wait, when the
    // caller's copies may be gone. The state is also read after the wait, so tags added meanwhile
    // are kept.
    QCoro::Task<> record(QString tag, int ms, Emitter emit)
    {
        if (ms > 0)
            co_await delay(m_time, ms);
        auto s = emit.state();
        s.done << tag;
        emit(s);
    }

    FakeTime& m_time;
};

QStringList tags(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* t : list)
        out << QString::fromLatin1(t);
    return out;
}

} // namespace

TEST(BlocInArrivalOrder, EventsOfEveryKindTakeOneTurnEachInArrivalOrder)
{
    FakeTime time;
    LogBloc bloc(time, true);
    bloc.add(Step{QStringLiteral("slow"), 100});
    bloc.add(Mark{QStringLiteral("sync")}); // waits for the slow step though it needs no time
    bloc.add(Step{QStringLiteral("short"), 10});
    bloc.add(Once{QStringLiteral("once"), 10});
    EXPECT_TRUE(bloc.state().done.isEmpty());
    // At 100 ms the slow step ends and the mark, which needs no time, takes its turn at the same
    // moment. The short step starts only then and ends at 110, and once runs from 110 to 120.
    time.advance(100);
    EXPECT_EQ(bloc.state().done, tags({"slow", "sync"}));
    time.advance(10);
    EXPECT_EQ(bloc.state().done, tags({"slow", "sync", "short"}));
    time.advance(10);
    EXPECT_EQ(bloc.state().done, tags({"slow", "sync", "short", "once"}));
}

TEST(BlocInArrivalOrder, WithoutItKindsInterleave)
{
    FakeTime time;
    LogBloc bloc(time, false);
    bloc.add(Step{QStringLiteral("slow"), 100});
    bloc.add(Mark{QStringLiteral("sync")});
    // Without container order each kind has its own line, so the mark is handled inside add while
    // the slow step is still waiting.
    EXPECT_EQ(bloc.state().done, tags({"sync"}));
    time.advance(100);
    EXPECT_EQ(bloc.state().done, tags({"sync", "slow"}));
}

TEST(BlocInArrivalOrder, PerKindPoliciesStillApply)
{
    FakeTime time;
    LogBloc bloc(time, true);
    bloc.add(Step{QStringLiteral("first"), 50});
    bloc.add(Once{QStringLiteral("once-a"), 10});
    bloc.add(Once{QStringLiteral("once-b"), 10}); // one of its kind waits: dropped
    bloc.add(Latest{QStringLiteral("latest-a"), 10});
    bloc.add(Latest{QStringLiteral("latest-b"), 10}); // replaces the waiting one
    bloc.add(Aside{QStringLiteral("aside"), 5});      // skips the line
    time.advance(5);
    EXPECT_EQ(bloc.state().done, tags({"aside"}));
    // The line runs one at a time: first ends at 50 ms, once-a at 60 and latest-b at 70. Aside
    // started on arrival and ended at 5.
    time.advance(200);
    EXPECT_EQ(bloc.state().done, tags({"aside", "first", "once-a", "latest-b"}));
}

TEST(BlocInArrivalOrder, RestartingTheRunningOnePassesTheTurnOn)
{
    FakeTime time;
    LogBloc bloc(time, true);
    bloc.add(Latest{QStringLiteral("old"), 100});
    time.advance(10);
    bloc.add(Latest{QStringLiteral("new"), 20});
    bloc.add(Mark{QStringLiteral("after")});
    // The clock stands at 30 ms. The new run started at 10, when it replaced the old one, and its
    // end hands the turn to the mark at once. Waiting for the old run would have held both back
    // until 100.
    time.advance(20);
    EXPECT_EQ(bloc.state().done, tags({"new", "after"}));
    time.advance(200); // the silenced run ends and emits nothing
    EXPECT_EQ(bloc.state().done, tags({"new", "after"}));
}

namespace {
// Puts the bloc's name before the text, so the test can also check which container reported the
// error.
struct ErrorObserver : BlocObserver {
    QStringList errors;
    void onError(const BlocBase& b, const QString& e) override { errors << b.name() + QStringLiteral(": ") + e; }
};
} // namespace

TEST(BlocErrorHook, AnEscapedErrorEndsInTheFailureStateAndIsReported)
{
    auto observer = std::make_shared<ErrorObserver>();
    BlocObserver::install(observer);
    FakeTime time;
    LogBloc bloc(time, true);
    BlocRecorder rec(bloc);
    bloc.add(Boom{50});
    bloc.add(Mark{QStringLiteral("next")}); // the turn passes on after the failure
    EXPECT_TRUE(bloc.state().loading);
    time.advance(50);
    BlocObserver::install(nullptr);
    // Loading was published inside add, the failure state at 50 ms, and the mark's state directly
    // after it.
    ASSERT_EQ(rec.states().size(), 3u);
    EXPECT_FALSE(rec.states()[1].loading);
    EXPECT_EQ(rec.states()[1].failure, QStringLiteral("store refused the write"));
    EXPECT_EQ(rec.states()[2].done, tags({"next"}));
    EXPECT_EQ(observer->errors, QStringList{QStringLiteral("LogBloc: store refused the write")});
}

namespace {

// A container that names no error hook: its state's failure form is where a throw ends.
struct Load {
    bool throws = false;
};
using LoadEvent = std::variant<Load>;
// Has a failedWith member that turns any state into its failed form, which the container uses for
// an escaped error when no other hook is given.
struct LoadState {
    enum class Kind { idle, loading, loaded, failed };
    Kind kind = Kind::idle;
    int loads = 0; // kept through a failure
    std::optional<Failure> failure;
    bool operator==(const LoadState&) const = default;
    QString toString() const { return QStringLiteral("LoadState(kind: %1)").arg(int(kind)); }
    // Leaves the current state untouched and returns a new one that carries the load count over.
    LoadState failedWith(Failure f) const { return {Kind::failed, loads, std::move(f)}; }
};
// Whether a state has a failure form is settled at compile time; CounterState has no failedWith
// and does not qualify.
static_assert(HasFailureForm<LoadState>);
static_assert(!HasFailureForm<CounterState>);

class LoadBloc : public Bloc<LoadEvent, LoadState> {
public:
    explicit LoadBloc(FakeTime& time) : Bloc(LoadState{}, QStringLiteral("LoadBloc")), m_time(time)
    {
        on<Load>([this](const Load& e, Emitter emit) -> QCoro::Task<> {
            // Counted at the start, so a load that fails later is included in the number.
            emit({LoadState::Kind::loading, emit.state().loads + 1, std::nullopt});
            co_await delay(m_time, 10);
            if (e.throws)
                throw std::runtime_error("row 7 does not decode");
            emit({LoadState::Kind::loaded, emit.state().loads, std::nullopt});
        });
    }

private:
    FakeTime& m_time;
};

} // namespace

TEST(BlocErrorHook, ByDefaultAnEscapedErrorEndsInTheStatesFailureForm)
{
    FakeTime time;
    LoadBloc bloc(time);
    bloc.add(Load{true});
    EXPECT_EQ(bloc.state().kind, LoadState::Kind::loading);
    time.advance(10);
    ASSERT_EQ(bloc.state().kind, LoadState::Kind::failed);
    EXPECT_EQ(bloc.state().loads, 1);
    ASSERT_TRUE(bloc.state().failure);
    // What the screen shows is the generic text; the message stays as the cause for the log.
    EXPECT_EQ(bloc.state().failure->exception.message(), getFailure(FailureStrings::SERVER_ERROR));
    // The text of the exception is kept here, apart from the generic message checked above.
    EXPECT_EQ(bloc.state().failure->exception.cause(), QStringLiteral("row 7 does not decode"));
    // The container goes on: the next load ends loaded.
    bloc.add(Load{false});
    time.advance(10);
    // The count is 2 because the failed load was counted too, and the earlier failure is cleared
    // by the successful one.
    EXPECT_EQ(bloc.state(), (LoadState{LoadState::Kind::loaded, 2, std::nullopt}));
}

TEST(BlocErrorHook, AStateWithoutAFailureFormKeepsItsState)
{
    struct Throw {};
    // Has no failedWith, and PlainBloc gives no hook either, so the container has no failure state
    // to publish.
    struct Plain {
        int value = 1;
        bool operator==(const Plain&) const = default;
        QString toString() const { return QStringLiteral("Plain"); }
    };
    class PlainBloc : public Bloc<std::variant<Throw>, Plain> {
    public:
        PlainBloc() : Bloc(Plain{}, QStringLiteral("PlainBloc"))
        {
            on<Throw>([](const Throw&, Emitter emit) {
                emit(Plain{2});
                throw std::runtime_error("boom");
            });
        }
    };
    PlainBloc bloc;
    bloc.add(Throw{});
    tavrin::testing::settle();
    // The state emitted before the throw stays: an escaped error does not roll back to 1.
    EXPECT_EQ(bloc.state().value, 2);
}

TEST(BlocErrorHook, NoFailureStateAfterClose)
{
    FakeTime time;
    LogBloc bloc(time, false);
    bloc.add(Boom{50});
    bloc.close();
    time.advance(50);
    // The throw comes at 50 ms, after the close, so stateForError has no effect and loading keeps
    // the value published before it.
    EXPECT_TRUE(bloc.state().loading);
    EXPECT_TRUE(bloc.state().failure.isEmpty());
}

TEST(BlocClose, AHandlerCannotEmitAfterClose)
{
    FakeTime time;
    LogBloc bloc(time, false);
    bloc.keepNextEmitter();
    bloc.add(Mark{QStringLiteral("kept")});
    ASSERT_TRUE(bloc.kept.has_value());
    // Done with its run already: a kept emitter is inert.
    EXPECT_TRUE(bloc.kept->isDone());
    bloc.add(Step{QStringLiteral("running"), 100});
    bloc.close();
    // Attached after the close, so anything it records would be an emit that got through a closed
    // container.
    BlocRecorder rec(bloc);
    (*bloc.kept)(LogState{tags({"late"}), false, {}});
    // Ends the wait of the running step as well; its emit has to be ignored just like the one from
    // the kept emitter.
    time.advance(100);
    EXPECT_TRUE(rec.states().empty());
    EXPECT_TRUE(bloc.state().done.isEmpty());
}

namespace {
// Runs firstWhere to completion on the event loop and keeps its answer.
struct Awaited {
    bool finished = false;
    std::optional<LogState> result;
};
// Callers drop the returned task. A QCoro task starts at the call and goes on without it, and the
// shared pointer keeps the result object alive for as long as the coroutine needs it.
QCoro::Task<> awaitFirst(LogBloc& bloc, QStringList want, int ms, FakeTime& time, std::shared_ptr<Awaited> out)
{
    // Holds its own copy of the wanted tags, since it is called again for later states.
    std::function<bool(const LogState&)> accept = [want](const LogState& s) { return s.done == want; };
    auto wait = bloc.firstWhere(std::move(accept), std::chrono::milliseconds(ms), time);
    // Holds a copy of the matching state, or nothing when the wait ended by timeout, close or
    // destruction; finished tells an empty answer from a wait still going on.
    out->result = co_await wait;
    out->finished = true;
}
} // namespace

TEST(BlocFirstWhere, TheCurrentStateCountsAtOnce)
{
    FakeTime time;
    LogBloc bloc(time, false);
    bloc.add(Mark{QStringLiteral("a")});
    auto out = std::make_shared<Awaited>();
    // There is no settle call after this: a match on the current state must complete within the
    // call.
    awaitFirst(bloc, tags({"a"}), 1000, time, out);
    ASSERT_TRUE(out->finished); // no suspension, no timer
    ASSERT_TRUE(out->result);
    EXPECT_EQ(out->result->done, tags({"a"}));
    EXPECT_EQ(bloc.state().done, tags({"a"})); // answered with a copy: the container keeps its state
    EXPECT_EQ(time.activeTimers(), 0);
}

TEST(BlocFirstWhere, ALaterStateThatMatches)
{
    FakeTime time;
    LogBloc bloc(time, false);
    auto out = std::make_shared<Awaited>();
    awaitFirst(bloc, tags({"a", "b"}), 1000, time, out);
    bloc.add(Mark{QStringLiteral("a")});
    tavrin::testing::settle();
    EXPECT_FALSE(out->finished);
    bloc.add(Mark{QStringLiteral("b")});
    // Added before the awaiting coroutine gets to run, so the container already holds a, b and c
    // when the answer is read.
    bloc.add(Mark{QStringLiteral("c")}); // the state that matched is the answer, not the latest
    tavrin::testing::settle();
    ASSERT_TRUE(out->finished);
    ASSERT_TRUE(out->result);
    EXPECT_EQ(out->result->done, tags({"a", "b"}));
    // The timeout timer must not stay active once the wait has been answered.
    EXPECT_EQ(time.activeTimers(), 0);
}

TEST(BlocFirstWhere, TimesOutOnTheTimerFactorysTime)
{
    FakeTime time;
    LogBloc bloc(time, false);
    auto out = std::make_shared<Awaited>();
    awaitFirst(bloc, tags({"never"}), 8000, time, out);
    // One millisecond short of the limit of 8000, which pins the timeout to the exact tick.
    time.advance(7999);
    EXPECT_FALSE(out->finished);
    time.advance(1);
    tavrin::testing::settle();
    ASSERT_TRUE(out->finished);
    EXPECT_FALSE(out->result);
}

TEST(BlocFirstWhere, ClosingOrDestroyingTheContainerEndsTheWait)
{
    FakeTime time;
    auto out = std::make_shared<Awaited>();
    {
        LogBloc bloc(time, false);
        awaitFirst(bloc, tags({"never"}), 8000, time, out);
        // The timeout is still 8000 ms away and the clock does not move in this test, so only the
        // close can end the wait. The second half does the same by destroying the bloc without
        // closing it.
        bloc.close();
        tavrin::testing::settle();
        ASSERT_TRUE(out->finished);
        EXPECT_FALSE(out->result);
    }
    auto gone = std::make_shared<Awaited>();
    {
        LogBloc bloc(time, false);
        awaitFirst(bloc, tags({"never"}), 8000, time, gone);
    }
    tavrin::testing::settle();
    EXPECT_TRUE(gone->finished);
    EXPECT_FALSE(gone->result);
    // Both waits were cut short, and neither may leave its timer running.
    EXPECT_EQ(time.activeTimers(), 0);
}

TEST(BlocFirstWhere, AClosedContainerAnswersNoneAtOnce)
{
    FakeTime time;
    LogBloc bloc(time, false);
    bloc.close();
    auto out = std::make_shared<Awaited>();
    awaitFirst(bloc, tags({"never"}), 8000, time, out);
    EXPECT_TRUE(out->finished);
    EXPECT_FALSE(out->result);
}

TEST(BlocExpectStates, ComparesThePublishedStatesInOrder)
{
    FakeTime time;
    LogBloc bloc(time, true);
    EXPECT_TRUE(tavrin::testing::expectStates(bloc, {Mark{QStringLiteral("a")}, Mark{QStringLiteral("b")}},
                                              {LogState{tags({"a"}), false, {}}, LogState{tags({"a", "b"}), false, {}}}));
    // The bloc still holds a and b, so this event publishes a further state while the expected
    // list is empty.
    const auto wrong = tavrin::testing::expectStates(bloc, {Mark{QStringLiteral("c")}}, {}, 0);
    EXPECT_FALSE(wrong); // one state more than expected shows as a failure
}

namespace {

// A screen with several operations, each in a slot of its own.
struct Save {
    bool throws = false;
};
struct Fetch {
    QString key;
    int ms = 0;
    bool throws = false;
};
using OpsEvent = std::variant<Save, Fetch>;
// The state of one operation; cause is filled only when it failed.
struct OpSlot {
    enum class Kind { idle, running, done, failed };
    Kind kind = Kind::idle;
    QString cause;
    bool operator==(const OpSlot&) const = default;
};
// Each fetch has a slot under its own key, so several can run, end or fail independently.
struct OpsState {
    OpSlot save;
    std::map<QString, OpSlot> fetches;
    bool operator==(const OpsState&) const = default;
    QString toString() const { return QStringLiteral("OpsState"); }
    // The whole screen failed: what an escaped error would do without a named slot.
    OpsState failedWith(Failure f) const
    {
        // Overwrites the save slot and every fetch slot, which makes it plain in a test when an
        // error was not routed to the slot of its own operation.
        OpsState s = *this;
        const OpSlot failed{OpSlot::Kind::failed, f.exception.cause()};
        s.save = failed;
        for (auto& [_, slot] : s.fetches)
            slot = failed;
        return s;
    }
};

// Shows two ways to name the slot an error belongs to: Save gives a function when it is
// registered, and Fetch names one during the run, because its slot depends on the key of the
// event.
class OpsBloc : public Bloc<OpsEvent, OpsState> {
public:
    explicit OpsBloc(FakeTime& time) : Bloc(OpsState{}, QStringLiteral("OpsBloc")), m_time(time)
    {
        on<Save>(
            [this](const Save& e, Emitter emit) -> QCoro::Task<> {
                auto s = emit.state();
                s.save = {OpSlot::Kind::running, {}};
                emit(s);
                co_await delay(m_time, 10);
                if (e.throws)
                    throw std::runtime_error("save refused");
                // Read again after the wait. Emitting the earlier copy would wipe out the fetch
                // slots changed in the meantime.
                s = emit.state();
                s.save = {OpSlot::Kind::done, {}};
                emit(s);
            },
            EventPolicy::Droppable,
            [](OpsState s, const Failure& f) {
                // Works on the state passed in, so the slots of other operations are carried over
                // as they are.
                s.save = {OpSlot::Kind::failed, f.exception.cause()};
                return s;
            });
        on<Fetch>(
            [this](const Fetch& e, Emitter emit) -> QCoro::Task<> {
                auto s = emit.state();
                s.fetches[e.key] = {OpSlot::Kind::running, {}};
                emit(s);
                const QString key = e.key;
                // Set before the wait and the throw, so an error from either already has its slot.
                // The key is captured by copy and does not depend on the handler's local variable.
                emit.failsWith([key](OpsState st, const Failure& f) {
                    st.fetches[key] = {OpSlot::Kind::failed, f.exception.cause()};
                    return st;
                });
                co_await delay(m_time, e.ms);
                if (e.throws)
                    throw std::runtime_error("page " + key.toStdString() + " unreadable");
                s = emit.state();
                s.fetches[key] = {OpSlot::Kind::done, {}};
                emit(s);
            },
            EventPolicy::Concurrent);
    }

private:
    FakeTime& m_time;
};

} // namespace

TEST(BlocErrorHook, AnEscapedErrorFailsOnlyTheSlotOfTheOperationItEscaped)
{
    using K = OpSlot::Kind;
    FakeTime time;
    OpsBloc bloc(time);
    bloc.add(Save{true});
    bloc.add(Fetch{QStringLiteral("a"), 20});
    bloc.add(Fetch{QStringLiteral("b"), 15, true});
    // All three started at time 0. Save fails at 10 ms, b fails at 15 and a is done at 20, and
    // after each step the other slots must be unchanged.
    time.advance(10);
    EXPECT_EQ(bloc.state().save, (OpSlot{K::failed, QStringLiteral("save refused")}));
    EXPECT_EQ(bloc.state().fetches.at(QStringLiteral("a")).kind, K::running);
    EXPECT_EQ(bloc.state().fetches.at(QStringLiteral("b")).kind, K::running);
    time.advance(5);
    EXPECT_EQ(bloc.state().fetches.at(QStringLiteral("b")), (OpSlot{K::failed, QStringLiteral("page b unreadable")}));
    EXPECT_EQ(bloc.state().fetches.at(QStringLiteral("a")).kind, K::running);
    time.advance(5);
    EXPECT_EQ(bloc.state().fetches.at(QStringLiteral("a")).kind, K::done);
    EXPECT_EQ(bloc.state().save.kind, K::failed);
    // The failed slot takes its operation again.
    bloc.add(Save{false});
    // Save is registered as droppable, so this also shows that a run ended by an error no longer
    // counts as busy.
    time.advance(10);
    EXPECT_EQ(bloc.state().save.kind, K::done);
}

namespace {
// A timer that tells whether it was destroyed while its timeout was being delivered.
class WatchedTimer final : public Timer {
public:
    // The flag belongs to someone else and has to outlive the timer, because the destructor writes
    // to it.
    explicit WatchedTimer(bool* destroyedWhileFiring) : m_flag(destroyedWhileFiring) {}
    // Combined with the old value, so a later ordinary destruction does not erase an earlier hit.
    ~WatchedTimer() override { *m_flag = *m_flag || m_firing; }
    // Ignores the interval: the timeout comes only from fire, at the moment the test chooses.
    void start(int) override { m_active = true; }
    void stop() override { m_active = false; }
    [[nodiscard]] bool isActive() const override { return m_active; }
    void setSingleShot(bool) override {}
    void fire()
    {
        m_active = false;
        // Raised exactly while the signal is being delivered, so a destructor called from a slot
        // can tell that it runs inside the timeout.
        m_firing = true;
        Q_EMIT timeout();
        m_firing = false;
    }

private:
    bool* m_flag;
    bool m_firing = false;
    bool m_active = false;
};

class WatchedTimers final : public TimerFactory {
public:
    // The caller owns the timer. The pointer kept in last is only for firing it and is valid no
    // longer than the timer itself.
    std::unique_ptr<Timer> create() override
    {
        auto t = std::make_unique<WatchedTimer>(&destroyedWhileFiring);
        last = t.get();
        return t;
    }
    WatchedTimer* last = nullptr;
    bool destroyedWhileFiring = false;
};
} // namespace

TEST(Delay, TheTimerOutlivesTheTimeoutThatEndsTheWait)
{
    WatchedTimers timers;
    bool done = false;
    // Takes its references as parameters, which live in the coroutine frame, so nothing is read
    // through the lambda object after the wait.
    auto wait = [](WatchedTimers& t, bool& d) -> QCoro::Task<> {
        co_await delay(t, 5);
        d = true;
    };
    auto task = wait(timers, done);
    ASSERT_NE(timers.last, nullptr);
    // The emit resumes the waiting coroutine directly, so done is already set when fire returns,
    // without a turn of the event loop.
    timers.last->fire();
    EXPECT_TRUE(done);
    EXPECT_FALSE(timers.destroyedWhileFiring);
    // Delivers deferred deletions while timers still exists, since the destructor of a
    // WatchedTimer writes to the flag stored inside it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
