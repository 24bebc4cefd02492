/*
 * Answers attendance requests from an AttendanceBackendState the caller owns, so a test can seed
 * it, send requests and read the result back. Requests to the routes that add registers are logged
 * first, then met by the injected failure if one is set, then by a 401 without a bearer, and after
 * that by a member handler. The handlers find the attendance they mean and pass it with a time to
 * open, close, beginBreak or finishBreak. The own routes pass the backend's now(), the manager
 * routes the time parsed from the body. History and roster change nothing but the call log and
 * build their JSON from the same rows.
 */
#include "support/fake_backend/attendance_routes.h"

#include "core/networking/api_routes.h"
#include "support/fake_backend/employee_list_routes.h"

#include <QJsonArray>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace tavrin::testing {

namespace {

using net::ApiRoute;

FakeResponse message(const char* en, const char* ar, int status = 200)
{
    return FakeResponse::json(
        QJsonObject{{"message", QJsonObject{{"en", QString::fromUtf8(en)}, {"ar", QString::fromUtf8(ar)}}}}, status);
}

// Stops the installation with the route's name in the error instead of registering a handler on an
// empty path. The roster uses it as well, to build its next-page link.
QString requirePath(ApiRoute route)
{
    const QString p = net::ApiRoutes::path(route);
    if (p.isEmpty())
        throw std::logic_error("attendance routes: no path configured for " + net::routeName(route).toStdString());
    return p;
}

QString hostOf(const RecordedRequest& r)
{
    const QString host = QString::fromUtf8(r.header("host"));
    const bool loopback = host.startsWith(QLatin1String("127.")) || host.startsWith(QLatin1String("localhost"));
    return (loopback ? QStringLiteral("http://") : QStringLiteral("https://")) + host;
}

// Takes an id as a JSON number or as text, so 12 and "12" both give 12. A missing key, null or
// "abc" gives nullopt, which the callers turn into a fallback or a refusal.
std::optional<qint64> idOf(const QJsonValue& v)
{
    if (v.isDouble())
        return v.toInteger();
    bool ok = false;
    const qint64 n = v.toString().toLongLong(&ok);
    return ok ? std::optional(n) : std::nullopt;
}

// A leading "?" has to go first, or QUrlQuery would read it as part of the first key.
QUrlQuery queryOf(QString query)
{
    if (query.startsWith(QLatin1Char('?')))
        query.remove(0, 1);
    return QUrlQuery(query);
}

QString iso(const QDateTime& t) { return t.toString(Qt::ISODate); }

// "2026-03-06 09:05:00", the manager's time.
std::optional<QDateTime> managerTime(const QJsonValue& v)
{
    // The text carries no zone, so it is read as local time. A missing or non-string value reads
    // as empty text, which does not parse and gives nullopt.
    const QDateTime t = QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return t.isValid() ? std::optional(t) : std::nullopt;
}

// A running break has null for both its end and its duration; one from 12:00 to 12:15 has a
// duration of 900.
QJsonObject breakJson(const AttendanceBackendState::BreakRow& b)
{
    QJsonObject o{{"id", b.id}, {"start", iso(b.start)}, {"end", b.end ? QJsonValue(iso(*b.end)) : QJsonValue()}};
    o.insert("duration_sec", b.end ? QJsonValue(b.start.secsTo(*b.end)) : QJsonValue());
    return o;
}

// Gives one history record. The type decides what is added: a fixed attendance gets its slot, a
// flexible one its breaks and their sums, and an ad-hoc one neither.
QJsonObject recordJson(const AttendanceBackendState& s, const AttendanceBackendState::Employee& e,
                       const AttendanceBackendState::Attendance& a)
{
    QJsonObject attendance{{"type", a.type},
                           {"id", a.id},
                           {"scanned_from", a.scannedFrom},
                           {"start", iso(a.start)},
                           {"end", a.end ? QJsonValue(iso(*a.end)) : QJsonValue()},
                           {"status", a.status}};
    QJsonObject record{{"type", a.type}, {"attendance", attendance}};
    if (a.type == u"fixed") {
        const auto slot = s.slotOf(a);
        // The slot id is derived, so the same employee and weekday give the same id each time:
        // user 7 on a Friday (day 5) gives 705.
        record.insert("slot", QJsonObject{{"id", e.userId * 100 + a.date.dayOfWeek()},
                                          {"start", slot.start},
                                          {"end", slot.end},
                                          {"ends_next_day", slot.endsNextDay},
                                          {"period", slot.period},
                                          {"notes", QJsonValue()}});
        attendance.insert("late_by_min", 0);
    } else if (a.type == u"flexible") {
        QJsonArray breaks;
        // Sums ended breaks only, since a running one has no length yet. With an allowance of 1800
        // and 2100 seconds used, the record shows 1800 used and 300 exceeded.
        qint64 used = 0;
        for (const auto& b : a.breaks) {
            breaks.append(breakJson(b));
            if (b.end)
                used += b.start.secsTo(*b.end);
        }
        record.insert("breaks", breaks);
        attendance.insert("used_break_sec", std::min(used, e.allowedBreakSec));
        attendance.insert("exceeded_break_sec", std::max<qint64>(0, used - e.allowedBreakSec));
        // Breaks are taken off in full, the part within the allowance too: eight hours (28800)
        // with 2100 seconds of breaks give 26700. It is null until the check-out.
        attendance.insert("attended_duration_sec", a.end ? QJsonValue(a.start.secsTo(*a.end) - used) : QJsonValue());
    }
    // The object put into the record above was a copy, so the keys added to `attendance` since
    // then reach the answer only through this second insert.
    record.insert("attendance", attendance);
    return record;
}

// Describes the schedule itself, not what was worked on it: the totals are constant zeros, and the
// real sums stand in each record from recordJson. A schedule other than "fixed" takes the flexible
// branch.
QJsonObject scheduleJson(const AttendanceBackendState::Employee& e)
{
    QJsonObject s{{"id", e.userId}, {"name", QJsonObject{{"en", "Store shift"}, {"ar", "وردية المتجر"}}}, {"type", e.schedule}};
    if (e.schedule == u"fixed") {
        s.insert("grace_period_minutes", 10);
    } else {
        s.insert("days_off", 1);
        s.insert("required_attendance_sec", e.requiredAttendanceSec);
        s.insert("allowed_break_sec", e.allowedBreakSec);
        s.insert("total_used_break_sec", 0);
        s.insert("total_exceeded_break_sec", 0);
        s.insert("total_attended_sec", 0);
    }
    return s;
}

// Holds two references and no data of its own, so its copies all act on the same backend and
// state.
class AttendanceRoutes {
public:
    AttendanceRoutes(FakeBackend& backend, AttendanceBackendState& state) : m_backend(backend), m_s(state) {}

