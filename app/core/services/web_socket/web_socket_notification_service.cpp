/*
 * Turns one realtime frame into at most one call on the sink of the feature it names.
 * handleNotification decodes the JSON text under "data", reads feature_type and hands the frame to
 * a function for that feature; order frames take a second choice by type in routeOrderFrame. The
 * handlers receive the frame rather than the decoded payload, so each works from the frame alone.
 * A malformed payload travels up to the caller as FrameError, while the item-quantity handler
 * catches and logs its own exceptions. Nothing is remembered between frames.
 */
#include "core/services/web_socket/web_socket_notification_service.h"

#include "core/networking/network_log.h"
#include "core/time/clock.h"
#include "core/utils/scalar_text.h"

#include <QJsonDocument>

namespace tavrin::realtime {

using net::devLine;
using net::realtimeDev;

namespace {

// Keeps an unreadable id apart from a real 0, since toLongLong returns 0 on failure. "42" gives
// 42; "", "4x" and a number too big for 64 bits give nullopt.
std::optional<qint64> parseDecimal(const QString& text)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

// A missing key reads as an undefined value, so absent, null and wrongly typed entries all end in
// the same throw. An empty object passes.
QJsonObject requireObject(const QJsonObject& payload, const char* key)
{
    const QJsonValue v = payload.value(QLatin1String(key));
    if (!v.isObject())
        throw FrameError(std::string("payload without an object under '") + key + "'");
    return v.toObject();
}

} // namespace

QJsonObject decodePayload(const QJsonObject& frame)
{
    const QJsonValue data = frame.value(QLatin1String("data"));
    QJsonDocument doc;
    if (data.isString())
        doc = QJsonDocument::fromJson(data.toString().toUtf8());
    // Data that is not a text leaves the document empty, so it ends in this throw together with
    // broken JSON and a JSON array. An object nested directly under "data" is refused too, because
    // the payload has to arrive as text.
    if (!doc.isObject())
        throw FrameError("frame data is not a JSON object");
    return doc.object();
}

// A null pointer is replaced by an empty set of targets, which lets the methods dereference
// m_targets without a check. The clock is held by reference and must outlive the service.
WebSocketNotificationService::WebSocketNotificationService(std::shared_ptr<const RealtimeTargets> targets,
                                                           const Clock& clock)
    : m_targets(targets ? std::move(targets) : std::make_shared<const RealtimeTargets>()), m_clock(clock)
{
}

// Works on its own copy of the targets, so providers the caller sets afterwards on its object are
// not seen here.
WebSocketNotificationService::WebSocketNotificationService(RealtimeTargets targets, const Clock& clock)
    : WebSocketNotificationService(std::make_shared<const RealtimeTargets>(std::move(targets)), clock)
{
}

void WebSocketNotificationService::handleNotification(const QJsonObject& frame) const
{
    const QJsonObject payload = decodePayload(frame);
    const QJsonValue featureValue = payload.value(QLatin1String("feature_type"));
    // Without a text here no route can be chosen, so the frame fails; type is read more leniently
    // because only the order routes use it. A text that matches no branch below is ignored without
    // an error.
    if (!featureValue.isString())
        throw FrameError("feature_type is not a text");
    const QString feature = featureValue.toString();
    const QString type = scalarText(payload.value(QLatin1String("type")));
    realtimeDev([&] { return devLine("FRAME", feature, frame.value(QLatin1String("data")).toString()); });

    // An unset provider and one that returns null look the same to the handlers: both arrive as a
    // null sink.
    auto get = [](const auto& provider) { return provider ? provider() : nullptr; };
    if (feature == QLatin1String("notifications")) {
        // Dropped while no screen exists to show it.
        if (NotificationsRealtimeSink* sink = get(m_targets->notifications))
            sink->realTimeUpdate(payload, true);
    } else if (feature == QLatin1String("task-info")) {
        WebSocketTaskService::handleTasks(frame, get(m_targets->tasks));
    } else if (feature == QLatin1String("task-comment")) {
        WebSocketTaskService::handleTasksComments(frame, get(m_targets->tasks));
    } else if (feature == QLatin1String("order-management")) {
        routeOrderFrame(frame, type, false);
    } else if (feature == QLatin1String("suborder-management")) {
        routeOrderFrame(frame, type, true);
    } else if (feature == QLatin1String("ticket-comment")) {
        WebSocketTicketChatsService::handleChats(frame, get(m_targets->ticketChat));
    } else if (feature == QLatin1String("ticket-info")) {
        WebSocketTicketChatsService::handleTickets(frame, get(m_targets->ticketChat));
    } else if (feature == QLatin1String("item-quantity")) {
        WebSocketPosService::handleItemQuantity(frame, get(m_targets->pullEngine), m_clock);
    }
}

// The type picks the side and subOrder picks the method on it. For example "flutter-new-order"
// goes to orders, "flutter-new-driver-order" goes to delivery, and "new-order" or an empty type is
// dropped with a log line.
void WebSocketNotificationService::routeOrderFrame(const QJsonObject& frame, const QString& type, bool subOrder) const
{
    // The driver rule is tested first: a "flutter-…-driver-…" type belongs to the driver side.
    if (type.contains(QLatin1String("-driver-"))) {
        DeliveryRealtimeIngest* d = m_targets->delivery ? m_targets->delivery() : nullptr;
        subOrder ? WebSocketDeliveryOrdersService::handleSubOrders(frame, d)
                 : WebSocketDeliveryOrdersService::handleOrders(frame, d);
    } else if (type.startsWith(QLatin1String("flutter-"))) {
        OrdersRealtimeIngest* o = m_targets->orders ? m_targets->orders() : nullptr;
        subOrder ? WebSocketLocationOrdersService::handleSubOrders(frame, o)
                 : WebSocketLocationOrdersService::handleOrders(frame, o);
    } else {
        realtimeDev([&] { return devLine("order frame dropped, type=", type); });
    }
}

void WebSocketTaskService::handleTasks(const QJsonObject& frame, TasksRealtimeSink* sink)
{
    const QJsonObject payload = decodePayload(frame);
    const QString opt = scalarText(payload.value(QLatin1String("opt")));
    const QJsonValue idValue = payload.value(QLatin1String("task_id"));
    // The id has to be a JSON text: "17" becomes 17, the number 17 throws, and "abc" passes this
    // check but reaches the sink as nullopt.
    if (!idValue.isString())
        throw FrameError("task_id is not a text");
    const std::optional<qint64> taskId = parseDecimal(idValue.toString());
    const QJsonValue message = payload.value(QLatin1String("message"));
    const QJsonValue relatedTo = payload.value(QLatin1String("related_to"));
    // Tested after the id check, so a bad task_id throws even with no sink. The "task" object is
    // required later, and only for insert and update; a delete needs just the id.
    if (!sink) {
        realtimeDev([&] { return devLine("task event dropped → no navigator context (opt=" + opt + ")"); });
        return;
    }
    if (opt == QLatin1String("insert")) {
        sink->taskInsert(taskId, requireObject(payload, "task"), message);
    } else if (opt == QLatin1String("update")) {
        sink->taskUpdate(taskId, requireObject(payload, "task"), message, relatedTo);
    } else if (opt == QLatin1String("delete")) {
        sink->taskDelete(taskId, message, relatedTo);
    } else {
        realtimeDev([&] { return devLine("task unhandled opt: " + opt); });
    }
}

void WebSocketTaskService::handleTasksComments(const QJsonObject& frame, TasksRealtimeSink* sink)
{
    const QJsonObject payload = decodePayload(frame);
    const QJsonValue optValue = payload.value(QLatin1String("opt"));
    const QJsonValue commentValue = payload.value(QLatin1String("comment_id"));
    // Stricter than handleTasks, which accepts an opt that is not a text. The task_id is not
    // checked here and goes to the sink as the raw JSON value, even when it is missing.
    if (!optValue.isString() || !commentValue.isString())
        throw FrameError("task-comment opt or comment_id is not a text");
    const QString opt = optValue.toString();
    const QJsonValue message = payload.value(QLatin1String("message"));
    const QJsonValue taskId = payload.value(QLatin1String("task_id"));
    const std::optional<qint64> commentId = parseDecimal(commentValue.toString());
    if (!sink) {
        realtimeDev([&] { return devLine("comment event dropped → no navigator context (opt=" + opt + ")"); });
        return;
    }
    // Both operations share one sink method, told apart by opt: an insert carries the comment
    // object, a delete passes nullopt in its place.
    if (opt == QLatin1String("insert"))
        sink->receiveComment(taskId, commentId, requireObject(payload, "comment"), opt, message);
    else if (opt == QLatin1String("delete"))
        sink->receiveComment(taskId, commentId, std::nullopt, opt, message);
    else
        realtimeDev([&] { return devLine("comment unhandled opt: " + opt); });
}

void WebSocketTicketChatsService::handleTickets(const QJsonObject& frame, TicketChatRealtimeSink* sink)
{
    const QJsonObject payload = decodePayload(frame);
    const QString opt = scalarText(payload.value(QLatin1String("opt")));
    // Required before opt is looked at, so a delete or an unknown opt without a ticket object
    // throws as well.
    const QJsonObject ticket = requireObject(payload, "ticket");
    if (opt == QLatin1String("update")) {
        if (sink)
            sink->updateTicket(ticket);
    } else if (opt == QLatin1String("insert")) {
        if (sink)
            sink->insertTicket(ticket);
    } else if (opt == QLatin1String("delete")) {
        if (sink)
            sink->deleteTicket(ticket.value(QLatin1String("id")));
    } else {
        realtimeDev([&] { return devLine("ticket unhandled opt: " + opt); });
    }
}

void WebSocketTicketChatsService::handleChats(const QJsonObject& frame, TicketChatRealtimeSink* sink)
{
    QJsonObject payload = decodePayload(frame);
    const QString opt = scalarText(payload.value(QLatin1String("opt")));
    if (opt == QLatin1String("insert")) {
        // The sink finds the comment's id under "id", replacing whatever the payload held there.
        // If comment_id is missing, inserting the undefined value removes "id" from the object.
        // Only this local copy changes, not the frame.
        payload.insert(QStringLiteral("id"), payload.value(QLatin1String("comment_id")));
        if (sink)
            sink->receiveChat(payload, opt);
    } else if (opt == QLatin1String("delete")) {
        if (sink)
            sink->deleteChat(payload.value(QLatin1String("ticket_id")).toInteger(),
                             scalarText(payload.value(QLatin1String("comment_id"))), opt);
    } else {
        realtimeDev([&] { return devLine("chat unhandled opt: " + opt); });
    }
}

void WebSocketPosService::handleItemQuantity(const QJsonObject& frame, RealtimeChangeSink* pull, const Clock& clock)
{
    // Also covers what the sink call throws as a std::exception, so a failed update is logged here
    // and does not reach the caller of handleNotification.
    try {
        QJsonObject payload;
        const QJsonDocument doc = QJsonDocument::fromJson(frame.value(QLatin1String("data")).toString().toUtf8());
        // Does not use decodePayload, so unreadable data does not throw: the payload stays empty,
        // its type becomes an empty text, and the frame ends in the unhandled-type branch below.
        if (doc.isObject())
            payload = doc.object();
        realtimeDev([&] { return devLine("pos", " item-quantity payload:\n", QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Indented))); });
        const QJsonValue typeValue = payload.value(QLatin1String("type"));
        const QString type = typeValue.isString() ? typeValue.toString() : QString();
        const QJsonValue itemValue = payload.value(QLatin1String("item"));
        const QJsonObject item = itemValue.isObject() ? itemValue.toObject() : QJsonObject();
        if (type != QLatin1String("item-quantity-updated")) {
            realtimeDev([&] { return devLine("pos", " unhandled broadcast type: " + type); });
            return;
        }
        if (!pull)
            return;
        RealtimeChange change;
        change.entityType = QStringLiteral("item_quantity");
        change.operation = QStringLiteral("updated");
        // A missing item, or an id that is not a whole JSON number, gives 0, and the change is
        // still applied.
        change.entityId = item.value(QLatin1String("id")).toInteger(0);
        change.data = item;
        // The time of handling, taken from the injected clock and written as UTC with
        // milliseconds; no time is read from the frame.
        change.timestamp = clock.now().toUTC().toString(Qt::ISODateWithMs);
        pull->applyRealtimeChange(change);
    } catch (const std::exception& e) {
        realtimeDev([&] { return devLine("pos item-quantity failed:", e.what()); });
    }
}

