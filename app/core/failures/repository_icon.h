#pragma once

#include "core/failures/failure.h"

#include <qcoro/qcorotask.h>

namespace tavrin {

// A repository's answer as its source gave it, the failure shown with the network-check icon for
// a lost connection and the general error icon for every other kind.
template <class T>
QCoro::Task<Result<T>> withRepositoryIcon(QCoro::Task<Result<T>> call)
{
    Result<T> answer = co_await std::move(call);
    if (!answer) {
        Failure f = answer.error();
        f.icon = f.exception.kind() == RestClientException::Kind::Connection ? FailureIcon::NetworkCheck
                                                                              : FailureIcon::Error;
        co_return fail(std::move(f));
    }
    co_return answer;
}

} // namespace tavrin
