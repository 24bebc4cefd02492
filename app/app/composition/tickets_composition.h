#pragma once

#include "features/tickets/domain/people_present.h"

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::composition {

// What the tickets hand over to other areas: the people present come from the attendance roster.
[[nodiscard]] tickets::TicketsHooks ticketsHooks(ServiceLocator& sl);

} // namespace tavrin::composition