    // Binds each route key to its handler. A key without a path throws out of requirePath at that
    // point, and the bindings after it are not made.
    void install()
    {
        post(ApiRoute::location_attendance_start, &AttendanceRoutes::checkIn);
        post(ApiRoute::location_attendance_end, &AttendanceRoutes::checkOut);
        post(ApiRoute::employee_break_start, &AttendanceRoutes::breakStart);
        post(ApiRoute::employee_break_end, &AttendanceRoutes::breakEnd);
        get(ApiRoute::employee_attendance_hist, &AttendanceRoutes::history);
        // The roster answers POST and GET alike, because it looks for its parameters in the body
        // first and then in the query.
        post(ApiRoute::location_attendance_hist, &AttendanceRoutes::roster);
        get(ApiRoute::location_attendance_hist, &AttendanceRoutes::roster);
        post(ApiRoute::manager_attendance_start, &AttendanceRoutes::managerStart);
        post(ApiRoute::manager_attendance_end, &AttendanceRoutes::managerEnd);
        post(ApiRoute::manager_break_start, &AttendanceRoutes::managerBreakStart);
        post(ApiRoute::manager_break_end, &AttendanceRoutes::managerBreakEnd);
        // The search is an environment route: a program without the environment's paths has none.
        EmployeeListRoute search;
        // Captures the state and not `this`, since the object running install is a temporary. The
        // list is built on each call, so employees added after the installation are found too.
        search.directory = [state = &m_s] {
            QList<EmployeeListEntry> out;
            for (const auto& e : state->employees)
                out << EmployeeListEntry{e.userId, e.name, e.role, e.email, e.contact, e.employeeId};
            return out;
        };
        // This route is not registered through add, so it repeats the same steps in the same
        // order: log, injected failure, missing bearer. It returns nullopt when it has no answer
        // of its own to give.
        search.onCall = [state = &m_s](const EmployeeListCall& call) -> std::optional<FakeResponse> {
            state->calls.append({call.method, net::routeName(ApiRoute::employee_list), queryOf(call.query), call.body, call.bearer});
            if (state->failure)
                return state->failure;
            if (call.bearer.isEmpty())
                return message("Unauthenticated", "غير مصرح", 401);
            return std::nullopt;
        };
        installEmployeeListRoute(m_backend, std::move(search));
    }

private:
    using Handler = FakeResponse (AttendanceRoutes::*)(const RecordedRequest&);

