/*
 * Folds order changes into hand-built states with applyOrderChange, applyStatusCounts and
 * patchOrderInScope, then checks the lists, totals, counts and selections that come back. No bloc,
 * repository or event loop takes part: a result is a new state, so several calls can start from
 * the same one. The arguments after the state are the old status, the record, optional counts, the
 * feed's type text and, for deletions, an id. An order is identified by its number together with
 * its kind, because main orders and sub-orders may share a number.
 */
#include "features/orders/view/state/order_change_reducer.h"
#include "features/orders/orders_state_fixtures.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;

namespace {

// These name the second half of an order's identity in the expected id lists, and choose which of
// a mixed list's two totals totalOf reads.
const auto O = OrderType::order;
const auto S = OrderType::subOrder;

TEST(OrderChangeReducer, AnUpdateGoesToTheFrontOfLoadedListsOnlyAndMovesTotalsByOne)
{
    const OrderPtr a = mainOrder(1, QStringLiteral("pending"));
    const OrderPtr b = mainOrder(2, QStringLiteral("pending"));
    OrdersState s;
    // The total counts more orders than the two rows loaded here, so it has to be moved by one and
    // cannot be recomputed from the list length: 5 becomes 4 although one row is left.
    s.orders.tabLists.set(QStringLiteral("pending"), loaded({a, b}, page(5)));
    s.orders.tabLists.set(QStringLiteral("all"), loaded({b, a}, page(9)));
    // "processing" was never loaded.

    const OrderPtr moved = mainOrder(1, QStringLiteral("processing"));
    // The old status names the tab that the order leaves, while the new record's status names the
    // tab it would join.
    const OrdersState next = applyOrderChange(s, QStringLiteral("pending"), moved, std::nullopt,
                                              QStringLiteral("flutter-order-updated"));

    const OrderList pending = next.orders.tabList(QStringLiteral("pending"));
    EXPECT_EQ(ids(pending), (QList<std::pair<qint64, OrderType>>{{2, O}}));
    EXPECT_EQ(totalOf(pending, O), 4);
    // A tab that was not loaded has to stay absent. A list created here with one row would pass
    // for a loaded tab and hide the other processing orders.
    EXPECT_FALSE(next.orders.tabLists.contains(QStringLiteral("processing")));
    const OrderList all = next.orders.tabList(QStringLiteral("all"));
    ASSERT_EQ(all.itemsOrEmpty().size(), 2);
    // The order was second in this list, so finding the new record in front proves both the
    // replacement and the move.
    EXPECT_EQ(all.itemsOrEmpty().front(), moved);
    EXPECT_EQ(totalOf(all, O), 9) << "already listed: the total stays";
}

TEST(OrderChangeReducer, ANewOrderRaisesLoadedTotalsAndADeletionNeverTakesThemBelowZero)
{
    OrdersState s;
    // The first argument of page is the orders total and the second the sub-orders total. A total
    // of 0 beside one listed row sets up the lower bound: removing the row would otherwise give
    // -1.
    s.subOrders.tabLists.set(QStringLiteral("ready"), loaded({subOrder(7, QStringLiteral("ready for pickup"))}, page(std::nullopt, 0)));
    s.subOrders.tabLists.set(QStringLiteral("all"), loaded({}, page(std::nullopt, 3)));
    s.all.tabLists.set(QStringLiteral("all"), loaded({subOrder(7, QStringLiteral("ready for pickup"))}, page(4, 1)));

    // A new order has no old status, so that argument is empty. In the loaded lists it fits, the
    // sub-orders total rises by one: 3 to 4 in the sub-orders scope and 1 to 2 in the mixed one.
    const OrdersState added = applyOrderChange(s, QString(), subOrder(8, QStringLiteral("pending")), std::nullopt,
                                               QStringLiteral("flutter-suborder-created"));
    EXPECT_EQ(totalOf(added.subOrders.tabList(QStringLiteral("all")), S), 4);
    EXPECT_EQ(totalOf(added.all.tabList(QStringLiteral("all")), S), 2);
    EXPECT_EQ(totalOf(added.all.tabList(QStringLiteral("all")), O), 4) << "a sub-order change moves the sub-orders total";

    // With a null record, the trailing id is what identifies the order to remove.
    const OrdersState deleted = applyOrderChange(s, QStringLiteral("ready for pickup"), nullptr, std::nullopt,
                                                 QStringLiteral("flutter-suborder-deleted"), 7);
    EXPECT_TRUE(deleted.subOrders.tabList(QStringLiteral("ready")).itemsOrEmpty().isEmpty());
    EXPECT_EQ(totalOf(deleted.subOrders.tabList(QStringLiteral("ready")), S), 0) << "0 stays 0";
    EXPECT_TRUE(deleted.all.tabList(QStringLiteral("all")).itemsOrEmpty().isEmpty());
    EXPECT_EQ(totalOf(deleted.all.tabList(QStringLiteral("all")), S), 0);
    // Sub-order 7 is not listed here, so the total of 3 stays although the deletion is of the same
    // kind.
    EXPECT_EQ(totalOf(deleted.subOrders.tabList(QStringLiteral("all")), S), 3) << "nothing was removed from that list";
}

TEST(OrderChangeReducer, SearchResultsAreReplacedOrLeftButNeverGrow)
{
    const OrderPtr listed = mainOrder(3, QStringLiteral("pending"));
    struct Case {
        const char* name;
        QString activeTab;
        OrderPtr change;
        QList<std::pair<qint64, OrderType>> expected;
        // Tells whether the front row must be the incoming record or the one listed before. It has
        // no effect when no row is expected.
        bool replaced;
    };
    // The pending tab also takes the status "placed", so that change stays in the results, while
    // "processing" leaves them. The mixed tab accepts both. The last case shares the number 3 but
    // differs in kind, so it must not touch the listed main order.
    const QList<Case> cases{
        {"not in the results", QStringLiteral("pending"), mainOrder(4, QStringLiteral("pending")), {{3, O}}, false},
        {"still fits the tab", QStringLiteral("pending"), mainOrder(3, QStringLiteral("placed")), {{3, O}}, true},
        {"mixed tab keeps it", QStringLiteral("all"), mainOrder(3, QStringLiteral("processing")), {{3, O}}, true},
        {"left the tab", QStringLiteral("pending"), mainOrder(3, QStringLiteral("processing")), {}, false},
        {"other kind, same number", QStringLiteral("all"), subOrder(3, QStringLiteral("pending")), {{3, O}}, false},
    };
    for (const Case& c : cases) {
        OrdersState s;
        s.all.activeTab = c.activeTab;
        // With a search text set, the query list is what the scope shows, and a change that is not
        // already in it must not be added.
        s.all.search = QStringLiteral("3");
        s.all.queryList = loaded({listed});
        // The feed type follows the record's kind, so the last case tests identity and not a feed
        // that disagrees with its record.
        const QString type = c.change->type == S ? QStringLiteral("flutter-suborder-updated") : QStringLiteral("flutter-order-updated");
        const OrdersState next = applyOrderChange(s, QStringLiteral("pending"), c.change, std::nullopt, type);
        const OrderList query = next.all.queryList;
        EXPECT_EQ(ids(query), c.expected) << c.name;
        // Calling front() on an empty list is invalid, so the case that expects no rows stops at
        // the id check.
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(query.itemsOrEmpty().front() == c.change, c.replaced) << c.name;
        }
    }
}

