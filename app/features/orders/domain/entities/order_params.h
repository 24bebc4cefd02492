#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace tavrin::orders {

// One list request: a dataset ("order", "sub_order" or "all"), the cursors of each half of a
// combined list, the search text and the active filter values (the tab's statuses under "status").
struct FetchOrdersParams {
    QString type;
    std::optional<QString> ordersCursor;
    std::optional<QString> subOrdersCursor;
    QString search;
    QVariantMap filters;

    bool operator==(const FetchOrdersParams&) const = default;
};

// The completion code is a secret: no text form carries it.
struct CompleteOrderParams {
    qint64 orderId = 0;
    QString otp;

    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const CompleteOrderParams&) const = default;
};

// `items`: objects with "item_id" and "quantity".
struct ConfirmAvailabilityParams {
    qint64 orderId = 0;
    QString availability; // "not_available", "full_available" or "partial_available"
    QJsonArray items;

    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const ConfirmAvailabilityParams&) const = default;
};

struct SubOrderDraftParams {
    qint64 responsibleLocationId = 0;
    qint64 receiverLocationId = 0;
    std::optional<qint64> driverId;
    QJsonArray items;

    // "driver_id" only when a driver is set (never a null).
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const SubOrderDraftParams&) const = default;
};

struct CreateSubOrdersParams {
    qint64 orderId = 0;
    QList<SubOrderDraftParams> subOrders; // in the order the user built them

    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const CreateSubOrdersParams&) const = default;
};

// The request body as the caller filled it ("sub_order_id", "driver_id").
struct AssignDriverParams {
    QJsonObject body;

    [[nodiscard]] QJsonObject toJson() const { return body; }
    bool operator==(const AssignDriverParams&) const = default;
};

} // namespace tavrin::orders
