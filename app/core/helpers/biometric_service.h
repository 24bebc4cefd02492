#pragma once

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

namespace tavrin {

enum class BiometricType { Face, Fingerprint, Iris, Strong, Weak };

// Local biometric unlock. This platform offers no biometric check, so the service reports none
// enrolled and never recognises anyone; sign-in falls back to its other ways.
class BiometricService {
public:
    [[nodiscard]] QCoro::Task<QList<BiometricType>> available() const;
    [[nodiscard]] QCoro::Task<bool> isAvailable() const;
    [[nodiscard]] QCoro::Task<bool> authenticate(QString reason) const;
};

} // namespace tavrin
