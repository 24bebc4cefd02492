/*
 * Runs the card terminal's bloc on fake time and checks the states it emits, the tender statuses
 * it reports and the calls that reach the terminal. Most tests script a terminal first, add an
 * event, then move the clock forward; others use the desktop service, which can't connect.
 * Connecting comes before set-up, and a tender is passed on only after both have succeeded. The
 * fixture owns the clock, the scripted terminal and the list of statuses, and blocs made in the
 * same test share them.
 */
#include "features/point_of_sale/view/state/near_pay_bloc.h"

#include "support/bloc_recorder.h"
#include "support/fake_time.h"

#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

using tavrin::testing::FakeTime;
using State = NearPayState;
namespace ev = near_pay_event;

// A terminal that answers as scripted: each answer after `answerMs` of fake time, or never
// (a negative delay) within any time-out here.
class ScriptedTerminal final : public NearPayServiceContract {
public:
    // Holds the clock by reference, so the clock must outlive the terminal and any call still
    // waiting on it.
    explicit ScriptedTerminal(FakeTime& time) : m_time(time) {}

    QCoro::Task<bool> initialize(QString authType, QString, QString environment, std::optional<QString>) override
    {
        // Logged before the wait, so an attempt that later times out or throws still shows up in
        // the calls.
        calls << QStringLiteral("initialize ") + authType + QLatin1Char(' ') + environment;
        co_await wait(initializeMs);
        // Throwing after the wait makes the error come out of a resumed coroutine when
        // initializeMs is above zero, not straight from the call.
        if (initializeThrows)
            throw std::runtime_error("terminal driver crashed");
        co_return connects;
    }
    QCoro::Task<bool> setup() override
    {
        calls << QStringLiteral("setup");
        // The answer is taken before waiting, so an attempt the bloc has given up on has still
        // used up its own entry and the next attempt gets the following one. An empty script
        // answers false.
        const bool answer = setupAnswers.isEmpty() ? false : setupAnswers.takeFirst();
        co_await wait(setupMs);
        co_return answer;
    }
    QCoro::Task<std::optional<NearPayResult>> findGhostTransaction() override
    {
        calls << QStringLiteral("findGhostTransaction");
        co_return ghost;
    }
    void close() override { calls << QStringLiteral("close"); }

    QStringList calls;
    bool connects = true;
    bool initializeThrows = false;
    int initializeMs = 0;
    int setupMs = 0;
    QList<bool> setupAnswers;
    std::optional<NearPayResult> ghost;

private:
    // A negative delay becomes one hour, far beyond the time-outs tested here. Zero doesn't
    // suspend at all, so such an answer needs no clock movement.
    QCoro::Task<> wait(int ms)
    {
        if (ms < 0)
            ms = 3'600'000;
        if (ms > 0)
            co_await delay(m_time, ms);
    }
    FakeTime& m_time;
};

class NearPayBlocTest : public ::testing::Test {
protected:
    std::unique_ptr<NearPayBloc> make(std::shared_ptr<NearPayServiceContract> service)
    {
        // The callback records entries such as "t1=idle", keeping only the part of the status text
        // after its first point. It captures the fixture, so a bloc must not outlive the fixture.
        return std::make_unique<NearPayBloc>(
            std::move(service), [this](const QString& id, TenderStatus s) { statuses << id + QLatin1Char('=') + toString(s).section(QLatin1Char('.'), 1); },
            time);
    }
    // Runs fake time forward in small steps so each wait that falls due resumes in turn.
    void run(qint64 ms)
    {
        // One large jump would resume the first wait at the end time, and the wait after it would
        // start from there. Steps of 100 ms keep chained pauses near their true times; a length
        // such as 250 is rounded up to 300.
        for (qint64 t = 0; t < ms; t += 100) {
            time.advance(100);
            tavrin::testing::settle();
        }
    }
    // Declared before the terminal, whose initialiser binds to it. Members are destroyed in
    // reverse, so the clock also goes last.
    FakeTime time;
    QStringList statuses;
    std::shared_ptr<ScriptedTerminal> terminal = std::make_shared<ScriptedTerminal>(time);
};

TEST_F(NearPayBlocTest, TheDesktopServiceFailsToConnectAtOnceWithoutASetup)
{
    auto bloc = make(std::make_shared<NearPayServiceImpl>());
    EXPECT_TRUE(tavrin::testing::expectStates(*bloc, {ev::ReInitialize{}},
                                              {State::initializing(), State::initFailed(NearPayBloc::kConnectFailed)}));
    // Without a connected terminal the tender ends in initFailed and not in purchaseFailed,
    // because no purchase was tried.
    EXPECT_TRUE(tavrin::testing::expectStates(*bloc, {ev::ProcessTender{QStringLiteral("t1"), 20}},
                                              {State::initFailed(NearPayBloc::kNotInitialized)}));
    EXPECT_TRUE(tavrin::testing::expectStates(*bloc, {ev::Reconcile{QStringLiteral("9999")}},
                                              {State::reconciling(), State::reconcileFailed(NearPayBloc::kCannotReconcile)}));
    // A transaction id is given, so this failure comes from the service being unable to reverse
    // and not from a missing id.
    EXPECT_TRUE(tavrin::testing::expectStates(
        *bloc, {ev::ReverseTender{QStringLiteral("t1"), QStringLiteral("uuid")}},
        {State::reversalFailed(QStringLiteral("t1"), NearPayBloc::kCannotReverse)}));
    EXPECT_TRUE(tavrin::testing::expectStates(*bloc, {ev::Dismiss{}}, {State::uninitialized()}));
}

