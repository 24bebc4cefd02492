/*
 * Drives OrdersBloc with events and live messages over a fake repository, then checks its state
 * and the requests it made. The usual order is to queue an answer, add an event, call settle() so
 * that pending work runs, and then read the state. An answer made with held() stays open until
 * release(), which lets a test place other events or live messages between a request and its
 * answer. The bloc under test shares the fixture's repository and realtime service, so a test that
 * swaps the repository has to do so before makeBloc().
 */
#include "features/orders/fake_orders_repository.h"
#include "features/orders/orders_state_fixtures.h"
#include "support/wait.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;
using tavrin::testing::settle;

namespace {

using E = OrdersEvent;

// The arguments follow the field order of the entity: rows, paging, main-order counts, sub-order
// counts. The two count maps have the same type, so swapping them would still compile.
OrderResponseEntity response(std::vector<OrderPtr> orders, OrderPaginationEntity pagination = {},
                             StatusCounts orderCounts = {}, StatusCounts subCounts = {})
{
    return OrderResponseEntity{std::move(orders), std::move(pagination), std::move(orderCounts), std::move(subCounts)};
}

// An absent cursor means that this kind has no further page. An absent total means that the page
// says nothing about it, which is different from a total of 0.
OrderPaginationEntity cursors(std::optional<QString> ordersNext, std::optional<QString> subNext,
                              std::optional<qint64> ordersTotal = std::nullopt, std::optional<qint64> subTotal = std::nullopt)
{
    OrderPaginationEntity p;
    p.ordersNextCursor = std::move(ordersNext);
    p.subOrdersNextCursor = std::move(subNext);
    p.ordersTotal = ordersTotal;
    p.subOrdersTotal = subTotal;
    return p;
}

// Absent counts tell the bloc to leave a dataset's counts alone, whereas a map that is given
// replaces them, so the two defaults must stay absent and not become empty maps.
OrderUpdateResponseEntity updated(OrderPtr order, std::optional<StatusCounts> orderCounts = std::nullopt,
                                  std::optional<StatusCounts> subCounts = std::nullopt)
{
    return OrderUpdateResponseEntity{Labels{{"en", "Done"}, {"ar", "تم"}}, std::move(order), std::move(orderCounts),
                                     std::move(subCounts)};
}

// A failure that carries the backend's own text in two languages, which lets a test check that
// this text reaches the state.
Failure backendRefused()
{
    return Failure::fromException(RestClientException::customBackend(L10nText{QStringLiteral("Wrong code"), QStringLiteral("رمز خاطئ")},
                                                                     422, QJsonObject{}));
}

// The kind is dropped here, so main order 1 and sub-order 1 both give 1. Tests where the numbers
// clash compare the orders themselves instead.
QList<qint64> idsOf(const OrderList& list)
{
    QList<qint64> out;
    for (const OrderPtr& o : list.itemsOrEmpty())
        out << o->id;
    return out;
}

// GoogleTest builds a new fixture for each test, so the fakes and counters start afresh. Tests
// that loop over cases replace the repository themselves.
class OrdersBlocTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeOrdersRepository> repo = std::make_shared<FakeOrdersRepository>();
    std::shared_ptr<OrdersRealtimeService> realtime = std::make_shared<OrdersRealtimeService>();
    // These count how often the bloc calls the two prefetch functions, which do not go through the
    // fake repository.
    int receivingCalls = 0;
    int driverCountCalls = 0;
    // One location and no further page, so a single call supplies all the choices there are.
    Result<dynamic_form::RemoteOptionsPage> receivingAnswer =
        dynamic_form::RemoteOptionsPage{{dynamic_form::DynamicFilterOption{2, QStringLiteral("Olaya"), std::nullopt, std::nullopt}}, false};

    // The prefetch functions write to the fixture's counters through this, so a bloc must not
    // outlive the fixture. They are also coroutine lambdas: a running call reads its captures from
    // the lambda object, which has to stay alive until the call ends.
    std::unique_ptr<OrdersBloc> makeBloc()
    {
        OrdersOptionPrefetch prefetch;
        prefetch.receivingLocations = [this]() -> QCoro::Task<Result<dynamic_form::RemoteOptionsPage>> {
            ++receivingCalls;
            co_return receivingAnswer;
        };
        prefetch.driverCounts = [this]() -> QCoro::Task<Result<dynamic_form::RemoteOptionsPage>> {
            ++driverCountCalls;
            co_return dynamic_form::RemoteOptionsPage{{dynamic_form::DynamicFilterOption{5, QStringLiteral("Sami (2)"), std::nullopt, std::nullopt}}, false};
        };
        return std::make_unique<OrdersBloc>(useCasesOver(repo), realtime, std::move(prefetch));
    }

    // A bloc whose dataset `d` shows `items` in tab `tab`.
    void loadTab(OrdersBloc& bloc, OrderDataset d, const QString& tab, std::vector<OrderPtr> items,
                 OrderPaginationEntity pagination = {})
    {
        // The answer has to be queued before the event is handled, or the fake would have nothing
        // prepared for this request.
        repo->orders.answer(response(std::move(items), std::move(pagination)));
        bloc.add(E::LoadTab{d, tab, true});
        settle();
        // A fatal assertion returns from this helper but not from the test that called it, so a
        // failed load is reported here while the test goes on.
        ASSERT_TRUE(bloc.state().scopeOf(d).tabList(tab).isLoaded());
    }
};

TEST_F(OrdersBlocTest, StatusCountsBecomeTabCountsAndFillEveryScope)
{
    auto bloc = makeBloc();
    // Several statuses can feed one tab: pending 2 and placed 1 give 3, and complete counts as
    // delivered. Returned has no tab of its own, but it is part of the 11 under all (2 + 1 + 4 + 1
    // + 3), which is also the total the page reports.
    const StatusCounts orderCounts{{"pending", 2}, {"placed", 1}, {"complete", 4}, {"canceled", 1}, {"returned", 3}};
    const StatusCounts subCounts{{"ready for pickup", 2}};
    repo->orders.answer(response({mainOrder(1, QStringLiteral("pending"))}, cursors(std::nullopt, std::nullopt, 11), orderCounts, subCounts));
    // With neither dataset nor tab given, the load falls back to the ones on show, here the mixed
    // dataset and its all tab. That tab sends no status filter.
    bloc->add(E::LoadTab{std::nullopt, std::nullopt, false});
    settle();

    ASSERT_EQ(repo->orderCalls.size(), 1u);
    EXPECT_EQ(repo->orderCalls[0].type, QStringLiteral("all"));
    EXPECT_FALSE(repo->orderCalls[0].filters.contains(QStringLiteral("status")));
    EXPECT_EQ(bloc->state().orders.counts,
              counts({{"all", 11}, {"pending", 3}, {"processing", 0}, {"ready", 0}, {"delivered", 4}, {"canceled", 1}}));
    // No sub-orders total was given, so all comes from the counts: the 2 that are ready for
    // pickup. Tabs without a matching status are present with 0.
    EXPECT_EQ(bloc->state().subOrders.counts,
              counts({{"all", 2}, {"pending", 0}, {"processing", 0}, {"ready", 2}, {"delivered", 0}, {"canceled", 0}}));
    // The mixed scope adds both kinds, so all is 11 + 2 = 13 and ready is 0 + 2 = 2.
    EXPECT_EQ(bloc->state().all.counts,
              counts({{"all", 13}, {"pending", 3}, {"processing", 0}, {"ready", 2}, {"delivered", 4}, {"canceled", 1}}));
}

