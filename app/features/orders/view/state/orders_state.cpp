/*
 * Implements the state of the orders screens: reading lists and totals, replacing parts of the
 * state, and printing it. OrdersState holds one DatasetScope per dataset; scopeOf reads one, and
 * withScope returns a copy of the state with one replaced. mapScopeOf joins the two and mapScope
 * applies it to the active dataset, so none of these change the state they are called on. Within a
 * scope, the query list stands in for the tab lists while a search or filter is in use. The text
 * forms hide typed search texts and textual filter values.
 */
#include "features/orders/view/state/orders_state.h"

#include "core/state/hidden_text.h"

#include <QStringList>

namespace tavrin::orders {

// The special members are defaulted here, out of line, so files that include the header call them
// rather than generate them. The noexcept moves let standard containers move scopes when they grow
// instead of copying them.
DatasetScope::DatasetScope() = default;
DatasetScope::DatasetScope(const DatasetScope&) = default;
DatasetScope::DatasetScope(DatasetScope&&) noexcept = default;
DatasetScope& DatasetScope::operator=(const DatasetScope&) = default;
DatasetScope& DatasetScope::operator=(DatasetScope&&) noexcept = default;
DatasetScope::~DatasetScope() = default;
// Compares all members, so a new field takes part without a change here.
bool DatasetScope::operator==(const DatasetScope&) const = default;

// Arranged as for DatasetScope; a copy of the state copies all three scopes.
OrdersState::OrdersState() = default;
OrdersState::OrdersState(const OrdersState&) = default;
OrdersState::OrdersState(OrdersState&&) noexcept = default;
OrdersState& OrdersState::operator=(const OrdersState&) = default;
OrdersState& OrdersState::operator=(OrdersState&&) noexcept = default;
OrdersState::~OrdersState() = default;
bool OrdersState::operator==(const OrdersState&) const = default;


namespace {

// With `hide`, a text value shows its length only: filter values are what a person typed or
// picked (a customer's name or telephone among them).
QString describeVariant(const QVariant& v, bool hide = false)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("null");
    // hide is passed on to the items, so texts nested in lists are hidden as well.
    if (v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList) {
        QStringList parts;
        for (const QVariant& item : v.toList())
            parts << describeVariant(item, hide);
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    if (v.typeId() == QMetaType::QVariantMap) {
        QStringList parts;
        const QVariantMap map = v.toMap();
        // Keys are printed in full even with hide; only the values are masked.
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            parts << it.key() + QStringLiteral(": ") + describeVariant(it.value(), hide);
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Masks strings only; numbers and other types print their value below.
    if (hide && v.typeId() == QMetaType::QString)
        return hiddenText(v.toString());
    return v.toString();
}

// Seeds are printed without hide, so values and labels appear in full.
QString describeSeeds(const QList<dynamic_form::DynamicFilterOption>& seeds)
{
    QStringList parts;
    for (const auto& o : seeds)
        parts << QStringLiteral("DynamicFilterOption(value: %1, label: %2)").arg(describeVariant(o.value), o.label);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString describeTabLists(const TabLists& lists)
{
    QStringList parts;
    for (const auto& [k, v] : lists)
        parts << k + QStringLiteral(": ") + v.toString();
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

// Without a type the id alone decides, so id 7 matches an order or a sub-order. A null entry never
// matches.
bool matches(const OrderPtr& o, qint64 id, const std::optional<OrderType>& type)
{
    return o && o->id == id && (!type || o->type == *type);
}

} // namespace

// The tabs used while no config is loaded. The keys must agree with those that
// orderTabKeyForStatus returns, since countsByTab adds a count only where both meet.
const QList<OrderTabDef>& defaultOrderTabs()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The first tab has no statuses, which means no status restriction.
    static const QList<OrderTabDef> tabs{
        {QStringLiteral("all"), std::nullopt, {}},
        {QStringLiteral("pending"),
         std::nullopt,
         {QStringLiteral("pending"), QStringLiteral("waiting for assignment"), QStringLiteral("placed")}},
        {QStringLiteral("processing"), std::nullopt, {QStringLiteral("processing"), QStringLiteral("sub processing")}},
        {QStringLiteral("ready"), std::nullopt, {QStringLiteral("ready for pickup")}},
        {QStringLiteral("delivered"), std::nullopt, {QStringLiteral("complete")}},
        {QStringLiteral("canceled"), std::nullopt, {QStringLiteral("canceled")}},
    };
    return tabs;
}

QString describeFilterValues(const FilterValues& values) { return describeVariant(QVariant(values), true); }

QString describeCounts(const TabCounts& counts)
{
    QStringList parts;
    for (const auto& [k, v] : counts)
        parts << QStringLiteral("%1: %2").arg(k).arg(v);
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

OrderList DatasetScope::tabList(const QString& key) const
{
    // A tab that was never stored reads as an idle list, so callers need no null check.
    if (const OrderList* l = tabLists.find(key))
        return *l;
    return OrderList::idle();
}

// While querying, the tab lists stay stored but are not shown.
OrderList DatasetScope::currentList() const { return isQuerying() ? queryList : tabList(activeTab); }

// A search "abc" with a filter city = 5 gives "q:abc:{city: 5}". The "q:" prefix keeps every query
// key apart from "base".
QString DatasetScope::queryKey() const
{
    if (!isQuerying())
        return QStringLiteral("base");
    // The key tells searches apart by what they hold, so it keeps the texts themselves.
    return QStringLiteral("q:") + search + QLatin1Char(':') + describeVariant(QVariant(filterValues));
}

OrderPtr DatasetScope::selectedOrder() const
{
    if (!selectedOrderId)
        return nullptr;
    // The visible list comes first, so its copy of the order wins when several lists hold one.
    for (const OrderPtr& o : currentList().itemsOrEmpty())
        if (matches(o, *selectedOrderId, selectedOrderType))
            return o;
    // Finds the selection even after the order has left the visible list, for example when a query
    // is active. If no list holds it, the result is null although an id is set.
    for (const auto& [_, list] : tabLists)
        for (const OrderPtr& o : list.itemsOrEmpty())
            if (matches(o, *selectedOrderId, selectedOrderType))
                return o;
    return nullptr;
}

QString DatasetScope::toString() const
{
    // The first arg call fills %1 to %9 and the second %10 and %11, so a new field must keep the
    // arguments in step with the numbers.
    return QStringLiteral("DatasetScope(filterValues: %1, search: %2, sort: %3, activeTab: %4, view: %5, "
                          "selectedOrderId: %6, selectedOrderType: %7, tabLists: %8, queryList: %9, counts: %10, "
                          "action: %11)")
        .arg(describeFilterValues(filterValues), hiddenText(search), describeOptional(sort), activeTab, orders::toString(view),
             selectedOrderId ? QString::number(*selectedOrderId) : QStringLiteral("null"),
             selectedOrderType ? orders::toString(*selectedOrderType) : QStringLiteral("null"),
             describeTabLists(tabLists), queryList.toString())
        .arg(describeCounts(counts), action.toString());
}

QString DriversSection::toString() const
{
    return QStringLiteral("DriversSection(list: %1, query: %2, assign: %3)")
        .arg(list.toString(), hiddenText(query), assign.toString());
}

QString OrderDetailSection::toString() const
{
    // Unlike the search texts, the error is printed in full.
    return QStringLiteral("OrderDetailSection(order: %1, loading: %2, error: %3)")
        .arg(describeOrder(order), loading ? QStringLiteral("true") : QStringLiteral("false"), describeOptional(error));
}

const DatasetScope& OrdersState::scopeOf(OrderDataset d) const
{
    // There is no default case, so a compiler can warn when a dataset is added. The mixed scope is
    // returned after the switch, which gives every path a result.
    switch (d) {
    case OrderDataset::orders: return orders;
    case OrderDataset::subOrders: return subOrders;
    case OrderDataset::all: break;
    }
    return all;
}

OrdersState OrdersState::withScope(OrderDataset d, DatasetScope s) const
{
    // Works on a copy and leaves this state as it was.
    OrdersState next = *this;
    switch (d) {
    case OrderDataset::orders: next.orders = std::move(s); break;
    case OrderDataset::subOrders: next.subOrders = std::move(s); break;
    case OrderDataset::all: next.all = std::move(s); break;
    }
    return next;
}

OrdersState OrdersState::mapScope(const std::function<DatasetScope(const DatasetScope&)>& f) const
{
    return mapScopeOf(activeDataset, f);
}

// f receives the current scope and returns the new one; the other scopes are carried over
// unchanged.
OrdersState OrdersState::mapScopeOf(OrderDataset d, const std::function<DatasetScope(const DatasetScope&)>& f) const
{
    return withScope(d, f(scopeOf(d)));
}

// Totals come from the page data of the "all" tab, not from the number of loaded items. With an
// own orders total of 12, no sub-orders list and a mixed page reporting 5 sub-orders, the results
// are 12 for orders, 5 for subOrders and 17 for all.
qint64 OrdersState::dataSetCount(OrderDataset d) const
{
    auto metaOf = [](const DatasetScope& s) -> const OrderPaginationEntity* {
        // Only a loaded "all" tab counts, since a status tab would cover just part of the dataset.
        // The cast gives null for metadata of another type.
        const OrderList* l = s.tabLists.find(QString::fromLatin1(kAllTabKey));
        if (!l || !l->isLoaded())
            return nullptr;
        return dynamic_cast<const OrderPaginationEntity*>(l->meta().get());
    };
    const OrderPaginationEntity* mixed = metaOf(all);
    auto ordersTotal = [&]() -> std::optional<qint64> {
        // The dataset's own list is preferred; the mixed page steps in when that list is not
        // loaded or has no total.
        if (const auto* m = metaOf(orders); m && m->ordersTotal)
            return m->ordersTotal;
        if (mixed && mixed->ordersTotal)
            return mixed->ordersTotal;
        return std::nullopt;
    };
    auto subTotal = [&]() -> std::optional<qint64> {
        if (const auto* m = metaOf(subOrders); m && m->subOrdersTotal)
            return m->subOrdersTotal;
        if (mixed && mixed->subOrdersTotal)
            return mixed->subOrdersTotal;
        return std::nullopt;
    };
    switch (d) {
    case OrderDataset::orders: return ordersTotal().value_or(0);
    case OrderDataset::subOrders: return subTotal().value_or(0);
    case OrderDataset::all: break;
    }
    // Adds the two sides rather than reading one figure; a side without a total counts as 0.
    return ordersTotal().value_or(0) + subTotal().value_or(0);
}

QString OrdersState::toString() const
{
    // The config is reduced to a marker that shows only whether it is set. As in DatasetScope, the
    // second arg call fills %10 and %11.
    return QStringLiteral("OrdersState(activeDataset: %1, orders: %2, subOrders: %3, all: %4, drivers: %5, detail: %6, "
                          "config: %7, configStatus: %8, resendFlow: %9, receivingLocationSeeds: %10, "
                          "driverCountSeeds: %11)")
        .arg(orders::toString(activeDataset), orders.toString(), subOrders.toString(), all.toString(), drivers.toString(),
             detail.toString(), config ? QStringLiteral("OrderConfigEntity(...)") : QStringLiteral("null"),
             orders::toString(configStatus), resendFlow.toString())
        .arg(describeSeeds(receivingLocationSeeds), describeSeeds(driverCountSeeds));
}

} // namespace tavrin::orders
