#pragma once

#include <functional>

namespace tavrin {
class Navigator;
class ServiceLocator;
} // namespace tavrin

namespace tavrin::session {

// What the session's pages take from the sign-in, handed in by the composition: the splash
// starts the sign-in of the root's sign-in container.
struct SessionPagesCollaborators {
    std::function<void()> startSignIn;
};

// The splash and the mode choice under their routes, over the root's session container (read
// through the locator's `SharedScope`), the session's preferences, the realtime stack and the
// app's timers. Both re-read their texts on a language change and are kept through a rebuild.
void registerSessionPages(Navigator& navigator, ServiceLocator& sl);

// Resolved when asked to start, so building a page does not build the realtime stack.
[[nodiscard]] std::function<void()> startRealtimeOf(ServiceLocator& sl);

} // namespace tavrin::session
