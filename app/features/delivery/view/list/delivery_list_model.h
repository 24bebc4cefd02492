#pragma once

#include "features/delivery/domain/entities/delivery_entities.h"

#include <QList>
#include <QMap>

#include <optional>

namespace tavrin::delivery {

// The counts of the status tabs: "all" and each English status text, over the distinct orders
// and distinct sub-orders of both lists, before any tab, filter or search.
[[nodiscard]] QMap<QString, int> tabCounts(const BaseOrders& withAction, const BaseOrders& withoutAction);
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
