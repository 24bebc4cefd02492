#pragma once

#include "core/state/bloc.h"
#include "features/delivery/view/state/orders_delivery_event.h"
#include "features/delivery/view/state/orders_delivery_state.h"

namespace tavrin::delivery {

// The delivery container as the screens see it: its state and its events.
using OrdersDeliveryContainer = Bloc<OrdersDeliveryEvent::Variant, OrdersDeliveryState>;

// Sends `event` to `container`. The screens and the container's own handlers call this instead
// of `add`: compiled once, in orders_delivery_bloc_dispatch.cpp, as `add`'s queue and runner take
// seconds of compiling in every file that calls it.
void addEvent(OrdersDeliveryContainer& container, OrdersDeliveryEvent::Variant event);

} // namespace tavrin::delivery
