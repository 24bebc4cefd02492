#pragma once

#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/fake_pusher_server.h"
#include "support/fake_backend/orders_routes.h"

#include <QJsonObject>
#include <memory>
#include <optional>

// A demo day of online orders for the demo store (Olaya Main Street): orders in every status tab,
// sub-orders of both kinds (one prepared at another branch), orders and sub-orders in every status
// the order actions act on (a driver to assign among them), drivers, receiving branches and
// waybill PDFs. The demo orders' completion code is 4321.
[[nodiscard]] std::shared_ptr<tavrin::testing::OrdersBackendState> demoOrdersDay();

// Serves the demo day on the orders routes of the app's route file.
std::shared_ptr<tavrin::testing::OrdersBackendState> installOrdersDevRoutes(tavrin::testing::FakeBackend& backend);

// The orders and sub-orders with their id sequences, as the saved day keeps them (the branches
// and drivers are the demo's own).
[[nodiscard]] QJsonObject ordersDayToJson(const tavrin::testing::OrdersBackendState& state);
void ordersDayFromJson(const QJsonObject& saved, tavrin::testing::OrdersBackendState& state);

// The orders part of POST /_dev/trigger: {"orders": {"id": 1003, "status": "processing"}} moves a
// stored order (or, with "sub_order": true, a sub-order) and pushes its live change;
// {"orders": {"new": true}} places a new pending order. "type" overrides the change type and
// "channel" the store's channel ("presence-demo"). Answers the pushed payload's type and id, or
// an error text.
struct OrdersTriggerResult {
    std::optional<QString> error;
    QJsonObject answer;
};
OrdersTriggerResult triggerOrderChange(tavrin::testing::OrdersBackendState& state, tavrin::testing::FakePusherServer& pusher,
                                       const QJsonObject& request, const QString& host);
