#include "core/helpers/biometric_service.h"

namespace tavrin {

QCoro::Task<QList<BiometricType>> BiometricService::available() const { co_return QList<BiometricType>{}; }

QCoro::Task<bool> BiometricService::isAvailable() const
{
    const auto kinds = co_await available();
    co_return !kinds.isEmpty();
}

// Without enrolled biometrics there is no prompt to show: the answer is "not recognised".
QCoro::Task<bool> BiometricService::authenticate(QString /*reason*/) const { co_return false; }

} // namespace tavrin
