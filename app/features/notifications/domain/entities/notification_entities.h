#pragma once

#include "core/failures/failure.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavrin::notifications {

// A language code to text: "en" and "ar".
using LangMap = QJsonObject;

struct MetadataEntity {
    std::optional<QString> priority;
    std::optional<QString> readAt; // present once read
    QString updatedAt;

    [[nodiscard]] bool isRead() const { return readAt.has_value(); }
    // Stamps the notification read at `now`, local time without a zone; gives the stamp.
    QString markReadAt(const QDateTime& now);
};

struct SelectionDetailEntity {
    bool dropDown = false;
    QString key;
    LangMap display;
    std::optional<bool> response;
};

struct NotificationRowEntity {
    QJsonObject values;
    bool isSelected = true;
};

struct OptionDetailEntity {
    LangMap display;
    QString color;
    QJsonValue value;
};

struct UploadDetails {
    QStringList acceptedFileTypes;
    qint64 maxFileSize = 0; // kilobytes of 1024 bytes
    QString fileField;
};

// Whether a file of this suffix is one of the accepted types (given with or without their dot),
// whatever its case.
[[nodiscard]] bool acceptsFileType(const QStringList& acceptedFileTypes, const QString& suffix);

// One file of an upload answer, read when the answer is built.
struct NotificationFilePart {
    QString fileName; // the base name only
    QString contentType = QStringLiteral("application/octet-stream");
    QByteArray data;
    bool operator==(const NotificationFilePart&) const = default;
};

// The answer to a notification: posted to `url`. The JSON pairs are sent as they are; pairs
// holding file parts (in order) make the answer a multipart form.
struct SendNotificationResponseParams {
    QString url;
    bool toMarkAsRead = false; // the configured mark-as-read address instead of `url`
    QJsonObject body;
    QList<std::pair<QString, QList<NotificationFilePart>>> files;

    [[nodiscard]] bool hasFiles() const;
};

enum class NotificationKind { selection, option, uploadFiles, informative, ticket, taskAssign };

// Entities are shared and changed in place (read stamp, the selection's working rows), so every
// list and tile holding one sees the same notification.
class BaseNotificationEntity {
public:
    virtual ~BaseNotificationEntity() = default;
    [[nodiscard]] virtual NotificationKind kind() const = 0;

    QString id;
    LangMap title{{"en", QString()}, {"ar", QString()}};
    LangMap message;
    MetadataEntity metadata;
};

using NotificationPtr = std::shared_ptr<BaseNotificationEntity>;

// The kinds answered by marking them read.
class MarkReadNotificationEntity : public BaseNotificationEntity {
public:
    // Posted to the mark-as-read address with the notification's id.
    [[nodiscard]] SendNotificationResponseParams toParams() const;
};

class DynamicInformativeNotificationEntity final : public MarkReadNotificationEntity {
public:
    [[nodiscard]] NotificationKind kind() const override { return NotificationKind::informative; }
};

class DynamicTicketNotificationEntity final : public MarkReadNotificationEntity {
public:
    [[nodiscard]] NotificationKind kind() const override { return NotificationKind::ticket; }
};

class DynamicTaskAssignNotificationEntity final : public MarkReadNotificationEntity {
public:
    [[nodiscard]] NotificationKind kind() const override { return NotificationKind::taskAssign; }
};

class DynamicSelectionNotificationEntity final : public BaseNotificationEntity {
public:
    [[nodiscard]] NotificationKind kind() const override { return NotificationKind::selection; }
    // The payload with "response": one map per working row of the columns sent back.
    [[nodiscard]] QJsonObject responseJson() const;
    [[nodiscard]] SendNotificationResponseParams toParams() const;

    QString key;
    QList<SelectionDetailEntity> selectionDetails;
    QList<NotificationRowEntity> rows;
    QList<NotificationRowEntity> selectedRows; // the working copy the table edits
    std::optional<QJsonObject> payload;
    QString url;
};

class DynamicOptionNotificationEntity final : public BaseNotificationEntity {
public:
    [[nodiscard]] NotificationKind kind() const override { return NotificationKind::option; }
    [[nodiscard]] SendNotificationResponseParams toParams_(const QJsonValue& value) const;
    // The option chosen before, by its value; none when no option matches.
    [[nodiscard]] std::optional<LangMap> sentResp() const;
    [[nodiscard]] std::optional<QString> sentRespColor() const;

    QList<OptionDetailEntity> optionsDetails;
    std::optional<QJsonObject> payload;
    QString url;
    QString actionsKey;
    QString key;
    std::optional<QString> optionResp;

private:
    [[nodiscard]] const OptionDetailEntity* chosen() const;
};

class DynamicUploadFilesNotificationEntity final : public BaseNotificationEntity {
public:
    [[nodiscard]] NotificationKind kind() const override { return NotificationKind::uploadFiles; }
    // Reads every picked file (blocking: run it off the UI thread), checked again as when it was
    // picked: a regular file, not a link, of an accepted type whose content agrees, within the
    // largest size. A file that no longer passes fails the whole answer.
    [[nodiscard]] Result<SendNotificationResponseParams> toParams_(const QStringList& paths) const;
    [[nodiscard]] SendNotificationResponseParams toParams() const { return {}; }

    UploadDetails uploadDetails;
    std::optional<QJsonObject> payload;
    QString url;
};

struct NotificationsListEntity {
    QList<NotificationPtr> data;
    std::optional<QString> nextPageUrl;
};

struct NotificationResponseEntity {
    NotificationsListEntity notifications;
    qint64 unreadCount = 0;
};

} // namespace tavrin::notifications
