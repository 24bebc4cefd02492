#pragma once

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::notifications {

// The data source, repository, use cases and the three containers; fills the notifications
// realtime slot and joins the stream to the session's reset.
void registerNotifications(ServiceLocator& sl);

} // namespace tavrin::notifications