    void get(ApiRoute route, Handler h) { add("GET", route, h); }
    void post(ApiRoute route, Handler h) { add("POST", route, h); }
    // Registers a handler together with a shared copy of this object, because the original is gone
    // once installAttendanceRoutes returns. The copy still refers to the caller's state, which
    // must outlive the routes.
    void add(const QByteArray& method, ApiRoute route, Handler h)
    {
        auto self = std::make_shared<AttendanceRoutes>(*this);
        m_backend.route(method, requirePath(route), [self, route, h](const RecordedRequest& r) {
            // Logging comes before both refusals, so callsTo also shows requests that were
            // answered with a failure or a 401.
            self->m_s.calls.append({r.method, net::routeName(route), r.query(), r.json(), r.bearer()});
            if (self->m_s.failure)
                return *self->m_s.failure;
            if (r.bearer().isEmpty())
                return message("Unauthenticated", "غير مصرح", 401);
            return ((*self).*h)(r);
        });
    }

    // Checks in for the own and the manager's route. The answer is a message without the new id; a
    // client learns the id from the history.
    FakeResponse open(qint64 userId, const QDateTime& at, bool allowAdhoc)
    {
        const auto* e = m_s.employee(userId);
        if (!e)
            return message("Unknown employee", "موظف غير معروف", 404);
        // What counts as open is judged against the backend's now(), not against `at`, so a
        // back-dated manager check-in is also refused while the employee's current shift runs.
        if (m_s.openAttendance(userId))
            return message("Already checked in", "تم تسجيل الحضور مسبقًا", 422);
        AttendanceBackendState::Attendance a;
        a.userId = userId;
        // The ad-hoc flag overrides the employee's schedule. Such an attendance has no slot in the
        // answers, and beginBreak refuses it.
        a.type = allowAdhoc ? QStringLiteral("ad-hoc") : e->schedule;
        // The day is that of the check-in, so a night shift from 22:00 to 06:00 belongs to the
        // evening it began.
        a.date = at.date();
        a.start = at;
        m_s.addAttendance(a);
        return message("Checked in", "تم تسجيل الحضور");
    }

    // A null pointer stands for each way the caller failed to find a usable attendance, so an
    // unknown id and another employee's attendance get the same 422. A second check-out is refused
    // too, and the first end time stands.
    FakeResponse close(AttendanceBackendState::Attendance* a, const QDateTime& at)
    {
        if (!a || a->end)
            return message("No open attendance", "لا يوجد حضور مفتوح", 422);
        // A break still running ends with the shift. Without this it would stay open in a closed
        // attendance and its time would count as worked: a break from 16:40 with a check-out at
        // 17:00 adds 1200 seconds.
        if (!a->breaks.isEmpty() && !a->breaks.last().end)
            a->breaks.last().end = at;
        a->end = at;
        return message("Checked out", "تم تسجيل الانصراف");
    }