TEST(OrderChangeReducer, AMainOrderAndASubOrderOfOneNumberStayApart)
{
    const OrderPtr main12 = mainOrder(12, QStringLiteral("pending"));
    const OrderPtr sub12 = subOrder(12, QStringLiteral("pending"));
    OrdersState s;
    // One order of each kind is counted, so taking the wrong kind's total down would show at once
    // as 0 for orders or 1 for sub-orders.
    s.all.tabLists.set(QStringLiteral("pending"), loaded({main12, sub12}, page(1, 1)));
    s.all.tabLists.set(QStringLiteral("all"), loaded({main12, sub12}, page(1, 1)));

    const OrderPtr sub12Processing = subOrder(12, QStringLiteral("processing"));
    const OrdersState moved = applyOrderChange(s, QStringLiteral("pending"), sub12Processing, std::nullopt,
                                               QStringLiteral("flutter-suborder-updated"));
    EXPECT_EQ(moved.all.tabList(QStringLiteral("pending")).itemsOrEmpty(), QList<OrderPtr>{main12});
    // The changed sub-order comes to the front and its main-order twin keeps its row behind it.
    EXPECT_EQ(moved.all.tabList(QStringLiteral("all")).itemsOrEmpty(), (QList<OrderPtr>{sub12Processing, main12}));
    EXPECT_EQ(totalOf(moved.all.tabList(QStringLiteral("pending")), O), 1);
    EXPECT_EQ(totalOf(moved.all.tabList(QStringLiteral("pending")), S), 0);

    // The same number 12 with a main-order type text removes the other twin this time.
    const OrdersState deleted = applyOrderChange(s, QStringLiteral("pending"), nullptr, std::nullopt,
                                                 QStringLiteral("flutter-order-deleted"), 12);
    EXPECT_EQ(deleted.all.tabList(QStringLiteral("all")).itemsOrEmpty(), QList<OrderPtr>{sub12});
    EXPECT_EQ(deleted.all.tabList(QStringLiteral("pending")).itemsOrEmpty(), QList<OrderPtr>{sub12});
}

