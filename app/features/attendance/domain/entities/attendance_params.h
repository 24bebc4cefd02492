#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrin::attendance {

// The input of the own check-in and check-out. No time travels: the backend stamps it.
struct UserAttendanceParams {
    std::optional<QString> attendanceToken; // a secret: never printed
    std::optional<qint64> attendanceId;
    bool allowAdhoc = false;
    QString deviceUuid;

    [[nodiscard]] QJsonObject startToJson() const;
    [[nodiscard]] QJsonObject endToJson() const;
    // The token shows only whether it is there.
    [[nodiscard]] QString toString() const;
    bool operator==(const UserAttendanceParams&) const = default;
};

// The body of both break calls: the open attendance's id (never a break id).
[[nodiscard]] QJsonObject breakBody(qint64 attendanceId);

} // namespace tavrin::attendance
