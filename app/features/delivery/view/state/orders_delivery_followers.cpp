/*
 * Counts orders and sub-orders by status, in full or by following one change. A full count clears
 * the working data, takes the entries one by one and is closed with both lists, which adds the
 * held-back order counts and looks for repeated ids. After that a change subtracts the entries
 * that left and adds those that came. This works only while ids are distinct; otherwise each
 * change leads to a new full count.
 */
#include "features/delivery/view/state/orders_delivery_followers.h"

#include "core/utils/json_reader.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace tavrin::delivery {

namespace {

// An entry whose English text cannot be read is counted under the empty key.
QString statusKey(const QJsonObject& localizedStatus)
{
    return json::toText(localizedStatus.value(QLatin1String("en"))).value_or(QString());
}

// Adds `by` to a count: 3 with -1 becomes 2, while 1 with -1 reaches 0 and the key goes.
void bump(QMap<QString, int>& counts, const QString& key, int by)
{
    auto it = counts.find(key);
    if (it == counts.end()) {
        counts.insert(key, by);
        return;
    }
    *it += by;
    // A status no entry has any more is not listed, as a count from the lists would not list it.
    if (*it == 0)
        counts.erase(it);
}

// A group gives none, as `tally` reads the status of each sub-order itself.
std::optional<QString> statusOfOrder(const BaseOrder& entry)
{
    const auto* order = std::get_if<Order>(&entry);
    return order ? order->status() : std::nullopt;
}

// Sorts the caller's ids in place, so equal ones stand side by side: 5, 2, 5 becomes 2, 5, 5 and
// gives true.
bool hasTwice(std::vector<qint64>& ids)
{
    // Lists often come in id order: sorted already, nothing to sort.
    if (!std::is_sorted(ids.begin(), ids.end()))
        std::sort(ids.begin(), ids.end());
    return std::adjacent_find(ids.begin(), ids.end()) != ids.end();
}

// The first entry of each id counts, in list order.
QMap<QString, int> countFirstOfEach(const BaseOrders& withAction, const BaseOrders& withoutAction)
{
    QMap<QString, int> counts;
    // Orders and sub-orders have separate sets, so an order and a sub-order with the same number
    // both count.
    QSet<qint64> orders;
    QSet<qint64> subs;
    const auto take = [&](QSet<qint64>& seen, qint64 id, const QJsonObject& status) {
        if (seen.contains(id))
            return;
        seen.insert(id);
        bump(counts, QStringLiteral("all"), 1);
        bump(counts, statusKey(status), 1);
    };
    for (const BaseOrders* list : {&withAction, &withoutAction}) {
        for (const BaseOrder& entry : *list) {
            if (const auto* order = std::get_if<Order>(&entry))
                take(orders, order->id, order->localizedStatus);
            else
                for (const SubOrder& sub : std::get<SubGroup>(entry).orders)
                    take(subs, sub.id, sub.localizedStatus);
        }
    }
    return counts;
}

} // namespace

// A group adds its sub-orders, not itself: with three of them, "all" moves by three.
void TabCounter::tally(const BaseOrder& entry, const std::optional<QString>& status, int by)
{
    if (std::holds_alternative<Order>(entry)) {
        bump(m_counts, QStringLiteral("all"), by);
        bump(m_counts, status.value_or(QString()), by);
        return;
    }
    for (const SubOrder& sub : std::get<SubGroup>(entry).orders) {
        bump(m_counts, QStringLiteral("all"), by);
        bump(m_counts, statusKey(sub.localizedStatus), by);
    }
}

void TabCounter::start()
{
    m_counts.clear();
    m_taken.clear();
    m_orderIds.clear();
    m_subIds.clear();
}

// Orders wait in `m_taken` while groups are counted at once, so `counts()` is incomplete until
// `finish()`.
void TabCounter::take(const BaseOrder& entry, const std::optional<QString>& status)
{
    if (const auto* order = std::get_if<Order>(&entry)) {
        m_orderIds.push_back(order->id);
        const QString key = status.value_or(QString());
        auto it = std::find_if(m_taken.begin(), m_taken.end(), [&](const auto& t) { return t.first == key; });
        if (it == m_taken.end())
            m_taken.emplace_back(key, 1);
        else
            ++it->second;
        return;
    }
    for (const SubOrder& sub : std::get<SubGroup>(entry).orders)
        m_subIds.push_back(sub.id);
    tally(entry, status, 1);
}

void TabCounter::finish(const BaseOrders& withAction, const BaseOrders& withoutAction)
{
    for (const auto& [key, n] : m_taken) {
        bump(m_counts, QStringLiteral("all"), n);
        bump(m_counts, key, n);
    }
    m_taken.clear();
    m_distinct = !hasTwice(m_orderIds) && !hasTwice(m_subIds);
    m_orderIds = {};
    m_subIds = {};
    // The quick sums count a repeated id twice: order 7 in both lists gives "all" 2, the recount
    // 1.
    if (!m_distinct)
        m_counts = countFirstOfEach(withAction, withoutAction);
}

void TabCounter::reset(const BaseOrders& withAction, const BaseOrders& withoutAction)
{
    start();
    for (const BaseOrders* list : {&withAction, &withoutAction}) {
        for (const BaseOrder& entry : *list) {
            const auto* order = std::get_if<Order>(&entry);
            take(entry, order ? order->status() : std::nullopt);
        }
    }
    finish(withAction, withoutAction);
}

void TabCounter::follow(const ListDelta& withAction, const ListDelta& withoutAction, const BaseOrders& nowWithAction,
                        const BaseOrders& nowWithoutAction)
{
    if (!m_distinct) {
        // The reset checks the ids again, so following resumes once no id is repeated.
        reset(nowWithAction, nowWithoutAction);
        return;
    }
    for (const ListDelta* d : {&withAction, &withoutAction}) {
        for (const BaseOrder& entry : d->gone)
            tally(entry, statusOfOrder(entry), -1);
        for (const BaseOrder& entry : d->came)
            tally(entry, statusOfOrder(entry), 1);
    }
}

} // namespace tavrin::delivery
