#pragma once

#include "features/delivery/domain/entities/delivery_entities.h"

#include <QDateTime>
#include <QJsonValue>

namespace tavrin::delivery {

// The driver's replies read whole or not at all: a required key missing or null, a value of the
// wrong kind or an unknown "order_type" anywhere throws DecodeError naming the path to it. The
// entities come out mapped: missing dates are `now`, missing totals "0", positions dropped.
namespace wire {

[[nodiscard]] OrderResponseEntity orderResponse(const QJsonValue& body, const QDateTime& now);
[[nodiscard]] Order order(const QJsonValue& body, const QDateTime& now);
[[nodiscard]] SubOrder subOrder(const QJsonValue& body, const QDateTime& now);
[[nodiscard]] Wallet wallet(const QJsonValue& body, const QDateTime& now);
// Lacking "data" or "order" is no error; lacking "message" or "status" is.
[[nodiscard]] DriverActionResponse driverActionResponse(const QJsonValue& body);

// An ISO 8601 date-time made local; none for an empty or unreadable text.
[[nodiscard]] std::optional<QDateTime> parseDate(const QString& text);

} // namespace wire

} // namespace tavrin::delivery
