#pragma once

#include "core/state/request/paged_async.h"
#include "features/attendance/domain/entities/attendance_entities.h"

#include <QJsonValue>

namespace tavrin::attendance {

// The history of one employee (own or a manager's view of a month), converted: days sorted by
// their starts, each record dated by its day's key. Throws DecodeError at the first broken rule;
// one bad day, record or attendance fails the whole answer.
[[nodiscard]] EmpAttendanceHist decodeEmployeeAttendanceHistory(const QJsonValue& body);

// One roster page; its meta holds the next page's address.
[[nodiscard]] Paginated<AttendanceRecordEntity> decodeLocationAttendancePage(const QJsonValue& body);

} // namespace tavrin::attendance
