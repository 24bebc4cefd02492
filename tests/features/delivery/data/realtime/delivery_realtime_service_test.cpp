/*
 * Passes raw realtime frames to the delivery service and collects the messages it publishes to a
 * listener. Frames get through only while at least one holder keeps the service open, so the tests
 * call hold() before they send anything they expect to see. A frame is then unwrapped, its order
 * or sub-order is decoded, and a message goes out. A frame that cannot be read is dropped without
 * an exception.
 */
#include "features/delivery/data/realtime/delivery_realtime_service.h"

#include "support/delivery_wire_fixtures.h"
#include "support/fake_time.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::delivery;
using namespace tavrin::delivery::testing;

namespace {

// Builds the same payload in the two forms the service has to accept: as a JSON object, or as a
// string that holds the JSON and must be parsed a second time.
QJsonObject frame(const QJsonObject& payload, bool asText)
{
    if (asText)
        return {{"event", "x"}, {"data", QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact))}};
    return {{"event", "x"}, {"data", payload}};
}

QJsonObject orderPayload()
{
    return {{"order", orderJson(7, "R7", "on the way")}, {"type", "flutter-driver-order-updated"}, {"old_status", "picked up"}};
}

class DeliveryRealtimeTest : public ::testing::Test {
protected:
    DeliveryRealtimeService service{std::make_shared<tavrin::testing::FakeTime>()};
    std::vector<DeliveryRealtimeMessage> seen;
    // Declared last on purpose: the listener writes to seen, and the subscription is destroyed
    // before both the list and the service it belongs to.
    session::Subscription sub = service.listen([this](const DeliveryRealtimeMessage& m) { seen.push_back(m); });
};

TEST_F(DeliveryRealtimeTest, FramesPassOnlyWhileHeld)
{
    struct Step {
        int holds; // +1 hold, -1 release
        std::size_t published;
    };
    // The second number is the running total, as seen is not cleared between steps. After two
    // holds, one release leaves one holder and the frame still passes (3); the next leaves none
    // and the total stays. The release after that must not count below zero, or the last hold
    // would bring the count to 0 and its frame would be lost.
    const Step steps[] = {{0, 0}, {+1, 1}, {+1, 2}, {-1, 3}, {-1, 3}, {-1, 3}, {+1, 4}};
    for (const Step& s : steps) {
        if (s.holds > 0)
            service.hold();
        else if (s.holds < 0)
            service.release();
        service.ingestOrder(frame(orderPayload(), false));
        EXPECT_EQ(seen.size(), s.published) << "holds now " << service.holderCount();
    }
    EXPECT_EQ(service.holderCount(), 1) << "a release at 0 stays at 0";
}

TEST_F(DeliveryRealtimeTest, DataAsTextOrObjectGiveTheSameMessage)
{
    service.hold();
    service.ingestOrder(frame(orderPayload(), true));
    service.ingestOrder(frame(orderPayload(), false));
    ASSERT_EQ(seen.size(), 2u);
    // Compares the whole message, so a field that is read in just one of the two forms would show
    // here.
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(idOf(seen[0].order), 7);
    EXPECT_FALSE(seen[0].isSubOrder);
    EXPECT_EQ(seen[0].type, QStringLiteral("flutter-driver-order-updated"));
    EXPECT_EQ(seen[0].oldStatus, QStringLiteral("picked up"));
}

TEST_F(DeliveryRealtimeTest, TheSubOrderFlagAndWhatDropsAFrame)
{
    service.hold();
    const QJsonObject sub{{"sub_order", subOrderJson(9, "R7", 7, "picked up")}};
    struct Case {
        const char* name;
        QJsonObject payload;
        bool published;
        bool withAction;
    };
    auto with = [](QJsonObject o, const char* k, const QJsonValue& v) {
        o.insert(QLatin1String(k), v);
        return o;
    };
    // An absent or null flag counts as true, and only a real false turns it off. A text is no flag
    // at all, so "false" in quotes drops the whole frame and does not read as either value.
    const Case cases[] = {
        {"no flag", sub, true, true},
        {"false", with(sub, "order-with-action", false), true, false},
        {"null", with(sub, "order-with-action", QJsonValue::Null), true, true},
        {"a text", with(sub, "order-with-action", "false"), false, false},
        {"no body", QJsonObject{{"type", "x"}}, false, false},
        {"a body that does not decode", QJsonObject{{"sub_order", QJsonObject{{"id", 1}}}}, false, false},
    };
    for (const Case& c : cases) {
        seen.clear();
        service.ingestSubOrder(frame(c.payload, false));
        // ASSERT and not EXPECT, because front() below must not be called on an empty list.
        ASSERT_EQ(seen.size(), c.published ? 1u : 0u) << c.name;
        if (c.published) {
            EXPECT_EQ(seen.front().orderWithAction, c.withAction) << c.name;
            EXPECT_TRUE(seen.front().isSubOrder);
            EXPECT_TRUE(seen.front().type.isEmpty());
            EXPECT_TRUE(seen.front().oldStatus.isEmpty());
        }
    }
    seen.clear();
    // Two more ways to be unreadable: data that is text but not JSON, and an order that is text
    // where an object is needed.
    service.ingestOrder(QJsonObject{{"data", "not json"}});
    service.ingestOrder(frame(QJsonObject{{"order", "7"}}, false));
    EXPECT_TRUE(seen.empty());
}

} // namespace
