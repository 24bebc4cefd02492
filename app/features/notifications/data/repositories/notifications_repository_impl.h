/*
 * Declares the repository that answers the domain's notification calls through a remote data
 * source, so callers can hold it by its abstract interface.
 */
#pragma once

#include "features/notifications/data/datasources/notification_data_source.h"
#include "features/notifications/domain/repositories/notifications_repository.h"

#include <memory>

namespace tavrin::notifications {

class NotificationsRepositoryImpl final : public NotificationsRepository {
public:
    explicit NotificationsRepositoryImpl(std::shared_ptr<NotificationDataSource> remote) : m_remote(std::move(remote)) {}
    QCoro::Task<Result<NotificationResponseEntity>> getNotifications(PageQuery query) override;
    QCoro::Task<Result<std::optional<QList<UploadedFile>>>> getUserFile(QString notificationId) override;
    QCoro::Task<Result<L10nText>> sendResponse(SendNotificationResponseParams params) override;
    QCoro::Task<Result<L10nText>> markAllAsRead() override;

private:
    // Shared ownership keeps the data source alive as long as this repository. The methods use it
    // without a null test, so the constructor must be given a real one.
    std::shared_ptr<NotificationDataSource> m_remote;
};

} // namespace tavrin::notifications
