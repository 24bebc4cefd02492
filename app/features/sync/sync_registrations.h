#pragma once

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::sync {

// The gateway client, the engine, the local-first repositories and the session gate. The gate
// is built and started at once: a till that is (or becomes) bound resumes its sync.
void registerSync(ServiceLocator& sl);

} // namespace tavrin::sync
