#pragma once

#include "features/orders/view/state/orders_state.h"

#include <optional>

namespace tavrin::orders {

// Applies one change (a live frame or an operation's updated order) to the cached lists: moves
// the order between tab lists, keeps totals and counts right, drops a deleted selection and
// refreshes the open detail. `counts` are already keyed by tab.
[[nodiscard]] OrdersState applyOrderChange(const OrdersState& state, const QString& oldStatus, const OrderPtr& order,
                                           const std::optional<TabCounts>& counts, const QString& type,
                                           std::optional<qint64> orderId = std::nullopt);

// Replaces the badge counts of the given kinds, and the dataset totals with their "all" counts;
// the mixed scope gets their merge. No list's items change.
[[nodiscard]] OrdersState applyStatusCounts(const OrdersState& state, const std::optional<TabCounts>& orderCounts,
                                            const std::optional<TabCounts>& subOrderCounts);

// A fresher copy of a listed order takes its place wherever it is listed; nothing is added.
[[nodiscard]] DatasetScope patchOrderInScope(const DatasetScope& scope, const OrderPtr& order);

// Every key of a, then the further keys of b, each with the sum of both values.
[[nodiscard]] TabCounts mergeTabCounts(const TabCounts& a, const TabCounts& b);

} // namespace tavrin::orders
