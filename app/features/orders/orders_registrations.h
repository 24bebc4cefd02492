#pragma once

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::orders {

// The orders back office's services: the two remote data sources and repositories over the REST
// client, the use cases, the live-change service (filled into the realtime targets), the
// container (a new one per orders page) and the minute ticker of the order flags.
void registerOrders(ServiceLocator& sl);

} // namespace tavrin::orders
