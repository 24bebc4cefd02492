/*
 * Feeds hand-built broadcast frames to WebSocketNotificationService and checks which sink they
 * reach and with what arguments. A test parses a short payload, frameOf wraps it in the envelope,
 * and handleNotification picks a target from the payload's feature_type, opt and type. The
 * recorders stand in for the sinks and write their calls as text into one shared list, so a test
 * compares plain strings and also notices a call too many. RouterFixture wires service, recorders
 * and a fake clock together, while the last test builds the router through ServiceLocator instead.
 */
#include "core/services/web_socket/web_socket_notification_service.h"

#include "core/di/service_locator.h"
#include "core/networking/networking_registrations.h"
#include "support/fake_time.h"

#include <QJsonDocument>
#include <QStringList>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::realtime;

namespace {

QString json(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

// The data field holds the payload as JSON text inside a string, not as a nested object, so the
// router has to parse it a second time. Tests for bad payloads start from frameOf({}) and
// overwrite data alone, leaving a valid envelope.
QJsonObject frameOf(const QJsonObject& payload)
{
    return {{QStringLiteral("event"), QStringLiteral("Illuminate\\Notifications\\Events\\BroadcastNotificationCreated")},
            {QStringLiteral("channel"), QStringLiteral("private-t1.notifications.7")},
            {QStringLiteral("data"), json(payload)}};
}

// Text that does not parse gives an empty object instead of an error, so a typo in a test payload
// shows up as a wrong routing result.
QJsonObject parse(const char* text) { return QJsonDocument::fromJson(text).object(); }

// One recorder for every target; each call is written as a line.
struct Recorder final : NotificationsRealtimeSink,
                        TasksRealtimeSink,
                        TicketChatRealtimeSink,
                        OrdersRealtimeIngest,
                        DeliveryRealtimeIngest,
                        RealtimeChangeSink {
    QStringList calls;
    // Reported by DeliveryRecorder::holderCount. The default of 1 lets driver frames through; a
    // test sets 0 to have them dropped.
    int holders = 1;
    std::vector<RealtimeChange> changes;
    std::vector<QJsonObject> chats;

    // Makes an absent id visible in the recorded line: task_id "42" is written as 42, while "abc"
    // is no number and is written as none.
    static QString id(std::optional<qint64> v) { return v ? QString::number(*v) : QStringLiteral("none"); }

    void realTimeUpdate(const QJsonObject& n, bool insert) override
    {
        calls << QStringLiteral("notification(%1,%2)").arg(n.value("type").toString()).arg(insert);
    }
    void taskInsert(std::optional<qint64> taskId, const QJsonObject&, const QJsonValue&) override
    {
        calls << "taskInsert(" + id(taskId) + ")";
    }
    void taskUpdate(std::optional<qint64> taskId, const QJsonObject&, const QJsonValue&, const QJsonValue& rel) override
    {
        calls << "taskUpdate(" + id(taskId) + "," + rel.toString() + ")";
    }
    void taskDelete(std::optional<qint64> taskId, const QJsonValue&, const QJsonValue& rel) override
    {
        calls << "taskDelete(" + id(taskId) + "," + rel.toString() + ")";
    }
    void receiveComment(const QJsonValue& taskId, std::optional<qint64> commentId, const std::optional<QJsonObject>& comment,
                        const QString& opt, const QJsonValue&) override
    {
        // The flag tells whether a comment body came along: an insert for task 5 gives
        // comment(5,9,1,insert), a delete without a body comment(5,9,0,delete). toInteger yields 0
        // for a value that is not a number.
        calls << QStringLiteral("comment(%1,%2,%3,%4)").arg(taskId.toInteger()).arg(id(commentId)).arg(comment.has_value()).arg(opt);
    }
    void insertTicket(const QJsonObject& t) override { calls << "insertTicket(" + QString::number(t.value("id").toInt()) + ")"; }
    void updateTicket(const QJsonObject& t) override { calls << "updateTicket(" + QString::number(t.value("id").toInt()) + ")"; }
    // Takes the bare id value, where insert and update take the whole ticket object.
    void deleteTicket(const QJsonValue& tid) override { calls << "deleteTicket(" + QString::number(tid.toInt()) + ")"; }
    void receiveChat(const QJsonObject& chat, const QString& opt) override
    {
        // Keeps a copy of the whole object, since the recorded line shows only opt and a test also
        // checks the id and body.
        chats.push_back(chat);
        calls << "chat(" + opt + ")";
    }
    void deleteChat(qint64 ticketId, const QString& chatId, const QString& opt) override
    {
        // The two-argument arg fills both remaining places in one pass, so a percent sign inside
        // chatId is not taken for a placeholder.
        calls << QStringLiteral("delChat(%1,%2,%3)").arg(ticketId).arg(chatId, opt);
    }
    void ingestOrder(const QJsonObject&) override { calls << "order"; }
    void ingestSubOrder(const QJsonObject&) override { calls << "subOrder"; }
    [[nodiscard]] int holderCount() const override { return holders; }
    void applyRealtimeChange(const RealtimeChange& c) override
    {
        changes.push_back(c);
        calls << "change(" + QString::number(c.entityId) + ")";
    }
};

// The store and the driver order services are distinct objects; both record into one list.
struct DeliveryRecorder final : DeliveryRealtimeIngest {
    // A reference, not a copy: driver calls land in the same list as the others, which keeps their
    // relative order, and the Recorder must outlive this object.
    Recorder& r;
    explicit DeliveryRecorder(Recorder& rec) : r(rec) {}
    [[nodiscard]] int holderCount() const override { return r.holders; }
    void ingestOrder(const QJsonObject&) override { r.calls << "driverOrder"; }
    void ingestSubOrder(const QJsonObject&) override { r.calls << "driverSubOrder"; }
};

// Member order matters: service comes last, so the clock and recorders its targets reach are built
// before it and destroyed after it. The lambdas capture this, so a fixture must stay where it was
// built.
struct RouterFixture {
    tavrin::testing::FakeTime time{QDateTime(QDate(2026, 3, 1), QTime(12, 30), Qt::UTC)};
    Recorder rec;
    DeliveryRecorder driver{rec};
    // Read by the lambdas each time they are called, so a test can close the screen after the
    // service was built. False makes the notification, task and ticket targets return null.
    bool screen = true;
    WebSocketNotificationService service{
        RealtimeTargets{
            [this]() -> NotificationsRealtimeSink* { return screen ? &rec : nullptr; },
            [this]() -> TasksRealtimeSink* { return screen ? &rec : nullptr; },
            [this]() -> TicketChatRealtimeSink* { return screen ? &rec : nullptr; },
            [this]() -> OrdersRealtimeIngest* { return &rec; },
            [this]() -> DeliveryRealtimeIngest* { return &driver; },
            [this]() -> RealtimeChangeSink* { return &rec; },
        },
        time};
};

} // namespace

TEST(WebSocketNotificationService, RoutesEveryFeatureType)
{
    struct Case {
        const char* payload;
        QStringList calls;
    };
    // An empty list means the frame is dropped without an exception, as for the unknown opt
    // "archive", a missing type or an unknown feature_type. Driver takes precedence over flutter:
    // "flutter-driver-picked" contains both words and must reach only the driver sink, while
    // "flutter-suborder-ready" goes to the store.
    const std::vector<Case> cases = {
        {R"({"feature_type":"notifications","type":"task"})", {"notification(task,1)"}},
        {R"({"feature_type":"task-info","opt":"insert","task_id":"42","task":{}})", {"taskInsert(42)"}},
        {R"({"feature_type":"task-info","opt":"update","task_id":"abc","task":{},"related_to":"assigned"})",
         {"taskUpdate(none,assigned)"}},
        {R"({"feature_type":"task-info","opt":"delete","task_id":"7","related_to":"leader"})", {"taskDelete(7,leader)"}},
        {R"({"feature_type":"task-info","opt":"archive","task_id":"7"})", {}},
        {R"({"feature_type":"task-comment","opt":"insert","task_id":5,"comment_id":"9","comment":{}})",
         {"comment(5,9,1,insert)"}},
        {R"({"feature_type":"task-comment","opt":"delete","task_id":5,"comment_id":"9"})", {"comment(5,9,0,delete)"}},
        {R"({"feature_type":"ticket-info","opt":"insert","ticket":{"id":3}})", {"insertTicket(3)"}},
        {R"({"feature_type":"ticket-info","opt":"update","ticket":{"id":3}})", {"updateTicket(3)"}},
        {R"({"feature_type":"ticket-info","opt":"delete","ticket":{"id":3}})", {"deleteTicket(3)"}},
        {R"({"feature_type":"ticket-comment","opt":"insert","comment_id":"17","ticket_id":3})", {"chat(insert)"}},
        {R"({"feature_type":"ticket-comment","opt":"delete","comment_id":"17","ticket_id":3})", {"delChat(3,17,delete)"}},
        {R"({"feature_type":"order-management","type":"flutter-order-created"})", {"order"}},
        {R"({"feature_type":"suborder-management","type":"flutter-suborder-ready"})", {"subOrder"}},
        {R"({"feature_type":"order-management","type":"order-driver-assigned"})", {"driverOrder"}},
        {R"({"feature_type":"suborder-management","type":"flutter-driver-picked"})", {"driverSubOrder"}},
        {R"({"feature_type":"suborder-management","type":"web-suborder"})", {}},
        {R"({"feature_type":"order-management"})", {}},
        {R"({"feature_type":"item-quantity","type":"item-quantity-updated","item":{"id":12,"quantity":4}})",
         {"change(12)"}},
        {R"({"feature_type":"item-quantity","type":"item-price-updated","item":{"id":12}})", {}},
        {R"({"feature_type":"something-else"})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload);
        // A new fixture for each case keeps calls of one payload out of the next comparison.
        RouterFixture f;
        f.service.handleNotification(frameOf(parse(c.payload)));
        EXPECT_EQ(f.rec.calls, c.calls);
    }
}

TEST(WebSocketNotificationService, DriverFramesNeedAHolderAndScreenFramesAScreen)
{
    RouterFixture f;
    f.rec.holders = 0;
    // The screen is still open here, so only the holder count of 0 can stop this frame.
    f.service.handleNotification(frameOf(parse(R"({"feature_type":"order-management","type":"x-driver-y"})")));
    f.screen = false;
    f.service.handleNotification(frameOf(parse(R"({"feature_type":"notifications","type":"task"})")));
    f.service.handleNotification(frameOf(parse(R"({"feature_type":"task-info","opt":"insert","task_id":"1","task":{}})")));
    f.service.handleNotification(frameOf(parse(R"({"feature_type":"ticket-info","opt":"insert","ticket":{"id":1}})")));
    EXPECT_TRUE(f.rec.calls.isEmpty());
    // Store orders do not depend on a screen; their service filters by its own listeners.
    f.service.handleNotification(frameOf(parse(R"({"feature_type":"order-management","type":"flutter-x"})")));
    // The list was never cleared, so this also confirms that the earlier frames left nothing
    // behind.
    EXPECT_EQ(f.rec.calls, QStringList{"order"});
}

TEST(WebSocketNotificationService, ChatInsertCarriesTheCommentIdAsItsId)
{
    RouterFixture f;
    f.service.handleNotification(
        frameOf(parse(R"({"feature_type":"ticket-comment","opt":"insert","comment_id":"17","ticket_id":3,"body":"hi"})")));
    ASSERT_EQ(f.rec.chats.size(), 1u);
    // The payload has no id of its own; the value comes from comment_id. Comparing QJsonValues
    // also checks the type: the string "17" must not turn into the number 17.
    EXPECT_EQ(f.rec.chats[0].value("id"), QJsonValue(QStringLiteral("17")));
    EXPECT_EQ(f.rec.chats[0].value("body").toString(), QStringLiteral("hi"));
}

TEST(WebSocketNotificationService, StockChangeEntry)
{
    RouterFixture f;
    // Without an item the change is still delivered, with entity id 0 and empty data; an item with
    // id 12 would give 12.
    f.service.handleNotification(frameOf(parse(R"({"feature_type":"item-quantity","type":"item-quantity-updated"})")));
    // ASSERT ends the test here, because indexing an empty vector below would be undefined
    // behaviour.
    ASSERT_EQ(f.rec.changes.size(), 1u);
    const RealtimeChange& c = f.rec.changes[0];
    EXPECT_EQ(c.entityType, QStringLiteral("item_quantity"));
    EXPECT_EQ(c.operation, QStringLiteral("updated"));
    EXPECT_EQ(c.entityId, 0);
    EXPECT_TRUE(c.data.isEmpty());
    // The timestamp comes from the fixture's fake clock, set to 12:30 UTC, and is written with
    // milliseconds and a trailing Z.
    EXPECT_EQ(c.timestamp, QStringLiteral("2026-03-01T12:30:00.000Z"));

    // A payload that is not an object counts as empty: nothing happens, nothing throws.
    QJsonObject bad = frameOf({});
    // Valid JSON, but an array at the top level. The handler is then called directly, without the
    // dispatch on feature_type.
    bad.insert(QStringLiteral("data"), QStringLiteral("[1]"));
    EXPECT_NO_THROW(WebSocketPosService::handleItemQuantity(bad, &f.rec, f.time));
}

TEST(WebSocketNotificationService, MalformedPayloadsEndTheirFrame)
{
    // These break the expected shape and must throw, unlike an unknown feature_type, which is
    // silently dropped. Types count: the routing table uses task_id "42" as a string for
    // task-info, while here it is the number 42.
    for (const char* payload : {R"({"feature_type":7})", R"({"feature_type":"task-info","opt":"insert","task_id":42})",
                                R"({"feature_type":"task-comment","opt":"insert","comment_id":17})",
                                R"({"feature_type":"ticket-info","opt":"insert"})",
                                R"({"feature_type":"task-info","opt":"insert","task_id":"1","task":"x"})"}) {
        SCOPED_TRACE(payload);
        RouterFixture f;
        EXPECT_THROW(f.service.handleNotification(frameOf(parse(payload))), FrameError);
        // The exception has to come before a sink is called, so no half-handled frame reaches a
        // feature.
        EXPECT_TRUE(f.rec.calls.isEmpty());
    }
    RouterFixture f;
    QJsonObject notJson = frameOf({});
    // Text that is not JSON at all throws too, in contrast to an empty payload.
    notJson.insert(QStringLiteral("data"), QStringLiteral("{oops"));
    EXPECT_THROW(f.service.handleNotification(notJson), FrameError);
}

// A slice fills its sink in its own registration; whether the router was already built then
// must not matter.
TEST(WebSocketNotificationService, ASinkFilledAfterTheRouterWasBuiltGetsTheNextFrame)
{
    ServiceLocator sl;
    auto time = std::make_shared<tavrin::testing::FakeTime>();
    sl.registerSingleton<Clock>(time);
    net::registerRealtime(sl, net::NetworkConfig{});
    // Resolved before a sink is set, because that order is what the test is about.
    auto router = sl.get<WebSocketNotificationService>();
    const QJsonObject frame =
        frameOf(parse(R"({"feature_type":"item-quantity","type":"item-quantity-updated","item":{"id":12,"quantity":4}})"));
    router->handleNotification(frame); // no sink yet: dropped

    Recorder rec;
    // Changes the shared RealtimeTargets object, which reaches the router only if it looks up its
    // targets per frame instead of copying them when built. The lambda refers to rec, so frames
    // may be routed only while rec exists.
    sl.get<RealtimeTargets>()->pullEngine = [&rec]() -> RealtimeChangeSink* { return &rec; };
    router->handleNotification(frame);
    // Exactly one call: the frame sent before the sink was set is neither queued nor replayed.
    EXPECT_EQ(rec.calls, QStringList{"change(12)"});
}
