#pragma once

namespace tavrin {
class Navigator;
class ServiceLocator;
} // namespace tavrin

namespace tavrin::location {

// The device setup under its route, over the root's binding container (read through the
// locator's `SharedScope`, so the admin panel's sections drive the same one). It holds what is
// being typed, so a language change does not build it again.
void registerLocationPages(Navigator& navigator, ServiceLocator& sl);

} // namespace tavrin::location
