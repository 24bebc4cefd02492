// Attendance on the running app over the loopback backend, driven through the widgets: an
// employee on a personal computer checks in, takes a break and checks out from the landing's
// Attendance tile; a store's computer shows who is present and the history.
#include "app/composition/network_composition.h"
#include "core/di/service_locator.h"
#include "core/networking/api_routes.h"
#include "features/attendance/attendance_registrations.h"
#include "support/fake_backend/attendance_routes.h"

#include "../../../app/sign_in_to_landing/sign_in_to_landing_steps.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>

#include <QTest>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::testing;

namespace {

// Drives the whole app through its visible widgets, then checks both what the screen shows and
// what the fake backend recorded. The fixture holds the backend's state and the app; a test adds
// its own records, permissions or pickers before signIn starts the app. Widgets are found by
// object name among all the application's widgets, and steps wait for a widget or a backend change
// instead of a fixed delay. A failed assertion inside a helper ends just that helper, so the tests
// ask HasFatalFailure after signIn and openTheTile.
QWidget* shownAnywhere(const QString& name)
{
    for (QWidget* w : QApplication::allWidgets())
        if (w->isVisible() && w->objectName() == name)
            return w;
    return nullptr;
}

// Counts the visible widgets that share a name, for lists whose rows or cards carry the same one;
// hidden widgets with that name do not count.
int shownCount(const QString& name)
{
    int n = 0;
    for (QWidget* w : QApplication::allWidgets())
        if (w->isVisible() && w->objectName() == name)
            ++n;
    return n;
}

// GoogleTest builds a new fixture for each test, so records, calls and the session start afresh
// and a test may count calls from zero.
class AttendanceEndToEnd : public ::testing::Test {
protected:
    // The backend's state outlives the app, whose last requests it still answers as the app stops.
    AttendanceBackendState attendance;
    SignInToLandingApp app;

    void SetUp() override
    {
        furnish(*app.state);
        net::ApiRoutes::install(composition::configuredApiRoutes());
        // User 1 is the one who signs in and whose own attendance is opened; users 2 and 3 are
        // colleagues for the roster and the search.
        attendance.selfUserId = 1;
        attendance.addEmployee({1, "EMP-001", "Demo User", "Store Manager", "demo@tavrin.test", {}});
        attendance.addEmployee({2, "EMP-002", "Huda Al-Harbi", "Cashier", {}, {}});
        attendance.addEmployee({3, "EMP-003", "Omar Nasser", "Stock", {}, {}});
        installAttendanceRoutes(app.backend, attendance);
    }

    void TearDown() override { app.time->skip(tavrin::testing::kFlashGoneMs); }

    // Returns after fillSignIn without waiting for the page that follows, because that differs:
    // the tests go on to the mode choice or to setting up a store.
    void signIn()
    {
        app.start(QLocale(QLocale::English));
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000));
        fillSignIn(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
    }

    // The landing may show the entry as a card or as a tile, so either name will do; the card is
    // taken when both are visible.
    void openTheTile()
    {
        ASSERT_TRUE(waitUntil([&] { return shownAnywhere("moduleCard_attendance") || shownAnywhere("moduleTile_attendance"); },
                              10000))
            << "no Attendance tile on the landing";
        QWidget* tile = shownAnywhere("moduleCard_attendance");
        click(tile ? tile : shownAnywhere("moduleTile_attendance"));
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::attendance); }, 10000));
    }

    // The demo user manages their team: the sign-in's tenant and the permissions answer say so.
    void grantTeamManagement() { grantPermission(*app.state, QStringLiteral("manage my team tasks")); }

    // Waits for the button to be enabled as well as visible, since a click on a disabled button
    // does nothing. The widget is looked up anew by name, so no pointer is kept from an earlier
    // step.
    void press(const char* name)
    {
        ASSERT_TRUE(waitUntil([&] { return shownAnywhere(name) && shownAnywhere(name)->isEnabled(); }, 10000)) << name;
        click(shownAnywhere(name));
    }
};

// Writes the form the manager's end time is sent in, for example 2026-03-18 00:05:00: a space
// between date and time, and no zone.
QString managerTimeOf(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

} // namespace

