// Pictures of the attendance screens in English and Arabic, light and dark, compact and wide:
// the own screen (live shift, actions, the month of fixed, flexible and ad-hoc records with a
// night slot and a holiday, a day's panel), the location dashboard, and the employee pages with
// the manager's controls and the start form.
#include "features/attendance/data/models/attendance_wire.h"
#include "features/attendance/view/components/attendance_screens.h"
#include "features/attendance/view/components/employee_management_screen.h"
#include "support/artifact_writer.h"
#include "support/fake_backend/attendance_routes.h"
#include "support/fake_time.h"
#include "support/look_window.h"
#include "support/gate.h"
#include "support/wait.h"


#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::attendance;
using namespace tavrin::testing;

namespace {

// Draws the attendance screens for one look after another and hands each window to an
// ArtifactWriter. Fake repositories answer from data built around this fixed moment, so the
// records in the pictures do not depend on the day they are taken. A test dresses a window, builds
// a bloc over a fake repository, puts a screen in the window, loads it and lets it settle before
// the capture. Switches on the repository must be set before the screen loads, and the bloc is
// closed before the window goes.
const QDateTime kNow(QDate(2026, 3, 18), QTime(10, 20, 5));

// A month of the demo's kinds: flexible days with breaks, fixed and ad-hoc days, a night slot,
// a holiday on the 10th, today open on a break.
AttendanceBackendState month()
{
    AttendanceBackendState s;
    s.clock = [] { return kNow; };
    AttendanceBackendState::Employee e{1, "EMP-001", "Huda Al-Harbi", "Cashier", {}, {}};
    s.addEmployee(e);
    // Days 1 to 17; the 18th, today, is added separately below. Fridays the 6th and 13th and the
    // holiday on the 10th stay without records.
    for (int day = 1; day < 18; ++day) {
        const QDate d(2026, 3, day);
        if (d.dayOfWeek() == Qt::Friday || day == 10)
            continue;
        // The first match wins: 5 and 15 are ad-hoc, 4, 8, 12 and 16 fixed, and the remaining days
        // flexible. The 17th must stay flexible, because the own-screen test opens its panel.
        const QString type = day % 5 == 0 ? "ad-hoc" : day % 4 == 0 ? "fixed" : "flexible";
        AttendanceBackendState::Attendance a{0, 1, type, d, QDateTime(d, QTime(9, day % 7)), QDateTime(d, QTime(17, 0)),
                                             day % 3 ? "on-time" : "late", "app", {}};
        if (type == "flexible")
            a.breaks.append({0, QDateTime(d, QTime(13, 0)), QDateTime(d, QTime(13, 20))});
        if (day == 3)
            a.end.reset();
        s.addAttendance(a);
    }
    s.addHoliday(QDate(2026, 3, 10), "National Day", "اليوم الوطني");
    AttendanceBackendState::Attendance today{0, 1, "flexible", kNow.date(), QDateTime(kNow.date(), QTime(8, 2)), std::nullopt,
                                             "on-time", "app", {}};
    // Started at 10:09 with no end, so at 10:20:05 the break has been running for 11 minutes and 5
    // seconds and the own screen offers to end it.
    today.breaks.append({0, QDateTime(kNow.date(), QTime(10, 9)), std::nullopt});
    s.addAttendance(today);
    return s;
}

// Passes the records through the fake backend's JSON and the app's decoder instead of building
// entities by hand, so a picture also depends on that decoding. The month is built anew on every
// call.
EmpAttendanceHist history() { return decodeEmployeeAttendanceHistory(month().historyJson(1, 3, 2026)); }

// Answers the history with the fixed month and the actions with an empty success text. Nothing is
// stored, so an action does not change what a later load returns.
class MonthSelf final : public SelfAttendanceRepository {
public:
    QCoro::Task<Result<L10nText>> startAttendance(UserAttendanceParams) override { co_return L10nText{}; }
    QCoro::Task<Result<L10nText>> endSelfAttendance(UserAttendanceParams) override { co_return L10nText{}; }
    QCoro::Task<Result<L10nText>> startBreak(qint64) override { co_return L10nText{}; }
    QCoro::Task<Result<L10nText>> endBreak(qint64) override { co_return L10nText{}; }
    QCoro::Task<Result<EmpAttendanceHist>> getEmployeeAttendanceHistory(std::optional<QJsonObject>) override
    {
        co_return history();
    }
};

// Serves both lists of the dashboard from one method; the today filter decides whether rows may be
// without an end. The page and other filters are ignored, so the same six people come back.
class TeamRoster final : public LocationAttendanceRepository {
public:
    QCoro::Task<Result<Paginated<AttendanceRecordEntity>>> getLocationRoster(PageRequest request) override
    {
        const bool today = request.filters.value("today").toInt() == 1;
        const char* names[] = {"Huda Al-Harbi", "Omar Nasser", "Sara Qahtani", "Faisal Otaibi", "Noura Saleh", "Ali Hassan"};
        QList<AttendanceRecordEntity> rows;
        for (int i = 0; i < 6; ++i) {
            const QDateTime start = kNow.addSecs(-3600 * (i + 1));
            // With today set, rows 2 and 5 still get an end and the other four are left open;
            // without it, all six are closed. Row 1 starts at 08:20:05 and its end is 8 hours and
            // 5 minutes later, 16:25:05.
            const std::optional<QDateTime> end = today && i % 3 != 2 ? std::nullopt : std::optional(start.addSecs(8 * 3600 + 300 * i));
            rows.append(AttendanceRecordEntity::make(start, end, i % 2 ? "late" : "on time", QStringLiteral("E-%1").arg(i), i,
                                                     start, {QString::fromUtf8(names[i]), {}, QStringLiteral("Store"), {}},
                                                     nullptr));
        }
        co_return Paginated<AttendanceRecordEntity>{rows, std::make_shared<net::UrlMeta>(std::nullopt)};
    }
};

// Stands in for the backend on the employee pages, with two switches: morePages for the search and
// clockedIn for the history. Actions succeed with an empty text and change nothing.
class OneEmployee final : public AttendanceManagementRepository {
public:
    // With more pages, a first page of the team and the address of a second, which answers only
    // once the gate opens.
    bool morePages = false;
    tavrin::testing::Gate gate;
    QCoro::Task<Result<EmployeeSearchResult>> searchEmployee(EmployeeSearchRequest r) override
    {
        if (!morePages)
            co_return EmployeeSearchResult{
                {EmployeeEntity{1, "Huda Al-Harbi", {}, {}, QStringLiteral("Cashier"), QStringLiteral("EMP-001")}}, std::nullopt};
        // A request carrying the next page's address waits here, which holds the screen in its
        // loading state for as long as the picture needs; once released, it brings no further
        // employees.
        if (r.nextPageUrl) {
            co_await gate.wait();
            co_return EmployeeSearchResult{};
        }
        const char* names[] = {"Huda Al-Harbi", "Omar Nasser", "Sara Qahtani", "Faisal Otaibi", "Noura Saleh", "Ali Hassan"};
        EmployeeSearchResult page{{}, QStringLiteral("https://t.example/api/employees?page=2")};
        for (int i = 0; i < 6; ++i)
            page.employees << EmployeeEntity{i + 1, QString::fromUtf8(names[i]), {}, {}, QStringLiteral("Cashier"),
                                             QStringLiteral("EMP-00%1").arg(i + 1)};
        co_return page;
    }
    bool clockedIn = true;
    QCoro::Task<Result<EmpAttendanceHist>> getAttendanceHistory(std::optional<QJsonObject>) override
    {
        if (!clockedIn)
            co_return EmpAttendanceHist{};
        co_return history();
    }
    QCoro::Task<Result<L10nText>> startAttendance(EmployeeStartParams) override { co_return L10nText{}; }
    QCoro::Task<Result<L10nText>> endAttendance(EmployeeAttendanceParams) override { co_return L10nText{}; }
    QCoro::Task<Result<L10nText>> startBreak(EmployeeAttendanceParams) override { co_return L10nText{}; }
    QCoro::Task<Result<L10nText>> endBreak(EmployeeAttendanceParams) override { co_return L10nText{}; }
};

// The team's dashboard as a manager of Demo Retail sees it, loaded.
LocationAttendanceScreen* teamDashboard(const std::shared_ptr<LocationAttendanceBloc>& bloc, const Look& look, QWidget& window)
{
    // The window owns the screen as its parent, so the raw pointer returned is good until the
    // window goes. The window must already have a layout, which Dressed gives it.
    auto* screen = new LocationAttendanceScreen(bloc, true, &window);
    window.resize(look.width, 900);
    screen->offerEmployees([] {});
    screen->setCompanyName(look.arabic() ? QStringLiteral("ديمو للتجزئة") : QStringLiteral("Demo Retail"));
    window.layout()->addWidget(screen);
    screen->refresh();
    settle();
    return screen;
}

// The six use cases share one repository, so a switch the test sets on it reaches them all, and
// the bloc's date is fixed to the 18th.
std::shared_ptr<AttendanceManagementBloc> managementOver(const std::shared_ptr<OneEmployee>& repo)
{
    return std::make_shared<AttendanceManagementBloc>(
        AttendanceManagementUseCases{std::make_shared<EmployeeSearchUseCase>(repo), std::make_shared<ManagerStartAttendanceUseCase>(repo),
                                     std::make_shared<ManagerEndAttendanceUseCase>(repo), std::make_shared<ManagerStartBreakUseCase>(repo),
                                     std::make_shared<ManagerEndBreakUseCase>(repo), std::make_shared<ManagerAttendanceHistoryUseCase>(repo)},
        [] { return kNow.date(); });
}

// The employee pages in `window` with Huda's month open.
EmployeeManagementScreen* openedEmployee(const std::shared_ptr<AttendanceManagementBloc>& bloc, FakeTime& time, QWidget& window)
{
    auto* screen = new EmployeeManagementScreen(bloc, [] { return kNow; }, {}, &window);
    screen->setTimers(&time);
    window.layout()->addWidget(screen);
    screen->openEmployee({1, "Huda Al-Harbi", {}, {}, QStringLiteral("Cashier"), QStringLiteral("EMP-001")});
    settle();
    return screen;
}

// Members are destroyed in reverse order, so the window and the screens in it go before the
// environment they were dressed with. One is made per look, which keeps a look's settings out of
// the next.
struct Dressed {
    ui::KitEnvironment env;
    QWidget window;
    explicit Dressed(const Look& look)
    {
        // Lets Qt lay out and show the window without putting it on the display.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        dressForLook(window, env, look.dark, QString::fromLatin1(look.lang));
        auto* l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
    }
};

} // namespace

