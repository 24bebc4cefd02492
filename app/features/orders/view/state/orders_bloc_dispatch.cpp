/*
 * Hands an event to the container's add, moving it rather than copying.
 */
#include "features/orders/view/state/orders_container.h"

#include <utility>

namespace tavrin::orders {

void addEvent(OrdersContainer& container, OrdersEvent::Variant event) { container.add(std::move(event)); }

} // namespace tavrin::orders
