/*
 * Builds the container and ties it to the session. Handlers are registered before it joins the
 * reset registry, so a reset already finds a handler for the InitialEvent it adds.
 */
#include "features/tasks/view/state/tasks_bloc.h"
#include "features/tasks/view/state/tasks_container.h"

#include <utility>

namespace tavrin::tasks {

TasksBloc::TasksBloc(TasksUseCases useCases, TasksSession session, std::shared_ptr<TimerFactory> timers,
                     std::shared_ptr<Clock> clock, QObject* parent)
    : Bloc(TasksFeaturesState{}, QStringLiteral("TasksBloc"), parent), m_useCases(std::move(useCases)),
      m_session(std::move(session)), m_timers(std::move(timers)), m_clock(std::move(clock))
{
    registerHandlers();
    if (m_session.registerResettable) {
        m_registered = true;
        m_session.registerResettable(this);
    }
}

TasksBloc::~TasksBloc()
{
    // After closeTasks the flag is false, so the container does not leave the registry twice.
    if (m_registered && m_session.unregisterResettable)
        m_session.unregisterResettable(this);
}

void addEvent(TasksContainer& container, TasksEvent::Variant event) { container.add(std::move(event)); }

} // namespace tavrin::tasks
