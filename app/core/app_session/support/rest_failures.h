#pragma once

#include "core/failures/failure.h"
#include "core/failures/rest_client_exception.h"

namespace tavrin::session {

// The failure of a transport or backend error: network-check icon for connection failures,
// error-outline otherwise; the backend's JSON answer as the error body.
[[nodiscard]] Failure failureFromException(const RestClientException& e);
// An answer that does not decode: the server-error text, so no caller stays loading.
[[nodiscard]] Failure undecodableAnswerFailure(const QString& detail);

} // namespace tavrin::session
