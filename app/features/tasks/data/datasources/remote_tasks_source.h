#pragma once

#include "core/networking/dio_delegate.h"
#include "features/tasks/domain/repositories/tasks_repository.h"

#include <memory>

namespace tavrin::tasks {

// One HTTP call per operation over the one way to the backend, with the client's defaults (the
// tenant's host, its token, "tenant" and "location_id" added). A suffix is split at "?": its path
// follows the route, its query is encoded pair by pair.
class RemoteTasksSourceImpl final : public RemoteTasksSource {
public:
    explicit RemoteTasksSourceImpl(std::shared_ptr<net::DioDelegate> api) : m_api(std::move(api)) {}

    QCoro::Task<Result<TasksResult>> getUserTasks(ApiPaginationParams params) override;
    QCoro::Task<Result<TasksResult>> getTeamTasks(ApiPaginationParams params) override;
    QCoro::Task<Result<TasksResult>> getReporterTasks(ApiPaginationParams params) override;
    QCoro::Task<Result<ShowTaskEntity>> showTask(QString path) override;
    QCoro::Task<Result<TaskDropdownResults>> getTaskDropdowns() override;
    QCoro::Task<Result<UpdateTaskResult>> updateTask(TaskParams params) override;
    QCoro::Task<Result<Comments>> getComments(ApiPaginationParams params) override;
    QCoro::Task<Result<CommentEntity>> addComment(CommentParams params) override;

    // The route's path followed by `suffix`; none when the route has no configured path.
    [[nodiscard]] static std::optional<QString> address(net::ApiRoute route, const QString& suffix);

private:
    template <class T>
    QCoro::Task<Result<T>> call(net::HttpMethod method, net::ApiRoute route, QString suffix, net::RequestOptions options,
                                T (*decode)(const QJsonValue&));

    std::shared_ptr<net::DioDelegate> m_api;
};

} // namespace tavrin::tasks
