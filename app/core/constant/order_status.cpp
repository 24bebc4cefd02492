/*
 * Maps order statuses, shipping methods and payment methods to their texts, and groups statuses
 * into chip tones and shipping methods into fulfilment kinds. Two constant tables hold the status
 * and shipping texts, with the enum value used directly as the row index, so rows must follow the
 * enums' declaration order. A wire text is first parsed to its enum value, and the functions that
 * take text then reuse the enum lookup. Text that is absent or not recognised ends in a default
 * value, not an error.
 */
#include "core/constant/order_status.h"

#include <QHash>
#include <array>

namespace tavrin {

namespace {

// The name is the enumerator's spelling for toString and wire is the backend's text; they can
// differ, as in "returned" against "return".
struct StatusRow {
    const char* name;
    const char* wire;
};

// A new status needs its row at the same position as its enumerator. An extra row does not
// compile, but a missing one only leaves null pointers at the end.
const std::array<StatusRow, kOrderStatusCount> kStatuses{{
    {"placed", "placed"},
    {"pending", "pending"},
    {"pendingPayment", "pending_payment"},
    {"processing", "processing"},
    {"sentToPos", "sent to pos"},
    {"pickedUp", "picked up"},
    {"readyForPickup", "ready for pickup"},
    {"missingTimeSlot", "missing time slot"},
    {"onTheWay", "on the way"},
    {"holded", "holded"},
    {"complete", "complete"},
    {"closed", "closed"},
    {"returned", "return"},
    {"waitingForApproval", "waiting for approval"},
    {"canceled", "canceled"},
    {"refunded", "refunded"},
    {"rejected", "rejected"},
    {"issue", "Issue"},
    {"partialUnavailable", "Partial N/A"},
    {"fullUnavailable", "Full N/A"},
    {"subPending", "sub-pending"},
    {"subProcessing", "sub processing"},
    {"waitingForAssignment", "waiting for assignment"},
    {"shipped", "shipped"},
    {"assignment", "assignment"},
    {"deleted", "deleted"},
    {"unknown", ""},
}};

struct ShippingRow {
    const char* name;
    const char* wire;
    Fulfillment fulfillment;
};

// Indexed by ShippingMethod in the same way; three of the five methods count as a delivery.
const std::array<ShippingRow, 5> kShipping{{
    {"homeDelivery", "Home Delivery", Fulfillment::delivery},
    {"storePickup", "Store Pickup", Fulfillment::pickup},
    {"onSiteDelivery", "On Site Delivery", Fulfillment::onSite},
    {"shipping", "Shipping", Fulfillment::delivery},
    {"subOrder", "Sub", Fulfillment::delivery},
}};

} // namespace

QString orderStatusWire(OrderStatus s)
{
    return QString::fromUtf8(kStatuses[static_cast<size_t>(s)].wire);
}

OrderStatus orderStatusFromWire(const std::optional<QString>& wire)
{
    // Built once by walking the values in declaration order.
    static const QHash<QString, OrderStatus> byWire = [] {
        QHash<QString, OrderStatus> map;
        // The loop index is both row and enum value. Since insert replaces an existing key, two
        // rows with the same wire text would leave only the later status reachable.
        for (int i = 0; i < kOrderStatusCount; ++i)
            map.insert(QString::fromUtf8(kStatuses[size_t(i)].wire), static_cast<OrderStatus>(i));
        return map;
    }();
    if (!wire)
        return OrderStatus::unknown;
    // "return" gives returned, while "returned" is no wire text and gives unknown.
    return byWire.value(*wire, OrderStatus::unknown);
}

QString toString(OrderStatus s)
{
    return QStringLiteral("OrderStatus.") + QLatin1String(kStatuses[static_cast<size_t>(s)].name);
}

OrderChipTone chipToneForStatus(OrderStatus s)
{
    // There is no default case, so a compiler can warn about a status added without a tone.
    switch (s) {
    case OrderStatus::pending:
    case OrderStatus::placed:
    case OrderStatus::waitingForApproval:
    case OrderStatus::pendingPayment:
        return OrderChipTone::pending;
    case OrderStatus::processing:
    case OrderStatus::subProcessing:
    case OrderStatus::waitingForAssignment:
    case OrderStatus::sentToPos:
    case OrderStatus::assignment:
        return OrderChipTone::processing;
    case OrderStatus::readyForPickup:
    case OrderStatus::pickedUp:
    case OrderStatus::onTheWay:
    case OrderStatus::shipped:
        return OrderChipTone::ready;
    case OrderStatus::complete:
    case OrderStatus::closed:
        return OrderChipTone::complete;
    case OrderStatus::canceled:
    case OrderStatus::rejected:
    case OrderStatus::refunded:
    case OrderStatus::deleted:
    case OrderStatus::returned:
    case OrderStatus::holded:
    case OrderStatus::missingTimeSlot:
    case OrderStatus::issue:
    case OrderStatus::fullUnavailable:
    case OrderStatus::partialUnavailable:
    case OrderStatus::subPending:
        return OrderChipTone::canceled;
    case OrderStatus::unknown:
        return OrderChipTone::neutral;
    }
    return OrderChipTone::neutral;
}

OrderChipTone chipToneForStatus(const std::optional<QString>& wire)
{
    // "shipped" gives the ready tone; "Shipped" differs in case, parses to unknown and gives
    // neutral.
    return chipToneForStatus(orderStatusFromWire(wire));
}

QString toString(OrderChipTone t)
{
    // Indexed by the enum value, so the names must keep the order of OrderChipTone.
    static const std::array<const char*, 6> names{"pending", "processing", "ready", "complete", "canceled", "neutral"};
    return QStringLiteral("OrderChipTone.") + QLatin1String(names[static_cast<size_t>(t)]);
}

QString toString(Fulfillment f)
{
    static const std::array<const char*, 3> names{"delivery", "pickup", "onSite"};
    return QStringLiteral("Fulfillment.") + QLatin1String(names[static_cast<size_t>(f)]);
}

QString shippingMethodWire(ShippingMethod m)
{
    return QLatin1String(kShipping[static_cast<size_t>(m)].wire);
}

Fulfillment shippingMethodFulfillment(ShippingMethod m)
{
    return kShipping[static_cast<size_t>(m)].fulfillment;
}

ShippingMethod shippingMethodFromWire(const std::optional<QString>& wire)
{
    if (wire) {
        // The matching row's index is the method itself: "Store Pickup" matches at i = 1, which is
        // storePickup.
        for (size_t i = 0; i < kShipping.size(); ++i)
            if (*wire == QLatin1String(kShipping[i].wire))
                return static_cast<ShippingMethod>(i);
    }
    return ShippingMethod::homeDelivery;
}

Fulfillment fulfillmentOfWire(const std::optional<QString>& wire)
{
    // "On Site Delivery" is row 2, onSiteDelivery, hence onSite; an absent text becomes
    // homeDelivery, hence delivery.
    return shippingMethodFulfillment(shippingMethodFromWire(wire));
}

QString toString(ShippingMethod m)
{
    return QStringLiteral("ShippingMethod.") + QLatin1String(kShipping[static_cast<size_t>(m)].name);
}

QString customerPaymentMethodWire(CustomerPaymentMethod m)
{
    return m == CustomerPaymentMethod::cash ? QStringLiteral("cash") : QStringLiteral("credit");
}

QString toString(CustomerPaymentMethod m)
{
    return m == CustomerPaymentMethod::cash ? QStringLiteral("CustomerPaymentMethod.cash")
                                            : QStringLiteral("CustomerPaymentMethod.credit");
}

} // namespace tavrin
