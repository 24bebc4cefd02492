#pragma once

#include "core/failures/failure.h"
#include "features/tasks/domain/entities/task_entities.h"
#include "features/tasks/domain/entities/task_params.h"

#include <qcoro/qcorotask.h>

namespace tavrin::tasks {

// A list's query is the ready text after its route (a cursor, filters). The task board's calls; every one goes to the backend (nothing is cached). A transport or
// backend failure, and an answer that does not decode, is the Failure on the left.
class TasksRepository {
public:
    virtual ~TasksRepository() = default;
    virtual QCoro::Task<Result<TasksResult>> getUserTasks(QString query) = 0;
    virtual QCoro::Task<Result<TasksResult>> getTeamTasks(QString query) = 0;
    virtual QCoro::Task<Result<TasksResult>> getReporterTasks(QString query) = 0;
    // `path`: "/" and the task id.
    virtual QCoro::Task<Result<ShowTaskEntity>> showTask(QString path) = 0;
    virtual QCoro::Task<Result<TaskDropdownResults>> getTaskDropdowns() = 0;
    virtual QCoro::Task<Result<UpdateTaskResult>> updateTask(TaskParams params) = 0;
    // The query: "/", the task id, "/comments" and, for a further page, "?cursor=" and the cursor.
    virtual QCoro::Task<Result<Comments>> getComments(QString query) = 0;
    virtual QCoro::Task<Result<CommentEntity>> addComment(CommentParams params) = 0;
};

} // namespace tavrin::tasks
