#pragma once

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::session {

// The session, sign-in, binding and administrator pieces of the locator. Needs the database,
// the preference and secure stores, the REST client with its token holder, and the timers.
// Also registers the session view source (as SessionViewSource and net::NetworkSession).
void registerSession(ServiceLocator& sl);

} // namespace tavrin::session
