/*
 * Passes the notification calls to the data source and reshapes the results for the domain. A page
 * goes through as it is, file models become domain files, and an API answer is cut down to its
 * message. Failures are handed on with their original error.
 */
#include "features/notifications/data/repositories/notifications_repository_impl.h"

namespace tavrin::notifications {

namespace {

// An answer without a message still counts as a success and gives an empty text.
L10nText messageOf(const ApiResponse& response)
{
    return response.message.value_or(L10nText{});
}

} // namespace

QCoro::Task<Result<NotificationResponseEntity>> NotificationsRepositoryImpl::getNotifications(PageQuery query)
{
    NotificationPageParams params;
    params.nextPageUrl = std::move(query.nextPageUrl);
    params.pagination.query = std::move(query.query);
    auto task = m_remote->getNotifications(std::move(params));
    co_return co_await std::move(task);
}

QCoro::Task<Result<std::optional<QList<UploadedFile>>>> NotificationsRepositoryImpl::getUserFile(QString notificationId)
{
    const Result<UserFileRespModel> model = co_await m_remote->getUserFile(std::move(notificationId));
    if (!model)
        co_return fail(model.error());
    // Tested before the loop: dereferencing an empty optional is undefined, and returning an empty
    // list would lose the difference between no list and no files.
    if (!model->userUploadedFiles)
        co_return std::optional<QList<UploadedFile>>();
    QList<UploadedFile> files;
    for (const FileModel& f : *model->userUploadedFiles)
        files.append(UploadedFile{f.fileName, f.url});
    co_return std::optional<QList<UploadedFile>>(std::move(files));
}

QCoro::Task<Result<L10nText>> NotificationsRepositoryImpl::sendResponse(SendNotificationResponseParams params)
{
    const Result<ApiResponse> answer = co_await m_remote->sendResponse(std::move(params));
    if (!answer)
        co_return fail(answer.error());
    co_return messageOf(*answer);
}

QCoro::Task<Result<L10nText>> NotificationsRepositoryImpl::markAllAsRead()
{
    const Result<ApiResponse> answer = co_await m_remote->markAllAsRead();
    if (!answer)
        co_return fail(answer.error());
    co_return messageOf(*answer);
}

} // namespace tavrin::notifications
