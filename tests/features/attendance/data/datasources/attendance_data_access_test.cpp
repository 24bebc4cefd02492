// The own and roster data access: what each call sends, and how every failure reaches the
// caller as a Failure with its icon.
#include "features/attendance/application/attendance_use_cases.h"
#include "features/attendance/application/request_device_reset_use_case.h"
#include "features/attendance/data/repositories/attendance_repositories_impl.h"
#include "support/fake_backend/run_task.h"
#include "support/fake_dio.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::attendance;
using tavrin::testing::FakeDio;
using tavrin::testing::runTask;
using net::ApiRoute;
using Kind = RestClientException::Kind;

namespace {

// Both repositories sit on the same fake client, so a test sets answers and reads sent requests in
// one place. The initializers run in declaration order, so `dio` has to stay first: the two below
// copy its pointer.
struct Harness {
    std::shared_ptr<FakeDio> dio = std::make_shared<FakeDio>();
    std::shared_ptr<SelfAttendanceRepositoryImpl> self =
        std::make_shared<SelfAttendanceRepositoryImpl>(std::make_shared<SelfAttendanceRemoteDataSource>(dio));
    std::shared_ptr<LocationAttendanceRepositoryImpl> roster =
        std::make_shared<LocationAttendanceRepositoryImpl>(std::make_shared<LocationAttendanceRemoteDataSource>(dio));
};

// The message comes as a map of languages here; the break and check-out test answers with a plain
// string instead, and both forms have to decode.
const QJsonObject kMessage{{"message", QJsonObject{{"en", "Checked in"}, {"ar", "تم تسجيل الحضور"}}}};
// The records are an empty list here, while a history with days is an object keyed by date. The
// history call must succeed with this shape.
const QJsonObject kEmptyHistory{{"status", "success"},
                                {"attendance_records", QJsonArray{}},
                                {"status_counts", QJsonObject{}},
                                {"pagination", QJsonObject{}}};

// No status code is given, as no answer arrived. The table below expects this one to keep the kind
// Connection and show the network icon, whichever repository meets it.
RestClientException offline()
{
    return RestClientException::connection({QStringLiteral("No internet"), QStringLiteral("لا يوجد اتصال")}, std::nullopt,
                                           QStringLiteral("offline"));
}

// A refusal with a 422 status and the backend's own message. Its icon depends on the call that met
// it, as the table below shows.
RestClientException refusal()
{
    return RestClientException::customBackend({QStringLiteral("Break not allowed"), QStringLiteral("الاستراحة غير مسموحة")}, 422,
                                              QJsonObject{{"message", "Break not allowed"}});
}

// Drops the success type, so calls with different results can share one `call` signature in the
// table. A success becomes nullopt, which the table then reports as a missing failure.
template <class T>
std::optional<Failure> failureOf(const Result<T>& r)
{
    return r ? std::nullopt : std::optional<Failure>(r.error());
}

} // namespace

// The body is compared as a whole, so an extra key fails the test too. `allowAdhoc` is sent as
// false although the caller did not set it, while the unset attendance token leaves no key behind.
TEST(SelfAttendanceData, CheckInSendsTheDeviceAndNoTokenItDoesNotHave)
{
    Harness h;
    h.dio->answer(ApiRoute::location_attendance_start, kMessage);
    UserAttendanceParams params;
    params.deviceUuid = QStringLiteral("device-9");
    const auto answer = runTask(StartAttendanceUseCase(h.self)(params));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->ar, QStringLiteral("تم تسجيل الحضور"));
    const auto* sent = h.dio->last(ApiRoute::location_attendance_start);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->method, net::HttpMethod::post);
    EXPECT_EQ(sent->body, (QJsonObject{{"device_uuid", "device-9"}, {"allowAdhoc", false}}));
}

