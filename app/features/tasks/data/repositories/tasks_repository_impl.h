#pragma once

#include "features/tasks/domain/repositories/tasks_repository.h"

#include <memory>

namespace tavrin::tasks {

// The source's answers as they came; a failure carries the network-check icon for a lost
// connection and the general error icon for every other kind.
class TasksRepositoryImpl final : public TasksRepository {
public:
    explicit TasksRepositoryImpl(std::shared_ptr<RemoteTasksSource> remote) : m_remote(std::move(remote)) {}

    QCoro::Task<Result<TasksResult>> getUserTasks(ApiPaginationParams params) override;
    QCoro::Task<Result<TasksResult>> getTeamTasks(ApiPaginationParams params) override;
    QCoro::Task<Result<TasksResult>> getReporterTasks(ApiPaginationParams params) override;
    QCoro::Task<Result<ShowTaskEntity>> showTask(QString path) override;
    QCoro::Task<Result<TaskDropdownResults>> getTaskDropdowns() override;
    QCoro::Task<Result<UpdateTaskResult>> updateTask(TaskParams params) override;
    QCoro::Task<Result<Comments>> getComments(ApiPaginationParams params) override;
    QCoro::Task<Result<CommentEntity>> addComment(CommentParams params) override;

private:
    std::shared_ptr<RemoteTasksSource> m_remote;
};

} // namespace tavrin::tasks