TEST_F(OrdersBlocTest, ATabChoiceDropsStatusFiltersAndRefetchesTheQuery)
{
    auto bloc = makeBloc();
    // One filter concerns the status and one does not, so the test can tell dropping the status
    // filter from clearing the whole query.
    FilterValues values;
    values.insert(QStringLiteral("filters[order_status]"), QStringList{QStringLiteral("pending")});
    values.insert(QStringLiteral("filters[payment]"), QStringLiteral("cash"));
    repo->orders.answer(response({mainOrder(2, QStringLiteral("ready for pickup"))}));
    bloc->add(E::SelectTab{QStringLiteral("ready")});
    settle();
    // A copy of the list from before the filters, used below to show that query results go to a
    // separate list.
    const OrderList readyTab = bloc->state().all.tabList(QStringLiteral("ready"));
    ASSERT_TRUE(readyTab.isLoaded());
    // Clearing the record makes the filter request call 0 and the refetch after the tab choice
    // call 1.
    repo->orderCalls.clear();

    repo->orders.answer(response({mainOrder(1, QStringLiteral("pending"))}));
    bloc->add(E::SetFilters{values});
    settle();
    EXPECT_EQ(bloc->state().all.activeTab, QStringLiteral("all")) << "a status filter brings back the mixed tab";
    EXPECT_EQ(idsOf(bloc->state().all.queryList), QList<qint64>{1});
    EXPECT_EQ(bloc->state().all.tabList(QStringLiteral("ready")), readyTab) << "tab lists are left as they were";

    // The payment filter survives the tab choice, so the scope still shows a query. That is why a
    // request is expected although the ready tab is already loaded.
    repo->orders.answer(response({}));
    bloc->add(E::SelectTab{QStringLiteral("ready")});
    settle();
    EXPECT_FALSE(bloc->state().all.filterValues.contains(QStringLiteral("filters[order_status]")));
    ASSERT_EQ(repo->orderCalls.size(), 2u);
    const FetchOrdersParams& refetch = repo->orderCalls[1];
    EXPECT_FALSE(refetch.filters.contains(QStringLiteral("filters[order_status]")));
    EXPECT_EQ(refetch.filters.value(QStringLiteral("filters[payment]")).toString(), QStringLiteral("cash"));
    // The tab key is translated into the backend's status text, and it travels under the plain
    // status key, not under the filter field that was dropped.
    EXPECT_EQ(refetch.filters.value(QStringLiteral("status")).toStringList(), QStringList{QStringLiteral("ready for pickup")});
}

TEST_F(OrdersBlocTest, ClearingTheQueryShowsTheCachedTabWithoutARequest)
{
    auto bloc = makeBloc();
    // This list is the cached tab that has to come back once the search is cleared.
    loadTab(*bloc, OrderDataset::all, QStringLiteral("all"), {mainOrder(1, QStringLiteral("pending"))});
    repo->orders.answer(response({mainOrder(2, QStringLiteral("pending"))}));
    bloc->add(E::SearchOrders{QStringLiteral("2")});
    settle();
    EXPECT_EQ(idsOf(bloc->state().all.currentList()), QList<qint64>{2});
    EXPECT_EQ(repo->orderCalls.back().search, QStringLiteral("2"));
    // Taken after the search request, so any later growth would be a request caused by clearing
    // the search.
    const auto calls = repo->orderCalls.size();

    bloc->add(E::SearchOrders{QString()});
    settle();
    EXPECT_EQ(repo->orderCalls.size(), calls);
    // An idle query list makes currentList() fall back to the active tab's list, which still holds
    // order 1.
    EXPECT_TRUE(bloc->state().all.queryList.isIdle());
    EXPECT_EQ(idsOf(bloc->state().all.currentList()), QList<qint64>{1});
}

TEST_F(OrdersBlocTest, LoadMoreDropsRepeatsByTypeAndId)
{
    auto bloc = makeBloc();
    const OrderPtr main1 = mainOrder(1, QStringLiteral("pending"));
    const OrderPtr sub1 = subOrder(1, QStringLiteral("pending"));
    // Both kinds have a next cursor, so the first LoadMore has to continue both in one request.
    // The totals of 3 are there to be carried over.
    loadTab(*bloc, OrderDataset::all, QStringLiteral("all"), {main1, sub1}, cursors(QStringLiteral("o2"), QStringLiteral("s2"), 3, 3));

    const OrderPtr sub2 = subOrder(2, QStringLiteral("pending"));
    const OrderPtr main2 = mainOrder(2, QStringLiteral("pending"));
    // Two of these four rows repeat a listed number and kind, and two share a number with a row of
    // the other kind. Matching by number alone would lose sub-order 2 or main order 2, so the
    // expected list grows from two rows to four.
    repo->orders.answer(response({mainOrder(1, QStringLiteral("pending")), sub2, main2, subOrder(1, QStringLiteral("pending"))},
                                 cursors(std::nullopt, QStringLiteral("s3"))));
    bloc->add(E::LoadMore{});
    settle();

    const FetchOrdersParams& more = repo->orderCalls.back();
    EXPECT_EQ(more.type, QStringLiteral("all"));
    EXPECT_EQ(more.ordersCursor, QStringLiteral("o2"));
    EXPECT_EQ(more.subOrdersCursor, QStringLiteral("s2"));
    const OrderList list = bloc->state().all.tabList(QStringLiteral("all"));
    EXPECT_EQ(list.itemsOrEmpty(), (QList<OrderPtr>{main1, sub1, sub2, main2}));
    EXPECT_FALSE(list.isLoadingMore());
    // The list keeps its paging under a base type. The cast gives null for any other paging type,
    // so it is checked before use.
    const auto* meta = dynamic_cast<const OrderPaginationEntity*>(list.meta().get());
    ASSERT_TRUE(meta);
    // Cursors and totals are merged differently. An absent cursor replaces the old one, because it
    // marks the end of that kind, while an absent total keeps the 3 already known.
    EXPECT_FALSE(meta->ordersNextCursor);
    EXPECT_EQ(meta->subOrdersNextCursor, QStringLiteral("s3"));
    EXPECT_EQ(meta->ordersTotal, 3) << "kept from the first page";

    // Only the sub-orders cursor is left: the next page asks for sub-orders alone.
    repo->orders.answer(fail(backendRefused()));
    bloc->add(E::LoadMore{});
    settle();
    EXPECT_EQ(repo->orderCalls.back().type, QStringLiteral("sub_order"));
    // The finished kind must not be sent again, since a request without its cursor could start
    // again at the first page.
    EXPECT_FALSE(repo->orderCalls.back().ordersCursor);
    EXPECT_EQ(bloc->state().all.tabList(QStringLiteral("all")).itemsOrEmpty().size(), 4) << "a failed next page changes nothing";
}

