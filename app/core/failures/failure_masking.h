#pragma once

#include "core/failures/failure.h"

#include <QStringList>

namespace tavrin {

// The same failure with each of `secrets` (what its request carried as secret) masked in every
// text it holds (message, cause, the backend's answer), since a backend may quote what it was
// sent: neither its text form nor a screen shows them.
[[nodiscard]] Failure maskingSecrets(const Failure& failure, const QStringList& secrets);

} // namespace tavrin
