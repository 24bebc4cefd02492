#pragma once

#include "core/state/bloc.h"
#include "features/orders/view/state/orders_event.h"
#include "features/orders/view/state/orders_state.h"

namespace tavrin::orders {

// The orders container as the screens see it: its state and its events.
using OrdersContainer = Bloc<OrdersEvent::Variant, OrdersState>;

// Sends `event` to `container`: the one way the screens and the container's handlers send one,
// defined in orders_bloc_dispatch.cpp.
void addEvent(OrdersContainer& container, OrdersEvent::Variant event);

} // namespace tavrin::orders
