// GCC 12 reports a false maybe-uninitialized inside std::variant moves of SqlValue here.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "core/components/database/src/daos/orders_dao.h"

#include "core/components/database/src/daos/sync_dao.h"
#include "core/utils/card_numbers.h"

#include <QUuid>

namespace tavrin::db {

namespace {

// Splits one joined row back into its two records. Both tables have an `id`, so each half is read
// by its table prefix, and these prefixes must match the tables whose columns
// orderWithCustomerSelect() lists.
OrderWithCustomer readOrderWithCustomer(const ResultRow& row)
{
    static const QString orders = QStringLiteral("orders");
    static const QString customers = QStringLiteral("customers");
    // The customer comes first because the struct declares it first; it is optional, as the outer
    // join may have found none.
    return OrderWithCustomer{CustomersTable::mapJoined(row, customers), OrdersTable::map(row, &orders)};
}

// The shared start of both order queries. It ends after the join, so a caller can append its own
// WHERE or ORDER BY. The LEFT OUTER JOIN keeps an order that has no customer, or whose customer is
// not in the table; an inner join would drop it from the lists.
QString orderWithCustomerSelect()
{
    return QStringLiteral("SELECT ") + OrdersTable::info().prefixedColumns() + QStringLiteral(", ")
        + CustomersTable::info().prefixedColumns()
        + QStringLiteral(" FROM orders LEFT OUTER JOIN customers ON customers.id = orders.customer_id");
}

// The tenders that count as money taken in a session: 'approved' and 'idle', with any other status
// left out. A tender knows only its order, so the session is reached through the join. Both tender
// reports use this text and therefore add up the same rows. There is no ORDER BY, so the order of
// the rows is SQLite's choice.
const QString kCollectedTenders = QStringLiteral(
    "SELECT order_tenders.* FROM order_tenders INNER JOIN orders ON orders.id = order_tenders.order_id "
    "WHERE orders.pos_session_id = ? AND order_tenders.status IN ('approved', 'idle')");

} // namespace

QString OrdersDao::redactReceiptData(const QString& receiptData) { return cutCardNumbers(receiptData); }

// The parameters are taken by value because the body fills in ids, keys and times on them; the
// caller's objects stay as they were.
qint64 OrdersDao::createOrderWithStockUpdate(Executor& ex, OrdersCompanion order, std::vector<OrderTendersCompanion> tenders,
                                             std::vector<OrderItemsCompanion> lines, OutboxOpsCompanion outbox)
{
    auto body = [&] {
        // A null id counts as missing too. The outbox row must name the order by the id just
        // drawn, so its entityId is replaced here: an id of -7 gives "-7". When the order brings
        // its own id, entityId stays as the caller set it.
        if (!order.id.present || !order.id.value) {
            order.id = SyncDao::nextLocalId(ex, QStringLiteral("order"));
            outbox.entityId = QString::number(*order.id.value);
        }
        // An absent or null uuid or key becomes an empty string, so the test below needs no case
        // for null.
        const QString uuid = order.uuid.value.value_or(QString());
        const QString key = outbox.idempotencyKey.value.value_or(QString());
        // The order's reference number is refused as a key as well. With uuid "a1" and reference
        // "R-5", the keys "", "a1" and "R-5" are replaced by a fresh UUID, while "k9" is kept.
        if (key.isEmpty() || key == uuid || key == order.referenceNumber.value.value_or(QString()))
            outbox.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The same whole second the column defaults would give, from the database's clock.
        if (!outbox.createdAt.present || !outbox.nextRetryAt.present) {
            // The clock is read once, so the two times are equal when both are missing. A time the
            // caller did set is kept, even when the other one is filled in.
            const QDateTime now = ex.now();
            if (!outbox.createdAt.present)
                outbox.createdAt = now;
            if (!outbox.nextRetryAt.present)
                outbox.nextRetryAt = now;
        }
        // The order goes in before its tenders and lines, since they need the id this insert
        // returns.
        const qint64 orderId = ex.insert(OrdersTable::info(), order);
        for (auto& tender : tenders) {
            // Set for each tender whatever the caller put there, so that no tender can point at
            // another order.
            tender.orderId = orderId;
            if (tender.receiptData.present && tender.receiptData.value)
                tender.receiptData = redactReceiptData(*tender.receiptData.value);
            // The meta copies the receipt data and may carry a PAN of its own; its keys keep their order.
            if (tender.meta.present && tender.meta.value)
                tender.meta = redactReceiptData(*tender.meta.value);
            // Inserted only after both texts have been cut, so the full card numbers do not reach
            // the table through this path.
            ex.insert(OrderTendersTable::info(), tender);
        }
        for (auto& line : lines) {
            line.orderId = orderId;
            ex.insert(OrderItemsTable::info(), line);
        }
        // Written in the same unit as the sale: a failure at any insert leaves neither an order
        // without its outbox row nor an outbox row without its order.
        ex.insert(OutboxOpsTable::info(), outbox);
        return orderId;
    };
    // The caller's transaction is the unit when there is one.
    return ex.transactionDepth() > 0 ? body() : ex.transaction(body);
}

// Writes the order row alone; its tenders, lines and the outbox are left as they are.
void OrdersDao::upsertRemoteOrder(Executor& ex, const OrdersCompanion& order) { ex.upsert(OrdersTable::info(), order); }

// Sorted by id so that repeated reads list the tenders in the same order. An order without
// tenders, or an unknown id, gives an empty list.
std::vector<OrderTender> OrdersDao::orderTenders(Executor& ex, qint64 orderId)
{
    return ex.selectRows(QStringLiteral("SELECT * FROM order_tenders WHERE order_id = ? ORDER BY id ASC"), {orderId},
                         &OrderTendersTable::map);
}

// Pairs each line with the item's present name in the catalogue. The outer join keeps a line whose
// item is null or no longer in `items`; its catalogName is then nullopt.
std::vector<OrderItemWithCatalogName> OrdersDao::orderItems(Executor& ex, qint64 orderId)
{
    static const QString prefix = QStringLiteral("order_items");
    std::vector<OrderItemWithCatalogName> out;
    // The alias fixes the name under which the callback looks the column up; without an AS, SQLite
    // does not promise what a result column is called.
    ex.forEachRow(QStringLiteral("SELECT ") + OrderItemsTable::info().prefixedColumns()
                      + QStringLiteral(", items.name AS \"items.name\" FROM order_items LEFT OUTER JOIN items "
                                       "ON items.id = order_items.item_id WHERE order_items.order_id = ? ORDER BY order_items.id ASC"),
                  {orderId}, [&](const ResultRow& r) {
                      // A monostate is SQL NULL, which must become nullopt here before readText is
                      // asked for a text.
                      const SqlValue name = r.value(QStringLiteral("items.name"));
                      out.push_back({std::holds_alternative<std::monostate>(name) ? std::nullopt
                                                                                   : std::optional<QString>(readText(name)),
                                     OrderItemsTable::map(r, &prefix)});
                  });
    return out;
}

// Newest first and without a limit, so the whole table is read into memory. Orders with the same
// created_at come in no fixed order.
std::vector<OrderWithCustomer> OrdersDao::allOrders(Executor& ex)
{
    std::vector<OrderWithCustomer> out;
    ex.forEachRow(orderWithCustomerSelect() + QStringLiteral(" ORDER BY orders.created_at DESC"), {},
                  [&](const ResultRow& r) { out.push_back(readOrderWithCustomer(r)); });
    return out;
}

// An unknown id leaves the list empty, which singleOrNone turns into nullopt. An order without a
// customer is still found, with only its customer empty.
std::optional<OrderWithCustomer> OrdersDao::orderWithCustomer(Executor& ex, qint64 orderId)
{
    std::vector<OrderWithCustomer> out;
    ex.forEachRow(orderWithCustomerSelect() + QStringLiteral(" WHERE orders.id = ?"), {orderId},
                  [&](const ResultRow& r) { out.push_back(readOrderWithCustomer(r)); });
    return singleOrNone(std::move(out));
}

// Adds up the collected tenders per method. Tenders of cash 10, card 5 and cash 2.5, read in that
// order, give cash 12.5 and then card 5. A session with none gives an empty list.
TenderTotals OrdersDao::getTenderTotalsByMethod(Executor& ex, qint64 sessionId)
{
    TenderTotals totals;
    for (const auto& t : ex.selectRows(kCollectedTenders, {sessionId}, &OrderTendersTable::map)) {
        // A linear search over a list, not a map, keeps the methods in the order they first
        // appeared. Names are compared exactly, so a difference in case makes a second entry.
        auto it = std::find_if(totals.begin(), totals.end(), [&](const auto& e) { return e.first == t.method; });
        if (it == totals.end())
            totals.emplace_back(t.method, t.amount);
        else
            it->second += t.amount;
    }
    return totals;
}

// Like getTenderTotalsByMethod, but split further by card scheme. The lines add up to the same
// money, as both read the same tenders.
std::vector<TenderBreakdownLine> OrdersDao::getDetailedTenderBreakdown(Executor& ex, qint64 sessionId)
{
    std::vector<TenderBreakdownLine> lines;
    for (const auto& t : ex.selectRows(kCollectedTenders, {sessionId}, &OrderTendersTable::map)) {
        // Null, empty and "N/A" in any case all mean that there is no scheme.
        const bool hasScheme = t.cardScheme && !t.cardScheme->isEmpty() && t.cardScheme->toUpper() != QLatin1String("N/A");
        // The label is the grouping key and is also what the line shows as its method: "card" with
        // "VISA" gives "card (VISA)", while "card" with "n/a" stays "card". The scheme keeps its
        // case, so "Visa" and "VISA" make two lines.
        const QString label = hasScheme ? t.method + QStringLiteral(" (") + *t.cardScheme + QLatin1Char(')') : t.method;
        auto it = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.method == label; });
        if (it == lines.end())
            lines.push_back({t.cardScheme, label, t.amount});
        else {
            it->total += t.amount;
            // The last tender of a label decides the scheme kept. Within "card", for instance, a
            // null may replace an earlier "N/A".
            it->cardScheme = t.cardScheme;
        }
    }
    return lines;
}

