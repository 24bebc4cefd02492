/*
 * Functions that take an orders state or scope and return a changed copy, leaving the input as it
 * was. applyOrderChange settles the record's kind, runs scopeStep over that kind's dataset and
 * again over the mixed scope, then merges both datasets' counts into the mixed one. scopeStep
 * edits the tab lists through a ScopeChange, where a total moves only after an insert or removal
 * that took place, and treats the search results apart in applyToQuery. Lists that are not loaded
 * pass through untouched.
 */
#include "features/orders/view/state/order_change_reducer.h"

#include <algorithm>

namespace tavrin::orders {

namespace {

// Identity is id plus type: order 7 and sub-order 7 are two entries, which matters in the mixed
// scope where both kinds are listed. A null entry matches nothing.
bool same(const OrderPtr& o, qint64 id, OrderType type) { return o && o->id == id && o->type == type; }

// One scope's lists under change, with the kind whose total moves.
class ScopeChange {
public:
    ScopeChange(TabLists lists, OrderType kind) : m_lists(std::move(lists)), m_kind(kind) {}

    // Does nothing when the list is not loaded, its meta is not an OrderPaginationEntity or the
    // total of m_kind is unknown. The result stops at zero: 0 with delta -1 stays 0.
    void bump(const QString& key, qint64 delta)
    {
        const OrderList* list = m_lists.find(key);
        if (!list || !list->isLoaded())
            return;
        const auto* meta = dynamic_cast<const OrderPaginationEntity*>(list->meta().get());
        if (!meta)
            return;
        std::optional<qint64> total = m_kind == OrderType::subOrder ? meta->subOrdersTotal : meta->ordersTotal;
        if (!total)
            return;
        // Changed on a copy, because the old meta is shared by pointer and may still belong to the
        // state this change started from.
        auto next = std::make_shared<OrderPaginationEntity>(*meta);
        (m_kind == OrderType::subOrder ? next->subOrdersTotal : next->ordersTotal) = std::max<qint64>(0, *total + delta);
        m_lists.set(key, OrderList::loaded(list->itemsOrEmpty(), next, list->isLoadingMore()));
    }

    // Puts the order at the front and drops its older copy: [A, B, C] with a new B becomes [B, A,
    // C]. True only when a loaded list did not hold the order yet, so a mere refresh does not
    // raise the total.
    bool upsert(const QString& key, const OrderPtr& order)
    {
        const OrderList* list = m_lists.find(key);
        if (!list || !list->isLoaded())
            return false;
        const QList<OrderPtr> was = list->itemsOrEmpty();
        // Made at its length at once: a long list grown one order at a time is copied over and over.
        QList<OrderPtr> items;
        items.reserve(was.size() + 1);
        items << order;
        bool existed = false;
        for (const OrderPtr& o : was) {
            if (same(o, order->id, order->type))
                existed = true;
            else
                items << o;
        }
        // The loading-more flag is carried over, so a change that arrives while a further page
        // loads does not clear it.
        m_lists.set(key, OrderList::loaded(std::move(items), list->meta(), list->isLoadingMore()));
        return !existed;
    }

    bool remove(const QString& key, qint64 id, OrderType type)
    {
        const OrderList* list = m_lists.find(key);
        if (!list || !list->isLoaded())
            return false;
        QList<OrderPtr> items = list->itemsOrEmpty();
        const auto removed = items.removeIf([&](const OrderPtr& o) { return same(o, id, type); });
        if (removed == 0)
            return false;
        m_lists.set(key, OrderList::loaded(std::move(items), list->meta(), list->isLoadingMore()));
        return true;
    }

