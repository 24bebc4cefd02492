// The own attendance and the roster through the app's REST client against the fake backend's
// attendance routes: what the backend stamps and keeps, and the roster's pages on its own host.
#include "features/attendance/data/repositories/attendance_repositories_impl.h"

#include "core/networking/api_routes.h"
#include "support/fake_backend/attendance_routes.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/loopback_rest_client.h"
#include "support/fake_backend/route_file.h"
#include "support/fake_backend/run_task.h"

#include <gtest/gtest.h>

#include <optional>

using namespace tavrin;
using namespace tavrin::attendance;
using tavrin::testing::AttendanceBackendState;
using tavrin::testing::FakeBackend;
using tavrin::testing::FakeResponse;
using tavrin::testing::RecordedRequest;
using tavrin::testing::runTask;

namespace {

// Two fake servers run for each test: `backend` holds the attendance routes and `foreign` stands
// for an address outside the app. Members are destroyed in reverse order, so the repositories and
// the REST client go before the servers and the state they were set up with. Keep that declaration
// order when adding members.
class AttendanceBackendRoutes : public ::testing::Test {
protected:
    void SetUp() override
    {
        tavrin::testing::installRouteFilePaths();
        // The ports read below belong to listening servers, so both must be up first. A failed
        // assertion ends SetUp and gtest then skips the test body.
        ASSERT_TRUE(backend.listen());
        ASSERT_TRUE(foreign.listen());
        auto config = tavrin::testing::loopbackNetwork(backend.port(), QStringLiteral("tenant.test"));
        // The foreign host name is mapped to the second local server, so a request that did leave
        // for it would be recorded there and could be asserted on, instead of going out to the
        // network.
        config.hostMap.add(QStringLiteral("evil.example"), QStringLiteral("127.0.0.1:%1").arg(foreign.port()));
        // The client and both repositories are optionals because they can only be built once the
        // ports are known, which is here and not at member initialization.
        rest.emplace(config, tavrin::testing::loopbackSession(DeviceMode::personal));
        rest->dio->setUserToken(QStringLiteral("USER-TOKEN"));
        rest->dio->setLocationToken(QStringLiteral("LOCATION-TOKEN"));
        // The clock reads the member through `this` at every call, so a test moves the backend's
        // time just by assigning `now`.
        state.clock = [this] { return now; };
        state.selfUserId = 5;
        state.addEmployee({5, "E-5", "Huda Saleh", "Cashier", "huda@example.com", "0500"});
        // With user 5 above, these 14 workers (ids 100 to 113) make 15 employees, which the roster
        // test splits into pages of 10 and 5. Changing the count breaks those sizes.
        for (int i = 0; i < 14; ++i)
            state.addEmployee({100 + i, QStringLiteral("E-%1").arg(100 + i), QStringLiteral("Worker %1").arg(i), "Stock", {}, {}});
        tavrin::testing::installAttendanceRoutes(backend, state);
        foreign.routePrefix("POST", "/", [](const RecordedRequest&) { return FakeResponse::json(QJsonObject{}); });
        self.emplace(std::make_shared<SelfAttendanceRemoteDataSource>(rest->api));
        roster.emplace(std::make_shared<LocationAttendanceRemoteDataSource>(rest->api));
    }

    QDateTime now = QDateTime(QDate(2026, 3, 4), QTime(8, 2));
    FakeBackend backend;
    FakeBackend foreign;
    AttendanceBackendState state;
    std::optional<tavrin::testing::LoopbackRestClient> rest;
    std::optional<SelfAttendanceRepositoryImpl> self;
    std::optional<LocationAttendanceRepositoryImpl> roster;

    // Reads the history back for March 2026, the month of `now`. A failed call is reported as a
    // non-fatal failure and gives an empty history, because gtest's ASSERT macros cannot be used
    // in a function that returns a value; callers therefore check pointers before using them.
    EmpAttendanceHist month()
    {
        auto h = runTask(self->getEmployeeAttendanceHistory(QJsonObject{{"month", 3}, {"year", 2026}}));
        EXPECT_TRUE(h.has_value()) << (h ? "" : h.error().toString().toStdString());
        return h.value_or(EmpAttendanceHist{});
    }
};

} // namespace

