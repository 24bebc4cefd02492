// The roster container's two lists and the own-attendance container, over scripted
// repositories whose answers come on fake time.
#include "features/attendance/view/state/location_attendance_bloc.h"
#include "features/attendance/view/state/self_attendance_bloc.h"
#include "support/fake_time.h"
#include "support/wait.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <deque>

using namespace tavrin;
using namespace tavrin::attendance;
using tavrin::testing::FakeTime;
using tavrin::testing::settle;

namespace {

// Every row shares one start, 2026-03-06 09:00, and has no end, so rows differ by name alone. The
// name is passed twice, and the copy inside the user details is the one names() reads back.
AttendanceRecordEntity row(const QString& name)
{
    const QDateTime start(QDate(2026, 3, 6), QTime(9, 0));
    return AttendanceRecordEntity::make(start, std::nullopt, QStringLiteral("on time"), name, 1, start, {name, {}, {}, {}},
                                        nullptr);
}

// The index is appended to the prefix, so rows("a", 3) gives a0, a1, a2 and a count of 0 gives an
// empty list. A distinct prefix per answer shows which answer a shown row came from.
QList<AttendanceRecordEntity> rows(const QString& prefix, int n)
{
    QList<AttendanceRecordEntity> out;
    for (int i = 0; i < n; ++i)
        out.append(row(prefix + QString::number(i)));
    return out;
}

// Reduces a list to its names in order, so one comparison checks content, order and length
// together. Status is checked separately through isIdle, isError and the like.
QStringList names(const PagedAsync<AttendanceRecordEntity>& list)
{
    QStringList out;
    for (const auto& r : list.itemsOrEmpty())
        out << r.userDetails.name;
    return out;
}

// Answers each roster request from the script after its delay on fake time; records requests.
class ScriptedRoster final : public LocationAttendanceRepository {
public:
    // Steps are handed out by order of arrival, not by filter, so a script has to be written in
    // the order its events are added. A delay of 0 answers without any move of the clock.
    struct Step {
        int delayMs = 0;
        Result<Paginated<AttendanceRecordEntity>> answer;
    };
    explicit ScriptedRoster(FakeTime& time) : m_time(time) {}
    std::deque<Step> script;
    std::vector<PageRequest> requests;

    // The request is recorded before the script is looked at, so even one that finds no step left
    // is counted. An exhausted script answers with a server error instead of leaving the caller
    // waiting.
    QCoro::Task<Result<Paginated<AttendanceRecordEntity>>> getLocationRoster(PageRequest request) override
    {
        requests.push_back(request);
        if (script.empty())
            co_return fail(Failure::serverError());
        // The step leaves the queue before the wait below. A second request arriving while this
        // one is still waiting therefore takes the next step and not the same one again. The move
        // has to come before pop_front, which destroys the front element.
        Step step = std::move(script.front());
        script.pop_front();
        if (step.delayMs > 0)
            co_await delay(m_time, step.delayMs);
        co_return step.answer;
    }

private:
    // Held by reference, so the clock must outlive the repository and any answer still waiting on
    // it.
    FakeTime& m_time;
};

// Without a next address the page counts as the last one, and a further load more has nothing to
// follow.
Paginated<AttendanceRecordEntity> page(QList<AttendanceRecordEntity> items, std::optional<QString> next = std::nullopt)
{
    return {std::move(items), std::make_shared<net::UrlMeta>(std::move(next))};
}

// Member order matters: the repository takes a reference to the clock and the container is built
// over the repository. Members are built top down and destroyed bottom up, so the clock is there
// first and goes last.
struct RosterHarness {
    FakeTime time;
    std::shared_ptr<ScriptedRoster> repository = std::make_shared<ScriptedRoster>(time);
    LocationAttendanceBloc bloc{std::make_shared<AttendanceHistoryUseCase>(repository)};

    // The first settle lets the event reach the repository and start its delay before the clock
    // moves; the second delivers the answers that have come due. With advanceMs left at 0 a
    // delayed answer stays pending, which is how the tests overlap requests.
    void run(LocationAttendanceEvent::Variant e, qint64 advanceMs = 0)
    {
        bloc.add(std::move(e));
        settle();
        if (advanceMs > 0) {
            time.advance(advanceMs);
            settle();
        }
    }
};

namespace LE = LocationAttendanceEvent;

} // namespace

