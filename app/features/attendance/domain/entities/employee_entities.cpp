/*
 * Builds the request bodies a manager sends on an employee's behalf and formats their times. One
 * EmployeeAttendanceParams serves three calls: its single time is sent as "end_time" or
 * "start_time", depending on which body is asked for. Those bodies send a missing id as null,
 * whereas the start body leaves "location_id" out.
 */
#include "features/attendance/domain/entities/employee_entities.h"

#include <QJsonValue>

namespace tavrin::attendance {

namespace {

// Null keeps the key in the body when there is no id.
QJsonValue optId(const std::optional<qint64>& id) { return id ? QJsonValue(*id) : QJsonValue(); }

} // namespace

QJsonObject EmployeeStartParams::toBody() const
{
    QJsonObject o{{QStringLiteral("user_id"), userId}, {QStringLiteral("start_time"), startTime},
                  {QStringLiteral("allowAdhoc"), allowAdhoc}};
    if (locationId)
        o.insert(QStringLiteral("location_id"), *locationId);
    return o;
}

QJsonObject EmployeeAttendanceParams::endBody() const
{
    return {{QStringLiteral("user_id"), userId}, {QStringLiteral("location_id"), optId(locationId)},
            {QStringLiteral("end_time"), time}, {QStringLiteral("attendance_id"), optId(attendanceId)}};
}

QJsonObject EmployeeAttendanceParams::breakStartBody() const
{
    return {{QStringLiteral("user_id"), userId}, {QStringLiteral("start_time"), time},
            {QStringLiteral("attendance_id"), optId(attendanceId)}};
}

QJsonObject EmployeeAttendanceParams::breakEndBody() const
{
    return {{QStringLiteral("user_id"), userId}, {QStringLiteral("end_time"), time}, {QStringLiteral("break_id"), optId(breakId)}};
}

// Joins the digits by hand, so the locale plays no part. The date and time are read as they stand,
// without conversion, so the caller must pass a local time.
QString managerApiTime(const QDateTime& local)
{
    const QDate d = local.date();
    const QTime t = local.time();
    // Pads to two digits: 5 becomes "05", and 12 stays "12".
    auto two = [](int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    return QString::number(d.year()) + QLatin1Char('-') + two(d.month()) + QLatin1Char('-') + two(d.day()) + QLatin1Char(' ')
           + two(t.hour()) + QLatin1Char(':') + two(t.minute()) + QLatin1Char(':') + two(t.second());
}

} // namespace tavrin::attendance
