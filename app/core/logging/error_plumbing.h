#pragma once

namespace tavrin {

class Logger;
struct HostBridge;

// Routes every error nobody caught to the application logger:
// - an exception escaping an event handler or slot (the host catches it where it delivers the
//   event and hands it over the bridge) to Logger::logFrameworkError; the program goes on;
// - an error escaping work nobody awaits (runDetached) to Logger::logZoneError;
// - an exception that escapes everything and ends in std::terminate to
//   Logger::logPlatformDispatcherError, before the process ends as it must.
// Without a bridge only the last two are installed. The logger must outlive the process.
void installErrorPlumbing(Logger& logger, HostBridge* bridge);

} // namespace tavrin
