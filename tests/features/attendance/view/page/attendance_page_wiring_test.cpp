// The attendance page as the app builds it: through the slice's own page hook over the locator
// the injection container fills, with only the two attendance repositories scripted. Each row
// uses one thing the app wires and checks what reaches the repository or the screen.
#include "../../../../app/root/wired_pages.h"

#include "core/routing/navigator.h"
#include "features/attendance/view/components/attendance_screens.h"
#include "features/attendance/attendance_registrations.h"
#include "features/attendance/view/page/attendance_pages.h"
#include "core/time/trusted_time_service.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "support/gate.h"
#include "support/wait.h"
#include "core/utils/extensions/context_extension.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::attendance;

namespace {

// Wide enough for the dashboard's wide form; the sheet's width below is worked out from the 1440.
constexpr QSize kWide(1440, 900);

// Keeps every request in the order it arrives, history and today alike, and answers each with the
// same open row and no next page. Each list therefore asks once per load.
class RecordingRoster final : public LocationAttendanceRepository {
public:
    std::vector<PageRequest> requests;
    QCoro::Task<Result<Paginated<AttendanceRecordEntity>>> getLocationRoster(PageRequest request) override
    {
        requests.push_back(request);
        const QDateTime start(QDate(2026, 1, 15), QTime(8, 0));
        // The name holds markup on purpose: showsServerNamePlainly() looks for its characters
        // unchanged.
        QList<AttendanceRecordEntity> rows{AttendanceRecordEntity::make(
            start, std::nullopt, QStringLiteral("on time"), QStringLiteral("E-1"), 1, start,
            {QStringLiteral("<b>Huda</b>"), {}, QStringLiteral("Cashier"), {}}, nullptr)};
        co_return Paginated<AttendanceRecordEntity>{rows, std::make_shared<net::UrlMeta>(std::nullopt)};
    }
};

// Notes what reaches the repository, the query and the check-in parameters included, before it
// answers with success.
class RecordingSelf final : public SelfAttendanceRepository {
public:
    std::vector<QString> calls;
    std::vector<std::optional<QJsonObject>> queries;
    std::vector<UserAttendanceParams> starts;
    QCoro::Task<Result<L10nText>> startAttendance(UserAttendanceParams p) override
    {
        calls.push_back("start");
        starts.push_back(p);
        co_return L10nText{QStringLiteral("Checked in"), QStringLiteral("تم")};
    }
    QCoro::Task<Result<L10nText>> endSelfAttendance(UserAttendanceParams) override { co_return L10nText{}; }
    QCoro::Task<Result<L10nText>> startBreak(qint64) override { co_return L10nText{}; }
    QCoro::Task<Result<L10nText>> endBreak(qint64) override { co_return L10nText{}; }
    QCoro::Task<Result<EmpAttendanceHist>> getEmployeeAttendanceHistory(std::optional<QJsonObject> q) override
    {
        calls.push_back("history");
        // Stored as an optional, so a call without a query stays distinct from one with an empty
        // query.
        queries.push_back(q);
        co_return EmpAttendanceHist{};
    }
};

// A manager's backend: one employee found, a month with today's attendance open.
class RecordingManagement final : public AttendanceManagementRepository {
public:
    // Has to be set before a month is read, as calling an empty function throws. WiredAttendance
    // sets it to the app's trusted time.
    std::function<QDateTime()> now;
    std::vector<EmployeeAttendanceParams> ends;
    int searches = 0;
    std::vector<EmployeeSearchRequest> searchRequests;
    // With a long first page, the first page holds 30 employees and the address of a second.
    bool longFirstPage = false;
    // While set, a search answers only once the gate opens.
    bool hold = false;
    // Opened once for each held search; the paging row does so twice, for the first page and for
    // the second.
    tavrin::testing::Gate gate;
    QCoro::Task<Result<EmployeeSearchResult>> searchEmployee(EmployeeSearchRequest r) override
    {
        // Counted before the gate, so a test can see a search that has been sent but not answered.
        ++searches;
        searchRequests.push_back(r);
        if (hold)
            co_await gate.wait();
        // A request with an address gets the last page: one employee and no further address. So
        // does any request while longFirstPage is off.
        if (!longFirstPage || r.nextPageUrl)
            co_return EmployeeSearchResult{{EmployeeEntity{3, QStringLiteral("Omar"), {}, {}, {}, QStringLiteral("E-3")}}, std::nullopt};
        EmployeeSearchResult page{{}, QStringLiteral("https://acme.example/api/employees?page=2")};
        // Ids 100 to 129 keep clear of the 3 on the second page, so the two pages together make 31
        // different employees.
        for (int i = 0; i < 30; ++i)
            page.employees << EmployeeEntity{100 + i, QStringLiteral("Omar %1").arg(i), {}, {}, {}, {}};
        co_return page;
    }
    void release() { gate.open(); }
    int histories = 0;
    bool clockedIn = true;
    QCoro::Task<Result<EmpAttendanceHist>> getAttendanceHistory(std::optional<QJsonObject>) override
    {
        ++histories;
        // Read on each call, so a test has to clear clockedIn before it opens the employee.
        if (!clockedIn)
            co_return EmpAttendanceHist{};
        // An attendance begun an hour before the app's own time and given no end, filed under
        // today's date: the page takes it for the shift now running.
        const QDateTime t = now();
        BaseAttendanceRecord r;
        r.kind = RecordKind::flexible;
        r.type = QStringLiteral("flexible");
        r.attendance.kind = AttendanceKind::flexible;
        // The end on behalf has to carry this id back, which ties the button to the shift read
        // here.
        r.attendance.id = 41;
        r.attendance.start = t.addSecs(-3600).toString(Qt::ISODate);
        r.date = QDateTime(t.date(), QTime(0, 0));
        DayRecord d;
        d.attendanceRecords = {r};
        EmpAttendanceHist h;
        h.days.emplace_back(t.date().toString(Qt::ISODate), d);
        co_return h;
    }
    QCoro::Task<Result<L10nText>> startAttendance(EmployeeStartParams) override { co_return L10nText{}; }
    QCoro::Task<Result<L10nText>> endAttendance(EmployeeAttendanceParams p) override
    {
        // Kept for the checks on the time and the attendance id sent.
        ends.push_back(p);
        co_return L10nText{QStringLiteral("Ended"), QStringLiteral("انتهى")};
    }
    QCoro::Task<Result<L10nText>> startBreak(EmployeeAttendanceParams) override { co_return L10nText{}; }
    QCoro::Task<Result<L10nText>> endBreak(EmployeeAttendanceParams) override { co_return L10nText{}; }
};

// The app as wired for the tests, with the repositories replaced by the recording ones. A row
// signs in if it needs a user, opens a page, then reads what the recorders hold.
struct WiredAttendance : tavrin::testing::WiredPages {
    std::shared_ptr<RecordingRoster> roster;
    std::shared_ptr<RecordingSelf> self;
    std::shared_ptr<RecordingManagement> management = std::make_shared<RecordingManagement>();

