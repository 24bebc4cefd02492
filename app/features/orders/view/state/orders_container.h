#pragma once

#include "core/state/bloc.h"
#include "features/orders/view/state/orders_event.h"
#include "features/orders/view/state/orders_state.h"

namespace tavrin::orders {

// The orders container as the screens see it: its state and its events.
using OrdersContainer = Bloc<OrdersEvent::Variant, OrdersState>;

// Sends `event` to `container`. The screens and the container's handlers call this instead of
// `add`: compiled once, in orders_bloc_dispatch.cpp, as `add`'s queue and runner take seconds of
// compiling in every file that calls it.
void addEvent(OrdersContainer& container, OrdersEvent::Variant event);

} // namespace tavrin::orders