TEST_F(AttendanceBackendRoutes, CheckInBreakAndCheckOutAreStampedByTheBackendAndReadBack)
{
    UserAttendanceParams in;
    in.deviceUuid = QStringLiteral("device-uuid-1");
    ASSERT_TRUE(runTask(self->startAttendance(in)));
    // The history is held in a variable because the lookup returns a pointer that is still read on
    // later lines.
    const EmpAttendanceHist opened = month();
    const auto* open = opened.openShiftBaseAtt(now);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->attendance.start, QStringLiteral("2026-03-04T08:02:00"));
    const qint64 id = open->attendance.id;

    // The clock goes from 08:02 to 09:02 for the break's start and then to 09:12 for its end, so
    // the backend must report 600 seconds of break.
    now = now.addSecs(3600);
    ASSERT_TRUE(runTask(self->startBreak(id)));
    const EmpAttendanceHist onBreak = month();
    ASSERT_NE(onBreak.openShiftBaseAtt(now), nullptr);
    EXPECT_TRUE(onBreak.openShiftBaseAtt(now)->openedBreak());
    now = now.addSecs(600);
    ASSERT_TRUE(runTask(self->endBreak(id)));
    const EmpAttendanceHist back = month();
    ASSERT_NE(back.todayRecord(now), nullptr);
    EXPECT_EQ(back.todayRecord(now)->recordedBreakUsedSec(), 600);

    // The copy keeps the device uuid of the check-in and adds the id that the backend gave to the
    // open attendance.
    UserAttendanceParams out = in;
    out.attendanceId = id;
    ASSERT_TRUE(runTask(self->endSelfAttendance(out)));
    EXPECT_EQ(month().openShiftBaseAtt(now), nullptr);

    const auto checkIn = state.callsTo("location_attendance_start");
    ASSERT_EQ(checkIn.size(), 1);
    EXPECT_EQ(checkIn[0].body.value("device_uuid").toString(), QStringLiteral("device-uuid-1"));
    EXPECT_FALSE(checkIn[0].body.contains("start_time")); // no device time travels
}

TEST_F(AttendanceBackendRoutes, ASecondCheckInIsRefusedWithTheBackendsMessage)
{
    UserAttendanceParams in;
    in.deviceUuid = QStringLiteral("device-uuid-1");
    ASSERT_TRUE(runTask(self->startAttendance(in)));
    const auto again = runTask(self->startAttendance(in));
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error().exception.message().en, QStringLiteral("Already checked in"));
    EXPECT_EQ(again.error().icon, FailureIcon::Error);
}

TEST_F(AttendanceBackendRoutes, RosterPagesFollowTheBackendsNextAddressButNeverAForeignOne)
{
    // Each start lies as many minutes before 08:02 as the user's id: user 5 at 07:57, user 113 at
    // 06:09. All 15 starts are distinct and fall on the same day, so every row belongs to today's
    // roster.
    for (const auto& e : state.employees)
        state.addAttendance({0, e.userId, "flexible", now.date(), now.addSecs(-60 * e.userId), std::nullopt, "on-time", "app", {}});
    auto first = runTask(roster->getLocationRoster(PageRequest::first({{"today", 1}}, 10)));
    ASSERT_TRUE(first) << first.error().toString().toStdString();
    EXPECT_EQ(first->items.size(), 10);
    ASSERT_TRUE(first->meta->hasMore());

    // The filter is given again along with the address, so the second page is asked for with the
    // same query as the first.
    PageRequest next = PageRequest::first({{"today", 1}}, 10);
    next.url = first->meta->nextPageUrl();
    auto second = runTask(roster->getLocationRoster(next));
    ASSERT_TRUE(second) << second.error().toString().toStdString();
    EXPECT_EQ(second->items.size(), 5);
    EXPECT_FALSE(second->meta->hasMore());

    // A failure alone would not prove much, since a request that was sent can fail too. The empty
    // request list of the foreign server shows that the address was turned down before anything
    // went out.
    next.url = QStringLiteral("https://evil.example/api/location/attendance/history?page=2");
    EXPECT_FALSE(runTask(roster->getLocationRoster(next)));
    EXPECT_TRUE(foreign.requests().isEmpty()) << "a foreign address was requested";
}
