#include "features/delivery/view/list/delivery_list_model.h"

#include "core/utils/json_reader.h"

#include <QSet>

namespace tavrin::delivery {

QMap<QString, int> tabCounts(const BaseOrders& withAction, const BaseOrders& withoutAction)
{
    return TabCounter().counts(withAction, withoutAction);
}

int TabCounter::statusIndex(const QJsonObject& localizedStatus)
{
    const QString status = json::toText(localizedStatus.value(QLatin1String("en"))).value_or(QString());
    auto it = m_statusIndex.find(status);
    if (it == m_statusIndex.end()) {
        it = m_statusIndex.insert(status, int(m_statuses.size()));
        m_statuses << status;
    }
    return *it;
}

QMap<QString, int> TabCounter::counts(const BaseOrders& withAction, const BaseOrders& withoutAction)
{
    const qsizetype held = withAction.size() + withoutAction.size();
    // Entries no list holds any more go once they outnumber the held ones.
    if (m_held.size() > 2 * held + 64)
        m_held.clear();
    QList<int> perStatus(m_statuses.size(), 0);
    int all = 0;
    QSet<qint64> orders;
    QSet<qint64> subs;
    orders.reserve(held);
    for (const BaseOrders* list : {&withAction, &withoutAction}) {
        for (const BaseOrders::Entry& entry : list->entries()) {
            auto it = m_held.find(entry.get());
            if (it == m_held.end()) {
                Held h{entry, std::holds_alternative<Order>(*entry), {}};
                if (const auto* order = std::get_if<Order>(entry.get())) {
                    h.ids << std::pair(order->id, statusIndex(order->localizedStatus));
                } else {
                    for (const SubOrder& sub : std::get<SubGroup>(*entry).orders)
                        h.ids << std::pair(sub.id, statusIndex(sub.localizedStatus));
                }
                it = m_held.insert(entry.get(), std::move(h));
                perStatus.resize(m_statuses.size(), 0);
            }
            QSet<qint64>& seen = it->isOrder ? orders : subs;
            for (const auto& [id, status] : it->ids) {
                if (seen.contains(id))
                    continue;
                seen.insert(id);
                ++all;
                ++perStatus[status];
            }
        }
    }
    QMap<QString, int> counts;
    if (all > 0)
        counts.insert(QStringLiteral("all"), all);
    for (qsizetype i = 0; i < perStatus.size(); ++i)
        if (perStatus.at(i) > 0)
            counts[m_statuses.at(i)] += perStatus.at(i);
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
    if (onSite.isEmpty())
        return list;
    BaseOrders shown;
    for (const BaseOrders::Entry& entry : list.entries())
        if (!std::holds_alternative<SubGroup>(*entry) || !onSite.contains(std::get<SubGroup>(*entry).referenceNumber))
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
