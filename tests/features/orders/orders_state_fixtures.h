/*
 * Short builders and readers for tests of the orders state. Orders, page metadata and tab counts
 * are built with only the fields a test cares about, loaded() joins orders and metadata into a
 * list, and ids() and totalOf() reduce a list to plain values to compare.
 */
#pragma once

#include "features/orders/view/state/orders_state.h"

#include <memory>

namespace tavrin::orders::testing {

inline OrderPtr mainOrder(qint64 id, const QString& status, bool full = false,
                          std::optional<QString> shipping = std::nullopt)
{
    // Filled in before the order is made, because the order takes ownership and is const from then
    // on.
    auto details = std::make_unique<MainOrderDetails>();
    details->shippingMethod = std::move(shipping);
    details->customer.fullName = QStringLiteral("Noura Al-Harbi");
    return std::make_shared<const OrderEntity>(id, std::nullopt, status, Labels{}, QDateTime(QDate(2026, 1, 15), QTime(9, 0)),
                                               QList<OrderItemEntity>{}, std::move(details), std::nullopt, full);
}

inline OrderPtr subOrder(qint64 id, const QString& status, bool full = false)
{
    // Every order carries the same creation time, so tests can't tell them apart by date.
    return std::make_shared<const OrderEntity>(id, std::nullopt, status, Labels{}, QDateTime(QDate(2026, 1, 15), QTime(9, 0)),
                                               QList<OrderItemEntity>{}, std::make_unique<SubOrderDetails>(), std::nullopt,
                                               full);
}

inline std::shared_ptr<OrderPaginationEntity> page(std::optional<qint64> ordersTotal,
                                                   std::optional<qint64> subOrdersTotal = std::nullopt,
                                                   std::optional<QString> ordersNext = std::nullopt,
                                                   std::optional<QString> subOrdersNext = std::nullopt)
{
    auto p = std::make_shared<OrderPaginationEntity>();
    // An absent total stays distinct from zero: page(5) gives five orders and an unknown number of
    // sub-orders.
    p->ordersTotal = ordersTotal;
    p->subOrdersTotal = subOrdersTotal;
    p->ordersNextCursor = std::move(ordersNext);
    p->subOrdersNextCursor = std::move(subOrdersNext);
    return p;
}

inline OrderList loaded(QList<OrderPtr> items, PageMetaPtr meta = page(std::nullopt))
{
    return OrderList::loaded(std::move(items), std::move(meta));
}

inline QList<std::pair<qint64, OrderType>> ids(const OrderList& list)
{
    QList<std::pair<qint64, OrderType>> out;
    // The type goes with the id, so order 5 and sub-order 5 remain different entries. List order
    // is kept.
    for (const OrderPtr& o : list.itemsOrEmpty())
        out << std::pair{o->id, o->type};
    return out;
}

inline std::optional<qint64> totalOf(const OrderList& list, OrderType kind)
{
    const auto* m = dynamic_cast<const OrderPaginationEntity*>(list.meta().get());
    // Missing metadata and metadata of another type both end here, and look the same as an unknown
    // total.
    if (!m)
        return std::nullopt;
    return kind == OrderType::subOrder ? m->subOrdersTotal : m->ordersTotal;
}

inline TabCounts counts(std::initializer_list<std::pair<const char*, qint64>> entries)
{
    TabCounts c;
    for (const auto& [k, v] : entries)
        c.set(QString::fromLatin1(k), v);
    return c;
}

} // namespace tavrin::orders::testing
