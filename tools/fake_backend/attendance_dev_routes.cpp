/*
 * Builds the demo team's attendance around a given moment, hands it to the backend's routes, and
 * turns it into JSON and back for the saved day. History runs from the first of last month, and a
 * group of people is already checked in when the day starts. Employees and holidays are not saved:
 * they come from demoAttendance, which has to fill the state before a saved day is read into it.
 * The trigger works on the same state and checks one employee in or out.
 */
#include "attendance_dev_routes.h"
#include "demo_people.h"
#include "session_dev_routes.h"

#include <QJsonArray>

using tavrin::testing::AttendanceBackendState;

namespace {

QDateTime at(const QDate& d, int h, int m) { return QDateTime(d, QTime(h, m)); }

// A missing time is written as null, which readTime turns back into nullopt, so an attendance
// still open stays open after a restart. The ISO format used has whole seconds; milliseconds are
// lost.
QJsonValue optTime(const std::optional<QDateTime>& t) { return t ? QJsonValue(t->toString(Qt::ISODate)) : QJsonValue(); }

std::optional<QDateTime> readTime(const QJsonValue& v)
{
    if (!v.isString())
        return std::nullopt;
    const QDateTime t = QDateTime::fromString(v.toString(), Qt::ISODate);
    return t.isValid() ? std::optional(t) : std::nullopt;
}

QString hms(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

// Late is past the fixed schedule's ten minutes of grace.
QString statusOn(const AttendanceBackendState::Slot& slot, const QDateTime& checkIn)
{
    const QTime start = QTime::fromString(slot.start, QStringLiteral("HH:mm:ss"));
    // The slot has only a time of day, so its date is taken from the check-in. For a 22:00 slot
    // and a check-in at 00:30, the same date's 22:00 lies more than twelve hours ahead and is
    // moved back a day; the check-in is then two and a half hours after the start, hence late.
    // Exactly ten minutes after the start is still on time.
    QDateTime slotStart(checkIn.date(), start);
    if (slotStart > checkIn.addSecs(12 * 3600))
        slotStart = slotStart.addDays(-1);
    return checkIn > slotStart.addSecs(10 * 60) ? QStringLiteral("late") : QStringLiteral("on-time");
}

// Besides Fridays and the holiday on the 10th, this leaves out the 4th, 13th, 22nd and 31st, the
// days whose remainder by 9 is 4.
bool ownWorkingDay(const QDate& d) { return d.dayOfWeek() != Qt::Friday && d.day() != 10 && d.day() % 9 != 4; }

} // namespace

// Gives an eight-hour slot that starts on the full hour before the check-in's hour. 10:30 gives
// 09:00 to 17:00, morning; 00:20 gives 23:00 to 07:00, night, with endsNextDay 1 because the end
// is earlier than the start.
AttendanceBackendState::Slot demoSlotAround(const QDateTime& checkIn)
{
    const int startHour = (checkIn.time().hour() + 23) % 24;
    const QTime start(startHour, 0);
    const QTime end((startHour + 8) % 24, 0);
    const QString period = startHour >= 5 && startHour < 12    ? QStringLiteral("morning")
                           : startHour >= 12 && startHour < 18 ? QStringLiteral("evening")
                                                               : QStringLiteral("night");
    return {hms(start), hms(end), end < start ? 1 : 0, period};
}

std::shared_ptr<AttendanceBackendState> demoAttendance(const QDateTime& dayStart)
{
    auto s = std::make_shared<AttendanceBackendState>();
    s->selfUserId = kDemoTenantUserId;
    const QDate today = dayStart.date();
    for (const DemoPerson& p : demoPeople()) {
        AttendanceBackendState::Employee e{p.userId, p.employeeId, p.name, p.role, p.email, p.phone};
        // Above id 16 the odd ids are fixed and the even ones flexible.
        const bool fixed = p.userId == kDemoOmar || p.userId == kDemoLina || p.userId == kDemoHuda || (p.userId > 16 && p.userId % 2);
        e.schedule = fixed ? QStringLiteral("fixed") : QStringLiteral("flexible");
        if (p.userId == kDemoOmar) {
            e.slotStart = QStringLiteral("22:00:00");
            e.slotEnd = QStringLiteral("06:00:00");
            e.slotEndsNextDay = 1;
            e.slotPeriod = QStringLiteral("night");
        }
        s->addEmployee(e);
    }

    // The demo user's month: a flexible day with a break, now and then an ad-hoc one, and the
    // latest working day at least three days back without its check-out.
    QDate missing = today.addDays(-3);
    // If the day three days back is not a working day, the search goes further back until it finds
    // one.
    while (!ownWorkingDay(missing))
        missing = missing.addDays(-1);
    const QDate from = QDate(today.year(), today.month(), 1).addMonths(-1);
    for (QDate d = from; d < today; d = d.addDays(1)) {
        if (d.dayOfWeek() == Qt::Friday || d.day() == 10)
            continue;
        if (ownWorkingDay(d)) {
            // The minute follows the date: the 9th starts at 09:11, the 20th at 09:02.
            AttendanceBackendState::Attendance own{0, kDemoTenantUserId, "flexible", d, at(d, 9, 2 + d.day() % 10), at(d, 17, 5),
                                                   "on-time", "app", {}};
            own.breaks.append({0, at(d, 13, 0), at(d, 13, 25)});
            if (d == missing)
                own.end.reset();
            if (d.day() % 7 == 2)
                own.type = QStringLiteral("ad-hoc");
            s->addAttendance(own);
        }
        // The demo user's extra days off do not apply to Huda. On days divisible by three she
        // comes at 09:25 and is marked late.
        s->addAttendance({0, kDemoHuda, "fixed", d, at(d, 9, d.day() % 3 == 0 ? 25 : 0), at(d, 17, 0),
                          d.day() % 3 == 0 ? "late" : "on-time", "kiosk", {}});
    }
    // Omar's nights at 22:00: those over by the time the day starts are closed; the one that runs
    // then (when the day starts at night) is open.
    for (QDate d = from; d <= today; d = d.addDays(1)) {
        if (d.dayOfWeek() == Qt::Friday || d.day() == 10)
            continue;
        const QDateTime start = at(d, 22, 0);
        if (start > dayStart)
            break;
        const QDateTime end = start.addSecs(8 * 3600);
        s->addAttendance({0, kDemoOmar, "fixed", d, start, end <= dayStart ? std::optional(end) : std::nullopt, "on-time", "kiosk", {}});
    }
    // Present now: the team, checked in within the hour and a half before the day started.
    int k = 0;
    // Omar is left out, as the loop above may already have given him an open night. The ids must
    // be among the employees added earlier, since the lookup result is used unchecked.
    for (qint64 id : {kDemoSara, kDemoLina, kDemoHuda, kDemoFaisal, qint64(17), qint64(18), qint64(19), qint64(20), qint64(21), qint64(22)}) {
        // Check-ins lie 15, 23, 31 and so on up to 87 minutes back. With a day starting at 10:00
        // the fixed slot begins at 09:00: id 17 came at 09:13 and is late, id 19 at 08:57 and is
        // on time.
        const QDateTime checkIn = dayStart.addSecs(-60 * (15 + 8 * k++));
        AttendanceBackendState::Attendance a{0, id, s->employee(id)->schedule, checkIn.date(), checkIn, std::nullopt, "on-time", "kiosk", {}};
        if (a.type == u"fixed") {
            a.slot = demoSlotAround(dayStart);
            a.status = statusOn(*a.slot, checkIn);
        }
        s->addAttendance(a);
    }
    // These are the 10ths that the loops above skip, last month's and this month's.
    for (int m = 0; m < 2; ++m)
        s->addHoliday(QDate(from.addMonths(m).year(), from.addMonths(m).month(), 10), QStringLiteral("National Day"),
                      QStringLiteral("اليوم الوطني"));
    return s;
}

std::shared_ptr<AttendanceBackendState> installAttendanceDevRoutes(tavrin::testing::FakeBackend& backend,
                                                                   tavrin::testing::SessionBackend& session)
{
    grantDemoPermission(session, QStringLiteral("manage my team tasks"));
    // Built from the current time at each install, so the history and the people present move
    // along with the clock.
    auto state = demoAttendance(QDateTime::currentDateTime());
    tavrin::testing::installAttendanceRoutes(backend, *state);
    return state;
}

QJsonObject attendanceDayToJson(const AttendanceBackendState& state)
{
    QJsonArray rows;
    for (const auto& a : state.attendances) {
        QJsonArray breaks;
        for (const auto& b : a.breaks)
            breaks.append(QJsonObject{{"id", b.id}, {"start", b.start.toString(Qt::ISODate)}, {"end", optTime(b.end)}});
        QJsonObject row{{"id", a.id},
                        {"user_id", a.userId},
                        {"type", a.type},
                        {"date", a.date.toString(Qt::ISODate)},
                        {"start", a.start.toString(Qt::ISODate)},
                        {"end", optTime(a.end)},
                        {"status", a.status},
                        {"scanned_from", a.scannedFrom},
                        {"breaks", breaks}};
        // The key is written only for an attendance with a slot; reading takes its absence as
        // none.
        if (a.slot)
            row.insert("slot", QJsonObject{{"start", a.slot->start}, {"end", a.slot->end},
                                           {"ends_next_day", a.slot->endsNextDay}, {"period", a.slot->period}});
        rows.append(row);
    }
    return {{"attendances", rows}, {"next_attendance_id", state.nextAttendanceId}, {"next_break_id", state.nextBreakId}};
}

// Rows are collected in a local list and put into the state at the end. Without an attendances
// array, or with one row of an unknown employee, the function returns early and the state stays as
// it was.
void attendanceDayFromJson(const QJsonObject& saved, AttendanceBackendState& state)
{
    if (!saved.value("attendances").isArray())
        return;
    QList<AttendanceBackendState::Attendance> attendances;
    for (const QJsonValue& v : saved.value("attendances").toArray()) {
        const QJsonObject o = v.toObject();
        AttendanceBackendState::Attendance a;
        a.id = o.value("id").toInteger();
        a.userId = o.value("user_id").toInteger();
        if (!state.employee(a.userId))
            return;
        a.type = o.value("type").toString();
        a.date = QDate::fromString(o.value("date").toString(), Qt::ISODate);
        a.start = readTime(o.value("start")).value_or(QDateTime());
        a.end = readTime(o.value("end"));
        a.status = o.value("status").toString();
        a.scannedFrom = o.value("scanned_from").toString();
        for (const QJsonValue& b : o.value("breaks").toArray())
            a.breaks.append({b.toObject().value("id").toInteger(), readTime(b.toObject().value("start")).value_or(QDateTime()),
                             readTime(b.toObject().value("end"))});
        if (const QJsonObject slot = o.value("slot").toObject(); !slot.isEmpty())
            a.slot = AttendanceBackendState::Slot{slot.value("start").toString(), slot.value("end").toString(),
                                                  slot.value("ends_next_day").toInt(), slot.value("period").toString()};
        attendances.append(a);
    }
    state.attendances = attendances;
    // The larger counter wins: 140 in the state and 155 saved gives 155, and a missing key reads
    // as 0 and leaves 140.
    state.nextAttendanceId = std::max(state.nextAttendanceId, saved.value("next_attendance_id").toInteger());
    state.nextBreakId = std::max(state.nextBreakId, saved.value("next_break_id").toInteger());
}

// Returns nullopt on success and otherwise the reason, with nothing changed. Any action other than
// "check_out", even a missing one, is taken as a check-in.
std::optional<QString> triggerAttendanceChange(AttendanceBackendState& s, const QJsonObject& request)
{
    const qint64 userId = request.value(QLatin1String("user_id")).toInteger();
    const auto* employee = s.employee(userId);
    if (!employee)
        return QStringLiteral("unknown user_id");
    auto* open = s.openAttendance(userId);
    const QDateTime now = s.now();
    if (request.value(QLatin1String("action")).toString() == QLatin1String("check_out")) {
        if (!open)
            return QStringLiteral("not present");
        // A running break is closed at the same moment as the attendance, so it does not stay open
        // inside a finished one.
        if (!open->breaks.isEmpty() && !open->breaks.last().end)
            open->breaks.last().end = now;
        open->end = now;
        return std::nullopt;
    }
    if (open)
        return QStringLiteral("already present");
    AttendanceBackendState::Attendance a{0, userId, employee->schedule, now.date(), now, std::nullopt, "on-time", "kiosk", {}};
    // The slot is made from the check-in itself and starts in the hour before: at 14:20 it is
    // 13:00 to 21:00, so the status becomes late. Flexible employees get no slot and stay on time.
    if (a.type == u"fixed") {
        a.slot = demoSlotAround(now);
        a.status = statusOn(*a.slot, now);
    }
    s.addAttendance(a);
    return std::nullopt;
}
