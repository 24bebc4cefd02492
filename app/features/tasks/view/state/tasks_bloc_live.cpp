/*
 * Turns realtime task and comment messages into container events, and applies the task events to
 * the lists kept per tab. The sink methods at the end decode the JSON and queue an event through
 * addEvent; a task or comment that fails to decode is dropped there, so the handlers work on typed
 * entities. The handlers edit the ListData behind list(tab) before they call forAffected, which
 * builds the new slices from those lists as they stand. Insert and update choose tabs by
 * taskBelongsTo, while delete goes by id and related_to.
 */
#include "features/tasks/view/state/tasks_bloc_internal.h"

#include "core/failures/decode_error.h"
#include "core/utils/json_reader.h"
#include "features/tasks/data/models/task_models.h"

namespace tavrin::tasks {

namespace {

// A value that is not an object gives an absent message, not an empty one. The std::optional is
// spelled out because both branches of ?: need a common type.
std::optional<MessageMap> messageOf(const QJsonValue& v)
{
    return v.isObject() ? std::optional(v.toObject()) : std::nullopt;
}

std::optional<QString> relatedOf(const QJsonValue& v)
{
    return v.isString() ? std::optional(v.toString()) : std::nullopt;
}


} // namespace

using bloc_internal::indexOfTask;
using bloc_internal::kSlotOrder;


// Without an actor id the task belongs to no tab. Tabs can overlap: a task with actor 7 as both
// reporter and responsible is in reporter and in assigned.
bool TasksBloc::taskBelongsTo(TaskTab tab, const TaskEntity& task) const
{
    const std::optional<qint64> actor = actorId();
    if (!actor)
        return false;
    switch (tab) {
    case TaskTab::reporter:
        return task.reporter && task.reporter->id == actor;
    case TaskTab::assigned:
        return task.responsible && task.responsible->id == actor;
    case TaskTab::leader:
        if (!task.responsible || !task.responsible->id)
            return false;
        // Matches a task held by another department member: with actor 7 and members 7 and 9, a
        // task of 9 matches and one of 7 does not. Until the dropdowns are loaded the member list
        // is empty and nothing matches.
        for (const User& m : state().dropdownsLists().departmentMembers)
            if (m.id && m.id != actor && m.id == task.responsible->id)
                return true;
        return false;
    }
    return false;
}

TasksFeaturesState TasksBloc::forAffected(const QList<TaskTab>& affected, const AffectedOptions& o,
                                          const TasksFeaturesState& current) const
{
    TasksFeaturesState s = current;
    for (TaskTab tab : kSlotOrder) {
        if (!affected.contains(tab))
            continue;
        const ListData& data = list(tab);
        s.*sliceOf(tab) = o.makeLoading ? TasksState::loading()
                                        : TasksState::loaded(std::nullopt, data.tasks, std::nullopt, data.cursor.has_value());
    }
    // Clearing wins over a given selectedTask; with neither, the selection in `current` stays. In
    // the same way taskActionsLoaded wins over makeLoading below.
    if (o.clearSelectedTask)
        s.selectedTask.reset();
    else if (o.selectedTask)
        s.selectedTask = o.selectedTask;
    if (o.taskActionsLoaded)
        s.taskActions = TasksState::emptyLoaded();
    else if (o.makeLoading)
        s.taskActions = TasksState::loading();
    return s;
}

void TasksBloc::onTaskInsert(const E::TaskInsert& e, Emitter emit)
{
    if (taskBelongsTo(TaskTab::assigned, e.task))
        refreshLandingPriority();
    QList<TaskTab> affected;
    for (TaskTab tab : kSlotOrder) {
        if (!taskBelongsTo(tab, e.task))
            continue;
        ListData& data = list(tab);
        // A repeated insert for an id the list already holds adds no second row and leaves the
        // first as it is.
        if (indexOfTask(data.tasks, e.task.id) >= 0)
            continue;
        if (!data.filter.value_or(TaskFilter{}).matchesFilter(e.task))
            continue;
        data.tasks.insert(findTaskInsertIndex(data.tasks, e.task), e.task);
        affected << tab;
    }
    if (!affected.isEmpty())
        emit(forAffected(affected, AffectedOptions{false, false, std::nullopt, true}, emit.state()));
}

void TasksBloc::onTaskUpdate(const E::TaskUpdate& e, Emitter emit)
{
    if (!e.taskId)
        return;
    const qint64 id = *e.taskId;
    // landingHolds also catches a task that has just been given to someone else: it no longer
    // belongs to assigned, but the landing list still shows it.
    if (taskBelongsTo(TaskTab::assigned, e.task) || landingHolds(id)) {
        patchLandingPriority(e.task);
        refreshLandingPriority();
    }
    QList<TaskTab> affected;
    for (TaskTab tab : kSlotOrder) {
        if (!taskBelongsTo(tab, e.task))
            continue;
        ListData& data = list(tab);
        const qsizetype i = indexOfTask(data.tasks, id);
        if (i < 0)
            continue;
        const TaskEntity entry = data.tasks.at(i).iteratedWith(e.task);
        data.tasks.removeAt(i);
        if (data.filter.value_or(TaskFilter{}).matchesFilter(entry)) {
            const qsizetype p = findTaskInsertIndex(data.tasks, entry);
            // The row was taken out first, so `p` is its place among the others. At the very end
            // of a list with more pages, its true place may be on a page not loaded yet, so it is
            // left out. With 20 rows and a cursor, 19 remain: p = 5 puts it back, p = 19 does not.
            // Without a cursor, or as the only row, it goes back.
            if (!(p == data.tasks.size() && data.cursor && !data.tasks.isEmpty()))
                data.tasks.insert(p, entry);
        }
        affected << tab;
    }
    std::optional<TaskEntity> selected;
    if (const auto& open = emit.state().selectedTask; open && open->id == id)
        selected = open->iteratedWith(e.task);
    // Sent even when no list changed, so the taskActions slice goes through loading before the
    // loaded value that follows.
    TasksFeaturesState loading = emit.state();
    loading.taskActions = TasksState::loading();
    emit(std::move(loading));
    emit(forAffected(affected, AffectedOptions{false, false, selected, true}, emit.state()));
}

void TasksBloc::onTaskDelete(const E::TaskDelete& e, Emitter emit)
{
    if (!e.taskId)
        return;
    const qint64 id = *e.taskId;
    const std::optional<TaskEntity>& open = emit.state().selectedTask;
    // Worked out before the first emit, because the last one clears the selection and still needs
    // this answer.
    const bool openDeleted = open && open->id == id;
    if (openDeleted && (!e.related_to || *e.related_to == taskTabValue(m_selectedSection))) {
        TasksFeaturesState s = emit.state();
        // The growing sequence keeps two deletions unequal even when the task id and message are
        // the same.
        s.openTaskDeleted = OpenTaskDeleted{++m_deletions, id, e.message.value_or(MessageMap{})};
        emit(std::move(s));
    }
    if (landingHolds(id)) {
        removeFromLandingPriority(id);
        refreshLandingPriority();
    }
    QList<TaskTab> affected;
    for (TaskTab tab : kSlotOrder) {
        // A delete without related_to applies to all tabs; with one, only the tab of that value
        // loses the row.
        if (e.related_to && *e.related_to != taskTabValue(tab))
            continue;
        ListData& data = list(tab);
        if (data.tasks.removeIf([&](const TaskEntity& t) { return t.id == id; }) > 0)
            affected << tab;
    }
    if (affected.isEmpty())
        return;
    emit(forAffected(affected, AffectedOptions{false, true, std::nullopt, false}, emit.state()));
    emit(forAffected(affected, AffectedOptions{openDeleted, false, std::nullopt, true},
                     emit.state()));
}

// --- realtime sink

void TasksBloc::taskInsert(std::optional<qint64> taskId, const QJsonObject& task, const QJsonValue& message)
{
    Result<TaskEntity> decoded = decoding([&] { return taskFromMap(task); });
    if (decoded)
        addEvent(*this, E::TaskInsert{taskId, std::move(*decoded), messageOf(message)});
}

void TasksBloc::taskUpdate(std::optional<qint64> taskId, const QJsonObject& task, const QJsonValue& message,
                           const QJsonValue& relatedTo)
{
    Result<TaskEntity> decoded = decoding([&] { return taskFromMap(task); });
    if (decoded)
        addEvent(*this, E::TaskUpdate{taskId, std::move(*decoded), messageOf(message), relatedOf(relatedTo)});
}

void TasksBloc::taskDelete(std::optional<qint64> taskId, const QJsonValue& message, const QJsonValue& relatedTo)
{
    addEvent(*this, E::TaskDelete{taskId, messageOf(message), relatedOf(relatedTo)});
}

void TasksBloc::receiveComment(const QJsonValue& taskId, std::optional<qint64> commentId,
                               const std::optional<QJsonObject>& comment, const QString& opt, const QJsonValue& message)
{
    std::optional<CommentEntity> decoded;
    if (comment) {
        Result<CommentEntity> c = decoding([&] { return commentFromMap(*comment); });
        // A comment that is present but cannot be decoded drops the whole event, whereas an absent
        // comment still goes through with `comment` empty.
        if (!c)
            return;
        decoded = std::move(*c);
    }
    addEvent(*this, E::ReceiveComment{json::toInt(taskId), commentId, std::move(decoded), opt, messageOf(message)});
}

} // namespace tavrin::tasks
