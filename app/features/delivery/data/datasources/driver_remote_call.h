#pragma once

#include "core/failures/failure.h"
#include "core/logging/dev_log.h"
#include "core/networking/api_routes.h"
#include "core/networking/dio_delegate.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <functional>
#include <memory>

namespace tavrin::delivery {

// Sends one request through the delegate (a POST without a body sends an empty object) and, with a
// label, traces it on `log`: "→ label", then "← OK label" or "✕ label failed"; `label` is called
// only while development logging is on. Defined and instantiated for the driver's answers in
// driver_remote_call.cpp, so the delegate's coroutines are compiled there once, not with every
// change of the calls.
template <class T>
QCoro::Task<Result<T>> sendTraced(const DevChannelLog& log, std::shared_ptr<net::DioDelegate> api, net::HttpMethod method,
                                  net::ApiRoute route, net::RequestOptions options, net::Decoder<T> decode,
                                  std::function<QString()> label);

} // namespace tavrin::delivery
