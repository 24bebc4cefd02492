/*
 * Stands between the use cases and the remote source: each method forwards its argument and
 * returns the source's task wrapped by withRepositoryIcon. No answer is examined or changed here.
 * A new operation needs the same wrapper, or its failures would reach the screens without the icon
 * the others carry.
 */
#include "features/tasks/data/repositories/tasks_repository_impl.h"

#include "core/failures/repository_icon.h"

namespace tavrin::tasks {

QCoro::Task<Result<TasksResult>> TasksRepositoryImpl::getUserTasks(QString query)
{
    // The wrapper receives the running task, not an awaited result, so this method is no coroutine
    // and the source is called at once.
    return withRepositoryIcon(m_remote->getUserTasks(std::move(query)));
}

QCoro::Task<Result<TasksResult>> TasksRepositoryImpl::getTeamTasks(QString query)
{
    return withRepositoryIcon(m_remote->getTeamTasks(std::move(query)));
}

QCoro::Task<Result<TasksResult>> TasksRepositoryImpl::getReporterTasks(QString query)
{
    return withRepositoryIcon(m_remote->getReporterTasks(std::move(query)));
}

QCoro::Task<Result<ShowTaskEntity>> TasksRepositoryImpl::showTask(QString path)
{
    return withRepositoryIcon(m_remote->showTask(std::move(path)));
}

QCoro::Task<Result<TaskDropdownResults>> TasksRepositoryImpl::getTaskDropdowns()
{
    return withRepositoryIcon(m_remote->getTaskDropdowns());
}

QCoro::Task<Result<UpdateTaskResult>> TasksRepositoryImpl::updateTask(TaskParams params)
{
    return withRepositoryIcon(m_remote->updateTask(std::move(params)));
}

QCoro::Task<Result<Comments>> TasksRepositoryImpl::getComments(QString query)
{
    return withRepositoryIcon(m_remote->getComments(std::move(query)));
}

QCoro::Task<Result<CommentEntity>> TasksRepositoryImpl::addComment(CommentParams params)
{
    return withRepositoryIcon(m_remote->addComment(std::move(params)));
}

} // namespace tavrin::tasks