TEST_F(NearPayBlocTest, TheReaderGetsThreeTriesWithPausesAndMaySucceedOnTheSecond)
{
    auto bloc = make(terminal);
    // The three tries fall at 0, 2 and 4 seconds. The steps below add up to 4.1 seconds, just
    // enough for the last one.
    terminal->setupAnswers = {false, false, false};
    tavrin::testing::BlocRecorder<NearPayBloc> rec(*bloc);
    bloc->add(ev::Initialize{QStringLiteral("userenter"), QStringLiteral("secret"), QStringLiteral("sandbox"), QStringLiteral("en")});
    tavrin::testing::settle();
    EXPECT_EQ(terminal->calls.count(QStringLiteral("setup")), 1);
    run(1900);
    EXPECT_EQ(terminal->calls.count(QStringLiteral("setup")), 1); // the 2-second pause
    run(200);
    EXPECT_EQ(terminal->calls.count(QStringLiteral("setup")), 2);
    run(2000);
    // Failed tries in between emit nothing; the only failure shown is the one after the third try.
    EXPECT_TRUE(tavrin::testing::sameStates(rec.states(), {State::initializing(), State::initFailed(NearPayBloc::kNfcFailed)}));

    rec.clear();
    // The second try succeeds at 2 seconds, so no third one follows and the 2.5 seconds suffice.
    terminal->setupAnswers = {false, true};
    bloc->add(ev::Initialize{QStringLiteral("userenter"), QString(), QStringLiteral("sandbox"), QStringLiteral("en")});
    run(2500);
    EXPECT_TRUE(tavrin::testing::sameStates(rec.states(), {State::initializing(), State::ready()}));
}

TEST_F(NearPayBlocTest, ATerminalThatDoesNotAnswerTimesOutAfterFifteenSeconds)
{
    auto bloc = make(terminal);
    // Never answers within the test, so the limit of 15 seconds decides: nothing has changed at
    // 14.9, and at 15.1 it has failed.
    terminal->initializeMs = -1;
    bloc->add(ev::ReInitialize{});
    run(14900);
    EXPECT_EQ(bloc->state(), State::initializing());
    run(200);
    EXPECT_EQ(bloc->state(), State::initFailed(NearPayBloc::kInitTimedOut));
}

TEST_F(NearPayBlocTest, ASlowButTimelyTerminalIsWaitedFor)
{
    auto bloc = make(terminal);
    // Connecting ends at 14 s, one second inside its limit. The first set-up starts then and is
    // given up at 29 s, the pause lasts until 31 s, and the second needs 19 s and is done at 50 s.
    // The two runs reach 50.2 s.
    terminal->initializeMs = 14000;
    terminal->setupMs = 19000;
    // Two entries are needed because the abandoned first attempt takes one as well.
    terminal->setupAnswers = {true, true};
    bloc->add(ev::ReInitialize{});
    run(14100);
    EXPECT_EQ(terminal->calls.count(QStringLiteral("setup")), 1);
    // The first set-up attempt gives up at 15 s, the second (20 s) hears the late-enough answer.
    run(15000 + 2000 + 19100);
    EXPECT_EQ(terminal->calls.count(QStringLiteral("setup")), 2);
    EXPECT_EQ(bloc->state(), State::ready());
}

TEST_F(NearPayBlocTest, ARetryResetsTheTenderAndAnEarlierChargeApprovesItWithoutANewOne)
{
    auto desktop = make(std::make_shared<NearPayServiceImpl>());
    desktop->add(ev::RetryTender{QStringLiteral("t1"), 25});
    tavrin::testing::settle();
    // The tender goes back to idle before any time passes, so it doesn't keep its old result while
    // the terminal reconnects.
    EXPECT_EQ(statuses, QStringList{QStringLiteral("t1=idle")});
    EXPECT_EQ(desktop->state(), State::initializing());
    run(1000);
    EXPECT_EQ(desktop->state(), State::initFailed(NearPayBloc::kReconnectFailed));

    // Both blocs write to the same list, so the first one's entry has to go before the second is
    // checked.
    statuses.clear();
    auto bloc = make(terminal);
    terminal->setupAnswers = {true};
    // This is the earlier charge the terminal reports. Finding it must approve the tender as it
    // stands, as charging again would take the money twice.
    terminal->ghost = NearPayResult{QStringLiteral("uuid-1")};
    bloc->add(ev::RetryTender{QStringLiteral("t2"), 25});
    run(1200);
    EXPECT_EQ(statuses, (QStringList{QStringLiteral("t2=idle"), QStringLiteral("t2=approved")}));
    // The approval replaces the ready state but keeps the ready flag, so the next tender needs no
    // new set-up.
    EXPECT_EQ(bloc->state(), State::purchaseApproved(QStringLiteral("t2"), std::nullopt).withTerminalReady(true));
    EXPECT_TRUE(terminal->calls.contains(QStringLiteral("findGhostTransaction")));
}

