#pragma once

#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/inventory_routes.h"
#include "support/fake_backend/session_routes.h"

#include <QJsonObject>
#include <memory>
#include <optional>

// The demo store's stock: three pages of items, some low and some out of stock, one inactive,
// item types and categories to filter by, and a source catalogue whose items carry barcodes
// (6281000000011 is milk, 6281000000042 butter).
[[nodiscard]] std::shared_ptr<tavrin::testing::InventoryBackendState> demoInventoryStock();

// Serves the demo stock, and lets the demo user add to it ("create moving stock order") and
// create orders from it ("add location stock").
std::shared_ptr<tavrin::testing::InventoryBackendState> installInventoryDevRoutes(tavrin::testing::FakeBackend& backend,
                                                                                  tavrin::testing::SessionBackend& session);

// The stock and catalogue quantities (and items added to the stock), as the saved day keeps them.
[[nodiscard]] QJsonObject inventoryDayToJson(const tavrin::testing::InventoryBackendState& state);
void inventoryDayFromJson(const QJsonObject& saved, tavrin::testing::InventoryBackendState& state);

// The inventory part of POST /_dev/trigger: {"inventory": {"item_id": 3, "quantity": 0}} sets a
// stock item's quantity. Answers an error text when there is no such item.
std::optional<QString> triggerInventoryChange(tavrin::testing::InventoryBackendState& state, const QJsonObject& request);
