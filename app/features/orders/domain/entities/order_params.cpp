/*
 * Writes order request parameters as JSON objects with snake_case keys; a list of drafts is built
 * through each draft's own toJson(). Nothing is checked here, so an id left at 0 or an empty text
 * is written as it stands.
 */
#include "features/orders/domain/entities/order_params.h"

namespace tavrin::orders {

QJsonObject CompleteOrderParams::toJson() const
{
    return {{QStringLiteral("order_id"), orderId}, {QStringLiteral("otp"), otp}};
}

QJsonObject ConfirmAvailabilityParams::toJson() const
{
    return {{QStringLiteral("order_id"), orderId},
            {QStringLiteral("availability"), availability},
            {QStringLiteral("items"), items}};
}

QJsonObject SubOrderDraftParams::toJson() const
{
    QJsonObject o{{QStringLiteral("responsible_location_id"), responsibleLocationId},
                  {QStringLiteral("receiver_location_id"), receiverLocationId}};
    if (driverId)
        o.insert(QStringLiteral("driver_id"), *driverId);
    o.insert(QStringLiteral("items"), items);
    return o;
}

QJsonObject CreateSubOrdersParams::toJson() const
{
    // Keeps the list's order; an empty list still writes "sub_orders", as an empty array.
    QJsonArray drafts;
    for (const SubOrderDraftParams& d : subOrders)
        drafts.append(d.toJson());
    return {{QStringLiteral("order_id"), orderId}, {QStringLiteral("sub_orders"), drafts}};
}

} // namespace tavrin::orders
