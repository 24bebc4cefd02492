/*
 * Fixes how wire text becomes order statuses, chip tones, shipping methods and fulfilment kinds,
 * and how statuses turn back into text. Parsing a status is strict and ends in unknown when
 * nothing matches, whereas an unmatched shipping method ends in home delivery. Tones are looked up
 * from the wire text and have a neutral fallback of their own. The loops stream the failing text
 * or name, so one run can report several bad rows.
 */
#include "core/constant/order_status.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tavrin;

TEST(OrderStatus, FromWireIsExact)
{
    // Case, spaces, hyphens and underscores vary from one wire text to the next, so the near
    // misses matter: Issue is a status but issue is not, and pending_payment matches while the
    // form with a space does not.
    const std::pair<std::optional<QString>, OrderStatus> cases[] = {
        {"return", OrderStatus::returned},
        {"returned", OrderStatus::unknown},
        {"Issue", OrderStatus::issue},
        {"issue", OrderStatus::unknown},
        {"Pending", OrderStatus::unknown},
        {"pending_payment", OrderStatus::pendingPayment},
        {"pending payment", OrderStatus::unknown},
        {"sub-pending", OrderStatus::subPending},
        {"sub processing", OrderStatus::subProcessing},
        {"Partial N/A", OrderStatus::partialUnavailable},
        {"Full N/A", OrderStatus::fullUnavailable},
        {"ready for pickup", OrderStatus::readyForPickup},
        {"", OrderStatus::unknown},
        {std::nullopt, OrderStatus::unknown},
    };
    for (const auto& [wire, status] : cases)
        EXPECT_EQ(orderStatusFromWire(wire), status) << wire.value_or("<none>").toStdString();
}

TEST(OrderStatus, EveryValueRoundTripsThroughItsWireText)
{
    QSet<QString> wires;
    for (int i = 0; i < kOrderStatusCount; ++i) {
        const auto s = static_cast<OrderStatus>(i);
        wires.insert(orderStatusWire(s));
        // A status whose text the parser does not know would come back as unknown and fail here,
        // which catches a value added on one side of the mapping but not the other.
        EXPECT_EQ(orderStatusFromWire(orderStatusWire(s)), s) << toString(s).toStdString();
    }
    // Two statuses sharing one text could not both be read back, so the texts must be distinct.
    EXPECT_EQ(wires.size(), kOrderStatusCount);
    EXPECT_EQ(toString(OrderStatus::readyForPickup), "OrderStatus.readyForPickup");
}

TEST(OrderStatus, ChipTones)
{
    // The canceled tone reaches further than its name: it also covers returns, holds, issues,
    // unavailable items and a missing time slot. sub-pending is easy to misplace, as it belongs
    // here and not with pending.
    const std::pair<QString, OrderChipTone> cases[] = {
        {"pending", OrderChipTone::pending},          {"placed", OrderChipTone::pending},
        {"waiting for approval", OrderChipTone::pending}, {"pending_payment", OrderChipTone::pending},
        {"processing", OrderChipTone::processing},    {"sub processing", OrderChipTone::processing},
        {"waiting for assignment", OrderChipTone::processing}, {"sent to pos", OrderChipTone::processing},
        {"assignment", OrderChipTone::processing},    {"ready for pickup", OrderChipTone::ready},
        {"picked up", OrderChipTone::ready},          {"on the way", OrderChipTone::ready},
        {"shipped", OrderChipTone::ready},            {"complete", OrderChipTone::complete},
        {"closed", OrderChipTone::complete},          {"canceled", OrderChipTone::canceled},
        {"rejected", OrderChipTone::canceled},        {"refunded", OrderChipTone::canceled},
        {"deleted", OrderChipTone::canceled},         {"return", OrderChipTone::canceled},
        {"holded", OrderChipTone::canceled},          {"missing time slot", OrderChipTone::canceled},
        {"Issue", OrderChipTone::canceled},           {"Full N/A", OrderChipTone::canceled},
        {"Partial N/A", OrderChipTone::canceled},     {"sub-pending", OrderChipTone::canceled},
        {"", OrderChipTone::neutral},                 {"nonsense", OrderChipTone::neutral},
    };
    for (const auto& [wire, tone] : cases)
        EXPECT_EQ(chipToneForStatus(std::optional<QString>(wire)), tone) << wire.toStdString();
    // An absent status is checked apart from the table because the rows hold a QString, which
    // cannot express an empty optional.
    EXPECT_EQ(chipToneForStatus(std::optional<QString>()), OrderChipTone::neutral);
}

TEST(ShippingMethod, FromWireAndFulfilment)
{
    struct Case {
        std::optional<QString> wire;
        ShippingMethod method;
        Fulfillment fulfillment;
    };
    // Unmatched text falls back to home delivery, so store pickup in lower case ends as a delivery
    // and not as a pickup. Shipping and Sub keep methods of their own yet share the delivery
    // fulfilment.
    const Case cases[] = {
        {"Home Delivery", ShippingMethod::homeDelivery, Fulfillment::delivery},
        {"Store Pickup", ShippingMethod::storePickup, Fulfillment::pickup},
        {"On Site Delivery", ShippingMethod::onSiteDelivery, Fulfillment::onSite},
        {"Shipping", ShippingMethod::shipping, Fulfillment::delivery},
        {"Sub", ShippingMethod::subOrder, Fulfillment::delivery},
        {"home delivery", ShippingMethod::homeDelivery, Fulfillment::delivery},
        {"store pickup", ShippingMethod::homeDelivery, Fulfillment::delivery},
        {"", ShippingMethod::homeDelivery, Fulfillment::delivery},
        {std::nullopt, ShippingMethod::homeDelivery, Fulfillment::delivery},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shippingMethodFromWire(c.wire), c.method) << c.wire.value_or("<none>").toStdString();
        // This call starts from the raw text again, so it has to agree with shippingMethodFromWire
        // on the fallback rows too.
        EXPECT_EQ(fulfillmentOfWire(c.wire), c.fulfillment) << c.wire.value_or("<none>").toStdString();
    }
    EXPECT_EQ(toString(ShippingMethod::subOrder), "ShippingMethod.subOrder");
    EXPECT_EQ(toString(Fulfillment::onSite), "Fulfillment.onSite");
    EXPECT_EQ(customerPaymentMethodWire(CustomerPaymentMethod::credit), "credit");
    EXPECT_EQ(toString(CustomerPaymentMethod::cash), "CustomerPaymentMethod.cash");
}
