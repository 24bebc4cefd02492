#pragma once

#include "core/failures/failure.h"
#include "core/l10n/l10n_text.h"
#include "core/state/request/paged_async.h"
#include "features/attendance/domain/entities/attendance_entities.h"
#include "features/attendance/domain/entities/attendance_params.h"

#include <QJsonObject>
#include <qcoro/qcorotask.h>

#include <optional>

namespace tavrin::attendance {

// The employee's own attendance. The actions answer the backend's message.
class SelfAttendanceRepository {
public:
    virtual ~SelfAttendanceRepository() = default;
    virtual QCoro::Task<Result<L10nText>> startAttendance(UserAttendanceParams params) = 0;
    virtual QCoro::Task<Result<L10nText>> endSelfAttendance(UserAttendanceParams params) = 0;
    virtual QCoro::Task<Result<L10nText>> startBreak(qint64 attendanceId) = 0;
    virtual QCoro::Task<Result<L10nText>> endBreak(qint64 attendanceId) = 0;
    virtual QCoro::Task<Result<EmpAttendanceHist>> getEmployeeAttendanceHistory(std::optional<QJsonObject> query) = 0;
};

// Who is at a location now, and its history, page by page.
class LocationAttendanceRepository {
public:
    virtual ~LocationAttendanceRepository() = default;
    virtual QCoro::Task<Result<Paginated<AttendanceRecordEntity>>> getLocationRoster(PageRequest request) = 0;
};

} // namespace tavrin::attendance
