/*
 * Checks the rules the delivery entities hold without any network: reading scanned codes, counting
 * orders by status, working out the driver's cash and writing request bodies. Two small builders
 * make orders and sub-orders with usable defaults, so a test names just the values its rule
 * depends on. The wallet figures are worked out in two ways, from whole lists and through a tally
 * that is kept up to date entry by entry, and both have to give the same result. Figures that
 * cannot be worked out are left as they were.
 */
#include "features/delivery/domain/entities/delivery_entities.h"

#include "core/utils/json_reader.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::delivery;

namespace {

SubOrder sub(qint64 id, const QString& status, bool mine = true)
{
    SubOrder s;
    s.id = id;
    s.localizedStatus = {{"en", status}};
    s.isAssignedToYou = mine;
    return s;
}

// By default an order that counts towards the driver's cash: cash on delivery with a total of 100.
// Tests of the wallet change the payment or the total to take it out of the sums.
Order order(qint64 id, const QString& status, const QString& payment = QString::fromLatin1(kCashOnDelivery),
            const QString& total = QStringLiteral("100"))
{
    Order o;
    o.id = id;
    o.referenceNumber = QStringLiteral("R%1").arg(id);
    o.localizedStatus = {{"en", status}};
    o.paymentMethod = payment;
    o.shippingMethod = QStringLiteral("Home Delivery");
    o.totalPrice = total;
    return o;
}

TEST(ClassifyScan, PrefixesCaseAndBlanks)
{
    struct Case {
        const char* text;
        ScannedKind kind;
        std::optional<qint64> id;
        const char* raw;
    };
    // Blanks around the text go and inner ones stay, so "order_ 7 " keeps the raw text "order_ 7"
    // and still gives 7. Text without a known prefix counts as an order with no id, even when it
    // is a plain number such as "12". Just the first separator is taken off, which is why
    // "suborder--3" gives -3; an id that is set need not be positive.
    const Case cases[] = {
        {"SubOrder-12", ScannedKind::subOrder, 12, "SubOrder-12"},
        {"  suborder_12  ", ScannedKind::subOrder, 12, "suborder_12"},
        {"order-abc", ScannedKind::order, std::nullopt, "order-abc"},
        {"12", ScannedKind::order, std::nullopt, "12"},
        {"ORDER_12", ScannedKind::order, 12, "ORDER_12"},
        {"order_ 7 ", ScannedKind::order, 7, "order_ 7"},
        {"suborder--3", ScannedKind::subOrder, -3, "suborder--3"},
    };
    for (const Case& c : cases) {
        const ScannedCode code = classifyScan(QString::fromLatin1(c.text));
        EXPECT_EQ(code.kind, c.kind) << c.text;
        EXPECT_EQ(code.id, c.id) << c.text;
        EXPECT_EQ(code.raw, QString::fromLatin1(c.raw)) << c.text;
    }
}

TEST(DeliveryStatistics, AnOnSiteOrderCountsTheDriversSubOrdersAndAGroupCountsAll)
{
    Order onSite = order(1, QStringLiteral("processing"));
    onSite.shippingMethod = QStringLiteral("On Site Delivery");
    // Two of the three are the driver's, so the order adds 2 to "on the way". Its own status,
    // "processing", is not counted at all.
    onSite.subOrders = {sub(11, "on the way"), sub(12, "on the way"), sub(13, "on the way", false)};
    // In a group both entries count, although the first is not the driver's.
    const SubGroup group{QStringLiteral("R9"), {sub(21, "ready for pickup", false), sub(22, "ready for pickup")}};
    const Order plain = order(2, QStringLiteral("on the way"));

    const Statistics s = Statistics::fromLists({onSite, group}, {plain});
    EXPECT_EQ(s.allOrdersWithAction, (StatusCountMap{{"on the way", 2}, {"ready for pickup", 2}}));
    EXPECT_EQ(s.allOrdersWithoutAction, (StatusCountMap{{"on the way", 1}}));
    // The sum of the two maps above it: 2 from the first list and 1 from the second make 3.
    EXPECT_EQ(s.allOrders, (StatusCountMap{{"on the way", 3}, {"ready for pickup", 2}}));
    EXPECT_EQ(Statistics::fromLists({}, {}), Statistics{});
}

TEST(DeliveryWalletBalance, CashComesOnlyFromCashOnDeliveryOrdersNotHeld)
{
    // Starting figures that no row would reach by adding, so 99 in a result means the old figures
    // were kept. The third value, 40, is not worked out from the lists and must come through
    // unchanged.
    const WalletBalance before{99, 99, 40};
    struct Case {
        Order order;
        double total;
        double collected;
    };
    // A completed order counts in both figures, and one on the way just in the total. One that is
    // held or paid at the location counts in neither.
    const Case cases[] = {
        {order(1, "holded"), 0, 0},
        {order(2, "complete"), 100, 100},
        {order(3, "on the way"), 100, 0},
        {order(4, "on the way", QString::fromLatin1(kPayAtLocation)), 0, 0},
        // A total that is no number is never counted as 0: the figures stay as they were.
        {order(5, "on the way", QString::fromLatin1(kCashOnDelivery), QStringLiteral("n/a")), 99, 99},
        {order(6, "complete", QString::fromLatin1(kCashOnDelivery), QStringLiteral("12.50")), 12.5, 12.5},
    };
    for (const Case& c : cases) {
        const WalletBalance b = before.recomputeFromLists({c.order}, {});
        EXPECT_DOUBLE_EQ(b.activeTotal, c.total) << c.order.id;
        EXPECT_DOUBLE_EQ(b.activeCollected, c.collected) << c.order.id;
        EXPECT_DOUBLE_EQ(b.inactiveTotal, 40) << c.order.id;
    }
    // Groups carry no cash of their own; both lists add up.
    const WalletBalance both = before.recomputeFromLists({order(7, "complete"), SubGroup{"R", {sub(1, "complete")}}}, {order(8, "on the way")});
    // The two orders give 100 each. The completed sub-order in the group adds nothing, and only
    // order 7 is complete, so 100 is collected.
    EXPECT_DOUBLE_EQ(both.activeTotal, 200);
    EXPECT_DOUBLE_EQ(both.activeCollected, 100);

    // Two finite totals whose sum is not finite leave the figures as they were, never "inf".
    const auto huge = [](qint64 id) { return order(id, "complete", QString::fromLatin1(kCashOnDelivery), QStringLiteral("1e308")); };
    // Each total fits in a double, but 2e308 does not, so the old figures stay. The next check
    // shows that one such total alone is accepted.
    EXPECT_EQ(before.recomputeFromLists({huge(9)}, {huge(10)}), before);
    EXPECT_EQ(before.recomputeFromLists({huge(9)}, {}).activeTotal, 1e308);
}

TEST(DeliveryWalletBalance, TheSumsHangOnNoOrderAndAnEntryTakenOutLeavesTheSumWithoutIt)
{
    const auto priced = [](qint64 id, const char* total, const char* status = "complete") {
        return BaseOrder(order(id, status, QString::fromLatin1(kCashOnDelivery), QString::fromLatin1(total)));
    };
    const WalletBalance before{0, 0, 5};
    const BaseOrders forth{priced(1, "0.1"), priced(2, "0.2"), priced(3, "0.3"), priced(4, "12.35", "on the way")};
    const BaseOrders back{priced(4, "12.35", "on the way"), priced(3, "0.3"), priced(2, "0.2"), priced(1, "0.1")};
    // Summed in list order, 0.1 + 0.2 + 0.3 is not 0.3 + 0.2 + 0.1.
    EXPECT_EQ(before.recomputeFromLists(forth, {}), before.recomputeFromLists(back, {}));
    // The same four orders split over two lists: where an order stands must not change the sums,
    // down to the last bit, because EXPECT_EQ compares exactly.
    EXPECT_EQ(before.recomputeFromLists(forth, {}), before.recomputeFromLists({forth.at(0), forth.at(1)}, {forth.at(2), forth.at(3)}));

    WalletTally tally;
    for (const BaseOrder& e : forth)
        tally.add(e);
    // A count of -1 takes an entry out again. It has to be given with the same values it was added
    // with, or the sums keep a remainder.
    tally.add(forth.at(1), -1);
    const BaseOrders without{forth.at(0), forth.at(2), forth.at(3)};
    // The result is given the lists as well as the old figures, because it may have to go back to
    // them. They must hold the same entries as the tally at that moment.
    EXPECT_EQ(tally.result(before, without, {}), before.recomputeFromLists(without, {}));
    // What is left is 0.1 and 0.3 completed, which makes 0.4; the 12.35 is still on the way and is
    // not collected.
    EXPECT_DOUBLE_EQ(tally.result(before, without, {}).activeCollected, 0.4);
    // An unreadable total held leaves the figures as they were until it goes.
    const BaseOrder unreadable = priced(5, "n/a");
    tally.add(unreadable);
    EXPECT_EQ(tally.result(before, without, {}), before);
    tally.add(unreadable, -1);
    // Taking the unreadable entry out brings the figures back without building the tally anew, so
    // it is counted while it is held and does not spoil the sums for good.
    EXPECT_EQ(tally.result(before, without, {}), before.recomputeFromLists(without, {}));
    // A total past the exact sums goes back to the lists, as recomputeFromLists does.
    const BaseOrder huge = priced(6, "1e308");
    tally.add(huge);
    EXPECT_EQ(tally.result(before, without, {huge}), before.recomputeFromLists(without, {huge}));
}

TEST(DeliveryWalletBalance, AnOrdersTotalReadsAsTheAmountReaderReadsIt)
{
    // Holds the wallet's reading of a total to the general number reader. The list goes to the
    // edges: missing digits on one side of the point, exponents, leading blanks, more digits than
    // a double can keep, and digits of another script, which need fromUtf8.
    for (const char* text : {"0.1", "12.35", "-3.50", "120", ".5", "5.", "1e3", " 7", "0.30000000000000004", "123456789012345",
                             "1234567890123456", "0.000000000000001", "99999999999999.9", "1.2.3", "-", "", "n/a", "٣"}) {
        const WalletBalance::Share share =
            WalletBalance::shareOf(order(1, "on the way", QString::fromLatin1(kCashOnDelivery), QString::fromUtf8(text)));
        const std::optional<double> read = json::toReal(QString::fromUtf8(text));
        EXPECT_EQ(share.readable, read.has_value()) << text;
        // Compared exactly, without a tolerance. An unreadable text has a share of 0, so readable
        // must be checked before the amount is used.
        EXPECT_EQ(share.total, read.value_or(0.0)) << text;
    }
}

TEST(DeliveryParams, BodiesCarryTheirKeysInTheirKinds)
{
    const QJsonObject completion = CompleteOrderParams{42, QStringLiteral("cash"), QStringLiteral("1234")}.toJson();
    // JSON numbers are stored as doubles, so this tells a number from a text; the issue body below
    // sends the same id as text.
    EXPECT_TRUE(completion.value("order_id").isDouble());
    EXPECT_EQ(completion.value("order_id").toInteger(), 42);
    EXPECT_EQ(completion.value("customer_payment_method").toString(), QStringLiteral("cash"));
    EXPECT_EQ(completion.value("otp").toString(), QStringLiteral("1234"));
    // Fails as soon as a further key slips into the body.
    EXPECT_EQ(completion.size(), 3);

    const QJsonObject issue = OrderIssueParam{QStringLiteral("42"), QStringLiteral("No answer")}.toJson();
    EXPECT_TRUE(issue.value("order_id").isString());
    EXPECT_EQ(issue.value("issue").toString(), QStringLiteral("No answer"));

    // The code never shows in a text form.
    const CompleteOrderParams secret{42, QStringLiteral("cash"), QStringLiteral("918273")};
    EXPECT_FALSE(secret.toString().contains("918273"));
}

TEST(DeliveryEntities, StatusRulesOfOrdersAndSubOrders)
{
    Order empty = order(1, "complete");
    // The order was built as complete, and clearing the names leaves nothing to read a status
    // from. It then counts as unknown, and so as one that may still need action.
    empty.localizedStatus = {};
    EXPECT_EQ(empty.wireStatus(), OrderStatus::unknown);
    EXPECT_FALSE(empty.hasNoAction());
    for (const char* done : {"complete", "holded", "return", "canceled"})
        EXPECT_TRUE(order(1, QString::fromLatin1(done)).hasNoAction()) << done;
    EXPECT_FALSE(order(1, "on the way").hasNoAction());
    EXPECT_TRUE(sub(1, "ready for pickup").isScanOrder());
    // Money can be collected for an order paid at the location, even though such an order adds
    // nothing to the driver's cash figures.
    EXPECT_TRUE(order(1, "x", QString::fromLatin1(kPayAtLocation)).isPaymentCollectible());
    EXPECT_FALSE(order(1, "x", QStringLiteral("Online Payment")).isPaymentCollectible());
    // The blanks at both ends are part of the label, so the comparison fails if they are trimmed.
    EXPECT_EQ(deliveryShippingMethodLabel(ShippingMethod::storePickup).en, QStringLiteral(" Store Pickup "));
    EXPECT_EQ(deliveryShippingMethodLabel(ShippingMethod::shipping).en, QStringLiteral("Home Delivery"));
}

} // namespace
