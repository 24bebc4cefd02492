/*
 * Flattens a mixed list of orders and sub-order groups into preview cards in two passes: the first
 * notes the on-site orders and each group's size, the second makes the cards.
 */
#include "features/delivery/view/stats/landing_order_entries.h"

#include <QHash>
#include <QSet>

namespace tavrin::delivery {

QList<LandingOrderEntry> landingOrderEntries(const BaseOrders& preview)
{
    constexpr int kShown = 5;
    // Gathered before any card is made, because a group may stand before or after its on-site
    // order.
    QSet<QString> onSite;
    QHash<QString, int> subCount;
    for (const BaseOrder& b : preview) {
        if (const auto* o = std::get_if<Order>(&b); o && o->isOnSite())
            onSite.insert(o->referenceNumber);
        else if (const auto* g = std::get_if<SubGroup>(&b))
            subCount.insert(g->referenceNumber, static_cast<int>(g->orders.size()));
    }
    QList<LandingOrderEntry> out;
    for (const BaseOrder& b : preview) {
        if (const auto* o = std::get_if<Order>(&b)) {
            out.push_back({*o, o->isOnSite() ? subCount.value(o->referenceNumber, 0) : 0});
            continue;
        }
        const auto& g = std::get<SubGroup>(b);
        if (onSite.contains(g.referenceNumber))
            continue;
        for (const SubOrder& s : g.orders)
            out.push_back({s, 0});
    }
    // The limit counts cards, not preview items: a lone group of seven sub-orders gives five.
    if (out.size() > kShown)
        out.resize(kShown);
    return out;
}

} // namespace tavrin::delivery
