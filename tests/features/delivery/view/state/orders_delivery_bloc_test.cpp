/*
 * Drives OrdersDeliveryBloc through its events and checks the state it ends in. The fixture wires
 * the bloc to a fake repository, fake time, a live-update service and a reachability switch, and
 * records the messages and dashboard returns it asks for. A test usually loads lists, adds events,
 * lets settle() or advance() run them, and compares lists, counts, cash, selection and action
 * outcome. Many checks compare a state updated step by step with one computed afresh from the same
 * lists. The plain tests cover merging of groups, the tab and filter rules, and the message texts.
 */
#include "features/delivery/view/state/orders_delivery_bloc.h"

#include "features/delivery/data/datasources/driver_data_sources.h"
#include "features/delivery/data/repositories/driver_repositories_impl.h"
#include "support/delivery_wire_fixtures.h"
#include "support/fake_dio.h"
#include "support/fake_driver_repositories.h"
#include "support/fake_reachability.h"
#include "support/fake_time.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace tavrin;
using namespace tavrin::delivery;
using namespace tavrin::delivery::testing;
using tavrin::testing::settle;
using E = OrdersDeliveryEvent;

namespace {

// The moment given to entries by default. Changes are accepted or dropped by comparing updatedAt,
// so a test that wants a change taken as newer adds seconds to it, and one that leaves it alone
// gets a tie.
const QDateTime kT0(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC);

// The reference is the parent's: "R5" ties a sub-order to the order with id 5, whose reference
// order() builds as "R5".
SubOrder sub(qint64 id, const QString& ref, const QString& status, QDateTime at = kT0)
{
    SubOrder s;
    s.id = id;
    s.orderReferenceNumber = ref;
    s.localizedStatus = {{"en", status}};
    s.updatedAt = at;
    return s;
}

// The defaults matter to later tests: the customer's name is what the search tests look for, cash
// payment and the total of 10 feed the cash figures, and "Home Delivery" keeps the order from
// being on-site.
Order order(qint64 id, const QString& status, QDateTime at = kT0, QList<SubOrder> subs = {})
{
    Order o;
    o.id = id;
    o.referenceNumber = QStringLiteral("R%1").arg(id);
    o.localizedStatus = {{"en", status}};
    o.paymentMethod = QString::fromLatin1(kCashOnDelivery);
    o.shippingMethod = QStringLiteral("Home Delivery");
    o.totalPrice = QStringLiteral("10");
    o.updatedAt = at;
    o.customer.name = QStringLiteral("Customer %1").arg(id);
    o.subOrders = std::move(subs);
    return o;
}

// An on-site order carrying two sub-orders, a prepaid order and a cash order of an odd total.
std::tuple<Order, Order, Order> mixedOrders()
{
    // The sub-orders carry the reference R5, the same that order(5) gives itself, so a live change
    // for 51 can be matched to this order.
    Order onSite = order(5, "on the way", kT0, {sub(51, "R5", "picked up"), sub(52, "R5", "picked up")});
    onSite.shippingMethod = QStringLiteral("On Site Delivery");
    Order prepaid = order(6, "pending");
    prepaid.paymentMethod = QStringLiteral("Credit Card");
    Order odd = order(7, "pending");
    odd.totalPrice = QStringLiteral("12.35");
    return {onSite, prepaid, odd};
}

SubGroup group(const QString& ref, QList<SubOrder> subs) { return SubGroup{ref, std::move(subs)}; }

// Flattens a list in its order: an order gives its own id and a group the ids of its members. The
// sub-orders an Order carries are left out, so order 1 followed by a group of 11 and 12 reads {1,
// 11, 12}.
QList<qint64> ids(const BaseOrders& list)
{
    QList<qint64> out;
    for (const BaseOrder& e : list) {
        if (const auto* o = std::get_if<Order>(&e))
            out << o->id;
        else
            for (const SubOrder& s : std::get<SubGroup>(e).orders)
                out << s.id;
    }
    return out;
}

// One reply of the wallet history. An empty next means the last page; a URL there is what the
// following request is expected to ask for.
Wallet walletPage(QList<qint64> txIds, std::optional<QString> next, QString balance = QStringLiteral("10"))
{
    Wallet w;
    w.balance = std::move(balance);
    for (qint64 id : txIds) {
        Transaction t;
        t.transactionId = id;
        w.transactions.items << t;
    }
    w.transactions.meta = std::make_shared<const net::UrlMeta>(std::move(next));
    return w;
}

Failure refusal(const QString& en = QStringLiteral("Refused"))
{
    return Failure::ofRemoteCall(RestClientException::customBackend(L10nText{en, QString()}, 422, QJsonObject{}));
}

// The order of the members matters: the repository and the live service take the clock as they are
// built, so time stands first. The effects write into flashes and dashboards through this, and
// bloc is declared last so that it is destroyed before what it uses.
class DeliveryBlocTest : public ::testing::Test {
protected:
    std::shared_ptr<tavrin::testing::FakeTime> time = std::make_shared<tavrin::testing::FakeTime>();
    std::shared_ptr<FakeDriverRepositories> repo = std::make_shared<FakeDriverRepositories>(*time);
    std::shared_ptr<DeliveryRealtimeService> realtime = std::make_shared<DeliveryRealtimeService>(time);
    std::shared_ptr<tavrin::testing::FakeReachability> reachability = std::make_shared<tavrin::testing::FakeReachability>();
    QList<std::pair<bool, L10nText>> flashes;
    int dashboards = 0;
    std::unique_ptr<OrdersDeliveryBloc> bloc;

    // The order use cases take the repository passed in, while the two wallet ones stay on the
    // fake, whatever the caller passes.
    DeliveryUseCases useCases(std::shared_ptr<DriverOrdersRepository> orders)
    {
        DeliveryUseCases u;
        u.activeOrders = std::make_shared<ActiveOrdersUseCase>(orders);
        u.assignPartialOrder = std::make_shared<AssignPartialOrderUseCase>(orders);
        u.completeOrder = std::make_shared<CompleteOrderUseCase>(orders);
        u.markAsPaid = std::make_shared<MarkAsPaidUseCase>(orders);
        u.partialOrderUploadPod = std::make_shared<PartialOrderUploadPodUseCase>(orders);
        u.reportDeliveryIssue = std::make_shared<ReportDeliveryIssueUsecase>(orders);
        u.resendCustomerOtp = std::make_shared<ResendCustomerOtpUsecase>(orders);
        u.scanOrder = std::make_shared<ScanOrderUseCase>(orders);
        u.scanSubOrder = std::make_shared<ScanSubOrderUsecase>(orders);
        u.setOnTheWay = std::make_shared<SetOnTheWayUsecase>(orders);
        u.walletHistory = std::make_shared<WalletHistoryUseCase>(repo);
        u.walletTransfer = std::make_shared<WalletTransferUseCase>(repo);
        return u;
    }

    // SetUp calls this for the common case. A test may call it again with its own repository,
    // which replaces the bloc and its state; null means the fake one.
    void make(std::shared_ptr<DriverOrdersRepository> orders = nullptr)
    {
        DeliveryEffects effects;
        effects.flash = [this](bool isError, const L10nText& t) { flashes.append({isError, t}); };
        effects.returnToDashboard = [this] { ++dashboards; };
        bloc = std::make_unique<OrdersDeliveryBloc>(useCases(orders ? orders : repo), nullptr, realtime, reachability, time,
                                                    std::move(effects));
    }