TEST_F(OrdersBlocTest, TwoLoadsOfOneOrderMakeOneRequest)
{
    auto bloc = makeBloc();
    const OrderPtr summary = mainOrder(5, QStringLiteral("processing"));
    loadTab(*bloc, OrderDataset::all, QStringLiteral("all"), {summary});
    const OrderPtr full = mainOrder(5, QStringLiteral("processing"), true);
    // Holding the answer keeps the first request open while the second event for the same order is
    // handled, so the two have a chance to share it.
    auto hold = repo->detail.held(FetchedOrder{full});

    // Selecting patches the lists and loading fills the detail. Both need the same order, so one
    // answer has to serve both.
    bloc->add(E::SelectOrder{summary});
    bloc->add(E::LoadOrderDetail{5, QStringLiteral("order"), summary});
    settle();
    EXPECT_TRUE(bloc->state().detail.loading);
    EXPECT_EQ(repo->detailCalls.size(), 1u);

    hold->release();
    settle();
    EXPECT_EQ(repo->detailCalls.size(), 1u);
    EXPECT_EQ(bloc->state().detail.order, full);
    EXPECT_FALSE(bloc->state().detail.loading);
    EXPECT_EQ(bloc->state().all.tabList(QStringLiteral("all")).itemsOrEmpty(), QList<OrderPtr>{full}) << "the selection patched the list";

    // A full order on show needs no request; a later load of a summary does.
    bloc->add(E::LoadOrderDetail{5, QStringLiteral("order"), nullptr});
    settle();
    // No answer was queued for this event, and the number of calls shows that none was needed.
    EXPECT_EQ(repo->detailCalls.size(), 1u);
    repo->detail.answer(fail(backendRefused()));
    bloc->add(E::LoadOrderDetail{6, QStringLiteral("order"), mainOrder(6, QStringLiteral("pending"))});
    settle();
    EXPECT_EQ(repo->detailCalls.size(), 2u);
    EXPECT_EQ(bloc->state().detail.error, QString()) << "a failed load is marked by the empty text";
    // The summary passed with the event stays on show after the failure, so the detail still has
    // an order to display.
    EXPECT_EQ(bloc->state().detail.order->id, 6);
}

TEST_F(OrdersBlocTest, ANewerSelectOrderDropsTheOlderAnswer)
{
    auto bloc = makeBloc();
    const OrderPtr main5 = mainOrder(5, QStringLiteral("pending"));
    const OrderPtr sub5 = subOrder(5, QStringLiteral("pending"));
    loadTab(*bloc, OrderDataset::all, QStringLiteral("all"), {main5, sub5});
    // The two held answers are handed out in request order: this one to the main order, the next
    // to the sub-order.
    auto first = repo->detail.held(FetchedOrder{mainOrder(5, QStringLiteral("pending"), true)});
    const OrderPtr sub5Full = subOrder(5, QStringLiteral("pending"), true);
    auto second = repo->detail.held(FetchedOrder{sub5Full});

    bloc->add(E::SelectOrder{main5});
    // Both selections have the number 5 and differ in kind. A check of the selected id alone would
    // therefore accept the older answer.
    bloc->add(E::SelectOrder{sub5});
    settle();
    // The kinds differ, so these requests are not shared, unlike two loads of the same order.
    ASSERT_EQ(repo->detailCalls.size(), 2u);

    // Releasing the older answer first gives it the chance to patch main order 5 if its handler
    // were still running.
    first->release();
    settle();
    // The older handler would have found id 5 still selected; it was cancelled instead.
    EXPECT_EQ(bloc->state().all.tabList(QStringLiteral("all")).itemsOrEmpty(), (QList<OrderPtr>{main5, sub5}));
    second->release();
    settle();
    EXPECT_EQ(bloc->state().all.tabList(QStringLiteral("all")).itemsOrEmpty(), (QList<OrderPtr>{main5, sub5Full}));
    EXPECT_EQ(bloc->state().all.selectedOrderType, OrderType::subOrder);
}

TEST_F(OrdersBlocTest, SelectingAnOnSiteOrderSeedsTheSplitChoicesOnce)
{
    auto bloc = makeBloc();
    // The last argument is the shipping method. On-site delivery is what makes a selection fetch
    // the locations and driver counts for a split.
    const OrderPtr onSite = mainOrder(8, QStringLiteral("placed"), false, QStringLiteral("On Site Delivery"));
    // Two answers are queued because the order stays a summary, and the test selects it twice.
    repo->detail.answer(FetchedOrder{onSite});
    repo->detail.answer(FetchedOrder{onSite});
    bloc->add(E::SelectOrder{onSite});
    settle();
    EXPECT_EQ(receivingCalls, 1);
    EXPECT_EQ(driverCountCalls, 1);
    // Both seeds hold one option, matching the single entry that each prefetch function returned.
    EXPECT_EQ(bloc->state().receivingLocationSeeds.size(), 1);
    EXPECT_EQ(bloc->state().driverCountSeeds.size(), 1);
    bloc->add(E::SelectOrder{onSite});
    settle();
    // Locations already in the state are reused. Driver counts are asked for again, so the second
    // selection raises just that counter, from 1 to 2.
    EXPECT_EQ(receivingCalls, 1) << "seeded once";
    EXPECT_EQ(driverCountCalls, 2) << "counts are fetched again";
}

TEST_F(OrdersBlocTest, AssignDriverFillsOnlyTheAssignFlowAndResendOnlyTheResendFlow)
{
    auto bloc = makeBloc();
    const OrderPtr sub = subOrder(4, QStringLiteral("waiting for assignment"));
    loadTab(*bloc, OrderDataset::all, QStringLiteral("all"), {sub});
    // The answer's order is new to the state, so finding it in both the flow and the list shows
    // that one answer updated the two places.
    const OrderPtr assigned = subOrder(4, QStringLiteral("assignment"), true);
    repo->operation.answer(updated(assigned));
    bloc->add(E::AssignDriver{AssignDriverParams{QJsonObject{{"sub_order_id", 4}, {"driver_id", 9}}}, QStringLiteral("waiting for assignment")});
    settle();
    EXPECT_EQ(repo->operationCalls, std::vector<QString>{QStringLiteral("assign #4")});
    const OperationFlow& assign = bloc->state().drivers.assign;
    EXPECT_TRUE(assign.isLoaded());
    // The assign flow has a slot of its own, so it needs no key to say which operation it belongs
    // to. The scope's shared action slot has to stay idle.
    EXPECT_FALSE(assign.action()) << "no action key";
    EXPECT_EQ(assign.updatedOrder(), assigned);
    EXPECT_TRUE(bloc->state().all.action.isIdle());
    EXPECT_EQ(bloc->state().all.tabList(QStringLiteral("all")).itemsOrEmpty(), QList<OrderPtr>{assigned});

    // A full copy taken before the resend, to compare everything that the resend must leave alone.
    const OrdersState before = bloc->state();
    // The answer carries an order and counts on purpose. A resend must take the message and ignore
    // both, or order 4 would change in the list.
    repo->operation.answer(updated(subOrder(4, QStringLiteral("complete")), StatusCounts{{"pending", 1}}));
    bloc->add(E::ResendOtp{4});
    settle();
    const OperationFlow& resend = bloc->state().resendFlow;
    ASSERT_TRUE(resend.isLoaded());
    EXPECT_EQ(resend.message()->message->en, QStringLiteral("Done"));
    EXPECT_FALSE(resend.updatedOrder());
    EXPECT_FALSE(resend.action());
    // Putting the old resend flow back into a copy leaves the rest of the state to one comparison,
    // so a change anywhere else fails the test.
    OrdersState withoutResend = bloc->state();
    withoutResend.resendFlow = before.resendFlow;
    EXPECT_EQ(withoutResend, before) << "a resend changes no list, count or scope action";
}

