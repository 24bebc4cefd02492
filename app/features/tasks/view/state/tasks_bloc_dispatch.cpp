#include "features/tasks/view/state/tasks_container.h"

#include <utility>

namespace tavrin::tasks {

void addEvent(TasksContainer& container, TasksEvent::Variant event) { container.add(std::move(event)); }

} // namespace tavrin::tasks
