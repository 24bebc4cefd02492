/*
 * Plays the notifications backend over one in-memory state that the routes and the test share.
 * add() stores a document under an owner with a fresh id. The list routes page through it by read
 * state, and the answer routes find it again by the id the client sends back. An accepted answer
 * marks the document read, which moves it from the unread list to the read one and stops a second
 * answer. Uploaded files are kept per notification, listed as links and served from those links.
 * Pushing over the socket is a separate step that doesn't store anything.
 */
#include "support/fake_backend/notifications_routes.h"

#include "core/config/env.h"
#include "core/networking/api_routes.h"
#include "core/services/web_socket/web_socket_manager.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include <stdexcept>

namespace tavrin::testing {

using net::ApiRoute;

// Walks the body from delimiter to delimiter and keeps just the parts whose head has a filename;
// plain fields are left out. Without a boundary in the content type the result is empty.
QList<RecordedFilePart> multipartFiles(const RecordedRequest& request)
{
    QList<RecordedFilePart> out;
    const QByteArray ct = request.header("content-type");
    const qsizetype bi = ct.indexOf("boundary=");
    if (bi < 0)
        return out;
    QByteArray boundary = ct.mid(bi + 9);
    // A quoted boundary loses its quotes: for "abc" the closing quote is at index 4, so three
    // characters are taken from index 1.
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray delimiter = "--" + boundary;
    const QByteArray& body = request.body;
    auto quoted = [](const QByteArray& head, const QByteArray& key) {
        const qsizetype at = head.indexOf(key + "=\"");
        if (at < 0)
            return QString();
        const qsizetype from = at + key.size() + 2;
        return QString::fromUtf8(head.mid(from, head.indexOf('"', from) - from));
    };
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        qsizetype start = pos + delimiter.size();
        // Two dashes right after the delimiter mark the end of the whole body.
        if (body.mid(start, 2) == "--")
            break;
        start += 2;
        const qsizetype next = body.indexOf(delimiter, start);
        if (next < 0)
            break;
        // The line break before the next delimiter belongs to the delimiter, not to the data. With
        // start 10 and next 50 the part is the 38 bytes from 10 to 47; keeping the last two would
        // corrupt binary files.
        const QByteArray part = body.mid(start, next - start - 2);
        const qsizetype headerEnd = part.indexOf("\r\n\r\n");
        const QByteArray head = part.left(headerEnd);
        if (head.contains(" filename=") || head.contains(";filename=")) {
            RecordedFilePart file;
            // "name" also ends "filename": look for the one that follows a separator.
            const qsizetype nameAt = head.indexOf("; name=\"");
            file.field = nameAt >= 0 ? quoted(head.mid(nameAt + 2), "name") : QString();
            file.fileName = quoted(head, "filename");
            // Header names are case-insensitive. Lower-casing a copy keeps the offsets, so the
            // value is still cut from the original head. When this is the last header no line
            // break follows it in the head, the length turns negative and mid() runs to the end.
            const qsizetype typeAt = head.toLower().indexOf("content-type:");
            if (typeAt >= 0)
                file.contentType = head.mid(typeAt + 13, head.indexOf("\r\n", typeAt) - typeAt - 13).trimmed();
            file.data = part.mid(headerEnd + 4);
            out.append(file);
        }
        pos = next;
    }
    return out;
}

// Gives the document the next id, replacing one it already had, and returns the completed copy, so
// a test can push exactly what was stored.
QJsonObject NotificationsBackendState::add(const QString& owner, QJsonObject document)
{
    const QString id = QString::number(nextId++);
    document.insert(QStringLiteral("id"), id);
    // An answerable one names itself in what its answer sends back.
    if (document.contains(QStringLiteral("url"))) {
        // A missing payload becomes a new object. With nextId at 7, {"request_id": 31} becomes
        // {"request_id": 31, "notification_id": "7"}.
        QJsonObject payload = document.value(QStringLiteral("payload")).toObject();
        payload.insert(QStringLiteral("notification_id"), id);
        document.insert(QStringLiteral("payload"), payload);
    }
    notifications.prepend(Stored{owner, document}); // newest first
    return document;
}

// The pointer leads into the list itself, so changes through it are stored. Don't keep it across
// add(), which may move the entries.
NotificationsBackendState::Stored* NotificationsBackendState::find(const QString& id)
{
    for (Stored& s : notifications)
        if (s.document.value(QStringLiteral("id")).toString() == id)
            return &s;
    return nullptr;
}

