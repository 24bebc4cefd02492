#pragma once

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::session {

// The session area's pieces of the locator: the session with its stores and repository,
// sign-in, administrator access and location binding, each with its data sources,
// repositories, use cases and containers. Also registers the session view source (as
// SessionViewSource and net::NetworkSession). Needs the database, the preference and secure
// stores, networking (DioDelegate, BearerTokens, DioManager) and the timers.
void registerSession(ServiceLocator& sl);

} // namespace tavrin::session