// Loads the month, clicks the 17th and captures, then checks that the action buttons are not
// squeezed. The end-break button is there because today's break is still open.
TEST(AttendanceArtifacts, OwnScreenWithTheMonthTheLiveShiftAndADay)
{
    FakeTime time(kNow);
    ArtifactWriter writer(QStringLiteral("attendance_own"), atHeight(1300));
    for (const Look& look : looks(600, 1280)) {
        SCOPED_TRACE(look.lang);
        Dressed d(look);
        auto repo = std::make_shared<MonthSelf>();
        auto bloc = std::make_shared<SelfAttendanceBloc>(
            SelfAttendanceUseCases{std::make_shared<EmployeeAttendanceHistoryUseCase>(repo), std::make_shared<StartAttendanceUseCase>(repo),
                                   std::make_shared<EndSelfAttendanceUseCase>(repo), std::make_shared<StartBreakUseCase>(repo),
                                   std::make_shared<EndBreakUseCase>(repo), std::make_shared<RequestDeviceResetUseCase>()},
            [] { return QStringLiteral("device"); }, [&time] { return time.now(); });
        auto* screen = new SelfAttendanceScreen(bloc, [&time] { return time.now(); }, time, &d.window);
        // As a manager sees it, with the way to the employee pages.
        screen->offerEmployees([] {});
        d.window.layout()->addWidget(screen);
        screen->refresh();
        settle();
        ASSERT_TRUE(screen->liveShift()->isVisibleTo(&d.window));
        // A flexible day of the month opens its panel.
        for (auto* cell : screen->findChildren<QAbstractButton*>(QStringLiteral("attendanceDayCell")))
            if (cell->property("dateKey").toString() == QStringLiteral("2026-03-17"))
                cell->click();
        settle();
        writer.capture(d.window, look);
        // Every action keeps the width its words need: a row too narrow wraps.
        for (const char* name : {"attendanceEndBreak", "attendanceCheckOut", "attendanceRefresh", "attendanceFindEmployee"}) {
            auto* b = screen->findChild<QAbstractButton*>(QString::fromLatin1(name));
            ASSERT_NE(b, nullptr) << name;
            EXPECT_GE(b->width(), b->sizeHint().width()) << name << " " << look.suffix().toStdString();
        }
        bloc->close();
    }
}