TEST_F(OrdersBlocTest, ACompletionMovesTheOrderAndReplacesBothCounts)
{
    auto bloc = makeBloc();
    const OrderPtr ready = mainOrder(31, QStringLiteral("ready for pickup"), false, QStringLiteral("Store Pickup"));
    // The tab starts with one row and a total of 1, so a completion has to bring both to 0.
    loadTab(*bloc, OrderDataset::all, QStringLiteral("ready"), {ready}, cursors(std::nullopt, std::nullopt, 1));

    // The refused attempt comes first to show that a failure leaves the row in place and does not
    // block a second attempt.
    repo->operation.answer(fail(backendRefused()));
    bloc->add(E::CompleteOrder{CompleteOrderParams{31, QStringLiteral("4821")}, QStringLiteral("ready for pickup")});
    settle();
    ASSERT_TRUE(bloc->state().all.action.isFailure());
    EXPECT_EQ(bloc->state().all.action.failure()->exception.message().en, QStringLiteral("Wrong code"));
    EXPECT_EQ(bloc->state().all.tabList(QStringLiteral("ready")).itemsOrEmpty(), QList<OrderPtr>{ready});

    const OrderPtr done = mainOrder(31, QStringLiteral("complete"), true);
    // Counts for both kinds come with the answer. The delivered tab takes complete 1, sub-orders
    // take pending 2, and the mixed all becomes 1 + 2 = 3.
    repo->operation.answer(updated(done, StatusCounts{{"complete", 1}}, StatusCounts{{"pending", 2}}));
    bloc->add(E::CompleteOrder{CompleteOrderParams{31, QStringLiteral("4821")}, QStringLiteral("ready for pickup")});
    settle();
    EXPECT_EQ(repo->completions.back().otp, QStringLiteral("4821")) << "the code reached the backend";
    const OperationFlow& action = bloc->state().all.action;
    ASSERT_TRUE(action.isLoaded());
    // The scope's action slot is shared by several operations, so the key says which of them the
    // result belongs to.
    EXPECT_EQ(action.action(), QStringLiteral("complete"));
    const OrderList readyList = bloc->state().all.tabList(QStringLiteral("ready"));
    EXPECT_TRUE(readyList.itemsOrEmpty().isEmpty());
    EXPECT_EQ(totalOf(readyList, OrderType::order), 0);
    EXPECT_EQ(bloc->state().orders.counts.value(QStringLiteral("delivered")), 1);
    EXPECT_EQ(bloc->state().subOrders.counts.value(QStringLiteral("pending")), 2);
    EXPECT_EQ(bloc->state().all.counts.value(QStringLiteral("all")), 3);
    // The entered code goes to the backend but must stay out of the state's text form, which may
    // end up in logs or test output.
    EXPECT_FALSE(bloc->state().toString().contains(QStringLiteral("4821")));
}

// A split answers with the main order only; the sub-orders it made show in the dataset counts
// at once, from the answer's counts.
TEST_F(OrdersBlocTest, ASplitsAnswerMovesTheDatasetCountsAtOnce)
{
    auto bloc = makeBloc();
    const OrderPtr pending = mainOrder(40, QStringLiteral("pending"), false, QStringLiteral("On Site Delivery"));
    // One order is listed, and the page totals are 1 order and 2 sub-orders. The sub-orders
    // dataset therefore has a count although its own list was not loaded.
    loadTab(*bloc, OrderDataset::all, QStringLiteral("all"), {pending}, cursors(std::nullopt, std::nullopt, 1, 2));
    ASSERT_EQ(bloc->state().dataSetCount(OrderDataset::subOrders), 2);

    // The answer gives no all key, so it has to be derived from the statuses: 2 + 3 = 5 sub-orders
    // and 1 order, which makes 6 in the mixed dataset. The old 2 is replaced, not added to.
    repo->operation.answer(updated(mainOrder(40, QStringLiteral("processing"), false, QStringLiteral("On Site Delivery")),
                                   StatusCounts{{"processing", 1}}, StatusCounts{{"sub-pending", 2}, {"pending", 3}}));
    bloc->add(E::CreateSubOrders{CreateSubOrdersParams{40, {}}, QStringLiteral("pending")});
    settle();
    ASSERT_TRUE(bloc->state().all.action.isLoaded());
    EXPECT_EQ(bloc->state().dataSetCount(OrderDataset::subOrders), 5);
    EXPECT_EQ(bloc->state().dataSetCount(OrderDataset::orders), 1);
    EXPECT_EQ(bloc->state().dataSetCount(OrderDataset::all), 6);
    EXPECT_EQ(bloc->state().subOrders.counts.value(QStringLiteral("all")), 5);
}

// The answer of an operation belongs to the dataset where it was started.
TEST_F(OrdersBlocTest, AnOperationEndsInTheScopeWhereItStarted)
{
    auto bloc = makeBloc();
    const OrderPtr processing = mainOrder(12, QStringLiteral("processing"));
    loadTab(*bloc, OrderDataset::all, QStringLiteral("all"), {processing});
    // Order 12 is listed in both datasets, so the order alone cannot tell the bloc which scope
    // started the operation.
    loadTab(*bloc, OrderDataset::orders, QStringLiteral("all"), {processing});
    // The answer is held so that the dataset can be switched while the operation is still running.
    auto hold = repo->operation.held(updated(mainOrder(12, QStringLiteral("ready for pickup"), true)));

    bloc->add(E::SetOrderReadyForPickup{12, QStringLiteral("processing")});
    settle();
    ASSERT_TRUE(bloc->state().all.action.isLoading());
    bloc->add(E::SelectDataset{OrderDataset::orders});
    settle();
    // Orders is the active dataset by now. Writing the result to the active scope would leave the
    // mixed scope loading and give orders a result it did not ask for.
    hold->release();
    settle();

    EXPECT_TRUE(bloc->state().all.action.isLoaded()) << "left loading: " << bloc->state().all.action.toString().toStdString();
    EXPECT_EQ(bloc->state().all.action.action(), QStringLiteral("ready_for_pickup"));
    EXPECT_TRUE(bloc->state().orders.action.isIdle()) << "the dataset shown at the answer started nothing";
}

TEST_F(OrdersBlocTest, AnEscapedErrorFailsTheOperationThatWasRunning)
{
    auto bloc = makeBloc();
    loadTab(*bloc, OrderDataset::all, QStringLiteral("all"), {mainOrder(3, QStringLiteral("processing"))});
    // The repository call throws instead of returning a failure, so the error leaves the normal
    // result path. The operation must still end, or its action would keep showing as loading.
    repo->operation.throwing();
    bloc->add(E::ReturnOrder{3, QStringLiteral("complete")});
    settle();
    ASSERT_TRUE(bloc->state().all.action.isFailure()) << bloc->state().all.action.toString().toStdString();
    // The return runs in the scope's action slot, so its error must not be put on the separate
    // assign flow.
    EXPECT_TRUE(bloc->state().drivers.assign.isIdle());

    // The same rule holds for a list load: the thrown error has to end up in the tab that was
    // loading.
    repo->orders.throwing();
    bloc->add(E::LoadTab{OrderDataset::subOrders, QStringLiteral("pending"), false});
    settle();
    EXPECT_TRUE(bloc->state().subOrders.tabList(QStringLiteral("pending")).isError());
}

