#pragma once

#include "features/palette/domain/search_command_registry.h"

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::palette {

// The palette's services: the checks the composition builds over other areas' use cases, and the
// one app-wide container the palette dialog shows, made on first use.
void registerPalette(ServiceLocator& sl, SearchVerifiers verifiers);

} // namespace tavrin::palette
