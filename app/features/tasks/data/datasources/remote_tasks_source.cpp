/*
 * Maps the task operations to HTTP calls. Each method picks a verb, a route, a suffix and a
 * decoder and passes them to call, which builds the address, completes the options and sends.
 * Reads give their query or path as the suffix, while the two writes put their data in the body
 * and name the target through urlPath.
 */
#include "features/tasks/data/datasources/remote_tasks_source.h"

#include "core/failures/decode_error.h"
#include "features/tasks/data/models/task_models.h"

namespace tavrin::tasks {

namespace {

// Checks the body before the model code sees it, so the whole answer must be an object even where
// the decoder itself would take another shape. The function pointer is captured by value and stays
// valid after this call returns.
template <class T>
net::Decoder<T> decoderOf(T (*decode)(const QJsonValue&))
{
    return [decode](const QJsonValue& body) -> T {
        if (!body.isObject())
            throw DecodeError(QStringLiteral("expected a JSON object"));
        return decode(body);
    };
}

} // namespace

std::optional<QString> RemoteTasksSourceImpl::address(net::ApiRoute route, const QString& suffix)
{
    const QString base = net::ApiRoutes::path(route);
    // Tested before the suffix is added, so a suffix alone never becomes an address.
    if (base.isEmpty())
        return std::nullopt;
    // With the suffix "/5?a=1", q is 2: "/5" joins the route's path, and "?a=1", question mark
    // included, goes to appendTo for encoding. Without a "?" the whole suffix is path.
    const qsizetype q = suffix.indexOf(QLatin1Char('?'));
    const QString path = base + (q < 0 ? suffix : suffix.left(q));
    if (q < 0)
        return path;
    return ApiPaginationParams{suffix.mid(q)}.appendTo(path);
}

// T is deduced from the decoder's return type, so a decoder that doesn't match the method's result
// fails to compile.
template <class T>
QCoro::Task<Result<T>> RemoteTasksSourceImpl::call(net::HttpMethod method, net::ApiRoute route, QString suffix,
                                                   net::RequestOptions options, T (*decode)(const QJsonValue&))
{
    // Without a configured path the delegate refuses the route before anything is sent.
    if (auto url = address(route, suffix))
        options.url = *url;
    // A get without a body is given an empty object; a body set by the caller is left alone.
    if (method == net::HttpMethod::get && std::holds_alternative<std::monostate>(options.body))
        options.body = QJsonObject();
    return m_api->send<T>(method, route, std::move(options), decoderOf(decode));
}

QCoro::Task<Result<TasksResult>> RemoteTasksSourceImpl::getUserTasks(ApiPaginationParams params)
{
    return call(net::HttpMethod::get, net::ApiRoute::tasks_user_list, params.query, {}, &tasksResponseFromMap);
}

QCoro::Task<Result<TasksResult>> RemoteTasksSourceImpl::getTeamTasks(ApiPaginationParams params)
{
    return call(net::HttpMethod::get, net::ApiRoute::tasks_team_list, params.query, {}, &tasksResponseFromMap);
}

QCoro::Task<Result<TasksResult>> RemoteTasksSourceImpl::getReporterTasks(ApiPaginationParams params)
{
    return call(net::HttpMethod::get, net::ApiRoute::tasks_reporter_list, params.query, {}, &tasksResponseFromMap);
}

QCoro::Task<Result<ShowTaskEntity>> RemoteTasksSourceImpl::showTask(QString path)
{
    return call(net::HttpMethod::get, net::ApiRoute::tasks_show, path, {}, &showTaskResponseFromMap);
}

QCoro::Task<Result<TaskDropdownResults>> RemoteTasksSourceImpl::getTaskDropdowns()
{
    // The empty suffix leaves the route's path as the whole address.
    return call(net::HttpMethod::get, net::ApiRoute::tasks_info, QString(), {}, &taskDropdownResponseFromMap);
}

QCoro::Task<Result<UpdateTaskResult>> RemoteTasksSourceImpl::updateTask(TaskParams params)
{
    net::RequestOptions options;
    options.body = params.toJson();
    return call(net::HttpMethod::put, net::ApiRoute::tasks_update, params.urlPath(), std::move(options),
                &updateTaskResponseFromMap);
}

QCoro::Task<Result<Comments>> RemoteTasksSourceImpl::getComments(ApiPaginationParams params)
{
    return call(net::HttpMethod::get, net::ApiRoute::tasks_list_comments, params.query, {}, &commentsResponseFromMap);
}

QCoro::Task<Result<CommentEntity>> RemoteTasksSourceImpl::addComment(CommentParams params)
{
    net::RequestOptions options;
    options.body = params.toJson();
    return call(net::HttpMethod::post, net::ApiRoute::tasks_add_comment, params.urlPath(), std::move(options),
                &commentFromMap);
}

} // namespace tavrin::tasks
