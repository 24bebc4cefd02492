/*
 * Builds the JSON documents and files that the notification tests feed to the code under test.
 * Each kind starts from the same common members and adds its own, and a test then replaces single
 * members with insert to get the variant it needs. Finished documents can be wrapped in a page
 * shaped like a backend reply.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace tavrin::notifications::testing {

// A file of `bytes` in `dir`; gives its path.
inline QString writeFile(const QDir& dir, const QString& name, const QByteArray& bytes)
{
    // A failed open or a short write gives an empty path. On success the file is closed, and so
    // flushed, before the caller can use the path.
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return f.fileName();
}

// A read notification differs from an unread one only in having read_at.
inline QJsonObject metadata(bool read = false)
{
    QJsonObject m{{"priority", "high"}, {"created_at", "2026-12-28T10:00:00Z"}, {"updated_at", "2026-12-28T10:00:00Z"}};
    if (read)
        m.insert("read_at", "2026-12-28T11:00:00Z");
    return m;
}

// The type is taken as it is, so a test can also build a kind that has no builder here, such as
// "tickets". The id is repeated in both messages to tell tiles apart.
inline QJsonObject base(const QString& type, const QString& id)
{
    return QJsonObject{{"id", id},
                       {"type", type},
                       {"message", QJsonObject{{"en", "Message " + id}, {"ar", "رسالة " + id}}},
                       {"metadata", metadata()}};
}

inline QJsonObject informative(const QString& id)
{
    QJsonObject o = base("flutter-information", id);
    o.insert("icon", "info");
    o.insert("title", QJsonObject{{"en", "Info"}, {"ar", "معلومة"}});
    return o;
}

// The value of "key" is the name of the member that holds the choices, so the two must change
// together. A choice is identified by its "value", such as "approve".
inline QJsonObject option(const QString& id, const QString& url = "/api/answers/option")
{
    QJsonObject o = base("flutter-option", id);
    o.insert("version", "1");
    o.insert("title", QJsonObject{{"en", "Approve leave"}, {"ar", "موافقة"}});
    o.insert("method", "POST");
    o.insert("url", url);
    o.insert("key", "actions");
    o.insert("actions_key", "decision");
    o.insert("payload", QJsonObject{{"task_id", 5}});
    o.insert("actions", QJsonArray{QJsonObject{{"color", "#2E7D32"}, {"display", QJsonObject{{"en", "Approve"}, {"ar", "موافقة"}}}, {"value", "approve"}},
                                   QJsonObject{{"color", "#C62828"}, {"display", QJsonObject{{"en", "Reject"}, {"ar", "رفض"}}}, {"value", "reject"}}});
    return o;
}

// Rows in "data" are keyed by the "key" of each column (item, qty, note), so renaming a column
// means renaming it in the rows too. Only the note column has "response" false.
inline QJsonObject selection(const QString& id, const QString& url = "/api/answers/selection")
{
    QJsonObject o = base("flutter-selection", id);
    o.insert("version", "1");
    o.insert("title", QJsonObject{{"en", "Confirm stock"}, {"ar", "تأكيد المخزون"}});
    o.insert("method", "POST");
    o.insert("url", url);
    o.insert("key", "selection_details");
    o.insert("selection_details",
             QJsonArray{QJsonObject{{"drop_down", false}, {"type", "text"}, {"key", "item"}, {"display", QJsonObject{{"en", "Name"}, {"ar", "الاسم"}}}, {"response", true}},
                        QJsonObject{{"drop_down", true}, {"type", "int"}, {"key", "qty"}, {"display", QJsonObject{{"en", "Qty"}, {"ar", "الكمية"}}}, {"response", true}},
                        QJsonObject{{"drop_down", false}, {"type", "text"}, {"key", "note"}, {"display", QJsonObject{{"en", "Note"}, {"ar", "ملاحظة"}}}, {"response", false}}});
    o.insert("data", QJsonArray{QJsonObject{{"item", "Tea"}, {"qty", 3}, {"note", "a"}}, QJsonObject{{"item", "Milk"}, {"qty", 2}, {"note", "b"}}});
    return o;
}

inline QJsonObject upload(const QString& id, const QString& url = "/api/answers/upload")
{
    QJsonObject o = base("flutter-uploadfile", id);
    o.insert("method", "POST");
    o.insert("url", url);
    o.insert("payload", QJsonObject{{"request_id", 9}});
    // The limit counts in kilobytes, so 1024 stands for one megabyte. The field name "documents"
    // goes out as "documents[]" when files are sent.
    o.insert("upload_details", QJsonObject{{"accepted_file_types", QJsonArray{"pdf", "png"}}, {"max_file_size", 1024}, {"file_field", "documents"}});
    return o;
}

// The total is the size of this page alone, and the first and last page addresses are fixed
// whatever the data holds.
inline QJsonObject page(const QJsonArray& data, const QJsonValue& nextPageUrl, int unread)
{
    QJsonObject list{{"current_page", 1}, {"data", data}, {"first_page_url", "/api/notifications?page=1"},
                     {"last_page_url", "/api/notifications?page=2"}, {"path", "/api/notifications"}, {"per_page", 10}, {"total", data.size()}};
    // With a null address the member is left out altogether, not written as a JSON null.
    if (!nextPageUrl.isNull())
        list.insert("next_page_url", nextPageUrl);
    return QJsonObject{{"notifications", list}, {"unread_count", unread}};
}

} // namespace tavrin::notifications::testing
