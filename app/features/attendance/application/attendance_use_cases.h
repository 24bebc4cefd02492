#pragma once

#include "features/attendance/domain/repositories/attendance_repositories.h"

#include <memory>

namespace tavrin::attendance {

// One repository call, its parameter passed through unchanged.
template <class Repository, class Value, class Param, auto Call>
class RepositoryCall {
public:
    explicit RepositoryCall(std::shared_ptr<Repository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<Value>> operator()(Param param) const { return ((*m_repository).*Call)(std::move(param)); }

private:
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

} // namespace tavrin::attendance
