// The landing preview's order cards: on-site orders count their group's sub-orders, other groups
// give a card per sub-order, five at most.
#include "features/delivery/view/stats/landing_order_entries.h"

#include "support/delivery_view_fixtures.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::delivery;
using namespace tavrin::delivery::testing;

namespace {

// Changes the shipping method of a plain order, which is what isOnSite() judges by. The reference
// stays the fixture's, so order 1 matches a group named "R1".
Order onSiteOrder(qint64 id)
{
    Order o = plainOrder(id, QStringLiteral("pending"), QStringLiteral("C"));
    o.shippingMethod = QStringLiteral("On Site Delivery");
    return o;
}

// Builds n sub-orders with consecutive ids that all carry the group's reference: group("R1", 2,
// 50) holds 50 and 51.
SubGroup group(const QString& reference, int n, qint64 firstId)
{
    SubGroup g;
    g.referenceNumber = reference;
    for (int i = 0; i < n; ++i) {
        SubOrder s;
        s.id = firstId + i;
        s.orderReferenceNumber = reference;
        g.orders << s;
    }
    return g;
}

// "order <id> (<n>)" for a whole order, "sub <id>" for a sub-order.
QStringList shape(const QList<LandingOrderEntry>& entries)
{
    QStringList out;
    for (const LandingOrderEntry& e : entries) {
        if (const auto* o = std::get_if<Order>(&e.entry))
            out << QStringLiteral("order %1 (%2)").arg(o->id).arg(e.subOrders);
        else
            out << QStringLiteral("sub %1").arg(std::get<SubOrder>(e.entry).id);
    }
    return out;
}

TEST(LandingOrderEntries, OnSiteOrdersCountTheirGroupAndOtherGroupsGiveACardPerSubOrder)
{
    // If the text were not recognised, the on-site cases below would be testing the home delivery
    // path.
    ASSERT_TRUE(onSiteOrder(1).isOnSite()) << "the fixture's wire text is the on-site method";
    BaseOrders sevenOrders;
    for (int i = 1; i <= 7; ++i)
        sevenOrders << BaseOrder{plainOrder(i, QStringLiteral("pending"), QStringLiteral("C"))};
    struct Case {
        const char* name;
        BaseOrders preview;
        QStringList expected;
    };
    // An on-site order absorbs the group with its reference, giving "order 1 (2)" and no sub-order
    // cards. A home delivery with the same reference keeps a count of 0 and the group's cards
    // follow it. The limit counts cards, not groups, so two groups of three stop inside the
    // second, at 91.
    const Case cases[] = {
        {"an on-site order and its group of two", {onSiteOrder(1), group(QStringLiteral("R1"), 2, 50)}, {"order 1 (2)"}},
        {"an on-site order without its group", {onSiteOrder(1)}, {"order 1 (0)"}},
        {"a home delivery and another order's group of three",
         {plainOrder(1, QStringLiteral("pending"), QStringLiteral("C")), group(QStringLiteral("R9"), 3, 60)},
         {"order 1 (0)", "sub 60", "sub 61", "sub 62"}},
        {"a home delivery keeps no group's count",
         {plainOrder(1, QStringLiteral("pending"), QStringLiteral("C")), group(QStringLiteral("R1"), 2, 70)},
         {"order 1 (0)", "sub 70", "sub 71"}},
        {"two groups of three", {group(QStringLiteral("RA"), 3, 80), group(QStringLiteral("RB"), 3, 90)},
         {"sub 80", "sub 81", "sub 82", "sub 90", "sub 91"}},
        {"seven orders", sevenOrders, {"order 1 (0)", "order 2 (0)", "order 3 (0)", "order 4 (0)", "order 5 (0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shape(landingOrderEntries(c.preview)), c.expected);
    }
}

} // namespace
