#pragma once

#include "support/fake_backend/delivery_routes.h"
#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/fake_pusher_server.h"
#include "support/fake_backend/session_routes.h"

#include <QJsonObject>
#include <memory>
#include <optional>

namespace tavrin::testing {
struct OrdersBackendState;
}

// A demo driver's day for the demo account: orders waiting for pickup and under way, one
// cash-on-delivery order to complete (code 4321), one on-site order with the driver's and another
// driver's sub-orders, a sub-order of another branch's order, finished orders, 45 wallet
// transactions (three pages) and the collect code COLLECT-2024.
[[nodiscard]] std::shared_ptr<tavrin::testing::DeliveryBackendState> demoDeliveryDay();

// Serves the day on the driver's routes; the on-site takeover through the back office's
// assignment route, whose routes are installed first.
std::shared_ptr<tavrin::testing::DeliveryBackendState> installDeliveryDevRoutes(tavrin::testing::FakeBackend& backend,
                                                                                tavrin::testing::OrdersBackendState* orders);

// The driver's orders, sub-orders, wallet and id sequences as the saved day keeps them.
[[nodiscard]] QJsonObject deliveryDayToJson(const tavrin::testing::DeliveryBackendState& state);
void deliveryDayFromJson(const QJsonObject& saved, tavrin::testing::DeliveryBackendState& state);

// The delivery part of POST /_dev/trigger: {"delivery": {"id": 3002, "status": "on the way"}}
// moves a stored order (or, with "sub_order": true, a sub-order) and pushes its live change on
// the channels the driver's computers hear (demoPersonalChannels; "channel" names one).
struct DeliveryTriggerResult {
    std::optional<QString> error;
    QJsonObject answer;
};
DeliveryTriggerResult triggerDeliveryChange(tavrin::testing::DeliveryBackendState& state, tavrin::testing::FakePusherServer& pusher,
                                            const QJsonObject& request);

// The demo account is a driver who may also sell and fulfil orders: its function type is "driver"
// and lets it deliver orders, so a computer set up for personal use shows the landing's driver
// counters and the "Order Delivery" and "Wallet" tiles over the driver's day.
void allowDemoOrderDelivery(tavrin::testing::SessionBackend& session);
