// What the attendance values print (their text forms reach the log) and how they compare and
// hash.
#include "features/attendance/view/state/attendance_management_bloc.h"
#include "features/attendance/view/state/location_attendance_bloc.h"
#include "features/attendance/view/state/self_attendance_bloc.h"
#include "core/networking/paging/pagination_models.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tavrin;
using namespace tavrin::attendance;
namespace AE = AttendanceManagementEvent;

namespace {

// The employee shared by these tests. The name has 11 characters and the contact 10, which is
// where <11ch> and <10ch> in the expected texts come from; the missing email prints as null.
EmployeeEntity omar()
{
    return {3, QStringLiteral("Omar Nasser"), QStringLiteral("0551234567"), std::nullopt, QStringLiteral("Cashier"),
            QStringLiteral("E-3")};
}

// A row for 6 March 2026 that starts at 09:00 and stays open when `end` is empty. Working hours
// are not passed in, so make() has to derive them: an end at 17:05 gives the 08:05 expected below.
AttendanceRecordEntity row(std::optional<QDateTime> end)
{
    const QDateTime start(QDate(2026, 3, 6), QTime(9, 0));
    return AttendanceRecordEntity::make(start, end, QStringLiteral("on time"), QStringLiteral("E-3"), 3, QDateTime(QDate(2026, 3, 6), QTime(0, 0)),
                                        {QStringLiteral("Omar Nasser"), std::nullopt, QStringLiteral("Cashier"), QStringLiteral("o@x.example")},
                                        nullptr);
}

// Returns a new metadata object on each call. Two lists built with it hold different pointers to
// equal contents, so they are equal only if the comparison looks at what the pointers refer to.
net::PageMetaPtr nextPage(std::optional<QString> url)
{
    auto m = std::make_shared<net::PaginationModel>();
    m->currentPageNumber = 1;
    m->perPage = 10;
    m->nextPage = std::move(url);
    return m;
}

EmpAttendanceHist month(const char* status)
{
    EmpAttendanceHist h;
    h.status = QString::fromLatin1(status);
    return h;
}

// `make` builds the same state each call (its lists' metas in new objects): the two hash alike;
// each change makes another state, which hashes otherwise.
template <class State>
void expectHashFollowsEquality(const std::function<State()>& make,
                               const std::vector<std::pair<const char*, std::function<void(State&)>>>& changes)
{
    // The ASSERT macros return from this helper, not from the calling test: the remaining changes
    // are skipped, but the test goes on with its next container.
    const State base = make();
    ASSERT_EQ(make(), base);
    EXPECT_EQ(qHash(make(), 5), qHash(base, 5));
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // A fresh state for each change, so that changes do not add up and a failure belongs to
        // the one named in the trace.
        State other = make();
        change(other);
        // Catches a change that changes nothing, such as resetting an optional that `make` left
        // empty.
        ASSERT_NE(other, base);
        // Unequal values may in general share a hash, so this asks for more than the hash contract
        // does. After an edit to a hash function, a failure here can mean a field was left out,
        // but also a chance collision.
        EXPECT_NE(qHash(other, 5), qHash(base, 5));
    }
}

} // namespace

