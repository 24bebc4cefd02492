#pragma once

#include "core/failures/failure.h"
#include "core/networking/api_pagination_params.h"
#include "features/tasks/domain/entities/task_entities.h"
#include "features/tasks/domain/entities/task_params.h"

#include <qcoro/qcorotask.h>

namespace tavrin::tasks {

using net::ApiPaginationParams;

// The task board's calls; every one goes to the backend (nothing is cached). A transport or
// backend failure, and an answer that does not decode, is the Failure on the left.
class TasksRepository {
public:
    virtual ~TasksRepository() = default;
    virtual QCoro::Task<Result<TasksResult>> getUserTasks(ApiPaginationParams params) = 0;
    virtual QCoro::Task<Result<TasksResult>> getTeamTasks(ApiPaginationParams params) = 0;
    virtual QCoro::Task<Result<TasksResult>> getReporterTasks(ApiPaginationParams params) = 0;
    // `path`: "/" and the task id.
    virtual QCoro::Task<Result<ShowTaskEntity>> showTask(QString path) = 0;
    virtual QCoro::Task<Result<TaskDropdownResults>> getTaskDropdowns() = 0;
    virtual QCoro::Task<Result<UpdateTaskResult>> updateTask(TaskParams params) = 0;
    // The query: "/", the task id, "/comments" and, for a further page, "?cursor=" and the cursor.
    virtual QCoro::Task<Result<Comments>> getComments(ApiPaginationParams params) = 0;
    virtual QCoro::Task<Result<CommentEntity>> addComment(CommentParams params) = 0;
};

// The REST source has the same operations.
using RemoteTasksSource = TasksRepository;

} // namespace tavrin::tasks
