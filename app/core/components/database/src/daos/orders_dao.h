#pragma once

#include "core/components/database/src/daos/dao_support.h"

#include <QMap>

namespace tavrin::db {

struct OrderItemWithCatalogName {
    std::optional<QString> catalogName;
    OrderItem orderItem;
    bool operator==(const OrderItemWithCatalogName&) const = default;
};

struct OrderWithCustomer {
    std::optional<Customer> customer;
    Order order;
    bool operator==(const OrderWithCustomer&) const = default;
};

struct SessionDiscountSummary {
    qint64 count = 0;
    double total = 0.0;
    bool operator==(const SessionDiscountSummary&) const = default;
};

struct TenderBreakdownLine {
    std::optional<QString> cardScheme;
    QString method;
    double total = 0.0;
    bool operator==(const TenderBreakdownLine&) const = default;
};

struct SessionTaxSummary {
    double taxAmount = 0.0;
    double taxableAmount = 0.0;
    double totalInclTax = 0.0;
    bool operator==(const SessionTaxSummary&) const = default;
};

struct SessionItemLine {
    std::optional<QString> catalogName;
    QStringList categoryNames;
    OrderItem item;
    std::optional<QString> sku;
    bool operator==(const SessionItemLine&) const = default;
};

// Method text to total, in the order the methods first appeared.
using TenderTotals = std::vector<std::pair<QString, double>>;

// Point-of-sale orders with their lines and tenders.
class OrdersDao {
public:
    explicit OrdersDao(AppDatabase& db) : m_db(db) {}

    // The one write of a sale: order, tenders, lines and outbox row in one transaction.
    // An order without `id` takes the next temporary negative id (never one used before); an
    // outbox row without its own idempotency key (absent, empty, or the order's uuid) gets a
    // fresh UUID v4. PAN fields of tender receipt data are cut to their last four digits.
    // Returns the order id.
    QCoro::Task<DbResult<qint64>> createOrderWithStockUpdate(OrdersCompanion order, std::vector<OrderTendersCompanion> tenders,
                                                             std::vector<OrderItemsCompanion> lines, OutboxOpsCompanion outbox);
    QCoro::Task<DbResult<void>> upsertRemoteOrder(OrdersCompanion order);

    WatchHandle watchOrderTenders(qint64 orderId, QObject* context,
                                  std::function<void(const DbResult<std::vector<OrderTender>>&)> onResult);
    WatchHandle watchOrderItems(qint64 orderId, QObject* context,
                                std::function<void(const DbResult<std::vector<OrderItemWithCatalogName>>&)> onResult);
    WatchHandle watchAllOrders(QObject* context, std::function<void(const DbResult<std::vector<OrderWithCustomer>>&)> onResult);
    WatchHandle watchOrderWithCustomer(qint64 orderId, QObject* context,
                                       std::function<void(const DbResult<std::optional<OrderWithCustomer>>&)> onResult);

    QCoro::Task<DbResult<TenderTotals>> getTenderTotalsByMethod(qint64 sessionId);
    QCoro::Task<DbResult<SessionDiscountSummary>> getSessionDiscountSummary(qint64 sessionId);
    QCoro::Task<DbResult<std::vector<TenderBreakdownLine>>> getDetailedTenderBreakdown(qint64 sessionId);
    QCoro::Task<DbResult<SessionTaxSummary>> getSessionTaxSummary(qint64 sessionId);
    QCoro::Task<DbResult<std::vector<SessionItemLine>>> getSessionItemsWithCategories(qint64 sessionId);

    // Worker-side forms.
    // Inside the caller's transaction when there is one, without a savepoint of its own (a
    // savepoint journals every page the sale touches): a failure throws and the caller's
    // transaction is rolled back with it.
    static qint64 createOrderWithStockUpdate(Executor& ex, OrdersCompanion order, std::vector<OrderTendersCompanion> tenders,
                                             std::vector<OrderItemsCompanion> lines, OutboxOpsCompanion outbox);
    static void upsertRemoteOrder(Executor& ex, const OrdersCompanion& order);
    static std::vector<OrderTender> orderTenders(Executor& ex, qint64 orderId);
    static std::vector<OrderItemWithCatalogName> orderItems(Executor& ex, qint64 orderId);
    static std::vector<OrderWithCustomer> allOrders(Executor& ex);
    static std::optional<OrderWithCustomer> orderWithCustomer(Executor& ex, qint64 orderId);
    static TenderTotals getTenderTotalsByMethod(Executor& ex, qint64 sessionId);
    static SessionDiscountSummary getSessionDiscountSummary(Executor& ex, qint64 sessionId);
    static std::vector<TenderBreakdownLine> getDetailedTenderBreakdown(Executor& ex, qint64 sessionId);
    static SessionTaxSummary getSessionTaxSummary(Executor& ex, qint64 sessionId);
    static std::vector<SessionItemLine> getSessionItemsWithCategories(Executor& ex, qint64 sessionId);

    // Receipt data (or a tender's meta) with every card number cut to its last four digits
    // (cutCardNumbers); the tender's receipt data and meta are both stored through it.
    static QString redactReceiptData(const QString& receiptData);

private:
    AppDatabase& m_db;
};

} // namespace tavrin::db