namespace {

// Missing metadata and a missing, null or empty read_at all count as unread.
bool isRead(const QJsonObject& document)
{
    const QJsonValue readAt = document.value(QStringLiteral("metadata")).toObject().value(QStringLiteral("read_at"));
    return readAt.isString() && !readAt.toString().isEmpty();
}

void markRead(QJsonObject& document)
{
    // JSON values are copied out, so the changed metadata has to be inserted again; its other
    // entries survive.
    QJsonObject metadata = document.value(QStringLiteral("metadata")).toObject();
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    metadata.insert(QStringLiteral("read_at"), now);
    metadata.insert(QStringLiteral("updated_at"), now);
    document.insert(QStringLiteral("metadata"), metadata);
}

// The route table is asked first, then the environment under the route's name. Having neither
// throws while the routes are being installed, not at the first request.
QString pathOf(ApiRoute route)
{
    QString p = net::ApiRoutes::path(route);
    if (p.isEmpty())
        p = Env::value(net::routeName(route).toUtf8().constData());
    if (p.isEmpty())
        throw std::logic_error("notifications routes: no path configured for " + net::routeName(route).toStdString());
    return p;
}

// There is no read_at here, so every demo notification starts unread.
QJsonObject metadataNow()
{
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    return QJsonObject{{"priority", "medium"}, {"timestamp", now}, {"created_at", now}, {"updated_at", now}};
}

QJsonObject texts(const char* en, const char* ar)
{
    return QJsonObject{{"en", QString::fromUtf8(en)}, {"ar", QString::fromUtf8(ar)}};
}

FakeResponse message(const char* en, const char* ar)
{
    return FakeResponse::json(QJsonObject{{"message", texts(en, ar)}});
}

// The backend's own address as the request reached it: what next-page and file links point at.
QString hostOf(const RecordedRequest& r)
{
    const QString host = QString::fromUtf8(r.header("host"));
    const bool loopback = host.startsWith(QLatin1String("127.")) || host.startsWith(QLatin1String("localhost"));
    return (loopback ? QStringLiteral("http://") : QStringLiteral("https://")) + host;
}

// `kind` must equal the notification type's text after its first dash, because the answer route
// compares the two: "flutter-option" goes with "option".
QString answerUrl(const char* kind)
{
    return QString::fromLatin1(kNotificationAnswersPath) + QString::fromLatin1(kind);
}

} // namespace

qint64 NotificationsBackendState::unreadCount(const QString& owner) const
{
    // Counted from the documents each time, so there is no separate counter to keep in step with
    // markRead().
    return std::ranges::count_if(notifications, [&](const Stored& s) { return s.owner == owner && !isRead(s.document); });
}

QJsonObject demoInformativeNotification()
{
    return QJsonObject{{"type", "flutter-information"}, {"icon", "info"},
                       {"title", texts("Store hours changed", "تغيّرت ساعات العمل")},
                       {"message", texts("From Sunday the store opens at 8:00.", "يفتح المتجر من الأحد الساعة 8:00.")},
                       {"metadata", metadataNow()}};
}

QJsonObject demoTicketNotification()
{
    QJsonObject m = metadataNow();
    // Replaces the "medium" that metadataNow() set.
    m.insert("priority", "LOW");
    return QJsonObject{{"type", "tickets"}, {"title", texts("Ticket answered", "تم الرد على التذكرة")},
                       {"message", texts("Support answered your ticket about the printer.", "ردّ الدعم على تذكرتك بخصوص الطابعة.")},
                       {"metadata", m}};
}

QJsonObject demoTaskNotification()
{
    QJsonObject m = metadataNow();
    m.insert("priority", "critical");
    return QJsonObject{{"type", "tasks"}, {"title", texts("New task", "مهمة جديدة")},
                       {"message", texts("Count the dairy shelf before closing.", "اجرد رف الألبان قبل الإغلاق.")},
                       {"metadata", m}};
}

// "actions_key" names the field that carries the choice: an answer with "decision" set to
// "approve" is stored by the answer route as user_option_response "approve".
QJsonObject demoOptionNotification()
{
    return QJsonObject{{"type", "flutter-option"}, {"version", "1"}, {"method", "POST"}, {"url", answerUrl("option")},
                       {"key", "actions"}, {"actions_key", "decision"}, {"payload", QJsonObject{{"request_id", 31}}},
                       {"title", texts("Leave request", "طلب إجازة")},
                       {"message", texts("Sara asks for Thursday off.", "تطلب سارة إجازة يوم الخميس.")},
                       {"actions", QJsonArray{QJsonObject{{"color", "#2E7D32"}, {"display", texts("Approve", "موافقة")}, {"value", "approve"}},
                                              QJsonObject{{"color", "#C62828"}, {"display", texts("Reject", "رفض")}, {"value", "reject"}}}},
                       {"metadata", metadataNow()}};
}

