#pragma once

#include "features/orders/domain/entities/order_entities.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace tavrin::orders {

// The first tab of every list: no status restriction.
inline constexpr const char* kAllTabKey = "all";
// The tabs that gather several statuses, in the order they are shown.
inline constexpr std::array<const char*, 7> kKnownTabKeys{"pending", "processing", "ready", "delivered",
                                                          "canceled", "na", "issue"};

// The one rule from a status wire value to its tab key: a known tab, or the value itself.
[[nodiscard]] QString orderTabKeyForStatus(const QString& wire);

struct OrderStatusDef {
    QString value;
    Labels labels; // exactly "en" and "ar"
    QString tabKey;

    bool operator==(const OrderStatusDef&) const = default;
};

struct OrderTabDef {
    QString key;
    std::optional<Labels> labels; // only on a tab of a single status outside the known tabs
    QStringList statuses;         // empty for "all"

    bool operator==(const OrderTabDef&) const = default;
};

// The displayed filter fields (their descriptions as the server sent them) and the status
// values the order and sub-order lists can show.
class OrderConfigEntity {
public:
    OrderConfigEntity() = default;
    OrderConfigEntity(QList<QJsonObject> orderFilters, QList<QJsonObject> subOrderFilters,
                      QList<OrderStatusDef> orderStatuses, QList<OrderStatusDef> subOrderStatuses);

    [[nodiscard]] const QList<QJsonObject>& orderFilters() const { return m_orderFilters; }
    [[nodiscard]] const QList<QJsonObject>& subOrderFilters() const { return m_subOrderFilters; }
    [[nodiscard]] const QList<OrderStatusDef>& orderStatuses() const { return m_orderStatuses; }
    [[nodiscard]] const QList<OrderStatusDef>& subOrderStatuses() const { return m_subOrderStatuses; }

    [[nodiscard]] QList<OrderTabDef> tabsFor(bool isSub) const;
    [[nodiscard]] std::optional<OrderStatusDef> statusFor(bool isSub, const QString& wire) const;
    // "order", "sub_order", or the two together for any other dataset.
    [[nodiscard]] QList<QJsonObject> filtersForType(const QString& type) const;
    // Order fields then sub-order fields, each request key once (its first field).
    [[nodiscard]] QList<QJsonObject> unionFilters() const;

private:
    QList<QJsonObject> m_orderFilters;
    QList<QJsonObject> m_subOrderFilters;
    QList<OrderStatusDef> m_orderStatuses;
    QList<OrderStatusDef> m_subOrderStatuses;
    QHash<QString, OrderStatusDef> m_orderByValue;
    QHash<QString, OrderStatusDef> m_subOrderByValue;
};

// The request key of a filter field description ("meta" → "req_key"), empty when absent.
[[nodiscard]] QString filterRequestKey(const QJsonObject& field);

} // namespace tavrin::orders