TEST(LocationAttendanceBloc, EachListAsksForItsOwnFilterAndPageSize)
{
    RosterHarness h;
    // The first step goes to the active list and the second to the history, because the events
    // below are added in that order.
    h.repository->script = {{0, page(rows("a", 1))}, {0, page(rows("h", 1))}};
    h.run(LE::GetActiveAttendance{});
    h.run(LE::GetAttendanceHistory{});
    // An assertion that stops the test, since the indexing below would read past the end of the
    // vector if a request were absent.
    ASSERT_EQ(h.repository->requests.size(), 2u);
    EXPECT_EQ(h.repository->requests[0].perPage, 10);
    // The two lists use the same repository call and differ by this filter, today 1 for the active
    // list and 0 for the history, and by the page size, 10 against 12.
    EXPECT_EQ(h.repository->requests[0].filters, (QJsonObject{{"today", 1}}));
    EXPECT_EQ(h.repository->requests[0].page, 1);
    EXPECT_EQ(h.repository->requests[1].perPage, 12);
    EXPECT_EQ(h.repository->requests[1].filters, (QJsonObject{{"today", 0}}));
    EXPECT_EQ(names(h.bloc.state().active), QStringList{"a0"});
    EXPECT_EQ(names(h.bloc.state().history), QStringList{"h0"});
}

TEST(LocationAttendanceBloc, LoadMoreAppendsFollowsTheNextAddressAndOnlyWhenThereIsMore)
{
    RosterHarness h;
    h.run(LE::LoadMoreActive{}); // idle: nothing
    EXPECT_TRUE(h.repository->requests.empty());

    // Only the first page carries a next address. The first load more follows it, and the second
    // one finds none.
    h.repository->script = {{0, page(rows("a", 10), QStringLiteral("https://api.example/p2"))}, {0, page(rows("b", 10))}};
    h.run(LE::GetActiveAttendance{});
    h.run(LE::LoadMoreActive{});
    ASSERT_EQ(h.repository->requests.size(), 2u);
    EXPECT_EQ(h.repository->requests[1].url, QStringLiteral("https://api.example/p2"));
    const QStringList shown = names(h.bloc.state().active);
    // Ten rows of the first page plus ten of the second. With a0 first and b9 last, the new page
    // has been added behind the old one and has not replaced it.
    ASSERT_EQ(shown.size(), 20);
    EXPECT_EQ(shown.first(), QStringLiteral("a0"));
    EXPECT_EQ(shown.last(), QStringLiteral("b9"));

    h.run(LE::LoadMoreActive{}); // the last page: nothing more is asked
    EXPECT_EQ(h.repository->requests.size(), 2u);
}

// The history is loaded first so that there is content to lose. The error on the second active
// page then turns the whole active list into an error, although its first page had loaded, while
// h0 and h1 stay.
TEST(LocationAttendanceBloc, AFailingPageFailsItsListOnly)
{
    RosterHarness h;
    h.repository->script = {{0, page(rows("h", 2))},
                            {0, page(rows("a", 10), QStringLiteral("https://api.example/p2"))},
                            {0, fail(Failure::serverError())}};
    h.run(LE::GetAttendanceHistory{});
    h.run(LE::GetActiveAttendance{});
    h.run(LE::LoadMoreActive{});
    EXPECT_TRUE(h.bloc.state().active.isError());
    EXPECT_EQ(names(h.bloc.state().history), (QStringList{"h0", "h1"}));
}

TEST(LocationAttendanceBloc, APageAnsweredAfterAResetIsDropped)
{
    RosterHarness h;
    // The answer is due at 100 ms and the first run does not move the clock, so the list is still
    // loading when the reset is added.
    h.repository->script = {{100, page(rows("a", 3))}};
    h.run(LE::GetActiveAttendance{});
    EXPECT_TRUE(h.bloc.state().active.isLoading());
    // The reset is handled in the first settle, and only then does the clock reach 100 and release
    // the page. A container that took the late page would show a0 to a2 here instead of an idle
    // list.
    h.run(LE::Reset{}, 100);
    EXPECT_TRUE(h.bloc.state().active.isIdle());
    EXPECT_TRUE(h.bloc.state().history.isIdle());
}

TEST(LocationAttendanceBloc, ALateLoadMoreNeverAppendsToTheRefreshedList)
{
    RosterHarness h;
    // All three requests are made at time 0. The old page comes at once, the refreshed one is due
    // at 50 ms and the load more of the old list at 300 ms, so the page asked for earlier arrives
    // last.
    h.repository->script = {{0, page(rows("old", 10), QStringLiteral("https://api.example/p2"))},
                            {300, page(rows("more", 10))},
                            {50, page(rows("new", 2))}};
    h.run(LE::GetActiveAttendance{});
    h.run(LE::LoadMoreActive{});
    // The single advance of 300 ms covers both pending answers.
    h.run(LE::GetActiveAttendance{}, 300);
    EXPECT_EQ(names(h.bloc.state().active), (QStringList{"new0", "new1"}));
    // Dropping the late page must not leave the list marked as still loading more.
    EXPECT_FALSE(h.bloc.state().active.isLoadingMore());
}

