#pragma once

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::tasks {

// The task board's services: the REST source and repository over the REST client, the eight use
// cases, and the one container of the run, which the realtime targets hand the task frames to.
void registerTasks(ServiceLocator& sl);

} // namespace tavrin::tasks