// Passes the frame on undecoded, so parsing is left to the ingest. With no ingest the frame is
// dropped without a log line.
void WebSocketLocationOrdersService::handleOrders(const QJsonObject& frame, OrdersRealtimeIngest* orders)
{
    if (orders)
        orders->ingestOrder(frame);
}

void WebSocketLocationOrdersService::handleSubOrders(const QJsonObject& frame, OrdersRealtimeIngest* orders)
{
    if (orders)
        orders->ingestSubOrder(frame);
}

void WebSocketDeliveryOrdersService::handleOrders(const QJsonObject& frame, DeliveryRealtimeIngest* delivery)
{
    // Only while a delivery screen holds the service.
    if (delivery && delivery->holderCount() > 0)
        delivery->ingestOrder(frame);
    else
        realtimeDev([&] { return devLine("handleOrders dropped: no delivery screen"); });
}

void WebSocketDeliveryOrdersService::handleSubOrders(const QJsonObject& frame, DeliveryRealtimeIngest* delivery)
{
    // The null test must come first, as holderCount is called on the same pointer. An ingest with
    // zero holders is treated like a missing one.
    if (delivery && delivery->holderCount() > 0)
        delivery->ingestSubOrder(frame);
    else
        realtimeDev([&] { return devLine("handleSubOrders dropped: no delivery screen"); });
}

} // namespace tavrin::realtime