    // Moves the lists out, so it must be the last call on this object.
    [[nodiscard]] TabLists take() { return std::move(m_lists); }

private:
    TabLists m_lists;
    OrderType m_kind;
};

// Search results never gain entries: a change only replaces or removes what is there.
OrderList applyToQuery(const OrderList& query, const QString& activeTab, bool deletion, const OrderPtr& order,
                       std::optional<qint64> deletedId, OrderType kind)
{
    if (!query.isLoaded())
        return query;
    QList<OrderPtr> items = query.itemsOrEmpty();
    if (deletion) {
        if (!deletedId)
            return query;
        if (items.removeIf([&](const OrderPtr& o) { return same(o, *deletedId, kind); }) == 0)
            return query;
        return OrderList::loaded(std::move(items), query.meta(), query.isLoadingMore());
    }
    if (!order)
        return query;
    const auto it = std::ranges::find_if(items, [&](const OrderPtr& o) { return same(o, order->id, order->type); });
    if (it == items.end())
        return query;
    // An order whose new status belongs to another tab leaves the results; otherwise the new copy
    // takes the old one's position instead of moving to the front as in upsert.
    const bool stays = activeTab == QLatin1String(kAllTabKey) || activeTab == orderTabKeyForStatus(order->status);
    if (stays)
        *it = order;
    else
        items.erase(it);
    return OrderList::loaded(std::move(items), query.meta(), query.isLoadingMore());
}

DatasetScope scopeStep(const DatasetScope& scope, bool replaceCounts, const QString& oldStatus, const OrderPtr& order,
                       const std::optional<TabCounts>& counts, bool deletion, std::optional<qint64> orderId,
                       OrderType kind)
{
    DatasetScope next = scope;
    const QString all = QString::fromLatin1(kAllTabKey);
    // An explicit id wins over the record's: orderId 5 deletes 5 even without a record, no orderId
    // with order 8 deletes 8, and with neither nothing is removed.
    const std::optional<qint64> deletedId = orderId ? orderId : (order ? std::optional<qint64>(order->id) : std::nullopt);
    next.queryList = applyToQuery(scope.queryList, scope.activeTab, deletion, order, deletedId, kind);
    if (replaceCounts && counts)
        next.counts = *counts;

    ScopeChange change(scope.tabLists, kind);
    if (deletion) {
        if (deletedId) {
            const QString oldKey = orderTabKeyForStatus(oldStatus);
            if (change.remove(oldKey, *deletedId, kind))
                change.bump(oldKey, -1);
            // When the old status maps to the "all" key itself, the removal above has already
            // taken the entry, so this one returns false and the total drops only once.
            if (change.remove(all, *deletedId, kind))
                change.bump(all, -1);
            // deletedId holds a value here, so an empty selection cannot match, and a selected
            // entry of the other kind with the same id stays selected.
            if (next.selectedOrderId == deletedId && next.selectedOrderType == kind) {
                next.selectedOrderId.reset();
                next.selectedOrderType.reset();
            }
        }
    } else if (order) {
        const QString newKey = orderTabKeyForStatus(order->status);
        const QString oldKey = orderTabKeyForStatus(oldStatus);
        // An order moving from a loaded tab with total 5 to one with total 2 leaves them at 4 and
        // 3, while "all", which already lists it, keeps its total. Within the same tab only the
        // upsert runs.
        if (newKey != oldKey && change.remove(oldKey, order->id, order->type))
            change.bump(oldKey, -1);
        if (change.upsert(newKey, order))
            change.bump(newKey, +1);
        if (newKey != all && change.upsert(all, order))
            change.bump(all, +1);
    }
    next.tabLists = change.take();
    return next;
}

// The dataset total of one kind, as the "all" tab's page carries it.
DatasetScope withKindTotal(const DatasetScope& scope, OrderType kind, std::optional<qint64> total)
{
    const QString all = QString::fromLatin1(kAllTabKey);
    const OrderList* list = scope.tabLists.find(all);
    const auto* meta = list && list->isLoaded() ? dynamic_cast<const OrderPaginationEntity*>(list->meta().get()) : nullptr;
    // A non-null meta implies that list is non-null and loaded, so the code below can use both
    // without another check.
    if (!total || !meta)
        return scope;
    auto next = std::make_shared<OrderPaginationEntity>(*meta);
    (kind == OrderType::subOrder ? next->subOrdersTotal : next->ordersTotal) = *total;
    DatasetScope out = scope;
    out.tabLists.set(all, OrderList::loaded(list->itemsOrEmpty(), next, list->isLoadingMore()));
    return out;
}

} // namespace

TabCounts mergeTabCounts(const TabCounts& a, const TabCounts& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    TabCounts out;
    // For example {x: 2, y: 1} and {y: 3, z: 4} give {x: 2, y: 4, z: 4}.
    for (const auto& [k, v] : a)
        out.set(k, v + b.value(k).value_or(0));
    for (const auto& [k, v] : b)
        if (!a.contains(k))
            out.set(k, v);
    return out;
}

OrdersState applyOrderChange(const OrdersState& state, const QString& oldStatus, const OrderPtr& order,
                             const std::optional<TabCounts>& counts, const QString& type, std::optional<qint64> orderId)
{
    const bool deletion = type.contains(QLatin1String("delete"));
    // Matched by substring and case-sensitively: "sub_order" gives subOrder, and text without
    // "sub" counts as the order feed.
    const OrderType feedKind = type.contains(QLatin1String("sub")) ? OrderType::subOrder : OrderType::order;
    // A record goes to the lists of its own kind, whichever feed brought it; the feed's counts are
    // of the feed's kind, so they count only for a record of that kind.
    const OrderType kind = order ? order->type : feedKind;
    const std::optional<TabCounts> ownCounts = kind == feedKind ? counts : std::nullopt;
    const OrderDataset dataset = kind == OrderType::subOrder ? OrderDataset::subOrders : OrderDataset::orders;

    OrdersState next = state.withScope(
        dataset, scopeStep(state.scopeOf(dataset), true, oldStatus, order, ownCounts, deletion, orderId, kind));
    next.all = scopeStep(next.all, false, oldStatus, order, ownCounts, deletion, orderId, kind);
    // Must follow both steps above, since it reads the counts the dataset's step may just have
    // replaced.
    next.all.counts = mergeTabCounts(next.orders.counts, next.subOrders.counts);
    if (order && next.detail.order && next.detail.order->id == order->id && next.detail.order->type == order->type)
        next.detail.order = order;
    return next;
}

OrdersState applyStatusCounts(const OrdersState& state, const std::optional<TabCounts>& orderCounts,
                              const std::optional<TabCounts>& subOrderCounts)
{
    OrdersState next = state;
    const QString all = QString::fromLatin1(kAllTabKey);
    // An operation's answer may change the other kind too (a split makes sub-orders): the
    // dataset totals follow its counts at once instead of waiting for the next page.
    if (orderCounts) {
        next.orders.counts = *orderCounts;
        // If the counts have no "all" entry, the value is empty and withKindTotal returns the
        // scope unchanged.
        next.orders = withKindTotal(next.orders, OrderType::order, orderCounts->value(all));
        next.all = withKindTotal(next.all, OrderType::order, orderCounts->value(all));
    }
    if (subOrderCounts) {
        next.subOrders.counts = *subOrderCounts;
        next.subOrders = withKindTotal(next.subOrders, OrderType::subOrder, subOrderCounts->value(all));
        next.all = withKindTotal(next.all, OrderType::subOrder, subOrderCounts->value(all));
    }
    next.all.counts = mergeTabCounts(next.orders.counts, next.subOrders.counts);
    return next;
}

// Unlike upsert, this keeps each entry's position and leaves totals, counts and selection alone.
DatasetScope patchOrderInScope(const DatasetScope& scope, const OrderPtr& order)
{
    if (!order)
        return scope;
    auto patch = [&](const OrderList& list) -> std::optional<OrderList> {
        if (!list.isLoaded())
            return std::nullopt;
        QList<OrderPtr> items = list.itemsOrEmpty();
        bool hit = false;
        for (OrderPtr& o : items)
            if (same(o, order->id, order->type)) {
                o = order;
                hit = true;
            }
        if (!hit)
            return std::nullopt;
        return OrderList::loaded(std::move(items), list.meta(), list.isLoadingMore());
    };
    DatasetScope next = scope;
    // Iterates the incoming scope while writing to the copy, so setting a key cannot disturb the
    // loop.
    for (const auto& [key, list] : scope.tabLists)
        if (auto patched = patch(list))
            next.tabLists.set(key, std::move(*patched));
    if (auto patched = patch(scope.queryList))
        next.queryList = std::move(*patched);
    return next;
}

} // namespace tavrin::orders