// Each key in selection_details names a field of the rows in "data", so a renamed key must change
// in both places.
QJsonObject demoSelectionNotification()
{
    return QJsonObject{
        {"type", "flutter-selection"}, {"version", "1"}, {"method", "POST"}, {"url", answerUrl("selection")},
        {"key", "selection_details"}, {"payload", QJsonObject{{"transfer_id", 12}}},
        {"title", texts("Confirm the transfer", "تأكيد التحويل")},
        {"message", texts("Check the quantities that arrived.", "تحقق من الكميات التي وصلت.")},
        {"selection_details",
         QJsonArray{QJsonObject{{"drop_down", false}, {"type", "text"}, {"key", "name"}, {"display", texts("Name", "الاسم")}, {"response", true}},
                    QJsonObject{{"drop_down", true}, {"type", "int"}, {"key", "qty"}, {"display", texts("Quantity", "الكمية")}, {"response", true}},
                    QJsonObject{{"drop_down", false}, {"type", "text"}, {"key", "sku"}, {"display", texts("SKU", "الرمز")}, {"response", false}}}},
        {"data", QJsonArray{QJsonObject{{"name", "Milk 1 L"}, {"qty", 3}, {"sku", "MLK-1"}},
                            QJsonObject{{"name", "Bread"}, {"qty", 5}, {"sku", "BRD-2"}}}},
        {"metadata", metadataNow()}};
}

// The answer route refuses this kind unless at least one file part arrives.
QJsonObject demoUploadNotification()
{
    return QJsonObject{{"type", "flutter-uploadfile"}, {"method", "POST"}, {"url", answerUrl("uploadfile")},
                       {"payload", QJsonObject{{"audit_id", 4}}},
                       {"title", texts("Upload the invoices", "ارفع الفواتير")},
                       {"message", texts("Upload this week's supplier invoices.", "ارفع فواتير الموردين لهذا الأسبوع.")},
                       {"upload_details", QJsonObject{{"accepted_file_types", QJsonArray{"pdf", "png", "jpg"}}, {"max_file_size", 2048},
                                                      {"file_field", "invoices"}}},
                       {"metadata", metadataNow()}};
}