// Ids, roles, dates and statuses are expected in full, while names, contacts, emails, queries and
// addresses appear as <Nch>, N being the number of characters. A parameter struct inside an event
// prints as its type name without values.
TEST(AttendanceTextForms, EachValuePrintsItsIdsDatesAndStatusesAndOnlyTheLengthOfPersonalTexts)
{
    // The texts are produced while the table is built. For example, the query Omar gives <4ch>,
    // and the next-page address, which has 50 characters and contains the search word, gives
    // <50ch>.
    const struct {
        const char* name;
        QString form;
        const char* expected;
    } rows[] = {
        {"employee", omar().toString(),
         "EmployeeEntity(userId: 3, name: <11ch>, contact: <10ch>, email: null, role: Cashier, employeeId: E-3)"},
        {"select employee", describe(AE::Variant{AE::SelectEmployee{omar()}}),
         "AttendanceManagementEvent.selectEmployee(employee: EmployeeEntity(userId: 3, name: <11ch>, contact: <10ch>, "
         "email: null, role: Cashier, employeeId: E-3))"},
        {"search", describe(AE::Variant{AE::Search{QStringLiteral("Omar")}}), "AttendanceManagementEvent.search(query: <4ch>)"},
        {"start on behalf", describe(AE::Variant{AE::StartOnBehalf{{3, QStringLiteral("2026-03-06 09:00:00"), 12, false}}}),
         "AttendanceManagementEvent.startOnBehalf(params: EmployeeStartParams)"},
        {"end on behalf: no user, time or attendance",
         describe(AE::Variant{AE::EndEmployeeAttendance{{3, QStringLiteral("2026-03-06 17:00:00"), 12, 41, std::nullopt}}}),
         "AttendanceManagementEvent.endEmployeeAttendance(params: EmployeeAttendanceParams)"},
        {"own month without month and year", describe(SelfAttendanceEvent::Variant{SelfAttendanceEvent::GetEmployeeAttendanceHistory{}}),
         "SelfAttendanceEvent.getEmployeeAttendanceHistory(month: null, year: null)"},
        {"manager's month", describe(AE::Variant{AE::EmployeeAttendanceHistory{3, 2026}}),
         "AttendanceManagementEvent.employeeAttendanceHistory(month: 3, year: 2026)"},
        {"search result: the next address carries the search",
         EmployeeSearchResult{{omar()}, QStringLiteral("https://t.example/api/employees?search=Omar&page=2")}.toString(),
         "EmployeeSearchResult(employees: (EmployeeEntity(userId: 3, name: <11ch>, contact: <10ch>, email: null, role: Cashier, "
         "employeeId: E-3)), nextPageUrl: <50ch>)"},
        {"roster row: working hours last", row(QDateTime(QDate(2026, 3, 6), QTime(17, 5))).toString(),
         "AttendanceRecordEntity(start: 2026-03-06T09:00:00, end: 2026-03-06T17:05:00, status: on time, employeeId: E-3, userId: 3, "
         "date: 2026-03-06T00:00:00, userDetails: UserDetailsEntity(name: <11ch>, contact: null, role: Cashier, email: <11ch>), "
         "slot: null, workingHours: 08:05)"},
        {"a history entity: its class alone", EmpAttendanceHist{}.toString(), "EmpAttendanceHist"},
        {"initial manager state", AttendanceManagementState{}.toString(),
         "AttendanceManagementState(employees: PagedAsync<EmployeeEntity>.idle(), query: <0ch>, selectedEmployee: null, "
         "historyFlow: LoadFlow<EmpAttendanceHist>.initial(), currentMonthSnapshot: null, startFlow: ActionFlow.idle(), "
         "actionFlow: ActionFlow.idle())"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports each wrong row by its name.
    for (const auto& r : rows)
        EXPECT_EQ(r.form, QString::fromUtf8(r.expected)) << r.name;
}

// One C++ type stands for several kinds here, so the printed class name has to come from the
// `kind` field; a schedule left at its default kind prints as FixedSchedule.
TEST(AttendanceTextForms, EachHistoryEntityPrintsTheClassOfItsKind)
{
    ScheduleBase fixed;
    ScheduleBase flexible;
    flexible.kind = ScheduleKind::flexible;
    BaseAttendanceRecord adhoc;
    adhoc.kind = RecordKind::adHoc;
    // The record and the attendance inside it have separate kinds, so both are set. The expected
    // names differ in letter case, AdhocAttendanceRecord against AdHocAttendance, and the
    // comparison is case-sensitive.
    adhoc.attendance.kind = AttendanceKind::adHoc;
    EXPECT_EQ(fixed.toString(), QStringLiteral("FixedSchedule"));
    EXPECT_EQ(flexible.toString(), QStringLiteral("FlexibleSchedule"));
    EXPECT_EQ(adhoc.toString(), QStringLiteral("AdhocAttendanceRecord"));
    EXPECT_EQ(adhoc.attendance.toString(), QStringLiteral("AdHocAttendance"));
    // The same id, name and type on two kinds of schedule are two values.
    EXPECT_NE(fixed, flexible);
}

TEST(AttendanceTextForms, EqualValuesHashAlike)
{
    EXPECT_EQ(AE::SelectEmployee{omar()}, AE::SelectEmployee{omar()});
    EXPECT_EQ(qHash(omar()), qHash(omar()));
    EmployeeEntity other = omar();
    other.role = QStringLiteral("Stock");
    EXPECT_NE(qHash(other), qHash(omar()));

    // The computed working hours take part like the stored fields.
    const AttendanceRecordEntity a = row(QDateTime(QDate(2026, 3, 6), QTime(17, 5)));
    EXPECT_EQ(qHash(a), qHash(row(QDateTime(QDate(2026, 3, 6), QTime(17, 5)))));
    AttendanceRecordEntity b = a;
    // Replaces the computed 08:05 by hand and leaves start and end alone. If equality or the hash
    // skipped this field as derivable from the times, the two checks below would fail.
    b.workingHours = QStringLiteral("08:06");
    EXPECT_NE(a, b);
    EXPECT_NE(qHash(a), qHash(b));

    const EmployeeAttendanceParams end{3, QStringLiteral("2026-03-06 17:00:00"), std::nullopt, 41, std::nullopt};
    EmployeeAttendanceParams withLocation = end;
    // Zero is a value and empty is not: a hash that read an empty id as 0 would make these two
    // alike.
    withLocation.locationId = 0;
    EXPECT_EQ(qHash(end), qHash(EmployeeAttendanceParams(end)));
    EXPECT_NE(qHash(end), qHash(withLocation));
}

TEST(AttendanceTextForms, EventsAndHistoryEntitiesHashAsTheyCompare)
{
    // Events: the variant, then the fields.
    EXPECT_EQ(qHash(AE::Variant{AE::SelectEmployee{omar()}}), qHash(AE::Variant{AE::SelectEmployee{omar()}}));
    EXPECT_NE(qHash(AE::Variant{AE::Search{QStringLiteral("Om")}}), qHash(AE::Variant{AE::Search{QStringLiteral("Omar")}}));
    // Neither event is given a field value, so the difference has to come from which alternative
    // the variant holds.
    EXPECT_NE(qHash(AE::Variant{AE::LoadMore{}}), qHash(AE::Variant{AE::StartAdHoc{}}));
    // Empty month and year against zero in both: the hash must tell an absent number from 0.
    EXPECT_NE(qHash(AE::Variant{AE::EmployeeAttendanceHistory{}}), qHash(AE::Variant{AE::EmployeeAttendanceHistory{0, 0}}));
    namespace SE = SelfAttendanceEvent;
    EXPECT_EQ(qHash(SE::Variant{SE::GetEmployeeAttendanceHistory{3, 2026}}), qHash(SE::Variant{SE::GetEmployeeAttendanceHistory{3, 2026}}));
    EXPECT_NE(qHash(SE::Variant{SE::CheckIn{true}}), qHash(SE::Variant{SE::CheckIn{false}}));
    namespace LE = LocationAttendanceEvent;
    EXPECT_NE(qHash(LE::Variant{LE::Reset{}}), qHash(LE::Variant{LE::LoadMoreActive{}}));

    // What equality leaves out, the hash leaves out: a break's id, a month's time-off count.
    Break a{1, QStringLiteral("2026-03-06T12:00:00"), std::nullopt, std::nullopt};
    Break b = a;
    b.id = 2;
    // The ids are 1 and 2, yet the breaks count as equal. This has to hold first, or the hash
    // check below would ask for the wrong thing.
    ASSERT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.durationSec = 60;
    EXPECT_NE(qHash(a), qHash(b));

    EmpAttendanceHist month;
    DayRecord day;
    day.status = QStringLiteral("complete");
    month.days.emplace_back(QStringLiteral("2026-03-06"), day);
    EmpAttendanceHist other = month;
    other.statusCounts.timeOff = 4;
    ASSERT_EQ(month, other);
    EXPECT_EQ(qHash(month), qHash(other));
    // Changes a field inside a day's record, so the month's hash has to go through the list of
    // days and into the record.
    other.days[0].second.status = QStringLiteral("absent");
    EXPECT_NE(qHash(month), qHash(other));

    // A fixed and a flexible schedule of the same id, name and type hash apart as they compare apart.
    ScheduleBase fixed;
    ScheduleBase flexible;
    flexible.kind = ScheduleKind::flexible;
    EXPECT_NE(qHash(fixed), qHash(flexible));
}

// The states are built with most fields filled, then changed one part at a time. A field added to
// a state needs an entry in its list here, because nothing else in this test would notice a hash
// that leaves it out.
TEST(AttendanceTextForms, TheContainersStatesHashAsTheyCompareWithEveryPartTakingPart)
{
    using Rows = PagedAsync<AttendanceRecordEntity>;
    // A lambda, so that each call yields new rows and new metadata; one shared object would let a
    // comparison by pointer pass unnoticed.
    const auto listed = [] { return Rows::loaded({row(std::nullopt)}, nextPage(QStringLiteral("https://t.test/a?page=2"))); };
    {
        SCOPED_TRACE("location");
        // Swapping the lists keeps the same parts in other places. A hash that merely XORed its
        // parts would not change and would fail here.
        expectHashFollowsEquality<LocationAttendanceState>(
            [&] { return LocationAttendanceState{listed(), Rows::loading()}; },
            {{"active list", [](LocationAttendanceState& s) { s.active = s.active.withLoadingMore(true); }},
             {"active's next page", [](LocationAttendanceState& s) { s.active = Rows::loaded(s.active.itemsOrEmpty(), nextPage(std::nullopt)); }},
             {"history", [](LocationAttendanceState& s) { s.history = Rows::idle(); }},
             {"lists swapped", [](LocationAttendanceState& s) { std::swap(s.active, s.history); }}});
    }
    {
        SCOPED_TRACE("management");
        const auto make = [] {
            AttendanceManagementState s;
            s.employees = PagedAsync<EmployeeEntity>::loaded({omar()}, nextPage(QStringLiteral("https://t.test/e?page=2")));
            s.query = QStringLiteral("Om");
            s.selectedEmployee = omar();
            // The flow and the snapshot below hold equal months, which could cancel out in a hash
            // that XORed its parts. The list changes each of them separately, so both have to
            // count.
            s.historyFlow = LoadFlow<EmpAttendanceHist>::loaded(month("present"));
            s.currentMonthSnapshot = month("present");
            // With startFlow loading and actionFlow left idle, swapping the two is a real change;
            // with both idle, ASSERT_NE would end the list early.
            s.startFlow = ActionFlow::loading();
            return s;
        };
        using S = AttendanceManagementState;
        expectHashFollowsEquality<S>(
            make, {{"employees", [](S& s) { s.employees = PagedAsync<EmployeeEntity>::loaded({}, nullptr); }},
                   {"query", [](S& s) { s.query = QStringLiteral("Omar"); }},
                   {"no one selected", [](S& s) { s.selectedEmployee.reset(); }},
                   {"another selected", [](S& s) { s.selectedEmployee->role = QStringLiteral("Stock"); }},
                   {"history", [](S& s) { s.historyFlow = LoadFlow<EmpAttendanceHist>::loaded(month("absent")); }},
                   {"no month kept", [](S& s) { s.currentMonthSnapshot.reset(); }},
                   {"month kept", [](S& s) { s.currentMonthSnapshot = month("absent"); }},
                   {"start", [](S& s) { s.startFlow = ActionFlow::idle(); }},
                   {"action", [](S& s) { s.actionFlow = ActionFlow::loading(); }},
                   {"start and action swapped", [](S& s) { std::swap(s.startFlow, s.actionFlow); }}});
    }
    {
        SCOPED_TRACE("own");
        // Made once and shared by the calls of `make`. The entry "another failure" builds a second
        // serverError and expects an unequal state, so failures compare by reference; a new one
        // inside `make` would break the helper's first assertion.
        const session::FailureRef failed = session::share(Failure::serverError());
        const auto make = [failed] {
            SelfAttendanceState s;
            s.historyStatus = SelfAttendanceState::Load::loaded;
            s.history = month("present");
            s.historyFailure = failed;
            // The swap further down turns month 3 and year 2026 into month 2026 and year 3, so the
            // hash has to depend on which field holds which number.
            s.month = 3;
            s.year = 2026;
            s.running = SelfAction::checkOut;
            s.lastAction = SelfAction::checkIn;
            // The list below changes the Arabic text alone, so a hash over just the English one
            // would fail.
            s.actionMessage = L10nText{QStringLiteral("Checked in"), QStringLiteral("تم تسجيل الحضور")};
            return s;
        };
        using S = SelfAttendanceState;
        expectHashFollowsEquality<S>(
            make, {{"status", [](S& s) { s.historyStatus = SelfAttendanceState::Load::failed; }},
                   {"no history", [](S& s) { s.history.reset(); }},
                   {"history", [](S& s) { s.history = month("absent"); }},
                   {"another failure", [](S& s) { s.historyFailure = session::share(Failure::serverError()); }},
                   {"month", [](S& s) { s.month = 4; }},
                   {"year", [](S& s) { s.year = 2025; }},
                   {"month and year swapped", [](S& s) { std::swap(s.month, s.year); }},
                   {"running", [](S& s) { s.running = SelfAction::none; }},
                   {"last action", [](S& s) { s.lastAction = SelfAction::startBreak; }},
                   {"no message", [](S& s) { s.actionMessage.reset(); }},
                   {"message's Arabic", [](S& s) { s.actionMessage->ar = QStringLiteral("حضور"); }},
                   {"action failure", [failed](S& s) { s.actionFailure = failed; }}});
    }
}
