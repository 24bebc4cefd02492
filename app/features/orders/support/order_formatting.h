#pragma once

#include "features/orders/domain/entities/order_config_entity.h"
#include "features/orders/domain/entities/order_entities.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrin::orders {

// What every derived order text depends on: the language and the device's wall clock. The
// screens build it from their widget's language and the app's clock.
struct FormatContext {
    bool arabic = false;
    QDateTime now;
    [[nodiscard]] QString tx(const QString& en, const QString& ar) const { return arabic ? ar : en; }
};

// An amount as shown: two decimals; a text that is no finite number is unavailable ("—"), never 0.00.
[[nodiscard]] QString amountText(const QString& text);
// The same, or `missing` when there is no text at all.
[[nodiscard]] QString amountText(const std::optional<QString>& text, const QString& missing);

// "#ORD-12" / "#SUB-7".
[[nodiscard]] QString orderRef(const OrderEntity& order, const FormatContext& ctx);
// "Order-12-Waybill" / "Sub Order-7-Waybill".
[[nodiscard]] QString orderDocumentTitle(const OrderEntity& order, const FormatContext& ctx);
// "Today", "Yesterday", else the day as d-M-y.
[[nodiscard]] QString orderDate(const QDateTime& time, const FormatContext& ctx);
// The day word or date, then the time of day with its day period.
[[nodiscard]] QString orderDateTime(const QDateTime& time, const FormatContext& ctx);
// "Now", "10 min ago", "2 hr ago", "Yesterday", else the short weekday and the date.
[[nodiscard]] QString orderDayLabel(const QDateTime& time, const FormatContext& ctx);
// "Now", "45 min", "2 hr", "2 hr 5 min".
[[nodiscard]] QString orderElapsedSince(const QDateTime& time, const FormatContext& ctx);
// A coarse duration for card flags: "12 sec", "5 min", "3 hr", "4 d", "2 mo", "1 y".
[[nodiscard]] QString elapsedText(qint64 seconds, bool arabic);

// The map's text for the active language, else for the other one, else `fallback`.
[[nodiscard]] QString localizedMap(const std::optional<QJsonObject>& map, const FormatContext& ctx,
                                   const QString& fallback = {});
[[nodiscard]] QString localizedStatusLabel(const std::optional<OrderStatusDef>& def,
                                           const std::optional<QJsonObject>& map, const FormatContext& ctx,
                                           const QString& fallback = {});
[[nodiscard]] QString orderTabLabel(const OrderTabDef& tab, const FormatContext& ctx);

} // namespace tavrin::orders