// Counts discounted orders, not lines. Discounts of 0, 5 and 2.5 give a count of 2 and a total of
// 7.5; the condition drops null amounts along with zero ones.
SessionDiscountSummary OrdersDao::getSessionDiscountSummary(Executor& ex, qint64 sessionId)
{
    const auto rows = ex.select(QStringLiteral("SELECT COUNT(orders.id) AS c, SUM(orders.discount_amount) AS s FROM orders "
                                               "WHERE orders.pos_session_id = ? AND orders.discount_amount > 0.0"),
                                {sessionId});
    // An aggregate without GROUP BY returns one row even when no order matches, so there is a
    // front to read.
    const ResultRow& r = rows.front();
    const SqlValue c = r.value(QStringLiteral("c"));
    const SqlValue s = r.value(QStringLiteral("s"));
    // SUM over no rows is NULL and not 0, hence the check before readReal.
    return {std::holds_alternative<std::monostate>(c) ? 0 : readInteger(c), std::holds_alternative<std::monostate>(s) ? 0.0 : readReal(s)};
}

// Adds up the tax figures of the session's orders; the session id is the only filter. SUM skips
// null amounts.
SessionTaxSummary OrdersDao::getSessionTaxSummary(Executor& ex, qint64 sessionId)
{
    const auto rows = ex.select(QStringLiteral("SELECT SUM(tax_amount) AS t, SUM(subtotal_incl_tax) AS i, SUM(taxable_amount) AS x "
                                               "FROM orders WHERE pos_session_id = ?"),
                                {sessionId});
    // Turns the NULL of an empty or all-null sum into 0.0, so a session without orders reports
    // zeros.
    auto real = [&](const char* name) {
        const SqlValue v = rows.front().value(QString::fromLatin1(name));
        return std::holds_alternative<std::monostate>(v) ? 0.0 : readReal(v);
    };
    // The order follows the struct (tax, taxable, total with tax) and not the SELECT. All three
    // are doubles, so a swap would compile unnoticed.
    return {real("t"), real("x"), real("i")};
}

