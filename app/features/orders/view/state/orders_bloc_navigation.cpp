/*
 * Handles dataset, tab, filter and search changes, and brings live changes into the state. The
 * navigation handlers emit the new scope first and only then add a LoadTab without dataset or tab,
 * because that event reads both from the state when it is handled. Live changes wait in a list
 * until the event loop comes round, then travel as one event; withRealtime counts each change and
 * applies it through applyOrderChange.
 */
#include "features/orders/view/state/orders_bloc.h"
#include "features/orders/view/state/orders_bloc_internal.h"

#include "features/orders/view/state/order_change_reducer.h"

#include <utility>

namespace tavrin::orders {

using bloc_internal::devLog;
using bloc_internal::typeText;

namespace {

const QString kAll = QString::fromLatin1(kAllTabKey);
const QString kOrderStatusFilter = QStringLiteral("filters[order_status]");
const QString kSubOrderStatusFilter = QStringLiteral("filters[sub_order_status]");

// An empty list means no filter, as when the last choice is cleared. A single value counts even if
// it is 0 or false.
bool hasValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList)
        return !v.toList().isEmpty();
    return true;
}

} // namespace

// ---- navigation ----

void OrdersBloc::onSelectDataset(const E::SelectDataset& e, Emitter emit)
{
    devLog()([&] { return QStringLiteral("dataset → ") + datasetName(e.dataset); });
    auto s = emit.state();
    s.activeDataset = e.dataset;
    emit(s);
    const DatasetScope& scope = s.scope();
    // Checks the list that will be on screen: the query list while querying, else the active
    // tab's. One that is loaded is shown without a request.
    if (scope.isQuerying() ? !scope.queryList.isLoaded() : !scope.tabList(scope.activeTab).isLoaded())
        addEvent(*this, E::LoadTab{std::nullopt, std::nullopt, false});
}

void OrdersBloc::onSelectTab(const E::SelectTab& e, Emitter emit)
{
    devLog()([&] { return QStringLiteral("tab → %1 (%2)").arg(e.tab, datasetName(emit.state().activeDataset)); });
    // A tab replaces a status filter.
    const OrdersState s = emit.state().mapScope([&](DatasetScope scope) {
        scope.activeTab = e.tab;
        // Both keys go, whichever dataset is active; a status filter left behind would narrow the
        // new tab as well.
        scope.filterValues.remove(kOrderStatusFilter);
        scope.filterValues.remove(kSubOrderStatusFilter);
        return scope;
    });
    emit(s);
    const DatasetScope& scope = s.scope();
    // The one query list still holds the previous tab's result and may count as loaded, so it
    // needs a refresh. Tab lists are separate and load only if missing.
    if (scope.isQuerying())
        addEvent(*this, E::LoadTab{std::nullopt, std::nullopt, true});
    else if (!scope.tabList(e.tab).isLoaded())
        addEvent(*this, E::LoadTab{std::nullopt, std::nullopt, false});
}

void OrdersBloc::onSetFilters(const E::SetFilters& e, Emitter emit)
{
    // A status filter moves the scope to the tab for all, so that tab and filter do not both
    // restrict the status.
    const bool statusFilter = hasValue(e.values.value(kOrderStatusFilter)) || hasValue(e.values.value(kSubOrderStatusFilter));
    emit(emit.state().mapScope([&](DatasetScope scope) {
        scope.filterValues = e.values;
        if (statusFilter)
            scope.activeTab = kAll;
        return scope;
    }));
    refreshOrRestore(emit);
}

void OrdersBloc::onSearch(const E::SearchOrders& e, Emitter emit)
{
    emit(emit.state().mapScope([&](DatasetScope scope) {
        scope.search = e.query;
        return scope;
    }));
    refreshOrRestore(emit);
}

// While querying, the list is fetched for the new terms. Once search and filters are gone the
// query list is reset and the tab's own rows come back, with a request only if they were never
// loaded or failed.
void OrdersBloc::refreshOrRestore(Emitter emit)
{
    if (emit.state().scope().isQuerying()) {
        addEvent(*this, E::LoadTab{std::nullopt, std::nullopt, true});
        return;
    }
    const OrdersState s = emit.state().mapScope([](DatasetScope scope) {
        scope.queryList = OrderList::idle();
        return scope;
    });
    emit(s);
    if (!s.scope().tabList(s.scope().activeTab).isLoaded())
        addEvent(*this, E::LoadTab{std::nullopt, std::nullopt, false});
}

QString OrdersBloc::orderKey(qint64 id, const QString& type) { return QStringLiteral("%1:%2").arg(id).arg(type); }

// An unknown key reads as 0 and is not added to the map.
quint64 OrdersBloc::changesOf(qint64 id, const QString& type) const { return m_liveChanges.value(orderKey(id, type)); }

void OrdersBloc::noteChange(const OrderPtr& order)
{
    if (order)
        ++m_liveChanges[orderKey(order->id, typeText(order->type))];
}

void OrdersBloc::onRealtime(const E::RealtimeChanges& e, Emitter emit)
{
    emit(withRealtime(emit.state(), e));
}

OrdersState OrdersBloc::withRealtime(const OrdersState& s, const E::RealtimeChanges& e)
{
    // Counted before the change is applied, so a detail load still waiting sees a different number
    // and drops its older answer.
    noteChange(e.order);
    // A record's kind is its own, whichever feed brought it.
    const bool sub = e.order ? e.order->type == OrderType::subOrder : e.type.contains(QLatin1String("sub"));
    std::optional<TabCounts> counts;
    // The counts are matched to the tabs of the record's own dataset. A change without counts
    // passes none on.
    if (e.statusCounts)
        counts = countsByTab(*e.statusCounts, tabDefs(sub ? OrderDataset::subOrders : OrderDataset::orders));
    return applyOrderChange(s, e.oldStatus.value_or(QString()), e.order, counts, e.type, e.orderId);
}

void OrdersBloc::takeRealtime(E::RealtimeChanges change)
{
    m_pendingRealtime.append(std::move(change));
    // Only the first change posts a flush. If three arrive in one turn, the second and third just
    // join the list and one flush sends a batch of three.
    if (m_pendingRealtime.size() > 1)
        return;
    // Posted behind the frames already waiting, so every frame of this turn is in the batch.
    QMetaObject::invokeMethod(this, [this] { flushRealtime(); }, Qt::QueuedConnection);
}

void OrdersBloc::flushRealtime()
{
    // Emptied before anything is added, so a change that arrives during the dispatch finds an
    // empty list and posts its own flush.
    QList<E::RealtimeChanges> changes = std::exchange(m_pendingRealtime, {});
    if (changes.size() == 1)
        addEvent(*this, std::move(changes.first()));
    else if (!changes.isEmpty())
        addEvent(*this, E::RealtimeChangesBatch{std::move(changes)});
}
} // namespace tavrin::orders
