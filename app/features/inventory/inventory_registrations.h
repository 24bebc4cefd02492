#pragma once

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::inventory {

// The inventory's services: the remote data source and repository over the REST client, the four
// use cases, and the app-wide container as a factory row the root's shared scope keeps one of.
void registerInventory(ServiceLocator& sl);

} // namespace tavrin::inventory