// The handlers hold `state` by reference, so it must outlive the backend's use of them. Changes a
// test makes to it show in the next response.
void installNotificationsRoutes(FakeBackend& backend, NotificationsBackendState& state)
{
    const QString listPath = pathOf(ApiRoute::getNotifications);
    // Without an ownerOf function every request has the empty owner and sees only notifications
    // stored under an empty owner.
    auto owner = [&state](const RecordedRequest& r) { return state.ownerOf ? state.ownerOf(r) : QString(); };
    auto page = [&state, listPath, owner](const RecordedRequest& r, bool read, int number) {
        QJsonArray all;
        for (const auto& s : state.notifications)
            if (s.owner == owner(r) && isRead(s.document) == read)
                all.append(s.document);
        const int per = std::max(1, state.perPage);
        // Rounds up: 5 matches at 2 per page give (5 + 1) / 2 = 3 pages. No matches still give one
        // empty page.
        const int last = std::max(1, int((all.size() + per - 1) / per));
        QJsonArray data;
        // Page 2 at 2 per page takes indexes 2 and 3. A page past the end yields empty data, not
        // an error.
        for (qsizetype i = qsizetype(number - 1) * per; i < all.size() && i < qsizetype(number) * per; ++i)
            data.append(all[i]);
        const QString base = hostOf(r) + listPath;
        QJsonObject list{{"current_page", number}, {"data", data}, {"first_page_url", base + "?page=1"},
                         {"last_page_url", base + "?page=" + QString::number(last)}, {"path", base}, {"per_page", per},
                         {"to", qsizetype(number - 1) * per + data.size()}, {"total", all.size()}};
        // The last page has no next_page_url at all.
        if (number < last)
            list.insert("next_page_url", base + "?page=" + QString::number(number + 1));
        return FakeResponse::json(QJsonObject{{"notifications", list}, {"unread_count", state.unreadCount(owner(r))}});
    };
    // Here the filter sits inside the JSON "query" text, and the response is always page 1.
    backend.route("POST", listPath, [page](const RecordedRequest& r) {
        return page(r, r.json().value("query").toString().contains("status=read"), 1);
    });
    backend.route("GET", listPath, [page](const RecordedRequest& r) {
        const QUrlQuery q = r.query();
        // A missing or unreadable page parses as 0 and is raised to 1.
        return page(r, q.queryItemValue("status") == "read", std::max(1, q.queryItemValue("page").toInt()));
    });

    backend.route("POST", pathOf(ApiRoute::markAsRead), [&state](const RecordedRequest& r) {
        // The id must arrive as a JSON string, as add() stores it; a number reads as empty text
        // here and ends in the 404.
        auto* stored = state.find(r.json().value("notification_id").toString());
        if (!stored)
            return FakeResponse::json(QJsonObject{{"message", texts("Notification not found", "الإشعار غير موجود")}}, 404);
        // Marking as read is recorded among the answers too, so a test that counts them must tell
        // them apart by path.
        state.answers.append({r.path, r.json().value("notification_id").toString(), r.json(), {}, {}});
        markRead(stored->document);
        return message("Marked as read", "تم التعليم كمقروء");
    });

    backend.route("POST", pathOf(ApiRoute::get_uploaded_files_urls), [&state](const RecordedRequest& r) {
        const QString id = r.json().value("notification_id").toString();
        // No uploads is still a 200, with a message in place of user_files_response.
        if (!state.uploads.contains(id))
            return FakeResponse::json(QJsonObject{{"message", texts("No files", "لا توجد ملفات")}});
        QJsonArray files;
        // Encoding keeps a name within one path segment: "a b.pdf" becomes "a%20b.pdf", which the
        // file route decodes before comparing.
        for (const auto& [name, bytes] : state.uploads.value(id))
            files.append(QJsonObject{{"file_name", name},
                                     {"url", hostOf(r) + kNotificationFilesPath + id + "/" + QUrl::toPercentEncoding(name)}});
        return FakeResponse::json(QJsonObject{{"user_files_response", files}});
    });

    // The answer addresses: the notification is named by the payload's own pairs, so the answer
    // finds it by the kind and the pairs it was sent with.
    backend.routePrefix("POST", kNotificationAnswersPath, [&state](const RecordedRequest& r) {
        NotificationsBackendState::Answer answer;
        answer.path = r.path;
        answer.json = r.json();
        answer.fields = r.multipartFields();
        answer.files = multipartFiles(r);
        // Looks in the JSON body first, then in the multipart fields, since file answers carry
        // their pairs there. Going through a variant turns numbers into text, so 31 reads as "31";
        // an absent key gives an empty string.
        auto sent = [&](const QString& key) -> QString {
            if (answer.json.contains(key))
                return answer.json.value(key).toVariant().toString();
            for (const auto& [name, value] : answer.fields)
                if (name == key)
                    return value;
            return {};
        };
        const QString id = sent("notification_id");
        auto* stored = state.find(id);
        // Refuses an unknown id, a notification already read and a path of another kind. Nothing
        // has been stored by then, so a refused answer leaves the state as it was.
        if (!stored || isRead(stored->document) || !r.path.endsWith(stored->document.value("type").toString().section('-', 1)))
            return FakeResponse::json(QJsonObject{{"message", texts("This notification cannot be answered", "لا يمكن الرد على هذا الإشعار")}}, 422);
        if (r.path.endsWith("uploadfile")) {
            if (answer.files.isEmpty())
                return FakeResponse::json(QJsonObject{{"message", texts("No files were sent", "لم تُرسل ملفات")}}, 422);
            // Files are appended under the notification's id, after the empty check, so a refused
            // upload leaves no entry behind.
            auto& held = state.uploads[id];
            for (const auto& f : answer.files)
                held.append({f.fileName, f.data});
        }
        // The document itself says which field holds the choice, so the route needs no fixed key.
        if (r.path.endsWith("option"))
            stored->document.insert("user_option_response", sent(stored->document.value("actions_key").toString()));
        answer.notificationId = id;
        markRead(stored->document);
        // Recorded last, so `answers` holds accepted answers and not refused attempts.
        state.answers.append(answer);
        return message("Your answer was sent", "تم إرسال ردك");
    });

    backend.routePrefix("GET", kNotificationFilesPath, [&state](const RecordedRequest& r) {
        // What follows the prefix must be exactly an id and a file name: "7/a%20b.pdf" splits into
        // "7" and "a%20b.pdf". Another shape, an unknown id or an unknown name ends in the 404.
        const QStringList parts = r.path.mid(qsizetype(qstrlen(kNotificationFilesPath))).split('/');
        if (parts.size() == 2)
            for (const auto& [name, bytes] : state.uploads.value(parts[0]))
                if (name == QUrl::fromPercentEncoding(parts[1].toUtf8()))
                    return FakeResponse::text(bytes, 200, name.endsWith(".pdf", Qt::CaseInsensitive) ? "application/pdf" : "application/octet-stream");
        return FakeResponse::json(QJsonObject{{"message", "not found"}}, 404);
    });
}

// Sends the document as compact JSON text. Only the sent copy gets feature_type; the stored one is
// untouched. For the lists to hold the notification as well, call add() first and push what it
// returns, so both carry the same id.
void pushNotification(FakePusherServer& pusher, const QString& channel, const QJsonObject& document)
{
    QJsonObject payload = document;
    payload.insert(QStringLiteral("feature_type"), QStringLiteral("notifications"));
    pusher.trigger(channel, realtime::kBroadcastNotificationEvent,
                   QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact)));
}

} // namespace tavrin::testing
