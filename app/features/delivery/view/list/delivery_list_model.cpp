/*
 * Stateless helpers that turn lists of orders and sub-order groups into what the delivery view
 * shows, leaving the lists they are given unchanged.
 */
#include "features/delivery/view/list/delivery_list_model.h"

#include "core/utils/json_reader.h"
#include "features/delivery/view/state/orders_delivery_followers.h"

#include <QSet>

#include <algorithm>

namespace tavrin::delivery {

QMap<QString, int> tabCounts(const BaseOrders& withAction, const BaseOrders& withoutAction)
{
    TabCounter counter;
    counter.reset(withAction, withoutAction);
    return counter.counts();
}

int resultCount(const BaseOrders& list)
{
    // Two orders and a group of three sub-orders count as 5; an empty group adds 0.
    int n = 0;
    for (const BaseOrder& entry : list)
        n += std::holds_alternative<Order>(entry) ? 1 : int(std::get<SubGroup>(entry).orders.size());
    return n;
}

BaseOrders shownEntries(const BaseOrders& list)
{
    // Without a group nothing is left out: no order's shipping is read.
    if (std::none_of(list.entries().begin(), list.entries().end(),
                     [](const BaseOrders::Entry& e) { return std::holds_alternative<SubGroup>(*e); }))
        return list;
    // The references are gathered in a full pass first, so a group is dropped even when it stands
    // before its on-site order.
    QSet<QString> onSite;
    for (const BaseOrder& entry : list)
        if (const auto* order = std::get_if<Order>(&entry); order && order->isOnSite())
            onSite.insert(order->referenceNumber);
    if (onSite.isEmpty())
        return list;
    // Kept entries are appended as the shared pointers they are, so a row can still be recognised
    // by its address.
    BaseOrders shown;
    for (const BaseOrders::Entry& entry : list.entries())
        if (!std::holds_alternative<SubGroup>(*entry) || !onSite.contains(std::get<SubGroup>(*entry).referenceNumber))
            shown.append(entry);
    return shown;
}

// The with-action list is searched first and the first match wins, the same precedence
// DeliveryOrdersList::sync uses in its own lookup.
std::optional<Order> onSiteMainFor(const SubGroup& group, const BaseOrders& withAction, const BaseOrders& withoutAction)
{
    for (const BaseOrders* list : {&withAction, &withoutAction})
        for (const BaseOrder& entry : *list)
            if (const auto* order = std::get_if<Order>(&entry);
                order && order->referenceNumber == group.referenceNumber && order->isOnSite())
                return *order;
    return std::nullopt;
}

QString localized(const QJsonObject& names, const QString& language)
{
    const QJsonValue v = names.value(language);
    // English is tried only when the value is absent; one that is present but has no text form
    // gives an empty string.
    if (!json::absent(v))
        return json::toText(v).value_or(QString());
    return json::toText(names.value(QLatin1String("en"))).value_or(QString());
}

} // namespace tavrin::delivery
