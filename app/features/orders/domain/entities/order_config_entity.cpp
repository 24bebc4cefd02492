/*
 * Sorts order and sub-order statuses into list tabs and looks up status definitions and filter
 * fields per kind. The constructor indexes both status lists by wire value; statusFor reads those
 * indexes, while tabsFor walks the lists because its result depends on list order. tabsFor relies
 * on the tabKey stored in each definition and does not call orderTabKeyForStatus. filtersForType
 * picks one filter list or falls back to unionFilters.
 */
#include "features/orders/domain/entities/order_config_entity.h"

#include <QSet>

#include <algorithm>
#include <map>

namespace tavrin::orders {

QString orderTabKeyForStatus(const QString& wire)
{
    switch (orderStatusFromWire(wire)) {
    case OrderStatus::pending:
    case OrderStatus::waitingForAssignment:
    case OrderStatus::placed:
        return QStringLiteral("pending");
    case OrderStatus::processing:
        return QStringLiteral("processing");
    case OrderStatus::readyForPickup:
        return QStringLiteral("ready");
    case OrderStatus::complete:
        return QStringLiteral("delivered");
    case OrderStatus::canceled:
        return QStringLiteral("canceled");
    case OrderStatus::partialUnavailable:
    case OrderStatus::fullUnavailable:
    case OrderStatus::subPending:
        return QStringLiteral("na");
    case OrderStatus::holded:
    case OrderStatus::missingTimeSlot:
    case OrderStatus::rejected:
    case OrderStatus::issue:
        return QStringLiteral("issue");
    // A status with no case above, such as subProcessing, keeps its own wire text as key.
    default:
        return wire;
    }
}

OrderConfigEntity::OrderConfigEntity(FilterFields orderFilters, FilterFields subOrderFilters,
                                     QList<OrderStatusDef> orderStatuses, QList<OrderStatusDef> subOrderStatuses)
    : m_orderFilters(std::move(orderFilters)),
      m_subOrderFilters(std::move(subOrderFilters)),
      m_orderStatuses(std::move(orderStatuses)),
      m_subOrderStatuses(std::move(subOrderStatuses))
{
    // A value listed twice keeps its later definition.
    for (const OrderStatusDef& d : m_orderStatuses)
        m_orderByValue.insert(d.value, d);
    // Both loops read the members, as the parameters are already moved from.
    for (const OrderStatusDef& d : m_subOrderStatuses)
        m_subOrderByValue.insert(d.value, d);
}

// Builds the list in three parts: all, the known tabs that have at least one status, then one tab
// per remaining definition. With a and b under tabKey "pending" and c under tabKey "c", the result
// is all, pending with [a, b], and c with [c].
QList<OrderTabDef> OrderConfigEntity::tabsFor(bool isSub) const
{
    const QList<OrderStatusDef>& defs = isSub ? m_subOrderStatuses : m_orderStatuses;
    std::map<QString, QStringList> groups;
    QList<OrderTabDef> own;
    const auto known = [](const QString& key) {
        return std::any_of(kKnownTabKeys.begin(), kKnownTabKeys.end(),
                           [&](const char* k) { return key == QLatin1String(k); });
    };
    for (const OrderStatusDef& d : defs) {
        // Sub-order processing is listed with processing, though its own tab key stays its value.
        const QString group = orderStatusFromWire(d.value) == OrderStatus::subProcessing
                                  ? orderStatusWire(OrderStatus::processing)
                                  : d.tabKey;
        if (known(group))
            groups[group] << d.value;
        else
            own << OrderTabDef{d.value, d.labels, {d.value}};
    }
    QList<OrderTabDef> tabs{OrderTabDef{QString::fromLatin1(kAllTabKey), std::nullopt, {}}};
    // Walking kKnownTabKeys gives the display order; the map itself would sort by key and put
    // canceled first.
    for (const char* k : kKnownTabKeys) {
        const auto it = groups.find(QString::fromLatin1(k));
        if (it != groups.end())
            tabs << OrderTabDef{it->first, std::nullopt, it->second};
    }
    return tabs + own;
}

// Matches the exact wire text; an unlisted one gives none rather than a default.
std::optional<OrderStatusDef> OrderConfigEntity::statusFor(bool isSub, const QString& wire) const
{
    const auto& byValue = isSub ? m_subOrderByValue : m_orderByValue;
    const auto it = byValue.constFind(wire);
    if (it == byValue.constEnd())
        return std::nullopt;
    return *it;
}

FilterFields OrderConfigEntity::filtersForType(const QString& type) const
{
    if (type == orderTypeWire(OrderType::order))
        return m_orderFilters;
    if (type == orderTypeWire(OrderType::subOrder))
        return m_subOrderFilters;
    return unionFilters();
}

FilterFields OrderConfigEntity::unionFilters() const
{
    FilterFields out;
    QSet<QString> seen;
    for (const FilterFields* list : {&m_orderFilters, &m_subOrderFilters}) {
        for (const dynamic_form::DynamicFilterField& f : *list) {
            const QString& key = f.key;
            // The order list comes first, so its field wins: keys a, b and b, c give a, the
            // order's b, then c.
            if (seen.contains(key))
                continue;
            seen.insert(key);
            out << f;
        }
    }
    return out;
}

} // namespace tavrin::orders
