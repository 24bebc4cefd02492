#pragma once

#include "core/failures/failure.h"

#include <memory>

namespace tavrin::session {

// A failure held by a state: compared by identity, so each new failure is published even when
// its text repeats.
using FailureRef = std::shared_ptr<const Failure>;
inline FailureRef share(Failure f) { return std::make_shared<const Failure>(std::move(f)); }

// An error that escaped a container's handler, as a failure a screen can show: the generic
// server-error text, with the cause kept for the log.
inline FailureRef escapedFailure(const QString& cause)
{
    return share(Failure::fromException(RestClientException::client(getFailure(FailureStrings::SERVER_ERROR), cause)));
}

} // namespace tavrin::session
