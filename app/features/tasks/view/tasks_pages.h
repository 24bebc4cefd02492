#pragma once

#include "features/tasks/view/page/tasks_page.h"

namespace tavrin {
class Navigator;
class ServiceLocator;
} // namespace tavrin

namespace tavrin::tasks {

// The board and the task details under their routes, over the run's one container and the
// session's team permission, both from the locator, and the landing's "My Tasks" feed in the
// root's landing parts. Needs the tasks area and the session registered.
void registerTasksPages(Navigator& navigator, ServiceLocator& sl);
[[nodiscard]] TasksPageServices tasksPageServicesFrom(ServiceLocator& sl);

// The same routes over services of the caller's (a screen test's).
void registerTasksPages(Navigator& navigator, std::function<TasksPageServices()> services);

} // namespace tavrin::tasks
