/*
 * Passes an event on to the container, so callers need only this function.
 */
#include "features/delivery/view/state/orders_delivery_container.h"

#include <utility>

namespace tavrin::delivery {

void addEvent(OrdersDeliveryContainer& container, OrdersDeliveryEvent::Variant event) { container.add(std::move(event)); }

} // namespace tavrin::delivery
