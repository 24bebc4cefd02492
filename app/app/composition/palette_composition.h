#pragma once

#include "features/palette/domain/search_command_registry.h"

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::composition {

// The palette's checks over the orders, inventory and till use cases, found in the locator when a
// check runs.
[[nodiscard]] palette::SearchVerifiers paletteVerifiers(ServiceLocator& sl);

} // namespace tavrin::composition