TEST(SelfAttendanceData, BreaksAndCheckOutSendTheAttendanceId)
{
    Harness h;
    // One plain string answers all three routes. The check-out below shows what becomes of it:
    // with no language map, "ok" fills both the English and the Arabic text.
    for (ApiRoute r : {ApiRoute::employee_break_start, ApiRoute::employee_break_end, ApiRoute::location_attendance_end})
        h.dio->answer(r, QJsonObject{{"message", "ok"}});
    ASSERT_TRUE(runTask(StartBreakUseCase(h.self)(55)));
    ASSERT_TRUE(runTask(EndBreakUseCase(h.self)(55)));
    UserAttendanceParams out;
    out.deviceUuid = QStringLiteral("device-9");
    out.attendanceId = 55;
    const auto plain = runTask(EndSelfAttendanceUseCase(h.self)(out));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->en, QStringLiteral("ok"));
    EXPECT_EQ(plain->ar, QStringLiteral("ok"));
    // Breaks carry the attendance id and nothing else, while check-out adds the device.
    // `allowAdhoc` belongs to the check-in body and must not appear in the check-out one.
    EXPECT_EQ(h.dio->last(ApiRoute::employee_break_start)->body, (QJsonObject{{"attendance_id", 55}}));
    EXPECT_EQ(h.dio->last(ApiRoute::employee_break_end)->body, (QJsonObject{{"attendance_id", 55}}));
    EXPECT_EQ(h.dio->last(ApiRoute::location_attendance_end)->body,
              (QJsonObject{{"device_uuid", "device-9"}, {"attendance_id", 55}}));
}

TEST(SelfAttendanceData, HistorySendsOnlyTheCallersQuery)
{
    Harness h;
    h.dio->answer(ApiRoute::employee_attendance_hist, kEmptyHistory);
    // A missing query must lead to an empty one, with no default month filled in on the way.
    ASSERT_TRUE(runTask(EmployeeAttendanceHistoryUseCase(h.self)(std::nullopt)));
    EXPECT_EQ(h.dio->last(ApiRoute::employee_attendance_hist)->method, net::HttpMethod::get);
    EXPECT_TRUE(h.dio->last(ApiRoute::employee_attendance_hist)->options.queryParams.isEmpty());

    ASSERT_TRUE(runTask(EmployeeAttendanceHistoryUseCase(h.self)(QJsonObject{{"month", 3}, {"year", 2026}})));
    EXPECT_EQ(h.dio->last(ApiRoute::employee_attendance_hist)->options.queryParams,
              (QJsonObject{{"month", 3}, {"year", 2026}}));
}

