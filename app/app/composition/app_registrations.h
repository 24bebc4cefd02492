#pragma once

namespace tavrin {

class ServiceLocator;

namespace composition {

// Hands the boot the session container and the root view; called once the locator is filled.
void registerRootView(ServiceLocator& sl);

} // namespace composition
} // namespace tavrin
