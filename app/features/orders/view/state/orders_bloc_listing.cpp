/*
 * Loads the configuration and the order lists, page by page. Each dataset has a scope with one
 * list per tab and a separate query list, and the querying flag decides which of them a load reads
 * and writes. Handlers fix dataset, tab and flag before they wait, so an answer lands in the list
 * it was asked for even if the user has moved on. onLoadTab replaces a list, onLoadMore extends it
 * by following cursors, and onSeedSearched fills the query list from a response that is already
 * there.
 */
#include "features/orders/view/state/orders_bloc.h"
#include "features/orders/view/state/orders_bloc_internal.h"

#include <algorithm>
#include <utility>

namespace tavrin::orders {

using bloc_internal::devLog;
using bloc_internal::english;

namespace {

// Keeps the server's order and drops null entries. The combined dataset takes the rest as it is;
// the other two take only records of their own type.
QList<OrderPtr> ofDataset(const std::vector<OrderPtr>& orders, OrderDataset d)
{
    QList<OrderPtr> out;
    for (const OrderPtr& o : orders) {
        if (!o)
            continue;
        if (d == OrderDataset::all || (d == OrderDataset::orders && o->type == OrderType::order)
            || (d == OrderDataset::subOrders && o->type == OrderType::subOrder))
            out << o;
    }
    return out;
}

// The list a handler works on: the query list while querying, else the tab's.
OrderList slotOf(const DatasetScope& scope, const QString& tab, bool toQuery)
{
    return toQuery ? scope.queryList : scope.tabList(tab);
}
// Asks the scope whether it is querying now. After a wait, use the overload above with the flag
// noted before it, or the answer may reach the wrong list.
OrderList slotOf(const DatasetScope& scope, const QString& tab) { return slotOf(scope, tab, scope.isQuerying()); }

// Works on a copy of the scope and returns a new state; the other lists stay as they were.
OrdersState withSlot(const OrdersState& s, OrderDataset d, const QString& tab, bool toQuery, OrderList list)
{
    DatasetScope scope = s.scopeOf(d);
    if (toQuery)
        scope.queryList = std::move(list);
    else
        scope.tabLists.set(tab, std::move(list));
    return s.withScope(d, std::move(scope));
}

// Only a list that was followed moves its cursors. If orders stood at "a2" and the page followed
// just them, the merged data has the page's order cursors and the old sub-order cursors, even if
// the page carries none. A total the page lacks is kept from before. Without old data the page's
// own is copied whole.
PageMetaPtr mergeLoadMoreMeta(const OrderPaginationEntity* old, const OrderPaginationEntity& fresh, bool followedOrders,
                              bool followedSubs)
{
    if (!old)
        return std::make_shared<OrderPaginationEntity>(fresh);
    auto m = std::make_shared<OrderPaginationEntity>();
    m->ordersNextCursor = followedOrders ? fresh.ordersNextCursor : old->ordersNextCursor;
    m->ordersPrevCursor = followedOrders ? fresh.ordersPrevCursor : old->ordersPrevCursor;
    m->subOrdersNextCursor = followedSubs ? fresh.subOrdersNextCursor : old->subOrdersNextCursor;
    m->subOrdersPrevCursor = followedSubs ? fresh.subOrdersPrevCursor : old->subOrdersPrevCursor;
    m->ordersTotal = fresh.ordersTotal ? fresh.ordersTotal : old->ordersTotal;
    m->subOrdersTotal = fresh.subOrdersTotal ? fresh.subOrdersTotal : old->subOrdersTotal;
    return m;
}

} // namespace

// ---- configuration ----

QCoro::Task<> OrdersBloc::onLoadConfig(const E::LoadConfig&, Emitter emit)
{
    auto s = emit.state();
    // Only the status changes until an answer is in, so a configuration loaded earlier stays in
    // the state during a reload and after a failed one.
    s.configStatus = SchemaStatus::loading;
    emit(s);
    emit.failsWith([](OrdersState st, const Failure&) {
        st.configStatus = SchemaStatus::error;
        return st;
    });
    auto useCase = m_useCases.getConfig;
    Result<OrderConfigEntity> r = co_await (*useCase)();
    if (emit.isDone())
        co_return;
    auto next = emit.state();
    if (r) {
        next.config = std::make_shared<const OrderConfigEntity>(std::move(*r));
        next.configStatus = SchemaStatus::loaded;
    } else {
        devLog()([&] { return QStringLiteral("✗ config load failed: ") + english(r.error()); });
        next.configStatus = SchemaStatus::error;
    }
    emit(next);
}

// ---- listing ----

QCoro::Task<> OrdersBloc::onLoadTab(const E::LoadTab& e, Emitter emit)
{
    // An event without dataset or tab means the active ones at this moment. They are fixed here,
    // before the wait.
    const OrderDataset d = e.dataset.value_or(emit.state().activeDataset);
    const DatasetScope scope = emit.state().scopeOf(d);
    const QString tab = e.tab.value_or(scope.activeTab);
    const bool querying = scope.isQuerying();
    // A plain load is done if the list is there already; only a refresh fetches it again.
    if (!e.refresh && slotOf(scope, tab).isLoaded())
        co_return;
    devLog()([&] {
        return QStringLiteral("→ load %1/%2%3%4")
            .arg(datasetName(d), tab, querying ? QStringLiteral(" (query)") : QString(),
                 e.refresh ? QStringLiteral(" (refresh)") : QString());
    });
    // The old rows go at once, on a refresh too. This also ends a running load of more: when its
    // page arrives, the list no longer carries the loading-more flag and the page is dropped.
    emit(withSlot(emit.state(), d, tab, querying, OrderList::loading()));
    auto useCase = m_useCases.fetchOrders;
    const FetchOrdersParams params = paramsFor(d, tab, scope);
    // Badge counts are taken only from a listing that neither a query nor the tab's own statuses
    // narrow.
    const bool countsFollow = !querying && statusesForTab(d, tab).isEmpty();
    emit.failsWith([d, tab, querying](OrdersState st, const Failure& f) {
        return withSlot(st, d, tab, querying, OrderList::error(f));
    });
    Result<OrderResponseEntity> r = co_await (*useCase)(params);
    if (emit.isDone())
        co_return;
    if (!r) {
        devLog()([&] { return QStringLiteral("✗ load %1/%2 failed: %3").arg(datasetName(d), tab, english(r.error())); });
        emit(withSlot(emit.state(), d, tab, querying, OrderList::error(r.error())));
        co_return;
    }
    OrdersState s = withSlot(emit.state(), d, tab, querying,
                             OrderList::loaded(ofDataset(r->orders, d),
                                               std::make_shared<OrderPaginationEntity>(r->pagination), false));
    emit(s);
    if (countsFollow)
        emit(withCountsFromResponse(emit.state(), d, r->orderStatusCounts, r->subOrderStatusCounts));
}

QCoro::Task<> OrdersBloc::onLoadMore(const E::LoadMore& e, Emitter emit)
{
    const OrderDataset d = e.dataset.value_or(emit.state().activeDataset);
    const DatasetScope scope = emit.state().scopeOf(d);
    const QString tab = e.tab.value_or(scope.activeTab);
    const bool querying = scope.isQuerying();
    const OrderList current = slotOf(scope, tab);
    // One page at a time, and only onto a loaded list that has more to come.
    if (!current.isLoaded() || current.hasReachedMax() || current.isLoadingMore())
        co_return;
    // This share keeps the pagination alive for the raw pointer below, which is read again after
    // the emit has replaced the list.
    const PageMetaPtr metaHold = current.meta();
    const auto* pagination = dynamic_cast<const OrderPaginationEntity*>(metaHold.get());

    bool followOrders = false;
    bool followSubs = false;
    std::optional<QString> typeOverride;
    // The combined dataset pages two lists at once. With both cursors present no type is forced
    // and both go on; with only the sub-order cursor the type is "sub_order", with only the order
    // cursor "order".
    if (d == OrderDataset::all) {
        followOrders = pagination && pagination->ordersNextCursor.has_value();
        followSubs = pagination && pagination->subOrdersNextCursor.has_value();
        if (!(followOrders && followSubs))
            typeOverride = followSubs ? QStringLiteral("sub_order") : QStringLiteral("order");
    } else if (pagination) {
        // A dataset of one type follows one cursor, chosen by the type in effect.
        const bool subKey = effectiveType(d, scope) == QLatin1String("sub_order");
        followOrders = !subKey && pagination->cursorFor(QStringLiteral("orders")).has_value();
        followSubs = subKey && pagination->cursorFor(QStringLiteral("subOrders")).has_value();
    }
    // Without a cursor to follow, a request would bring the first page again.
    if (!followOrders && !followSubs)
        co_return;

    // The flag does two jobs: it holds back a second request, and after the wait it shows that
    // this is still the list the page continues.
    emit(withSlot(emit.state(), d, tab, querying, current.withLoadingMore(true)));
    auto useCase = m_useCases.fetchOrders;
    const FetchOrdersParams params =
        paramsFor(d, tab, scope, followOrders && pagination ? pagination->ordersNextCursor : std::nullopt,
                  followSubs && pagination ? pagination->subOrdersNextCursor : std::nullopt, typeOverride);
    // Looks the list up at the time of the failure, so live changes made since the request are
    // kept.
    emit.failsWith([d, tab, querying](OrdersState st, const Failure&) {
        const OrderList list = slotOf(st.scopeOf(d), tab, querying);
        return withSlot(st, d, tab, querying, list.withLoadingMore(false));
    });
    Result<OrderResponseEntity> r = co_await (*useCase)(params);
    if (emit.isDone())
        co_return;
    // The list as it is now: live changes made while the page loaded stay, and a refresh that
    // finished meanwhile replaced the list this page continued, so the page is dropped.
    const OrderList now = slotOf(emit.state().scopeOf(d), tab, querying);
    if (!now.isLoaded() || !now.isLoadingMore())
        co_return;
    if (!r) {
        // Rows and cursors stay, so the next attempt asks for the same page.
        emit(withSlot(emit.state(), d, tab, querying, now.withLoadingMore(false)));
        co_return;
    }
    QList<OrderPtr> items = now.itemsOrEmpty();
    // A live change may have put a record into the list before its page came. Id and type are
    // compared together, as order 7 and sub-order 7 are two records. The check runs against the
    // rows from before this page.
    const QList<OrderPtr> listed = items;
    for (const OrderPtr& o : ofDataset(r->orders, d)) {
        const bool repeat = std::ranges::any_of(listed, [&](const OrderPtr& x) { return x->id == o->id && x->type == o->type; });
        if (!repeat)
            items << o;
    }
    const PageMetaPtr nowMeta = now.meta();
    // The cursors that were not followed come from the list as it is now, not from the copy taken
    // before the wait.
    const auto* nowPagination = dynamic_cast<const OrderPaginationEntity*>(nowMeta.get());
    emit(withSlot(emit.state(), d, tab, querying,
                  OrderList::loaded(std::move(items),
                                    mergeLoadMoreMeta(nowPagination, r->pagination, followOrders, followSubs), false)));
}

// Without a response only the search text is stored, and no load is started from here.
void OrdersBloc::onSeedSearched(const E::SeedSearched& e, Emitter emit)
{
    emit(emit.state().mapScope([&](DatasetScope scope) {
        scope.search = e.query;
        return scope;
    }));
    if (!e.response)
        return;
    const OrderDataset d = emit.state().activeDataset;
    const DatasetScope& scope = emit.state().scope();
    const QString tab = scope.activeTab;
    // Written to the query list whatever the scope says, so the tab's own rows are still there
    // when the search is cleared.
    OrdersState s = withSlot(emit.state(), d, tab, true,
                             OrderList::loaded(ofDataset(e.response->orders, d),
                                               std::make_shared<OrderPaginationEntity>(e.response->pagination), false));
    // The counts are taken here although a search is set, provided that neither tab statuses nor
    // filters narrow the response.
    if (statusesForTab(d, tab).isEmpty() && s.scopeOf(d).filterValues.isEmpty())
        s = withCountsFromResponse(s, d, e.response->orderStatusCounts, e.response->subOrderStatusCounts);
    emit(s);
}

} // namespace tavrin::orders