TEST_F(OrdersBlocTest, LiveChangesArriveThroughTheServiceAndStopAtClose)
{
    auto bloc = makeBloc();
    const OrderPtr pending = mainOrder(7, QStringLiteral("pending"));
    // Order 7 is second here, so its arrival at the front shows that the live change was applied.
    loadTab(*bloc, OrderDataset::all, QStringLiteral("all"), {mainOrder(6, QStringLiteral("pending")), pending});
    const OrderPtr moved = mainOrder(7, QStringLiteral("processing"), true);
    // The fields are the feed type, the old status, the record, its id and the counts. A count of
    // processing 1 fills the orders scope even though the mixed list is on show.
    realtime->emitMessage(OrderRealtimeMessage{QStringLiteral("flutter-order-updated"), QStringLiteral("pending"), moved, 7,
                                               StatusCounts{{"processing", 1}}});
    settle();
    EXPECT_EQ(bloc->state().all.tabList(QStringLiteral("all")).itemsOrEmpty().front(), moved);
    EXPECT_EQ(bloc->state().orders.counts.value(QStringLiteral("processing")), 1);

    // This request is still open when the bloc closes, which checks that a late answer is dropped
    // as well as a late live message.
    auto hold = repo->orders.held(response({mainOrder(1, QStringLiteral("pending"))}));
    bloc->add(E::LoadTab{OrderDataset::orders, QStringLiteral("pending"), false});
    settle();
    ASSERT_TRUE(bloc->state().orders.tabList(QStringLiteral("pending")).isLoading());
    // The copy is taken while the tab is loading, and that is how the state must remain after the
    // close.
    const OrdersState atClose = bloc->state();
    int published = 0;
    QObject::connect(bloc.get(), &BlocBase::stateChanged, [&] { ++published; });
    bloc->close();
    // Closing has to remove the subscription at once, before settle() runs, because the service is
    // shared and outlives the bloc.
    EXPECT_FALSE(realtime->hasListeners());
    realtime->emitMessage(OrderRealtimeMessage{QStringLiteral("flutter-order-deleted"), QStringLiteral("processing"), nullptr, 7, std::nullopt});
    hold->release();
    settle();
    EXPECT_EQ(published, 0);
    EXPECT_EQ(bloc->state(), atClose);
}

TEST_F(OrdersBlocTest, FramesOfOneTurnReachTheScreensAsOneStateWithEveryFramesEffect)
{
    auto bloc = makeBloc();
    loadTab(*bloc, OrderDataset::all, QStringLiteral("all"),
            {mainOrder(5, QStringLiteral("pending")), mainOrder(6, QStringLiteral("pending")), mainOrder(7, QStringLiteral("pending"))});
    // The count starts after the tab load, so it covers the publications caused by the live frames
    // alone.
    int published = 0;
    QObject::connect(bloc.get(), &BlocBase::stateChanged, [&] { ++published; });
    const OrderPtr moved = mainOrder(7, QStringLiteral("processing"), true);
    const OrderPtr fresh = mainOrder(9, QStringLiteral("pending"), true);
    const QString updated = QStringLiteral("flutter-order-updated");
    // Four frames in one turn: a move, a deletion, a new order and a last count that replaces the first.
    realtime->emitMessage(OrderRealtimeMessage{updated, QStringLiteral("pending"), moved, 7, StatusCounts{{"processing", 1}}});
    realtime->emitMessage(OrderRealtimeMessage{QStringLiteral("flutter-order-deleted"), QStringLiteral("pending"), nullptr, 6, std::nullopt});
    realtime->emitMessage(OrderRealtimeMessage{QStringLiteral("flutter-order-created"), QString(), fresh, 9, std::nullopt});
    // A frame without record and id changes no list and brings just counts. Its processing 2 has
    // to replace the 1 from the first frame, which shows that the frames are applied in order.
    realtime->emitMessage(OrderRealtimeMessage{updated, QString(), nullptr, std::nullopt, StatusCounts{{"processing", 2}}});
    settle();
    // The frames arrive without a settle() between them, so the bloc can gather their effects and
    // notify its listeners once.
    EXPECT_EQ(published, 1);

    // The same frames one turn each give the state the batch gave.
    auto single = makeBloc();
    loadTab(*single, OrderDataset::all, QStringLiteral("all"),
            {mainOrder(5, QStringLiteral("pending")), mainOrder(6, QStringLiteral("pending")), mainOrder(7, QStringLiteral("pending"))});
    // Both blocs listen to the same service. The first one is closed so that the replay below does
    // not apply the frames to it a second time.
    bloc->close();
    for (const OrderRealtimeMessage& m :
         {OrderRealtimeMessage{updated, QStringLiteral("pending"), moved, 7, StatusCounts{{"processing", 1}}},
          OrderRealtimeMessage{QStringLiteral("flutter-order-deleted"), QStringLiteral("pending"), nullptr, 6, std::nullopt},
          OrderRealtimeMessage{QStringLiteral("flutter-order-created"), QString(), fresh, 9, std::nullopt},
          OrderRealtimeMessage{updated, QString(), nullptr, std::nullopt, StatusCounts{{"processing", 2}}}}) {
        realtime->emitMessage(m);
        // Settling after each frame gives it a turn of its own, which is the difference from the
        // batch above.
        settle();
    }
    // The two blocs were loaded from separately built orders, so the comparison uses text: tab,
    // number and status in list order, then the counts. The query lists are not part of it.
    auto shown = [](const OrdersState& st) {
        QStringList out;
        for (const DatasetScope* scope : {&st.all, &st.orders, &st.subOrders}) {
            for (const QString& tab : {QStringLiteral("all"), QStringLiteral("pending"), QStringLiteral("processing")})
                for (const OrderPtr& o : scope->tabList(tab).itemsOrEmpty())
                    out << tab + QLatin1Char(':') + QString::number(o->id) + QLatin1Char(':') + o->status;
            out << describeCounts(scope->counts);
        }
        return out;
    };
    const QStringList one = shown(single->state());
    // The exact content is checked on one bloc first, because two equally wrong states would also
    // compare equal.
    EXPECT_FALSE(one.join(u' ').contains(QStringLiteral("all:6:")));
    EXPECT_TRUE(one.join(u' ').contains(QStringLiteral("all:9:pending")));
    EXPECT_TRUE(one.join(u' ').contains(QStringLiteral("all:7:processing")));
    EXPECT_EQ(single->state().orders.counts.value(QStringLiteral("processing")), 2);
    EXPECT_EQ(shown(bloc->state()), one);
    EXPECT_EQ(bloc->state().dataSetCount(OrderDataset::orders), single->state().dataSetCount(OrderDataset::orders));
}