// Gathers the session's lines with name, SKU and categories from the catalogue. It asks once per
// table with an IN list instead of once per line, then joins the answers in memory.
std::vector<SessionItemLine> OrdersDao::getSessionItemsWithCategories(Executor& ex, qint64 sessionId)
{
    Args orderIds;
    for (const auto& r : ex.select(QStringLiteral("SELECT id FROM orders WHERE pos_session_id = ?"), {sessionId}))
        orderIds.push_back(readInteger(r.value(QStringLiteral("id"))));
    // Without orders there are no lines, so the remaining queries are skipped.
    if (orderIds.empty())
        return {};
    // One bound value per id; SQLite accepts 32766 by default, far above a till session's orders.
    const auto lines = ex.selectRows(QStringLiteral("SELECT * FROM order_items WHERE order_id IN (") + placeholders(orderIds.size())
                                         + QLatin1Char(')'),
                                     orderIds, &OrderItemsTable::map);
    // Each catalogue item is asked for once, however many lines sold it. Lines with item ids 7, 7
    // and null give the list [7], yet all three lines are returned at the end. A null, zero or
    // negative id is not looked up.
    QList<qint64> itemIdList;
    for (const auto& l : lines)
        if (l.itemId && *l.itemId > 0 && !itemIdList.contains(*l.itemId))
            itemIdList << *l.itemId;
    QHash<qint64, QString> names, skus;
    QHash<qint64, QStringList> categories;
    if (!itemIdList.isEmpty()) {
        Args ids(itemIdList.begin(), itemIdList.end());
        for (const auto& item : ex.selectRows(QStringLiteral("SELECT * FROM items WHERE id IN (") + placeholders(ids.size())
                                                  + QLatin1Char(')'),
                                              ids, &ItemsTable::map)) {
            names.insert(item.id, item.name);
            if (item.sku)
                skus.insert(item.id, *item.sku);
        }
        // One row per pair of item and category, so an item in two categories gathers two names.
        // With no ORDER BY, their order is not fixed.
        for (const auto& r : ex.select(QStringLiteral("SELECT category_items.item_id AS item_id, categories.name AS name FROM category_items "
                                                      "INNER JOIN categories ON categories.id = category_items.category_id "
                                                      "WHERE category_items.item_id IN (")
                                           + placeholders(ids.size()) + QLatin1Char(')'),
                                       ids))
            categories[readInteger(r.value(QStringLiteral("item_id")))] << readText(r.value(QStringLiteral("name")));
    }
    std::vector<SessionItemLine> out;
    out.reserve(lines.size());
    for (const auto& l : lines) {
        SessionItemLine line;
        line.item = l;
        // The same test as when the ids were gathered; a line that fails it keeps empty catalogue
        // fields.
        if (l.itemId && *l.itemId > 0) {
            // Checked with contains first, because value() on a missing key would give an empty
            // name where nullopt has to say that the item was not found.
            if (names.contains(*l.itemId))
                line.catalogName = names.value(*l.itemId);
            if (skus.contains(*l.itemId))
                line.sku = skus.value(*l.itemId);
            // An item without categories gets an empty list.
            line.categoryNames = categories.value(*l.itemId);
        }
        out.push_back(std::move(line));
    }
    return out;
}

