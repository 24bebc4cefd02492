/*
 * Gives single repository methods a callable type of their own. The method is a template argument,
 * so which call a use case makes is fixed at compile time, and at run time the object holds just a
 * shared repository. The method pointer is also what keeps aliases with equal repository, value
 * and parameter types, such as starting and ending a break, apart as types. An alias whose value
 * or parameter type does not fit its method fails to compile once it is called.
 */
#pragma once

#include "features/attendance/domain/repositories/attendance_management_repository.h"
#include "features/attendance/domain/repositories/attendance_repositories.h"

#include <memory>

namespace tavrin::attendance {

// One repository call, its parameter passed through unchanged.
template <class Repository, class Value, class Param, auto Call>
class RepositoryCall {
public:
    // The repository must not be null: the call operator dereferences it without a check.
    explicit RepositoryCall(std::shared_ptr<Repository> repository) : m_repository(std::move(repository)) {}
    // Not a coroutine itself: it makes the repository call at once and returns that call's task,
    // so a failure reaches the caller as the repository made it. The dereference is spelled out
    // because std::shared_ptr has no ->* operator; a virtual method still dispatches to the
    // implementation.
    QCoro::Task<Result<Value>> operator()(Param param) const { return ((*m_repository).*Call)(std::move(param)); }

private:
    // Shared, so the use cases built over one repository all use the same instance.
    std::shared_ptr<Repository> m_repository;
};

using StartAttendanceUseCase =
    RepositoryCall<SelfAttendanceRepository, L10nText, UserAttendanceParams, &SelfAttendanceRepository::startAttendance>;
using EndSelfAttendanceUseCase =
    RepositoryCall<SelfAttendanceRepository, L10nText, UserAttendanceParams, &SelfAttendanceRepository::endSelfAttendance>;
using StartBreakUseCase = RepositoryCall<SelfAttendanceRepository, L10nText, qint64, &SelfAttendanceRepository::startBreak>;
using EndBreakUseCase = RepositoryCall<SelfAttendanceRepository, L10nText, qint64, &SelfAttendanceRepository::endBreak>;
using EmployeeAttendanceHistoryUseCase =
    RepositoryCall<SelfAttendanceRepository, EmpAttendanceHist, std::optional<QJsonObject>,
                   &SelfAttendanceRepository::getEmployeeAttendanceHistory>;
using AttendanceHistoryUseCase = RepositoryCall<LocationAttendanceRepository, Paginated<AttendanceRecordEntity>,
                                                PageRequest, &LocationAttendanceRepository::getLocationRoster>;

// A search without a request is the empty query's.
using EmployeeSearchUseCase = RepositoryCall<AttendanceManagementRepository, EmployeeSearchResult, EmployeeSearchRequest,
                                             &AttendanceManagementRepository::searchEmployee>;
using ManagerAttendanceHistoryUseCase = RepositoryCall<AttendanceManagementRepository, EmpAttendanceHist,
                                                       std::optional<QJsonObject>, &AttendanceManagementRepository::getAttendanceHistory>;
using ManagerStartAttendanceUseCase = RepositoryCall<AttendanceManagementRepository, L10nText, EmployeeStartParams,
                                                     &AttendanceManagementRepository::startAttendance>;
using ManagerEndAttendanceUseCase = RepositoryCall<AttendanceManagementRepository, L10nText, EmployeeAttendanceParams,
                                                   &AttendanceManagementRepository::endAttendance>;
using ManagerStartBreakUseCase = RepositoryCall<AttendanceManagementRepository, L10nText, EmployeeAttendanceParams,
                                                &AttendanceManagementRepository::startBreak>;
using ManagerEndBreakUseCase = RepositoryCall<AttendanceManagementRepository, L10nText, EmployeeAttendanceParams,
                                              &AttendanceManagementRepository::endBreak>;

} // namespace tavrin::attendance
