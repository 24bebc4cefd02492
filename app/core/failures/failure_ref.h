#pragma once

#include "core/failures/failure.h"

#include <memory>

namespace tavrin::session {

// A failure held by a state: compared by identity, so each new failure is published even when
// its text repeats.
using FailureRef = std::shared_ptr<const Failure>;
inline FailureRef share(Failure f) { return std::make_shared<const Failure>(std::move(f)); }

} // namespace tavrin::session