    // Makes the two recorders before the base class is built, since the base takes the callback
    // that registers them and the members do not exist yet at that point.
    WiredAttendance() : WiredAttendance(std::make_shared<RecordingRoster>(), std::make_shared<RecordingSelf>()) {}
    // The callback copies both pointers when the base is set up; the members take them over
    // afterwards, so the moves leave the callback's copies intact.
    WiredAttendance(std::shared_ptr<RecordingRoster> r, std::shared_ptr<RecordingSelf> s)
        : WiredPages(kWide,
                     [r, s](ServiceLocator& sl) {
                         // Registered under the interface's type, the one the app asks the locator
                         // for.
                         sl.overrideForTest<LocationAttendanceRepository>(std::shared_ptr<LocationAttendanceRepository>(r));
                         sl.overrideForTest<SelfAttendanceRepository>(std::shared_ptr<SelfAttendanceRepository>(s));
                     }),
          roster(std::move(r)), self(std::move(s))
    {
        // Done in the body, after the base has built the app. It has to happen before a page is
        // opened, or the page would get the app's own repository.
        app.sl.overrideForTest<AttendanceManagementRepository>(std::shared_ptr<AttendanceManagementRepository>(management));
        auto time = app.sl.get<TrustedTimeService>();
        // The scripted shift and the page read the same clock, so the shift is an hour old by the
        // page's reckoning.
        management->now = [time] { return time->now(); };
    }
    // A signed-in user of one tenant, a team manager or not.
    void signIn(bool manager)
    {
        auto session = app.sl.get<session::AppSessionBloc>();
        authenticate::TenantEntity tenant;
        tenant.id = QStringLiteral("acme");
        tenant.companyNameEn = QStringLiteral("Acme");
        // The permission is the one difference between the two kinds of user.
        if (manager)
            tenant.permissions = {QStringLiteral("manage my team tasks")};
        session->add(session::AppSessionEvent::SignedIn::of(authenticate::UserInfo{7, QStringLiteral("Mona"), {}, {}}, {tenant}));
        // Waits for the permissions to match and not just for a tenant: on a second sign-in the
        // earlier tenant is already there and would end the wait at once. A failed ASSERT leaves
        // this helper only, not the row that called it.
        ASSERT_TRUE(tavrin::testing::waitUntil([&] {
            const auto snap = session->snapshot();
            return snap && snap->activeTenant && snap->activeTenant->permissions == tenant.permissions;
        }, 10000));
    }
    // The employee pages with one employee opened, the picker answering `pick`.
    void openEmployee(std::optional<QDateTime> pick, int* asked)
    {
        // Set before the page opens. No picker appears: the answer is ready, and an empty one
        // stands for a dismissed picker. The counter belongs to the row and has to live as long as
        // the page may ask.
        app.sl.get<AttendancePickers>()->pickTime = [pick, asked](QWidget*, const QDateTime&) {
            ++*asked;
            return pick;
        };
        openSearch();
        // value(0) gives null for an empty list, so a missing field fails the next check instead
        // of reading out of range.
        auto* field = shown<QLineEdit>(QStringLiteral("employeeSearchField")).value(0);
        ASSERT_NE(field, nullptr);
        field->setText(QStringLiteral("Omar"));
        // setText() sends no key press, so the signal for Enter is raised by hand.
        Q_EMIT field->returnPressed();
        settle();
        auto cards = shown<QAbstractButton>(QStringLiteral("employeeCard"));
        ASSERT_EQ(cards.size(), 1);
        cards[0]->click();
        settle();
    }
    // A manager's employee search, empty.
    void openSearch()
    {
        // The sign-in comes first: for a user who is not a manager the route makes no page.
        signIn(true);
        registerAttendancePages(*nav, app.sl);
        window.show();
        nav->go(AppRoute::employeeManagement);
        settle();
    }
    void open()
    {
        // The routes have to be registered before go() can reach them. Nobody is signed in here; a
        // row that needs a user calls signIn() beforehand.
        registerAttendancePages(*nav, app.sl);
        window.show();
        nav->go(AppRoute::attendance);
        settle();
    }
    // Null when another page is on top, which the rows use to tell where they are.
    [[nodiscard]] AttendancePage* page() const { return qobject_cast<AttendancePage*>(nav->currentPage()); }
};

// The roster's server name shows its characters, never markup.
bool showsServerNamePlainly(const QWidget* w)
{
    // The format is what decides: text() returns the tags either way, but a label left to guess
    // its format would draw the name in bold.
    for (auto* l : w->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("<b>Huda</b>") && l->textFormat() == Qt::PlainText)
            return true;
    return false;
}

// A row gets a freshly wired app and does its own opening, clicking and checking.
struct Row {
    const char* name;
    std::function<void(WiredAttendance&)> check;
};

class AttendancePageWiring : public ::testing::TestWithParam<Row> {};

const Row kRows[] = {
    {"without a personal session: the location screen pages both lists through the app's use case",
     [](WiredAttendance& w) {
         w.open();
         ASSERT_NE(w.page(), nullptr);
         EXPECT_FALSE(w.page()->showsOwnAttendance());
         // One request for each list, the history's first and then today's, which is the one with
         // the filter set.
         ASSERT_EQ(w.roster->requests.size(), 2u);
         EXPECT_EQ(w.roster->requests[0].filters.value("today").toInt(), 0);
         EXPECT_EQ(w.roster->requests[1].filters.value("today").toInt(), 1);
         const auto rows = w.shown<QAbstractButton>(QStringLiteral("attendanceRosterRow"));
         ASSERT_EQ(rows.size(), 1);
         EXPECT_TRUE(showsServerNamePlainly(rows[0]));
     }},
    {"a store's roster row opens its details in a floating sheet 42 % of the window wide",
     [](WiredAttendance& w) {
         w.open();
         const auto rows = w.shown<QAbstractButton>(QStringLiteral("attendanceRosterRow"));
         ASSERT_EQ(rows.size(), 1);
         rows[0]->click();
         w.settle();
         const auto details = w.shown<QWidget>(QStringLiteral("attendanceRecordDetails"));
         ASSERT_EQ(details.size(), 1);
         // The details sit directly in the sheet, so their parent is the widget to measure.
         const QWidget* sheet = details[0]->parentWidget();
         // At 1440 wide this is 604.8, rounded to 605.
         EXPECT_EQ(sheet->width(), std::lround(w.window.width() * 0.42));
         // A sheet of 605 starts at 417 and ends at 1021. QRect takes the middle of those as 719,
         // one less than half of 1440.
         EXPECT_EQ(sheet->geometry().center().x(), w.window.width() / 2 - 1);
         EXPECT_TRUE(showsServerNamePlainly(details[0]));
     }},
    {"refresh: the dashboard asks for both lists again",
     [](WiredAttendance& w) {
         w.open();
         const auto refresh = w.shown<QAbstractButton>(QStringLiteral("attendanceRefresh"));
         ASSERT_EQ(refresh.size(), 1);
         refresh[0]->click();
         w.settle();
         // Two requests from opening and two from the click.
         EXPECT_EQ(w.roster->requests.size(), 4u);
     }},
    {"the own container: the month of the trusted time and a check-in on the session's device",
     [](WiredAttendance& w) {
         // Taken straight from the locator without any page, to check what the app itself puts
         // into it.
         auto bloc = w.app.sl.get<SelfAttendanceBloc>();
         bloc->add(SelfAttendanceEvent::GetEmployeeAttendanceHistory{});
         w.settle();
         ASSERT_EQ(w.self->queries.size(), 1u);
         // The fake time line starts on 15 January 2026.
         EXPECT_EQ(w.self->queries[0], (QJsonObject{{"month", 1}, {"year", 2026}}));
         bloc->add(SelfAttendanceEvent::CheckIn{});
         w.settle();
         ASSERT_EQ(w.self->starts.size(), 1u);
         const auto snapshot = w.app.sl.get<session::AppSessionBloc>()->snapshot();
         // Without a snapshot the device id is expected to be empty.
         EXPECT_EQ(w.self->starts[0].deviceUuid, snapshot ? snapshot->deviceUuid : QString());
         // No page holds this bloc, so the row closes it.
         bloc->close();
     }},
    {"a manager's dashboard: Find employee opens the employee pages over it",
     [](WiredAttendance& w) {
         w.signIn(true);
         w.open();
         const auto find = w.shown<QAbstractButton>(QStringLiteral("attendanceFindEmployee"));
         ASSERT_EQ(find.size(), 1);
         find[0]->click();
         w.settle();
         EXPECT_NE(qobject_cast<EmployeeManagementPage*>(w.nav->currentPage()), nullptr);
         EXPECT_FALSE(w.shown<QLineEdit>(QStringLiteral("employeeSearchField")).isEmpty());
         // Back returns to the dashboard beneath.
         EXPECT_TRUE(w.nav->pop());
         w.settle();
         EXPECT_NE(w.page(), nullptr);
     }},
    {"a permission granted while the dashboard is open offers Find employee",
     [](WiredAttendance& w) {
         // Signed in without the permission first, so the absent button is known to be absent for
         // that reason.
         w.signIn(false);
         w.open();
         EXPECT_TRUE(w.shown<QAbstractButton>(QStringLiteral("attendanceFindEmployee")).isEmpty());
         // Each present employee's role, then the session's company.
         const auto subtitles = w.shown<QLabel>(QStringLiteral("attendanceRosterSubtitle"));
         ASSERT_EQ(subtitles.size(), 1);
         EXPECT_EQ(subtitles[0]->text(), QStringLiteral("Cashier • Acme"));
         // The same user signs in again, now as a manager, while the page stays open. Nothing
         // navigates, so the button can only come from the page following the session.
         w.signIn(true);
         w.settle();
         EXPECT_EQ(w.shown<QAbstractButton>(QStringLiteral("attendanceFindEmployee")).size(), 1);
         EXPECT_NE(w.page(), nullptr);
     }},
    {"not a manager: no Find employee, and the route makes no container and asks nothing",
     [](WiredAttendance& w) {
         w.signIn(false);
         w.open();
         EXPECT_TRUE(w.shown<QAbstractButton>(QStringLiteral("attendanceFindEmployee")).isEmpty());
         // Goes to the route directly, since the missing button alone would not show that the
         // route itself turns the user away.
         w.nav->go(AppRoute::employeeManagement);
         w.settle();
         EXPECT_EQ(qobject_cast<EmployeeManagementPage*>(w.nav->currentPage()), nullptr);
         EXPECT_TRUE(w.shown<QLineEdit>(QStringLiteral("employeeSearchField")).isEmpty());
         // Typing was never possible, and opening the route must not send a search by itself.
         EXPECT_EQ(w.management->searches, 0);
     }},
    {"employeeManagement: the end on behalf takes the app's picker's time",
     [](WiredAttendance& w) {
         int asked = 0;
         // Differs from the time the shift began and from the current time, so the value sent can
         // only be the picker's.
         const QDateTime chosen(QDate(2026, 1, 15), QTime(8, 30));
         w.openEmployee(chosen, &asked);
         // The open shift runs on the app's timers.
         EXPECT_EQ(w.shown<QWidget>(QStringLiteral("attendanceLiveShift")).size(), 1);
         EXPECT_TRUE(w.shown<QWidget>(QStringLiteral("managerNotClockedIn")).isEmpty());
         auto end = w.shown<QAbstractButton>(QStringLiteral("managerEnd"));
         ASSERT_EQ(end.size(), 1);
         end[0]->click();
         w.settle();
         EXPECT_EQ(asked, 1);
         ASSERT_EQ(w.management->ends.size(), 1u);
         // The time goes out as date and time with seconds and without a zone.
         EXPECT_EQ(w.management->ends[0].time, QStringLiteral("2026-01-15 08:30:00"));
         EXPECT_EQ(w.management->ends[0].attendanceId, 41);
         // The outcome shows as a message bar over the window, and the current month is read again.
         const QWidget* bar = ui::SnackBarMessenger::of(&w.window)->current();
         ASSERT_NE(bar, nullptr);
         // Looks through all the bar's labels, as the text's place in it does not matter.
         bool said = false;
         for (auto* l : bar->findChildren<QLabel*>())
             said = said || l->text() == QStringLiteral("Ended");
         EXPECT_TRUE(said);
         // One read on opening the employee and at least one more after the end.
         EXPECT_GE(w.management->histories, 2);
     }},
    {"employeeManagement: an employee not clocked in is said so and can be started either way",
     [](WiredAttendance& w) {
         // Has to be set before the employee is opened, which is when the month is read.
         w.management->clockedIn = false;
         int asked = 0;
         // No picker is used in this row, so its answer does not matter.
         w.openEmployee(std::nullopt, &asked);
         EXPECT_EQ(w.shown<QWidget>(QStringLiteral("managerNotClockedIn")).size(), 1);
         EXPECT_TRUE(w.shown<QWidget>(QStringLiteral("attendanceLiveShift")).isEmpty());
         EXPECT_EQ(w.shown<QAbstractButton>(QStringLiteral("managerStart")).size(), 1);
         EXPECT_EQ(w.shown<QAbstractButton>(QStringLiteral("managerAdHocStart")).size(), 1);
         EXPECT_TRUE(w.shown<QAbstractButton>(QStringLiteral("managerEnd")).isEmpty());
     }},
    {"employeeManagement: a search shows a spinner, then pages on as its list's end comes within 200 px, a spinner row under it",
     [](WiredAttendance& w) {
         // Both switches are set before the search, as the repository reads them when the request
         // comes in.
         w.management->longFirstPage = true;
         w.management->hold = true;
         w.openSearch();
         auto* field = w.shown<QLineEdit>(QStringLiteral("employeeSearchField")).value(0);
         ASSERT_NE(field, nullptr);
         // No Enter this time: the text alone starts the search.
         field->setText(QStringLiteral("Omar"));
         w.settle();
         EXPECT_EQ(w.shown<QWidget>(QStringLiteral("employeeSearchLoading")).size(), 1);
         EXPECT_TRUE(w.shown<QAbstractButton>(QStringLiteral("employeeCard")).isEmpty());
         // Lets the first page through. hold stays on, so the second page will wait at the gate in
         // its turn.
         w.management->release();
         w.settle();
         EXPECT_TRUE(w.shown<QWidget>(QStringLiteral("employeeSearchLoading")).isEmpty());
         ASSERT_EQ(w.shown<QAbstractButton>(QStringLiteral("employeeCard")).size(), 30);
         ASSERT_EQ(w.management->searchRequests.size(), 1u);

         auto* list = w.shown<QScrollArea>(QStringLiteral("employeeSearchList")).value(0);
         ASSERT_NE(list, nullptr);
         QScrollBar* bar = list->verticalScrollBar();
         // The list has to be long enough that the positions near its end are well away from the
         // top.
         ASSERT_GT(bar->maximum(), 300) << "the page overflows the list";
         // 201 px from the end is one too many to ask for more; 200 px, tried next, is enough.
         bar->setValue(bar->maximum() - 201);
         w.settle();
         EXPECT_EQ(w.management->searchRequests.size(), 1u) << "not yet within 200 px";
         EXPECT_TRUE(w.shown<QWidget>(QStringLiteral("employeeLoadingMore")).isEmpty());
         bar->setValue(bar->maximum() - 200);
         w.settle();
         ASSERT_EQ(w.management->searchRequests.size(), 2u);
         // The address from the first answer is passed on unchanged.
         EXPECT_EQ(w.management->searchRequests[1].nextPageUrl, QStringLiteral("https://acme.example/api/employees?page=2"));
         EXPECT_EQ(w.shown<QWidget>(QStringLiteral("employeeLoadingMore")).size(), 1);
         // Scrolling on while it loads asks nothing more.
         bar->setValue(bar->maximum());
         w.settle();
         EXPECT_EQ(w.management->searchRequests.size(), 2u);
         w.management->release();
         w.settle();
         // The 30 of the first page stay and the one of the second is added.
         EXPECT_EQ(w.shown<QAbstractButton>(QStringLiteral("employeeCard")).size(), 31);
         EXPECT_TRUE(w.shown<QWidget>(QStringLiteral("employeeLoadingMore")).isEmpty());
         EXPECT_EQ(w.management->searchRequests.size(), 2u) << "the last page asks for no other";
     }},
    {"employeeManagement: a dismissed picker sends nothing",
     [](WiredAttendance& w) {
         int asked = 0;
         w.openEmployee(std::nullopt, &asked);
         auto end = w.shown<QAbstractButton>(QStringLiteral("managerEnd"));
         ASSERT_EQ(end.size(), 1);
         end[0]->click();
         w.settle();
         // The picker was asked, so the empty list below comes from its being dismissed and not
         // from a button that did nothing.
         EXPECT_EQ(asked, 1);
         EXPECT_TRUE(w.management->ends.empty());
     }},
};

} // namespace

TEST_P(AttendancePageWiring, TheAppsPageShowsWhatTheHookDoes)
{
    // Built anew for each row, so sign-ins, switches and recorded requests do not carry over.
    WiredAttendance w;
    GetParam().check(w);
}

INSTANTIATE_TEST_SUITE_P(Hooks, AttendancePageWiring, ::testing::ValuesIn(kRows));
