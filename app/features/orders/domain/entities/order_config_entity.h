#pragma once

#include "core/dynamic_form/dynamic_filter_field.h"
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

using FilterFields = QList<dynamic_form::DynamicFilterField>;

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

// The displayed filter fields and the status values the order and sub-order lists can show.
class OrderConfigEntity {
public:
    OrderConfigEntity() = default;
    OrderConfigEntity(FilterFields orderFilters, FilterFields subOrderFilters,
                      QList<OrderStatusDef> orderStatuses, QList<OrderStatusDef> subOrderStatuses);

    [[nodiscard]] const FilterFields& orderFilters() const { return m_orderFilters; }
    [[nodiscard]] const FilterFields& subOrderFilters() const { return m_subOrderFilters; }
    [[nodiscard]] const QList<OrderStatusDef>& orderStatuses() const { return m_orderStatuses; }
    [[nodiscard]] const QList<OrderStatusDef>& subOrderStatuses() const { return m_subOrderStatuses; }

    [[nodiscard]] QList<OrderTabDef> tabsFor(bool isSub) const;
    [[nodiscard]] std::optional<OrderStatusDef> statusFor(bool isSub, const QString& wire) const;
    // "order", "sub_order", or the two together for any other dataset.
    [[nodiscard]] FilterFields filtersForType(const QString& type) const;
    // Order fields then sub-order fields, each request key once (its first field).
    [[nodiscard]] FilterFields unionFilters() const;

private:
    FilterFields m_orderFilters;
    FilterFields m_subOrderFilters;
    QList<OrderStatusDef> m_orderStatuses;
    QList<OrderStatusDef> m_subOrderStatuses;
    QHash<QString, OrderStatusDef> m_orderByValue;
    QHash<QString, OrderStatusDef> m_subOrderByValue;
};

} // namespace tavrin::orders
