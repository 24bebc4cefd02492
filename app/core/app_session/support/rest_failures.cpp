/*
 * Builds the Failure values for the two ways a request goes wrong: an exception that was raised,
 * and an answer that arrived but could not be read.
 */
#include "core/app_session/support/rest_failures.h"

namespace tavrin::session {

Failure failureFromException(const RestClientException& e)
{
    const FailureIcon icon = e.kind() == RestClientException::Kind::Connection ? FailureIcon::NetworkCheck
                                                                               : FailureIcon::ErrorOutline;
    return Failure{e, std::nullopt, icon, e.error()};
}

Failure undecodableAnswerFailure(const QString& detail)
{
    // No exception exists in this case, so one is made; the decode detail travels in it beside the
    // general server-error text.
    RestClientException e(RestClientException::Kind::WrongResponseType, getFailure(FailureStrings::SERVER_ERROR),
                          std::nullopt, std::nullopt, detail);
    return Failure{e, std::nullopt, FailureIcon::ErrorOutline, std::nullopt};
}

} // namespace tavrin::session
