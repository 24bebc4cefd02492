/*
 * Pins the values and pure functions behind the orders view: which actions a status allows, how a
 * shipping method becomes a fulfilment, which list and order a scope shows, and how events read as
 * text. The tests fill a state by hand from the fixtures and compare the results by value, with no
 * widget involved. Scopes keep one list per tab, and search text or filter values move a scope
 * from its tab list to a separate query list.
 */
#include "features/orders/view/state/orders_event.h"
#include "features/orders/view/state/orders_state.h"
#include "features/orders/orders_state_fixtures.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;

namespace {

// The same status can lead to different actions. "pending" gives checkAvailability on a main order
// but readyForPickup on a sub-order, and "ready for pickup" offers complete only for a main order
// that is picked up.
TEST(OrdersState, ActionsFollowStatusFulfilmentAndKind)
{
    using A = OrderAction;
    struct Case {
        const char* status;
        Fulfillment fulfillment;
        bool isSub;
        QList<OrderAction> expected;
    };
    const QList<Case> cases{
        {"ready for pickup", Fulfillment::pickup, false, {A::complete}},
        {"ready for pickup", Fulfillment::delivery, false, {}},
        {"ready for pickup", Fulfillment::onSite, false, {}},
        {"placed", Fulfillment::delivery, false, {A::checkAvailability}},
        {"pending", Fulfillment::pickup, false, {A::checkAvailability}},
        {"processing", Fulfillment::onSite, false, {A::readyForPickup}},
        {"assignment", Fulfillment::delivery, false, {A::assignDriver}},
        {"complete", Fulfillment::pickup, false, {A::returnOrder}},
        {"waiting for assignment", Fulfillment::delivery, false, {}},
        {"pending", Fulfillment::delivery, true, {A::readyForPickup}},
        {"processing", Fulfillment::pickup, true, {A::readyForPickup}},
        {"waiting for assignment", Fulfillment::delivery, true, {A::assignDriver}},
        {"assignment", Fulfillment::delivery, true, {A::assignDriver}},
        {"ready for pickup", Fulfillment::pickup, true, {}},
        {"complete", Fulfillment::delivery, true, {}},
        {"Pending", Fulfillment::delivery, false, {}},
        {"", Fulfillment::delivery, false, {}},
    };
    // The last two rows, "Pending" with a capital and the empty string, expect no action: the
    // status is matched by exact case, and unknown text has no default action.
    for (const Case& c : cases)
        EXPECT_EQ(orderActionsFor(QString::fromLatin1(c.status), c.fulfillment, c.isSub), c.expected)
            << c.status << (c.isSub ? " (sub)" : "");
    // Checked outside the table because a row holds plain text and cannot express a missing
    // status.
    EXPECT_EQ(orderActionsFor(std::nullopt, Fulfillment::pickup, false), QList<OrderAction>{});
}

TEST(OrdersState, FulfilmentComesFromTheShippingMethod)
{
    EXPECT_EQ(fulfillmentFor(QStringLiteral("Store Pickup")), Fulfillment::pickup);
    EXPECT_EQ(fulfillmentFor(QStringLiteral("On Site Delivery")), Fulfillment::onSite);
    // Delivery is the fallback, both for a missing method and for text that matches neither known
    // name.
    EXPECT_EQ(fulfillmentFor(std::nullopt), Fulfillment::delivery);
    EXPECT_EQ(fulfillmentFor(QStringLiteral("store pickup")), Fulfillment::delivery) << "matched exactly";
}

TEST(OrdersState, AFreshStateHasThreeEqualEmptyScopes)
{
    const OrdersState s;
    EXPECT_EQ(s.activeDataset, OrderDataset::all);
    EXPECT_EQ(s.orders, s.subOrders);
    EXPECT_EQ(s.orders, s.all);
    EXPECT_EQ(s.all.activeTab, QStringLiteral("all"));
    EXPECT_EQ(s.all.view, OrderView::cards);
    EXPECT_TRUE(s.all.currentList().isIdle()) << "a tab never loaded is idle, not an error";
    EXPECT_TRUE(s.drivers.list.isIdle());
    EXPECT_TRUE(s.drivers.assign.isIdle());
    EXPECT_FALSE(s.detail.loading);
    EXPECT_EQ(s.configStatus, SchemaStatus::idle);
    EXPECT_FALSE(s.config);
    EXPECT_TRUE(s.receivingLocationSeeds.isEmpty());
    // Only the start of the text is compared, so the fields after the first scope's filter values
    // may change without touching this test.
    EXPECT_TRUE(s.toString().startsWith(QStringLiteral("OrdersState(activeDataset: OrderDataset.all, orders: DatasetScope(filterValues: {}")));
}

TEST(OrdersState, QueryKeyAndCurrentListFollowTheQuery)
{
    DatasetScope scope;
    // The list goes under "all", the tab a fresh scope starts on, so currentList() has a loaded
    // list to return while the key is still "base".
    scope.tabLists.set(QStringLiteral("all"), loaded({mainOrder(1, QStringLiteral("pending"))}));
    EXPECT_EQ(scope.queryKey(), QStringLiteral("base"));
    EXPECT_EQ(scope.currentList(), scope.tabList(QStringLiteral("all")));

    scope.search = QStringLiteral("12");
    scope.filterValues.insert(QStringLiteral("filters[order_status]"), QStringList{QStringLiteral("pending")});
    // The key joins the search text and the filters, here "12" and one status, so another search
    // or filter gives another key.
    EXPECT_EQ(scope.queryKey(), QStringLiteral("q:12:{filters[order_status]: [pending]}"));
    EXPECT_TRUE(scope.currentList().isIdle()) << "the query list, not the cached tab";
}

TEST(OrdersState, SelectedOrderIsFoundByIdAndTypeInAnyTab)
{
    const OrderPtr pending = mainOrder(4, QStringLiteral("pending"));
    const OrderPtr ready = subOrder(9, QStringLiteral("ready for pickup"));
    DatasetScope scope;
    scope.activeTab = QStringLiteral("pending");
    scope.tabLists.set(QStringLiteral("pending"), loaded({pending}));
    scope.tabLists.set(QStringLiteral("ready"), loaded({ready}));
    // Order 9 sits in the "ready" tab while "pending" is active, so the lookup has to go beyond
    // the current list.
    scope.selectedOrderId = 9;
    scope.selectedOrderType = OrderType::subOrder;
    EXPECT_EQ(scope.selectedOrder(), ready);
    scope.selectedOrderType = OrderType::order;
    EXPECT_EQ(scope.selectedOrder(), nullptr) << "the id matches, the type does not";
    scope.selectedOrderType.reset();
    EXPECT_EQ(scope.selectedOrder(), ready) << "no type: any type";
}

TEST(OrdersState, DatasetCountsComeFromTheAllTabMetas)
{
    OrdersState s;
    EXPECT_EQ(s.dataSetCount(OrderDataset::all), 0);
    s.all.tabLists.set(QStringLiteral("all"), loaded({}, page(7)));
    EXPECT_EQ(s.dataSetCount(OrderDataset::all), 7);
    EXPECT_EQ(s.dataSetCount(OrderDataset::subOrders), 0);
    s.subOrders.tabLists.set(QStringLiteral("all"), loaded({}, page(std::nullopt, 3)));
    // 7 from the mixed tab plus 3 from the sub-order dataset's own tab.
    EXPECT_EQ(s.dataSetCount(OrderDataset::all), 10);
    s.orders.tabLists.set(QStringLiteral("all"), loaded({}, page(2)));
    EXPECT_EQ(s.dataSetCount(OrderDataset::orders), 2) << "the dataset's own meta wins over the mixed one";
}

TEST(OrdersState, MapScopeChangesOnlyTheActiveScope)
{
    OrdersState s;
    s.activeDataset = OrderDataset::subOrders;
    // The callback takes its scope by value, so an edit counts only through the returned scope.
    const OrdersState next = s.mapScope([](DatasetScope scope) {
        scope.search = QStringLiteral("x");
        return scope;
    });
    EXPECT_EQ(next.subOrders.search, QStringLiteral("x"));
    EXPECT_EQ(next.all, s.all);
    EXPECT_EQ(next.orders, s.orders);
}

TEST(OrdersEvents, TextFormsNameTheEventAndNeverTheCompletionCode)
{
    EXPECT_EQ(describe(OrdersEvent::Variant(OrdersEvent::LoadConfig{})), QStringLiteral("OrdersEvent.loadConfig()"));
    const OrdersEvent::LoadTab kitchen{OrderDataset::all, QStringLiteral("processing"), false};
    EXPECT_EQ(kitchen.toString(),
              QStringLiteral("OrdersEvent.loadTab(dataset: OrderDataset.all, tab: processing, refresh: false)"));
    const OrdersEvent::CompleteOrder completion{CompleteOrderParams{31, QStringLiteral("4821")}, QStringLiteral("ready for pickup")};
    const QString complete = completion.toString();
    EXPECT_FALSE(complete.contains(QStringLiteral("4821"))) << complete.toStdString();
    // The code is replaced by its length: the four characters of "4821" become <4ch>.
    EXPECT_TRUE(complete.contains(QStringLiteral("otp: <4ch>"))) << complete.toStdString();
    // This event carries a whole order, so its text form must pick what it prints.
    const OrdersEvent::SelectOrder selection{mainOrder(3, QStringLiteral("pending"))};
    const QString select = selection.toString();
    EXPECT_FALSE(select.contains(QStringLiteral("Noura"))) << "customer names stay out of text forms";
}

} // namespace