TEST(LocationAttendanceBloc, OverlappingListsEndBothLoadedInEitherOrder)
{
    for (const bool historyFirst : {true, false}) {
        RosterHarness h;
        // Only the delays swap between the rounds, as the active list is asked for first in both.
        // With historyFirst the active page is due at 200 ms and the history at 50 ms, so the
        // answers arrive in the opposite order to the requests.
        h.repository->script = {{historyFirst ? 200 : 50, page(rows("a", 1))}, {historyFirst ? 50 : 200, page(rows("h", 1))}};
        h.run(LE::GetActiveAttendance{});
        h.run(LE::GetAttendanceHistory{}, 200);
        EXPECT_EQ(names(h.bloc.state().active), QStringList{"a0"}) << historyFirst;
        EXPECT_EQ(names(h.bloc.state().history), QStringList{"h0"}) << historyFirst;
    }
}

namespace {

// The own backend: every call recorded, the history answered from `history`.
class ScriptedSelf final : public SelfAttendanceRepository {
public:
    // Which optional is filled depends on the call: start and end carry params, the two breaks
    // carry attendanceId, and a history read carries the query it was given.
    struct Call {
        QString name;
        std::optional<UserAttendanceParams> params;
        std::optional<qint64> attendanceId;
        std::optional<QJsonObject> query;
    };
    std::vector<Call> calls;
    // Left at its default this is a successful read with no days, which the tests use as the case
    // of having no open attendance.
    EmpAttendanceHist history;
    // While set, it refuses the four actions, which all go through answer(). History reads ignore
    // it and still succeed.
    std::optional<Failure> refuse;

    QCoro::Task<Result<L10nText>> startAttendance(UserAttendanceParams p) override { co_return answer({"start", p, {}, {}}); }
    QCoro::Task<Result<L10nText>> endSelfAttendance(UserAttendanceParams p) override { co_return answer({"end", p, {}, {}}); }
    QCoro::Task<Result<L10nText>> startBreak(qint64 id) override { co_return answer({"startBreak", {}, id, {}}); }
    QCoro::Task<Result<L10nText>> endBreak(qint64 id) override { co_return answer({"endBreak", {}, id, {}}); }
    QCoro::Task<Result<EmpAttendanceHist>> getEmployeeAttendanceHistory(std::optional<QJsonObject> q) override
    {
        calls.push_back({"history", {}, {}, q});
        Result<EmpAttendanceHist> copy = history; // the script stays for the next read
        co_return copy;
    }

private:
    // The call is recorded before the refusal is decided, so a refused action still shows up in
    // calls.
    Result<L10nText> answer(Call c)
    {
        calls.push_back(std::move(c));
        if (refuse)
            return fail(*refuse);
        return L10nText{QStringLiteral("Done"), QStringLiteral("تم")};
    }
};

// An attendance with a start and no end set, on the same day as the harness clock. Its id 77 is
// what later break and check-out calls are expected to carry.
EmpAttendanceHist openToday()
{
    BaseAttendanceRecord r;
    r.kind = RecordKind::flexible;
    r.type = QStringLiteral("flexible");
    r.attendance.kind = AttendanceKind::flexible;
    r.attendance.id = 77;
    r.attendance.start = QStringLiteral("2026-01-15T08:00:00");
    r.date = QDateTime(QDate(2026, 1, 15), QTime(0, 0));
    DayRecord d;
    d.attendanceRecords = {r};
    EmpAttendanceHist h;
    h.days.emplace_back(QStringLiteral("2026-01-15"), d);
    return h;
}

// The container reads the time through a lambda that captures this harness, so the harness must
// stay where it was built and not be copied or moved. The clock stands at 10:00 on the day that
// openToday() describes.
struct SelfHarness {
    std::shared_ptr<ScriptedSelf> repository = std::make_shared<ScriptedSelf>();
    QDateTime now = QDateTime(QDate(2026, 1, 15), QTime(10, 0));
    SelfAttendanceBloc bloc{SelfAttendanceUseCases{std::make_shared<EmployeeAttendanceHistoryUseCase>(repository),
                                                   std::make_shared<StartAttendanceUseCase>(repository),
                                                   std::make_shared<EndSelfAttendanceUseCase>(repository),
                                                   std::make_shared<StartBreakUseCase>(repository),
                                                   std::make_shared<EndBreakUseCase>(repository),
                                                   std::make_shared<RequestDeviceResetUseCase>()},
                            [] { return QStringLiteral("device-1"); }, [this] { return now; }};
    // One settle is enough, since ScriptedSelf answers without any delay.
    void run(SelfAttendanceEvent::Variant e)
    {
        bloc.add(std::move(e));
        settle();
    }
};

namespace SE = SelfAttendanceEvent;

} // namespace

