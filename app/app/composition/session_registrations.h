#pragma once

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::session {

// The session, sign-in, binding and administrator pieces of the locator. Needs the database,
// the preference and secure stores, the REST client with its token holder, and the timers.
// Also registers net::NetworkSession (the session as networking reads it).
void registerSession(ServiceLocator& sl);

} // namespace tavrin::session
