#pragma once

namespace tavrin {
class Navigator;
class ServiceLocator;
} // namespace tavrin

namespace tavrin::authenticate {

// The sign-in and the password reset under their routes, over the root's sign-in container (read
// through the locator's `SharedScope`, so the router and these pages share one), the realtime
// stack the sign-in starts, and the app's clock and timers. Both hold what is being typed, so a
// language change does not build them again.
void registerAuthenticatePages(Navigator& navigator, ServiceLocator& sl);

} // namespace tavrin::authenticate
