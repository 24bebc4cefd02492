#pragma once

#include "features/delivery/view/state/orders_delivery_bloc.h"

namespace tavrin::composition {

// What the delivery container does over the app's window: the kit's flash on the root navigator
// in the active language, and the way back to the delivery dashboard (the top page or modal
// closed first). Both do nothing before the first screen stands.
[[nodiscard]] delivery::DeliveryEffects deliveryEffects();

} // namespace tavrin::composition
