// Live order frames: what a frame must carry to become a message, how counts and ids are read,
// the sub-order feed announcing a main order, and how messages reach the listeners.
#include "features/orders/data/realtime/orders_realtime_service.h"

#include "core/logging/dev_log.h"
#include "core/services/web_socket/web_socket_notification_service.h"
#include "support/fake_time.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;

namespace {

// Builds a location whose code is "L1" whatever the name, so two locations made here differ only
// in their English name.
QJsonObject loc(const char* en) { return {{"name", QJsonObject{{"en", en}}}, {"code", "L1"}}; }

// The default id 12 and status "processing" turn up in the expected summaries below. Only "status"
// follows the argument: localized_status stays "Processing" even when a test asks for "ready".
QJsonObject mainOrderJson(qint64 id = 12, const char* status = "processing")
{
    return QJsonObject{
        {"order_id", id},
        {"status", status},
        {"localized_status", QJsonObject{{"en", "Processing"}}},
        {"created_at", "2026-03-01T10:00:00Z"},
        {"updated_at", "2026-03-01T10:05:00Z"},
        {"items", QJsonArray{QJsonObject{{"name", QJsonObject{{"en", "Tea"}}}, {"quantity", 2}, {"available_quantity", 2}}}},
        {"customer", QJsonObject{{"id", 5}, {"full_name", "Mona Haddad"}, {"phone_number", "+966500000001"}}},
        {"responsible_location", loc("Main")},
        {"pickup_location", loc("Front")},
        {"localized_payment_method", QJsonObject{}},
        {"localized_shipping_method", QJsonObject{}},
        {"send_to_pos", 0},
        {"delivery_time_slot", QJsonObject{}},
        {"sub_orders", QJsonArray{}},
        {"order_type", "order"},
    };
}

// Carries its id under "sub_order_id" rather than "order_id", and shares the default 12 with the
// main order. Equal ids are deliberate ground for the tests: only the "order:" or "sub:" prefix in
// a summary tells which kind was decoded.
QJsonObject subOrderJson(qint64 id = 12, const char* status = "sub processing")
{
    return QJsonObject{
        {"sub_order_id", id},
        {"status", status},
        {"localized_status", QJsonObject{{"en", "Processing"}}},
        {"created_at", "2026-03-01T11:00:00Z"},
        {"updated_at", "2026-03-01T11:00:00Z"},
        {"source", loc("Kitchen")},
        {"destination", loc("Front")},
        {"order_type", "sub_order"},
    };
}

// The payload keys of a change announcement laid over `base`.
QJsonObject payload(QJsonObject base, std::initializer_list<std::pair<const char*, QJsonValue>> keys)
{
    // A key already in `base` is overwritten, so {"order_id", "abc"} replaces the valid id 12 and
    // leaves the other fields intact. `base` is a copy, and the caller's object does not change.
    for (const auto& [k, v] : keys) {
        // An undefined value takes the key out altogether, which is different from a JSON null,
        // since null would stay in the object.
        if (v.isUndefined())
            base.remove(QLatin1String(k));
        else
            base.insert(QLatin1String(k), v);
    }
    return base;
}

QString json(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

// A frame as the websocket hands it on: the payload as JSON text under "data".
QJsonObject frameOf(const QJsonObject& data)
{
    // The payload is nested as a string, not as an object. Keys such as "type" or "feature_type"
    // therefore sit inside that text and not beside "event" and "channel".
    return {{"event", "order.changed"}, {"channel", "presence-t1.location.3"}, {"data", json(data)}};
}

// Renders counts as "key=value" pairs in the map's own iteration order, which the expected texts
// rely on: "complete" comes before "pending" although the input lists it last.
QString countsText(const std::optional<StatusCounts>& counts)
{
    // Absent counts read "none", while a map that is present but empty would give an empty text.
    // That is how the table can tell that an empty counts object yields no counts at all.
    if (!counts)
        return QStringLiteral("none");
    QStringList parts;
    for (auto it = counts->begin(); it != counts->end(); ++it)
        parts << it.key() + QLatin1Char('=') + QString::number(it.value());
    return parts.join(QLatin1Char(','));
}

// One message in a comparable form: type | old status | order kind:id | id | counts.
QString summaryOf(const std::optional<OrderRealtimeMessage>& m)
{
    // A refused frame has no message, so it gets a word of its own and cannot be mistaken for a
    // message with empty fields.
    if (!m)
        return QStringLiteral("dropped");
    // The kind comes from the decoded order's own type, not from the feed or the message type. A
    // deletion carries no order and shows "-".
    const QString order = m->order ? (m->order->type == OrderType::order ? QStringLiteral("order:") : QStringLiteral("sub:"))
            + QString::number(m->order->id)
                                   : QStringLiteral("-");
    // The message's id is printed apart from the order's id, because a deletion has the first
    // without the second: "- | 12". A missing type leaves its place empty, so such a summary
    // starts with " | ".
    return QStringList{m->type, m->oldStatus, order, m->orderId ? QString::number(*m->orderId) : QStringLiteral("none"),
                       countsText(m->statusCounts)}
        .join(QStringLiteral(" | "));
}

// Development lines written while alive, with the channel switched on.
class DevLines {
public:
    // The earlier flag and sink are saved in the initializer list, before the body replaces them.
    // Saving them later would make the destructor restore this object's own settings.
    DevLines() : m_wasEnabled(DevLog::enabled), m_previous(DevLog::sink())
    {
        DevLog::enabled = true;
        // The sink captures `this` and keeps only the line text, leaving out the other three
        // arguments. It may stay installed only as long as this object lives.
        DevLog::setSink([this](const QString&, const QString& line, const std::optional<QString>&, const std::optional<QString>&) {
            lines << line;
        });
    }
    ~DevLines()
    {
        // The former sink goes back before `lines` is destroyed, so no later log call can write
        // into a list that is gone.
        DevLog::setSink(m_previous);
        DevLog::enabled = m_wasEnabled;
    }
    QStringList lines;

private:
    bool m_wasEnabled;
    DevLog::Sink m_previous;
};

// Lets queued deliveries run. It makes several passes so that an event posted while another is
// being handled also gets its turn.
void drainEvents()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

// Each row gives one frame and the feed it arrives on, and compares the whole outcome as one text,
// so an unexpected order, id or count shows up as well as a wrong type.
TEST(OrderFrameParsing, FramesAsATable)
{
    // Covers four ways a count can arrive: 2 is taken as it is, the text "5" becomes 5, the text
    // "x" is left out, and 3.9 is cut to 3. Hence "complete=3,pending=2,placed=5".
    const QJsonObject counts{{"pending", 2}, {"placed", "5"}, {"ready", "x"}, {"complete", 3.9}};
    // `subOrderFrame` is the feed, and it is independent of what the payload holds: a main order
    // may come on the sub-order feed and a sub-order on the order feed. `expected` is in the
    // format of summaryOf.
    struct Case {
        const char* what;
        QJsonObject frame;
        bool subOrderFrame;
        QString expected;
    };
    // When a main order comes on the sub-order feed, the first "suborder" in the type becomes
    // "order" and the old status is replaced by the order's current one. So
    // "flutter-suborder-updated" with old status "sub pending" and an order that is "ready" gives
    // "flutter-order-updated | ready". Types containing lower-case "delete" take another path: no
    // order is decoded and only a numeric id counts, so 12.9 gives 12, a missing id is accepted
    // and the text "12" drops the frame.
    const std::vector<Case> cases{
        {"an update of a main order",
         frameOf(payload(mainOrderJson(), {{"type", "flutter-order-updated"}, {"old_status", "pending"}, {"order_statuses", counts}})),
         false, "flutter-order-updated | pending | order:12 | 12 | complete=3,pending=2,placed=5"},
        {"data already an object", payload({}, {{"data", payload(mainOrderJson(), {{"type", "flutter-order-updated"}})}}), false,
         "dropped"},
        {"data that is not JSON", {{"data", "{not json"}}, false, "dropped"},
        {"data a JSON list", {{"data", "[1,2]"}}, false, "dropped"},
        {"no data", {{"event", "x"}}, false, "dropped"},
        {"a deletion with a number id, cut toward zero",
         frameOf({{"type", "flutter-order-deleted"}, {"order_id", 12.9}, {"old_status", "placed"}, {"order_statuses", counts}}),
         false, "flutter-order-deleted | placed | - | 12 | complete=3,pending=2,placed=5"},
        {"a deletion falls back to the sub-order id",
         frameOf({{"type", "flutter-suborder-deleted"}, {"sub_order_id", 31}}), true, "flutter-suborder-deleted |  | - | 31 | none"},
        {"a deletion without an id", frameOf({{"type", "order-delete"}}), false, "order-delete |  | - | none | none"},
        {"a deletion with a text id is dropped, counts too",
         frameOf({{"type", "flutter-order-deleted"}, {"order_id", "12"}, {"order_statuses", counts}}), false, "dropped"},
        {"\"Delete\" in another case is no deletion",
         frameOf(payload(mainOrderJson(), {{"type", "flutter-order-Deleted"}})), false,
         "flutter-order-Deleted |  | order:12 | 12 | none"},
        {"an empty counts object gives none",
         frameOf(payload(mainOrderJson(), {{"type", "flutter-order-updated"}, {"order_statuses", QJsonObject{}}})), false,
         "flutter-order-updated |  | order:12 | 12 | none"},
        {"counts that are not a map give none",
         frameOf(payload(mainOrderJson(), {{"type", "flutter-order-updated"}, {"order_statuses", QJsonArray{1}}})), false,
         "flutter-order-updated |  | order:12 | 12 | none"},
        {"sub-order counts when the order counts are missing",
         frameOf(payload(subOrderJson(), {{"type", "flutter-suborder-updated"}, {"old_status", "sub pending"},
                                          {"sub_order_statuses", QJsonObject{{"sub pending", "7"}}}})),
         true, "flutter-suborder-updated | sub pending | sub:12 | 12 | sub pending=7"},
        {"a sub-order frame reads its \"sub_order\" object",
         frameOf({{"type", "flutter-suborder-created"}, {"sub_order", subOrderJson(44)}}), true,
         "flutter-suborder-created |  | sub:44 | 44 | none"},
        {"a sub-order frame carrying a main order speaks of the order",
         frameOf({{"type", "flutter-suborder-updated"}, {"old_status", "sub pending"}, {"sub_order", mainOrderJson(12, "ready")}}),
         true, "flutter-order-updated | ready | order:12 | 12 | none"},
        {"only the first \"suborder\" is replaced",
         frameOf(payload(mainOrderJson(), {{"type", "suborder-x-suborder"}})), true, "order-x-suborder | processing | order:12 | 12 | none"},
        {"\"SubOrder\" is not \"suborder\": the type stays, the status is the order's",
         frameOf(payload(mainOrderJson(), {{"type", "flutter-SubOrder-updated"}, {"old_status", "placed"}})), true,
         "flutter-SubOrder-updated | processing | order:12 | 12 | none"},
        {"an order frame ignores a \"sub_order\" key",
         frameOf(payload(mainOrderJson(), {{"type", "flutter-order-updated"}, {"sub_order", subOrderJson(44)}})), false,
         "flutter-order-updated |  | order:12 | 12 | none"},
        {"an order frame carrying a sub-order",
         frameOf(payload(subOrderJson(), {{"type", "flutter-suborder-updated"}})), false,
         "flutter-suborder-updated |  | sub:12 | 12 | none"},
        {"a \"sub_order\" that is not an object",
         frameOf(payload(mainOrderJson(), {{"type", "flutter-suborder-updated"}, {"sub_order", "44"}})), true, "dropped"},
        {"an \"order_type\" that is not a text",
         frameOf(payload(mainOrderJson(), {{"type", "flutter-order-updated"}, {"order_type", 1}})), false, "dropped"},
        {"an order that does not decode", frameOf(payload(mainOrderJson(), {{"type", "flutter-order-updated"}, {"order_id", "abc"}})),
         false, "dropped"},
        {"no type at all", frameOf(mainOrderJson()), false, " |  | order:12 | 12 | none"},
    };
    // Comparing std::string makes a failure print readable text, and `what` names the row. EXPECT
    // lets the remaining rows run after a mismatch.
    for (const Case& c : cases)
        EXPECT_EQ(summaryOf(parseOrderFrame(c.frame, c.subOrderFrame)).toStdString(), c.expected.toStdString()) << c.what;
}

namespace {
// Holds what the message handler collects. A Qt message handler is a plain function pointer, so
// its lambda cannot capture a local list and needs one reachable without captures.
QStringList& qtMessages()
{
    static QStringList lines;
    return lines;
}
} // namespace

// Feeds three accepted and two refused frames through the parser and watches two outputs at once:
// the development lines, which must appear, and Qt's own messages, which must not.
TEST(OrderFrameParsing, DevelopmentLinesNameTheChangeAndCustomersStayThere)
{
    DevLines dev;
    // The list lives as long as the process, so it is emptied before use in case the test is
    // repeated in the same run.
    qtMessages().clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& msg) { qtMessages() << msg; });
    (void)parseOrderFrame(frameOf({{"type", "flutter-order-deleted"}, {"order_id", 9}, {"old_status", "placed"},
                                   {"order_statuses", QJsonObject{{"pending", 1}, {"placed", 0}}}}),
                          false);
    (void)parseOrderFrame(frameOf({{"type", "flutter-suborder-updated"}, {"old_status", "sub pending"},
                                   {"sub_order", mainOrderJson(12, "ready")}, {"order_statuses", QJsonObject{{"ready", 4}}}}),
                          true);
    (void)parseOrderFrame(frameOf(payload(mainOrderJson(), {{"type", "flutter-order-updated"}, {"old_status", "pending"}})), false);
    (void)parseOrderFrame({{"data", QJsonObject{}}}, true);
    (void)parseOrderFrame(frameOf(payload(mainOrderJson(), {{"type", "x"}, {"order_id", "Mona Haddad"}})), false);
    // The former handler returns before the checks, so anything logged from here on no longer
    // lands in the list under test.
    qInstallMessageHandler(previous);
    // Neither a change nor a refusal writes a warning, where a customer's name could end up.
    EXPECT_TRUE(qtMessages().isEmpty()) << qtMessages().join('\n').toStdString();
    // "counts: 2" is the number of entries, so the one with value 0 is included, and missing
    // counts read 0. The second line shows "ready → ready" because the old status "sub pending"
    // gave way to the order's own. The two refusals name only the feed and repeat nothing from the
    // payload, not even the text that stood in "order_id".
    EXPECT_EQ(dev.lines.join('\n').toStdString(), QStringList({
                             "← ws flutter-order-deleted #9 (was: placed, counts: 2)",
                             "← ws flutter-order-updated #12 order ready → ready (remapped from flutter-suborder-updated) (counts: 1)",
                             "← ws flutter-order-updated #12 order pending → processing (counts: 0)",
                             "✗ ws suborder parse failed",
                             "✗ ws order parse failed",
                         }).join('\n').toStdString());
}

