#pragma once

// What the files of the task container share; nothing outside them includes this.

#include "features/tasks/view/state/tasks_bloc.h"

#include <array>
#include <utility>

namespace tavrin::tasks::bloc_internal {

// The state as it is when the change is made, with the change.
template <class F>
void change(TasksBloc::Emitter& emit, F&& apply)
{
    TasksFeaturesState s = emit.state();
    apply(s);
    emit(std::move(s));
}

// The order the three lists are walked in, for live changes and failed slots alike.
inline constexpr std::array<TaskTab, 3> kSlotOrder{TaskTab::assigned, TaskTab::leader, TaskTab::reporter};

inline qsizetype indexOfTask(const TaskList& list, qint64 id) { return list.indexOf(id); }

} // namespace tavrin::tasks::bloc_internal
