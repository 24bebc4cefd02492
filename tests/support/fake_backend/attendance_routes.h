#pragma once

#include "support/fake_backend/fake_backend.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <optional>

namespace tavrin::testing {

// A tenant's attendance: its employees, their schedules and attendances, the holidays. The
// backend stamps the own check-in, check-out and breaks with its own time; a manager acting on
// an employee's behalf sends the time. Ids come from one sequence per kind, never reused.
struct AttendanceBackendState {
    struct Employee {
        qint64 userId = 0;
        QString employeeId;
        QString name;
        QString role;
        QString email;
        QString contact;
        // "fixed" (a slot per day) or "flexible" (hours and a break allowance).
        QString schedule = QStringLiteral("flexible");
        qint64 allowedBreakSec = 1800;
        qint64 requiredAttendanceSec = 28800;
        QString slotStart = QStringLiteral("09:00:00");
        QString slotEnd = QStringLiteral("17:00:00");
        int slotEndsNextDay = 0;
        QString slotPeriod = QStringLiteral("morning");
    };
    // The slot a fixed attendance was worked on.
    struct Slot {
        QString start = QStringLiteral("09:00:00");
        QString end = QStringLiteral("17:00:00");
        int endsNextDay = 0;
        QString period = QStringLiteral("morning");
        bool operator==(const Slot&) const = default;
    };
    struct BreakRow {
        qint64 id = 0;
        QDateTime start;
        std::optional<QDateTime> end;
    };
    struct Attendance {
        qint64 id = 0;
        qint64 userId = 0;
        QString type = QStringLiteral("flexible"); // "fixed", "flexible" or "ad-hoc"
        QDate date;
        QDateTime start;
        std::optional<QDateTime> end;
        QString status = QStringLiteral("on-time");
        QString scannedFrom = QStringLiteral("app");
        QList<BreakRow> breaks;
        // A fixed attendance's own slot; the employee's slot when none.
        std::optional<Slot> slot = std::nullopt;
    };
    struct HolidayRow {
        qint64 id = 0;
        QDate date;
        QString en;
        QString ar;
    };
    struct Call {
        QByteArray method;
        QString route;
        QUrlQuery query;
        QJsonObject body;
        QString bearer;
    };

    QList<Employee> employees;
    QList<Attendance> attendances;
    QList<HolidayRow> holidays;
    QList<Call> calls;
    qint64 selfUserId = 0;                 // whose own attendance the own routes act on
    qint64 nextAttendanceId = 9001;
    qint64 nextBreakId = 501;
    qint64 nextHolidayId = 1;
    std::function<QDateTime()> clock;      // the backend's time; the wall clock when unset
    std::optional<FakeResponse> failure;   // answers every attendance request while set

    Employee& addEmployee(Employee e);
    Attendance& addAttendance(Attendance a);
    void addHoliday(QDate date, QString en, QString ar);
    [[nodiscard]] const Employee* employee(qint64 userId) const;
    [[nodiscard]] Attendance* attendance(qint64 id);
    [[nodiscard]] Attendance* openAttendance(qint64 userId);
    [[nodiscard]] QList<Call> callsTo(const QString& route) const;
    [[nodiscard]] QDateTime now() const;
    // The slot a fixed attendance was worked on: its own, else its employee's.
    [[nodiscard]] Slot slotOf(const Attendance& attendance) const;

    // The history answer of one employee's month, as the history route serves it.
    [[nodiscard]] QJsonObject historyJson(qint64 userId, int month, int year) const;
};

// Serves the own check-in, check-out and break routes, the own and a manager's history, the
// paged roster of the location (a fixed attendance's row with its slot), the employee search of
// `employee_list` (installEmployeeListRoute over the employees) and the four manager
// routes, on the paths `net::ApiRoutes` holds (install them first). Throws std::logic_error
// naming a route key that has no configured path.
void installAttendanceRoutes(FakeBackend& backend, AttendanceBackendState& state);

} // namespace tavrin::testing
