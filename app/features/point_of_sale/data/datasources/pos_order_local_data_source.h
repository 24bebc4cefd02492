#pragma once

#include "core/components/database/src/daos/orders_dao.h"
#include "features/point_of_sale/domain/repositories/pos_order_repository_contract.h"

namespace tavrin::pos {

// The order history's and details' watch queries, and the local customer list, mapped to
// entities. Each sink hears the complete result again after every change of its tables.
class PosOrderLocalDataSource {
public:
    // `now` dates an order stored without a creation time.
    PosOrderLocalDataSource(db::OrdersDao& orders, db::AppDatabase& database, std::function<QDateTime()> now)
        : m_orders(orders), m_db(database), m_now(std::move(now))
    {
    }

    WatchHandle watchAllOrders(QObject* context, ListSink<PosOrderEntity> sink);
    WatchHandle watchOrderById(qint64 orderId, QObject* context, ValueSink<std::optional<PosOrderEntity>> sink);
    WatchHandle watchOrderItems(qint64 orderId, QObject* context, ListSink<PosOrderDetailsEntity> sink);
    WatchHandle watchOrderTenders(qint64 orderId, QObject* context, ListSink<TenderEntity> sink);
    // Every customer row, soft-deleted ones included, in table order.
    WatchHandle watchCustomers(QObject* context, ListSink<PosCustomerEntity> sink);

private:
    db::OrdersDao& m_orders;
    db::AppDatabase& m_db;
    std::function<QDateTime()> m_now;
};

} // namespace tavrin::pos
