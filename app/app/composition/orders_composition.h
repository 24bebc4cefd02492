#pragma once

#include "features/orders/orders_registrations.h"

namespace tavrin::composition {

// What the orders screens reach of the rest of the app: the session's company name and bound
// location code. Needs the session registered.
[[nodiscard]] orders::OrdersCollaborators ordersCollaborators(ServiceLocator& sl);

} // namespace tavrin::composition
