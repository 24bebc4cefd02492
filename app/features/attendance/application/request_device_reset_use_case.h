#pragma once

#include "core/failures/failure.h"

#include <qcoro/qcorotask.h>

namespace tavrin::attendance {

// No backend call resets a device's attendance binding: the use case answers a failure and
// sends nothing.
class RequestDeviceResetUseCase {
public:
    QCoro::Task<Result<bool>> operator()() const;
};

} // namespace tavrin::attendance
