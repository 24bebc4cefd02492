#include "features/notifications/domain/entities/notification_entities.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <algorithm>

namespace tavrin::notifications {

QString MetadataEntity::markReadAt(const QDateTime& now)
{
    const QString stamp = now.toString(Qt::ISODateWithMs);
    readAt = stamp;
    return stamp;
}

bool SendNotificationResponseParams::hasFiles() const
{
    return std::ranges::any_of(files, [](const auto& pair) { return !pair.second.isEmpty(); });
}

SendNotificationResponseParams MarkReadNotificationEntity::toParams() const
{
    SendNotificationResponseParams params;
    params.toMarkAsRead = true;
    params.body.insert(QStringLiteral("notification_id"), id);
    return params;
}

QJsonObject DynamicSelectionNotificationEntity::responseJson() const
{
    QJsonObject body = payload.value_or(QJsonObject());
    QJsonArray response;
    for (const NotificationRowEntity& row : selectedRows) {
        QJsonObject sent;
        for (const SelectionDetailEntity& column : selectionDetails) {
            if (!column.response.value_or(false))
                continue;
            if (column.dropDown)
                sent.insert(column.key, row.isSelected ? row.values.value(column.key) : QJsonValue(0));
            else
                sent.insert(column.key, row.values.contains(column.key) ? row.values.value(column.key) : QJsonValue());
        }
        if (!sent.isEmpty())
            response.append(sent);
    }
    body.insert(QStringLiteral("response"), response);
    return body;
}

SendNotificationResponseParams DynamicSelectionNotificationEntity::toParams() const
{
    SendNotificationResponseParams params;
    params.url = url;
    params.body = responseJson();
    return params;
}

SendNotificationResponseParams DynamicOptionNotificationEntity::toParams_(const QJsonValue& value) const
{
    SendNotificationResponseParams params;
    params.url = url;
    params.body = payload.value_or(QJsonObject());
    params.body.insert(actionsKey, value);
    return params;
}

const OptionDetailEntity* DynamicOptionNotificationEntity::chosen() const
{
    if (!optionResp)
        return nullptr;
    const OptionDetailEntity* found = nullptr;
    for (const OptionDetailEntity& option : optionsDetails)
        if (option.value.isString() && option.value.toString() == *optionResp)
            found = &option; // the last match wins
    return found;
}

std::optional<LangMap> DynamicOptionNotificationEntity::sentResp() const
{
    if (const auto* option = chosen())
        return option->display;
    return std::nullopt;
}

std::optional<QString> DynamicOptionNotificationEntity::sentRespColor() const
{
    if (const auto* option = chosen())
        return option->color;
    return std::nullopt;
}

Result<SendNotificationResponseParams> DynamicUploadFilesNotificationEntity::toParams_(const QStringList& paths) const
{
    QList<NotificationFilePart> parts;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        QFile file(path);
        if (!info.isFile() || !file.open(QIODevice::ReadOnly))
            return fail(Failure::local(QStringLiteral("a picked file can no longer be read: ") + info.fileName()));
        NotificationFilePart part;
        part.fileName = info.fileName();
        part.data = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return fail(Failure::local(QStringLiteral("a picked file can no longer be read: ") + info.fileName()));
        parts.append(std::move(part));
    }
    SendNotificationResponseParams params;
    params.url = url;
    params.body = payload.value_or(QJsonObject());
    params.files.append({uploadDetails.fileField + QStringLiteral("[]"), std::move(parts)});
    return params;
}

} // namespace tavrin::notifications
