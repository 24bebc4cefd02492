/*
 * Resets the board, loads its three task lists page by page, and carries a filter, a selection or
 * an edit into the state. The lists live twice: ListData holds rows, cursor, query and filter, and
 * the matching state slice shows the rows. An edit ends by adding UpdateTaskList, whose handler
 * writes the open task back into the lists it concerns. Coroutines note m_generation before they
 * wait and drop the answer if a reset has bumped it meanwhile.
 */
#include "features/tasks/view/state/tasks_bloc_internal.h"

#include <QScopeGuard>

namespace tavrin::tasks {

using bloc_internal::change;
using bloc_internal::indexOfTask;


void TasksBloc::onInitial(const E::InitialEvent&, Emitter emit)
{
    ++m_generation;
    // A refresh that will no longer run is not loading.
    const bool cancelled = landingTimerPending();
    if (m_landingTimer)
        m_landingTimer->stop();
    setLanding(QList<TaskEntity>{}, cancelled ? std::optional(false) : std::nullopt, std::nullopt);
    // The in-flight count survives because loadList calls still waiting lower it when they finish;
    // restarting from zero would take it to -1.
    for (ListData* data : {&m_user, &m_team, &m_reporter})
        *data = ListData{{}, std::nullopt, std::nullopt, TaskFilter{}, data->pagesInFlight};
    m_selectedSection = TaskTab::assigned;
    m_emitFetchOnUnselect = false;
    TasksFeaturesState fresh;
    fresh.openTaskDeleted = emit.state().openTaskDeleted;
    emit(std::move(fresh));
    addEvent(*this, E::GetDropdownValues{});
}

// A first page empties the list and stores the query. A later page appends, reuses the stored
// query and ignores the one passed in. A next-page request on a slice that is still initial counts
// as a first page.
QCoro::Task<> TasksBloc::loadList(TaskTab tab, std::optional<QString> query, bool isNextPage, Emitter emit)
{
    auto slice = sliceOf(tab);
    ListData& data = list(tab);
    const bool firstPage = !isNextPage || (emit.state().*slice).isInitial();
    if (firstPage) {
        TasksFeaturesState s = emit.state();
        s.*slice = TasksState::loading();
        emit(std::move(s));
        data.cursor.reset();
        data.tasks.clear();
        data.query = query;
    } else if (!data.cursor) {
        co_return;
    }

    const QString q = data.query.value_or(QString());
    // For the reporter list, cursor abc and query x=1 give ?is_reporter=true&cursor=abc&x=1. The
    // assigned list's first page with the same query gives ?x=1, and with no query an empty text.
    QString text;
    if (tab == TaskTab::reporter) {
        text = firstPage ? QStringLiteral("?is_reporter=true") : QStringLiteral("?is_reporter=true&cursor=") + *data.cursor;
    } else if (!firstPage) {
        text = QStringLiteral("?cursor=") + *data.cursor;
    }
    if (!q.isEmpty())
        text += (text.isEmpty() ? QStringLiteral("?") : QStringLiteral("&")) + q;

    const quint64 generation = m_generation;
    const ApiPaginationParams request{text};
    std::function<QCoro::Task<Result<TasksResult>>()> call;
    if (tab == TaskTab::assigned)
        call = [c = m_useCases.userTasks, request] { return (*c)(request); };
    else if (tab == TaskTab::leader)
        call = [c = m_useCases.teamTasks, request] { return (*c)(request); };
    else
        call = [c = m_useCases.reporterTasks, request] { return (*c)(request); };
    QCoro::Task<Result<TasksResult>> pending = call();
    Result<TasksResult> page;
    {
        // Counted while it waits, however it ends (a reset keeps the count).
        ++data.pagesInFlight;
        const auto done = qScopeGuard([this, tab] { --list(tab).pagesInFlight; });
        page = co_await std::move(pending);
    }
    if (emit.isDone() || generation != m_generation)
        co_return;
    ListData& after = list(tab);
    TasksFeaturesState s = emit.state();
    if (!page) {
        // After a failed later page the rows and the cursor are untouched, so asking for the next
        // page again requests the same one.
        s.*slice = TasksState::error(page.error());
        emit(std::move(s));
        co_return;
    }
    after.cursor = page->tasksList.pagination.nextCursor;
    after.tasks += page->tasksList.tasks;
    if (tab == TaskTab::assigned)
        refreshLandingPriority();
    // Read again because refreshLandingPriority calls the landing listeners, and the copy taken
    // before it would undo a state emitted from there.
    s = emit.state();
    s.*slice = TasksState::loaded(page->message, after.tasks, std::nullopt, after.cursor.has_value());
    emit(std::move(s));
}

void TasksBloc::onUpdateFilter(const E::UpdateFilter& e, Emitter)
{
    const std::optional<QString> query = e.filter.query();
    // Leader wins when both flags are set. The filter is kept with the list because writeBack
    // tests edited tasks against it; the added event restarts the list from its first page.
    if (e.isLeader) {
        m_team.filter = e.filter;
        addEvent(*this, E::GetTeamTasks{query, false});
    } else if (e.isReporter) {
        m_reporter.filter = e.filter;
        addEvent(*this, E::GetReporterTasks{query, false});
    } else {
        m_user.filter = e.filter;
        addEvent(*this, E::GetUserTasks{query, false, true});
    }
}

void TasksBloc::onSelectedTask(const E::SelectedTask& e, Emitter emit)
{
    // Kept until the task is closed, when onUnSelectTask refreshes the landing if it is set.
    m_emitFetchOnUnselect = e.emitFetch;
    TasksFeaturesState s = emit.state();
    s.selectedTask = e.task;
    s.taskSelection = TasksState::emptyLoaded();
    emit(std::move(s));
}

void TasksBloc::onUnSelectTask(const E::UnSelectTask&, Emitter emit)
{
    if (m_emitFetchOnUnselect)
        refreshLandingPriority();
    m_emitFetchOnUnselect = false;
    TasksFeaturesState s = emit.state();
    s.selectedTask.reset();
    s.taskActions = TasksState::initial();
    s.taskSelection = TasksState::initial();
    emit(std::move(s));
}

// Saves the edit, then reads the task again and makes that the open task. If the second read
// fails, the answer to the save is used and the edit still ends as loaded.
QCoro::Task<> TasksBloc::onEditTask(const E::EditTask& e, Emitter emit)
{
    const std::optional<quint64> requestId = e.requestId;
    const TaskParams params = e.params;
    change(emit, [&](TasksFeaturesState& s) {
        s.taskActions = TasksState::loading(requestId);
    });
    const quint64 generation = m_generation;
    auto update = m_useCases.updateTask;
    QCoro::Task<Result<UpdateTaskResult>> pendingUpdate = (*update)(params);
    Result<UpdateTaskResult> updated = co_await std::move(pendingUpdate);
    if (emit.isDone() || generation != m_generation)
        co_return;
    if (!updated) {
        change(emit, [&](TasksFeaturesState& s) {
            s.taskActions = TasksState::error(updated.error(), requestId);
        });
        co_return;
    }
    const std::optional<TaskEntity>& selected = emit.state().selectedTask;
    const qint64 taskId = selected ? selected->id : params.taskId;
    // A canEdit known on the open task outranks the one in the answers: false there and true in
    // both still gives false after the second read. It is worked out before the next wait because
    // selected refers into the state.
    const std::optional<bool> canEdit =
        selected && selected->canEdit ? selected->canEdit : updated->task.canEdit;
    TaskEntity fresh = updated->task;
    auto show = m_useCases.showTask;
    QCoro::Task<Result<ShowTaskEntity>> pendingShow = (*show)(QStringLiteral("/%1").arg(taskId));
    Result<ShowTaskEntity> shown = co_await std::move(pendingShow);
    if (emit.isDone() || generation != m_generation)
        co_return;
    if (shown) {
        fresh = shown->task;
        fresh.canEdit = canEdit;
    }
    change(emit, [&](TasksFeaturesState& s) {
        s.selectedTask = fresh;
        s.taskActions = TasksState::loaded(updated->message, QList<TaskEntity>{}, std::nullopt, std::nullopt, requestId);
    });
    addEvent(*this, E::UpdateTaskList{});
}

QCoro::Task<> TasksBloc::onDropdowns(const E::GetDropdownValues&, Emitter emit)
{
    change(emit, [&](TasksFeaturesState& s) {
        s.taskDropdowns = TasksState::loading();
    });
    const quint64 generation = m_generation;
    auto call = m_useCases.dropdowns;
    QCoro::Task<Result<TaskDropdownResults>> pending = (*call)();
    Result<TaskDropdownResults> r = co_await std::move(pending);
    if (emit.isDone() || generation != m_generation)
        co_return;
    TasksFeaturesState s = emit.state();
    s.taskDropdowns = r ? TasksState::loaded(r->message, std::nullopt, r->dropdowns) : TasksState::error(r.error());
    emit(std::move(s));
}

void TasksBloc::onUpdateTaskList(const E::UpdateTaskList&, Emitter emit)
{
    const std::optional<TaskEntity> selected = emit.state().selectedTask;
    if (!selected)
        return;
    const std::optional<qint64> actor = actorId();
    const auto has = [&](const std::optional<User>& u) { return actor && u && u->id == actor; };
    const bool own = has(selected->responsible);
    const bool reported = has(selected->reporter);
    // With actor 7, a task that 9 is responsible for and 7 reported, and 9 among the department
    // members, team and reported are true and own is false: two lists are written and the landing
    // is not refreshed.
    bool team = false;
    if (selected->responsible && selected->responsible->id)
        for (const User& m : emit.state().dropdownsLists().departmentMembers)
            if (m.id && m.id != actor && m.id == selected->responsible->id)
                team = true;
    writeBack(team, TaskTab::leader, *selected, emit);
    writeBack(own, TaskTab::assigned, *selected, emit);
    writeBack(reported, TaskTab::reporter, *selected, emit);
    if (own)
        refreshLandingPriority();
}

void TasksBloc::writeBack(bool condition, TaskTab tab, const TaskEntity& selected, Emitter& emit)
{
    if (!condition)
        return;
    ListData& data = list(tab);
    const bool hasNext = data.cursor.has_value();
    const qsizetype i = indexOfTask(data.tasks, selected.id);
    if (i >= 0) {
        TaskEntity entry = data.tasks.at(i).iteratedWith(selected);
        entry.comments = selected.comments;
        data.tasks.removeAt(i);
        if (!data.filter || data.filter->matchesFilter(entry)) {
            // If two rows remain after the removal and the entry sorts to index 2, it is left out
            // while a cursor exists and appended when there is none. An emptied list takes the
            // entry either way.
            const qsizetype p = findTaskInsertIndex(data.tasks, entry);
            // Past the loaded end of a paged list it belongs to a page not loaded yet.
            if (!(p == data.tasks.size() && hasNext && !data.tasks.isEmpty()))
                data.tasks.insert(p, entry);
        }
    }
    auto slice = sliceOf(tab);
    TasksFeaturesState s = emit.state();
    // Loading and then loaded are emitted even when the list does not hold the task.
    s.*slice = TasksState::loading();
    emit(s);
    s = emit.state();
    s.*slice = TasksState::loaded(std::nullopt, data.tasks, std::nullopt, hasNext);
    emit(std::move(s));
}

} // namespace tavrin::tasks
