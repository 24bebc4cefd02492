/*
 * Turns the backend's notification JSON into the feature's entities. A reader wraps each JSON
 * object under a model name, and the raw "type" text picks the builder that fills the entity; all
 * the builders go through one routine for the common fields. Many fields are read and dropped, so
 * a notification that lacks one is still rejected. Nothing here catches a decode error, so one
 * broken item fails the whole page it came in.
 */
#include "features/notifications/data/models/notification_wire.h"

#include "core/utils/json_reader.h"

#include <QJsonArray>

namespace tavrin::notifications {

namespace {

// Fixes the reader to throw at the first problem, so the builders use each value straight away
// without asking whether an earlier read failed.
class Fields : public JsonReader {
public:
    Fields(const QJsonValue& v, const char* model) : JsonReader(v, QLatin1String(model), OnProblem::throwAtOnce) {}

    std::optional<QJsonObject> optMap(const char* key) { return optObj(key); }
    QJsonArray list(const char* key) { return array(key); }
};

// The timestamp and created_at values are read for their check alone; the entity has no field for
// them.
MetadataEntity metadataFrom(const QJsonValue& value)
{
    Fields f(value, "Metadata");
    MetadataEntity m;
    (void)f.optTime("timestamp", json::TimeForms::isoTextOrMilliseconds);
    m.priority = f.optText("priority");
    (void)f.text("created_at");
    m.updatedAt = f.text("updated_at");
    m.readAt = f.optText("read_at");
    return m;
}

// Fills what all kinds share. With titleRequired false the version is not asked for, and an absent
// title leaves the entity's own default, which holds empty "en" and "ar" texts.
void readBase(Fields& f, BaseNotificationEntity& entity, bool titleRequired)
{
    entity.id = f.text("id");
    (void)f.text("type");
    if (titleRequired) {
        (void)f.text("version");
        entity.title = f.textMap("title");
    } else if (auto title = f.optTextMap("title")) {
        entity.title = *title;
    }
    entity.message = f.textMap("message");
    entity.metadata = metadataFrom(f.need("metadata"));
}

std::shared_ptr<DynamicSelectionNotificationEntity> selectionFrom(Fields& f)
{
    auto e = std::make_shared<DynamicSelectionNotificationEntity>();
    readBase(f, *e, true);
    e->key = f.text("key");
    for (const QJsonValue& item : f.list("selection_details")) {
        Fields c(item, "SelectionDetail");
        SelectionDetailEntity column;
        column.dropDown = c.boolean("drop_down");
        (void)c.text("type");
        column.key = c.text("key");
        column.display = c.textMap("display");
        column.response = c.optBool("response");
        e->selectionDetails.append(column);
    }
    // Rows stay raw JSON objects because their keys are not fixed: the columns read above name
    // them at run time.
    for (const QJsonValue& item : f.list("data")) {
        if (!item.isObject())
            f.failWith(QStringLiteral("NotificationRow: not an object"));
        // Each row starts selected, so an answer sent without edits carries the row's own
        // drop-down values and not 0.
        e->rows.append(NotificationRowEntity{item.toObject(), true});
    }
    // A copy by value: edits to selectedRows leave rows as they were received. It has to come
    // after the loop, or the working copy would start empty.
    e->selectedRows = e->rows;
    e->payload = f.optMap("payload");
    (void)f.text("method");
    e->url = f.text("url");
    return e;
}

std::shared_ptr<DynamicOptionNotificationEntity> optionFrom(Fields& f)
{
    auto e = std::make_shared<DynamicOptionNotificationEntity>();
    readBase(f, *e, true);
    (void)f.text("method");
    e->url = f.text("url");
    e->key = f.text("key");
    e->payload = f.optMap("payload");
    for (const QJsonValue& item : f.list("actions")) {
        Fields o(item, "OptionsDetails");
        OptionDetailEntity option;
        option.color = o.text("color");
        option.display = o.textMap("display");
        // Taken raw because an option's value may be any JSON type. A missing key gives an
        // undefined value here, not an error.
        option.value = o.object().value(QStringLiteral("value"));
        e->optionsDetails.append(option);
    }
    e->actionsKey = f.text("actions_key");
    e->optionResp = f.optText("user_option_response");
    return e;
}

std::shared_ptr<DynamicUploadFilesNotificationEntity> uploadFrom(Fields& f)
{
    auto e = std::make_shared<DynamicUploadFilesNotificationEntity>();
    readBase(f, *e, false);
    e->payload = f.optMap("payload");
    (void)f.text("method");
    e->url = f.text("url");
    // A reader of its own, so a problem inside the upload details is reported under their model
    // name.
    Fields d(f.need("upload_details"), "UploadDetailsModel");
    e->uploadDetails.acceptedFileTypes = d.textList("accepted_file_types");
    e->uploadDetails.maxFileSize = d.integer("max_file_size");
    e->uploadDetails.fileField = d.text("file_field");
    return e;
}

// For kinds that carry nothing beyond the common fields. The entity type matters only for its
// kind(), and the pointer converts to the base one on return.
template <class Entity>
NotificationPtr plainFrom(Fields& f)
{
    auto e = std::make_shared<Entity>();
    readBase(f, *e, false);
    return e;
}

} // namespace

NotificationPtr notificationFromMap(const QJsonValue& value)
{
    Fields f(value, "BaseNotification");
    // Looked up without the throwing reader: a missing or non-text type becomes an empty kind,
    // matches no branch and reaches the checks at the end, where reading "type" as text rejects
    // it.
    const QJsonValue type = f.object().value(QStringLiteral("type"));
    const QString kind = type.isString() ? type.toString() : QString();
    if (kind == QLatin1String(kinds::selection))
        return selectionFrom(f);
    if (kind == QLatin1String(kinds::option))
        return optionFrom(f);
    if (kind == QLatin1String(kinds::uploadFiles))
        return uploadFrom(f);
    // The icon is checked here because plainFrom reads just the common fields.
    if (kind == QLatin1String(kinds::informative)) {
        (void)f.text("icon");
        return plainFrom<DynamicInformativeNotificationEntity>(f);
    }
    if (kind == QLatin1String(kinds::tickets))
        return plainFrom<DynamicTicketNotificationEntity>(f);
    if (kind == QLatin1String(kinds::tasks))
        return plainFrom<DynamicTaskAssignNotificationEntity>(f);
    // An unknown kind still has to be a whole notification; it is then left out.
    (void)f.text("id");
    (void)f.text("type");
    (void)f.textMap("message");
    (void)metadataFrom(f.need("metadata"));
    // Null means a well-formed notification of an unknown kind, so callers must test the pointer
    // before using it.
    return nullptr;
}

NotificationResponseEntity notificationResponseFromMap(const QJsonValue& value)
{
    Fields f(value, "NotificationResponse");
    NotificationResponseEntity out;
    Fields page(f.need("notifications"), "NotificationsList");
    (void)page.integer("current_page");
    // Keeps the backend's order and drops null results. A page of 20 items with 3 of unknown kinds
    // gives 17 entries, while unreadCount stays the number the backend sent.
    for (const QJsonValue& item : page.list("data"))
        if (NotificationPtr n = notificationFromMap(item))
            out.notifications.data.append(std::move(n));
    (void)page.text("first_page_url");
    (void)page.text("last_page_url");
    out.notifications.nextPageUrl = page.optText("next_page_url");
    (void)page.text("path");
    (void)page.integer("per_page");
    (void)page.optInteger("to");
    (void)page.integer("total");
    out.unreadCount = f.integer("unread_count");
    return out;
}

UserFileRespModel UserFileRespModel::fromMap(const QJsonValue& value)
{
    Fields f(value, "UserFileRespModel");
    UserFileRespModel out;
    // An absent list leaves the optional empty, while a list without items gives a present, empty
    // list. The repository passes that difference on.
    if (auto files = f.optArray("user_files_response")) {
        QList<FileModel> list;
        for (const QJsonValue& item : *files) {
            Fields file(item, "FileModel");
            list.append(FileModel{file.text("file_name"), file.text("url")});
        }
        out.userUploadedFiles = std::move(list);
    }
    return out;
}

} // namespace tavrin::notifications