    // Looking at the last break is enough, because a new one is appended only after the one before
    // it has ended. Only flexible attendances take breaks; fixed and ad-hoc ones are refused.
    FakeResponse beginBreak(AttendanceBackendState::Attendance* a, const QDateTime& at)
    {
        if (!a || a->end || a->type != u"flexible")
            return message("No open flexible attendance", "لا يوجد حضور مرن مفتوح", 422);
        if (!a->breaks.isEmpty() && !a->breaks.last().end)
            return message("A break is already running", "الاستراحة قيد التشغيل", 422);
        a->breaks.append({m_s.nextBreakId++, at, std::nullopt});
        return message("Break started", "بدأت الاستراحة");
    }

    // Needs no check for a closed attendance: close has already ended its last break, so the test
    // on that break refuses it.
    FakeResponse finishBreak(AttendanceBackendState::Attendance* a, const QDateTime& at)
    {
        if (!a || a->breaks.isEmpty() || a->breaks.last().end)
            return message("No break is running", "لا توجد استراحة", 422);
        a->breaks.last().end = at;
        return message("Break ended", "انتهت الاستراحة");
    }

    // The device id only has to be present; its value is not compared with anything.
    FakeResponse checkIn(const RecordedRequest& r)
    {
        const QJsonObject b = r.json();
        if (b.value("device_uuid").toString().isEmpty())
            return message("Unknown device", "جهاز غير معروف", 422);
        return open(m_s.selfUserId, m_s.now(), b.value("allowAdhoc").toBool());
    }

    FakeResponse checkOut(const RecordedRequest& r)
    {
        const auto id = idOf(r.json().value("attendance_id"));
        // With an id the attendance may be of any age, so a forgotten check-out from last week can
        // still be closed. Without one, openAttendance looks back no further than yesterday.
        auto* a = id ? m_s.attendance(*id) : m_s.openAttendance(m_s.selfUserId);
        if (a && a->userId != m_s.selfUserId)
            a = nullptr;
        return close(a, m_s.now());
    }

    // Unlike checkOut, breaks have no fallback to the open attendance: a missing id, an unknown id
    // or another user's attendance all give null.
    AttendanceBackendState::Attendance* ownAttendance(const RecordedRequest& r)
    {
        const auto id = idOf(r.json().value("attendance_id"));
        auto* a = id ? m_s.attendance(*id) : nullptr;
        return a && a->userId == m_s.selfUserId ? a : nullptr;
    }

    FakeResponse breakStart(const RecordedRequest& r) { return beginBreak(ownAttendance(r), m_s.now()); }
    FakeResponse breakEnd(const RecordedRequest& r) { return finishBreak(ownAttendance(r), m_s.now()); }

    // The own history, or a manager's view of one employee ("user_id", or inside "query").
    FakeResponse history(const RecordedRequest& r)
    {
        QUrlQuery q = r.query();
        if (q.hasQueryItem("query")) {
            // The nested query is one encoded value and must be fully decoded, so that its own "&"
            // and "=" separate items again.
            QString inner = q.queryItemValue("query", QUrl::FullyDecoded);
            if (inner.startsWith(QLatin1Char('?')))
                inner.remove(0, 1);
            const QUrlQuery extra(inner);
            // Nested items go behind the outer ones and queryItemValue returns the first match, so
            // the outer value wins: month=3 outside and user_id=7&month=4 inside give user 7 in
            // March.
            for (const auto& [k, v] : extra.queryItems(QUrl::FullyDecoded))
                q.addQueryItem(k, v);
        }
        const QDate today = m_s.now().date();
        const int month = q.hasQueryItem("month") ? q.queryItemValue("month").toInt() : today.month();
        const int year = q.hasQueryItem("year") ? q.queryItemValue("year").toInt() : today.year();
        const qint64 userId = q.hasQueryItem("user_id") ? q.queryItemValue("user_id").toLongLong() : m_s.selfUserId;
        // This check has to come first, because historyJson uses the employee without testing for
        // null.
        if (!m_s.employee(userId))
            return message("Unknown employee", "موظف غير معروف", 404);
        return FakeResponse::json(m_s.historyJson(userId, month, year));
    }

