#pragma once

#include "features/delivery/domain/entities/delivery_entities.h"

#include <QHash>
#include <QList>
#include <QMap>

#include <optional>
#include <utility>

namespace tavrin::delivery {

// The counts of the status tabs: "all" and each English status text, over the distinct orders
// and distinct sub-orders of both lists, before any tab, filter or search.
[[nodiscard]] QMap<QString, int> tabCounts(const BaseOrders& withAction, const BaseOrders& withoutAction);
// tabCounts for lists that change one entry at a time: each entry's ids and statuses are read once
// and kept by the entry's address (entries are shared and never change), so a live change reads
// its own entries only.
class TabCounter {
public:
    [[nodiscard]] QMap<QString, int> counts(const BaseOrders& withAction, const BaseOrders& withoutAction);

private:
    struct Held {
        BaseOrders::Entry entry; // keeps the address from being reused
        bool isOrder = true;
        QList<std::pair<qint64, int>> ids; // each id with its status's place in m_statuses
    };
    [[nodiscard]] int statusIndex(const QJsonObject& localizedStatus);
    QHash<const BaseOrder*, Held> m_held;
    QList<QString> m_statuses;
    QHash<QString, int> m_statusIndex;
};
// What the list shows as its count: one per order, each sub-order of a group.
[[nodiscard]] int resultCount(const BaseOrders& list);
// The list as shown: a group whose reference an on-site order of the list bears is left out,
// that order's card standing for it.
[[nodiscard]] BaseOrders shownEntries(const BaseOrders& list);
// The on-site order a group belongs to, searched in both lists.
[[nodiscard]] std::optional<Order> onSiteMainFor(const SubGroup& group, const BaseOrders& withAction,
                                                 const BaseOrders& withoutAction);
// The text of a localized map in the language, the English one when that language has none.
[[nodiscard]] QString localized(const QJsonObject& names, const QString& language);

} // namespace tavrin::delivery