TEST(OrderChangeReducer, ADeletionClearsTheSelectionOnlyWhereItMatched)
{
    OrdersState s;
    // All three scopes select number 7, but just this one selects the sub-order. Matching by
    // number alone would clear the other two as well.
    s.subOrders.selectedOrderId = 7;
    s.subOrders.selectedOrderType = S;
    s.all.selectedOrderId = 7;
    s.all.selectedOrderType = O; // main order 7 in the mixed list
    s.orders.selectedOrderId = 7;
    s.orders.selectedOrderType = O;

    const OrdersState next = applyOrderChange(s, QStringLiteral("ready for pickup"), nullptr,
                                              counts({{"all", 2}, {"ready", 2}}), QStringLiteral("flutter-suborder-deleted"), 7);
    // The id and its kind are cleared together, since one without the other identifies no order.
    EXPECT_FALSE(next.subOrders.selectedOrderId);
    EXPECT_FALSE(next.subOrders.selectedOrderType);
    EXPECT_EQ(next.all.selectedOrderId, 7);
    EXPECT_EQ(next.orders.selectedOrderId, 7);

    // Without any id nothing is removed, yet the counts still replace the dataset's.
    const OrdersState noId = applyOrderChange(s, QStringLiteral("ready for pickup"), nullptr, counts({{"all", 5}}),
                                              QStringLiteral("flutter-suborder-deleted"));
    EXPECT_EQ(noId.subOrders.selectedOrderId, 7);
    EXPECT_EQ(noId.subOrders.counts, counts({{"all", 5}}));
    // The orders scope has no counts in this state, so the mixed sum equals the sub-orders counts.
    EXPECT_EQ(noId.all.counts, counts({{"all", 5}}));
}

TEST(OrderChangeReducer, CountsReplaceTheirDatasetAndTheMixedScopeSumsBoth)
{
    OrdersState s;
    s.orders.counts = counts({{"all", 3}, {"pending", 3}});
    s.subOrders.counts = counts({{"all", 2}, {"ready", 2}});

    const OrdersState changed = applyOrderChange(s, QString(), mainOrder(1, QStringLiteral("pending")),
                                                 counts({{"all", 4}, {"pending", 4}}), QStringLiteral("flutter-order-created"));
    EXPECT_EQ(changed.orders.counts, counts({{"all", 4}, {"pending", 4}}));
    // The sum is made key by key, and a missing key counts as nothing: all is 4 + 2 = 6, pending
    // comes from orders alone and ready from sub-orders alone.
    EXPECT_EQ(changed.all.counts, counts({{"all", 6}, {"pending", 4}, {"ready", 2}}));

    // An absent map leaves its dataset as it was, while a given one replaces the whole map. The
    // old "ready" key therefore disappears from the sum, and all becomes 3 + 1 = 4.
    const OrdersState recount = applyStatusCounts(s, std::nullopt, counts({{"all", 1}}));
    EXPECT_EQ(recount.orders.counts, s.orders.counts);
    EXPECT_EQ(recount.all.counts, counts({{"all", 4}, {"pending", 3}}));
}

