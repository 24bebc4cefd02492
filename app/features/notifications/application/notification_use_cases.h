/*
 * Wraps four notification operations as callable objects, so a caller can depend on just the one
 * it uses. Each shares ownership of the repository and returns the repository's task as it is, so
 * a failure reaches the caller inside Result.
 */
#pragma once

#include "features/notifications/domain/repositories/notifications_repository.h"

#include <memory>

namespace tavrin::notifications {

// One call each, forwarded to the repository unchanged.

class GetNotificationsListUseCase {
public:
    // The pointer must not be null: the call operator dereferences it without a check.
    explicit GetNotificationsListUseCase(std::shared_ptr<NotificationsRepository> r) : m_repository(std::move(r)) {}
    QCoro::Task<Result<NotificationResponseEntity>> operator()(PageQuery query) const { return m_repository->getNotifications(std::move(query)); }

private:
    std::shared_ptr<NotificationsRepository> m_repository;
};

class GetUploadedFilesUsecase {
public:
    explicit GetUploadedFilesUsecase(std::shared_ptr<NotificationsRepository> r) : m_repository(std::move(r)) {}
    // The result has two layers: Result tells success from failure, and within a success the
    // optional may still hold no list.
    QCoro::Task<Result<std::optional<QList<UploadedFile>>>> operator()(QString notificationId) const { return m_repository->getUserFile(std::move(notificationId)); }

private:
    std::shared_ptr<NotificationsRepository> m_repository;
};

class NotificationSendResponseUseCase {
public:
    explicit NotificationSendResponseUseCase(std::shared_ptr<NotificationsRepository> r) : m_repository(std::move(r)) {}
    QCoro::Task<Result<L10nText>> operator()(SendNotificationResponseParams params) const { return m_repository->sendResponse(std::move(params)); }

private:
    std::shared_ptr<NotificationsRepository> m_repository;
};

class NotificationMarkAllReadUseCase {
public:
    explicit NotificationMarkAllReadUseCase(std::shared_ptr<NotificationsRepository> r) : m_repository(std::move(r)) {}
    // Takes no argument, so the repository alone determines which notifications are covered.
    QCoro::Task<Result<L10nText>> operator()() const { return m_repository->markAllAsRead(); }

private:
    std::shared_ptr<NotificationsRepository> m_repository;
};

} // namespace tavrin::notifications