TEST_F(AttendanceEndToEnd, AnEmployeeOnAPersonalComputerChecksInTakesABreakAndChecksOut)
{
    signIn();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::modeChoice) && shownNamed(app.page(), "personalChoice"); }, 10000));
    click(shownNamed(app.page(), "personalChoice"));
    click(shownNamed(app.page(), "continueButton"));
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::landing); }, 10000));
    openTheTile();
    if (HasFatalFailure())
        return;

    press("attendanceCheckIn");
    // The check-in counts as done when the backend holds an open attendance for user 1; the break
    // steps below dereference that pointer, which stays set until check-out.
    ASSERT_TRUE(waitUntil([&] { return attendance.openAttendance(1) != nullptr; }, 10000));
    press("attendanceStartBreak");
    ASSERT_TRUE(waitUntil([&] { return !attendance.openAttendance(1)->breaks.isEmpty(); }, 10000));
    press("attendanceEndBreak");
    ASSERT_TRUE(waitUntil([&] { return attendance.openAttendance(1)->breaks.last().end.has_value(); }, 10000));
    ASSERT_TRUE(waitUntil([&] { return shownAnywhere("attendanceLiveShift") != nullptr; }, 10000));
    press("attendanceCheckOut");
    ASSERT_TRUE(waitUntil([&] { return attendance.openAttendance(1) == nullptr; }, 10000));
    ASSERT_TRUE(waitUntil([&] { return shownAnywhere("attendanceCheckIn") != nullptr; }, 10000)) << "check-in offered again";
    // Not a manager: no way to the employee pages, and the route itself asks nothing.
    EXPECT_EQ(shownAnywhere("attendanceFindEmployee"), nullptr);
    // No button leads there for this user, so the test goes to the route directly to see what the
    // page itself lets through.
    app.nav()->go(AppRoute::employeeManagement);
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::employeeManagement); }, 10000));
    QApplication::processEvents();
    EXPECT_EQ(shownAnywhere("employeeSearchField"), nullptr);
    EXPECT_TRUE(attendance.callsTo("employee_list").isEmpty());

    const auto checkIns = attendance.callsTo("location_attendance_start");
    ASSERT_EQ(checkIns.size(), 1);
    EXPECT_FALSE(checkIns[0].bearer.isEmpty());
    EXPECT_FALSE(checkIns[0].body.value("device_uuid").toString().isEmpty()) << "the session's device goes with it";
    for (const char* route : {"location_attendance_start", "location_attendance_end", "employee_break_start", "employee_break_end"})
        for (const auto& call : attendance.callsTo(route)) {
            EXPECT_FALSE(call.body.contains("start_time")) << route << ": no device time is sent";
            EXPECT_FALSE(call.body.contains("end_time")) << route;
        }
    // The attendance is closed by now, so the id is compared with the stored record; this test
    // adds no other, which makes the last one the right one.
    EXPECT_EQ(attendance.callsTo("employee_break_end")[0].body.value("attendance_id").toInteger(),
              attendance.attendances.last().id);
}

TEST_F(AttendanceEndToEnd, AStoresDashboardShowsWhoIsPresentAndTheHistory)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Started an hour ago with no end, so user 2 is present; user 3 below left ten minutes ago and
    // belongs to the history alone. That gives the one roster row and two history cards awaited
    // further down.
    attendance.addAttendance({0, 2, "flexible", now.date(), now.addSecs(-3600), std::nullopt, "on-time", "kiosk", {}});
    attendance.addAttendance({0, 3, "fixed", now.date(), now.addSecs(-7200), now.addSecs(-600), "late", "kiosk", {}});
    signIn();
    if (HasFatalFailure())
        return;
    setUpAStore(app, english, QStringLiteral("Demo Store"), QStringLiteral("Attendance Desk"));
    if (HasFatalFailure())
        return;
    openTheTile();
    if (HasFatalFailure())
        return;

    ASSERT_TRUE(waitUntil([&] { return shownCount("attendanceRosterRow") == 1 && shownCount("attendanceHistoryCard") == 2; }, 10000))
        << shownCount("attendanceRosterRow") << " present, " << shownCount("attendanceHistoryCard") << " in the history";
    const auto roster = attendance.callsTo("location_attendance_hist");
    // Those present and the history come from the same route, hence at least two calls; a repeated
    // load may add more.
    ASSERT_GE(roster.size(), 2);
    for (const auto& call : roster)
        EXPECT_FALSE(call.bearer.isEmpty()) << "the roster goes with a token";
}

