/*
 * Runs the driver's actions through the remote data source and turns each raw reply into an
 * OrderActionResult. The action methods only start the remote call and pass its task to asResult,
 * which awaits it, forwards a failure unchanged and picks toPaymentResult or toActionResult. Those
 * two look for an updated order in the reply and decode it; without one they return the message
 * alone, which is a success and not a failure.
 */
#include "features/delivery/data/repositories/driver_repositories_impl.h"

#include "core/failures/decode_error.h"
#include "features/delivery/data/delivery_log.h"
#include "features/delivery/data/models/delivery_wire.h"

namespace tavrin::delivery {

namespace {

OrderActionResult withOrder(const DriverActionResponse& reply, OrderOrSub entry) { return {reply, std::move(entry)}; }

} // namespace

Result<OrderActionResult> toActionResult(const DriverActionResponse& reply, const QDateTime& now)
{
    return decoding([&]() -> OrderActionResult {
        // "data" wins by being there, whatever it holds: with an empty "data" object and a filled
        // "order", the reply ends as message only.
        const std::optional<QJsonObject> payload = reply.data ? reply.data : reply.order;
        if (payload) {
            if (const QJsonValue o = payload->value(QLatin1String("order")); o.isObject())
                return withOrder(reply, wire::order(o, now));
            if (const QJsonValue s = payload->value(QLatin1String("sub_order")); s.isObject())
                return withOrder(reply, wire::subOrder(s, now));
            // The payload may be the order itself, without a wrapper. Only the exact strings "sub"
            // and "order" count here, so a missing or different type falls through to the
            // message-only result instead of failing the decoding.
            const QJsonValue type = payload->value(QLatin1String("order_type"));
            if (type == QJsonValue(QStringLiteral("sub")))
                return withOrder(reply, wire::subOrder(*payload, now));
            if (type == QJsonValue(QStringLiteral("order")))
                return withOrder(reply, wire::order(*payload, now));
        }
        deliveryLog()([] { return QStringLiteral("action reply without an updated order: the list is fetched again"); });
        return OrderActionResult::messageOnly(reply);
    });
}

Result<OrderActionResult> toPaymentResult(const DriverActionResponse& reply, const QDateTime& now)
{
    return decoding([&]() -> OrderActionResult {
        // Unlike in toActionResult, "data" is not looked at, and the object is decoded as a whole
        // order whatever its "order_type" suggests.
        if (reply.order)
            return withOrder(reply, wire::order(*reply.order, now));
        deliveryLog()([] { return QStringLiteral("payment reply without an order: the list is fetched again"); });
        return OrderActionResult::messageOnly(reply);
    });
}

QCoro::Task<Result<OrderActionResult>> DriverOrdersRepositoryImpl::asResult(QCoro::Task<Result<DriverActionResponse>> call,
                                                                           bool payment)
{
    // The call is taken by value, so the task lives in this coroutine's frame while it is awaited.
    // The repository must outlive the wait, since m_clock is read after it.
    Result<DriverActionResponse> reply = co_await std::move(call);
    if (!reply)
        co_return fail(reply.error());
    // Read after the reply has arrived, so dates missing from it are filled with the time of the
    // answer and not of the request.
    const QDateTime now = m_clock->now();
    co_return payment ? toPaymentResult(*reply, now) : toActionResult(*reply, now);
}

QCoro::Task<Result<OrderActionResult>> DriverOrdersRepositoryImpl::scanOrder(QString code)
{
    return asResult(m_remote->scanOrder(std::move(code)));
}

QCoro::Task<Result<OrderActionResult>> DriverOrdersRepositoryImpl::subOrderScan(QString code)
{
    return asResult(m_remote->subOrderScan(std::move(code)));
}

QCoro::Task<Result<OrderActionResult>> DriverOrdersRepositoryImpl::assignSubOrder(bool isOnsite, qint64 subOrderId)
{
    return asResult(m_remote->assignSubOrder(isOnsite, subOrderId));
}

QCoro::Task<Result<OrderActionResult>> DriverOrdersRepositoryImpl::uploadSubPod(OrderUploadPodParams params)
{
    return asResult(m_remote->uploadSubPod(std::move(params)));
}

QCoro::Task<Result<OrderActionResult>> DriverOrdersRepositoryImpl::completeOrder(CompleteOrderParams params)
{
    return asResult(m_remote->completeOrder(std::move(params)));
}

QCoro::Task<Result<OrderActionResult>> DriverOrdersRepositoryImpl::markAsPaid(MarkAsPaidParams params)
{
    // The true selects the payment reading of the reply; the other actions rely on the default of
    // false.
    return asResult(m_remote->markAsPaid(std::move(params)), true);
}

QCoro::Task<Result<OrderActionResult>> DriverOrdersRepositoryImpl::setOnTheWay(qint64 orderId)
{
    return asResult(m_remote->setOnTheWay(orderId));
}

QCoro::Task<Result<OrderActionResult>> DriverOrdersRepositoryImpl::deliveryIssue(OrderIssueParam params)
{
    return asResult(m_remote->deliveryIssue(std::move(params)));
}

} // namespace tavrin::delivery
