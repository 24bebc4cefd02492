#pragma once

#include "features/notifications/domain/entities/notification_entities.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace tavrin::notifications {

// The kinds' "type" values, matched exactly (case included).
namespace kinds {
inline constexpr auto selection = "flutter-selection";
inline constexpr auto option = "flutter-option";
inline constexpr auto uploadFiles = "flutter-uploadfile";
inline constexpr auto informative = "flutter-information";
inline constexpr auto tickets = "tickets";
inline constexpr auto tasks = "tasks";
} // namespace kinds

// One notification as the list and the realtime channel send it: its entity, or none for a kind
// this client does not know. Throws DecodeError naming the model and key that broke.
[[nodiscard]] NotificationPtr notificationFromMap(const QJsonValue& value);

// One page of the list call, unknown kinds left out.
[[nodiscard]] NotificationResponseEntity notificationResponseFromMap(const QJsonValue& value);

struct FileModel {
    QString fileName;
    QString url;
    bool operator==(const FileModel&) const = default;
};

// The files uploaded for one notification; the list is absent when the backend sends none.
struct UserFileRespModel {
    std::optional<QList<FileModel>> userUploadedFiles;
    bool operator==(const UserFileRespModel&) const = default;
    static UserFileRespModel fromMap(const QJsonValue& value);
};

} // namespace tavrin::notifications