// The asynchronous form. The arguments move into the closure, which has to own them because the
// job can outlive this call.
QCoro::Task<DbResult<qint64>> OrdersDao::createOrderWithStockUpdate(OrdersCompanion order, std::vector<OrderTendersCompanion> tenders,
                                                                    std::vector<OrderItemsCompanion> lines, OutboxOpsCompanion outbox)
{
    return m_db.run<qint64>([order = std::move(order), tenders = std::move(tenders), lines = std::move(lines),
                             outbox = std::move(outbox)](Executor& ex) {
        // The lambda is not mutable, so its captures are const and are copied into the by-value
        // parameters, where the body may change them.
        return createOrderWithStockUpdate(ex, order, tenders, lines, outbox);
    });
}
QCoro::Task<DbResult<void>> OrdersDao::upsertRemoteOrder(OrdersCompanion order)
{
    return m_db.run<void>([order = std::move(order)](Executor& ex) { upsertRemoteOrder(ex, order); });
}
WatchHandle OrdersDao::watchOrderTenders(qint64 orderId, QObject* context,
                                         std::function<void(const DbResult<std::vector<OrderTender>>&)> onResult)
{
    return m_db.watch<std::vector<OrderTender>>({QStringLiteral("order_tenders")},
                                                [orderId](Executor& ex) { return orderTenders(ex, orderId); }, context,
                                                std::move(onResult));
}
// `items` is named as well because the catalogue name shown with a line comes from there.
WatchHandle OrdersDao::watchOrderItems(qint64 orderId, QObject* context,
                                       std::function<void(const DbResult<std::vector<OrderItemWithCatalogName>>&)> onResult)
{
    return m_db.watch<std::vector<OrderItemWithCatalogName>>({QStringLiteral("order_items"), QStringLiteral("items")},
                                                             [orderId](Executor& ex) { return orderItems(ex, orderId); },
                                                             context, std::move(onResult));
}
// `customers` is named as well, since each result carries the customer's data beside the order.
WatchHandle OrdersDao::watchAllOrders(QObject* context, std::function<void(const DbResult<std::vector<OrderWithCustomer>>&)> onResult)
{
    return m_db.watch<std::vector<OrderWithCustomer>>({QStringLiteral("orders"), QStringLiteral("customers")},
                                                      [](Executor& ex) { return allOrders(ex); }, context, std::move(onResult));
}
WatchHandle OrdersDao::watchOrderWithCustomer(qint64 orderId, QObject* context,
                                              std::function<void(const DbResult<std::optional<OrderWithCustomer>>&)> onResult)
{
    return m_db.watch<std::optional<OrderWithCustomer>>({QStringLiteral("orders"), QStringLiteral("customers")},
                                                        [orderId](Executor& ex) { return orderWithCustomer(ex, orderId); },
                                                        context, std::move(onResult));
}
QCoro::Task<DbResult<TenderTotals>> OrdersDao::getTenderTotalsByMethod(qint64 sessionId)
{
    return m_db.run<TenderTotals>([sessionId](Executor& ex) { return getTenderTotalsByMethod(ex, sessionId); });
}
QCoro::Task<DbResult<SessionDiscountSummary>> OrdersDao::getSessionDiscountSummary(qint64 sessionId)
{
    return m_db.run<SessionDiscountSummary>([sessionId](Executor& ex) { return getSessionDiscountSummary(ex, sessionId); });
}
QCoro::Task<DbResult<std::vector<TenderBreakdownLine>>> OrdersDao::getDetailedTenderBreakdown(qint64 sessionId)
{
    return m_db.run<std::vector<TenderBreakdownLine>>([sessionId](Executor& ex) { return getDetailedTenderBreakdown(ex, sessionId); });
}
QCoro::Task<DbResult<SessionTaxSummary>> OrdersDao::getSessionTaxSummary(qint64 sessionId)
{
    return m_db.run<SessionTaxSummary>([sessionId](Executor& ex) { return getSessionTaxSummary(ex, sessionId); });
}
// All the queries behind the lines run inside this one job on the worker.
QCoro::Task<DbResult<std::vector<SessionItemLine>>> OrdersDao::getSessionItemsWithCategories(qint64 sessionId)
{
    return m_db.run<std::vector<SessionItemLine>>([sessionId](Executor& ex) { return getSessionItemsWithCategories(ex, sessionId); });
}

} // namespace tavrin::db
