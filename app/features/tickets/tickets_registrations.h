#pragma once

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::tickets {

// The ticket services: the proxy source and repository over the REST client, the use cases, and
// the one container of the run, which the realtime targets hand the ticket frames to.
void registerTickets(ServiceLocator& sl);

} // namespace tavrin::tickets
