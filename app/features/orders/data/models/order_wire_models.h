#pragma once

#include "core/failures/decode_error.h"
#include "core/state/request/paged_async.h"
#include "features/orders/domain/entities/order_entities.h"

#include <QJsonObject>
#include <QJsonValue>

namespace tavrin::orders {

// The orders endpoints' bodies read into the order model. Each key has one reading rule:
// text takes the text form of any value, a whole number rounds a number or a numeric text
// (halves away from zero), a flag is true for a non-zero number or the text "true", a time is
// an ISO 8601 text (UTC with a zone, local without) or epoch milliseconds (local). A missing or
// null key is missing; a missing required key or a value that breaks its rule fails the whole
// body with a DecodeError naming the record and the key.
namespace wire {

// Folds the two halves of a list body ("order_info", "sub_order_info") into one flat body:
// main orders first, each half's cursor from its own "pagination". A value that is not an
// object passes unchanged.
[[nodiscard]] QJsonValue ordersListBeforeDecode(const QJsonValue& body);

// Status wire value to count: numbers cut toward zero, texts read as whole numbers, the rest
// dropped. A value that is not an object gives an empty map.
[[nodiscard]] StatusCounts statusCounts(const QJsonValue& value);

// Throwing readers; `full` marks an order read from a complete order document.
[[nodiscard]] OrderPtr mainOrder(const QJsonValue& v, bool full);
[[nodiscard]] OrderPtr subOrder(const QJsonValue& v, bool full);
// By its "order_type": "order" or "sub_order", anything else fails.
[[nodiscard]] OrderPtr orderByType(const QJsonValue& v, bool full);
[[nodiscard]] OrderItemEntity orderItem(const QJsonValue& v);
[[nodiscard]] DriverEntity driver(const QJsonValue& v);

} // namespace wire

// A page of an order list, after the list hook; entries are not full.
[[nodiscard]] Result<OrderResponseEntity> decodeOrderPage(const QJsonValue& body);
// The answer of an order operation; its order is full.
[[nodiscard]] Result<OrderUpdateResponseEntity> decodeOrderUpdate(const QJsonValue& body);
// The order detail: the body's "data", or the body itself when it carries "order_type".
[[nodiscard]] Result<OrderPtr> decodeOrderDetail(const QJsonValue& body);
// A live frame's main order or sub-order; full.
[[nodiscard]] Result<OrderPtr> decodeMainOrderFrame(const QJsonValue& order);
[[nodiscard]] Result<OrderPtr> decodeSubOrderFrame(const QJsonValue& order);
// A page of the location's drivers; more exist exactly when "next_page_url" is present.
[[nodiscard]] Result<Paginated<DriverEntity>> decodeDriversPage(const QJsonValue& body);

} // namespace tavrin::orders