    // "today" 1: who is present now; 0: every attendance, newest first. Pages by "page".
    FakeResponse roster(const RecordedRequest& r)
    {
        const QJsonObject b = r.json();
        const QUrlQuery q = r.query();
        // Reads a parameter from the body if the key is there, otherwise from the query. Going
        // through a variant makes the number 1 and the text "1" equal.
        auto value = [&](const char* key) {
            return b.contains(key) ? b.value(key).toVariant().toString() : q.queryItemValue(key);
        };
        const bool today = value("today") == u"1";
        // A missing or unreadable number converts to 0 and is raised to 1, so a request without
        // per_page gets one row per page.
        const int perPage = std::max(1, value("per_page").toInt());
        const int pageNo = std::max(1, value("page").toInt());
        QList<const AttendanceBackendState::Attendance*> rows;
        // Present means not checked out and started yesterday or later, which keeps a running
        // night shift in the list and drops a check-out forgotten days ago.
        for (const auto& a : m_s.attendances)
            if (!today || (!a.end && a.start.date() >= m_s.now().date().addDays(-1)))
                rows.append(&a);
        // Sorts pointers into the state's list, which stay valid because nothing is added during
        // the request. Rows with the same start have no fixed order among themselves.
        std::ranges::sort(rows, [](auto* x, auto* y) { return x->start > y->start; });
        QJsonArray items;
        // With 20 per page, page 2 covers the indexes 20 to 39 or up to the last row. A page past
        // the end gives an empty list, not an error.
        for (int i = (pageNo - 1) * perPage; i < std::min<int>(rows.size(), pageNo * perPage); ++i) {
            const auto* a = rows[i];
            // Null when the attendance was seeded for a user who is not in the employee list; the
            // row is then sent with empty or null details and no slot.
            const auto* e = m_s.employee(a->userId);
            QJsonObject row{{"start", iso(a->start)},
                            {"end", a->end ? QJsonValue(iso(*a->end)) : QJsonValue()},
                            {"status", a->status == u"on-time" ? QStringLiteral("on time") : a->status},
                            {"employee_id", e ? e->employeeId : QString()},
                            {"user_id", a->userId},
                            {"date", a->date.toString(Qt::ISODate)},
                            {"user_details", QJsonObject{{"name", e ? e->name : QString()},
                                                         {"role", e ? QJsonValue(e->role) : QJsonValue()},
                                                         {"email", e ? QJsonValue(e->email) : QJsonValue()},
                                                         {"contact", e ? QJsonValue(e->contact) : QJsonValue()}}}};
            if (a->type == u"fixed" && e) {
                const auto slot = m_s.slotOf(*a);
                row.insert("slot", QJsonObject{{"id", e->userId * 100 + a->date.dayOfWeek()},
                                               {"schedule_template_id", e->userId},
                                               {"day", a->date.toString("dddd").toLower()},
                                               {"start_time", slot.start},
                                               {"end_time", slot.end},
                                               {"period", slot.period},
                                               {"ends_next_day", slot.endsNextDay},
                                               {"notes", QJsonValue()},
                                               {"is_active", true}});
            }
            items.append(row);
        }
        const bool more = pageNo * perPage < rows.size();
        // The link names the page alone. The page size and the "today" filter are read afresh from
        // each request, so a client has to send them again.
        const QString next = hostOf(r) + requirePath(ApiRoute::location_attendance_hist)
                             + QStringLiteral("?page=%1").arg(pageNo + 1);
        return FakeResponse::json(QJsonObject{
            {"status", "success"},
            {"attendances", items},
            {"pagination", QJsonObject{{"total", rows.size()},
                                       {"per_page", perPage},
                                       {"current_page", pageNo},
                                       {"next_page_url", more ? QJsonValue(next) : QJsonValue()}}}});
    }

    FakeResponse managerStart(const RecordedRequest& r)
    {
        const QJsonObject b = r.json();
        const auto at = managerTime(b.value("start_time"));
        if (!at)
            return message("Invalid time", "وقت غير صالح", 422);
        // A missing user id becomes 0, which open answers with a 404 as long as no employee has
        // that id.
        return open(idOf(b.value("user_id")).value_or(0), *at, b.value("allowAdhoc").toBool());
    }

