#pragma once

namespace tavrin {
class Navigator;
class ServiceLocator;
} // namespace tavrin

namespace tavrin::design_system {

// The kit's two showcase pages under their routes; they need nothing of the locator.
void registerDesignSystemPages(Navigator& navigator, ServiceLocator& sl);

} // namespace tavrin::design_system
