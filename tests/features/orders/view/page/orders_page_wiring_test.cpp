// The orders pages as the app builds them: through the slice's own page hook over the locator
// the injection container fills, with only the orders backend scripted. Each row uses one hook
// of the page and checks what the screen shows for it, so a hook the product leaves unset fails
// here even where a screen test sets it itself.
#include "orders_page_fixture.h"
#include "../../support/order_builders.h"
#include "../../../../app/root/wired_pages.h"

#include "core/routing/navigator.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/pagination/app_pages_footer.h"
#include "features/orders/view/cards/order_card.h"
#include "features/orders/view/components/order_components.h"
#include "features/orders/view/detail/orders_detail_pane.h"
#include "features/orders/view/drivers/assign_driver_drawer.h"
#include "features/orders/view/kitchen/orders_kitchen_view.h"
#include "features/orders/view/list/orders_list_pane.h"
#include "features/orders/view/mobile/orders_mobile_detail_page.h"
#include "features/orders/view/page/orders_page_parts.h"
#include "features/orders/view/page/orders_pages.h"
#include "support/flash_titles.h"
#include "support/pull_gesture.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;

namespace {

// Rows opened at kWide look for the detail pane, list pane and kitchen board. Rows opened at
// kCompact look for the mobile list, its badges count and its cards. The size passed to open()
// therefore decides which widgets a row can expect to find.
constexpr QSize kWide(1440, 900);
constexpr QSize kCompact(400, 860);

OrderPtr pendingMain(qint64 id) { return mainOrder(OrderSeed{}.withId(id).withStatus(QStringLiteral("pending"))); }

OrderPtr processingMain(qint64 id) { return mainOrder(OrderSeed{}.withId(id).withStatus(QStringLiteral("processing"))); }

// The driver is filled in because the driver card row needs a sub-order that already has one
// beside its Edit action.
OrderPtr readySub(qint64 id)
{
    return subOrder(OrderSeed{}.withId(id).withStatus(QStringLiteral("ready for pickup")),
                    [](SubOrderDetails& d) { d.driver = QJsonObject{{"name", "Sami"}}; });
}

// The app's locator with the orders backend replaced and the orders routes.
struct WiredOrders : tavrin::testing::WiredPages {
    // This is the same object the locator hands out, so a test can script answers and read
    // recorded calls on the repository the page really uses.
    std::shared_ptr<FakeOrdersRepository> repo;

    // The fake is made before the delegated constructor runs, because the base class needs it
    // while the repo member does not exist yet.
    WiredOrders() : WiredOrders(std::make_shared<FakeOrdersRepository>()) {}
    // The base is built before repo, so the lambda captures its own copy of r. The later
    // std::move(r) cannot empty that copy.
    explicit WiredOrders(std::shared_ptr<FakeOrdersRepository> r)
        : WiredPages(kWide,
                     [r](ServiceLocator& sl) {
                         // One fake stands behind both interfaces, which is why open() can script
                         // the config and the order list on the same repo.
                         sl.overrideForTest<OrdersRepository>(std::shared_ptr<OrdersRepository>(r));
                         sl.overrideForTest<OrdersConfigRepository>(std::shared_ptr<OrdersConfigRepository>(r));
                     }),
          repo(std::move(r))
    {
    }

