#pragma once

#include <functional>
#include <optional>

#include <QString>

namespace tavrin {

class ServiceLocator;

// The one place that wires: each area registers its pieces in its own function, called in
// order by `init`. Registrations are lazy; nothing is built until first asked for.
namespace injection_container {

void init(ServiceLocator& sl);

void registerStorage(ServiceLocator& sl);      // preference store, PreferencesDao, SecureStore
void registerTime(ServiceLocator& sl);         // Clock, TimerFactory, trusted time
void registerErrorTracking(ServiceLocator& sl); // ErrorReporter
void registerSettings(ServiceLocator& sl);     // locale and theme data sources and repositories

// The id of the location this computer is bound to, for time-server reports. The session area
// replaces it once the app session exists.
using BoundLocationId = std::function<std::optional<QString>()>;
void setBoundLocationIdProvider(BoundLocationId provider);

} // namespace injection_container
} // namespace tavrin
