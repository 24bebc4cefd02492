#pragma once

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::sync {

// The gateway client, the engine, the local-first repositories and the session gate.
void registerSync(ServiceLocator& sl);

// At the end of start-up: builds the session gate and starts it, so a till that is (or
// becomes) bound resumes its sync. Does nothing when the session area is not registered.
void startSessionGate(ServiceLocator& sl);

} // namespace tavrin::sync
