#pragma once

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::landing {

// The landing's version report: its data source over the shared delegate, repository, use case
// and the app-wide landing container (lazy singletons). Needs the session registered.
void registerLanding(ServiceLocator& sl);

} // namespace tavrin::landing
