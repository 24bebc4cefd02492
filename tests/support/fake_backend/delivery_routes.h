#pragma once

#include "support/fake_backend/fake_backend.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrlQuery>

#include <optional>

namespace tavrin::testing {

struct OrdersBackendState;

// One driver's day: the orders and sub-orders the driver carries, the cash held and the wallet
// with its history. Actions move the stored orders along the driver's flow; ids come from one
// sequence per kind and are never reused.
struct DeliveryBackendState {
    struct Order {
        qint64 id = 0;
        QString reference;
        QString status = QStringLiteral("ready for pickup");
        QString paymentMethod = QStringLiteral("Cash On Delivery");
        QString shippingMethod = QStringLiteral("Home Delivery");
        QString total = QStringLiteral("100.00");
        QString customerName = QStringLiteral("Customer");
        QString customerPhone = QStringLiteral("0500000000");
        QString otp;                 // the code the customer gives the driver
        bool withAction = true;      // listed with the orders waiting for the driver
        bool paid = false;
        qint64 createdAtMs = 0;      // kept through every change; the update time when unset
        qint64 updatedAtMs = 0;
    };
    struct SubOrder {
        qint64 id = 0;
        qint64 orderId = 0;
        QString reference;           // the parent order's
        QString status = QStringLiteral("ready for pickup");
        bool assignedToYou = true;
        bool withAction = true;
        qint64 createdAtMs = 0;      // kept through every change; the update time when unset
        qint64 updatedAtMs = 0;
    };
    struct Transaction {
        qint64 id = 0;
        QString type = QStringLiteral("credit");
        QString amount;
        std::optional<qint64> orderId;
        qint64 atMs = 0;
    };
    // What reached the backend on one of the delivery routes.
    struct Call {
        QByteArray method;
        QString route;               // the route key, e.g. "driver_order_complete"
        QUrlQuery query;
        QJsonObject body;
        QList<std::pair<QString, QString>> fields;
        QList<RecordedRequest::FilePart> files;
        QString bearer;
    };

    QList<Order> orders;
    QList<SubOrder> subOrders;
    QList<Transaction> transactions;   // newest first, as the wallet pages list them
    QList<Call> calls;
    QString collectToken;              // the code that transfers the cash held
    double cash = 0;
    double credit = 0;
    qint64 nextOrderId = 3001;
    qint64 nextSubOrderId = 7001;
    qint64 nextTransactionId = 1;
    qint64 clockMs = 0;                // when set, the time every change is stamped with
    bool refuseActiveOrders = false;   // the list answers 400
    std::optional<FakeResponse> failure; // answers every delivery request while set

    Order& addOrder(Order order);
    SubOrder& addSubOrder(qint64 orderId, SubOrder subOrder);
    Transaction& addTransaction(Transaction transaction);
    [[nodiscard]] Order* order(qint64 id);
    [[nodiscard]] SubOrder* subOrder(qint64 id);
    [[nodiscard]] QList<Call> callsTo(const QString& route) const;
    [[nodiscard]] qint64 nowMs() const;

    [[nodiscard]] QJsonObject orderJson(const Order& order) const;
    [[nodiscard]] QJsonObject subOrderJson(const SubOrder& subOrder) const;
    [[nodiscard]] QJsonObject activeOrdersJson() const;
};

// Serves the driver's routes on the paths `net::ApiRoutes` holds: the active orders, the nine
// actions, the proof-of-delivery form, the wallet pages (next pages by address) and the
// transfer. The on-site takeover shares the back office's driver assignment, so `orders` (its
// routes installed first) answers it for a body without "driver_id". Throws std::logic_error
// naming a route key without a path.
void installDeliveryRoutes(FakeBackend& backend, DeliveryBackendState& state, OrdersBackendState* orders = nullptr);

// A status after which nothing waits for the driver.
[[nodiscard]] bool isFinishedDriverStatus(const QString& status);

// A live change of a stored order or sub-order as the driver's channel carries it.
struct DriverChange {
    bool subOrder = false;
    qint64 id = 0;
    QString oldStatus;
    QString type = QStringLiteral("flutter-driver-order-updated");
};
[[nodiscard]] QJsonObject driverChangePayload(const DeliveryBackendState& state, const DriverChange& change);

} // namespace tavrin::testing
