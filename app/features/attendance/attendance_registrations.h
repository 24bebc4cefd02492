#pragma once

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::attendance {

// Attendance's services: the own and roster data sources and repositories over the REST client,
// one use case per call (the roster's also serves the tickets' create form through the
// composition), and the device reset, which has no endpoint.
void registerAttendance(ServiceLocator& sl);

} // namespace tavrin::attendance
