// The manager's side: the request bodies and time text, the data source's search and month
// requests, and the container's search paging, month loads and actions on behalf.
#include "features/attendance/data/datasources/attendance_management_data_source.h"
#include "features/attendance/view/state/attendance_management_bloc.h"
#include "support/fake_backend/run_task.h"
#include "support/fake_dio.h"
#include "support/fake_time.h"
#include "support/wait.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <deque>

using namespace tavrin;
using namespace tavrin::attendance;
using tavrin::testing::FakeDio;
using tavrin::testing::FakeTime;
using tavrin::testing::runTask;
using tavrin::testing::settle;
using net::ApiRoute;

TEST(ManagerBodies, EachRequestCarriesOnlyItsOwnKeys)
{
    EXPECT_EQ(managerApiTime(QDateTime(QDate(2026, 3, 6), QTime(9, 5, 7))), QStringLiteral("2026-03-06 09:05:07"));
    // Month, day and time are padded to two digits but the year is not padded to four, so the year
    // 987 stays three digits long.
    EXPECT_EQ(managerApiTime(QDateTime(QDate(987, 1, 2), QTime(0, 0))), QStringLiteral("987-01-02 00:00:00"));
    const EmployeeStartParams start{7, "2026-03-06 09:00:00", std::nullopt, false};
    // A start without a location leaves the key out altogether, while one with location 12 sends
    // the number.
    EXPECT_FALSE(start.toBody().contains("location_id"));
    EXPECT_EQ(EmployeeStartParams({7, "t", 12, true}).toBody().value("location_id").toInteger(), 12);
    const EmployeeAttendanceParams p{7, "2026-03-06 17:00:00", std::nullopt, 41, 9};
    // An end without a location does send the key, with an explicit null. On a QJsonObject a
    // missing key reads as undefined, for which isNull() is false, so this line also proves that
    // the key is present.
    EXPECT_TRUE(p.endBody().value("location_id").isNull());
    EXPECT_FALSE(p.endBody().contains("start_time"));
    EXPECT_FALSE(p.breakStartBody().contains("end_time"));
    // The end of a break is identified by break_id 9 alone, although the params also hold the
    // attendance id 41.
    EXPECT_FALSE(p.breakEndBody().contains("attendance_id"));
    EXPECT_EQ(p.breakEndBody().value("break_id").toInteger(), 9);
    // The text names the type of the params and none of their values.
    EXPECT_EQ(AttendanceManagementEvent::StartOnBehalf{start}.toString(),
              QStringLiteral("AttendanceManagementEvent.startOnBehalf(params: EmployeeStartParams)"));
}