TEST_F(NearPayBlocTest, ATenderGoesToTheTerminalOnlyWhileItsStateSaysReady)
{
    auto bloc = make(terminal);
    terminal->setupAnswers = {true};
    bloc->add(ev::ReInitialize{});
    run(100);
    // Stops here if set-up failed, since the refusals below would then come from the missing
    // set-up and prove nothing.
    ASSERT_EQ(bloc->state(), State::ready());
    // Ready is kept through the outcome, so a second tender still reaches the terminal.
    const State refused = State::purchaseFailed(QStringLiteral("t1"), NearPayBloc::kNoCharging).withTerminalReady(true);
    EXPECT_TRUE(tavrin::testing::expectStates(*bloc, {ev::ProcessTender{QStringLiteral("t1"), 20}}, {refused}));
    EXPECT_TRUE(tavrin::testing::expectStates(
        *bloc, {ev::ProcessTender{QStringLiteral("t2"), 20}},
        {State::purchaseFailed(QStringLiteral("t2"), NearPayBloc::kNoCharging).withTerminalReady(true)}));
    EXPECT_EQ(bloc->state().toString(),
              QStringLiteral("NearPayState.purchaseFailed(tenderId: t2, message: %1, terminalReady: true)").arg(NearPayBloc::kNoCharging));
    // Let go, the terminal takes no tender until it is set up again.
    EXPECT_TRUE(tavrin::testing::expectStates(*bloc, {ev::Dismiss{}}, {State::uninitialized()}));
    EXPECT_TRUE(tavrin::testing::expectStates(*bloc, {ev::ProcessTender{QStringLiteral("t3"), 20}},
                                              {State::initFailed(NearPayBloc::kNotInitialized)}));
    // Equality includes the ready flag. If it didn't, the comparisons above would pass whatever
    // the flag said.
    EXPECT_NE(State::ready(), State::ready().withTerminalReady(false));
}

TEST_F(NearPayBlocTest, ATerminalThatThrowsWhileConnectingEndsTheSetUpFailed)
{
    auto bloc = make(terminal);
    // The delay leaves a moment to see the initializing state before the throw at 500 ms.
    terminal->initializeMs = 500;
    terminal->initializeThrows = true;
    bloc->add(ev::ReInitialize{});
    run(400);
    EXPECT_EQ(bloc->state(), State::initializing());
    run(200);
    ASSERT_EQ(bloc->state().kind, State::Kind::initFailed);
    // The message is the general server error text, not the words of the exception.
    EXPECT_EQ(bloc->state().message, getFailure(FailureStrings::SERVER_ERROR).en);
    EXPECT_FALSE(bloc->state().terminalReady);
    // A throw outside a set-up or a reconciliation leaves the state as it was.
    EXPECT_EQ(State::purchaseFailed(QStringLiteral("t"), QStringLiteral("m")).failedWith(Failure::serverError()),
              State::purchaseFailed(QStringLiteral("t"), QStringLiteral("m")));
}

TEST_F(NearPayBlocTest, AReversalWithoutTransactionNeverReachesTheTerminal)
{
    auto bloc = make(terminal);
    EXPECT_TRUE(tavrin::testing::expectStates(*bloc, {ev::ReverseTender{QStringLiteral("t3"), std::nullopt}},
                                              {State::reversalFailed(QStringLiteral("t3"), NearPayBloc::kNoTransaction)}));
    // The missing id is noticed before any call, so the terminal isn't even connected. The message
    // also differs from the one for a service that can't reverse.
    EXPECT_TRUE(terminal->calls.isEmpty());
}

TEST(NearPayValues, TextFormsLeaveOutTheAuthValueAndThePin)
{
    const QString init = describe(NearPayEvent(
        ev::Initialize{QStringLiteral("userenter"), QStringLiteral("AUTH-SECRET"), QStringLiteral("sandbox"), QStringLiteral("en")}));
    // The whole text is compared, so adding any further field to it, the auth value included,
    // breaks this test.
    EXPECT_EQ(init, QStringLiteral("NearPayEvent.initialize(authType: userenter, environment: sandbox, locale: en)"));
    EXPECT_EQ(describe(NearPayEvent(ev::Reconcile{QStringLiteral("4321")})), QStringLiteral("NearPayEvent.reconcile()"));
    EXPECT_EQ(State::reversalFailed(QStringLiteral("t"), QStringLiteral("m")).toString(),
              QStringLiteral("NearPayState.reversalFailed(tenderId: t, message: m)"));
    EXPECT_EQ(State::ready().toString(), QStringLiteral("NearPayState.ready()"));
}

} // namespace
} // namespace tavrin::pos
