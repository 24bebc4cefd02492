#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tavrin::attendance {

struct EmployeeEntity {
    qint64 userId = 0; // what every manager request sends as "user_id"
    QString name;
    std::optional<QString> contact;
    std::optional<QString> email;
    std::optional<QString> role;
    std::optional<QString> employeeId; // the employee's own identifier, shown on the row
    // The ids and the role print; the name, telephone and e-mail show their lengths only.
    [[nodiscard]] QString toString() const;
    bool operator==(const EmployeeEntity&) const = default;
};
[[nodiscard]] size_t qHash(const EmployeeEntity& e, size_t seed = 0);

struct EmployeeSearchResult {
    QList<EmployeeEntity> employees;
    std::optional<QString> nextPageUrl;
    // The next page's address carries the search: its length only.
    [[nodiscard]] QString toString() const;
    bool operator==(const EmployeeSearchResult&) const = default;
};

// A search page: the first is the ready query text, each following one the server's address.
struct EmployeeSearchRequest {
    QString query;
    std::optional<QString> nextPageUrl;
    bool operator==(const EmployeeSearchRequest&) const = default;
};

// A manager's start on an employee's behalf. The time is the one the manager chose.
struct EmployeeStartParams {
    qint64 userId = 0;
    QString startTime; // managerApiTime
    std::optional<qint64> locationId;
    bool allowAdhoc = false;

    // "location_id" only when there is one: the client then adds the bound location.
    [[nodiscard]] QJsonObject toBody() const;
    // The class name alone: an event carrying it logs no ids or times.
    [[nodiscard]] QString toString() const { return QStringLiteral("EmployeeStartParams"); }
    bool operator==(const EmployeeStartParams&) const = default;
};

// The end of an attendance or a break on an employee's behalf.
struct EmployeeAttendanceParams {
    qint64 userId = 0;
    QString time; // managerApiTime
    std::optional<qint64> locationId;
    std::optional<qint64> attendanceId;
    std::optional<qint64> breakId;

    [[nodiscard]] QJsonObject endBody() const;
    [[nodiscard]] QJsonObject breakStartBody() const;
    [[nodiscard]] QJsonObject breakEndBody() const;
    [[nodiscard]] QString toString() const { return QStringLiteral("EmployeeAttendanceParams"); }
    bool operator==(const EmployeeAttendanceParams&) const = default;
};

[[nodiscard]] size_t qHash(const EmployeeStartParams& p, size_t seed = 0);
[[nodiscard]] size_t qHash(const EmployeeAttendanceParams& p, size_t seed = 0);

// "2026-03-06 09:05:00": local date and time, no zone.
[[nodiscard]] QString managerApiTime(const QDateTime& local);

} // namespace tavrin::attendance
