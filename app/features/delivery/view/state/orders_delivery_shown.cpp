// The driver's shown list: both lists unified, narrowed by the tab and the filters. Plain
// functions of the state, apart from the container so a change to them compiles no handler.
#include "features/delivery/view/state/orders_delivery_state.h"

#include <QHash>

namespace tavrin::delivery {

namespace {

OrderStatus folded(const std::optional<QString>& wire)
{
    const OrderStatus s = orderStatusFromWire(wire);
    return s == OrderStatus::subProcessing ? OrderStatus::processing : s;
}

bool matchesStatus(const std::optional<QString>& tab, const std::optional<QString>& status)
{
    if (!tab || *tab == QLatin1String("all") || tab == status)
        return true;
    return folded(tab) == folded(status);
}

std::optional<QString> tabOf(const OrdersDeliveryState& s)
{
    const QJsonValue en = s.filteredStatus.value(QLatin1String("en"));
    if (en.isUndefined() || en.isNull())
        return std::nullopt;
    return en.toString();
}

bool contains(const std::set<QString>& set, const QString& value) { return set.find(value) != set.end(); }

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
    if (!f.responsibleLocations.empty() && !contains(f.responsibleLocations, QString::number(o.shipping.pickupLocation.id)))
        return false;
    if (!f.statuses.empty() && !contains(f.statuses, o.status().value_or(QString())))
        return false;
    return true;
}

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

BaseOrders unify(const BaseOrders& first, const BaseOrders& second)
{
    BaseOrders out = first;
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
            SubGroup merged = std::get<SubGroup>(out.at(*it));
            merged.orders << g->orders;
            out.replace(*it, std::move(merged));
        } else {
            groups.insert(g->referenceNumber, out.size());
            out << entry;
        }
    }
    return out;
}

BaseOrders visibleOrders(const OrdersDeliveryState& s)
{
    const std::optional<QString> tab = tabOf(s);
    const OrderFilters& f = s.filters;
    // The "all" tab without filters keeps every entry as it is, shared.
    const bool everything = (!tab || *tab == QLatin1String("all")) && f == OrderFilters{};
    const BaseOrders all = unify(s.ordersWithAction, s.ordersWithoutAction);
    BaseOrders out;
    out.reserve(all.size());
    for (const BaseOrders::Entry& entry : all.entries()) {
        if (everything) {
            if (const auto* g = std::get_if<SubGroup>(entry.get()); !g || !g->orders.isEmpty())
                out << entry;
            continue;
        }
        if (const auto* o = std::get_if<Order>(entry.get())) {
            if ((f.kinds.empty() || f.kinds.count(OrderKind::order)) && matchesStatus(tab, o->status()) && matchesOrderFilters(*o, f))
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
        if (kept.orders.size() == g.orders.size())
            out << entry;
        else if (!kept.orders.isEmpty())
            out << BaseOrder(std::move(kept));
    }
    return out;
}

} // namespace tavrin::delivery
