#pragma once

#include "features/delivery/view/state/orders_delivery_bloc.h"

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::delivery {

// The driver's side: the two data sources and repositories over the REST client, the realtime
// service (filled into the realtime targets), the use cases and the one container for the whole
// run, with what it does outside its state handed in by the composition.
void registerDelivery(ServiceLocator& sl, DeliveryEffects effects = {});

} // namespace tavrin::delivery
