/*
 * Builds the values a slice of the board can take, and gives slices and the whole state their text
 * and comparison. Every factory starts from a bare kind and sets only what belongs to it, so
 * nothing of the previous slice survives a change: a loading slice has no tasks. Readers therefore
 * check the kind or the optional before using the content.
 */
#include "features/tasks/view/state/tasks_state.h"

namespace tavrin::tasks {

TasksState TasksState::loading(std::optional<quint64> requestId)
{
    TasksState s(Kind::loading);
    s.m_requestId = requestId;
    return s;
}

// Absent tasks and an empty list are different values. An absent hasNext reads as false through
// the accessor but is still unequal to a stored false.
TasksState TasksState::loaded(std::optional<MessageMap> message, std::optional<TaskList> tasks,
                              std::optional<DropdownsLists> dropdowns, std::optional<bool> hasNext,
                              std::optional<quint64> requestId)
{
    TasksState s(Kind::loaded);
    s.m_message = std::move(message);
    s.m_tasks = std::move(tasks);
    s.m_dropdowns = std::move(dropdowns);
    s.m_hasNext = hasNext;
    s.m_requestId = requestId;
    return s;
}

TasksState TasksState::error(Failure failure, std::optional<quint64> requestId)
{
    TasksState s(Kind::error);
    s.m_failure = session::share(std::move(failure));
    s.m_requestId = requestId;
    return s;
}

QString TasksState::toString() const
{
    switch (m_kind) {
    case Kind::initial:
        return QStringLiteral("TasksState.initial()");
    case Kind::loading:
        return QStringLiteral("TasksState.loading()");
    case Kind::loaded:
        // Three tasks with a next page and nothing else print as "message: null, tasks: 3,
        // dropdowns: null, hasNext: true".
        return QStringLiteral("TasksState.loaded(message: %1, tasks: %2, dropdowns: %3, hasNext: %4)")
            .arg(m_message ? QStringLiteral("{…}") : QStringLiteral("null"))
            .arg(m_tasks ? QString::number(m_tasks->size()) : QStringLiteral("null"))
            .arg(m_dropdowns ? QStringLiteral("…") : QStringLiteral("null"))
            .arg(m_hasNext ? (*m_hasNext ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("null"));
    case Kind::error:
        return QStringLiteral("TasksState.error(failure: %1)").arg(m_failure ? m_failure->toString() : QString());
    }
    return {};
}

// Written by hand, so a new member has to be added here too, or two slices that differ only in it
// would count as equal.
bool TasksState::operator==(const TasksState& o) const
{
    return m_kind == o.m_kind && m_message == o.m_message && m_tasks == o.m_tasks && m_dropdowns == o.m_dropdowns
           && m_hasNext == o.m_hasNext && m_failure == o.m_failure && m_requestId == o.m_requestId;
}

DropdownsLists TasksFeaturesState::dropdownsLists() const
{
    // Both checks are needed: a slice can be loaded without dropdowns, as emptyLoaded() shows.
    if (taskDropdowns.isLoaded() && taskDropdowns.dropdowns())
        return *taskDropdowns.dropdowns();
    return {};
}

QString TasksFeaturesState::toString() const
{
    return QStringLiteral("TasksFeaturesState(selectedTask: %1, userTasks: %2, teamTasks: %3, reporterTasks: %4, "
                          "taskActions: %5, taskDropdowns: %6, comment: %7, taskSelection: %8)")
        .arg(selectedTask ? QString::number(selectedTask->id) : QStringLiteral("null"), userTasks.toString(),
             teamTasks.toString(), reporterTasks.toString(), taskActions.toString(), taskDropdowns.toString(),
             comment.toString(), taskSelection.toString());
}

} // namespace tavrin::tasks
