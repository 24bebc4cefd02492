#pragma once

#include <QString>
#include <optional>

namespace tavrin {

// The backend's order and sub-order statuses. Wire texts are matched exactly, case included;
// consumers turn a wire text into a value once and compare values.
enum class OrderStatus {
    placed,
    pending,
    pendingPayment,
    processing,
    sentToPos,
    pickedUp,
    readyForPickup,
    missingTimeSlot,
    onTheWay,
    holded,
    complete,
    closed,
    returned,
    waitingForApproval,
    canceled,
    refunded,
    rejected,
    issue,
    partialUnavailable,
    fullUnavailable,
    subPending,
    subProcessing,
    waitingForAssignment,
    shipped,
    assignment,
    deleted,
    unknown,
};
inline constexpr int kOrderStatusCount = 27;

[[nodiscard]] QString orderStatusWire(OrderStatus s);
// `unknown` for none and for any text not in the vocabulary.
[[nodiscard]] OrderStatus orderStatusFromWire(const std::optional<QString>& wire);
[[nodiscard]] QString toString(OrderStatus s);

enum class OrderChipTone { pending, processing, ready, complete, canceled, neutral };
[[nodiscard]] OrderChipTone chipToneForStatus(OrderStatus s);
[[nodiscard]] OrderChipTone chipToneForStatus(const std::optional<QString>& wire);
[[nodiscard]] QString toString(OrderChipTone t);

enum class Fulfillment { delivery, pickup, onSite };
[[nodiscard]] QString toString(Fulfillment f);

enum class ShippingMethod { homeDelivery, storePickup, onSiteDelivery, shipping, subOrder };
[[nodiscard]] QString shippingMethodWire(ShippingMethod m);
[[nodiscard]] Fulfillment shippingMethodFulfillment(ShippingMethod m);
// `homeDelivery` for none and for any text not in the vocabulary.
[[nodiscard]] ShippingMethod shippingMethodFromWire(const std::optional<QString>& wire);
// The fulfilment kind of a wire text; an unknown text is a delivery.
[[nodiscard]] Fulfillment fulfillmentOfWire(const std::optional<QString>& wire);
[[nodiscard]] QString toString(ShippingMethod m);

enum class CustomerPaymentMethod { cash, credit };
[[nodiscard]] QString customerPaymentMethodWire(CustomerPaymentMethod m);
[[nodiscard]] QString toString(CustomerPaymentMethod m);

} // namespace tavrin
