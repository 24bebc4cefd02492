/*
 * Offers the task operations as small callable objects over one shared repository. The template
 * binds a repository method at compile time, and the aliases choose result, parameter and method.
 * The three list aliases share result and parameter types but stay distinct types, because the
 * bound method is part of the type.
 */
#pragma once

#include "features/tasks/domain/repositories/tasks_repository.h"

#include <memory>

namespace tavrin::tasks {

// One use case per call: the parameter goes to one repository operation, the result comes back
// unchanged.
template <class R, class P, QCoro::Task<Result<R>> (TasksRepository::*Op)(P)>
class TasksCall {
public:
    explicit TasksCall(std::shared_ptr<TasksRepository> repository) : m_repository(std::move(repository)) {}
    // Not a coroutine itself: the repository is called at once and its task is returned. Calling
    // through the member pointer still dispatches virtually, so the repository's implementation
    // runs.
    QCoro::Task<Result<R>> operator()(P params) const { return ((*m_repository).*Op)(std::move(params)); }

private:
    std::shared_ptr<TasksRepository> m_repository;
};

using UserTasksUsecase = TasksCall<TasksResult, ApiPaginationParams, &TasksRepository::getUserTasks>;
using TeamTasksUsecase = TasksCall<TasksResult, ApiPaginationParams, &TasksRepository::getTeamTasks>;
using ReporterTasksUsecase = TasksCall<TasksResult, ApiPaginationParams, &TasksRepository::getReporterTasks>;
using ShowTaskUsecase = TasksCall<ShowTaskEntity, QString, &TasksRepository::showTask>;
using UpdateTaskUsecase = TasksCall<UpdateTaskResult, TaskParams, &TasksRepository::updateTask>;
using FetchCommentUseCase = TasksCall<Comments, ApiPaginationParams, &TasksRepository::getComments>;
using AddCommentUsecase = TasksCall<CommentEntity, CommentParams, &TasksRepository::addComment>;

// Written out by hand because getTaskDropdowns takes no parameter and so doesn't fit the
// template's method signature.
class TaskDropdownsUsecase {
public:
    explicit TaskDropdownsUsecase(std::shared_ptr<TasksRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<TaskDropdownResults>> operator()() const { return m_repository->getTaskDropdowns(); }

private:
    std::shared_ptr<TasksRepository> m_repository;
};

} // namespace tavrin::tasks
