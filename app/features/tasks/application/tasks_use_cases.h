#pragma once

#include "core/networking/api_pagination_params.h"
#include "features/tasks/domain/repositories/tasks_repository.h"

#include <memory>

namespace tavrin::tasks {

// One use case per call: the parameter goes to one repository operation, the result comes back
// unchanged.
template <class R, class P, QCoro::Task<Result<R>> (TasksRepository::*Op)(P)>
class TasksCall {
public:
    explicit TasksCall(std::shared_ptr<TasksRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<R>> operator()(P params) const { return ((*m_repository).*Op)(std::move(params)); }

private:
    std::shared_ptr<TasksRepository> m_repository;
};

// The list and comment calls take the ready query of a pagination request.
template <class R, QCoro::Task<Result<R>> (TasksRepository::*Op)(QString)>
class TasksPageCall {
public:
    explicit TasksPageCall(std::shared_ptr<TasksRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<R>> operator()(net::ApiPaginationParams params) const { return ((*m_repository).*Op)(params.query); }

private:
    std::shared_ptr<TasksRepository> m_repository;
};

using ApiPaginationParams = net::ApiPaginationParams;
using UserTasksUsecase = TasksPageCall<TasksResult, &TasksRepository::getUserTasks>;
using TeamTasksUsecase = TasksPageCall<TasksResult, &TasksRepository::getTeamTasks>;
using ReporterTasksUsecase = TasksPageCall<TasksResult, &TasksRepository::getReporterTasks>;
using ShowTaskUsecase = TasksCall<ShowTaskEntity, QString, &TasksRepository::showTask>;
using UpdateTaskUsecase = TasksCall<UpdateTaskResult, TaskParams, &TasksRepository::updateTask>;
using FetchCommentUseCase = TasksPageCall<Comments, &TasksRepository::getComments>;
using AddCommentUsecase = TasksCall<CommentEntity, CommentParams, &TasksRepository::addComment>;

class TaskDropdownsUsecase {
public:
    explicit TaskDropdownsUsecase(std::shared_ptr<TasksRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<TaskDropdownResults>> operator()() const { return m_repository->getTaskDropdowns(); }

private:
    std::shared_ptr<TasksRepository> m_repository;
};

} // namespace tavrin::tasks
