#pragma once

#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/fake_pusher_server.h"

#include <QByteArray>
#include <QJsonObject>
#include <QHash>
#include <QList>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <optional>

namespace tavrin::testing {

// One store location's orders back office: its main orders and sub-orders, drivers and the
// locations it can hand sub-orders to. Operations move the stored orders along the store's flow;
// ids come from one sequence per kind and are never reused.
struct OrdersBackendState {
    struct Place {
        qint64 id = 0;
        QString en;
        QString ar;
        QString code;
    };
    struct Item {
        qint64 id = 0;
        QString en;
        QString ar;
        int quantity = 1;
        QString price = QStringLiteral("10.00");
        QString sku;
    };
    struct Driver {
        qint64 id = 0;
        qint64 employeeId = 0;
        QString name;
        QString phone;
    };
    // The paper a stored waybill is laid out for and the papers it can be laid out for.
    struct Waybill {
        QString paper = QStringLiteral("a4");
        QStringList paperOptions{QStringLiteral("a4"), QStringLiteral("a5"), QStringLiteral("receipt_80mm")};
    };
    struct Order {
        qint64 id = 0;
        QString reference;
        QString status = QStringLiteral("pending");
        QString shippingMethod = QStringLiteral("Home Delivery");
        QString paymentMethod = QStringLiteral("Cash On Delivery");
        QString customerName;
        QString customerPhone;
        QString customerAddress;
        QString otp;                           // the completion code the customer gives
        QString note;
        QList<Item> items;
        qint64 createdAtMs = 0;
        qint64 updatedAtMs = 0;
        std::optional<Waybill> waybill;
        QString slotEnd;                       // end of the promised delivery window, ISO text
        std::optional<Driver> driver;          // taken while the order waits in "assignment"
    };
    struct SubOrder {
        qint64 id = 0;
        qint64 orderId = 0;
        QString status = QStringLiteral("sub-pending");
        Place source;                          // where it is prepared
        Place destination;                     // where it goes
        QList<Item> items;
        std::optional<Driver> driver;
        qint64 createdAtMs = 0;
        qint64 updatedAtMs = 0;
        std::optional<Waybill> waybill;
    };
    // What reached the backend on one of the orders routes.
    struct Call {
        QByteArray method;
        QString route;                          // the route key, e.g. "location_orders"
        QUrlQuery query;
        QJsonObject body;
        QString bearer;
    };

    Place store{1, QStringLiteral("Olaya Main Street"), QStringLiteral("العليا الرئيسي"), QStringLiteral("BR-1")};
    QList<Place> fulfillmentLocations;
    QList<Driver> drivers;
    QList<Order> orders;
    QList<SubOrder> subOrders;
    QList<Call> calls;
    qint64 nextOrderId = 1001;
    qint64 nextSubOrderId = 5001;
    qint64 nextItemId = 1;
    int otpResends = 0;
    qint64 clockMs = 0;                         // when set, the time every change is stamped with
    std::optional<FakeResponse> failure;        // answers every orders request while set
    QHash<QString, int> lateSearchMs;           // a list searched for that text answers after so many ms
    // A driver's on-site takeover of a sub-order shares the driver assignment's path: a body
    // without "driver_id" is answered here when set (the delivery routes set it).
    std::function<FakeResponse(const QJsonObject& body)> onSiteTakeover;

    // New records take the next id of their kind; the returned reference stays valid until the
    // next add of that kind.
    Order& addOrder(Order order);
    SubOrder& addSubOrder(qint64 orderId, SubOrder subOrder);
    [[nodiscard]] Order* order(qint64 id);
    [[nodiscard]] SubOrder* subOrder(qint64 id);
    [[nodiscard]] const Order* order(qint64 id) const;
    [[nodiscard]] const SubOrder* subOrder(qint64 id) const;
    [[nodiscard]] QList<Call> callsTo(const QString& route) const;

    // Wire documents as the routes serve them; `host` is the base address file links point at.
    [[nodiscard]] QJsonObject orderJson(const Order& order, const QString& host) const;
    [[nodiscard]] QJsonObject subOrderJson(const SubOrder& subOrder, const QString& host) const;
    [[nodiscard]] QJsonObject orderStatusCounts() const;
    [[nodiscard]] QJsonObject subOrderStatusCounts() const;
    [[nodiscard]] qint64 nowMs() const;
};

// The path of the waybill files; a waybill link is this path under the backend's own host.
inline constexpr const char* kWaybillFilesPath = "/files/waybills/";

// Serves the orders routes on the paths `net::ApiRoutes` holds (install them first): the
// configuration, the two-half list, the detail, the drivers pages, the eight operations, the
// two option sources and the waybill files. Throws std::logic_error naming a route key that has
// no configured path.
void installOrdersRoutes(FakeBackend& backend, OrdersBackendState& state);

// A live change of a stored order as the store's channel carries it: an "order-management" frame
// (the main order at the top level) or a "suborder-management" frame (the sub-order under
// "sub_order"), with the status counts after the change. `type` such as "flutter-order-updated";
// a type containing "delete" carries only the id.
struct OrderChange {
    QString type;
    bool subOrder = false;
    qint64 id = 0;
    QString oldStatus;
};
[[nodiscard]] QJsonObject orderChangePayload(const OrdersBackendState& state, const OrderChange& change,
                                             const QString& host);
// Sends the payload to the subscribers of `channel` as the app's broadcast event, "data" as JSON text.
void pushOrderChange(FakePusherServer& pusher, const QString& channel, const QJsonObject& payload);

// A one-page PDF for the waybill of an order or sub-order, laid out on its paper.
[[nodiscard]] QByteArray waybillPdf(const QString& title, const QString& paper);

} // namespace tavrin::testing
