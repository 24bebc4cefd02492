#pragma once

#include "core/failures/failure.h"
#include "core/networking/base_url_resolver.h"
#include "core/networking/dio_delegate.h"

#include <qcoro/qcorotask.h>

namespace tavrin::net {

// What repositories do with a remote call: the value, or a Failure. Transport and backend
// failures keep their exception (network-check icon for connection failures); an answer that
// cannot be decoded, or any other error, becomes a wrong-response-type failure with its text.
template <class T>
QCoro::Task<Result<T>> remoteCall(QCoro::Task<T> call)
{
    std::optional<Failure> failure;
    try {
        co_return co_await std::move(call);
    } catch (const RestClientException& e) {
        failure = Failure::fromException(e);
    } catch (const DecodeError& e) {
        failure = Failure::fromException(RestClientException::wrongResponseType(e.message()));
    } catch (const std::exception& e) {
        failure = Failure::fromException(RestClientException::wrongResponseType(QString::fromUtf8(e.what())));
    }
    co_return fail(std::move(*failure));
}

} // namespace tavrin::net
