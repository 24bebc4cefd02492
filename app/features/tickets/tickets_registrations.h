#pragma once

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::tickets {

struct TicketsHooks;

// The ticket services: the proxy source and repository over the REST client, the use cases, and
// the one container of the run, which the realtime targets hand the ticket frames to. `hooks` is
// what other areas lend the slice (the people present today, for the create form).
void registerTickets(ServiceLocator& sl);
void registerTickets(ServiceLocator& sl, TicketsHooks hooks);

} // namespace tavrin::tickets