    // The attendance must belong to the named employee; a mismatch gives null and so the callers'
    // 422. The fallback of -1 keeps a missing user id from matching an attendance whose user id
    // was left at 0.
    AttendanceBackendState::Attendance* employeeAttendance(const QJsonObject& b)
    {
        const auto id = idOf(b.value("attendance_id"));
        auto* a = id ? m_s.attendance(*id) : nullptr;
        return a && a->userId == idOf(b.value("user_id")).value_or(-1) ? a : nullptr;
    }

    FakeResponse managerEnd(const RecordedRequest& r)
    {
        const QJsonObject b = r.json();
        const auto at = managerTime(b.value("end_time"));
        if (!at)
            return message("Invalid time", "وقت غير صالح", 422);
        return close(employeeAttendance(b), *at);
    }

    FakeResponse managerBreakStart(const RecordedRequest& r)
    {
        const QJsonObject b = r.json();
        const auto at = managerTime(b.value("start_time"));
        if (!at)
            return message("Invalid time", "وقت غير صالح", 422);
        return beginBreak(employeeAttendance(b), *at);
    }

    FakeResponse managerBreakEnd(const RecordedRequest& r)
    {
        const QJsonObject b = r.json();
        const auto at = managerTime(b.value("end_time"));
        const auto breakId = idOf(b.value("break_id"));
        if (!at || !breakId)
            return message("Invalid break", "استراحة غير صالحة", 422);
        const auto userId = idOf(b.value("user_id")).value_or(-1);
        // The request names a break and no attendance, so the employee's attendances are searched
        // for it. Only each last break is compared, since earlier ones have ended; finishBreak
        // still refuses the last one if it has ended as well.
        for (auto& a : m_s.attendances)
            if (a.userId == userId && !a.breaks.isEmpty() && a.breaks.last().id == *breakId)
                return finishBreak(&a, *at);
        return message("No break is running", "لا توجد استراحة", 422);
    }

    FakeBackend& m_backend;
    AttendanceBackendState& m_s;
};

} // namespace

// User ids must be unique because employee() returns the first match and would hide a second one.
// The returned reference holds until the next employee is added, as the list may move its items.
AttendanceBackendState::Employee& AttendanceBackendState::addEmployee(Employee e)
{
    if (employee(e.userId))
        throw std::logic_error("attendance backend: a second employee with user id " + std::to_string(e.userId));
    employees.append(std::move(e));
    return employees.last();
}

// Replaces the ids the caller set, those of the breaks included, so seeded rows and rows made by
// requests share one sequence. Use the returned reference before the next attendance is added.
AttendanceBackendState::Attendance& AttendanceBackendState::addAttendance(Attendance a)
{
    a.id = nextAttendanceId++;
    for (auto& b : a.breaks)
        b.id = nextBreakId++;
    attendances.append(std::move(a));
    return attendances.last();
}

void AttendanceBackendState::addHoliday(QDate date, QString en, QString ar)
{
    holidays.append({nextHolidayId++, date, std::move(en), std::move(ar)});
}

const AttendanceBackendState::Employee* AttendanceBackendState::employee(qint64 userId) const
{
    for (const auto& e : employees)
        if (e.userId == userId)
            return &e;
    return nullptr;
}

AttendanceBackendState::Attendance* AttendanceBackendState::attendance(qint64 id)
{
    for (auto& a : attendances)
        if (a.id == id)
            return &a;
    return nullptr;
}

AttendanceBackendState::Attendance* AttendanceBackendState::openAttendance(qint64 userId)
{
    // A day before yesterday without its check-out is a missing check-out, not the shift that
    // runs: it never keeps the employee from starting today's (a night shift started yesterday
    // still runs).
    const QDate yesterday = now().date().addDays(-1);
    // Goes from the back, so of several open attendances the one added last is found. The bound is
    // on the attendance's day: on the 6th, one dated the 5th still counts and one dated the 4th
    // does not.
    for (auto it = attendances.rbegin(); it != attendances.rend(); ++it)
        if (it->userId == userId && !it->end && it->date >= yesterday)
            return &*it;
    return nullptr;
}