TEST(AttendanceArtifacts, LocationDashboardWithWhoIsPresentAndTheHistory)
{
    ArtifactWriter writer(QStringLiteral("attendance_dashboard"), atHeight(900));
    for (const Look& look : looks(600, 1280)) {
        Dressed d(look);
        auto bloc = std::make_shared<LocationAttendanceBloc>(std::make_shared<AttendanceHistoryUseCase>(std::make_shared<TeamRoster>()));
        auto* screen = teamDashboard(bloc, look, d.window);
        writer.capture(d.window, look);
        if (look.compact()) {
            // The tabs' bar, away from their words, is as dark as the page in the dark look and as
            // light in the light one.
            auto* tabs = screen->findChild<QWidget*>(QStringLiteral("attendanceTabs"));
            ASSERT_NE(tabs, nullptr);
            ASSERT_TRUE(tabs->isVisibleTo(&d.window));
            const QImage page = d.window.grab().toImage();
            // This point lies just inside the bar's top left corner; the one below is four pixels
            // above the bar, on the page itself.
            const QColor pixel = page.pixelColor(tabs->mapTo(&d.window, QPoint(4, 4)));
            const QColor under = page.pixelColor(tabs->mapTo(&d.window, QPoint(0, 0)) - QPoint(0, 4));
            // Lightness runs from 0 to 255, so less than 12 apart means nearly the same shade; the
            // hues need not match.
            EXPECT_LT(std::abs(pixel.lightness() - under.lightness()), 12) << look.suffix().toStdString();
            // A light bar on a light page would pass the comparison above, so the dark look also
            // needs an upper limit.
            if (look.dark) {
                EXPECT_LT(pixel.lightness(), 60) << look.suffix().toStdString();
            }
        }
        bloc->close();
    }
}

