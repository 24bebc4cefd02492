/*
 * Turns order operations into HTTP requests and passes them to sendTraced, which sends, decodes
 * and logs them. Reads build their own query or paged request and name their decoder, while the
 * changing operations go through `update`, which posts a JSON body and decodes the shared update
 * answer. Each operation also supplies a label as a callable, so the log text is built only when
 * development logging is on. Labels own copies of what they print, because they are handed to a
 * coroutine that keeps them in its own frame.
 */
#include "features/orders/data/datasources/orders_remote_data_source.h"

#include "features/orders/data/datasources/orders_remote_call.h"
#include "features/orders/data/models/order_wire_models.h"
#include "features/orders/domain/repositories/orders_repository.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tavrin::orders {

namespace {

// Wraps the decoded order pointer in a FetchedOrder. It has to be a free function, since
// WireDecoder is a plain function pointer and cannot hold a capturing lambda.
Result<FetchedOrder> decodeFetchedOrder(const QJsonValue& body)
{
    Result<OrderPtr> order = decodeOrderDetail(body);
    if (!order)
        return fail(order.error());
    return FetchedOrder{std::move(*order)};
}

// The quotes keep an empty search visible in the trace, as search="".
QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

QString path(net::ApiRoute route) { return net::ApiRoutes::path(route); }

QJsonObject idBody(const char* key, qint64 id) { return QJsonObject{{QLatin1String(key), id}}; }

// Both list types count, because a QStringList stored in a QVariant has its own type id; toList()
// converts either one.
bool isList(const QVariant& v)
{
    return v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList;
}

// Only invalid or null variants, empty strings and empty lists are empty. A filter of 0 or false
// is a real value and is still sent.
bool isEmptyValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    if (v.typeId() == QMetaType::QString)
        return v.toString().isEmpty();
    return isList(v) && v.toList().isEmpty();
}

} // namespace

net::PageRequest toPageRequest(const FetchOrdersParams& params)
{
    QJsonObject filters{{QStringLiteral("order_type"), params.type}};
    // A cursor that is not set leaves its key out altogether instead of sending a null.
    if (params.ordersCursor)
        filters.insert(QStringLiteral("orders_cursor"), *params.ordersCursor);
    if (params.subOrdersCursor)
        filters.insert(QStringLiteral("sub_orders_cursor"), *params.subOrdersCursor);

    const QString statusKey = QStringLiteral("status");
    // Statuses are sent as JSON text, not as an array: a list of "a" and "b" becomes the string
    // {"status":["a","b"]} under the key "status". An empty list adds no key.
    if (const QVariant status = params.filters.value(statusKey); isList(status) && !status.toList().isEmpty()) {
        const QJsonObject wrapped{{statusKey, QJsonArray::fromVariantList(status.toList())}};
        filters.insert(statusKey, QString::fromUtf8(QJsonDocument(wrapped).toJson(QJsonDocument::Compact)));
    }
    // These entries are inserted last, and QJsonObject::insert replaces an existing key, so a
    // filter named like "order_type" or a cursor would override the value set above.
    for (auto it = params.filters.constBegin(); it != params.filters.constEnd(); ++it) {
        // The status key was handled above; inserting it again here would replace the JSON text
        // with the raw value.
        if (it.key() == statusKey || isEmptyValue(it.value()))
            continue;
        // The brackets mark a list: key "zone" with values 1 and 2 is sent as "zone[]" holding
        // [1,2], while a single value keeps the key "zone".
        if (isList(it.value()))
            filters.insert(it.key() + QStringLiteral("[]"), QJsonArray::fromVariantList(it.value().toList()));
        else
            filters.insert(it.key(), QJsonValue::fromVariant(it.value()));
    }

    net::PageRequest request;
    // The page size is fixed here, so callers cannot choose it through the params.
    request.perPage = 15;
    request.search = params.search;
    request.filters = filters;
    return request;
}

// The operations build their request and hand it to one traced call; nothing here suspends, so no
// argument has to outlive a suspension in this frame, and no coroutine is compiled with this file.
QCoro::Task<Result<OrderResponseEntity>> OrdersRemoteDataSourceImpl::fetchOrders(FetchOrdersParams params)
{
    const auto route = net::ApiRoute::location_orders;
    // Copies params, which are still needed below to build the request. The filter count covers
    // the caller's entries, including empty ones that toPageRequest drops.
    auto label = [route, params] {
        return QStringLiteral("GET %1 type=%2 search=%3 filters=%4")
            .arg(path(route), params.type, quoted(params.search))
            .arg(params.filters.size());
    };
    return sendTraced(m_api, net::HttpMethod::get, route, net::DioDelegate::pagedGet(toPageRequest(params), {}),
                      &decodeOrderPage, std::move(label));
}

QCoro::Task<Result<FetchedOrder>> OrdersRemoteDataSourceImpl::fetchOrderDetail(qint64 orderId, QString orderType)
{
    const auto route = net::ApiRoute::location_order_details;
    net::RequestOptions options;
    options.queryParams = {{QStringLiteral("order_id"), orderId}, {QStringLiteral("order_type"), orderType}};
    auto label = [route, orderId, orderType] {
        return QStringLiteral("GET %1 #%2 (%3)").arg(path(route)).arg(orderId).arg(orderType);
    };
    return sendTraced(m_api, net::HttpMethod::get, route, std::move(options), &decodeFetchedOrder, std::move(label));
}

