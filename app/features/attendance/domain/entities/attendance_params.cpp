/*
 * Builds the JSON bodies for the employee's own check-in, check-out and break calls, plus a text
 * form that shows neither the token nor the device id. Optional fields follow two rules: the
 * device key is present in both bodies and null when the id is empty, while the token and
 * attendance id are left out when unset.
 */
#include "features/attendance/domain/entities/attendance_params.h"

#include <QJsonValue>

namespace tavrin::attendance {

namespace {

// A default QJsonValue is JSON null, so an empty id is sent as null and not as "".
QJsonValue uuidValue(const QString& uuid) { return uuid.isEmpty() ? QJsonValue() : QJsonValue(uuid); }

} // namespace

QJsonObject UserAttendanceParams::startToJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("device_uuid"), uuidValue(deviceUuid));
    // insert() with a null value would still write the key, so the test is what keeps it out.
    if (attendanceToken)
        o.insert(QStringLiteral("attendance_token"), *attendanceToken);
    o.insert(QStringLiteral("allowAdhoc"), allowAdhoc);
    return o;
}

QJsonObject UserAttendanceParams::endToJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("device_uuid"), uuidValue(deviceUuid));
    if (attendanceId)
        o.insert(QStringLiteral("attendance_id"), *attendanceId);
    if (attendanceToken)
        o.insert(QStringLiteral("attendance_token"), *attendanceToken);
    return o;
}

QString UserAttendanceParams::toString() const
{
    return QStringLiteral("UserAttendanceParams(attendanceToken: %1, attendanceId: %2, allowAdhoc: %3, deviceUuid: %4)")
        .arg(attendanceToken ? QStringLiteral("<hidden>") : QStringLiteral("null"),
             attendanceId ? QString::number(*attendanceId) : QStringLiteral("null"),
             allowAdhoc ? QStringLiteral("true") : QStringLiteral("false"),
             deviceUuid.isEmpty() ? QStringLiteral("null") : QStringLiteral("<device>"));
}

QJsonObject breakBody(qint64 attendanceId) { return {{QStringLiteral("attendance_id"), attendanceId}}; }

} // namespace tavrin::attendance