TEST(AttendanceArtifacts, EmployeePagesWithTheManagersControlsAndTheStartForm)
{
    FakeTime time(kNow);
    ArtifactWriter writer(QStringLiteral("attendance_employee"), atHeight(1700));
    for (const Look& look : looks(600, 1280)) {
        Dressed d(look);
        // The repository keeps its defaults, so the month loads with today open and the page shows
        // the controls for a running attendance.
        auto repo = std::make_shared<OneEmployee>();
        auto bloc = managementOver(repo);
        (void)openedEmployee(bloc, time, d.window);
        writer.capture(d.window, look);
        bloc->close();
    }
}

TEST(AttendanceArtifacts, EmployeeSearchWhileItsNextPageLoads)
{
    ArtifactWriter writer(QStringLiteral("attendance_employee_search"), atHeight(900));
    for (const Look& look : looks(600, 1280)) {
        Dressed d(look);
        auto repo = std::make_shared<OneEmployee>();
        repo->morePages = true;
        auto bloc = managementOver(repo);
        auto* screen = new EmployeeManagementScreen(bloc, [] { return kNow; }, {}, &d.window);
        d.window.layout()->addWidget(screen);
        d.window.resize(look.width, 900);
        // Sized and shown before the search, so the list has a real viewport when the first page
        // arrives.
        d.window.show();
        screen->search(QStringLiteral("a"));
        // The short first page leaves the list's end in sight, so the next page is asked at once.
        ASSERT_TRUE(waitUntil([&] { return bloc->state().employees.isLoadingMore(); }));
        settle();
        ASSERT_NE(screen->findChild<QWidget*>(QStringLiteral("employeeLoadingMore")), nullptr);
        writer.capture(d.window, look);
        bloc->close();
        // Opened after the capture and after the bloc is closed, so the waiting request can finish
        // and its coroutine is not left suspended.
        repo->gate.open();
    }
}

TEST(AttendanceArtifacts, RecordDetailsInTheFloatingSheet)
{
    ArtifactWriter writer(QStringLiteral("attendance_record_details"), atHeight(900));
    for (const Look& look : looks(600, 1280)) {
        Dressed d(look);
        // The sheet as it stands once it has faded in, 42 % of this window.
        d.env.setReduceMotion(true);
        d.window.resize(look.width, 900);
        auto bloc = std::make_shared<LocationAttendanceBloc>(std::make_shared<AttendanceHistoryUseCase>(std::make_shared<TeamRoster>()));
        auto* screen = teamDashboard(bloc, look, d.window);
        const auto rows = screen->findChildren<QAbstractButton*>(QStringLiteral("attendanceRosterRow"));
        // Calling last() on an empty list is undefined, so a roster that failed to load stops the
        // test here.
        ASSERT_FALSE(rows.isEmpty());
        rows.last()->click();
        settle();
        writer.capture(d.window, look);
        bloc->close();
    }
}

TEST(AttendanceArtifacts, TheStartFormOverAnEmployeeNotClockedIn)
{
    FakeTime time(kNow);
    ArtifactWriter writer(QStringLiteral("attendance_start_form"), atHeight(900));
    for (const Look& look : looks(600, 1280)) {
        Dressed d(look);
        d.env.setReduceMotion(true);
        d.window.resize(look.width, 900);
        auto repo = std::make_shared<OneEmployee>();
        // Has to come before openedEmployee, which loads the history at once; with the month in
        // it, the employee would be clocked in and the start not offered.
        repo->clockedIn = false;
        auto bloc = managementOver(repo);
        auto* screen = openedEmployee(bloc, time, d.window);
        auto* start = screen->findChild<QAbstractButton*>(QStringLiteral("managerStart"));
        ASSERT_NE(start, nullptr);
        start->click();
        // The click just opens the form and nothing is sent, so the capture shows it as it first
        // stands.
        settle();
        writer.capture(d.window, look);
        bloc->close();
    }
}
