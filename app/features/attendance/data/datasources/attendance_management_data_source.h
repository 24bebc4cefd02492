/*
 * Declares the manager's attendance path from the repository down to the REST client. The
 * repository holds its data source through an interface and the remote data source holds the
 * client, so the repository can run over a substitute source. Both layers offer the same six calls
 * with the same parameters: the lower one shapes requests, the upper one only recasts failures.
 * Neither keeps state beyond its one pointer.
 */
#pragma once

#include "features/attendance/domain/repositories/attendance_management_repository.h"

#include <memory>

namespace tavrin::net {
class DioDelegate;
}

namespace tavrin::attendance {

// Failures leave this layer without the attendance conversion, which happens in the repository
// above.
class AttendanceManagementDataSource {
public:
    virtual ~AttendanceManagementDataSource() = default;
    virtual QCoro::Task<Result<EmployeeSearchResult>> searchEmployee(EmployeeSearchRequest request) = 0;
    // The remote implementation treats no parameters and an empty object alike: both go out with
    // the version key alone.
    virtual QCoro::Task<Result<EmpAttendanceHist>> getAttendanceHistory(std::optional<QJsonObject> params) = 0;
    virtual QCoro::Task<Result<L10nText>> startAttendance(EmployeeStartParams params) = 0;
    virtual QCoro::Task<Result<L10nText>> endAttendance(EmployeeAttendanceParams params) = 0;
    virtual QCoro::Task<Result<L10nText>> startBreak(EmployeeAttendanceParams params) = 0;
    virtual QCoro::Task<Result<L10nText>> endBreak(EmployeeAttendanceParams params) = 0;
};

// The first search page is a POST of the ready query text to the environment's employee list;
// each following page a GET of the address the server gave.
class AttendanceManagementRemoteDataSource final : public AttendanceManagementDataSource {
public:
    explicit AttendanceManagementRemoteDataSource(std::shared_ptr<net::DioDelegate> api) : m_api(std::move(api)) {}
    QCoro::Task<Result<EmployeeSearchResult>> searchEmployee(EmployeeSearchRequest request) override;
    QCoro::Task<Result<EmpAttendanceHist>> getAttendanceHistory(std::optional<QJsonObject> params) override;
    QCoro::Task<Result<L10nText>> startAttendance(EmployeeStartParams params) override;
    QCoro::Task<Result<L10nText>> endAttendance(EmployeeAttendanceParams params) override;
    QCoro::Task<Result<L10nText>> startBreak(EmployeeAttendanceParams params) override;
    QCoro::Task<Result<L10nText>> endBreak(EmployeeAttendanceParams params) override;

private:
    // Must be set, as each method dereferences it without a check.
    std::shared_ptr<net::DioDelegate> m_api;
};

// A page of found employees; one without a name fails the page.
[[nodiscard]] EmployeeSearchResult decodeEmployeeSearch(const QJsonValue& body);

// Its methods are defined in the same .cpp as the data source's, where each passes its task
// through guarded. A method added here has to do the same, or its failures reach the callers
// unconverted.
class AttendanceManagementRepositoryImpl final : public AttendanceManagementRepository {
public:
    explicit AttendanceManagementRepositoryImpl(std::shared_ptr<AttendanceManagementDataSource> source)
        : m_source(std::move(source))
    {
    }
    QCoro::Task<Result<EmployeeSearchResult>> searchEmployee(EmployeeSearchRequest request) override;
    QCoro::Task<Result<EmpAttendanceHist>> getAttendanceHistory(std::optional<QJsonObject> params) override;
    QCoro::Task<Result<L10nText>> startAttendance(EmployeeStartParams params) override;
    QCoro::Task<Result<L10nText>> endAttendance(EmployeeAttendanceParams params) override;
    QCoro::Task<Result<L10nText>> startBreak(EmployeeAttendanceParams params) override;
    QCoro::Task<Result<L10nText>> endBreak(EmployeeAttendanceParams params) override;

private:
    std::shared_ptr<AttendanceManagementDataSource> m_source;
};

} // namespace tavrin::attendance
