#pragma once

#include "core/constant/order_status.h"
#include "core/state/request/paged_async.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace tavrin::orders {

// A map from language code ("en", "ar") to a label, as the server sent it.
using Labels = QJsonObject;
// Status wire value to count.
using StatusCounts = QMap<QString, qint64>;

enum class OrderType { order, subOrder };
[[nodiscard]] QString orderTypeWire(OrderType t);
[[nodiscard]] std::optional<OrderType> orderTypeFromWire(const QString& wire);
[[nodiscard]] QString toString(OrderType t);

struct CustomerEntity {
    qint64 id = 0;
    QString fullName;
    std::optional<QString> phoneNumber;
    std::optional<QString> address;
};

struct OrderLocationEntity {
    std::optional<qint64> id;
    Labels name;
    std::optional<QString> code;
};

struct DeliveryTimeSlotEntity {
    std::optional<qint64> id;
    std::optional<QString> end;
    std::optional<QString> display;
};

struct WaybillSettings {
    std::optional<QString> paper;
    QStringList paperOptions;
};

struct StatusEntry {
    std::optional<QDateTime> changedAt;
};

struct DriverEntity {
    qint64 id = 0;
    std::optional<qint64> employeeId;
    QString name;
    std::optional<QString> phoneNumber;
    std::optional<Labels> firstName;
    std::optional<Labels> middleName;
    std::optional<Labels> lastName;

    bool operator==(const DriverEntity&) const = default;
};
[[nodiscard]] size_t qHash(const DriverEntity& d, size_t seed = 0);

// Amounts are the server's texts; only these getters read them as numbers.
struct OrderItemEntity {
    qint64 id = 0;
    Labels name;
    qint64 quantity = 0;
    QString type;
    std::optional<QString> sku;
    std::optional<QString> price;
    std::optional<QString> total;
    std::optional<QString> image;
    std::optional<QString> imageViewUrl;
    std::optional<QString> discountAmount;
    std::optional<double> taxPercent;
    std::optional<QString> subTotal;
    std::optional<QString> rowTotalInclTax;

    // Each none when its text is no number (or the figure leaves the finite range).
    [[nodiscard]] std::optional<double> subTotalValue() const;
    [[nodiscard]] std::optional<double> discountValue() const;
    [[nodiscard]] std::optional<double> rowTotalValue() const;
    [[nodiscard]] std::optional<double> lineTax() const;
    // `total` with exactly two decimals; none when it is missing or not a number.
    [[nodiscard]] std::optional<QString> totalFormatted() const;
};

// An amount text as a number: blanks around it allowed; none or a blank text is 0 (the line has
// no such part); a text that is no number is no amount, never 0.
[[nodiscard]] std::optional<double> moneyValue(const std::optional<QString>& text);

// The pricing of a list of lines, summed in list order; a sum is none when one of its amounts
// is no number or the sum leaves the finite range, so the screen shows it unavailable.
class OrderItemsPricingX {
public:
    explicit OrderItemsPricingX(const QList<OrderItemEntity>& items) : m_items(items) {}
    [[nodiscard]] std::optional<double> subTotalSum() const;
    [[nodiscard]] std::optional<double> discountSum() const;
    [[nodiscard]] std::optional<double> taxSum() const;
    [[nodiscard]] std::optional<double> totalInclTaxSum() const;
    [[nodiscard]] std::optional<double> taxPercent() const;
    [[nodiscard]] bool hasLinePricing() const;

private:
    const QList<OrderItemEntity>& m_items;
};

class OrderEntity;
using OrderPtr = std::shared_ptr<const OrderEntity>;

class OrderDetails {
public:
    virtual ~OrderDetails() = default;
    [[nodiscard]] virtual OrderType kind() const = 0;

protected:
    OrderDetails() = default;
    OrderDetails(const OrderDetails&) = delete;
    OrderDetails& operator=(const OrderDetails&) = delete;
};

class MainOrderDetails final : public OrderDetails {
public:
    MainOrderDetails() = default;
    [[nodiscard]] OrderType kind() const override { return OrderType::order; }

    CustomerEntity customer;
    QString paymentMethod;
    Labels localizedPaymentMethod;
    std::optional<QString> shippingMethod;
    Labels localizedShippingMethod;
    QString totalPrice = QStringLiteral("0.00");
    std::optional<QString> subTotal;
    std::optional<QString> discount;
    std::optional<QString> tax;
    OrderLocationEntity responsibleLocation;
    OrderLocationEntity pickupLocation;
    DeliveryTimeSlotEntity deliveryTimeSlot;
    std::vector<OrderPtr> subOrders;
    std::optional<QString> waybillFileLink;
    std::optional<WaybillSettings> waybillSettings;
    std::optional<QString> note;
    std::optional<QJsonObject> driver;
};