TEST_F(AttendanceEndToEnd, AManagerFindsAnEmployeeOpensADayAndStartsAndEndsTheirAttendanceOnTheirBehalf)
{
    const QDate today = QDate::currentDate();
    // Stays within the current month, whose cells the calendar shows: on the 18th this is the
    // 17th, on the 1st it is the 1st itself.
    const QDate earlier = today.day() > 1 ? today.addDays(-1) : today;
    // A closed one-minute attendance, so the employee has a day to open but is not clocked in and
    // can still be started.
    attendance.addAttendance({0, 3, "flexible", earlier, QDateTime(earlier, QTime(0, 1)), QDateTime(earlier, QTime(0, 2)),
                              "on-time", "kiosk", {}});
    // The manager's pickers answer as a person would: the times chosen, or a dismissal.
    std::vector<std::optional<QDateTime>> picks{std::nullopt, QDateTime(today, QTime(0, 0, 0)).addSecs(5 * 60)};
    // Counts the answers used: the first question gets the dismissal, the second 00:05:00 today
    // (midnight plus 300 seconds), and later ones a dismissal again.
    int asked = 0;
    // Has to be set before signIn starts the app, as it replaces the picker while the app is being
    // put together.
    app.beforeRoot = [&](ServiceLocator& sl) {
        sl.get<attendance::AttendancePickers>()->pickTime = [&](QWidget*, const QDateTime&) {
            return asked < static_cast<int>(picks.size()) ? picks[asked++] : std::nullopt;
        };
    };
    grantTeamManagement();
    signIn();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::modeChoice) && shownNamed(app.page(), "personalChoice"); }, 10000));
    click(shownNamed(app.page(), "personalChoice"));
    click(shownNamed(app.page(), "continueButton"));
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::landing); }, 10000));
    // The manager's way in: the Attendance tile, then "Find employee".
    openTheTile();
    if (HasFatalFailure())
        return;
    press("attendanceFindEmployee");
    ASSERT_TRUE(waitUntil([&] { return shownAnywhere("employeeSearchField") != nullptr; }, 10000));
    EXPECT_TRUE(app.at(AppRoute::employeeManagement));

    auto* field = qobject_cast<QLineEdit*>(shownAnywhere("employeeSearchField"));
    typeInto(field, QStringLiteral("Omar"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return shownCount("employeeCard") == 1; }, 10000)) << shownCount("employeeCard");
    const auto searches = attendance.callsTo("employee_list");
    ASSERT_FALSE(searches.isEmpty());
    EXPECT_EQ(searches.last().body.value("query").toString(), QStringLiteral("?search=Omar&per_page=10"));
    click(shownAnywhere("employeeCard"));

    // A day of the month opens its panel.
    ASSERT_TRUE(waitUntil([&] { return shownAnywhere("managerStart") != nullptr; }, 10000));
    const QString key = earlier.toString(Qt::ISODate);
    QWidget* cell = nullptr;
    // The day cells share one object name, so the right one is told apart by its dateKey property,
    // an ISO date such as 2026-03-17.
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* w : QApplication::allWidgets())
            if (w->isVisible() && w->objectName() == "attendanceDayCell" && w->property("dateKey").toString() == key)
                cell = w;
        return cell != nullptr;
    }));
    click(cell);
    ASSERT_TRUE(waitUntil([&] { return shownAnywhere("attendanceDayPanel") != nullptr; }, 10000));

    // Start on the employee's behalf at the time the form opened with.
    click(shownAnywhere("managerStart"));
    ASSERT_TRUE(waitUntil([&] { return shownAnywhere("managerStartSend") != nullptr; }));
    // Read before sending, while the form is still there, to compare with the start_time that goes
    // out.
    const QString opened = qobject_cast<QLabel*>(shownAnywhere("managerStartTime"))->text();
    click(shownAnywhere("managerStartSend"));
    ASSERT_TRUE(waitUntil([&] { return attendance.openAttendance(3) != nullptr; }, 10000));
    const auto starts = attendance.callsTo("manager_attendance_start");
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].body.value("start_time").toString(), opened);
    EXPECT_EQ(starts[0].body.value("user_id").toInteger(), 3);

    // The end asks for a time: dismissed, nothing is sent; chosen, it goes with seconds 0.
    ASSERT_TRUE(waitUntil([&] { return shownAnywhere("managerEnd") != nullptr; }, 10000));
    click(shownAnywhere("managerEnd"));
    QApplication::processEvents();
    EXPECT_TRUE(attendance.callsTo("manager_attendance_end").isEmpty());
    ASSERT_TRUE(waitUntil([&] { return shownAnywhere("managerEnd") != nullptr; }, 10000));
    click(shownAnywhere("managerEnd"));
    ASSERT_TRUE(waitUntil([&] { return attendance.callsTo("manager_attendance_end").size() == 1; }, 10000));
    const QJsonObject end = attendance.callsTo("manager_attendance_end")[0].body;
    EXPECT_EQ(end.value("end_time").toString(), managerTimeOf(QDateTime(today, QTime(0, 5, 0))));
    // The manager's start was added after the seeded record, so the last attendance is the one
    // being ended.
    EXPECT_EQ(end.value("attendance_id").toInteger(), attendance.attendances.last().id);
}
