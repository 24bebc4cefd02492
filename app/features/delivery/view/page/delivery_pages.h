#pragma once

#include "features/delivery/view/page/orders_delivery_page.h"

namespace tavrin {
class Navigator;
class ServiceLocator;
} // namespace tavrin

namespace tavrin::delivery {

// The delivery pages under their routes, over the locator's one delivery container, its live
// changes, the app's clock and timers and the attendance prompt, and the driver's counters and
// orders feed in the root's landing parts. Needs the delivery area and time registered; a page
// whose container is not registered is not shown.
void registerDeliveryPages(Navigator& navigator, ServiceLocator& sl);

[[nodiscard]] DeliveryPageServices deliveryPageServicesFrom(ServiceLocator& sl);

} // namespace tavrin::delivery