TEST(OrderChangeReducer, TheOpenDetailAndListedCopiesTakeTheFresherOrder)
{
    const OrderPtr summary = mainOrder(5, QStringLiteral("pending"));
    OrdersState s;
    s.detail.order = summary;
    s.detail.error = QString();
    const OrderPtr fresh = mainOrder(5, QStringLiteral("processing"), true);
    const OrdersState next = applyOrderChange(s, QStringLiteral("pending"), fresh, std::nullopt, QStringLiteral("flutter-order-updated"));
    EXPECT_EQ(next.detail.order, fresh);
    EXPECT_EQ(next.detail.error, QString()) << "its error stays";
    // A sub-order with the number of the open main order must leave the detail alone.
    EXPECT_EQ(applyOrderChange(s, QString(), subOrder(5, QStringLiteral("pending")), std::nullopt,
                               QStringLiteral("flutter-suborder-updated")).detail.order, summary);

    DatasetScope scope;
    const OrderPtr other = mainOrder(6, QStringLiteral("pending"));
    // The patched order sits between another order and its sub-order twin, so a wrong position or
    // a match by number alone would show.
    scope.tabLists.set(QStringLiteral("pending"), loaded({other, summary, subOrder(5, QStringLiteral("pending"))}));
    scope.tabLists.set(QStringLiteral("ready"), loaded({other}));
    scope.queryList = loaded({summary});
    // Unlike applyOrderChange, this keeps the order's row position, in the tab lists as well as in
    // the query list.
    const DatasetScope patched = patchOrderInScope(scope, fresh);
    const QList<OrderPtr> pending = patched.tabList(QStringLiteral("pending")).itemsOrEmpty();
    EXPECT_EQ(pending.at(0), other);
    EXPECT_EQ(pending.at(1), fresh) << "in place";
    EXPECT_EQ(pending.at(2)->type, S);
    // A list that does not hold the order must come out equal to what went in.
    EXPECT_EQ(patched.tabList(QStringLiteral("ready")), scope.tabList(QStringLiteral("ready")));
    EXPECT_EQ(patched.queryList.itemsOrEmpty(), QList<OrderPtr>{fresh});
}

TEST(OrderChangeReducer, DeleteAndSubAreMatchedCaseSensitively)
{
    const OrderPtr a = mainOrder(1, QStringLiteral("pending"));
    OrdersState s;
    s.orders.tabLists.set(QStringLiteral("pending"), loaded({a}));
    // A record is passed as well, so reading the capitals as a deletion would empty the list
    // instead of keeping the row.
    const OrdersState next = applyOrderChange(s, QStringLiteral("pending"), a, std::nullopt, QStringLiteral("flutter-order-DELETED"));
    EXPECT_EQ(next.orders.tabList(QStringLiteral("pending")).itemsOrEmpty(), QList<OrderPtr>{a}) << "an update, not a deletion";
    // A deletion carries no record: its feed's type text says which kind it removes.
    const OrdersState gone = applyOrderChange(s, QStringLiteral("pending"), nullptr, std::nullopt,
                                              QStringLiteral("flutter-SUB-deleted"), 1);
    EXPECT_TRUE(gone.orders.tabList(QStringLiteral("pending")).itemsOrEmpty().isEmpty())
        << "without lower-case \"sub\" it deletes a main order";
}

} // namespace