struct ParentOrderSummary {
    qint64 id = 0;
    std::optional<QString> status;
    std::optional<QString> paymentMethod;
    std::optional<qint64> quantity;
    std::optional<QDateTime> createdAt;
    std::optional<OrderLocationEntity> location;
};

class SubOrderDetails final : public OrderDetails {
public:
    SubOrderDetails() = default;
    [[nodiscard]] OrderType kind() const override { return OrderType::subOrder; }
    // A driver counts as assigned when its "name" is a non-empty text.
    [[nodiscard]] bool isDriverAssigned() const;

    OrderLocationEntity source;
    OrderLocationEntity destination;
    std::optional<QJsonObject> driver;
    std::optional<ParentOrderSummary> parentSummary;
    OrderPtr parentOrder;
    std::optional<QString> waybillFileLink;
    std::optional<WaybillSettings> waybillSettings;
    std::optional<QString> note;
};

// A main order or a sub-order; identified by (id, type). Replaced as a whole, never copied.
class OrderEntity {
public:
    OrderEntity(qint64 id, std::optional<QString> qrData, QString status, Labels localizedStatus, QDateTime createdAt,
                QList<OrderItemEntity> items, std::unique_ptr<const OrderDetails> details,
                std::optional<StatusEntry> currentStatusEntry, bool full);
    OrderEntity(const OrderEntity&) = delete;
    OrderEntity& operator=(const OrderEntity&) = delete;

    const qint64 id;
    const OrderType type;
    const std::optional<QString> qrData;
    const QString status;
    const Labels localizedStatus;
    const QDateTime createdAt;
    const QList<OrderItemEntity> items;
    const std::optional<StatusEntry> currentStatusEntry;
    const bool full;

    [[nodiscard]] const OrderDetails& details() const { return *m_details; }
    // None when the order is of the other kind.
    [[nodiscard]] const MainOrderDetails* mainDetails() const;
    [[nodiscard]] const SubOrderDetails* subDetails() const;

    [[nodiscard]] OrderStatus wireStatus() const;
    // Main orders only; callers test the kind first.
    [[nodiscard]] bool isOnSiteDel() const;
    [[nodiscard]] bool hasAssignedDriver() const;
    [[nodiscard]] QString subOrderWireKey() const;

private:
    std::unique_ptr<const OrderDetails> m_details;
};

// The two cursors of an order list page. Datasets are named "orders", "subOrders" or
// "sub_orders", and "all".
class OrderPaginationEntity final : public PageMeta {
public:
    std::optional<QString> ordersNextCursor;
    std::optional<QString> subOrdersNextCursor;
    std::optional<QString> ordersPrevCursor;
    std::optional<QString> subOrdersPrevCursor;
    std::optional<qint64> ordersTotal;
    std::optional<qint64> subOrdersTotal;

    [[nodiscard]] std::optional<QString> nextCursor() const override;
    [[nodiscard]] bool hasMore() const override;
    [[nodiscard]] std::optional<qint64> total() const;
    // Order lists are cursor-paged: no page number, no next-page address.
    [[nodiscard]] std::optional<int> currentPage() const override { return std::nullopt; }
    [[nodiscard]] std::optional<QString> nextPageUrl() const override { return std::nullopt; }
    [[nodiscard]] QString toString() const override;
    // Identity: two pages are the same page only when they are one object.
    [[nodiscard]] bool equals(const PageMeta& other) const override { return this == &other; }

    [[nodiscard]] std::optional<QString> cursorFor(const QString& dataset) const;
    [[nodiscard]] bool hasMoreForDataset(const QString& dataset) const;
    [[nodiscard]] std::optional<qint64> totalForDataset(const QString& dataset) const;
};

struct OrderResponseEntity {
    std::vector<OrderPtr> orders;
    OrderPaginationEntity pagination;
    StatusCounts orderStatusCounts;
    StatusCounts subOrderStatusCounts;
};

struct OrderUpdateResponseEntity {
    Labels message;
    OrderPtr order;
    std::optional<StatusCounts> orderStatusCounts;
    std::optional<StatusCounts> subOrderStatusCounts;
};

} // namespace tavrin::orders
