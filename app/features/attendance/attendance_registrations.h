#pragma once

#include <QDateTime>

#include <functional>
#include <optional>

class QWidget;

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::attendance {

// The manager's time picker the pages use; empty: the kit's own dialog. A test puts a scripted
// one here.
struct AttendancePickers {
    std::function<std::optional<QDateTime>(QWidget* over, const QDateTime& initial)> pickTime;
};

// Attendance's services: the own and roster data sources and repositories over the REST client,
// one use case per call (the roster's also serves the tickets' create form through the
// composition), and the device reset, which has no endpoint.
void registerAttendance(ServiceLocator& sl);

} // namespace tavrin::attendance
