#pragma once

#include "core/failures/failure.h"
#include "core/l10n/l10n_text.h"
#include "features/notifications/domain/entities/notification_entities.h"

#include <qcoro/qcorotask.h>

#include <QList>
#include <optional>

namespace tavrin::notifications {

struct UploadedFile {
    QString fileName;
    QString url;
    bool operator==(const UploadedFile&) const = default;
};

struct PageQuery {
    std::optional<QString> nextPageUrl; // none: the first page
    QString query;                      // "?status=unread" or "?status=read"
    bool operator==(const PageQuery&) const = default;
};

// The notification calls, each answering a Failure or its value.
class NotificationsRepository {
public:
    virtual ~NotificationsRepository() = default;
    virtual QCoro::Task<Result<NotificationResponseEntity>> getNotifications(PageQuery query) = 0;
    // None when the backend lists no files.
    virtual QCoro::Task<Result<std::optional<QList<UploadedFile>>>> getUserFile(QString notificationId) = 0;
    // The answer's message.
    virtual QCoro::Task<Result<L10nText>> sendResponse(SendNotificationResponseParams params) = 0;
    virtual QCoro::Task<Result<L10nText>> markAllAsRead() = 0;
};

} // namespace tavrin::notifications
