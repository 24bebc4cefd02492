#include "features/tasks/data/repositories/tasks_repository_impl.h"

namespace tavrin::tasks {

namespace {

template <class T>
QCoro::Task<Result<T>> withIcon(QCoro::Task<Result<T>> call)
{
    Result<T> answer = co_await std::move(call);
    if (!answer) {
        Failure f = answer.error();
        f.icon = f.exception.kind() == RestClientException::Kind::Connection ? FailureIcon::NetworkCheck
                                                                              : FailureIcon::Error;
        co_return fail(std::move(f));
    }
    co_return answer;
}

} // namespace

QCoro::Task<Result<TasksResult>> TasksRepositoryImpl::getUserTasks(ApiPaginationParams params)
{
    return withIcon(m_remote->getUserTasks(std::move(params)));
}

QCoro::Task<Result<TasksResult>> TasksRepositoryImpl::getTeamTasks(ApiPaginationParams params)
{
    return withIcon(m_remote->getTeamTasks(std::move(params)));
}

QCoro::Task<Result<TasksResult>> TasksRepositoryImpl::getReporterTasks(ApiPaginationParams params)
{
    return withIcon(m_remote->getReporterTasks(std::move(params)));
}

QCoro::Task<Result<ShowTaskEntity>> TasksRepositoryImpl::showTask(QString path)
{
    return withIcon(m_remote->showTask(std::move(path)));
}

QCoro::Task<Result<TaskDropdownResults>> TasksRepositoryImpl::getTaskDropdowns()
{
    return withIcon(m_remote->getTaskDropdowns());
}

QCoro::Task<Result<UpdateTaskResult>> TasksRepositoryImpl::updateTask(TaskParams params)
{
    return withIcon(m_remote->updateTask(std::move(params)));
}

QCoro::Task<Result<Comments>> TasksRepositoryImpl::getComments(ApiPaginationParams params)
{
    return withIcon(m_remote->getComments(std::move(params)));
}

QCoro::Task<Result<CommentEntity>> TasksRepositoryImpl::addComment(CommentParams params)
{
    return withIcon(m_remote->addComment(std::move(params)));
}

} // namespace tavrin::tasks
