#include "features/delivery/view/list/delivery_list_model.h"

#include "core/utils/json_reader.h"

#include <QSet>

namespace tavrin::delivery {

QMap<QString, int> tabCounts(const BaseOrders& withAction, const BaseOrders& withoutAction)
{
    QMap<QString, int> counts;
    QSet<qint64> orders;
    QSet<qint64> subs;
    const auto count = [&counts](const QJsonObject& localizedStatus) {
        counts[QStringLiteral("all")] += 1;
        counts[json::toText(localizedStatus.value(QLatin1String("en"))).value_or(QString())] += 1;
    };
    for (const BaseOrders* list : {&withAction, &withoutAction}) {
        for (const BaseOrder& entry : *list) {
            if (const auto* order = std::get_if<Order>(&entry)) {
                if (!orders.contains(order->id)) {
                    orders.insert(order->id);
                    count(order->localizedStatus);
                }
                continue;
            }
            for (const SubOrder& sub : std::get<SubGroup>(entry).orders) {
                if (subs.contains(sub.id))
                    continue;
                subs.insert(sub.id);
                count(sub.localizedStatus);
            }
        }
    }
    return counts;
}

int resultCount(const BaseOrders& list)
{
    int n = 0;
    for (const BaseOrder& entry : list)
        n += std::holds_alternative<Order>(entry) ? 1 : int(std::get<SubGroup>(entry).orders.size());
    return n;
}

BaseOrders shownEntries(const BaseOrders& list)
{
    QSet<QString> onSite;
    for (const BaseOrder& entry : list)
        if (const auto* order = std::get_if<Order>(&entry); order && order->isOnSite())
            onSite.insert(order->referenceNumber);
    BaseOrders shown;
    for (const BaseOrder& entry : list)
        if (!std::holds_alternative<SubGroup>(entry) || !onSite.contains(std::get<SubGroup>(entry).referenceNumber))
            shown.append(entry);
    return shown;
}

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
    if (!json::absent(v))
        return json::toText(v).value_or(QString());
    return json::toText(names.value(QLatin1String("en"))).value_or(QString());
}

} // namespace tavrin::delivery
