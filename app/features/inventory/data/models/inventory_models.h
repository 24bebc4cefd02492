#pragma once

#include "features/inventory/domain/entities/inventory_entities.h"

#include <QJsonValue>

#include <optional>

namespace tavrin::inventory {

// Decoders of the inventory's answers; each throws DecodeError naming the key that broke, which
// the one way to the backend turns into the undecodable-answer failure.

// "data" of a page: "stock_list" (when present and not null) or "items", and "pagination".
[[nodiscard]] QJsonValue inventoryListHook(const QJsonValue& data);
// One item: "item_id" falls back to "id"; "image" is the cleaned "image_view_url", else "image".
[[nodiscard]] QJsonValue inventoryItemHook(const QJsonValue& item);

[[nodiscard]] InventoryItemEntity decodeInventoryItem(const QJsonValue& item);
// A category whose name has neither text is none; so is a parent of that kind.
[[nodiscard]] std::optional<InventoryCategoryEntity> decodeCategoryOrNull(const QJsonValue& category);
// A page of stock or of the source catalogue: {"status", "message", "data"}.
[[nodiscard]] InventoryResponseEntity decodeInventoryResponse(const QJsonValue& body);
// The filter lists answer: {"status", "message", "data"}.
[[nodiscard]] StockFilterListsEntity decodeStockFilterLists(const QJsonValue& body);

} // namespace tavrin::inventory
