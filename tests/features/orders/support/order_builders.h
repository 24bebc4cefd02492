/*
 * Builds immutable shared orders for tests from a few chosen fields. A test chains setters on an
 * OrderSeed, then mainOrder or subOrder creates the matching details, lets an optional callback
 * change them while they are still mutable, and hands both to makeOrder, which constructs the
 * const entity.
 */
#pragma once

#include "features/orders/domain/entities/order_entities.h"

#include <functional>
#include <memory>

namespace tavrin::orders::testing {

// Orders as the decoders hand them over, with only what a test sets.
struct OrderSeed {
    qint64 id = 1;
    QString status = QStringLiteral("pending");
    Labels localizedStatus;
    QDateTime createdAt;
    std::optional<QDateTime> statusChangedAt;
    std::optional<QString> qr;
    QList<OrderItemEntity> items;

    // The setters return the seed by reference, so a chain on a temporary must be used or copied
    // within the same expression.
    OrderSeed& withId(qint64 v) { id = v; return *this; }
    OrderSeed& withStatus(const QString& v) { status = v; return *this; }
    OrderSeed& withLocalizedStatus(const Labels& v) { localizedStatus = v; return *this; }
    OrderSeed& withCreatedAt(const QDateTime& v) { createdAt = v; return *this; }
    OrderSeed& withStatusChangedAt(const QDateTime& v) { statusChangedAt = v; return *this; }
    OrderSeed& withQr(const QString& v) { qr = v; return *this; }
    OrderSeed& withItems(const QList<OrderItemEntity>& v) { items = v; return *this; }
};

inline OrderPtr makeOrder(const OrderSeed& seed, std::unique_ptr<const OrderDetails> details)
{
    std::optional<StatusEntry> entry;
    // Without a status time the order gets no status entry at all, rather than an entry holding an
    // empty time.
    if (seed.statusChangedAt)
        entry = StatusEntry{seed.statusChangedAt};
    return std::make_shared<const OrderEntity>(seed.id, seed.qr, seed.status, seed.localizedStatus, seed.createdAt,
                                               seed.items, std::move(details), entry, true);
}

inline OrderPtr mainOrder(const OrderSeed& seed, const std::function<void(MainOrderDetails&)>& fill = {})
{
    auto d = std::make_unique<MainOrderDetails>();
    // An empty std::function tests false, and calling it would throw, so the details then keep
    // their defaults.
    if (fill)
        fill(*d);
    return makeOrder(seed, std::move(d));
}

inline OrderPtr subOrder(const OrderSeed& seed, const std::function<void(SubOrderDetails&)>& fill = {})
{
    auto d = std::make_unique<SubOrderDetails>();
    if (fill)
        fill(*d);
    return makeOrder(seed, std::move(d));
}

inline Labels labels(const QString& en, const QString& ar) { return Labels{{"en", en}, {"ar", ar}}; }

inline OrderItemEntity item(qint64 id, qint64 quantity, const Labels& name)
{
    OrderItemEntity i;
    i.id = id;
    i.quantity = quantity;
    i.name = name;
    return i;
}

} // namespace tavrin::orders::testing