    // Both answers are queued before nav->go, because building the page starts its loading and
    // settle() then lets it finish. The argument first is what the opening list request receives,
    // either a response or a failure.
    void open(QSize size, Result<OrderResponseEntity> first)
    {
        window.resize(size);
        registerOrdersPages(*nav, app.sl);
        repo->config.answer(simpleConfig());
        repo->orders.answer(std::move(first));
        window.show();
        nav->go(AppRoute::orders);
        settle();
    }
    // Gives null when another page is on top, for example after the compact order page opens.
    // bloc() dereferences the result unchecked, so call it and select() only while the orders page
    // is current.
    [[nodiscard]] OrdersPage* page() const { return qobject_cast<OrdersPage*>(nav->currentPage()); }
    [[nodiscard]] OrdersBloc& bloc() const { return *page()->bloc(); }
    void select(const OrderPtr& order)
    {
        // The detail answer must be waiting before the event is added, since selecting an order
        // fetches its detail.
        repo->detail.answer(FetchedOrder{order});
        bloc().add(OrdersEvent::SelectOrder{order});
        settle();
    }
    // findChildren also returns hidden widgets at any depth. The isVisibleTo test drops those
    // hidden themselves or through a parent below the window, so a size of 1 means one on screen.
    // The pointers stay owned by the widget tree.
    template <class W>
    [[nodiscard]] QList<W*> shown() const
    {
        QList<W*> out;
        for (W* w : window.findChildren<W*>())
            if (w->isVisibleTo(&window))
                out << w;
        return out;
    }
    // The kitchen board with one processing order, and its ticket's "Ready For Pickup" pressed
    // with that answer.
    void markReadyOnTheKitchenBoard(Result<OrderUpdateResponseEntity> answer)
    {
        open(kWide, response({pendingMain(1)}));
        // The board gets a different order from the opening list: id 1 is pending, id 2 is
        // processing. The later "ready #2" thus shows that the ticket came from this second
        // answer.
        repo->orders.answer(response({processingMain(2)}));
        bloc().add(OrdersEvent::SetView{OrderView::kitchen});
        settle();
        const auto boards = shown<OrdersKitchenView>();
        ASSERT_EQ(boards.size(), 1);
        ASSERT_TRUE(tavrin::testing::waitUntil([&] { return boards[0]->tickets().size() == 1; }));
        repo->operation.answer(std::move(answer));
        boards[0]->tickets()[0]->readyButton()->click();
        settle();
        // The whole call log is compared, so a second operation sent by the same click would fail
        // here too.
        ASSERT_EQ(repo->operationCalls, std::vector<QString>{QStringLiteral("ready #2")});
    }
};

struct WiringRow {
    const char* hook;
    // Uses the hook on the page the app builds; fails the test when the screen does not show it.
    std::function<void(WiredOrders&)> check;
};

const std::vector<WiringRow>& wiringRows()
{
    // Built on the first call and kept for the whole run, so the suite's size and each test's
    // lookup by index refer to the same rows.
    static const std::vector<WiringRow> rows{
        {"detailPane: the cards view's detail pane has no close",
         [](WiredOrders& w) {
             const OrderPtr order = pendingMain(1);
             w.open(kWide, response({order}));
             w.select(order);
             const auto panes = w.shown<OrdersDetailPane>();
             ASSERT_EQ(panes.size(), 1);
             // Without a loaded body the next check would pass on an empty pane, where a close
             // button is missing anyway.
             ASSERT_TRUE(panes[0]->body());
             EXPECT_EQ(panes[0]->findChild<QWidget*>(QStringLiteral("detailClose")), nullptr);
         }},
        {"assignDriverAction: Edit in a ready-for-pickup sub-order's driver card",
         [](WiredOrders& w) {
             const OrderPtr sub = readySub(7);
             w.open(kWide, response({sub}));
             w.select(sub);
             const auto cards = w.shown<QWidget>();
             QWidget* driverCard = nullptr;
             for (QWidget* c : cards)
                 if (c->objectName() == QStringLiteral("driverCard"))
                     driverCard = c;
             ASSERT_TRUE(driverCard) << "the detail shows the driver card";
             // findChild also matches hidden widgets, so the link's visibility is checked
             // separately below.
             auto* edit = driverCard->findChild<AssignDriverAction*>();
             ASSERT_TRUE(edit) << "no Edit beside the driver";
             EXPECT_TRUE(edit->link() && edit->link()->isVisibleTo(&w.window));
         }},
        {"resultCount: the count under the compact badges",
         [](WiredOrders& w) {
             // Two orders are sent with a total of 42. The text "42 Orders" can then only come
             // from the total, since counting the cards would give 2.
             w.open(kCompact, response({pendingMain(1), pendingMain(2)}, 42));
             const auto counts = w.shown<OrdersResultCount>();
             ASSERT_EQ(counts.size(), 1) << "no result count on the compact shell";
             EXPECT_EQ(counts[0]->label()->text(), QStringLiteral("42 Orders"));
         }},
        {"kitchenView.onOperation: a message after Ready For Pickup succeeds",
         [](WiredOrders& w) {
             w.markReadyOnTheKitchenBoard(OrderUpdateResponseEntity{Labels{{"en", "Ready"}}, nullptr, std::nullopt, std::nullopt});
             EXPECT_EQ(tavrin::testing::flashTitlesOnScreen().size(), 1);
         }},
        {"kitchenView.onOperation: a message after Ready For Pickup fails",
         [](WiredOrders& w) {
             w.markReadyOnTheKitchenBoard(fail(Failure::serverError()));
             EXPECT_EQ(tavrin::testing::flashTitlesOnScreen().size(), 1);
         }},
        {"errorView: the compact list's failure is the list error view",
         [](WiredOrders& w) {
             w.open(kCompact, fail(Failure::serverError()));
             const auto errors = w.shown<ListErrorView>();
             ASSERT_EQ(errors.size(), 1) << "the compact list shows no list error view";
             EXPECT_FALSE(errors[0]->messageLabel()->text().isEmpty());
             EXPECT_FALSE(errors[0]->messageLabel()->text().contains(QStringLiteral("Failure(")));
             // Queued before the click, as the retry consumes it. The expected 2 calls are the
             // failed opening load and this one.
             w.repo->orders.answer(response({pendingMain(3)}));
             errors[0]->retryButton()->click();
             w.settle();
             EXPECT_EQ(w.repo->orderCalls.size(), 2u) << "Re-try loads the list again";
         }},
        {"pull to refresh: the compact list pulled at its top asks the tab's first page again, once",
         [](WiredOrders& w) {
             QList<OrderPtr> many;
             for (qint64 id = 1; id <= 20; ++id)
                 many << pendingMain(id);
             // The cursor "c2" and the total of 40 leave a next page to ask for, which gives the
             // later check for a request without a cursor its meaning.
             w.open(kCompact, response(many, 40, std::nullopt, {}, QStringLiteral("c2")));
             const auto lists = w.shown<OrdersMobileScrollableList>();
             ASSERT_EQ(lists.size(), 1);
             QAbstractScrollArea* area = lists[0]->scrollArea();
             QScrollBar* bar = area->verticalScrollBar();
             ASSERT_GT(bar->maximum(), 0) << "twenty cards scroll";
             // Later counts are measured from this baseline, so the row does not depend on how
             // many requests opening the page took.
             const std::size_t asked = w.repo->orderCalls.size();
             // Scrolled down, a pull is a scroll: nothing is asked.
             bar->setValue(bar->maximum() / 4);
             tavrin::testing::pullDown(*area, tavrin::testing::kFullPull);
             w.settle();
             EXPECT_EQ(w.repo->orderCalls.size(), asked);
             bar->setValue(0);
             tavrin::testing::pullDown(*area, tavrin::testing::kShortPull);
             w.settle();
             EXPECT_EQ(w.repo->orderCalls.size(), asked) << "short of the threshold";
             // Holding the answer keeps the refresh in flight, so the request can be examined
             // before release() lets the list change.
             auto hold = w.repo->orders.held(response({pendingMain(30)}));
             tavrin::testing::pullDown(*area, tavrin::testing::kFullPull);
             w.settle();
             ASSERT_EQ(w.repo->orderCalls.size(), asked + 1);
             EXPECT_FALSE(w.repo->orderCalls.back().ordersCursor.has_value()) << "the first page, not the next";
             hold->release();
             w.settle();
             // The list is looked up again because the answer may have rebuilt it, and the earlier
             // pointer should not be relied on.
             const auto after = w.shown<OrdersMobileScrollableList>();
             ASSERT_EQ(after.size(), 1);
             ASSERT_TRUE(after[0]->pullToRefresh());
             EXPECT_FALSE(after[0]->pullToRefresh()->indicator()->isVisible()) << "the answer closes the indicator";
             EXPECT_EQ(w.repo->orderCalls.size(), asked + 1);
         }},
        {"compactCard: View Details opens the order",
         [](WiredOrders& w) {
             w.open(kCompact, response({pendingMain(5)}));
             const auto cards = w.shown<OrderCard>();
             ASSERT_EQ(cards.size(), 1);
             ASSERT_TRUE(cards[0]->viewDetailsLink());
             w.repo->detail.answer(FetchedOrder{pendingMain(5)});
             QTest::mouseClick(cards[0]->viewDetailsLink(), Qt::LeftButton);
             w.settle();
             // The page move runs on fake time, so it ends only when the test advances the clock
             // by its length.
             w.time.advance(tavrin::testing::kPageMoveMs);
             w.settle();
             EXPECT_TRUE(qobject_cast<OrdersMobileDetailPage*>(w.nav->currentPage())) << "the order page is not on top";
         }},
    };
    return rows;
}

class OrdersPageWiring : public ::testing::TestWithParam<std::size_t> {};

TEST_P(OrdersPageWiring, TheAppsPageShowsWhatTheHookDoes)
{
    const WiringRow& row = wiringRows()[GetParam()];
    SCOPED_TRACE(row.hook);
    WiredOrders w;
    row.check(w);
}

// The range excludes its upper bound, so indexes run from 0 to the last row and a new row gets its
// test without a change here.
INSTANTIATE_TEST_SUITE_P(Hooks, OrdersPageWiring, ::testing::Range<std::size_t>(0, wiringRows().size()));

// Fake time reaches the page only through the app's clock and timers: a page without them is a
// wiring fault at the time it is built, never a page on the system's time.
// Twenty pages on "All", another tab, then "All" again: the list kept from the paging opens on
// its first page of fifteen, not as one page of every loaded order.
TEST(OrdersPageWiring, AListKeptFromEarlierPagingOpensAsPagesOfFifteen)
{
    WiredOrders w;
    qint64 id = 0;
    // Ids run on across calls: page 1 holds 1 to 15, page 2 holds 16 to 30, page 21 holds 301 to
    // 315. The argument n only names the cursor.
    auto page = [&](int n) {
        QList<OrderPtr> out;
        for (int i = 0; i < 15; ++i)
            out << mainOrder(++id, QStringLiteral("pending"));
        return response(out, 10000, 0, {}, QStringLiteral("c%1").arg(n));
    };
    w.open(kWide, page(1));
    // value(0) yields null instead of asserting when no pane is shown, which lets waitUntil poll
    // safely.
    auto listPane = [&] { return w.shown<OrdersListPane>().value(0); };
    OrdersListPane* pane = nullptr;
    ASSERT_TRUE(tavrin::testing::waitUntil([&] {
        pane = listPane();
        return pane && pane->cards().size() == 15;
    }));
    // Twenty clicks follow the opening page, giving 21 pages of 15, or 315 orders. Each answer is
    // queued before its click.
    for (int n = 2; n <= 21; ++n) {
        w.repo->orders.answer(page(n));
        QTest::mouseClick(static_cast<QWidget*>(pane->footer()->nextButton()), Qt::LeftButton);
        w.settle();
    }
    ASSERT_EQ(w.bloc().state().scope().currentList().itemsOrEmpty().size(), 315);
    ASSERT_EQ(pane->footer()->params().page, 21);
    EXPECT_EQ(pane->cards().size(), 15);

    // This answers the "pending" tab only. Nothing is queued for the return to "all", whose 315
    // orders must come from the kept list.
    w.repo->orders.answer(response({mainOrder(++id, QStringLiteral("pending"))}));
    w.bloc().add(OrdersEvent::SelectTab{QStringLiteral("pending")});
    w.settle();
    w.bloc().add(OrdersEvent::SelectTab{QStringLiteral("all")});
    w.settle();
    pane = listPane();
    ASSERT_TRUE(pane);
    ASSERT_EQ(w.bloc().state().scope().currentList().itemsOrEmpty().size(), 315);
    EXPECT_EQ(pane->cards().size(), 15);
    // Id 1 marks the first page; staying on page 21 would put id 301 here.
    EXPECT_EQ(pane->cards().value(0)->order()->id, 1);
    EXPECT_EQ(pane->footer()->params().page, 1);
    // The footer counts loaded orders, 315 / 15 = 21, and not the total of 10000.
    EXPECT_EQ(pane->footer()->params().pageCount, 21);
}

TEST(OrdersPageTime, APageWithoutTheAppsClockOrTimersIsNotBuilt)
{
    auto bloc = std::make_shared<OrdersBloc>(useCasesOver(std::make_shared<FakeOrdersRepository>()),
                                             std::make_shared<OrdersRealtimeService>(), OrdersOptionPrefetch{});
    // One fake serves as both clock and timers. Each parts object below gets just one of them, so
    // a constructor checking only the other would fail a case.
    tavrin::testing::FakeTime time;
    OrdersPageParts noTimers;
    noTimers.clock = &time;
    OrdersPageParts noClock;
    noClock.timers = &time;
    for (OrdersPageParts* parts : {&noTimers, &noClock}) {
        EXPECT_THROW(OrdersPage([bloc] { return bloc; }, {}, *parts), std::logic_error);
    }
    EXPECT_THROW((void)ordersPageParts(OrdersPageServices{}), std::logic_error);
    // No page was ever completed, so no page destructor runs and the test closes the bloc itself.
    bloc->close();
}

} // namespace
