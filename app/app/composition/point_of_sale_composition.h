#pragma once

#include "features/point_of_sale/pos_registrations.h"

namespace tavrin::composition {

// The point of sale's collaborators: the app session's tenant, location, user and device, the
// sync engine's local-first writes, and the tenant logo cache.
[[nodiscard]] pos::PosCollaborators pointOfSaleCollaborators(ServiceLocator& sl);

} // namespace tavrin::composition
