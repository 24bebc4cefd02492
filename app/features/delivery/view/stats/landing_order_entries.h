#pragma once

#include "features/delivery/domain/entities/delivery_entities.h"

#include <QList>

#include <variant>

namespace tavrin::delivery {

// One card of the landing's orders preview: a whole order with the sub-orders it counts (an
// on-site order counts those of its group), or one sub-order of another order's group.
struct LandingOrderEntry {
    std::variant<Order, SubOrder> entry;
    int subOrders = 0;
};

// The preview's cards in its order, at most five: a group whose on-site order is in the preview
// gives no card of its own.
[[nodiscard]] QList<LandingOrderEntry> landingOrderEntries(const BaseOrders& preview);

} // namespace tavrin::delivery
