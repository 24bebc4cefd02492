#include "attendance_dev_routes.h"
#include "session_dev_routes.h"

#include <QJsonArray>

using tavrin::testing::AttendanceBackendState;

namespace {

QDateTime at(const QDate& d, int h, int m) { return QDateTime(d, QTime(h, m)); }

QJsonValue optTime(const std::optional<QDateTime>& t) { return t ? QJsonValue(t->toString(Qt::ISODate)) : QJsonValue(); }

std::optional<QDateTime> readTime(const QJsonValue& v)
{
    if (!v.isString())
        return std::nullopt;
    const QDateTime t = QDateTime::fromString(v.toString(), Qt::ISODate);
    return t.isValid() ? std::optional(t) : std::nullopt;
}

} // namespace

std::shared_ptr<AttendanceBackendState> demoAttendance(const QDate& today)
{
    auto s = std::make_shared<AttendanceBackendState>();
    s->selfUserId = 1;
    using E = AttendanceBackendState::Employee;
    E self{1, "EMP-001", "Demo User", "Store Manager", "demo@tavrin.test", "+966500000001"};
    s->addEmployee(self);
    E fixed{2, "EMP-002", "Huda Al-Harbi", "Cashier", "huda@demo.test", "+966500000002"};
    fixed.schedule = QStringLiteral("fixed");
    s->addEmployee(fixed);
    E night{3, "EMP-003", "Omar Nasser", "Night Stock", "omar@demo.test", "+966500000003"};
    night.schedule = QStringLiteral("fixed");
    night.slotStart = QStringLiteral("22:00:00");
    night.slotEnd = QStringLiteral("06:00:00");
    night.slotEndsNextDay = 1;
    night.slotPeriod = QStringLiteral("night");
    s->addEmployee(night);
    s->addEmployee({4, "EMP-004", "Sara Qahtani", "Sales", "sara@demo.test", {}});
    s->addEmployee({5, "EMP-005", "Faisal Otaibi", "Driver", {}, "+966500000005"});
    for (int i = 6; i <= 16; ++i)
        s->addEmployee({i, QStringLiteral("EMP-%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Team Member %1").arg(i),
                        "Store", {}, {}});

    const QDate from = QDate(today.year(), today.month(), 1).addMonths(-1);
    for (QDate d = from; d < today; d = d.addDays(1)) {
        if (d.dayOfWeek() == Qt::Friday)
            continue;
        const bool holiday = d.day() == 10;
        if (holiday)
            continue;
        // The demo user: a flexible day with a break; one day without check-out.
        AttendanceBackendState::Attendance own{0, 1, "flexible", d, at(d, 9, 2 + d.day() % 10), at(d, 17, 5), "on-time", "app", {}};
        own.breaks.append({0, at(d, 13, 0), at(d, 13, 25)});
        if (d.day() == 3)
            own.end.reset();
        if (d.day() % 7 == 2)
            own.type = QStringLiteral("ad-hoc");
        if (d.day() % 9 != 4)
            s->addAttendance(own);
        s->addAttendance({0, 2, "fixed", d, at(d, 9, d.day() % 3 == 0 ? 25 : 0), at(d, 17, 0), d.day() % 3 == 0 ? "late" : "on-time",
                          "kiosk", {}});
        s->addAttendance({0, 3, "fixed", d, at(d, 22, 0), at(d.addDays(1), 6, 0), "on-time", "kiosk", {}});
    }
    for (int m = 0; m < 2; ++m)
        s->addHoliday(QDate(from.addMonths(m).year(), from.addMonths(m).month(), 10), QStringLiteral("National Day"),
                      QStringLiteral("اليوم الوطني"));
    // Present now: the night shift from yesterday and part of the team.
    s->addAttendance({0, 3, "fixed", today.addDays(-1), at(today.addDays(-1), 22, 0), std::nullopt, "on-time", "kiosk", {}});
    for (int id = 2; id <= 14; ++id)
        if (id != 3)
            s->addAttendance({0, id, id == 2 ? "fixed" : "flexible", today, at(today, 8, id), std::nullopt,
                              id % 4 == 0 ? "late" : "on-time", "kiosk", {}});
    return s;
}

std::shared_ptr<AttendanceBackendState> installAttendanceDevRoutes(tavrin::testing::FakeBackend& backend,
                                                                   tavrin::testing::SessionBackend& session)
{
    grantDemoPermission(session, QStringLiteral("manage my team tasks"));
    auto state = demoAttendance(QDate::currentDate());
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
        rows.append(QJsonObject{{"id", a.id},
                                {"user_id", a.userId},
                                {"type", a.type},
                                {"date", a.date.toString(Qt::ISODate)},
                                {"start", a.start.toString(Qt::ISODate)},
                                {"end", optTime(a.end)},
                                {"status", a.status},
                                {"scanned_from", a.scannedFrom},
                                {"breaks", breaks}});
    }
    return {{"attendances", rows}, {"next_attendance_id", state.nextAttendanceId}, {"next_break_id", state.nextBreakId}};
}

void attendanceDayFromJson(const QJsonObject& saved, AttendanceBackendState& state)
{
    if (!saved.value("attendances").isArray())
        return;
    state.attendances.clear();
    for (const QJsonValue& v : saved.value("attendances").toArray()) {
        const QJsonObject o = v.toObject();
        AttendanceBackendState::Attendance a;
        a.id = o.value("id").toInteger();
        a.userId = o.value("user_id").toInteger();
        a.type = o.value("type").toString();
        a.date = QDate::fromString(o.value("date").toString(), Qt::ISODate);
        a.start = readTime(o.value("start")).value_or(QDateTime());
        a.end = readTime(o.value("end"));
        a.status = o.value("status").toString();
        a.scannedFrom = o.value("scanned_from").toString();
        for (const QJsonValue& b : o.value("breaks").toArray())
            a.breaks.append({b.toObject().value("id").toInteger(), readTime(b.toObject().value("start")).value_or(QDateTime()),
                             readTime(b.toObject().value("end"))});
        state.attendances.append(a);
    }
    state.nextAttendanceId = std::max(state.nextAttendanceId, saved.value("next_attendance_id").toInteger());
    state.nextBreakId = std::max(state.nextBreakId, saved.value("next_break_id").toInteger());
}