    void SetUp() override { make(); }
    void TearDown() override { bloc.reset(); }

    // Puts the lists into the fake's reply and reloads, so the reply also stands for later reloads
    // until a test changes it. Each call adds one to the activeOrders count. The entity takes the
    // list without action before the one with action, the reverse of the parameters here.
    void load(BaseOrders withAction, BaseOrders withoutAction = {}, QList<StatusTab> statuses = {allStatusTab()})
    {
        repo->orders = OrderResponseEntity{std::nullopt, {}, std::move(withoutAction), std::move(withAction), std::move(statuses)};
        bloc->add(E::ListActiveOrders{});
        settle();
    }
    const OrdersDeliveryState& state() const { return bloc->state(); }
    // Moving the clock alone is not enough: settle() lets the work released by the due timers
    // finish before the test reads the state.
    void advance(int ms)
    {
        time->advance(ms);
        settle();
    }
};

// The second list's R group joins the first one's at its place, giving order 1, R with {1, 2},
// order 2, Q. Order 1 and sub-order 1 share an id and stay apart, since they are different kinds
// of entry.
TEST(DeliveryUnify, GroupsOfOneParentMergeAndTheRestKeepsItsPlace)
{
    const BaseOrders merged = unify({order(1, "pending"), group("R", {sub(1, "R", "x")})}, {group("R", {sub(2, "R", "x")}), order(2, "pending"), group("Q", {sub(3, "Q", "x")})});
    ASSERT_EQ(merged.size(), 4);
    EXPECT_EQ(ids(merged), (QList<qint64>{1, 1, 2, 2, 3}));
    EXPECT_EQ(std::get<SubGroup>(merged.at(1)).orders.size(), 2);
    EXPECT_EQ(referenceOf(merged.at(3)), QStringLiteral("Q"));
}

// The second frame at 100 ms starts the wait again, so the refresh is due at 400 and not at 300.
// At 399 nothing has been asked, though the preview already reads as loading.
TEST_F(DeliveryBlocTest, BurstOfLiveChangesRefreshesThePreviewOnce300msAfterTheLast)
{
    realtime->hold();
    QJsonObject payload{{"order", orderJson(5, "R5", "pending")}, {"type", "flutter-driver-order-updated"}};
    realtime->ingestOrder({{"data", payload}});
    advance(100);
    realtime->ingestOrder({{"data", payload}});
    EXPECT_TRUE(bloc->landing().loading());
    advance(299);
    EXPECT_EQ(repo->calls.value("activeOrders"), 0);
    advance(1);
    EXPECT_EQ(repo->calls.value("activeOrders"), 1);
    EXPECT_FALSE(bloc->landing().loading());
}

TEST_F(DeliveryBlocTest, ThePreviewShowsFiveOfTheKeptEntries)
{
    BaseOrders seven;
    for (int i = 1; i <= 7; ++i)
        seven << order(i, "pending");
    // The empty group must count neither among the shown entries nor in the total, which stays 7
    // and not 8.
    seven << group("EMPTY", {});
    repo->orders = OrderResponseEntity{std::nullopt, {}, {}, seven, {allStatusTab()}};
    bloc->refreshLandingOrders();
    advance(300);
    EXPECT_EQ(ids(bloc->landing().orders()), (QList<qint64>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(bloc->landing().hasMore());
    EXPECT_EQ(bloc->landing().total(), 7);
    EXPECT_EQ(state().ordersWithAction.size(), 0) << "the preview never writes the state";

    // A failed refresh keeps the preview.
    repo->orders = fail(refusal());
    bloc->refreshLandingOrders();
    advance(300);
    EXPECT_EQ(bloc->landing().orders().size(), 5);
    EXPECT_FALSE(bloc->landing().loading());
}

// A connection counts as back only after it was seen lost. The first two true values reload
// nothing, false then true reloads once, and a further true adds nothing.
TEST_F(DeliveryBlocTest, AConnectionComingBackReloadsOnce)
{
    reachability->set(true);
    settle();
    EXPECT_EQ(repo->calls.value("activeOrders"), 0);
    reachability->set(true);
    reachability->set(false);
    settle();
    EXPECT_EQ(repo->calls.value("activeOrders"), 0);
    reachability->set(true);
    settle();
    EXPECT_EQ(repo->calls.value("activeOrders"), 1);
    reachability->set(true);
    settle();
    EXPECT_EQ(repo->calls.value("activeOrders"), 1);
}

// The group R has a part in both lists. In the shown list the parts stand together at the first
// one's place, so 12 follows 11 and comes before order 2.
TEST_F(DeliveryBlocTest, AReloadFillsTheListsTabsAndCounts)
{
    const StatusTab onTheWay{{"en", "on the way"}, {"ar", "x"}, {"type", "without_action"}};
    load({order(1, "ready for pickup"), group("R", {sub(11, "R", "ready for pickup")})}, {group("R", {sub(12, "R", "on the way")}), order(2, "on the way")},
         {allStatusTab(), onTheWay});
    ASSERT_TRUE(state().activeOrders.isLoaded());
    EXPECT_EQ(ids(state().activeOrders.list), (QList<qint64>{1, 11, 12, 2}));
    // A group counts by its members: "ready for pickup" is order 1 plus sub-order 11, and "on the
    // way" is sub-order 12 plus order 2.
    EXPECT_EQ(state().statistics.allOrders, (StatusCountMap{{"ready for pickup", 2}, {"on the way", 2}}));
    // The "on the way" tab is typed without_action, and the lookup ignores case and surrounding
    // spaces. A text no tab names, or no text, counts as with action.
    EXPECT_FALSE(state().isWithActionStatus(QStringLiteral("  ON THE WAY ")));
    EXPECT_TRUE(state().isWithActionStatus(QStringLiteral("unheard of")));
    EXPECT_TRUE(state().isWithActionStatus(QString()));

    bloc->add(E::FilteredStatus{onTheWay});
    settle();
    EXPECT_EQ(ids(state().activeOrders.list), (QList<qint64>{12, 2}));
}

// The search text is trimmed, so " 12 " finds 1234 and drops 5678 from the same group. The state
// reads as loading from the first moment until the wait of 350 ms is over. Clearing the search
// needs no wait: a blank text restores the full list after settle() alone.
TEST_F(DeliveryBlocTest, ASearchNarrowsAGroupToTheMatchingSubOrderAfter350ms)
{
    load({group("RX", {sub(1234, "RX", "pending"), sub(5678, "RX", "pending")}), order(3, "pending")});
    bloc->add(E::SearchOrder{QStringLiteral(" 12 ")});
    settle();
    EXPECT_EQ(state().activeOrders.kind, OrdersListState::Kind::loading);
    advance(349);
    EXPECT_EQ(state().activeOrders.kind, OrdersListState::Kind::loading);
    advance(1);
    EXPECT_EQ(ids(state().activeOrders.list), (QList<qint64>{1234}));
    EXPECT_TRUE(state().activeSearch);
    bloc->add(E::SearchOrder{QStringLiteral("customer 3")});
    advance(350);
    // "customer 3" matches the name "Customer 3", so the search looks at names too and ignores
    // case.
    EXPECT_EQ(ids(state().activeOrders.list), (QList<qint64>{3}));
    bloc->add(E::SearchOrder{QStringLiteral("   ")});
    settle();
    EXPECT_FALSE(state().activeSearch);
    EXPECT_EQ(ids(state().activeOrders.list), (QList<qint64>{1234, 5678, 3}));
}

// Ten keys arrive 100 ms apart, less than the wait, so no search gets to finish before the pause.
// The text "customer 1" then fits customer 1 and customers 10 to 19, eleven of the fifty orders.
TEST_F(DeliveryBlocTest, KeysTypedWithinTheWaitSearchOncePerPause)
{
    BaseOrders many;
    for (int i = 1; i <= 50; ++i)
        many << order(i, "pending");
    load(many);
    int results = 0;
    // Adds one for each state change that shows a loaded search result, so a list that appears
    // briefly and is replaced still counts.
    QObject::connect(bloc.get(), &BlocBase::stateChanged, [&] { results += state().activeSearch && state().activeOrders.isLoaded(); });
    // "customer 1" one key at a time, 100 ms apart: each key supersedes the search still waiting.
    const QString typed = QStringLiteral("customer 1");
    for (qsizetype n = 1; n <= typed.size(); ++n) {
        bloc->add(E::SearchOrder{typed.left(n)});
        advance(100);
    }
    EXPECT_EQ(results, 0) << "no list while the keys keep coming";
    advance(OrdersDeliveryBloc::kSearchDelayMs);
    EXPECT_EQ(results, 1);
    QList<qint64> expected{1};
    for (int i = 10; i <= 19; ++i)
        expected << i;
    EXPECT_EQ(ids(state().activeOrders.list), expected);
}

// A change older than the stored entry is dropped and a later one is taken even if only its time
// differs. At the same moment it is taken only if the status or a sub-order's status moved.
TEST_F(DeliveryBlocTest, StaleAndRepeatedChangesAreIgnored)
{
    const QDateTime later = kT0.addSecs(60);
    struct Case {
        const char* name;
        OrderOrSub change;
        bool applied;
    };
    const Case cases[] = {
        {"older order", order(1, "on the way", kT0.addSecs(-1)), false},
        {"later order, nothing else new", order(1, "ready for pickup", later), true},
        {"same moment, same status and sections", order(1, "ready for pickup", kT0, {sub(7, "R1", "pending")}), false},
        {"same moment, a section moved", order(1, "ready for pickup", kT0, {sub(7, "R1", "picked up")}), true},
        {"same moment, another status", order(1, "on the way", kT0), true},
        {"sub-order same moment and status", sub(21, "G", "pending"), false},
        {"sub-order same moment, another status", sub(21, "G", "picked up"), true},
    };
    for (const Case& c : cases) {
        // The lists are loaded anew for each case, so that a change applied by one row does not
        // alter the times and statuses the next row is compared with.
        load({order(1, "ready for pickup", kT0, {sub(7, "R1", "pending")}), group("G", {sub(21, "G", "pending")})});
        // A copy, because state() returns a reference to what the bloc holds and would show the
        // new lists on both sides of the comparison.
        const OrdersDeliveryState before = state();
        bloc->add(E::ApplyOrderChange{c.change, OrderChangeType::updated, std::nullopt, true});
        settle();
        EXPECT_EQ(state().ordersWithAction != before.ordersWithAction, c.applied) << c.name;
    }
}

TEST_F(DeliveryBlocTest, AppliedChangesMoveBetweenListsAndGroups)
{
    // The order 1 loaded here carries one sub-order, while the change sent for it below carries
    // none. An empty list in a change therefore has to mean "not told", or the stored sub-order
    // would be lost.
    load({order(1, "ready for pickup", kT0, {sub(7, "R1", "pending")}), group("G", {sub(21, "G", "pending"), sub(22, "G", "pending")})},
         {order(2, "on the way")});
    // Without sub-orders the stored ones stay; with-action moves it first of the other list.
    bloc->add(E::ApplyOrderChange{order(2, "picked up", kT0.addSecs(5)), OrderChangeType::updated, std::nullopt, true});
    bloc->add(E::ApplyOrderChange{order(1, "on the way", kT0.addSecs(5)), OrderChangeType::updated, std::nullopt, false});
    settle();
    EXPECT_EQ(ids(state().ordersWithAction), (QList<qint64>{2, 21, 22}));
    ASSERT_EQ(ids(state().ordersWithoutAction), (QList<qint64>{1}));
    EXPECT_EQ(std::get<Order>(state().ordersWithoutAction.first()).subOrders.size(), 1) << "the stored sub-orders stay";
    // A sub-order of an unknown parent makes a new group at the front; its own moves to the front of its group.
    bloc->add(E::ApplyOrderChange{sub(31, "NEW", "pending"), OrderChangeType::created, std::nullopt, true});
    bloc->add(E::ApplyOrderChange{sub(22, "G", "picked up", kT0.addSecs(5)), OrderChangeType::updated, std::nullopt, true});
    settle();
    // The changed group G also moves to the front of its list, ahead of the group NEW that was
    // created just before it; within G, 22 now stands before 21.
    EXPECT_EQ(ids(state().ordersWithAction), (QList<qint64>{22, 21, 31, 2}));
    // Deleting the held group's sub-orders drops the emptied group; deleting the unknown changes nothing.
    bloc->add(E::ApplyOrderChange{sub(21, "G", "x"), OrderChangeType::deleted, std::nullopt, true});
    bloc->add(E::ApplyOrderChange{sub(22, "G", "x"), OrderChangeType::deleted, std::nullopt, true});
    settle();
    EXPECT_EQ(ids(state().ordersWithAction), (QList<qint64>{31, 2}));
    // Taken after the deletions, so the comparison covers the whole state: a delete for an
    // unlisted id has to leave lists, counts and everything else equal.
    const OrdersDeliveryState before = state();
    bloc->add(E::ApplyOrderChange{order(99, "x"), OrderChangeType::deleted, std::nullopt, true});
    settle();
    EXPECT_EQ(state(), before);
    EXPECT_EQ(state().statistics.allOrdersWithoutAction, (StatusCountMap{{"on the way", 1}}));
}

// Runs a chain of changes on one state, each building on the last, and after each compares counts
// and cash with a fresh computation from both lists. The steps' times rise by a second so that
// none is dropped as old.
TEST_F(DeliveryBlocTest, ALiveChangeTouchesOnlyItsEntriesAndKeepsTheCountsAndCashTheListsGive)
{
    const auto [onSite, prepaid, odd] = mixedOrders();
    load({order(1, "ready for pickup"), group("G", {sub(21, "G", "pending"), sub(22, "G", "pending")}), onSite, prepaid},
         {order(2, "complete"), odd, order(3, "holded")});
    struct Step {
        const char* name;
        OrderOrSub change;
        OrderChangeType type;
        bool withAction;
    } steps[] = {
        {"an order takes a new status in its list", order(1, "picked up", kT0.addSecs(1)), OrderChangeType::updated, true},
        {"an order moves to the other list", order(2, "on the way", kT0.addSecs(2)), OrderChangeType::updated, true},
        {"a held order is collected", order(3, "complete", kT0.addSecs(3)), OrderChangeType::updated, false},
        {"a sub-order of a group", sub(22, "G", "complete", kT0.addSecs(4)), OrderChangeType::updated, false},
        {"a sub-order the on-site order carries", sub(51, "R5", "complete", kT0.addSecs(5)), OrderChangeType::updated, true},
        {"a new order", order(8, "pending", kT0.addSecs(6)), OrderChangeType::created, true},
        {"a deleted sub-order", sub(21, "G", "x", kT0.addSecs(7)), OrderChangeType::deleted, true},
        {"a deleted order", order(7, "x", kT0.addSecs(8)), OrderChangeType::deleted, true},
    };
    for (const Step& st : steps) {
        const OrdersDeliveryState before = state();
        const OrdersDeliveryState kept = before;
        bloc->add(E::ApplyOrderChange{st.change, st.type, std::nullopt, st.withAction});
        settle();
        const OrdersDeliveryState& now = state();
        // Statistics kept up by small adjustments must equal those counted from the lists; a
        // missed decrement on a move between lists would show here.
        EXPECT_EQ(now.statistics, Statistics::fromLists(now.ordersWithAction, now.ordersWithoutAction)) << st.name;
        EXPECT_EQ(now.walletBalance, before.walletBalance.recomputeFromLists(now.ordersWithAction, now.ordersWithoutAction)) << st.name;
        // Every entry the change did not concern is the one the state before held, not a copy.
        int shared = 0;
        for (const BaseOrders* list : {&now.ordersWithAction, &now.ordersWithoutAction})
            for (const BaseOrders::Entry& e : list->entries())
                for (const BaseOrders* old : {&before.ordersWithAction, &before.ordersWithoutAction})
                    shared += int(std::count(old->entries().begin(), old->entries().end(), e));
        // Entries are compared as the list holds them. The allowance of two leaves room for those
        // a change replaces or removes; rebuilding the whole list would lose far more.
        EXPECT_GE(shared, int(before.ordersWithAction.size() + before.ordersWithoutAction.size()) - 2) << st.name;
        // And the state before is as it was.
        EXPECT_EQ(before, kept) << st.name;
    }
    // Order 5 keeps its place when its sub-order changes, while new and changed orders go first. G
    // is gone, since 22 moved to the other list and 21 was deleted. Order 7 is deleted as well,
    // although its step says withAction and it sat in the list without action: a deletion looks in
    // both.
    EXPECT_EQ(ids(state().ordersWithAction), (QList<qint64>{8, 2, 1, 5, 6}));
    EXPECT_EQ(ids(state().ordersWithoutAction), (QList<qint64>{22, 3}));
}

// Covers the shown list, the tab counts, the statistics and the cash through a chain of changes,
// tab switches and filters. After each step the values in the state must equal those computed from
// scratch, so any shortcut the bloc takes has to give the same result as a full pass.
TEST_F(DeliveryBlocTest, TheShownListTabCountsAndCashAChangeFollowsAreWhatAFreshPassGives)
{
    const auto [onSite, prepaid, odd] = mixedOrders();
    Order cheap = order(9, "pending");
    // 0.1 has no exact binary form, so a running sum in floating point that adds and takes away
    // this total could drift from one made afresh.
    cheap.totalPrice = QStringLiteral("0.1");
    // R5 is both an on-site order and, in the other list, a group of its own, and G has members in
    // both lists. These are the entries whose place in the shown list is hardest to keep when a
    // change touches one part.
    load({order(1, "ready for pickup"), group("G", {sub(21, "G", "pending"), sub(22, "G", "pending")}), onSite, prepaid, order(4, "pending")},
         {order(2, "complete"), odd, order(3, "holded"), cheap, group("G", {sub(23, "G", "pending")}), group("R5", {sub(53, "R5", "pending")})},
         {allStatusTab(), StatusTab{{"en", "pending"}, {"type", "with_action"}}});
    // The step runs long after this call has returned, so the closure holds its own copies;
    // capturing the parameters by reference would leave it pointing at dead objects.
    const auto change = [&](OrderOrSub entry, OrderChangeType type, bool withAction, std::optional<QString> old = std::nullopt) {
        return [=, this] { bloc->add(E::ApplyOrderChange{entry, type, old, withAction}); };
    };
    const auto tab = [&](const char* en) {
        return [=, this] { bloc->add(E::FilteredStatus{StatusTab{{"en", en}, {"type", "with_action"}}, false}); };
    };
    int at = 0;
    // Called while the table is being built, from top to bottom, so each change is a second newer
    // than the one above it. Inserting a row in the middle keeps this true.
    const auto later = [&] { return kT0.addSecs(++at); };
    struct Step {
        const char* name;
        std::function<void()> run;
    } steps[] = {
        {"a status change of the last order, moved first", change(order(4, "picked up", later()), OrderChangeType::updated, true)},
        {"an order moves to the other list", change(order(1, "on the way", later()), OrderChangeType::updated, false)},
        {"a status change in the other list, first after the with-action orders", change(order(9, "on the way", later()), OrderChangeType::updated, false)},
        {"a new order", change(order(8, "pending", later()), OrderChangeType::created, true)},
        {"a removed order", change(order(7, "x", later()), OrderChangeType::deleted, true)},
        {"a sub-order of the group both lists hold", change(sub(23, "G", "complete", later()), OrderChangeType::updated, true)},
        {"an on-site order's sub-order", change(sub(51, "R5", "complete", later()), OrderChangeType::updated, true)},
        {"the on-site order a group belongs to", change([&] {
             Order o = onSite;
             // The order itself changes, while 53 stays in a group with the same reference in the
             // other list.
             o.localizedStatus = {{"en", "picked up"}};
             o.updatedAt = later();
             return o;
         }(), OrderChangeType::updated, true)},
        {"the pending tab", tab("pending")},
        {"an order leaves the tab", change(order(8, "on the way", later()), OrderChangeType::updated, true, QStringLiteral("pending"))},
        {"an order joins the tab", change(order(2, "pending", later()), OrderChangeType::updated, false, QStringLiteral("complete"))},
        {"cash orders only", [this] {
             // A payment filter also hides groups, so the steps that follow check changes against
             // a list without them.
             OrderFilters f;
             f.payments.insert(OrderPaymentFilter::cod);
             bloc->add(E::ApplyFilters{f});
         }},
        {"a prepaid order changes under the filter", change([&] {
             // Only the time of the prepaid order moves. It stays hidden by the cash filter, yet
             // the lists, counts and shown list must still agree.
             Order p = prepaid;
             p.updatedAt = later();
             return p;
         }(), OrderChangeType::updated, true, QStringLiteral("pending"))},
        {"a cash order joins under the filter", change(order(3, "pending", later()), OrderChangeType::updated, true, QStringLiteral("holded"))},
        {"back to every order on the all tab", [this] {
             bloc->add(E::ApplyFilters{});
             bloc->add(E::FilteredStatus{allStatusTab(), false});
         }},
        {"an order moved first on the all tab", change(order(6, "picked up", later()), OrderChangeType::updated, true)},
    };
    for (const Step& st : steps) {
        const OrdersDeliveryState before = state();
        st.run();
        settle();
        const OrdersDeliveryState& now = state();
        ASSERT_TRUE(now.activeOrders.isLoaded()) << st.name;
        // The ids are compared before the full entries: a wrong order or a missing entry then
        // shows as a short list of numbers.
        EXPECT_EQ(ids(now.activeOrders.list), ids(visibleOrders(now))) << st.name;
        EXPECT_EQ(now.activeOrders.list, visibleOrders(now)) << st.name;
        TabCounter fresh;
        // A new counter filled from the current lists gives the reference value for the counts in
        // the state.
        fresh.reset(now.ordersWithAction, now.ordersWithoutAction);
        EXPECT_EQ(now.tabCounts, fresh.counts()) << st.name;
        EXPECT_EQ(now.statistics, Statistics::fromLists(now.ordersWithAction, now.ordersWithoutAction)) << st.name;
        // The cash is checked when a list changed; steps that switch only the tab or a filter
        // leave the lists alone and are passed over.
        if (now.ordersWithAction != before.ordersWithAction || now.ordersWithoutAction != before.ordersWithoutAction) {
            EXPECT_EQ(now.walletBalance, before.walletBalance.recomputeFromLists(now.ordersWithAction, now.ordersWithoutAction))
                << st.name;
        }
    }
    EXPECT_EQ(ids(state().activeOrders.list).first(), 6) << "the last change stands first";
}

// A sub-order may be carried by an on-site order instead of standing in a group. A live change to
// it must then update it inside that order, make no second entry, and count it once. The rows
// build on one another: completing 7001, 7002 and 7003 leaves the order as one entry in the first
// list throughout.
TEST_F(DeliveryBlocTest, ASubOrderOfAnOnSiteOrderChangesThatOrdersListAndCountsOnce)
{
    Order onSite = order(5, "on the way", kT0, {sub(7001, "R5", "picked up"), sub(7002, "R5", "picked up"), sub(7003, "R5", "picked up")});
    onSite.shippingMethod = QStringLiteral("On Site Delivery");
    load({onSite, order(6, "pending")});
    // The order is opened first, so the loop can check that the open copy gets the same sub-orders
    // as the listed one.
    bloc->add(E::SelectOrder{OrderOrSub{onSite}});
    settle();
    // Sums the counts over all statuses, so a status change must leave it as it was and only a
    // sub-order joining or leaving may move it.
    const auto total = [&] {
        int n = 0;
        for (int c : state().statistics.allOrders)
            n += c;
        return n;
    };
    const int counted = total();
    // Writes the sub-orders as "id:status" joined by commas, which checks order and status in one
    // comparison; later code also counts the commas to learn how many there are.
    const auto subsOf = [&] {
        QStringList out;
        for (const BaseOrder& e : state().ordersWithAction)
            if (const auto* o = std::get_if<Order>(&e); o && o->id == 5)
                for (const SubOrder& s : o->subOrders)
                    out << QStringLiteral("%1:%2").arg(s.id).arg(s.status().value_or(QString()));
        return out.join(',');
    };
    struct Step {
        const char* name;
        SubOrder change;
        OrderChangeType type;
        const char* subs;
    };
    const Step steps[] = {
        {"completed from the pane", sub(7001, "R5", "complete", kT0.addSecs(10)), OrderChangeType::updated,
         "7001:complete,7002:picked up,7003:picked up"},
        {"an older change of a held sub-order is dropped", sub(7002, "R5", "pending", kT0.addSecs(-5)), OrderChangeType::updated,
         "7001:complete,7002:picked up,7003:picked up"},
        {"live, another driver's", sub(7002, "R5", "complete", kT0.addSecs(20)), OrderChangeType::updated,
         "7001:complete,7002:complete,7003:picked up"},
        {"live, the last", sub(7003, "R5", "complete", kT0.addSecs(30)), OrderChangeType::updated,
         "7001:complete,7002:complete,7003:complete"},
        {"one the order did not list yet joins it", sub(7004, "R5", "pending", kT0.addSecs(40)), OrderChangeType::created,
         "7001:complete,7002:complete,7003:complete,7004:pending"},
        {"and leaves it again", sub(7004, "R5", "pending", kT0.addSecs(50)), OrderChangeType::deleted,
         "7001:complete,7002:complete,7003:complete"},
    };
    for (const Step& st : steps) {
        // The flag is derived from the new status, so "complete" is sent as without action. Even
        // so the on-site order has to stay in the list with action, since the change concerns a
        // part of it.
        bloc->add(E::ApplyOrderChange{OrderOrSub{st.change}, st.type, std::nullopt, !hasNoAction(OrderOrSub{st.change})});
        settle();
        EXPECT_EQ(subsOf(), QString::fromLatin1(st.subs)) << st.name;
        // The order stays one entry holding its sub-orders, in its place, with no group beside it.
        EXPECT_EQ(ids(state().ordersWithAction), (QList<qint64>{5, 6})) << st.name;
        EXPECT_TRUE(state().ordersWithoutAction.isEmpty()) << st.name;
        // Three commas mean four sub-orders, the step where 7004 has joined, and only there is the
        // total one higher than at the start.
        EXPECT_EQ(total(), counted + (QString::fromLatin1(st.subs).count(',') == 3 ? 1 : 0))
            << st.name << ": counted once, as the order's own";
        ASSERT_TRUE(state().selectedOrder && std::holds_alternative<Order>(*state().selectedOrder)) << st.name;
        EXPECT_EQ(std::get<Order>(*state().selectedOrder).subOrders.size(), QString::fromLatin1(st.subs).count(',') + 1)
            << st.name << ": the open order follows its list";
    }
    // A sub-order the backend lists in a group of its own keeps following that group too.
    load({onSite, group("R5", {sub(7001, "R5", "picked up")})});
    // Now 7001 exists twice, inside the order and in a group. The one change has to reach both: it
    // is completed in the order, and the group moves to the list without action.
    bloc->add(E::ApplyOrderChange{OrderOrSub{sub(7001, "R5", "complete", kT0.addSecs(10))}, OrderChangeType::updated, std::nullopt, false});
    settle();
    EXPECT_EQ(subsOf(), QStringLiteral("7001:complete,7002:picked up,7003:picked up"));
    ASSERT_EQ(state().ordersWithoutAction.size(), 1);
    EXPECT_EQ(std::get<SubGroup>(state().ordersWithoutAction.first()).orders.first().status(), QStringLiteral("complete"));
}

// Each change names the old status, so both the tab the entry leaves and the one it enters are
// known. With "processing" open, 2 going from pending to ready leaves {1}; 3 entering gives {3,
// 1}; 1 leaving gives {3}. The last case needs the old status, as the new one does not name the
// open tab.
TEST_F(DeliveryBlocTest, TheShownListIsRebuiltOnlyForTheTabsTheChangeConcerns)
{
    const StatusTab processing{{"en", "processing"}, {"ar", "x"}, {"type", "with_action"}};
    load({order(1, "processing"), order(2, "pending"), order(3, "pending")}, {}, {allStatusTab(), processing});
    bloc->add(E::FilteredStatus{processing});
    settle();
    EXPECT_EQ(ids(state().activeOrders.list), (QList<qint64>{1}));
    struct Case {
        const char* name;
        Order change;
        std::optional<QString> oldStatus;
        QList<qint64> shown;
    };
    const Case cases[] = {
        {"between two other statuses", order(2, "ready for pickup", kT0.addSecs(1)), QStringLiteral("pending"), {1}},
        {"into the tab", order(3, "processing", kT0.addSecs(1)), QStringLiteral("pending"), {3, 1}},
        {"out of the tab (old status)", order(1, "on the way", kT0.addSecs(1)), QStringLiteral("processing"), {3}},
    };
    for (const Case& c : cases) {
        bloc->add(E::ApplyOrderChange{c.change, OrderChangeType::updated, c.oldStatus, true});
        settle();
        EXPECT_EQ(ids(state().activeOrders.list), c.shown) << c.name;
    }
}

// Compares two kinds of reply. One that carries the changed order is applied to the lists
// directly, with no second request; one with only a message leaves the new state unknown, so the
// list is fetched once.
TEST_F(DeliveryBlocTest, AReplyWithTheOrderAppliesInPlaceAndOneWithoutRefetches)
{
    load({order(1, "ready for pickup")});
    // Read after the load, so the checks count only the requests the actions cause.
    const int reloads = repo->calls.value("activeOrders");
    // The blank English message makes the flash fall back to "Done", and the nine seconds make the
    // returned order newer than the stored one, which lets it be applied.
    repo->actions.insert("setOnTheWay", OrderActionResult{DriverActionResponse{{{"en", "  "}}, "ok", {}, {}},
                                                          OrderOrSub{order(1, "on the way", kT0.addSecs(9))}});
    bloc->add(E::SetOnTheWay{1, QStringLiteral("ready for pickup")});
    settle();
    EXPECT_EQ(repo->calls.value("activeOrders"), reloads);
    EXPECT_EQ(std::get<Order>(state().ordersWithAction.first()).status(), QStringLiteral("on the way"));
    EXPECT_TRUE(state().action.isLoaded());
    EXPECT_TRUE(state().action.triggerOnDashboard);
    // The loaded action carries a flag for the dashboard, but the effect that returns there is not
    // called for this action.
    EXPECT_EQ(dashboards, 0);
    ASSERT_EQ(flashes.size(), 1);
    EXPECT_EQ(flashes.back().second, (L10nText{QStringLiteral("Done"), QStringLiteral("تم")}));

    bloc->add(E::ScanOrder{QStringLiteral("order-1")});
    settle();
    EXPECT_EQ(repo->calls.value("activeOrders"), reloads + 1) << "a message-only reply fetches the list";
}

// The count is 1 after the completion and must still be 1 after the refused issue report: a
// failure leaves the driver on the page and shows the backend's text as an error. ReInitialize
// then clears the failed action.
TEST_F(DeliveryBlocTest, CompletionAndIssueGoBackToTheDashboardOnSuccessOnly)
{
    load({order(1, "on the way")});
    bloc->add(E::CompleteOrder{{1, QStringLiteral("cash"), QStringLiteral("1111")}, QStringLiteral("on the way")});
    settle();
    EXPECT_EQ(dashboards, 1);
    repo->actions.insert("deliveryIssue", fail(refusal(QStringLiteral("No"))));
    bloc->add(E::DeliveryIssue{{QStringLiteral("1"), QStringLiteral("Closed")}, QStringLiteral("on the way")});
    settle();
    EXPECT_EQ(dashboards, 1);
    EXPECT_TRUE(state().action.isFailure());
    EXPECT_EQ(state().action.action, DeliveryAction::deliveryIssue);
    ASSERT_FALSE(flashes.isEmpty());
    EXPECT_TRUE(flashes.back().first);
    EXPECT_EQ(flashes.back().second.en, QStringLiteral("No"));
    bloc->add(E::ReInitialize{});
    settle();
    EXPECT_TRUE(state().action.isIdle());
}

// The code stored for order 1 fills in for the empty one its completion brings. Order 2 is
// completed in between with its own code, which must neither take the stored one nor use it up.
// Once order 1's completion has ended the stored code is gone, so the last completion sends the
// 5555 it was given.
TEST_F(DeliveryBlocTest, TheStoredCodeWinsAndIsDroppedWhenItsCompletionEnds)
{
    load({order(1, "on the way"), order(2, "on the way")});
    bloc->add(E::SendOtp{QStringLiteral("4321"), 1});
    settle();
    // The state's text form may end up in logs, so it must not contain the customer's code.
    EXPECT_FALSE(state().toString().contains("4321"));
    bloc->add(E::CompleteOrder{{2, QStringLiteral("cash"), QStringLiteral("2222")}, std::nullopt});
    bloc->add(E::CompleteOrder{{1, QStringLiteral("cash"), QString()}, std::nullopt});
    settle();
    ASSERT_EQ(repo->completions.size(), 2);
    EXPECT_EQ(repo->completions[0].otp, QStringLiteral("2222")) << "another order's completion keeps its own code";
    EXPECT_EQ(repo->completions[1].otp, QStringLiteral("4321"));
    EXPECT_FALSE(state().customerOtp);
    bloc->add(E::CompleteOrder{{1, QStringLiteral("cash"), QStringLiteral("5555")}, std::nullopt});
    settle();
    EXPECT_EQ(repo->completions.back().otp, QStringLiteral("5555"));
}

// The resend is asked first and fails at 500 ms, after the completion has already succeeded. Its
// late failure must not overwrite the action, or a completed order would look refused.
TEST_F(DeliveryBlocTest, AResendFailingAfterACompletionsSuccessLeavesTheCompletionsOutcome)
{
    load({order(1, "on the way")});
    repo->latencyMs.insert("resendCustomerOtp", 500);
    repo->resend = fail(refusal());
    bloc->add(E::ResendCustomerOtp{1});
    settle();
    bloc->add(E::CompleteOrder{{1, QStringLiteral("cash"), QStringLiteral("1")}, std::nullopt});
    settle();
    ASSERT_TRUE(state().action.isLoaded());
    advance(500);
    EXPECT_TRUE(state().action.isLoaded());
    EXPECT_EQ(state().action.action, DeliveryAction::completeOrder);
}

// Uses the real repository and data source over a fake HTTP client, so the file is really looked
// for. The missing file has to end as a failed action with no request sent; otherwise the upload
// would stay loading.
TEST_F(DeliveryBlocTest, AnUnreadablePhotoEndsTheUploadInItsFailure)
{
    auto dio = std::make_shared<tavrin::testing::FakeDio>();
    auto repository = std::make_shared<DriverOrdersRepositoryImpl>(std::make_shared<DriverOrdersDataSourceImpl>(dio, time), time);
    make(repository);
    bloc->add(E::UploadPartialOrderPod{{5, {}, QStringLiteral("/nonexistent/photo.jpg")}, std::nullopt, true});
    settle();
    EXPECT_TRUE(state().action.isFailure());
    EXPECT_EQ(state().action.action, DeliveryAction::uploadSubPod);
    EXPECT_TRUE(dio->requests.empty());
    EXPECT_EQ(dashboards, 0);
}

// Both requests are under way when the reset comes, and their replies arrive 200 ms later. They
// belong to the session that ended, so neither the orders nor the balance of 99 may reach the
// state.
TEST_F(DeliveryBlocTest, PagesBegunBeforeAResetAreDropped)
{
    repo->latencyMs.insert("activeOrders", 200);
    repo->latencyMs.insert("driverWalletHist", 200);
    repo->orders = OrderResponseEntity{std::nullopt, {1, 2, 3}, {}, {order(1, "pending")}, {allStatusTab()}};
    repo->walletPages = {walletPage({1}, std::nullopt, QStringLiteral("99"))};
    bloc->add(E::ListActiveOrders{});
    bloc->add(E::LoadWallet{});
    settle();
    bloc->onSessionReset(false);
    advance(200);
    EXPECT_TRUE(state().ordersWithAction.isEmpty());
    EXPECT_EQ(state().walletBalance, WalletBalance{});
    EXPECT_TRUE(state().wallet.transactions.isIdle());
    EXPECT_TRUE(state().wallet.balance.isEmpty());
}

// The fake's replies are used one per request: the first page, a refusal, then the last page.
// After the refusal the two items stay, the loading mark is cleared and no message is flashed, so
// a second LoadMoreWallet can ask for the same next page.
TEST_F(DeliveryBlocTest, WalletPagesFollowAndAFailedNextPageKeepsTheItems)
{
    repo->walletPages = {walletPage({1, 2}, QStringLiteral("https://x/next")), fail(refusal()), walletPage({3}, std::nullopt, QStringLiteral("30"))};
    bloc->add(E::LoadWallet{});
    settle();
    EXPECT_EQ(repo->walletRequests.first().perPage, 20);
    EXPECT_EQ(repo->walletRequests.first().page, 1);
    bloc->add(E::LoadMoreWallet{});
    settle();
    EXPECT_EQ(state().wallet.transactions.itemsOrEmpty().size(), 2);
    EXPECT_FALSE(state().wallet.transactions.isLoadingMore());
    EXPECT_TRUE(flashes.isEmpty());
    bloc->add(E::LoadMoreWallet{});
    settle();
    EXPECT_EQ(repo->walletRequests.back().url, QStringLiteral("https://x/next"));
    EXPECT_EQ(state().wallet.transactions.itemsOrEmpty().size(), 3);
    // The balance comes from the latest page that arrived, here 30 instead of the first page's 10.
    EXPECT_EQ(state().wallet.balance, QStringLiteral("30"));
    const int asked = repo->walletRequests.size();
    bloc->add(E::LoadMoreWallet{});
    settle();
    EXPECT_EQ(repo->walletRequests.size(), asked) << "no next page, no request";
}

// The next page is asked for with a latency of 300 ms, then the refresh with 100, so the refresh
// answers first and gets {7}. When the older request answers with {2}, it belongs to a list that
// has been replaced and must be dropped, not appended.
TEST_F(DeliveryBlocTest, ALoadMoreBegunBeforeARefreshNeverComesBackInFront)
{
    repo->walletPages = {walletPage({1}, QStringLiteral("https://x/next"))};
    bloc->add(E::LoadWallet{});
    settle();
    // The next page answers after the refreshed first page.
    repo->latencyMs.insert("driverWalletHist", 300);
    repo->walletPages = {walletPage({7}, std::nullopt), walletPage({2}, std::nullopt)}; // in the order they answer
    bloc->add(E::LoadMoreWallet{});
    settle();
    // The shorter latency is set only after the first request has gone out, which keeps that one
    // at 300.
    repo->latencyMs.insert("driverWalletHist", 100);
    bloc->add(E::LoadWallet{});
    advance(600);
    QList<qint64> shown;
    for (const Transaction& t : state().wallet.transactions.itemsOrEmpty())
        shown << t.transactionId;
    EXPECT_EQ(shown, (QList<qint64>{7}));
}

// A successful transfer changes both the wallet and the orders, so each is fetched once. A refused
// one changes neither: the counts stay at 1, the error is kept in the wallet state and the
// transferring mark is cleared.
TEST_F(DeliveryBlocTest, ATransferReloadsTheWalletAndTheOrdersOnceAndAFailedOneNeither)
{
    bloc->add(E::TransferWallet{QStringLiteral("C-1")});
    settle();
    EXPECT_EQ(repo->calls.value("driverWalletHist"), 1);
    EXPECT_EQ(repo->calls.value("activeOrders"), 1);
    EXPECT_TRUE(state().wallet.transferResp);
    repo->transfer = fail(refusal());
    bloc->add(E::TransferWallet{QStringLiteral("C-2")});
    settle();
    EXPECT_EQ(repo->calls.value("driverWalletHist"), 1);
    EXPECT_EQ(repo->calls.value("activeOrders"), 1);
    EXPECT_TRUE(state().wallet.transferError);
    EXPECT_FALSE(state().wallet.isTransferring);
    // The event's text form leaves out the transfer's code, so printing the event does not reveal
    // it.
    EXPECT_FALSE(toString(E::Variant{E::TransferWallet{QStringLiteral("C-2")}}).contains("C-2"));
}

} // namespace

namespace {

// Adds to order() the fields the filters read: payment, pickup location, and a destination made of
// the city "Riyadh" and the given district.
Order placed(qint64 id, const QString& status, const QString& payment, qint64 pickup, const QString& district)
{
    Order o = order(id, status);
    o.paymentMethod = payment;
    o.shipping.pickupLocation.id = pickup;
    o.shipping.dropoffLocation.address.city.englishName = QStringLiteral("Riyadh");
    o.shipping.dropoffLocation.address.district.englishName = district;
    return o;
}

// Checks visibleOrders on a state built by hand, without a bloc. The tab and filters apply to an
// order as a whole but to a group member by member, so a group can be shown with only some of its
// sub-orders.
TEST(DeliveryVisibleOrders, TheTabAndFiltersNarrowTheShownList)
{
    OrdersDeliveryState s;
    SubOrder a = sub(101, "G", "sub processing");
    // Only this member gets pickup location 7, so the pickup case shows the group narrowed to 101
    // beside order 1.
    a.shipping.pickupLocation.id = 7;
    SubOrder b = sub(102, "G", "on the way");
    SubOrder c = sub(103, "G", "sub processing");
    s.ordersWithAction = {placed(1, "processing", QString::fromLatin1(kCashOnDelivery), 7, "Olaya"),
                          placed(2, "on the way", QStringLiteral("Online Payment"), 8, "Malqa"), group("G", {a, b, c})};
    struct Case {
        const char* name;
        std::optional<QString> tab; // none: a tab without "en"
        // The filter braces in the rows below hold, in order, kinds, payments, destinations,
        // pickup locations and statuses; an empty set leaves that filter off. Payments are the
        // special case: a group has none, so even choosing both payments hides groups, unlike
        // choosing no payment. Destinations are written "city|district" and pickup locations as
        // the id in text.
        OrderFilters filters;
        QList<qint64> shown;
    };
    const Case cases[] = {
        {"all", QStringLiteral("all"), {}, {1, 2, 101, 102, 103}},
        {"no tab text", std::nullopt, {}, {1, 2, 101, 102, 103}},
        {"processing takes sub processing", QStringLiteral("processing"), {}, {1, 101, 103}},
        {"unknown texts pass each other", QStringLiteral("nothing known"), {}, {}},
        {"cash only, no group", QStringLiteral("all"), {{}, {OrderPaymentFilter::cod}, {}, {}, {}}, {1}},
        {"both payments, still no group", QStringLiteral("all"), {{}, {OrderPaymentFilter::cod, OrderPaymentFilter::prepaid}, {}, {}, {}}, {1, 2}},
        {"groups only", QStringLiteral("all"), {{OrderKind::sub}, {}, {}, {}, {}}, {101, 102, 103}},
        {"a pickup location", QStringLiteral("all"), {{}, {}, {}, {QStringLiteral("7")}, {}}, {1, 101}},
        {"a destination", QStringLiteral("all"), {{}, {}, {QStringLiteral("Riyadh|Malqa")}, {}, {}}, {2}},
        {"a status", QStringLiteral("all"), {{}, {}, {}, {}, {QStringLiteral("on the way")}}, {2, 102}},
    };
    for (const Case& c : cases) {
        // A tab without English text acts like "all" and does not hide the list.
        s.filteredStatus = c.tab ? StatusTab{{"en", *c.tab}} : StatusTab{};
        s.filters = c.filters;
        EXPECT_EQ(ids(visibleOrders(s)), c.shown) << c.name;
    }
    // The tab "x" and the status "y" are both unknown, and two unknown texts match each other, so
    // order 5 is shown. In the table above an unknown tab showed nothing, because the statuses
    // there are known ones.
    s.filters = {};
    s.filteredStatus = StatusTab{{"en", "x"}};
    s.ordersWithAction = {order(5, "y")}; // both unknown to the shared vocabulary
    EXPECT_EQ(ids(visibleOrders(s)), (QList<qint64>{5}));

    OrdersDeliveryState places;
    // Orders 1 and 2 share a city and district and give one destination; order 3 has no district
    // and gives none. The pickup ids 7, 7 and 8 make two locations.
    places.ordersWithAction = {placed(1, "x", "p", 7, "Olaya"), placed(2, "x", "p", 7, "Olaya"), placed(3, "x", "p", 8, QString())};
    EXPECT_EQ(places.availableDestinations().size(), 1) << "one option per city and district; none without a district";
    EXPECT_EQ(places.availableResponsibleLocations().size(), 2);
}

// With the "on the way" tab still open, a filter for "pending" would leave nothing to show, so
// applying it moves the tab to all, and order 2 appears. The reload then clears the status filter,
// and both orders are back.
TEST_F(DeliveryBlocTest, AStatusFilterSwitchesToAllUntilTheNextReload)
{
    const StatusTab onTheWay{{"en", "on the way"}, {"ar", "x"}, {"type", "with_action"}};
    load({order(1, "on the way"), order(2, "pending")}, {}, {allStatusTab(), onTheWay});
    bloc->add(E::FilteredStatus{onTheWay});
    settle();
    OrderFilters f;
    f.statuses = {QStringLiteral("pending")};
    bloc->add(E::ApplyFilters{f});
    settle();
    EXPECT_EQ(state().filteredStatus, allStatusTab());
    EXPECT_EQ(ids(state().activeOrders.list), (QList<qint64>{2}));
    bloc->add(E::ListActiveOrders{});
    settle();
    EXPECT_TRUE(state().filters.statuses.empty());
    EXPECT_EQ(ids(state().activeOrders.list), (QList<qint64>{1, 2}));
}

// The selection has two parts: selectedOrder names the entry, and orderSelect says whether its
// detail is loaded. A reload that no longer lists the entry resets the second and keeps the first.
TEST_F(DeliveryBlocTest, SelectionFollowsReloadsAndLiveChanges)
{
    load({order(1, "pending"), group("G", {sub(21, "G", "pending")})});
    bloc->add(E::SelectOrder{OrderOrSub{sub(21, "G", "pending")}});
    settle();
    ASSERT_TRUE(state().orderSelect.isLoaded());
    // The live change of the selected entry refreshes the detail.
    bloc->add(E::ApplyOrderChange{sub(21, "G", "picked up", kT0.addSecs(3)), OrderChangeType::updated, std::nullopt, true});
    settle();
    EXPECT_EQ(std::get<SubOrder>(*state().selectedOrder).status(), QStringLiteral("picked up"));
    // A reload without it clears the open detail but keeps naming it.
    load({order(1, "pending")});
    EXPECT_TRUE(state().orderSelect.isInitial());
    EXPECT_TRUE(state().selectedOrder);
    bloc->add(E::SelectOrder{OrderOrSub{order(1, "pending")}});
    settle();
    // Order 1 comes back with another status; the selection is matched by reference, so the change
    // of status does not close the detail.
    load({order(1, "on the way")});
    EXPECT_TRUE(state().orderSelect.isLoaded()) << "a listed reference keeps the selection";
    const OrdersDeliveryState before = state();
    // Selecting nothing and uploading without details are both no-ops: the whole state has to stay
    // equal, action included.
    bloc->add(E::SelectOrder{std::nullopt});
    bloc->add(E::UploadPod{});
    settle();
    EXPECT_EQ(state(), before);
}

// The count of 1 comes from the load. A reset without a session asks for nothing even after the
// 300 ms preview wait, while one with a session asks once more when that wait ends.
TEST_F(DeliveryBlocTest, ASessionResetEmptiesEverythingAndRefreshesThePreviewOnlyForASession)
{
    load({order(1, "pending")});
    bloc->onSessionReset(false);
    settle();
    EXPECT_EQ(state(), OrdersDeliveryState{});
    advance(300);
    EXPECT_EQ(repo->calls.value("activeOrders"), 1) << "no preview after a sign-out";
    bloc->onSessionReset(true);
    advance(300);
    EXPECT_EQ(repo->calls.value("activeOrders"), 2);
}

// The frame says the old status was "ready for pickup" though the stored order is "picked up". The
// new status "complete" belongs to a without_action tab, and that decides the list the order moves
// to. The frame's time, 10:00, is later than the stored 9:00, so it is not dropped as old.
TEST_F(DeliveryBlocTest, AnOrderFramesFlagComesFromItsStatusAndReadyForPickupIsNoOldStatus)
{
    const StatusTab done{{"en", "complete"}, {"ar", "x"}, {"type", "without_action"}};
    load({order(7, "picked up")}, {}, {allStatusTab(), done});
    realtime->hold();
    QJsonObject body = orderJson(7, "R7", "complete", QString::fromLatin1(kCashOnDelivery), QStringLiteral("2026-01-15T10:00:00Z"));
    realtime->ingestOrder({{"data", QJsonObject{{"order", body}, {"old_status", "ready for pickup"}, {"type", "x-driver-updated"}}}});
    settle();
    EXPECT_TRUE(state().ordersWithAction.isEmpty());
    ASSERT_EQ(ids(state().ordersWithoutAction), (QList<qint64>{7}));
}

} // namespace

namespace {

// Each language falls back by itself. A blank English text gives the general one, "Done" or the
// error text. A missing Arabic text takes the English message, as with "Picked up", but one that
// is present and empty gives the general Arabic text instead. Texts are trimmed, so " Wrong code "
// is shown as "Wrong code".
TEST(DeliveryFlash, TheBackendsMessageInEachLanguageWithItsFallbacks)
{
    struct Case {
        QJsonObject message;
        bool isError;
        L10nText shown;
    };
    const Case cases[] = {
        {{{"en", "  "}}, false, {QStringLiteral("Done"), QStringLiteral("تم")}},
        {{{"en", "Picked up"}, {"ar", "تم الاستلام"}}, false, {QStringLiteral("Picked up"), QStringLiteral("تم الاستلام")}},
        {{{"en", "Picked up"}}, false, {QStringLiteral("Picked up"), QStringLiteral("Picked up")}},
        {{}, true, {QStringLiteral("Something went wrong!"), QStringLiteral("حدث خطأ ما !")}},
        {{{"en", " Wrong code "}, {"ar", ""}}, true, {QStringLiteral("Wrong code"), QStringLiteral("حدث خطأ ما !")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(flashText(c.message, c.isError), c.shown) << c.shown.en.toStdString();
}

} // namespace
