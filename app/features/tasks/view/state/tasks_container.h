#pragma once

#include "core/state/bloc.h"
#include "features/tasks/view/state/tasks_event.h"
#include "features/tasks/view/state/tasks_state.h"

namespace tavrin::tasks {

// The task container as the screens see it: its state and its events.
using TasksContainer = Bloc<TasksEvent::Variant, TasksFeaturesState>;

// Sends `event` to `container`. The screens and the container's own handlers call this instead
// of `add`, compiled once in tasks_bloc_dispatch.cpp.
void addEvent(TasksContainer& container, TasksEvent::Variant event);

} // namespace tavrin::tasks
