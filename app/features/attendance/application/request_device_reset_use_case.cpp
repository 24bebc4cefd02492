/*
 * Answers a device reset with a fixed local failure, without awaiting or requesting anything.
 */
#include "features/attendance/application/request_device_reset_use_case.h"

namespace tavrin::attendance {

QCoro::Task<Result<bool>> RequestDeviceResetUseCase::operator()() const
{
    co_return fail(Failure::local(QStringLiteral("a device reset has no endpoint")));
}

} // namespace tavrin::attendance
