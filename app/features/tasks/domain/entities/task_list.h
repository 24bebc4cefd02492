#pragma once

#include "core/common/shared_list.h"
#include "features/tasks/domain/entities/task_entities.h"

namespace tavrin::tasks {

// The tasks of one list, each held once and shared: a copy of the list (the state it publishes,
// the list on screen) shares every task, and a change to one task or one place copies the
// handles only, never the other tasks. Two lists compare their shared tasks by address.
using TaskList = SharedList<TaskEntity>;

} // namespace tavrin::tasks