// Each row primes the fake, makes one call and names the kind and icon it expects. The same
// refusal gives Error for a break but ErrorOutline for the roster, so the icon follows the call as
// well as the kind of failure.
TEST(AttendanceFailures, EachKindCarriesItsIcon)
{
    // The envelope is well formed down to the single record, whose type "shift" matches no known
    // variant. The whole history must then fail, not just lose that record.
    const QJsonObject unknownType{{"status", "success"},
                                  {"attendance_records",
                                   QJsonObject{{"2026-03-06", QJsonObject{{"dayOfWeek", "Friday"},
                                                                          {"attendance_records",
                                                                           QJsonArray{QJsonObject{{"type", "shift"}}}}}}}},
                                  {"status_counts", QJsonObject{}},
                                  {"pagination", QJsonObject{}}};
    const struct {
        const char* name;
        std::function<void(FakeDio&)> answer;
        std::function<std::optional<Failure>(Harness&)> call;
        Kind kind;
        FailureIcon icon;
    } rows[] = {
        {"check-in offline", [](FakeDio& d) { d.refuse(ApiRoute::location_attendance_start, offline()); },
         [](Harness& h) { return failureOf(runTask(h.self->startAttendance({}))); },
         Kind::Connection, FailureIcon::NetworkCheck},
        {"break refused", [](FakeDio& d) { d.refuse(ApiRoute::employee_break_start, refusal()); },
         [](Harness& h) { return failureOf(runTask(h.self->startBreak(3))); },
         Kind::CustomBackend, FailureIcon::Error},
        {"roster offline", [](FakeDio& d) { d.refuse(ApiRoute::location_attendance_hist, offline()); },
         [](Harness& h) { return failureOf(runTask(h.roster->getLocationRoster(PageRequest::first()))); },
         Kind::Connection, FailureIcon::NetworkCheck},
        {"roster refused", [](FakeDio& d) { d.refuse(ApiRoute::location_attendance_hist, refusal()); },
         [](Harness& h) { return failureOf(runTask(h.roster->getLocationRoster(PageRequest::first()))); },
         Kind::CustomBackend, FailureIcon::ErrorOutline},
        {"roster answered a list", [](FakeDio& d) { d.answer(ApiRoute::location_attendance_hist, QJsonArray{}); },
         [](Harness& h) { return failureOf(runTask(h.roster->getLocationRoster(PageRequest::first()))); },
         Kind::WrongResponseType, FailureIcon::ErrorOutline},
        {"own history of an unknown type",
         [unknownType](FakeDio& d) { d.answer(ApiRoute::employee_attendance_hist, unknownType); },
         [](Harness& h) { return failureOf(runTask(h.self->getEmployeeAttendanceHistory({}))); },
         Kind::WrongResponseType, FailureIcon::ErrorOutline},
    };
    // Each row gets a new harness, so an answer or refusal set for one row cannot reach the next.
    for (const auto& row : rows) {
        Harness h;
        row.answer(*h.dio);
        const std::optional<Failure> r = row.call(h);
        // Fatal, because the lines below dereference the optional. It ends the whole test, so the
        // rows after a failing one do not run.
        ASSERT_TRUE(r.has_value()) << row.name;
        EXPECT_EQ(r->exception.kind(), row.kind) << row.name;
        EXPECT_EQ(r->icon, row.icon) << row.name;
        if (row.kind == Kind::WrongResponseType) {
            // The decoding error's own text, in both languages.
            EXPECT_FALSE(r->exception.message().en.isEmpty()) << row.name;
            EXPECT_EQ(r->exception.message().en, r->exception.message().ar) << row.name;
        }
    }
}

TEST(LocationAttendanceData, RosterPagesPostTheFilterOrFollowTheNextAddress)
{
    Harness h;
    // This one answer serves both requests below. They are told apart by what was sent, not by
    // what came back.
    h.dio->answer(ApiRoute::location_attendance_hist,
                  QJsonObject{{"attendances", QJsonArray{}}, {"pagination", QJsonObject{{"next_page_url", "https://a.example/p2"}}}});
    const auto first = runTask(AttendanceHistoryUseCase(h.roster)(PageRequest::first({{"today", 1}}, 10)));
    ASSERT_TRUE(first);
    const auto* sent = h.dio->last(ApiRoute::location_attendance_hist);
    // The first page carries the filter and the page size in its body, with no address of its own.
    // A search that was not asked for must leave no key, not an empty one.
    EXPECT_EQ(sent->body.value("per_page").toInt(), 10);
    EXPECT_EQ(sent->body.value("today").toInt(), 1);
    EXPECT_FALSE(sent->body.contains("search"));
    EXPECT_TRUE(sent->options.useLocationToken);
    EXPECT_FALSE(sent->options.url);

    PageRequest next = PageRequest::first({{"today", 1}}, 10);
    next.url = first->meta->nextPageUrl();
    ASSERT_TRUE(runTask(AttendanceHistoryUseCase(h.roster)(next)));
    // The pointer is fetched again because the earlier one was taken before the second request was
    // made.
    sent = h.dio->last(ApiRoute::location_attendance_hist);
    EXPECT_EQ(sent->options.url, QStringLiteral("https://a.example/p2"));
    // With a next address the filter moves from the body to the query parameters: `today` is still
    // 1, but the body is empty. Sending it in both places would fail here.
    EXPECT_TRUE(sent->body.isEmpty());
    EXPECT_EQ(sent->options.queryParams.value("today").toInt(), 1);
}

// The use case is built without a repository or a client, so there is nothing it could send a
// request through, and its answer has to be a failure and not a success.
TEST(RequestDeviceReset, AnswersAFailureWithoutARequest)
{
    const auto r = runTask(RequestDeviceResetUseCase()());
    EXPECT_FALSE(r.has_value());
}
