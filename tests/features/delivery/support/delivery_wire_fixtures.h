/*
 * Builds nested JSON values bottom up: localized labels and places go into shipping, shipping and
 * items into orders and sub-orders, sub-orders into groups, and orders or groups into the two
 * lists of an active orders reply. Wallet replies and action replies are built separately. Nothing
 * is shared between calls, so a test may change one object without touching the next. Parameters
 * cover what tests vary; the rest is fixed.
 */
#pragma once
// Driver orders as the backend writes them, for the decoding, data and container tests.

#include "features/delivery/domain/entities/delivery_entities.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tavrin::delivery::testing {

inline QJsonObject labels(const QString& en, const QString& ar) { return {{"en", en}, {"ar", ar}}; }

// The id also goes into the names, so place 7 reads "Place 7". `city` and `district` set the
// English names only; the Arabic ones stay fixed.
inline QJsonObject locationJson(qint64 id, const QString& city = QStringLiteral("Riyadh"),
                                const QString& district = QStringLiteral("Olaya"))
{
    return {{"id", id},
            {"name", labels(QStringLiteral("Place %1").arg(id), QStringLiteral("مكان %1").arg(id))},
            {"address", QJsonObject{{"latitude", 24.7},
                                    {"longitude", 46.6},
                                    {"city", QJsonObject{{"arabic_name", "الرياض"}, {"english_name", city}}},
                                    {"district", QJsonObject{{"arabic_name", "العليا"}, {"english_name", district}}}}}};
}

// The two ids differ by default, so a decoder that swaps pickup and dropoff shows.
inline QJsonObject shippingJson(qint64 pickup = 1, qint64 dropoff = 2)
{
    return {{"pickup_location", locationJson(pickup)}, {"dropoff_location", locationJson(dropoff)}};
}

inline QJsonObject itemJson(qint64 id)
{
    return {{"id", id}, {"name", QStringLiteral("Item %1").arg(id)}, {"sku", "SKU"}, {"quantity", 2}};
}

// The one status fills both languages. The single item takes its id from the sub-order, ten times
// as large: sub-order 11 holds item 110, so sub-orders with different ids never share an item.
inline QJsonObject subOrderJson(qint64 id, const QString& reference, qint64 orderId, const QString& status,
                                const QString& updatedAt = QStringLiteral("2026-01-15T09:00:00Z"))
{
    return {{"id", id},
            {"localized_status", labels(status, status)},
            {"order_reference_number", reference},
            {"order_id", orderId},
            {"shipping", shippingJson()},
            {"created_at", "2026-01-15T08:00:00Z"},
            {"updated_at", updatedAt},
            {"items", QJsonArray{itemJson(id * 10)}},
            {"shipping_details_updated_at", "2026-01-15T08:00:00Z"}};
}

// `status` lands in three places, both localized labels and the name in `latest_status`, so they
// agree. The default `updatedAt` is an hour after the creation time.
inline QJsonObject orderJson(qint64 id, const QString& reference, const QString& status,
                             const QString& payment = QString::fromLatin1(kCashOnDelivery),
                             const QString& updatedAt = QStringLiteral("2026-01-15T09:00:00Z"))
{
    return {{"order_type", "order"},
            {"localized_payment_method", labels(payment, payment)},
            {"payment_method", payment},
            {"shipping_method", "Home Delivery"},
            {"total_price", "150.00"},
            {"created_at", "2026-01-15T08:00:00Z"},
            {"updated_at", updatedAt},
            {"shipping", shippingJson()},
            {"customer", QJsonObject{{"name", "Sara Ali"}, {"phone_number", "0500000000"}}},
            {"latest_status", QJsonObject{{"id", 1}, {"name", status}, {"changed_by", "system"}, {"reason", ""}, {"order_id", id}}},
            {"shipping_details_updated_at", "2026-01-15T08:00:00Z"},
            {"id", id},
            {"reference_number", reference},
            {"localized_status", labels(status, status)}};
}

// The order type "sub" sets a group apart from a single order's "order". The reference is not
// copied into `subs`; the caller gives the same one to `subOrderJson`.
inline QJsonObject groupJson(const QString& reference, const QJsonArray& subs)
{
    return {{"order_type", "sub"}, {"reference_number", reference}, {"orders", subs}};
}

inline QJsonObject activeOrdersJson(const QJsonArray& withAction, const QJsonArray& withoutAction,
                                    const QJsonArray& statuses = {})
{
    return {{"all_orders_with_action", withAction},
            {"all_orders_without_action", withoutAction},
            {"statistics", QJsonValue::Null},
            {"wallet_balance", QJsonObject{{"active_total", 0}, {"active_collected", 0}, {"inactive_total", 40}}},
            {"statuses", statuses}};
}

inline QJsonObject actionReply(const QJsonObject& extra = {}, const QJsonObject& message = labels("Done", "تم"))
{
    QJsonObject r{{"message", message}, {"status", "success"}};
    // `insert` replaces a key that is there already, so `extra` wins: passing a "status" overrides
    // "success", and other keys are added beside it.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        r.insert(it.key(), it.value());
    return r;
}

// `next` is a JSON value, so it can hold a page address or null. The totals and the page number
// stay the same whatever `transactions` holds.
inline QJsonObject walletJson(const QJsonArray& transactions, const QJsonValue& next, double cash = 12.5)
{
    return {{"balance", "100.00 SAR"},
            {"cash", cash},
            {"credit", 3},
            {"transactions", transactions},
            {"pagination", QJsonObject{{"total", 40}, {"per_page", 20}, {"current_page", 1}, {"next_page_url", next}}}};
}

// Only the id varies, enough to tell transactions of several pages apart.
inline QJsonObject transactionJson(qint64 id)
{
    return {{"facilitated_by", "Store"}, {"type", "credit"}, {"transaction_id", id}, {"account_type", "cash"},
            {"order_id", 77}, {"date", "2026-01-15T09:00:00Z"}, {"amount", "10.00"}};
}

} // namespace tavrin::delivery::testing