// Development lines serve as the evidence here: the parser writes one for a change and one for a
// refusal, so an empty list shows that the frames were not parsed at all.
TEST(OrdersRealtimeService, NothingIsReadWhileNobodyListens)
{
    DevLines dev;
    OrdersRealtimeService service;
    // "data" is an object instead of JSON text, which the parser refuses with a line. If the
    // service read this frame, it would be noticed.
    const QJsonObject broken{{"data", QJsonObject{}}};
    service.ingestOrder(broken);
    service.ingestSubOrder(frameOf(payload(subOrderJson(), {{"type", "flutter-suborder-updated"}})));
    drainEvents();
    EXPECT_TRUE(dev.lines.isEmpty()) << dev.lines.join('\n').toStdString();

    // The same broken frame is read (and refused) once someone listens.
    QStringList got;
    auto sub = service.listen([&](const OrderRealtimeMessage& m) { got << m.type; });
    service.ingestOrder(broken);
    drainEvents();
    // Exactly one line: the two frames ingested before anyone listened were not kept back and
    // parsed now.
    EXPECT_EQ(dev.lines, QStringList{"✗ ws order parse failed"});
    EXPECT_TRUE(got.isEmpty());

    // And a frame that came while nobody listened is not delivered later.
    sub.cancel();
    service.ingestOrder(frameOf(payload(mainOrderJson(), {{"type", "flutter-order-created"}})));
    // Listens again before the event loop has run. Had the frame been queued at ingestion, the
    // drain below would hand it to this listener.
    auto late = service.listen([&](const OrderRealtimeMessage& m) { got << m.type; });
    drainEvents();
    EXPECT_TRUE(got.isEmpty());
}

