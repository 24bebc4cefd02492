/*
 * Turns live order and customer queries into entities for a subscriber: each method starts a
 * database watch, wraps the caller's sink in a mapping callback and returns a handle whose end
 * also ends the query. Rows are mapped inside that callback, and a database error reaches the sink
 * as a local failure in place of a value. Order mapping also needs the injected clock, which is
 * read when a row is mapped, not when the watch starts.
 */
#include "features/point_of_sale/data/datasources/pos_order_local_data_source.h"

#include "features/point_of_sale/data/datasources/local_watch.h"
#include "features/point_of_sale/data/mappers/pos_mappers.h"
#include "features/point_of_sale/data/mappers/pos_order_mappers.h"

namespace tavrin::pos {

namespace {

// Row can't be deduced from the arguments, so callers name Row and Entity, while Map is deduced
// and may be a lambda or a plain function pointer.
template <class Row, class Entity, class Map>
std::function<void(const db::DbResult<std::vector<Row>>&)> mappedList(ListSink<Entity> sink, Map map)
{
    return [sink = std::move(sink), map](const db::DbResult<std::vector<Row>>& rows) {
        if (!rows) {
            sink(fail(localFailure(rows.error())));
            return;
        }
        std::vector<Entity> out;
        out.reserve(rows->size());
        for (const Row& r : *rows)
            out.push_back(map(r));
        sink(out);
    };
}

} // namespace

WatchHandle PosOrderLocalDataSource::watchAllOrders(QObject* context, ListSink<PosOrderEntity> sink)
{
    // The callback gets its own copy of the clock and so holds no pointer to this object.
    auto now = m_now;
    return fromDatabase(m_orders.watchAllOrders(context, mappedList<db::OrderWithCustomer, PosOrderEntity>(
                                                std::move(sink), [now](const db::OrderWithCustomer& r) {
                                                    return OrderWithCustomerToEntity::toEntity(r, now());
                                                })));
}

WatchHandle PosOrderLocalDataSource::watchOrderById(qint64 orderId, QObject* context,
                                                        ValueSink<std::optional<PosOrderEntity>> sink)
{
    auto now = m_now;
    return fromDatabase(m_orders.watchOrderWithCustomer(
        orderId, context, [sink = std::move(sink), now](const db::DbResult<std::optional<db::OrderWithCustomer>>& row) {
            // There are two levels here: the outer result tells whether the query worked, the
            // inner optional whether the order exists. An order that is not there is delivered as
            // an empty value, not as a failure.
            if (!row) {
                sink(fail(localFailure(row.error())));
                return;
            }
            std::optional<PosOrderEntity> order;
            if (*row)
                order = OrderWithCustomerToEntity::toEntity(**row, now());
            sink(order);
        }));
}

WatchHandle PosOrderLocalDataSource::watchOrderItems(qint64 orderId, QObject* context, ListSink<PosOrderDetailsEntity> sink)
{
    return fromDatabase(m_orders.watchOrderItems(orderId, context,
                                    mappedList<db::OrderItemWithCatalogName, PosOrderDetailsEntity>(
                                        std::move(sink), &OrderItemToPosEntity::toEntity)));
}

WatchHandle PosOrderLocalDataSource::watchOrderTenders(qint64 orderId, QObject* context, ListSink<TenderEntity> sink)
{
    return fromDatabase(m_orders.watchOrderTenders(
        orderId, context, mappedList<db::OrderTender, TenderEntity>(std::move(sink), &OrderTenderToEntity::toEntity)));
}

WatchHandle PosOrderLocalDataSource::watchCustomers(QObject* context, ListSink<PosCustomerEntity> sink)
{
    std::function<std::vector<db::Customer>(db::Executor&)> query = [](db::Executor& ex) {
        return ex.selectRows(QStringLiteral("SELECT * FROM customers"), {}, &db::CustomersTable::map);
    };
    // The watch follows the tables named here, so a query that comes to read another table has to
    // list it too.
    return fromDatabase(m_db.watch<std::vector<db::Customer>>(
        {QStringLiteral("customers")}, std::move(query), context,
        mappedList<db::Customer, PosCustomerEntity>(std::move(sink), &CustomerToPosEntity::toEntity)));
}

} // namespace tavrin::pos