QList<AttendanceBackendState::Call> AttendanceBackendState::callsTo(const QString& route) const
{
    QList<Call> out;
    for (const auto& c : calls)
        if (c.route == route)
            out.append(c);
    return out;
}

// The clock is asked on each call, so a test can move the time between two requests.
QDateTime AttendanceBackendState::now() const { return clock ? clock() : QDateTime::currentDateTime(); }

// An attendance without its own slot follows its employee, so changing the employee's slot changes
// its past attendances too. With no employee either, the defaults of Slot apply.
AttendanceBackendState::Slot AttendanceBackendState::slotOf(const Attendance& a) const
{
    if (a.slot)
        return *a.slot;
    const Employee* e = employee(a.userId);
    return e ? Slot{e->slotStart, e->slotEnd, e->slotEndsNextDay, e->slotPeriod} : Slot{};
}

// Walks the month day by day and derives each day's status from the holidays and attendances. The
// employee must exist, as the pointer is used unchecked.
QJsonObject AttendanceBackendState::historyJson(qint64 userId, int month, int year) const
{
    const Employee* e = employee(userId);
    QJsonObject days;
    // The keys must match the status texts set below, so that a status with no days still shows as
    // 0.
    QJsonObject counts{{"complete", 0}, {"incomplete", 0}, {"absent", 0}, {"holiday", 0}, {"time-off", 0}, {"missing-checkout", 0}};
    const QDate first(year, month, 1);
    const QDate today = now().date();
    // Stops at today, so on 6 March the month has six entries, and a month still to come has none.
    for (QDate d = first; d.month() == month && d <= today; d = d.addDays(1)) {
        QJsonArray records;
        bool open = false;
        for (const auto& a : attendances)
            if (a.userId == userId && a.date == d) {
                records.append(recordJson(*this, *e, a));
                open = open || !a.end;
            }
        const auto holiday = std::ranges::find_if(holidays, [&](const HolidayRow& h) { return h.date == d; });
        // The first rule that fits wins: a holiday hides worked records, and records hide a
        // Friday. On the 6th, an open record of the 4th is a missing check-out and one of the 5th
        // is incomplete, the same limit as in openAttendance. Today without a record, unless a
        // holiday or a Friday, keeps an empty status, sent as null and left out of the counts.
        QString status;
        if (holiday != holidays.end())
            status = QStringLiteral("holiday");
        else if (!records.isEmpty())
            status = open ? (d < today.addDays(-1) ? QStringLiteral("missing-checkout") : QStringLiteral("incomplete"))
                          : QStringLiteral("complete");
        else if (d.dayOfWeek() == Qt::Friday)
            status = QStringLiteral("time-off");
        else if (d < today)
            status = QStringLiteral("absent");
        QJsonObject day{{"dayOfWeek", d.toString("dddd")},
                        {"schedule", scheduleJson(*e)},
                        {"attendance_records", records},
                        {"status", status.isEmpty() ? QJsonValue() : QJsonValue(status)}};
        // The key is present on each day: an object on a holiday and an empty array on the others.
        if (holiday != holidays.end())
            day.insert("holiday", QJsonObject{{"id", holiday->id},
                                              {"name", QJsonObject{{"en", holiday->en}, {"ar", holiday->ar}}},
                                              {"start", holiday->date.toString(Qt::ISODate)},
                                              {"end", holiday->date.toString(Qt::ISODate)}});
        else
            day.insert("holiday", QJsonArray{});
        if (!status.isEmpty())
            counts.insert(status, counts.value(status).toInt() + 1);
        days.insert(d.toString(Qt::ISODate), day);
    }
    // The days form an object keyed by date, but with no days an empty array is sent in its place,
    // so a client must accept both shapes.
    return {{"status", "success"},
            {"attendance_records", days.isEmpty() ? QJsonValue(QJsonArray{}) : QJsonValue(days)},
            {"status_counts", counts},
            {"pagination", QJsonObject{{"next_page_url", QJsonValue()}, {"prev_page_url", QJsonValue()}}}};
}

void installAttendanceRoutes(FakeBackend& backend, AttendanceBackendState& state)
{
    AttendanceRoutes(backend, state).install();
}

} // namespace tavrin::testing