TEST(SelfAttendanceBloc, HistoryWithoutAMonthAsksForTheMonthOfTheTrustedTime)
{
    SelfHarness h;
    h.repository->history = openToday();
    h.run(SE::GetEmployeeAttendanceHistory{});
    ASSERT_EQ(h.repository->calls.size(), 1u);
    // No month was given, so both values come from the harness clock of 15 January 2026.
    EXPECT_EQ(h.repository->calls[0].query, (QJsonObject{{"month", 1}, {"year", 2026}}));
    EXPECT_EQ(h.bloc.state().historyStatus, SelfAttendanceState::Load::loaded);
    // A month and year given in the event are sent as they are, even though the clock says 2026.
    h.run(SE::GetEmployeeAttendanceHistory{2, 2025});
    EXPECT_EQ(h.repository->calls.back().query, (QJsonObject{{"month", 2}, {"year", 2025}}));
    EXPECT_EQ(SE::GetEmployeeAttendanceHistory({3, 2026}).toString(),
              QStringLiteral("SelfAttendanceEvent.getEmployeeAttendanceHistory(month: 3, year: 2026)"));
}

TEST(SelfAttendanceBloc, ActionsSendTheDeviceAndTheOpenAttendanceThenReadTheShiftBack)
{
    SelfHarness h;
    h.run(SE::CheckIn{true});
    // At least two calls, the action and its read back; further reads would not break the checks
    // below.
    ASSERT_GE(h.repository->calls.size(), 2u);
    EXPECT_EQ(h.repository->calls[0].name, QStringLiteral("start"));
    EXPECT_EQ(h.repository->calls[0].params->deviceUuid, QStringLiteral("device-1"));
    EXPECT_TRUE(h.repository->calls[0].params->allowAdhoc);
    // A check-in opens a new attendance, so there is no id to send yet.
    EXPECT_FALSE(h.repository->calls[0].params->attendanceId);
    EXPECT_EQ(h.repository->calls[1].name, QStringLiteral("history")); // read back after the action
    EXPECT_EQ(h.bloc.state().actionMessage->en, QStringLiteral("Done"));

    // The container has to read the open attendance first, because the break and check-out events
    // carry no id themselves. The scripted history stays the same after each action, so every read
    // back still shows 77 as open.
    h.repository->history = openToday();
    h.run(SE::GetEmployeeAttendanceHistory{});
    // Drops the check-in and the earlier reads, so that only the next three actions are collected.
    h.repository->calls.clear();
    h.run(SE::StartBreak{});
    h.run(SE::EndBreak{});
    h.run(SE::CheckOut{});
    QStringList sent;
    for (const auto& c : h.repository->calls)
        if (c.name != u"history") {
            sent << c.name;
            // The breaks send the id directly and the check-out sends it inside its params. A
            // missing id in the params becomes 0, which fails against 77.
            EXPECT_EQ(c.attendanceId ? *c.attendanceId : c.params->attendanceId.value_or(0), 77) << c.name.toStdString();
        }
    EXPECT_EQ(sent, (QStringList{"startBreak", "endBreak", "end"}));
}

TEST(SelfAttendanceBloc, WithoutAnOpenAttendanceCheckOutSendsNothingAndARefusalIsShown)
{
    SelfHarness h;
    // Reads the empty default history, so the container has looked and found no open attendance.
    h.run(SE::GetEmployeeAttendanceHistory{});
    h.repository->calls.clear();
    h.run(SE::CheckOut{});
    EXPECT_TRUE(h.repository->calls.empty());
    // With no call sent, this failure was raised by the container itself and not by the
    // repository.
    EXPECT_TRUE(h.bloc.state().actionFailure);

    h.repository->refuse = Failure::serverError();
    h.run(SE::CheckIn{});
    EXPECT_TRUE(h.bloc.state().actionFailure);
    EXPECT_FALSE(h.bloc.state().isBusy());
    // The one call is the refused start, recorded before the refusal; calls was still empty after
    // the check-out.
    EXPECT_EQ(h.repository->calls.size(), 1u); // no history read after a refusal
}
