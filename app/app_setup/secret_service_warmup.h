#pragma once

namespace tavrin {

// Loads the keychain's Secret Service library and opens the session bus connection on a worker
// thread, once per process. The keychain's first read then finds both ready instead of loading
// the library and connecting (or spawning a bus with dbus-launch) on the UI thread at start.
void warmUpSecretService();

} // namespace tavrin