TEST(ManagerData, SearchPagesAndMonthRequests)
{
    // The real repository and data source run over a fake HTTP client, so the checks below see the
    // request as it would be sent.
    auto dio = std::make_shared<FakeDio>();
    AttendanceManagementRepositoryImpl repo(std::make_shared<AttendanceManagementRemoteDataSource>(dio));
    dio->answer(ApiRoute::employee_list,
                QJsonObject{{"status", "success"},
                            {"employees", QJsonArray{QJsonObject{{"user_id", 3}, {"name", "Omar"}}}},
                            {"pagination", QJsonObject{{"next_page_url", "https://t.example/api/employees?page=2"}}}});
    auto first = runTask(repo.searchEmployee({employeeSearchQuery("Omar N", 10), std::nullopt}));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->employees[0].name, QStringLiteral("Omar"));
    // The answer has no role for Omar. An optional field may be absent, unlike the name further
    // down, whose absence fails the whole search.
    EXPECT_FALSE(first->employees[0].role);
    // The ready-made query string travels as one value under the query key of the body, with the
    // space already encoded as %20.
    EXPECT_EQ(dio->last(ApiRoute::employee_list)->body, (QJsonObject{{"query", "?search=Omar%20N&per_page=10"}}));
    // With a next page address the query stays empty. The request becomes a GET to that address,
    // taken over whole from the previous answer.
    ASSERT_TRUE(runTask(repo.searchEmployee({QString(), first->nextPageUrl})));
    EXPECT_EQ(dio->last(ApiRoute::employee_list)->method, net::HttpMethod::get);
    EXPECT_EQ(dio->last(ApiRoute::employee_list)->options.url, QStringLiteral("https://t.example/api/employees?page=2"));

    // One employee without a name turns the whole answer into a failure, not into a shorter list.
    dio->answer(ApiRoute::employee_list, QJsonObject{{"status", "success"}, {"employees", QJsonArray{QJsonObject{{"user_id", 3}}}}});
    const auto nameless = runTask(repo.searchEmployee({"?search=x&per_page=10", std::nullopt}));
    ASSERT_FALSE(nameless);
    EXPECT_EQ(nameless.error().icon, FailureIcon::ErrorOutline);

    dio->answer(ApiRoute::employee_attendance_hist, QJsonObject{{"status", "ok"}, {"attendance_records", QJsonArray{}},
                                                                {"status_counts", QJsonObject{}}, {"pagination", QJsonObject{}}});
    ASSERT_TRUE(runTask(repo.getAttendanceHistory(std::nullopt)));
    // Without a query the request still carries ver, with v5 as the default.
    EXPECT_EQ(dio->last(ApiRoute::employee_attendance_hist)->options.queryParams, (QJsonObject{{"ver", "v5"}}));
    // Given parameters are passed on unchanged, and the ver of v4 they bring is not replaced by
    // v5.
    ASSERT_TRUE(runTask(repo.getAttendanceHistory(QJsonObject{{"query", "?user_id=3"}, {"ver", "v4"}})));
    EXPECT_EQ(dio->last(ApiRoute::employee_attendance_hist)->options.queryParams,
              (QJsonObject{{"query", "?user_id=3"}, {"ver", "v4"}}));
}

namespace {

// Every call recorded; searches answered after their delay on fake time.
class ScriptedManagement final : public AttendanceManagementRepository {
public:
    explicit ScriptedManagement(FakeTime& time) : m_time(time) {}
    // A page holds a result and no failure, so scripted searches always succeed. A delay of 0
    // answers without moving the clock.
    struct Page {
        int delayMs = 0;
        EmployeeSearchResult result;
    };
    std::deque<Page> pages;
    std::vector<EmployeeSearchRequest> searches;
    std::vector<QJsonObject> months;
    std::vector<EmployeeStartParams> starts;
    std::vector<EmployeeAttendanceParams> ends;

