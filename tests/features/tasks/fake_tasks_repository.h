/*
 * Stands in for the tasks backend in tests. A call first notes its query, path or parameters, or
 * counts itself, then passes through the shared wait() and only then works out its reply. QCoro
 * tasks start running at the call, so a test can see what was asked while the answer is still
 * outstanding. Since the reply comes from a replaceable function run after the wait, a script
 * swapped during the delay decides the answer.
 */
#pragma once

#include "features/tasks/domain/repositories/tasks_repository.h"
#include "task_fixtures.h"

#include "core/time/clock.h"

#include <functional>

namespace tavrin::tasks::testing {

// Answers each call from its script (an empty page, an echo of the task, the posted comment
// under the next server id by default) and records what it was asked. With `timers`, answers
// come `latencyMs` later on that time line.
class FakeTasksRepository final : public TasksRepository {
public:
    using ListAnswer = std::function<Result<TasksResult>(const QString& query)>;
    ListAnswer user = [](const QString&) { return Result<TasksResult>(emptyPage()); };
    ListAnswer team = [](const QString&) { return Result<TasksResult>(emptyPage()); };
    ListAnswer reporter = [](const QString&) { return Result<TasksResult>(emptyPage()); };
    // Left empty, showTask answers with a server failure, so a test that opens a task has to
    // script it. The same holds for update and updateTask.
    std::function<Result<ShowTaskEntity>(const QString&)> show;
    std::function<Result<TaskDropdownResults>()> dropdowns = [] { return Result<TaskDropdownResults>(TaskDropdownResults{}); };
    std::function<Result<UpdateTaskResult>(const TaskParams&)> update;
    std::function<Result<Comments>(const QString&)> comments = [](const QString&) { return Result<Comments>(Comments{}); };
    // Left empty, addComment builds the reply itself from the posted message.
    std::function<Result<CommentEntity>(const CommentParams&)> post;

    QStringList userQueries, teamQueries, reporterQueries, shows, commentQueries;
    QList<TaskParams> updates;
    QList<CommentParams> posts;
    int dropdownCalls = 0;
    // Goes up only for replies built without a post script: the first gets 900, the next 901.
    qint64 nextCommentId = 900;

    // Not owned. Both this and a positive latencyMs are needed for a delay.
    TimerFactory* timers = nullptr;
    int latencyMs = 0;

    static TasksResult emptyPage() { return TasksResult{MessageMap{{"en", "ok"}}, TasksList{}}; }
    // The has-more flag follows from the cursor: page(tasks) ends the list, while page(tasks,
    // "c2") carries the cursor c2 and says more follows.
    static Result<TasksResult> page(QList<TaskEntity> tasks, std::optional<QString> next = std::nullopt)
    {
        TasksResult r = emptyPage();
        r.tasksList.tasks = std::move(tasks);
        r.tasksList.pagination = CursorPagination{next, next.has_value()};
        return r;
    }

    QCoro::Task<Result<TasksResult>> getUserTasks(ApiPaginationParams p) override
    {
        userQueries << p.query;
        QCoro::Task<> waiting = wait();
        co_await std::move(waiting);
        co_return user(p.query);
    }
    QCoro::Task<Result<TasksResult>> getTeamTasks(ApiPaginationParams p) override
    {
        teamQueries << p.query;
        QCoro::Task<> waiting = wait();
        co_await std::move(waiting);
        co_return team(p.query);
    }
    QCoro::Task<Result<TasksResult>> getReporterTasks(ApiPaginationParams p) override
    {
        reporterQueries << p.query;
        QCoro::Task<> waiting = wait();
        co_await std::move(waiting);
        co_return reporter(p.query);
    }
    QCoro::Task<Result<ShowTaskEntity>> showTask(QString path) override
    {
        shows << path;
        QCoro::Task<> waiting = wait();
        co_await std::move(waiting);
        // Calling an empty std::function would throw, so the missing script is turned into a
        // failure result.
        if (show)
            co_return show(path);
        co_return fail(Failure::serverError());
    }
    QCoro::Task<Result<TaskDropdownResults>> getTaskDropdowns() override
    {
        ++dropdownCalls;
        QCoro::Task<> waiting = wait();
        co_await std::move(waiting);
        co_return dropdowns();
    }
    QCoro::Task<Result<UpdateTaskResult>> updateTask(TaskParams p) override
    {
        updates << p;
        QCoro::Task<> waiting = wait();
        co_await std::move(waiting);
        if (update)
            co_return update(p);
        co_return fail(Failure::serverError());
    }
    QCoro::Task<Result<Comments>> getComments(ApiPaginationParams p) override
    {
        commentQueries << p.query;
        QCoro::Task<> waiting = wait();
        co_await std::move(waiting);
        co_return comments(p.query);
    }
    QCoro::Task<Result<CommentEntity>> addComment(CommentParams p) override
    {
        posts << p;
        QCoro::Task<> waiting = wait();
        co_await std::move(waiting);
        if (post)
            co_return post(p);
        // Only the message is echoed. Author and times are the fixture's defaults, and the
        // mentioned ids are not carried over.
        CommentEntity c = commentFromMap(commentJson(nextCommentId++, p.message));
        co_return c;
    }

private:
    // Without timers, or with no positive latency, this finishes without suspending and the answer
    // is ready within the call itself. Otherwise the answer waits until the time line has moved on
    // by latencyMs.
    QCoro::Task<> wait()
    {
        if (timers && latencyMs > 0)
        {
            QCoro::Task<> later = delay(*timers, latencyMs);
            co_await std::move(later);
        }
    }
};

} // namespace tavrin::tasks::testing
