#pragma once

namespace tavrin {
class Navigator;
class ServiceLocator;
} // namespace tavrin

namespace tavrin::inventory {

// The stock screen and the add-product page, over the app-wide inventory container the root's
// shared scope holds, the app's clock and timers, and the session's permissions.
void registerInventoryPages(Navigator& navigator, ServiceLocator& sl);

} // namespace tavrin::inventory