    QCoro::Task<Result<EmployeeSearchResult>> searchEmployee(EmployeeSearchRequest r) override
    {
        searches.push_back(r);
        // The page is copied and taken off the queue before the wait, so a search that overtakes a
        // waiting one gets the next page. An empty script gives an empty, immediate result and not
        // an error.
        Page p = pages.empty() ? Page{} : pages.front();
        if (!pages.empty())
            pages.pop_front();
        if (p.delayMs > 0)
            co_await delay(m_time, p.delayMs);
        co_return p.result;
    }
    QCoro::Task<Result<EmpAttendanceHist>> getAttendanceHistory(std::optional<QJsonObject> q) override
    {
        // A missing query is recorded as an empty object, so the number of entries still equals
        // the number of reads.
        months.push_back(q.value_or(QJsonObject{}));
        co_return EmpAttendanceHist{};
    }
    QCoro::Task<Result<L10nText>> startAttendance(EmployeeStartParams p) override
    {
        starts.push_back(p);
        co_return L10nText{QStringLiteral("Started"), QStringLiteral("بدأ")};
    }
    QCoro::Task<Result<L10nText>> endAttendance(EmployeeAttendanceParams p) override
    {
        ends.push_back(p);
        co_return L10nText{QStringLiteral("Ended"), QStringLiteral("انتهى")};
    }
    // Breaks succeed with empty texts and leave no record, unlike the start and end above.
    QCoro::Task<Result<L10nText>> startBreak(EmployeeAttendanceParams) override { co_return L10nText{}; }
    QCoro::Task<Result<L10nText>> endBreak(EmployeeAttendanceParams) override { co_return L10nText{}; }

private:
    FakeTime& m_time;
};

// Ids count from 1 again on each call, so employees from different pages can share an id: Ali on
// one page and Anas on the next are both 1. The tests tell them apart by name.
EmployeeSearchResult found(std::initializer_list<const char*> names, std::optional<QString> next = std::nullopt)
{
    EmployeeSearchResult r;
    qint64 id = 1;
    for (const char* n : names)
        r.employees.append({id++, QString::fromUtf8(n), {}, {}, {}, {}});
    r.nextPageUrl = std::move(next);
    return r;
}

// The clock is declared first because the repository keeps a reference to it. The container's date
// is fixed at 2026-03-06, independent of the fake clock, so March 2026 is always the current
// month.
struct Harness {
    FakeTime time;
    std::shared_ptr<ScriptedManagement> repo = std::make_shared<ScriptedManagement>(time);
    AttendanceManagementBloc bloc{AttendanceManagementUseCases{std::make_shared<EmployeeSearchUseCase>(repo),
                                                               std::make_shared<ManagerStartAttendanceUseCase>(repo),
                                                               std::make_shared<ManagerEndAttendanceUseCase>(repo),
                                                               std::make_shared<ManagerStartBreakUseCase>(repo),
                                                               std::make_shared<ManagerEndBreakUseCase>(repo),
                                                               std::make_shared<ManagerAttendanceHistoryUseCase>(repo)},
                                  [] { return QDate(2026, 3, 6); }};
    // Events are settled before the clock moves, so a search has started its delay by then and an
    // undelayed one has already been answered.
    void run(AttendanceManagementEvent::Variant e, qint64 advance = 0)
    {
        bloc.add(std::move(e));
        settle();
        if (advance) {
            time.advance(advance);
            settle();
        }
    }
    QStringList names() const
    {
        QStringList out;
        for (const auto& e : bloc.state().employees.itemsOrEmpty())
            out << e.name;
        return out;
    }
};

namespace AE = AttendanceManagementEvent;

// The two differ in id as well as name. The id 3 is the user_id expected in the month queries and
// the one used in the start params below.
const EmployeeEntity kOmar{3, "Omar", {}, {}, {}, {}};
const EmployeeEntity kSara{4, "Sara", {}, {}, {}, {}};

} // namespace

TEST(AttendanceManagementBloc, BlanksSearchNothingAndPagesAppend)
{
    Harness h;
    // Trimming leaves nothing of this text, so no request goes out and the list stays idle instead
    // of loading.
    h.run(AE::Search{"   "});
    EXPECT_TRUE(h.repo->searches.empty());
    EXPECT_TRUE(h.bloc.state().employees.isIdle());

    h.repo->pages = {{0, found({"Ali", "Amal"}, QStringLiteral("https://t.example/p2"))}, {0, found({"Anas"})}};
    // Only the outer spaces are trimmed. The inner one stays in the query held by the state and
    // becomes %20 in the request.
    h.run(AE::Search{" Al i "});
    EXPECT_EQ(h.repo->searches[0].query, QStringLiteral("?search=Al%20i&per_page=10"));
    EXPECT_EQ(h.bloc.state().query, QStringLiteral("Al i"));
    h.run(AE::LoadMore{});
    EXPECT_EQ(h.repo->searches[1].nextPageUrl, QStringLiteral("https://t.example/p2"));
    // The next page is asked for by its address alone; the query text is not sent a second time.
    EXPECT_TRUE(h.repo->searches[1].query.isEmpty());
    // All three names are kept although Ali and Anas share the id 1, so appending does not merge
    // by id.
    EXPECT_EQ(h.names(), (QStringList{"Ali", "Amal", "Anas"}));
    h.run(AE::LoadMore{}); // the last page
    EXPECT_EQ(h.repo->searches.size(), 2u);
}

TEST(AttendanceManagementBloc, ALateNextPageNeverOverwritesANewerSearch)
{
    Harness h;
    // The page named Late belongs to the first search and is due at 300 ms, while the answer for
    // sara needs no delay.
    h.repo->pages = {{0, found({"Ali"}, QStringLiteral("https://t.example/p2"))}, {300, found({"Late"})}, {0, found({"Sara"})}};
    h.run(AE::Search{"a"});
    h.run(AE::LoadMore{});
    // The new search is sent and answered in the first settle. The advance then releases the late
    // page, which must change neither the names nor the query.
    h.run(AE::Search{"sara"}, 300);
    EXPECT_EQ(h.names(), QStringList{"Sara"});
    EXPECT_EQ(h.bloc.state().query, QStringLiteral("sara"));
}

