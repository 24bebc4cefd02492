/*
 * Declares, as an interface of coroutine tasks, the search for employees, one employee's history
 * and the actions a manager takes for them. Parameters are taken by value, so a coroutine that
 * implements a call keeps its own copy across suspension and doesn't depend on the caller's
 * object. The four actions answer with a text in two languages.
 */
#pragma once

#include "core/failures/failure.h"
#include "core/l10n/l10n_text.h"
#include "features/attendance/domain/entities/attendance_entities.h"
#include "features/attendance/domain/entities/employee_entities.h"

#include <QJsonObject>
#include <qcoro/qcorotask.h>

#include <optional>

namespace tavrin::attendance {

// The manager's side: finding employees, a month of one, and acting on their behalf.
class AttendanceManagementRepository {
public:
    virtual ~AttendanceManagementRepository() = default;
    virtual QCoro::Task<Result<EmployeeSearchResult>> searchEmployee(EmployeeSearchRequest request) = 0;
    virtual QCoro::Task<Result<EmpAttendanceHist>> getAttendanceHistory(std::optional<QJsonObject> params) = 0;
    virtual QCoro::Task<Result<L10nText>> startAttendance(EmployeeStartParams params) = 0;
    virtual QCoro::Task<Result<L10nText>> endAttendance(EmployeeAttendanceParams params) = 0;
    virtual QCoro::Task<Result<L10nText>> startBreak(EmployeeAttendanceParams params) = 0;
    virtual QCoro::Task<Result<L10nText>> endBreak(EmployeeAttendanceParams params) = 0;
};

} // namespace tavrin::attendance