TEST_F(OrdersBlocTest, DriverPagesFollowTheNextLinkWithTheStoredSearch)
{
    auto bloc = makeBloc();
    const DriverEntity sami{11, std::nullopt, QStringLiteral("Sami"), std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    const DriverEntity huda{12, std::nullopt, QStringLiteral("Huda"), std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    const QString next = QStringLiteral("https://acme.example.test/api/location/drivers?page=2");
    // The paging of a driver list is a link to the next page, not a cursor. A page without a link
    // is the last one.
    repo->drivers.answer(Paginated<DriverEntity>{{sami}, std::make_shared<net::UrlMeta>(next)});
    bloc->add(E::GetDrivers{QStringLiteral("sa"), true});
    settle();
    ASSERT_EQ(repo->driverCalls.size(), 1u);
    // The flag true asks for the first page, which is built from the page size of 15 and the
    // search text.
    EXPECT_EQ(repo->driverCalls[0], PageRequest::first({}, 15, QStringLiteral("sa")));
    EXPECT_EQ(bloc->state().drivers.query, QStringLiteral("sa"));

    repo->drivers.answer(Paginated<DriverEntity>{{huda}, std::make_shared<net::UrlMeta>(std::nullopt)});
    // The flag false asks for the next page. Its empty text must not overwrite the stored search
    // "sa".
    bloc->add(E::GetDrivers{QString(), false});
    settle();
    ASSERT_EQ(repo->driverCalls.size(), 2u);
    EXPECT_EQ(repo->driverCalls[1].url, next);
    EXPECT_EQ(repo->driverCalls[1].search, QStringLiteral("sa")) << "the next page keeps the stored search";
    // The next page is appended behind the first, which keeps the order of the backend.
    EXPECT_EQ(bloc->state().drivers.list.itemsOrEmpty(), (QList<DriverEntity>{sami, huda}));

    // The last page had no link, so this event has nothing to follow and must not start again from
    // the first page.
    bloc->add(E::GetDrivers{QString(), false});
    settle();
    EXPECT_EQ(repo->driverCalls.size(), 2u) << "the list has reached its end";

    repo->drivers.answer(fail(backendRefused()));
    // The flag true starts over even though the list had reached its end. Unlike a failed next
    // page of orders, a failed first page turns the list into an error.
    bloc->add(E::GetDrivers{QString(), true});
    settle();
    EXPECT_EQ(repo->driverCalls.size(), 3u);
    EXPECT_TRUE(bloc->state().drivers.list.isError()) << "a failed first page shows its failure";
}

// Just the key is set, because that is what decides whether a filter belongs to orders, to
// sub-orders or to both.
dynamic_form::DynamicFilterField filterField(const char* key)
{
    dynamic_form::DynamicFilterField field;
    field.key = QString::fromLatin1(key);
    return field;
}

TEST_F(OrdersBlocTest, TheMixedListAsksForTheKindItsFiltersBelongTo)
{
    auto bloc = makeBloc();
    // The first list holds the order fields and the second the sub-order fields. City is in both,
    // so it says nothing about the kind.
    repo->config.answer(OrderConfigEntity({filterField("filters[payment]"), filterField("filters[city]")},
                                          {filterField("filters[driver]"), filterField("filters[city]")}, {}, {}));
    bloc->add(E::LoadConfig{});
    settle();
    ASSERT_EQ(bloc->state().configStatus, SchemaStatus::loaded);

    struct Case {
        const char* name;
        FilterValues values;
        QString type;
    };
    // The kind is narrowed when the filters used belong to one side: driver gives sub_order and
    // payment gives order. Filters from both sides, or one known to both, leave it at all. An
    // order_type value overrides this, even beside a driver filter.
    const QList<Case> cases{
        {"sub-order fields only", {{"filters[driver]", 9}}, QStringLiteral("sub_order")},
        {"order fields only", {{"filters[payment]", "cash"}}, QStringLiteral("order")},
        {"both kinds", {{"filters[payment]", "cash"}, {"filters[driver]", 9}}, QStringLiteral("all")},
        {"a field both lists have", {{"filters[city]", "Riyadh"}}, QStringLiteral("all")},
        {"explicit type wins", {{"filters[driver]", 9}, {"order_type", "order"}}, QStringLiteral("order")},
    };
    // One bloc serves all cases, so new filters have to replace the old ones. If driver were kept
    // from the first case, the second would ask for all instead of order.
    for (const Case& c : cases) {
        repo->orders.answer(response({}));
        bloc->add(E::SetFilters{c.values});
        settle();
        ASSERT_FALSE(repo->orderCalls.empty()) << c.name;
        EXPECT_EQ(repo->orderCalls.back().type, c.type) << c.name;
        // The order_type value chooses the request's type and must not be sent a second time as a
        // filter.
        EXPECT_FALSE(repo->orderCalls.back().filters.contains(QStringLiteral("order_type"))) << c.name;
    }
}

TEST_F(OrdersBlocTest, ALoadWritesIntoTheSlotItStartedFor)
{
    auto bloc = makeBloc();
    // The sub-orders request gets the held answer because it is made first. The answer queued
    // later goes to the mixed dataset.
    auto hold = repo->orders.held(response({subOrder(3, QStringLiteral("pending"))}));
    bloc->add(E::SelectDataset{OrderDataset::subOrders});
    settle();
    ASSERT_TRUE(bloc->state().subOrders.tabList(QStringLiteral("all")).isLoading());
    EXPECT_EQ(repo->orderCalls.back().type, QStringLiteral("sub_order"));
    repo->orders.answer(response({mainOrder(1, QStringLiteral("pending"))}));
    bloc->add(E::SelectDataset{OrderDataset::all});
    settle();
    // The mixed dataset is on show by now, so a handler that looked up the active dataset at this
    // point would write sub-order 3 into the wrong list.
    hold->release();
    settle();
    EXPECT_EQ(idsOf(bloc->state().subOrders.tabList(QStringLiteral("all"))), QList<qint64>{3});
    EXPECT_EQ(idsOf(bloc->state().all.tabList(QStringLiteral("all"))), QList<qint64>{1});
}

TEST_F(OrdersBlocTest, ASeededSearchShowsTheGivenPageAndItsCounts)
{
    auto bloc = makeBloc();
    // The page is found elsewhere and handed over with the event, so the bloc has to show it
    // without a request of its own.
    auto seed = std::make_shared<OrderResponseEntity>(
        response({mainOrder(1, QStringLiteral("pending")), subOrder(2, QStringLiteral("pending"))}, {}, StatusCounts{{"pending", 1}}));
    bloc->add(E::SeedSearched{QStringLiteral("0555"), seed});
    settle();
    EXPECT_TRUE(repo->orderCalls.empty());
    EXPECT_EQ(bloc->state().all.search, QStringLiteral("0555"));
    // The rows are read through currentList(), which shows that the seeded page became the query
    // result of the mixed scope.
    EXPECT_EQ(idsOf(bloc->state().all.currentList()), (QList<qint64>{1, 2}));
    EXPECT_EQ(bloc->state().orders.counts.value(QStringLiteral("pending")), 1) << "counts apply although a search is set";
}

} // namespace

namespace {

// Builds a live message around an existing order, which must not be null. With no old status
// given, the message does not say which tab the order left.
OrderRealtimeMessage liveUpdate(OrderPtr order, const QString& oldStatus = {}, const char* type = "flutter-order-updated")
{
    // The id is read before the order is moved into the message, since the pointer can no longer
    // be used after that.
    const qint64 id = order->id;
    return OrderRealtimeMessage{QString::fromLatin1(type), oldStatus, std::move(order), id, std::nullopt};
}

// A deletion has no record, so the id and the feed type are all that identify the order, and the
// old status tells where it was.
OrderRealtimeMessage liveDeletion(qint64 id, const QString& oldStatus)
{
    return OrderRealtimeMessage{QStringLiteral("flutter-order-deleted"), oldStatus, nullptr, id, std::nullopt};
}

// Gives no value both for a list without order paging and for paging without a total. Comparing
// the result with a number therefore fails in either case instead of reading through a null
// pointer.
std::optional<qint64> ordersTotalOf(const OrderList& list)
{
    const auto* meta = dynamic_cast<const OrderPaginationEntity*>(list.meta().get());
    return meta ? meta->ordersTotal : std::nullopt;
}

} // namespace

// Rows and totals change while a next page is under way. The page must be merged into the list as
// it is on arrival, because the list from the time of the request would bring back deleted rows
// and lose new ones.
TEST_F(OrdersBlocTest, ANextPageLandsOnTheListAsItIsWhenItArrives)
{
    const QString all = QStringLiteral("all");
    const auto pending = [](qint64 id) { return mainOrder(id, QStringLiteral("pending")); };
    struct Case {
        const char* name;
        // Runs after the request has started and before its answer is released.
        std::function<void(OrdersBloc&, FakeOrdersRepository&, OrdersRealtimeService&)> meanwhile;
        OrderPaginationEntity page2; // the next page's own paging
        // The expected numbers in list order: live arrivals in front, then the rows that were
        // loaded, then the new rows of the page.
        QList<qint64> ids;
        std::optional<qint64> total;
        bool loadingMore = false;
    };
    // The list starts as 1, 2, 3 with a total of 3, and the page brings 3, 4, 5. One deletion and
    // one arrival leave the total at 3, an arrival alone makes it 4, and a total in the page
    // itself wins with 7. Order 4, when it came live first, keeps its front place and is skipped
    // in the page.
    const std::vector<Case> cases{
        {"nothing happens", [](auto&, auto&, auto&) {}, cursors(std::nullopt, std::nullopt), {1, 2, 3, 4, 5}, 3},
        {"#2 deleted and #9 new while the page loads",
         [&](OrdersBloc&, FakeOrdersRepository&, OrdersRealtimeService& live) {
             live.emitMessage(liveDeletion(2, QStringLiteral("pending")));
             live.emitMessage(liveUpdate(pending(9)));
         },
         cursors(std::nullopt, std::nullopt), {9, 1, 3, 4, 5}, 3},
        {"#9 new while the page loads, the total counts it", [&](auto&, auto&, OrdersRealtimeService& live) {
             live.emitMessage(liveUpdate(pending(9)));
         },
         cursors(std::nullopt, std::nullopt), {9, 1, 2, 3, 4, 5}, 4},
        {"the page's own total is the newest", [&](auto&, auto&, OrdersRealtimeService& live) {
             live.emitMessage(liveUpdate(pending(9)));
         },
         cursors(std::nullopt, std::nullopt, 7), {9, 1, 2, 3, 4, 5}, 7},
        {"#4 arrived live before its page: listed once", [&](auto&, auto&, OrdersRealtimeService& live) {
             live.emitMessage(liveUpdate(pending(4)));
         },
         cursors(std::nullopt, std::nullopt), {4, 1, 2, 3, 5}, 4},
        {"a refresh finishing meanwhile is kept",
         [&](OrdersBloc& bloc, FakeOrdersRepository& repo, auto&) {
             // The refresh replaces the list and its cursor, so the page asked with the old cursor
             // no longer continues it. The late rows must be dropped, leaving order 8 and the
             // total 1.
             repo.orders.answer(response({pending(8)}, cursors(QStringLiteral("r2"), std::nullopt, 1)));
             bloc.add(E::LoadTab{OrderDataset::all, QStringLiteral("all"), true});
         },
         cursors(std::nullopt, std::nullopt), {8}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new repository for each case keeps unused answers and recorded calls out of the next
        // one. It has to be in place before makeBloc() reads it.
        repo = std::make_shared<FakeOrdersRepository>();
        auto bloc = makeBloc();
        loadTab(*bloc, OrderDataset::all, all, {pending(1), pending(2), pending(3)}, cursors(QStringLiteral("o2"), std::nullopt, 3));
        auto hold = repo->orders.held(response({pending(3), pending(4), pending(5)}, c.page2));
        bloc->add(E::LoadMore{});
        settle();
        // Makes sure that the page is really still open. Otherwise the steps below would run after
        // the merge and test nothing.
        ASSERT_TRUE(bloc->state().all.tabList(all).isLoadingMore());
        c.meanwhile(*bloc, *repo, *realtime);
        // The change made meanwhile has to be fully applied before the page is released, or the
        // order of the two would be left open.
        settle();
        hold->release();
        settle();
        const OrderList list = bloc->state().all.tabList(all);
        EXPECT_EQ(idsOf(list), c.ids);
        EXPECT_EQ(ordersTotalOf(list), c.total);
        // The loading mark has to go in all cases, including the one where the page is dropped.
        EXPECT_EQ(list.isLoadingMore(), c.loadingMore);
    }
}

TEST_F(OrdersBlocTest, ADetailAnswerAskedBeforeALiveChangeDoesNotUndoItsStatus)
{
    const QString all = QStringLiteral("all");
    struct Case {
        const char* name;
        // Builds the event that asks for the detail, so both ways of asking run through the same
        // race.
        std::function<E::Variant(const OrderPtr&)> ask;
    };
    const std::vector<Case> cases{
        {"selecting the order", [](const OrderPtr& o) { return E::Variant{E::SelectOrder{o}}; }},
        {"loading its detail", [](const OrderPtr& o) { return E::Variant{E::LoadOrderDetail{5, QStringLiteral("order"), o}}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        repo = std::make_shared<FakeOrdersRepository>();
        auto bloc = makeBloc();
        const OrderPtr summary = mainOrder(5, QStringLiteral("pending"));
        loadTab(*bloc, OrderDataset::all, all, {summary});
        // The held answer still says pending. It was asked before the live change, so it is older
        // although it arrives later.
        auto hold = repo->detail.held(FetchedOrder{mainOrder(5, QStringLiteral("pending"), true)});
        bloc->add(E::LoadOrderDetail{5, QStringLiteral("order"), summary}); // the detail on show
        // The request for order 5 is already open here, so this event can share it and one held
        // answer is enough.
        bloc->add(c.ask(summary));
        settle();
        const OrderPtr moved = mainOrder(5, QStringLiteral("processing"), true);
        // The live record arrives between the request and its answer, and is the newer of the two.
        realtime->emitMessage(liveUpdate(moved, QStringLiteral("pending")));
        settle();
        hold->release();
        settle();
        // The late answer must not put the pending record back into the list.
        EXPECT_EQ(bloc->state().all.tabList(all).itemsOrEmpty(), QList<OrderPtr>{moved});
        EXPECT_EQ(bloc->state().all.tabList(QStringLiteral("processing")).itemsOrEmpty().size(), 0) << "not loaded";
        ASSERT_TRUE(bloc->state().detail.order);
        EXPECT_EQ(bloc->state().detail.order->status, QStringLiteral("processing"));
        // Setting the older status aside must still end the load, or the detail would keep showing
        // as loading.
        EXPECT_FALSE(bloc->state().detail.loading);
    }

    // An answer asked after the change is newer and is shown.
    repo = std::make_shared<FakeOrdersRepository>();
    auto bloc = makeBloc();
    loadTab(*bloc, OrderDataset::all, all, {mainOrder(5, QStringLiteral("pending"))});
    // The live change is settled before the order is selected, so the request below starts later
    // and its answer counts as newer. This keeps the rule from rejecting all answers once a live
    // change was seen.
    realtime->emitMessage(liveUpdate(mainOrder(5, QStringLiteral("processing")), QStringLiteral("pending")));
    settle();
    const OrderPtr answer = mainOrder(5, QStringLiteral("ready for pickup"), true);
    repo->detail.answer(FetchedOrder{answer});
    bloc->add(E::SelectOrder{mainOrder(5, QStringLiteral("processing"))});
    settle();
    EXPECT_EQ(bloc->state().all.tabList(all).itemsOrEmpty(), QList<OrderPtr>{answer});
}

// The record's own kind picks the lists, whatever the feed's type text says. Deletions have no
// record and are the case where the text has to decide.
TEST_F(OrdersBlocTest, ARecordGoesToTheListsOfItsOwnKindWhicheverFeedBroughtIt)
{
    struct Case {
        const char* name;
        OrderPtr record;
        const char* feedType;
        bool inOrders;
        bool inSubOrders;
    };
    const std::vector<Case> cases{
        {"a sub-order on the order feed", subOrder(4, QStringLiteral("pending"), true), "flutter-order-updated", false, true},
        {"a sub-order on its own feed", subOrder(4, QStringLiteral("pending"), true), "flutter-suborder-updated", false, true},
        {"an order on the order feed", mainOrder(4, QStringLiteral("pending"), true), "flutter-order-updated", true, false},
        {"an order on the sub-order feed", mainOrder(4, QStringLiteral("pending"), true), "flutter-suborder-updated", true,
         false},
    };
    const QString pendingTab = QStringLiteral("pending");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        repo = std::make_shared<FakeOrdersRepository>();
        auto bloc = makeBloc();
        // Both datasets start with one loaded row and a total of 1, so an order put on the wrong
        // side shows in the rows, and for the orders list also in its total.
        loadTab(*bloc, OrderDataset::orders, pendingTab, {mainOrder(1, QStringLiteral("pending"))}, cursors(std::nullopt, std::nullopt, 1));
        loadTab(*bloc, OrderDataset::subOrders, pendingTab, {subOrder(2, QStringLiteral("pending"))}, cursors(std::nullopt, std::nullopt, std::nullopt, 1));
        // The feed's counts are of the feed's kind.
        realtime->emitMessage(OrderRealtimeMessage{QString::fromLatin1(c.feedType), QString(), c.record, 4,
                                                   StatusCounts{{"pending", 40}}});
        settle();
        const auto listed = [&](OrderDataset d) {
            return idsOf(bloc->state().scopeOf(d).tabList(pendingTab)).contains(4);
        };
        EXPECT_EQ(listed(OrderDataset::orders), c.inOrders);
        EXPECT_EQ(listed(OrderDataset::subOrders), c.inSubOrders);
        const auto* orderMeta = dynamic_cast<const OrderPaginationEntity*>(
            bloc->state().orders.tabList(pendingTab).meta().get());
        ASSERT_TRUE(orderMeta);
        // Order 4 was not listed before, so it raises the total from 1 to 2 when it belongs here
        // and leaves it at 1 otherwise.
        EXPECT_EQ(orderMeta->ordersTotal, c.inOrders ? 2 : 1);
        const bool feedIsSub = QString::fromLatin1(c.feedType).contains(QLatin1String("sub"));
        // The counts follow the feed and not the record. For a sub-order on the order feed, the 40
        // must therefore not appear in the sub-orders counts.
        const bool countsApply = feedIsSub == c.inSubOrders;
        const OrderDataset own = c.inSubOrders ? OrderDataset::subOrders : OrderDataset::orders;
        // Comparing with 40 first and then with the flag covers both outcomes in one line: the
        // count must be 40 when feed and record agree, and something else when they do not.
        EXPECT_EQ(bloc->state().scopeOf(own).counts.value(pendingTab) == 40, countsApply);
    }
}

TEST_F(OrdersBlocTest, AFinishedDetailRequestIsNotReusedForTheSameOrder)
{
    auto bloc = makeBloc();
    repo->detail.answer(FetchedOrder{mainOrder(5, QStringLiteral("pending"), true)});
    bloc->add(E::LoadOrderDetail{5, QStringLiteral("order"), mainOrder(5, QStringLiteral("pending"))});
    settle();
    repo->detail.answer(FetchedOrder{mainOrder(6, QStringLiteral("pending"), true)});
    // Loading order 6 in between takes order 5 off the detail. Otherwise the full order on show
    // would answer the third load without a request.
    bloc->add(E::LoadOrderDetail{6, QStringLiteral("order"), mainOrder(6, QStringLiteral("pending"))});
    settle();
    const OrderPtr later = mainOrder(5, QStringLiteral("ready for pickup"), true);
    repo->detail.answer(FetchedOrder{later});
    // The earlier request for order 5 has finished, so its old pending answer must not be handed
    // out again.
    bloc->add(E::LoadOrderDetail{5, QStringLiteral("order"), mainOrder(5, QStringLiteral("pending"))});
    settle();
    // Three loads make three requests. Sharing applies while a request is open and ends with its
    // answer.
    EXPECT_EQ(repo->detailCalls.size(), 3u);
    EXPECT_EQ(bloc->state().detail.order, later);
}

TEST_F(OrdersBlocTest, TheDefaultSubOrderTabsAskForEveryStatusOfTheirTab)
{
    auto bloc = makeBloc();
    repo->orders.answer(response({}));
    bloc->add(E::LoadTab{OrderDataset::subOrders, QStringLiteral("processing"), true});
    settle();
    ASSERT_FALSE(repo->orderCalls.empty());
    // One tab can stand for several backend statuses. All of them have to be sent, or the
    // sub-orders with the second status would be missing from the tab.
    EXPECT_EQ(repo->orderCalls.back().filters.value(QStringLiteral("status")).toStringList(),
              (QStringList{QStringLiteral("processing"), QStringLiteral("sub processing")}));
}

TEST_F(OrdersBlocTest, ATabChoiceDropsTheSubOrderStatusFilterToo)
{
    auto bloc = makeBloc();
    bloc->add(E::SelectDataset{OrderDataset::subOrders});
    repo->orders.answer(response({}));
    settle();
    FilterValues values;
    // Sub-orders have a status filter with a key of its own, so dropping just the main-order key
    // would leave this one in conflict with the chosen tab.
    values.insert(QStringLiteral("filters[sub_order_status]"), QStringList{QStringLiteral("processing")});
    values.insert(QStringLiteral("filters[driver]"), QStringLiteral("5"));
    repo->orders.answer(response({subOrder(1, QStringLiteral("processing"))}));
    bloc->add(E::SetFilters{values});
    settle();
    repo->orders.answer(response({}));
    bloc->add(E::SelectTab{QStringLiteral("ready")});
    settle();
    const DatasetScope& scope = bloc->state().subOrders;
    EXPECT_FALSE(scope.filterValues.contains(QStringLiteral("filters[sub_order_status]")));
    // The driver filter has nothing to do with the status and has to survive the tab choice.
    EXPECT_TRUE(scope.filterValues.contains(QStringLiteral("filters[driver]")));
    // The request is checked as well as the state, because a key gone from the state could still
    // be sent if the parameters were built from older values.
    EXPECT_FALSE(repo->orderCalls.back().filters.contains(QStringLiteral("filters[sub_order_status]")));
}