TEST(AttendanceManagementBloc, MonthsAskForTheCurrentMonthByUserAndOthersByMonth)
{
    Harness h;
    h.run(AE::EmployeeAttendanceHistory{}); // nobody opened: nothing
    EXPECT_TRUE(h.repo->months.empty());
    h.run(AE::SelectEmployee{kOmar});
    h.run(AE::EmployeeAttendanceHistory{});
    // March 2026 is the current month of the harness, so naming it gives the same request as
    // naming no month: the user alone.
    h.run(AE::EmployeeAttendanceHistory{3, 2026});
    // A month without a year takes the year of the current date, here 2026, and is sent beside the
    // user.
    h.run(AE::EmployeeAttendanceHistory{2, std::nullopt});
    ASSERT_EQ(h.repo->months.size(), 3u);
    EXPECT_EQ(h.repo->months[0], (QJsonObject{{"query", "?user_id=3"}}));
    EXPECT_EQ(h.repo->months[1], (QJsonObject{{"query", "?user_id=3"}}));
    EXPECT_EQ(h.repo->months[2], (QJsonObject{{"query", "?month=2&year=2026&user_id=3"}}));
    // The last read was for February, yet the snapshot of the current month is still there.
    EXPECT_TRUE(h.bloc.state().currentMonthSnapshot);
    EXPECT_TRUE(h.bloc.state().historyFlow.value());
}

TEST(AttendanceManagementBloc, TheAdHocStartRepeatsOnlyTheOpenedEmployeesOwnStart)
{
    Harness h;
    h.run(AE::SelectEmployee{kOmar});
    h.run(AE::StartAdHoc{}); // nothing remembered yet
    EXPECT_TRUE(h.repo->starts.empty());
    // This start is for user 3, the opened employee, and it is the one the container remembers for
    // a later ad hoc start.
    h.run(AE::StartOnBehalf{{3, "2026-03-06 09:00:00", 12, false}});
    // The flow's message is an object keyed by language code, and the scripted text fills both en
    // and ar.
    EXPECT_EQ(h.bloc.state().startFlow.message()->value("en").toString(), QStringLiteral("Started"));
    h.run(AE::StartAdHoc{});
    ASSERT_EQ(h.repo->starts.size(), 2u);
    // Employee, time and location are repeated as first sent, and only the last flag changes from
    // false to true.
    EXPECT_EQ(h.repo->starts[1], (EmployeeStartParams{3, "2026-03-06 09:00:00", 12, true}));

    h.run(AE::SelectEmployee{kSara});
    h.run(AE::StartAdHoc{}); // Omar's start is not Sara's
    EXPECT_EQ(h.repo->starts.size(), 2u);
}

TEST(AttendanceManagementBloc, ActionsReportOnceAndSelectingClearsTheEmployeesMonth)
{
    Harness h;
    h.run(AE::SelectEmployee{kOmar});
    h.run(AE::EmployeeAttendanceHistory{});
    h.run(AE::EndEmployeeAttendance{{3, "2026-03-06 17:00:00", std::nullopt, 41, std::nullopt}});
    // at() throws when nothing was recorded, so a missing call fails the test instead of reading
    // outside the vector.
    EXPECT_EQ(h.repo->ends.at(0).attendanceId, 41);
    EXPECT_EQ(h.bloc.state().actionFlow.message()->value("ar").toString(), QStringLiteral("انتهى"));
    // The reset takes the flow back to idle, so a finished action and its message are not reported
    // a second time.
    h.run(AE::ResetActionFlow{});
    EXPECT_TRUE(h.bloc.state().actionFlow.isIdle());
    h.run(AE::SelectEmployee{kSara});
    // Opening Sara drops both the snapshot and the loaded history, so Omar's month cannot appear
    // under her name before her own has been read.
    EXPECT_FALSE(h.bloc.state().currentMonthSnapshot);
    EXPECT_TRUE(h.bloc.state().historyFlow.isInitial());
}
