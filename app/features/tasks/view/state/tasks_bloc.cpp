#include "features/tasks/view/state/tasks_bloc_internal.h"

// Every handler of the container is registered here; the handlers live in one file per family
// (tasks_bloc_<family>.cpp: the landing, the board, the live changes, the comments), so a change
// to one recompiles only its own. The constructor sits in tasks_bloc_dispatch.cpp: building the
// container compiles its queue and runner, which change only with the events and states.

namespace tavrin::tasks {

using bloc_internal::kSlotOrder;

void TasksBloc::registerHandlers()
{
    using P = EventPolicy;
    // An error escaping a handler fails that handler's own slice; whatever else is loading
    // finishes as it would.
    const auto fails = [](TasksState TasksFeaturesState::*slice) -> FailSlot {
        return [slice](TasksFeaturesState s, const Failure& f) {
            s.*slice = TasksState::error(f, (s.*slice).requestId());
            return s;
        };
    };
    on<E::InitialEvent>([this](const E::InitialEvent& e, Emitter emit) { onInitial(e, emit); });
    on<E::GetUserTasks>(
        [this](const E::GetUserTasks& e, Emitter emit) { return loadList(TaskTab::assigned, e.query, e.isNextPage, emit); },
        P::Sequential, fails(&TasksFeaturesState::userTasks));
    on<E::GetReporterTasks>(
        [this](const E::GetReporterTasks& e, Emitter emit) { return loadList(TaskTab::reporter, e.query, e.isNextPage, emit); },
        P::Sequential, fails(&TasksFeaturesState::reporterTasks));
    on<E::GetTeamTasks>(
        [this](const E::GetTeamTasks& e, Emitter emit) { return loadList(TaskTab::leader, e.query, e.isNextPage, emit); },
        P::Sequential, fails(&TasksFeaturesState::teamTasks));
    on<E::UpdateLocaleMsg>([this](const E::UpdateLocaleMsg& e, Emitter emit) { onUpdateLocaleMsg(e, emit); }, std::nullopt,
                           fails(&TasksFeaturesState::comment));
    on<E::GetComments>([this](const E::GetComments& e, Emitter emit) { return onGetComments(e, emit); }, std::nullopt,
                       fails(&TasksFeaturesState::comment));
    on<E::AddComment>([this](const E::AddComment& e, Emitter emit) { return onAddComment(e, emit); }, std::nullopt,
                      fails(&TasksFeaturesState::comment));
    // A live change or a write-back shows a list loading only for a moment: its slot is the edit
    // slice, and a list it left loading shows what the container holds (unless a page of that
    // list is on its way).
    const FailSlot liveFails = [this, fails](TasksFeaturesState s, const Failure& f) {
        s = fails(&TasksFeaturesState::taskActions)(std::move(s), f);
        for (TaskTab tab : kSlotOrder) {
            const ListData& data = list(tab);
            if ((s.*sliceOf(tab)).isLoading() && data.pagesInFlight == 0)
                s.*sliceOf(tab) = TasksState::loaded(std::nullopt, data.tasks, std::nullopt, data.cursor.has_value());
        }
        return s;
    };
    on<E::ReceiveComment>([this](const E::ReceiveComment& e, Emitter emit) { onReceiveComment(e, emit); }, std::nullopt,
                          liveFails);
    on<E::UpdateTaskList>([this](const E::UpdateTaskList& e, Emitter emit) { onUpdateTaskList(e, emit); }, std::nullopt,
                          liveFails);
    on<E::TaskInsert>([this](const E::TaskInsert& e, Emitter emit) { onTaskInsert(e, emit); }, std::nullopt, liveFails);
    on<E::TaskDelete>([this](const E::TaskDelete& e, Emitter emit) { onTaskDelete(e, emit); }, std::nullopt, liveFails);
    on<E::TaskUpdate>([this](const E::TaskUpdate& e, Emitter emit) { onTaskUpdate(e, emit); }, std::nullopt, liveFails);
    on<E::SelectedTask>([this](const E::SelectedTask& e, Emitter emit) { onSelectedTask(e, emit); });
    on<E::UnSelectTask>([this](const E::UnSelectTask& e, Emitter emit) { onUnSelectTask(e, emit); });
    on<E::SelectedSection>([this](const E::SelectedSection& e, Emitter) { m_selectedSection = e.selectedSection; });
    on<E::UpdateFilter>([this](const E::UpdateFilter& e, Emitter emit) { onUpdateFilter(e, emit); });
    on<E::EditTask>([this](const E::EditTask& e, Emitter emit) { return onEditTask(e, emit); }, P::Sequential,
                    fails(&TasksFeaturesState::taskActions));
    on<E::GetDropdownValues>([this](const E::GetDropdownValues& e, Emitter emit) { return onDropdowns(e, emit); },
                             P::Restartable, fails(&TasksFeaturesState::taskDropdowns));

}

std::optional<qint64> TasksBloc::actorId() const
{
    return m_session.actorId ? m_session.actorId() : std::nullopt;
}

TasksBloc::ListData& TasksBloc::list(TaskTab tab)
{
    return tab == TaskTab::assigned ? m_user : tab == TaskTab::leader ? m_team : m_reporter;
}

const TasksBloc::ListData& TasksBloc::list(TaskTab tab) const
{
    return tab == TaskTab::assigned ? m_user : tab == TaskTab::leader ? m_team : m_reporter;
}

TasksState TasksFeaturesState::* TasksBloc::sliceOf(TaskTab tab)
{
    return tab == TaskTab::assigned ? &TasksFeaturesState::userTasks
         : tab == TaskTab::leader   ? &TasksFeaturesState::teamTasks
                                    : &TasksFeaturesState::reporterTasks;
}
} // namespace tavrin::tasks
