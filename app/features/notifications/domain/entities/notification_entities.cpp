/*
 * Builds the answers sent back for notifications, with the checks and lookups around them. Each
 * kind fills the same parameter struct: some send just their id, a selection sends its working
 * rows, an option adds the picked value, and an upload attaches file contents. Where a kind has a
 * payload, it is the starting body, and a key inserted afterwards replaces a payload entry of the
 * same name. The upload builder touches the disk and can fail; the others work from fields in
 * memory.
 */
#include "features/notifications/domain/entities/notification_entities.h"

#include "core/platform/picked_file.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QMimeDatabase>

#include <algorithm>

namespace tavrin::notifications {

// Replaces an earlier stamp. An invalid time gives an empty text, yet isRead() still turns true
// because it tests presence alone.
QString MetadataEntity::markReadAt(const QDateTime& now)
{
    const QString stamp = now.toString(Qt::ISODateWithMs);
    readAt = stamp;
    return stamp;
}

// A field with no parts does not count: an upload answer built from no paths has one entry in
// files and still gives false.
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
            // A column without a response flag is treated as not sent back.
            if (!column.response.value_or(false))
                continue;
            // With a drop-down "qty" and a plain "note", the row {qty: 3, note: "a"} is sent
            // unchanged when selected and as {qty: 0, note: "a"} when not. A plain column the row
            // lacks is sent as null; the contains test is needed because inserting an undefined
            // value into a QJsonObject removes the key.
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

// Matches text values only, so a response "1" does not match an option whose value is the number
// 1. The pointer leads into optionsDetails and is valid only until that list changes.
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

bool acceptsFileType(const QStringList& acceptedFileTypes, const QString& suffix)
{
    // Takes each type by value, so removing the dot edits a copy. ".PDF" matches the suffix "pdf";
    // an empty list accepts nothing.
    return std::ranges::any_of(acceptedFileTypes, [&](QString t) {
        if (t.startsWith(QLatin1Char('.')))
            t.remove(0, 1);
        return t.compare(suffix, Qt::CaseInsensitive) == 0;
    });
}

// Goes through the paths in order and stops at the first that fails, so no partial answer is
// returned. A maxFileSize of 2048 gives a limit of 2097152 bytes. All file contents are held in
// memory together.
Result<SendNotificationResponseParams> DynamicUploadFilesNotificationEntity::toParams_(const QStringList& paths) const
{
    // What was checked when the files were picked is checked again: a file can have been replaced
    // since (by a link, a pipe, a larger file or one of another kind).
    const qint64 maxBytes = uploadDetails.maxFileSize * 1024;
    QList<NotificationFilePart> parts;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        const auto unreadable = [&] { return fail(Failure::local(QStringLiteral("a picked file can no longer be read: ") + info.fileName())); };
        if (info.isSymLink() || !acceptsFileType(uploadDetails.acceptedFileTypes, info.suffix()))
            return unreadable();
        const auto read = readPickedFile(path, maxBytes);
        if (!read)
            return unreadable();
        const QMimeDatabase mimes;
        const QMimeType byName = mimes.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        // Detected from the very bytes that are sent below, so a change on disk after the read
        // cannot alter what was checked.
        const QMimeType byContent = mimes.mimeTypeForData(*read);
        // Either type may be the more general one: a .csv whose bytes look like plain text passes,
        // since text/csv inherits text/plain, while PNG bytes in a file named .pdf fail.
        if (!byContent.inherits(byName.name()) && !byName.inherits(byContent.name()))
            return unreadable();
        NotificationFilePart part;
        part.fileName = info.fileName();
        part.data = *read;
        parts.append(std::move(part));
    }
    SendNotificationResponseParams params;
    params.url = url;
    params.body = payload.value_or(QJsonObject());
    // One form field carries all the parts in path order; a fileField of "docs" is sent as
    // "docs[]".
    params.files.append({uploadDetails.fileField + QStringLiteral("[]"), std::move(parts)});
    return params;
}

} // namespace tavrin::notifications
