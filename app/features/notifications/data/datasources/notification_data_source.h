#pragma once

#include "core/failures/api_response.h"
#include "core/failures/failure.h"
#include "core/networking/api_pagination_params.h"
#include "core/networking/dio_manager.h"
#include "features/notifications/data/models/notification_wire.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace tavrin::net {
class DioDelegate;
}

namespace tavrin::notifications {

// A page: the next-page address (none for a first page) and the ready query.
struct NotificationPageParams {
    std::optional<QString> nextPageUrl;
    net::ApiPaginationParams pagination;
};

// The next-page address joined with the query ("?" dropped from its front; "&" when the address
// already has a "?").
[[nodiscard]] QString nextPageAddress(const QString& nextPageUrl, const QString& query);

// The multipart form of an answer: nested maps as key[sub], list elements under their key (a map
// or list element as key[i]), the files under their key with their base names.
[[nodiscard]] net::MultipartBody multipartOf(const SendNotificationResponseParams& params);

class NotificationDataSource {
public:
    virtual ~NotificationDataSource() = default;
    virtual QCoro::Task<Result<NotificationResponseEntity>> getNotifications(NotificationPageParams params) = 0;
    virtual QCoro::Task<Result<UserFileRespModel>> getUserFile(QString notificationId) = 0;
    virtual QCoro::Task<Result<ApiResponse>> sendResponse(SendNotificationResponseParams params) = 0;
    virtual QCoro::Task<Result<ApiResponse>> markAllAsRead() = 0;
};

class NotificationDataSourceImpl final : public NotificationDataSource {
public:
    explicit NotificationDataSourceImpl(std::shared_ptr<net::DioDelegate> api) : m_api(std::move(api)) {}
    QCoro::Task<Result<NotificationResponseEntity>> getNotifications(NotificationPageParams params) override;
    QCoro::Task<Result<UserFileRespModel>> getUserFile(QString notificationId) override;
    QCoro::Task<Result<ApiResponse>> sendResponse(SendNotificationResponseParams params) override;
    QCoro::Task<Result<ApiResponse>> markAllAsRead() override;

private:
    std::shared_ptr<net::DioDelegate> m_api;
};

} // namespace tavrin::notifications