// Three frames pass through both ingest methods before the event loop runs, which lets the test
// check the delay, the order across the two feeds and the effect of cancelling in between.
TEST(OrdersRealtimeService, DeliversInALaterTurnInOrderAndNotToCancelledListeners)
{
    OrdersRealtimeService service;
    QStringList first;
    QStringList second;
    // The id is dereferenced without a check, which holds because each of the three frames below
    // carries one.
    auto a = service.listen([&](const OrderRealtimeMessage& m) { first << m.type + QLatin1Char('#') + QString::number(*m.orderId); });
    auto b = service.listen([&](const OrderRealtimeMessage& m) { second << m.type; });

    service.ingestOrder(frameOf(payload(mainOrderJson(12), {{"type", "flutter-order-created"}})));
    service.ingestSubOrder(frameOf(payload(subOrderJson(12), {{"type", "flutter-suborder-updated"}})));
    service.ingestOrder(frameOf({{"type", "flutter-order-deleted"}, {"order_id", 7}}));
    // No event has been processed yet, so a listener called directly from an ingest method would
    // already have filled the list.
    EXPECT_TRUE(first.isEmpty()) << "delivered in the ingesting turn";

    b.cancel(); // before the delivery turn: gets nothing of what was already sent
    drainEvents();
    // The sub-order message stands between the two order messages, as it was ingested: both feeds
    // share one sequence. The deletion reaches the listener too, although it has an id and no
    // order.
    EXPECT_EQ(first, (QStringList{"flutter-order-created#12", "flutter-suborder-updated#12", "flutter-order-deleted#7"}));
    EXPECT_TRUE(second.isEmpty());
    // Cancelling `b` left `a` registered.
    EXPECT_TRUE(service.hasListeners());
    {
        // The subscription moves into `scoped` and ends with the block. Dropping the handle is
        // enough to stop listening, without a call to cancel(), so a caller has to keep the handle
        // for as long as it wants messages.
        auto scoped = std::move(a);
    }
    EXPECT_FALSE(service.hasListeners());
}

