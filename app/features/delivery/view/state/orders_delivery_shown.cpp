// The driver's shown list: both lists unified, narrowed by the tab and the filters. Plain
// functions of the state, apart from the container so a change to them compiles no handler.
#include "features/delivery/view/state/orders_delivery_followers.h"

#include <QHash>

#include <algorithm>

namespace tavrin::delivery {

namespace {

// Folds sub-processing into processing, so a tab for either one matches entries of both.
OrderStatus folded(const std::optional<QString>& wire)
{
    const OrderStatus s = orderStatusFromWire(wire);
    return s == OrderStatus::subProcessing ? OrderStatus::processing : s;
}

// No tab, "all" or the very same text matches at once. Otherwise both texts are read as statuses,
// so different texts for one status still match.
bool matchesStatus(const std::optional<QString>& tab, const std::optional<QString>& status)
{
    if (!tab || *tab == QLatin1String("all") || tab == status)
        return true;
    return folded(tab) == folded(status);
}

// A missing or null `en` means no tab. A value that is not text becomes an empty text, which is
// still a tab.
std::optional<QString> tabOf(const OrdersDeliveryState& s)
{
    const QJsonValue en = s.filteredStatus.value(QLatin1String("en"));
    if (en.isUndefined() || en.isNull())
        return std::nullopt;
    return en.toString();
}

bool contains(const std::set<QString>& set, const QString& value) { return set.find(value) != set.end(); }

// An order must pass each filter that is set, and within one filter any of its values will do.
// With only `cod` chosen, a prepaid order is left out; with both payments chosen, neither kind is.
bool matchesOrderFilters(const Order& o, const OrderFilters& f)
{
    if (!f.payments.empty()) {
        const bool cod = o.isCodOrder();
        const bool wanted = (cod && f.payments.count(OrderPaymentFilter::cod)) || (!cod && f.payments.count(OrderPaymentFilter::prepaid));
        if (!wanted)
            return false;
    }
    if (!f.locations.empty() && !contains(f.locations, destinationKey(o.shipping.dropoffLocation)))
        return false;
    // The set holds texts, so the numeric pickup id is converted before the lookup.
    if (!f.responsibleLocations.empty() && !contains(f.responsibleLocations, QString::number(o.shipping.pickupLocation.id)))
        return false;
    // Compared as exact text, without the folding that the tab uses. An order with no status is
    // looked up as the empty text.
    if (!f.statuses.empty() && !contains(f.statuses, o.status().value_or(QString())))
        return false;
    return true;
}

// Applies the tab and the filters a sub-order has values for. Kind and payment are settled by the
// caller for the whole group.
bool matchesSubOrder(const SubOrder& s, const std::optional<QString>& tab, const OrderFilters& f)
{
    if (!matchesStatus(tab, s.status()))
        return false;
    if (!f.statuses.empty() && !contains(f.statuses, s.status().value_or(QString())))
        return false;
    if (!f.locations.empty() && !contains(f.locations, destinationKey(s.shipping.dropoffLocation)))
        return false;
    if (!f.responsibleLocations.empty() && !contains(f.responsibleLocations, QString::number(s.shipping.pickupLocation.id)))
        return false;
    return true;
}

} // namespace

// Joins the lists and merges groups with the same reference number at the place of the earlier
// one. From A, G and then G, B comes A, G, B, where G holds the sub-orders of both. Entries of
// `first` keep their positions, which `visibleOrders` relies on to find where the second list
// begins.
BaseOrders unify(const BaseOrders& first, const BaseOrders& second)
{
    BaseOrders out = first;
    // Reference number to position in `out`. Positions stay right because entries are only
    // replaced in place or added at the end.
    QHash<QString, qsizetype> groups;
    for (qsizetype i = 0; i < out.size(); ++i)
        if (const auto* g = std::get_if<SubGroup>(&out.at(i)))
            groups.insert(g->referenceNumber, i);
    out.reserve(first.size() + second.size());
    for (const BaseOrders::Entry& entry : second.entries()) {
        const auto* g = std::get_if<SubGroup>(entry.get());
        if (!g) {
            out << entry;
        } else if (auto it = groups.find(g->referenceNumber); it != groups.end()) {
            // Works on a copy, so the group still held by the input list keeps its own sub-orders.
            SubGroup merged = std::get<SubGroup>(out.at(*it));
            merged.orders << g->orders;
            out.replace(*it, std::move(merged));
        } else {
            // Recorded before the entry is added, when the size is the position it will get.
            groups.insert(g->referenceNumber, out.size());
            out << entry;
        }
    }
    return out;
}

namespace {

bool holdsGroup(const BaseOrders& list)
{
    return std::any_of(list.entries().begin(), list.entries().end(),
                       [](const BaseOrders::Entry& e) { return std::holds_alternative<SubGroup>(*e); });
}

bool everythingShown(const std::optional<QString>& tab, const OrderFilters& f)
{
    return (!tab || *tab == QLatin1String("all")) && f == OrderFilters{};
}

bool orderShown(const Order& o, const std::optional<QString>& tab, const OrderFilters& f)
{
    return (f.kinds.empty() || f.kinds.count(OrderKind::order)) && matchesStatus(tab, o.status()) && matchesOrderFilters(o, f);
}

// The shown list and how many of its entries the with-action list gave (they come first).
BaseOrders visibleOrders(const OrdersDeliveryState& s, qsizetype* fromFirst)
{
    const std::optional<QString> tab = tabOf(s);
    const OrderFilters& f = s.filters;
    // The "all" tab without filters keeps every entry as it is, shared.
    const bool everything = everythingShown(tab, f);
    // Groups rule out this short way: they may need merging, and an empty one is left out.
    if (everything && !holdsGroup(s.ordersWithAction) && !holdsGroup(s.ordersWithoutAction)) {
        // Nothing to merge or leave out: both lists as they are, one after the other.
        if (fromFirst)
            *fromFirst = s.ordersWithAction.size();
        return s.ordersWithAction + s.ordersWithoutAction;
    }
    const BaseOrders all = unify(s.ordersWithAction, s.ordersWithoutAction);
    const qsizetype first = s.ordersWithAction.size();
    BaseOrders out;
    out.reserve(all.size());
    for (qsizetype i = 0; i < all.size(); ++i) {
        // On reaching the second list's first entry, `out` holds just what the first list gave.
        // With three entries there and one hidden, this stores 2.
        if (i == first && fromFirst)
            *fromFirst = out.size();
        const BaseOrders::Entry& entry = all.entryAt(i);
        if (everything) {
            if (const auto* g = std::get_if<SubGroup>(entry.get()); !g || !g->orders.isEmpty())
                out << entry;
            continue;
        }
        if (const auto* o = std::get_if<Order>(entry.get())) {
            if (orderShown(*o, tab, f))
                out << entry;
            continue;
        }
        // A payment filter hides every group: payment is a whole order's.
        if (!(f.kinds.empty() || f.kinds.count(OrderKind::sub)) || !f.payments.empty())
            continue;
        const auto& g = std::get<SubGroup>(*entry);
        SubGroup kept{g.referenceNumber, {}};
        for (const SubOrder& sub : g.orders)
            if (matchesSubOrder(sub, tab, f))
                kept.orders << sub;
        // A group that matches whole keeps its shared entry. If two of three sub-orders match, a
        // new group with those two is added; if none of the three does, the group is left out.
        if (kept.orders.size() == g.orders.size())
            out << entry;
        else if (!kept.orders.isEmpty())
            out << BaseOrder(std::move(kept));
    }
    // When the second list added no entries of its own, the loop never reaches position `first`,
    // so the count is set here.
    if (fromFirst && all.size() <= first)
        *fromFirst = out.size();
    return out;
}

} // namespace

BaseOrders visibleOrders(const OrdersDeliveryState& s) { return visibleOrders(s, nullptr); }

// Returns the held list if both lists still share their data with those it was made from and the
// tab and filters are equal. Lists with equal contents but built separately do not pass, and the
// shown list is made again.
BaseOrders ShownOrders::of(const OrdersDeliveryState& s)
{
    const std::optional<QString> tab = tabOf(s);
    if (m_held && s.ordersWithAction.isSharedWith(m_withAction) && s.ordersWithoutAction.isSharedWith(m_withoutAction)
        && tab == m_tab && s.filters == m_filters)
        return m_shown;
    m_shown = visibleOrders(s, &m_fromFirst);
    m_withAction = s.ordersWithAction;
    m_withoutAction = s.ordersWithoutAction;
    m_tab = tab;
    m_filters = s.filters;
    m_held = true;
    return m_shown;
}

void ShownOrders::follow(const OrdersDeliveryState& before, const OrderOrSub& change, const BaseOrders& withAction,
                         const BaseOrders& withoutAction, const ListDelta& w, const ListDelta& o)
{
    // Only an order's own change is followed: a group's sub-orders merge across the lists.
    const bool followed = m_held && std::holds_alternative<Order>(change) && before.ordersWithAction.isSharedWith(m_withAction)
        && before.ordersWithoutAction.isSharedWith(m_withoutAction) && !holdsGroup(w.gone) && !holdsGroup(w.came)
        && !holdsGroup(o.gone) && !holdsGroup(o.came);
    if (!followed) {
        // Nothing is rebuilt here; the next `of()` does it.
        m_held = false;
        return;
    }
    const bool everything = everythingShown(m_tab, m_filters);
    const auto shown = [&](const BaseOrders::Entry& e) { return everything || orderShown(std::get<Order>(*e), m_tab, m_filters); };
    // Compares addresses, not ids: the entries in `gone` have to be the very objects the shown
    // list shares.
    const auto gone = [&](const BaseOrder* e) {
        for (const BaseOrders* list : {&w.gone, &o.gone})
            for (const BaseOrders::Entry& g : list->entries())
                if (g.get() == e)
                    return true;
        return false;
    };
    // A new entry stands first in its list: the with-action one first of all, the other first
    // after the with-action list's entries.
    BaseOrders out;
    out.reserve(m_shown.size() + w.came.size() + o.came.size());
    // Counted anew, as removals and additions on the with-action side move the boundary.
    qsizetype fromFirst = 0;
    for (const BaseOrders::Entry& e : w.came.entries())
        if (shown(e)) {
            out << e;
            ++fromFirst;
        }
    // Puts in the other list's new entries. It runs once, at the boundary: inside the loop, or
    // after it when the boundary is at the end.
    const auto second = [&] {
        for (const BaseOrders::Entry& e : o.came.entries())
            if (shown(e))
                out << e;
    };
    for (qsizetype i = 0; i < m_shown.size(); ++i) {
        // Has to come before the test for gone entries: if the entry at the boundary is itself
        // leaving, the `continue` would skip the insertion.
        if (i == m_fromFirst)
            second();
        const BaseOrders::Entry& e = m_shown.entryAt(i);
        if (gone(e.get()))
            continue;
        out << e;
        if (i < m_fromFirst)
            ++fromFirst;
    }
    // Covers a boundary at or past the end, such as 2 of 2 shown entries or an empty list, which
    // the loop never reaches.
    if (m_fromFirst >= m_shown.size())
        second();
    m_shown = std::move(out);
    m_fromFirst = fromFirst;
    // Without the new lists the next `of()` would find no match and start over. Tab and filters
    // stay as held; if the state's differ, `of()` notices.
    m_withAction = withAction;
    m_withoutAction = withoutAction;
}

} // namespace tavrin::delivery
