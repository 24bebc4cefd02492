/*
 * Feeds JSON bodies to the delivery decoders and checks the entities that come out or the
 * DecodeError that is thrown. Bodies start from valid fixtures, and a small helper changes one key
 * at a time, so each case shows the effect of a single value. The decoders take the current time
 * as an argument, and a fixed one is passed so that results do not hang on the clock. Lenient
 * reading of values is covered first, then the rules that fail a whole reply, and then lists,
 * dates, wallet pages and action replies.
 */
#include "features/delivery/data/models/delivery_wire.h"

#include "core/failures/decode_error.h"
#include "support/delivery_wire_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tavrin;
using namespace tavrin::delivery;
using namespace tavrin::delivery::testing;

namespace {

// Used as the fallback for an unreadable time. It is unlike the date the fixtures carry, so a
// fallback can be told from a value that was read.
const QDateTime kNow(QDate(2026, 2, 1), QTime(12, 0), Qt::LocalTime);

// Takes the object by value, so the caller's fixture stays as it was and calls can be nested. A
// default QJsonValue() is null and not undefined: rows that pass it send the key with null, while
// the removal needs QJsonValue::Undefined.
QJsonObject with(QJsonObject o, const char* key, const QJsonValue& v)
{
    if (v.isUndefined())
        o.remove(QLatin1String(key));
    else
        o.insert(QLatin1String(key), v);
    return o;
}

OrderResponseEntity reply(const QJsonObject& body) { return wire::orderResponse(body, kNow); }

TEST(DeliveryWire, ValuesAreCoercedByTheirKind)
{
    struct Case {
        const char* name;
        QJsonObject order;
        std::function<void(const Order&)> check;
    };
    // Here is_paid is the number 1, which reads as true. The rows that replace it with the texts
    // "1" and "TRUE" expect false, so no text of either kind counts as paid.
    QJsonObject paid{{"method", "cash"}, {"is_paid", 1}};
    // Ids are rounded, not cut: 41.5 becomes 42 both as a number and as text. A total goes the
    // other way and is kept as text, so 15 becomes "15", and null becomes "0".
    const Case cases[] = {
        {"total 15 is text", with(orderJson(1, "R1", "pending"), "total_price", 15), [](const Order& o) { EXPECT_EQ(o.totalPrice, "15"); }},
        {"id 41.5 rounds", with(orderJson(1, "R1", "pending"), "id", 41.5), [](const Order& o) { EXPECT_EQ(o.id, 42); }},
        {"id \"41.5\" rounds", with(orderJson(1, "R1", "pending"), "id", "41.5"), [](const Order& o) { EXPECT_EQ(o.id, 42); }},
        {"is_paid 1", with(orderJson(1, "R1", "pending"), "payment", paid), [](const Order& o) { EXPECT_TRUE(o.payment->isPaid); }},
        {"is_paid \"1\"", with(orderJson(1, "R1", "pending"), "payment", with(paid, "is_paid", "1")),
         [](const Order& o) { EXPECT_FALSE(o.payment->isPaid); }},
        {"is_paid \"TRUE\"", with(orderJson(1, "R1", "pending"), "payment", with(paid, "is_paid", "TRUE")),
         [](const Order& o) { EXPECT_FALSE(o.payment->isPaid); }},
        {"no total is \"0\"", with(orderJson(1, "R1", "pending"), "total_price", QJsonValue()), [](const Order& o) { EXPECT_EQ(o.totalPrice, "0"); }},
        {"total 0 is \"0\"", with(orderJson(1, "R1", "pending"), "total_price", 0), [](const Order& o) { EXPECT_EQ(o.totalPrice, "0"); }},
        {"no items, sub-orders, payment or driver", orderJson(1, "R1", "pending"),
         [](const Order& o) {
             // Lists that are absent come out empty, while an absent payment or driver is unset,
             // so code that uses those two has to check first.
             EXPECT_TRUE(o.items.isEmpty());
             EXPECT_TRUE(o.subOrders.isEmpty());
             EXPECT_FALSE(o.payment);
             EXPECT_FALSE(o.driver);
         }},
        {"unreadable updated_at is now", with(orderJson(1, "R1", "pending"), "updated_at", "soon"),
         [](const Order& o) { EXPECT_EQ(o.updatedAt, kNow); }},
        {"UTC time made local", orderJson(1, "R1", "pending"),
         [](const Order& o) {
             EXPECT_EQ(o.updatedAt.timeSpec(), Qt::LocalTime);
             // Compared after going back to UTC, so the expected 09:00 holds in whatever time zone
             // the tests run.
             EXPECT_EQ(o.updatedAt.toUTC(), QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(wire::order(c.order, kNow));
    }
}

TEST(DeliveryWire, ARuleBrokenAnywhereFailsTheWholeReply)
{
    // The body that several rows spoil by one key. It is decoded unchanged at the end, which shows
    // that the failures come from the changes and not from the fixture.
    const QJsonObject good = activeOrdersJson({orderJson(1, "R1", "pending")}, {});
    struct Case {
        const char* name;
        QJsonObject body;
    };
    // One bad entry fails the whole reply; it is not skipped. The rows put the fault in different
    // places: in the reply itself, in either list, in a sub-order inside a group and deep in an
    // address. The first row also shows that order_type is matched with its case, since "Order" is
    // refused.
    const Case cases[] = {
        {"order_type Order", activeOrdersJson({with(orderJson(1, "R1", "pending"), "order_type", "Order")}, {})},
        {"no order_type", activeOrdersJson({}, {with(orderJson(1, "R1", "pending"), "order_type", QJsonValue())})},
        {"no wallet_balance", with(good, "wallet_balance", QJsonValue())},
        {"no statuses", with(good, "statuses", QJsonValue())},
        {"id not a number", activeOrdersJson({with(orderJson(1, "R1", "pending"), "id", "x1")}, {})},
        {"sub-order without items", activeOrdersJson({groupJson("R2", {with(subOrderJson(5, "R2", 2, "pending"), "items", QJsonValue())})}, {})},
        {"reason null", activeOrdersJson({with(orderJson(1, "R1", "pending"), "latest_status",
                                               QJsonObject{{"id", 1}, {"name", "x"}, {"changed_by", "y"}, {"reason", QJsonValue::Null}, {"order_id", 1}})},
                                         {})},
        {"city missing", activeOrdersJson({with(orderJson(1, "R1", "pending"), "shipping",
                                                QJsonObject{{"pickup_location", locationJson(1)},
                                                            {"dropoff_location", with(locationJson(2), "address", QJsonObject{{"district", QJsonObject{{"arabic_name", "a"}, {"english_name", "b"}}}})}})},
                                          {})},
    };
    for (const Case& c : cases)
        EXPECT_THROW(reply(c.body), DecodeError) << c.name;
    EXPECT_NO_THROW(reply(good));
}

TEST(DeliveryWire, TheReplyKeepsItsListsAndPutsTheAllTabFirst)
{
    // Even a reply with no statuses gets one tab, because the decoder puts the tab for all orders
    // in front.
    const OrderResponseEntity empty = reply(activeOrdersJson({}, {}));
    ASSERT_EQ(empty.statuses.size(), 1);
    EXPECT_EQ(empty.statuses.front(), allStatusTab());
    EXPECT_FALSE(empty.statistics);
    EXPECT_DOUBLE_EQ(empty.walletBalance.inactiveTotal, 40);

    const QJsonObject tab{{"en", "on the way"}, {"ar", "في الطريق"}, {"type", "without_action"}};
    // This reply already lists the tab for all orders, and the decoder still adds its own without
    // looking for duplicates. So two tabs sent become three, with the first two equal.
    const OrderResponseEntity r = reply(activeOrdersJson({orderJson(1, "R1", "pending"), groupJson("R2", {subOrderJson(5, "R2", 2, "ready for pickup")})},
                                                         {}, {allStatusTab(), tab}));
    EXPECT_EQ(r.statuses, (QList<StatusTab>{allStatusTab(), allStatusTab(), tab}));
    ASSERT_EQ(r.allOrdersWithAction.size(), 2);
    EXPECT_TRUE(std::holds_alternative<Order>(r.allOrdersWithAction.at(0)));
    // std::get throws if the entry is not a group, so a wrong kind fails the test here.
    const SubGroup& g = std::get<SubGroup>(r.allOrdersWithAction.at(1));
    ASSERT_EQ(g.orders.size(), 1);
    EXPECT_TRUE(g.orders.front().isAssignedToYou) << "absent is_assigned_to_you is the driver's";
    // The flag has to be sent as false to take effect; leaving it out means true.
    EXPECT_FALSE(wire::subOrder(with(subOrderJson(5, "R2", 2, "x"), "is_assigned_to_you", false), kNow).isAssignedToYou);
}

TEST(DeliveryWire, PaymentAndStatusDates)
{
    QJsonObject o = orderJson(1, "R1", "pending");
    // An empty paid_at gives no date at all, unlike an order's unreadable updated_at, which falls
    // back to the current time.
    o.insert("payment", QJsonObject{{"method", "cash"}, {"paid_at", ""}, {"total_price", 150}});
    // A null user_id is accepted and left unset, whereas a null reason in the same object fails
    // the reply.
    o.insert("latest_status", QJsonObject{{"id", 1}, {"name", "x"}, {"changed_by", "y"}, {"reason", "r"}, {"user_id", QJsonValue::Null},
                                          {"order_id", 1}, {"updated_at", "2026-01-15T09:00:00Z"}});
    const Order order = wire::order(o, kNow);
    EXPECT_FALSE(order.payment->paidAt) << "an empty paid_at is none";
    EXPECT_EQ(order.payment->totalPrice, QStringLiteral("150"));
    ASSERT_TRUE(order.latestStatus.updatedAt);
    // An order's own updated_at is turned into local time and this one is not, so the two must be
    // brought to one zone before they are shown side by side.
    EXPECT_EQ(order.latestStatus.updatedAt->timeSpec(), Qt::UTC) << "the status time stays in UTC";
    EXPECT_FALSE(order.latestStatus.userId);
}

TEST(DeliveryWire, WalletPages)
{
    // A null address for the next page is how the last page is known.
    const Wallet last = wire::wallet(walletJson({}, QJsonValue::Null), kNow);
    EXPECT_FALSE(last.transactions.meta->hasMore());
    QJsonObject page = walletJson({transactionJson(9)}, "https://demo.tavrin.test/api/driver/wallet?page=2");
    // An amount may come as text: "12.50" is read as the number 12.5.
    page.insert("cash", "12.50");
    const Wallet w = wire::wallet(page, kNow);
    EXPECT_DOUBLE_EQ(w.cash, 12.5);
    EXPECT_EQ(w.transactions.meta->nextPageUrl(), QStringLiteral("https://demo.tavrin.test/api/driver/wallet?page=2"));
    ASSERT_EQ(w.transactions.items.size(), 1);
    EXPECT_EQ(w.transactions.items.front().orderId, QStringLiteral("77"));
    // The transaction id is read from text as well as from a number, while the order id above is
    // kept as text.
    QJsonObject textId = transactionJson(9);
    textId.insert("transaction_id", "31");
    EXPECT_EQ(wire::wallet(walletJson({textId}, QJsonValue::Null), kNow).transactions.items.front().transactionId, 31);
    // An empty page is fine, but the paging object must be there even when there is nothing to
    // page through.
    EXPECT_THROW(wire::wallet(with(walletJson({}, QJsonValue::Null), "pagination", QJsonValue()), kNow), DecodeError);
}

TEST(DeliveryWire, AnActionReplyNeedsMessageAndStatusOnly)
{
    const DriverActionResponse r = wire::driverActionResponse(actionReply());
    EXPECT_FALSE(r.data);
    EXPECT_FALSE(r.order);
    // Each of the two keys is left out in turn, so neither can stand in for the other.
    EXPECT_THROW(wire::driverActionResponse(QJsonObject{{"status", "ok"}}), DecodeError);
    EXPECT_THROW(wire::driverActionResponse(QJsonObject{{"message", labels("a", "b")}}), DecodeError);
}

} // namespace