// The websocket router hands "order-management" and "suborder-management" frames of the store
// side to the service registered as the orders target.
TEST(OrdersRealtimeService, TakesFramesFromTheWebSocketRouter)
{
    tavrin::testing::FakeTime time;
    OrdersRealtimeService service;
    realtime::RealtimeTargets targets;
    // The router gets a callable that yields the service, not the service itself. `service` is
    // declared before `router` and therefore outlives it.
    targets.orders = [&]() -> realtime::OrdersRealtimeIngest* { return &service; };
    realtime::WebSocketNotificationService router(std::move(targets), time);

    std::vector<OrderRealtimeMessage> got;
    auto sub = service.listen([&](const OrderRealtimeMessage& m) { got.push_back(m); });
    // "feature_type" travels inside the payload text next to the order's own fields. The counts
    // mix a number and a text, and both must arrive as numbers: "pending=1,processing=3".
    router.handleNotification(frameOf(payload(mainOrderJson(12, "processing"),
                                              {{"feature_type", "order-management"},
                                               {"type", "flutter-order-updated"},
                                               {"old_status", "pending"},
                                               {"order_statuses", QJsonObject{{"pending", 1}, {"processing", "3"}}}})));
    router.handleNotification(frameOf({{"feature_type", "suborder-management"},
                                       {"type", "flutter-suborder-updated"},
                                       {"sub_order", mainOrderJson(12, "ready")}}));
    // The driver side's frames do not reach the store's service.
    router.handleNotification(frameOf(payload(mainOrderJson(13), {{"feature_type", "order-management"},
                                                                  {"type", "flutter-order-driver-assigned"}})));
    // Delivery waits for a later turn, so the list is still empty before this call. Draining after
    // all three frames also gives a wrongly routed driver frame the chance to show up.
    drainEvents();

    // ASSERT stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(got.size(), 2U);
    EXPECT_EQ(summaryOf(std::optional(got[0])).toStdString(), "flutter-order-updated | pending | order:12 | 12 | pending=1,processing=3");
    // The summary shows the old status but not the current one, so the current one is checked
    // separately.
    EXPECT_EQ(got[0].order->status, QStringLiteral("processing"));
    // The sub-order frame held a main order and no "old_status", so it arrives as an order update
    // whose old status is the order's own "ready".
    EXPECT_EQ(summaryOf(std::optional(got[1])).toStdString(), "flutter-order-updated | ready | order:12 | 12 | none");
}