QCoro::Task<Result<Paginated<DriverEntity>>> OrdersRemoteDataSourceImpl::fetchDrivers(net::PageRequest request)
{
    const auto route = net::ApiRoute::location_drivers;
    // Captures just the search text and whether a url is set, so the label does not hold the whole
    // request.
    auto label = [route, search = request.search, next = request.url.has_value()] {
        return QStringLiteral("GET %1 search=%2").arg(path(route), quoted(search))
            + (next ? QStringLiteral(" (next page)") : QString());
    };
    return sendTraced(m_api, net::HttpMethod::get, route, net::DioDelegate::pagedGet(request, {}), &decodeDriversPage,
                      std::move(label));
}

// Common path of the POST operations. `detail` adds the operation's own part of the trace, and
// `secret` is masked in a logged failure message; an empty secret masks nothing.
QCoro::Task<Result<OrderUpdateResponseEntity>> OrdersRemoteDataSourceImpl::update(net::ApiRoute route, QJsonObject body,
                                                                                  std::function<QString()> detail,
                                                                                  QString secret)
{
    // No separator is added between path and detail, so each detail text has to begin with its own
    // space.
    auto label = [route, detail = std::move(detail)] { return QStringLiteral("POST ") + path(route) + detail(); };
    net::RequestOptions options;
    options.body = std::move(body);
    return sendTraced(m_api, net::HttpMethod::post, route, std::move(options), &decodeOrderUpdate, std::move(label),
                      std::move(secret));
}

QCoro::Task<Result<OrderUpdateResponseEntity>> OrdersRemoteDataSourceImpl::confirmAvailability(ConfirmAvailabilityParams params)
{
    return update(net::ApiRoute::location_order_item_availability, params.toJson(),
                  [id = params.orderId] { return QStringLiteral(" #%1").arg(id); });
}

QCoro::Task<Result<OrderUpdateResponseEntity>> OrdersRemoteDataSourceImpl::createSubOrders(CreateSubOrdersParams params)
{
    // Counted before the call so that the label carries two numbers instead of the drafts. Three
    // drafts, two with a driver, on order 12 give " #12 subs=3 drivers=2".
    const auto withDriver = std::count_if(params.subOrders.begin(), params.subOrders.end(),
                                          [](const SubOrderDraftParams& d) { return d.driverId.has_value(); });
    return update(net::ApiRoute::location_sub_order_create, params.toJson(),
                  [id = params.orderId, subs = params.subOrders.size(), withDriver] {
                      return QStringLiteral(" #%1 subs=%2 drivers=%3").arg(id).arg(subs).arg(withDriver);
                  });
}

QCoro::Task<Result<OrderUpdateResponseEntity>> OrdersRemoteDataSourceImpl::setOrderReady(qint64 orderId)
{
    return update(net::ApiRoute::location_order_set_ready, idBody("order_id", orderId),
                  [orderId] { return QStringLiteral(" #%1").arg(orderId); });
}

QCoro::Task<Result<OrderUpdateResponseEntity>> OrdersRemoteDataSourceImpl::setSubOrderReady(qint64 subOrderId)
{
    // The body key and the trace both say "sub", which keeps this id apart from the order ids of
    // the other calls.
    return update(net::ApiRoute::location_sub_set_ready, idBody("sub_order_id", subOrderId),
                  [subOrderId] { return QStringLiteral(" sub=%1").arg(subOrderId); });
}

QCoro::Task<Result<OrderUpdateResponseEntity>> OrdersRemoteDataSourceImpl::completeOrder(CompleteOrderParams params)
{
    // The code itself is a secret: only its length is traced.
    return update(net::ApiRoute::location_order_complete, params.toJson(),
                  [id = params.orderId, length = params.otp.size()] {
                      // A six-character code on order 12 is traced as " #12 otp=6ch". The code
                      // itself is passed separately as the secret, in case a failure message
                      // repeats it.
                      return QStringLiteral(" #%1 otp=%2ch").arg(id).arg(length);
                  },
                  params.otp);
}

QCoro::Task<Result<OrderUpdateResponseEntity>> OrdersRemoteDataSourceImpl::resendOtp(qint64 orderId)
{
    return update(net::ApiRoute::location_order_resend_otp, idBody("order_id", orderId),
                  [orderId] { return QStringLiteral(" #%1").arg(orderId); });
}

QCoro::Task<Result<OrderUpdateResponseEntity>> OrdersRemoteDataSourceImpl::returnOrder(qint64 orderId)
{
    return update(net::ApiRoute::location_order_return, idBody("order_id", orderId),
                  [orderId] { return QStringLiteral(" #%1").arg(orderId); });
}

QCoro::Task<Result<OrderUpdateResponseEntity>> OrdersRemoteDataSourceImpl::assignSubOrderDriver(AssignDriverParams params)
{
    // Built once and used for both the request and the trace, so the log shows exactly the body
    // given to the request. Anything added to these params will therefore appear in the
    // development log.
    const QJsonObject body = params.toJson();
    return update(net::ApiRoute::location_sub_order_assign, body, [body] {
        return QLatin1Char(' ') + QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact));
    });
}

} // namespace tavrin::orders
