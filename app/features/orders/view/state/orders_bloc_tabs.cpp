/*
 * Turns tabs, filters and status counts into what a fetch needs and what the tab bar shows.
 * tabDefs gives the tab list on which both the status lookup and the counting rest, so a loaded
 * config changes both together. paramsFor joins the tab's statuses, the filters and the type from
 * effectiveType into one request. withCountsFromResponse goes the other way and writes a
 * response's counts into the scopes.
 */
#include "features/orders/view/state/orders_bloc.h"

#include "features/orders/view/state/order_change_reducer.h"

#include <algorithm>

namespace tavrin::orders {

namespace {

const QString kAll = QString::fromLatin1(kAllTabKey);
// This filter selects the request type, so paramsFor removes it from the filters that are sent.
const QString kOrderTypeFilter = QStringLiteral("order_type");

} // namespace

// ---- list helpers ----

QList<OrderTabDef> OrdersBloc::tabDefs(OrderDataset d) const
{
    // Without a config the same default tabs serve every dataset; with one, orders and all share a
    // list and only subOrders has its own.
    const ConfigPtr& config = state().config;
    if (!config)
        return defaultOrderTabs();
    return config->tabsFor(d == OrderDataset::subOrders);
}

QStringList OrdersBloc::statusesForTab(OrderDataset d, const QString& tab) const
{
    // An empty list means no restriction by status, and an unknown tab key ends the same way.
    if (tab == kAll)
        return {};
    for (const OrderTabDef& def : tabDefs(d))
        if (def.key == tab)
            return def.statuses;
    return {};
}

// Sums the counts per status into counts per tab. If "pending" (3) and "placed" (2) both map to
// the pending tab and "complete" (4) to delivered, the result is pending 5, delivered 4, all 9 and
// 0 for the other tabs.
std::optional<TabCounts> OrdersBloc::countsByTab(const StatusCounts& counts, const QList<OrderTabDef>& tabs)
{
    if (counts.isEmpty())
        return std::nullopt;
    TabCounts out;
    // The zeros make tabs without a count show 0, and they mark the keys the loop below may add
    // to.
    for (const OrderTabDef& t : tabs)
        out.set(t.key, 0);
    qint64 total = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        total += it.value();
        const QString key = orderTabKeyForStatus(it.key());
        if (key == kAll)
            continue;
        if (const auto v = out.value(key))
            out.set(key, *v + it.value());
    }
    // Set last to replace the zero from above. The total also covers statuses whose tab is not in
    // the list.
    out.set(kAll, total);
    return out;
}

// Infers the type from the filters in use: a type results only if every key belongs to that type's
// filters alone. One key that both share, or that neither knows, gives nullopt.
std::optional<QString> OrdersBloc::impliedType(const FilterValues& values) const
{
    const ConfigPtr& config = state().config;
    if (!config)
        return std::nullopt;
    QStringList keys;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (it.key() != kOrderTypeFilter)
            keys << it.key();
    // Needed because all_of is true for an empty list, which would make "order" the answer when no
    // filter is set.
    if (keys.isEmpty())
        return std::nullopt;
    QSet<QString> orderKeys, subKeys;
    for (const dynamic_form::DynamicFilterField& f : config->orderFilters())
        orderKeys.insert(f.key);
    for (const dynamic_form::DynamicFilterField& f : config->subOrderFilters())
        subKeys.insert(f.key);
    auto all = [&](auto pred) { return std::ranges::all_of(keys, pred); };
    if (all([&](const QString& k) { return orderKeys.contains(k) && !subKeys.contains(k); }))
        return QStringLiteral("order");
    if (all([&](const QString& k) { return subKeys.contains(k) && !orderKeys.contains(k); }))
        return QStringLiteral("sub_order");
    return std::nullopt;
}

QString OrdersBloc::effectiveType(OrderDataset d, const DatasetScope& scope) const
{
    if (d == OrderDataset::subOrders)
        return QStringLiteral("sub_order");
    if (d == OrderDataset::orders)
        return QStringLiteral("order");
    // Only the mixed dataset gets here. A type picked by hand wins over the implied one, and "all"
    // is the last resort.
    const QVariant explicitType = scope.filterValues.value(kOrderTypeFilter);
    if (explicitType.isValid() && !explicitType.isNull() && !explicitType.toString().isEmpty())
        return explicitType.toString();
    return impliedType(scope.filterValues).value_or(QStringLiteral("all"));
}

FetchOrdersParams OrdersBloc::paramsFor(OrderDataset d, const QString& tab, const DatasetScope& scope,
                                        std::optional<QString> ordersCursor, std::optional<QString> subOrdersCursor,
                                        std::optional<QString> typeOverride) const
{
    FetchOrdersParams p;
    p.type = typeOverride ? *typeOverride : effectiveType(d, scope);
    p.ordersCursor = std::move(ordersCursor);
    p.subOrdersCursor = std::move(subOrdersCursor);
    p.search = scope.search;
    p.filters = scope.filterValues;
    p.filters.remove(kOrderTypeFilter);
    // Runs after the filters are copied, so the tab's statuses replace a "status" value already
    // among them.
    if (const QStringList statuses = statusesForTab(d, tab); !statuses.isEmpty())
        p.filters.insert(QStringLiteral("status"), statuses);
    return p;
}

OrdersState OrdersBloc::withCountsFromResponse(const OrdersState& s, OrderDataset d, const StatusCounts& orderCounts,
                                               const StatusCounts& subOrderCounts) const
{
    OrdersState next = s;
    if (d != OrderDataset::all) {
        const bool sub = d == OrderDataset::subOrders;
        // Empty counts leave the scope's earlier ones in place.
        if (auto counts = countsByTab(sub ? subOrderCounts : orderCounts, tabDefs(d))) {
            DatasetScope scope = next.scopeOf(d);
            scope.counts = *counts;
            next = next.withScope(d, std::move(scope));
        }
        return next;
    }
    const auto forOrders = countsByTab(orderCounts, tabDefs(OrderDataset::orders));
    const auto forSubs = countsByTab(subOrderCounts, tabDefs(OrderDataset::subOrders));
    if (forOrders)
        next.orders.counts = *forOrders;
    if (forSubs)
        next.subOrders.counts = *forSubs;
    // A side missing from the response is filled from the state, so an answer with order counts
    // only is still merged with the known sub-order counts.
    const TabCounts merged = mergeTabCounts(forOrders ? *forOrders : s.orders.counts, forSubs ? *forSubs : s.subOrders.counts);
    if (!merged.isEmpty())
        next.all.counts = merged;
    return next;
}
} // namespace tavrin::orders
