/*
 * Declares the network side of an employee's own attendance and of a location's roster as two
 * separate interfaces, each with one implementation over the REST client. Code that needs the
 * roster alone thus does not depend on the start, end and break calls. The implementations hold
 * the client they are given and no other state.
 */
#pragma once

#include "features/attendance/domain/repositories/attendance_repositories.h"

#include <memory>

namespace tavrin::net {
class DioDelegate;
}

namespace tavrin::attendance {

// The actions answer the backend's message, not the changed attendance; the records themselves
// come from the history call.
class SelfAttendanceDataSource {
public:
    virtual ~SelfAttendanceDataSource() = default;
    virtual QCoro::Task<Result<L10nText>> startAttendance(UserAttendanceParams params) = 0;
    virtual QCoro::Task<Result<L10nText>> endSelfAttendance(UserAttendanceParams params) = 0;
    // Both break calls take the attendance's id, not the id that a decoded break carries.
    virtual QCoro::Task<Result<L10nText>> startBreak(qint64 attendanceId) = 0;
    virtual QCoro::Task<Result<L10nText>> endBreak(qint64 attendanceId) = 0;
    // The remote implementation sends the same request for no query as for an empty object.
    virtual QCoro::Task<Result<EmpAttendanceHist>> getEmployeeAttendanceHistory(std::optional<QJsonObject> query) = 0;
};

// The returned page carries its meta, which holds the next page's address; the rows alone do not
// tell whether more follow.
class LocationAttendanceDataSource {
public:
    virtual ~LocationAttendanceDataSource() = default;
    virtual QCoro::Task<Result<Paginated<AttendanceRecordEntity>>> getLocationRoster(PageRequest request) = 0;
};

class SelfAttendanceRemoteDataSource final : public SelfAttendanceDataSource {
public:
    explicit SelfAttendanceRemoteDataSource(std::shared_ptr<net::DioDelegate> api) : m_api(std::move(api)) {}
    QCoro::Task<Result<L10nText>> startAttendance(UserAttendanceParams params) override;
    QCoro::Task<Result<L10nText>> endSelfAttendance(UserAttendanceParams params) override;
    QCoro::Task<Result<L10nText>> startBreak(qint64 attendanceId) override;
    QCoro::Task<Result<L10nText>> endBreak(qint64 attendanceId) override;
    QCoro::Task<Result<EmpAttendanceHist>> getEmployeeAttendanceHistory(std::optional<QJsonObject> query) override;

private:
    std::shared_ptr<net::DioDelegate> m_api;
};

// Also what the tickets' create form lists the people present through.
class LocationAttendanceRemoteDataSource final : public LocationAttendanceDataSource {
public:
    explicit LocationAttendanceRemoteDataSource(std::shared_ptr<net::DioDelegate> api) : m_api(std::move(api)) {}
    QCoro::Task<Result<Paginated<AttendanceRecordEntity>>> getLocationRoster(PageRequest request) override;

private:
    std::shared_ptr<net::DioDelegate> m_api;
};

} // namespace tavrin::attendance
