#pragma once

#include "core/failures/failure.h"
#include "core/networking/api_routes.h"
#include "core/networking/dio_delegate.h"

#include <qcoro/qcorotask.h>

#include <QJsonValue>
#include <QString>

#include <functional>
#include <memory>

namespace tavrin::orders {

// A wire decoder of the slice's models (order_wire_models.h).
template <class T>
using WireDecoder = Result<T> (*)(const QJsonValue&);

// Sends one request through the delegate, decodes an object body with `decode`, and traces it:
// "→ label", then "← OK label" or "✗ label failed" with the failure's English message; `label`
// is called only while development logging is on, and `secret` (a value of the request) is
// masked in that message. Defined and instantiated for the data source's answers in
// orders_remote_call.cpp, so its coroutines are compiled there once, not with every change of the
// operations.
template <class T>
QCoro::Task<Result<T>> sendTraced(std::shared_ptr<net::DioDelegate> api, net::HttpMethod method, net::ApiRoute route,
                                  net::RequestOptions options, WireDecoder<T> decode, std::function<QString()> label,
                                  QString secret = {});

} // namespace tavrin::orders
