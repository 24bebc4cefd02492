/*
 * Keeps the landing's short task list apart from the bloc state: its values change through
 * setLanding, which then calls the listeners. A refresh marks the list loading and restarts a
 * timer; when that fires, doRefreshLandingPriority fetches the tasks. A session reset bumps
 * m_generation, which makes answers from before it stale.
 */
#include "features/tasks/view/state/tasks_bloc_internal.h"

#include <QPointer>

namespace tavrin::tasks {

using bloc_internal::indexOfTask;

QString TasksBloc::landingQuery()
{
    return QStringLiteral("?filters[status][]=To Do&filters[status][]=In Progress&per_page=%1").arg(kLandingSize);
}


void TasksBloc::onSessionReset(bool hasActiveSession)
{
    // Whatever is in flight now belongs to the session that ended.
    ++m_generation;
    // Its handler bumps the generation once more, so requests begun between the reset and that
    // handler are dropped too.
    addEvent(*this, E::InitialEvent{});
    if (hasActiveSession) {
        // Queued rather than called here, because onInitial stops the landing timer and would
        // cancel a refresh started before it.
        QPointer<TasksBloc> self(this);
        QMetaObject::invokeMethod(
            this, [self] { if (self && !self->isClosed()) self->refreshLandingPriority(); }, Qt::QueuedConnection);
    }
}

void TasksBloc::closeTasks()
{
    if (m_registered && m_session.unregisterResettable)
        m_session.unregisterResettable(this);
    m_registered = false;
    if (m_landingTimer)
        m_landingTimer->stop();
    m_landingListeners.clear();
    close();
}

int TasksBloc::watchLanding(std::function<void()> listener)
{
    const int id = ++m_nextListener;
    m_landingListeners.emplace(id, std::move(listener));
    return id;
}

void TasksBloc::unwatchLanding(int id) { m_landingListeners.erase(id); }

bool TasksBloc::landingTimerPending() const { return m_landingTimer && m_landingTimer->isActive(); }

void TasksBloc::setLanding(std::optional<QList<TaskEntity>> tasks, std::optional<bool> loading,
                           std::optional<LandingPriorityMeta> meta)
{
    if (tasks)
        m_landingTasks = std::move(*tasks);
    if (loading)
        m_landingLoading = *loading;
    if (meta)
        m_landingMeta = *meta;
    // The round runs on a copy, so a listener may add or remove watchers while it is called. One
    // removed during the round can still be called in it.
    const auto listeners = m_landingListeners;
    for (const auto& [_, listener] : listeners)
        listener();
}

void TasksBloc::refreshLandingPriority()
{
    if (isClosed())
        return;
    setLanding(std::nullopt, true, std::nullopt);
    if (!m_landingTimer) {
        m_landingTimer = m_timers->create();
        m_landingTimer->setSingleShot(true);
        connect(m_landingTimer.get(), &Timer::timeout, this, [this] { runDetached(doRefreshLandingPriority()); });
    }
    // Calls at 0, 300 and 600 ms lead to one fetch at 1100 ms.
    m_landingTimer->stop();
    m_landingTimer->start(kLandingDebounceMs);
}

QCoro::Task<> TasksBloc::doRefreshLandingPriority()
{
    QPointer<TasksBloc> self(this);
    const quint64 generation = m_generation;
    auto call = m_useCases.userTasks;
    QCoro::Task<Result<TasksResult>> pending = (*call)(ApiPaginationParams{landingQuery()});
    Result<TasksResult> page = co_await std::move(pending);
    if (!self || self->isClosed())
        co_return;
    if (generation != m_generation) {
        // The answer is dropped, but loading must still end unless a newer refresh is waiting on
        // the timer.
        setLanding(std::nullopt, landingTimerPending(), std::nullopt);
        co_return;
    }
    if (page) {
        QList<TaskEntity> first = page->tasksList.tasks.mid(0, kLandingSize);
        setLanding(std::move(first), landingTimerPending(),
                   LandingPriorityMeta{page->tasksList.pagination.hasMorePages, std::nullopt});
    } else {
        setLanding(std::nullopt, landingTimerPending(), std::nullopt);
    }
}

bool TasksBloc::landingHolds(qint64 taskId) const { return indexOfTask(m_landingTasks, taskId) >= 0; }

void TasksBloc::patchLandingPriority(const TaskEntity& task)
{
    const qsizetype i = indexOfTask(m_landingTasks, task.id);
    if (i < 0)
        return;
    QList<TaskEntity> copy = m_landingTasks;
    // A completed task leaves the list, which stays one shorter until the next refresh.
    if (task.status.toLower() == QLatin1String("completed"))
        copy.removeAt(i);
    else
        copy[i] = task;
    setLanding(std::move(copy), std::nullopt, std::nullopt);
}

void TasksBloc::removeFromLandingPriority(qint64 taskId)
{
    QList<TaskEntity> copy = m_landingTasks;
    copy.removeIf([&](const TaskEntity& t) { return t.id == taskId; });
    // Listeners are called even when the task was not in the list.
    setLanding(std::move(copy), std::nullopt, std::nullopt);
}

} // namespace tavrin::tasks
