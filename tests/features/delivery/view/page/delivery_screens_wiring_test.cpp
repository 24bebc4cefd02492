// The scan, takeover, wallet and filter screens as the app builds them: through the slice's page
// hook over the locator the injection container fills, with the driver's backend scripted and,
// where a row says so, the locator's camera reader replaced by one the test shows codes to.
#include "../../../../app/root/wired_pages.h"

#include "core/dynamic_form/dynamic_filter_sheet.h"
#include "core/state/bloc_observer.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/pull_to_refresh.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "features/delivery/view/page/delivery_pages.h"
#include "features/delivery/view/page/on_site_order_page.h"
#include "features/delivery/view/scan/scan_order_page.h"
#include "features/delivery/view/modals/delivery_overlays.h"
#include "features/delivery/view/scan/sub_order_assign_page.h"
#include "features/delivery/view/wallet/wallet_page.h"
#include "features/delivery/view/wallet/wallet_transfer_page.h"
#include "support/delivery_view_fixtures.h"
#include "support/fake_camera.h"
#include "support/fake_driver_repositories.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include "core/error_tracking/sentry_event.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::delivery;
using namespace tavrin::delivery::testing;

namespace {

// The scripted backend gets a clock of its own, apart from the app.time that advanceApp moves. It
// is a function-local static, so it outlives the repositories that hold the reference.
TimerFactory& backendTimers()
{
    static tavrin::testing::FakeTime time;
    return time;
}

// Error tracking as the test reads it.
class RecordingErrorReporter final : public ErrorReporter {
public:
    QList<ExceptionReport> reports;
    void captureException(const ExceptionReport& report) override { reports << report; }
};

// The whole app with its backend, error reporter and, on request, camera replaced. Once built it
// stands on the orders page, and the tests push further pages over that one. The shared pointers
// kept here are the same objects the locator hands to the app, so what a page does can be read
// from them directly.
struct WiredScreens : tavrin::testing::WiredPages {
    std::shared_ptr<FakeDriverRepositories> repo;
    std::shared_ptr<FakeCamera> camera;
    std::shared_ptr<RecordingErrorReporter> errors;
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();

    // Without a fake camera a null pointer goes on, and the other constructor then leaves the
    // container's own camera registration in place.
    explicit WiredScreens(bool fakeCamera, QSize size = QSize(600, 900))
        : WiredScreens(std::make_shared<FakeDriverRepositories>(backendTimers()),
                       fakeCamera ? std::make_shared<FakeCamera>() : nullptr, size)
    {
    }
    // Base classes are built before members, so the lambda takes its copies of r, c and e before
    // the moves in the member list empty the parameters. Capturing by reference would break this
    // if the lambda were run later.
    WiredScreens(std::shared_ptr<FakeDriverRepositories> r, std::shared_ptr<FakeCamera> c, QSize size,
                 std::shared_ptr<RecordingErrorReporter> e = std::make_shared<RecordingErrorReporter>())
        : WiredPages(size,
                     [r, c, e](ServiceLocator& sl) {
                         sl.overrideForTest<ErrorReporter>(std::shared_ptr<ErrorReporter>(e));
                         sl.overrideForTest<DriverOrdersRepository>(std::shared_ptr<DriverOrdersRepository>(r));
                         // One object stands behind both repository interfaces, so order calls and
                         // wallet transfers are recorded in the same place.
                         sl.overrideForTest<DriverWalletRepository>(std::shared_ptr<DriverWalletRepository>(r));
                         // The factory returns the same FakeCamera whenever it runs, so a code
                         // shown through the test's handle reaches the reader the page was given.
                         if (c)
                             sl.overrideForTest<scanning::CameraController>(
                                 [c](ServiceLocator&) -> std::shared_ptr<scanning::CameraController> { return c; },
                                 ServiceLocator::Kind::Factory);
                     }),
          repo(std::move(r)), camera(std::move(c)), errors(std::move(e))
    {
        // The observer goes in before the first navigation, so events fired while the orders page
        // opens are logged too. Tests that count such events therefore compare with a count taken
        // beforehand.
        BlocObserver::install(log);
        registerDeliveryPages(*nav, app.sl);
        // The window has to be shown before keys are sent, because windowHandle() is null until
        // the native window exists.
        window.show();
        nav->go(AppRoute::ordersDelivery);
        settle();
    }
    // The observer is process-wide. This body runs before the log and the app are destroyed, so
    // the teardown is not logged and the next test installs its own log.
    ~WiredScreens() { BlocObserver::install(nullptr); }

    // Pushes the route and returns the page on top, or null when that page is not a P. The
    // ASSERT_TRUE after each call thus checks that the route is wired and that it builds the
    // expected type. The navigator keeps the page, so the pointer must not be used after a pop.
    template <class P>
    P* open(AppRoute route, std::any extra = {})
    {
        nav->push(route, std::move(extra));
        settle();
        return qobject_cast<P*>(nav->currentPage());
    }
    template <class P>
    [[nodiscard]] P* top() const
    {
        return qobject_cast<P*>(nav->currentPage());
    }
    // Moves the app's fake clock, then flushes what the fired timers left pending, so the caller
    // can check the result at once.
    void advanceApp(int ms)
    {
        app.time->advance(ms);
        flush();
    }
};

// One wiring check: hook is the text shown when it fails. The check returns void because the fatal
// ASSERT macros need that, and a failed one leaves just its own row.
struct WiringRow {
    const char* hook;
    std::function<void()> check;
};

// The table is built on the first call, so the instantiation below can ask for its size without
// depending on the order of static initialisation. Rows share no screens; each lambda builds its
// own WiredScreens.
const std::vector<WiringRow>& wiringRows()
{
    static const std::vector<WiringRow> rows{
        {"camera: without a camera the app's scan page shows its no-camera state",
         [] {
             WiredScreens w(false);
             auto* page = w.open<ScanOrderPage>(AppRoute::ordersDeliveryScan, false);
             ASSERT_TRUE(page);
             EXPECT_TRUE(page->showsNoCamera());
         }},
        {"camera, timers: the scan page takes a code from the locator's reader and the next one a second after the outcome",
         [] {
             WiredScreens w(true);
             auto* page = w.open<ScanOrderPage>(AppRoute::ordersDeliveryScan);
             ASSERT_TRUE(page);
             EXPECT_FALSE(page->closesAfterScan());
             EXPECT_EQ(w.camera->starts, 1);
             w.camera->see("order-5");
             // The second code comes while the page still holds the first, so it is dropped and
             // scanOrder stays at one call.
             w.camera->see("order-6");
             EXPECT_EQ(w.repo->calls.value("scanOrder"), 1);
             // Checks the boundary from both sides: at kRearmMs - 1 the page is still disarmed,
             // and the one millisecond after that arms it.
             w.advanceApp(ScanOrderPage::kRearmMs - 1);
             EXPECT_FALSE(page->armed());
             w.advanceApp(1);
             EXPECT_TRUE(page->armed());
         }},
        {"clock: the app's scan and transfer pages take a keyboard scanner's code",
         [] {
             WiredScreens w(false);
             // The keys go to the native window rather than to a chosen widget, so the page has to
             // pick them up as it would from a real scanner. Return ends the code. Codes must stay
             // within Latin-1 because of toLatin1().
             const auto type = [&w](const QString& code) {
                 for (const QChar ch : code)
                     QTest::keyClick(w.window.windowHandle(), ch.toLatin1());
                 QTest::keyClick(w.window.windowHandle(), Qt::Key_Return);
                 w.settle();
             };
             auto* scan = w.open<ScanOrderPage>(AppRoute::ordersDeliveryScan);
             ASSERT_TRUE(scan && scan->hearsKeyboardScanner());
             type(QStringLiteral("order-5"));
             EXPECT_EQ(w.repo->calls.value("scanOrder"), 1);
             // The scan page is popped first so that it cannot take the second code in the
             // transfer page's place.
             w.nav->pop();
             w.settle();
             auto* transfer = w.open<WalletTransferPage>(AppRoute::ordersDeliveryWalletTransfer);
             ASSERT_TRUE(transfer && transfer->hearsKeyboardScanner());
             type(QStringLiteral("COLLECT-5"));
             EXPECT_EQ(w.repo->transferTokens, QStringList{"COLLECT-5"});
         }},
        {"error tracking: the camera reader's error reaches the app's error tracking",
         [] {
             WiredScreens w(true);
             ASSERT_TRUE(w.open<ScanOrderPage>(AppRoute::ordersDeliveryScan));
             w.camera->report(scanning::CameraError{QStringLiteral("cameraBusy"), QStringLiteral("in use")});
             ASSERT_EQ(w.errors->reports.size(), 1);
             // The reported value joins the error's code and its message with a colon and a space.
             EXPECT_EQ(w.errors->reports.front().value, QStringLiteral("cameraBusy: in use"));
         }},
        {"route argument: a scan page pushed with true closes after its outcome and the action is idle again",
         [] {
             WiredScreens w(true);
             ASSERT_TRUE(w.open<ScanOrderPage>(AppRoute::ordersDeliveryScan, true));
             // Here suborder-9 ends in assignSubOrder, while order-5 in the rows above ends in
             // scanOrder.
             w.camera->see("suborder-9");
             EXPECT_EQ(w.repo->calls.value("assignSubOrder"), 1);
             // The page stays up for the rearm delay after its outcome and closes when that has
             // run out, so time must move before the check.
             w.advanceApp(ScanOrderPage::kRearmMs);
             EXPECT_FALSE(w.top<ScanOrderPage>());
             // The bloc belongs to the container and outlives the page. An outcome left in its
             // action state would still be there for the next page that reads it.
             EXPECT_TRUE(w.app.sl.get<OrdersDeliveryBloc>()->state().action.isIdle());
         }},
        {"container: the app's takeover page assigns the typed sub-order and closes",
         [] {
             WiredScreens w(false);
             auto* page = w.open<SubOrderAssignPage>(AppRoute::ordersDeliverySubOrderAssign);
             ASSERT_TRUE(page);
             // The leading space is deliberate input: the logged event carries orderId 42, so the
             // typed text is trimmed on its way.
             page->number()->setText(" 42");
             page->assignButton()->click();
             w.settle();
             EXPECT_EQ(w.repo->calls.value("assignSubOrder"), 1);
             EXPECT_EQ(w.log->events.filter("assignPartialOrder(orderId: 42, isOnsite: false)").size(), 1);
             EXPECT_FALSE(w.top<SubOrderAssignPage>());
         }},
        {"container, timers: the app's wallet page loads its history and asks for more on the app's timers",
         [] {
             // This row builds its repository itself so that the wallet's first page is scripted
             // before the app starts.
             auto repo = std::make_shared<FakeDriverRepositories>(backendTimers());
             Wallet first;
             for (int i = 0; i < 20; ++i) {
                 Transaction t;
                 t.transactionId = i + 1;
                 t.type = "credit";
                 t.amount = "5.00";
                 first.transactions.items << t;
             }
             // The link to a next page is what tells the app that more history can be asked for.
             first.transactions.meta = std::make_shared<const net::UrlMeta>(QStringLiteral("https://x/next"));
             repo->walletPages = {first};
             WiredScreens w(repo, nullptr, QSize(600, 900));
             auto* page = w.open<WalletPage>(AppRoute::ordersDeliveryWallet);
             ASSERT_TRUE(page);
             // The 20 transactions give 21 rows, one more than the history holds.
             ASSERT_EQ(page->rows().size(), 21);
             auto* bar = page->scroll()->verticalScrollBar();
             // Jumping to the end of the list starts the debounce. Nothing may be asked at
             // kDebounceMs - 1, and exactly one loadMoreWallet must follow a millisecond later.
             bar->setValue(bar->maximum());
             w.advanceApp(WalletLoadMoreTrigger::kDebounceMs - 1);
             EXPECT_EQ(w.log->count("loadMoreWallet"), 0);
             w.advanceApp(1);
             EXPECT_EQ(w.log->count("loadMoreWallet"), 1);
         }},
        {"camera: the app's transfer page sends the scanned collect code and closes on success",
         [] {
             WiredScreens w(true);
             auto* page = w.open<WalletTransferPage>(AppRoute::ordersDeliveryWalletTransfer);
             ASSERT_TRUE(page);
             w.camera->see("COLLECT-7");
             w.settle();
             EXPECT_EQ(w.repo->transferTokens, QStringList{"COLLECT-7"});
             EXPECT_FALSE(w.top<WalletTransferPage>());
         }},
        {"route argument: the app's on-site order page shows the argument's order, and any other argument a blank page",
         [] {
             WiredScreens w(false);
             // An int is not the argument type this route expects. The page is still built, so the
             // cast succeeds and only isBlank() tells the difference.
             auto* blank = w.open<OnSiteOrderPage>(AppRoute::ordersDeliveryOnSite, 7);
             ASSERT_TRUE(blank);
             EXPECT_TRUE(blank->isBlank());
             w.nav->pop();
             w.settle();
             Order o;
             o.id = 3;
             o.referenceNumber = QStringLiteral("R3");
             o.localizedStatus = {{"en", "pending"}};
             o.shippingMethod = QStringLiteral("On Site Delivery");
             auto* page = w.open<OnSiteOrderPage>(AppRoute::ordersDeliveryOnSite, OnSiteOrderDetailsArgs{o});
             ASSERT_TRUE(page);
             EXPECT_FALSE(page->isBlank());
             EXPECT_EQ(page->title(), QStringLiteral("Order #R3"));
             // The order has no sub-orders, which is why the page shows its waiting state.
             EXPECT_TRUE(page->showsWaiting());
         }},
        {"navigation, overlays: an on-site sub-order's pickup selects it and opens the scan page that closes after one code; the payment card opens the app's collection",
         [] {
             WiredScreens w(false);
             Order o;
             o.id = 3;
             o.referenceNumber = QStringLiteral("R3");
             o.localizedStatus = {{"en", "pending"}};
             o.shippingMethod = QStringLiteral("On Site Delivery");
             // Cash On Delivery gives the payment card its collect button; the on-site page's own
             // tests show that Credit Card gives none.
             o.paymentMethod = QStringLiteral("Cash On Delivery");
             o.payment = OrderPayment{};
             SubOrder s;
             s.id = 31;
             s.orderReferenceNumber = o.referenceNumber;
             s.localizedStatus = {{"en", "ready for pickup"}};
             // The sub-order is the driver's own and ready for pickup, so its card offers the
             // action button clicked below.
             s.isAssignedToYou = true;
             o.subOrders = {s};
             auto* page = w.open<OnSiteOrderPage>(AppRoute::ordersDeliveryOnSite, OnSiteOrderDetailsArgs{o});
             ASSERT_TRUE(page && page->paymentCard() && page->paymentCard()->collectButton());
             page->paymentCard()->collectButton()->click();
             w.settle();
             EXPECT_EQ(w.shown<QWidget>(QStringLiteral("collectPaymentOverlay")).size(), 1);
             ASSERT_EQ(page->subOrderCards().size(), 1);
             ASSERT_TRUE(page->subOrderCards()[0]->actionButton());
             // The collection overlay is still open. The click is made on the button itself, so
             // whatever lies over the card does not matter.
             page->subOrderCards()[0]->actionButton()->click();
             w.settle();
             EXPECT_EQ(w.log->events.filter("selectOrder").size(), 1);
             auto* scan = w.top<ScanOrderPage>();
             ASSERT_TRUE(scan);
             // True shows that the on-site page passed the closing argument along with the route,
             // since a scan page pushed without it stays open.
             EXPECT_TRUE(scan->closesAfterScan());
         }},
        {"filters: the orders page's filter button opens the sheet and its values reach the container",
         [] {
             WiredScreens w(false, QSize(1280, 900));
             auto* page = w.top<OrdersDeliveryPage>();
             ASSERT_TRUE(page && page->filterButton());
             page->filterButton()->click();
             w.settle();
             const auto sheets = w.shown<dynamic_form::DynamicFilterSheet>(QStringLiteral("deliveryFilters"));
             ASSERT_EQ(sheets.size(), 1);
             // Setting a value changes the sheet alone. The apply button carries it to the bloc,
             // where the string "cod" has become OrderPaymentFilter::cod.
             sheets[0]->set(QStringLiteral("payment_method"), QVariantList{"cod"});
             sheets[0]->applyButton()->click();
             w.settle();
             EXPECT_EQ(w.app.sl.get<OrdersDeliveryBloc>()->state().filters.payments,
                       std::set<OrderPaymentFilter>{OrderPaymentFilter::cod});
         }},
    };
    return rows;
}

// The parameter is the row's index. The generated test names carry only that number, so the test
// adds the row's hook text to its failures with SCOPED_TRACE.
class DeliveryScreensWiring : public ::testing::TestWithParam<std::size_t> {};

} // namespace

TEST_P(DeliveryScreensWiring, TheAppsPageShowsWhatTheHookDoes)
{
    const auto& row = wiringRows()[GetParam()];
    SCOPED_TRACE(row.hook);
    row.check();
}

// The range leaves out its end, so it gives the indexes 0 to size - 1, and a row added to the
// table is run without a change here.
INSTANTIATE_TEST_SUITE_P(Hooks, DeliveryScreensWiring, ::testing::Range<std::size_t>(0, wiringRows().size()));

namespace {

// The pull-to-refresh of what `page` shows now (rebuilt bodies leave their old one behind).
ui::PullToRefresh* shownPull(const QWidget* page)
{
    // A PullToRefresh is the child of the scroll area it serves, so the area's visibility tells
    // the current one from those of replaced bodies. Null means that no list with a pull is
    // showing.
    for (auto* pull : page->findChildren<ui::PullToRefresh*>())
        if (auto* area = qobject_cast<QWidget*>(pull->parent()); area && area->isVisible())
            return pull;
    return nullptr;
}

// A press at the top of the list, dragged `dy` down and released, as a finger or mouse does.
void pullDown(ui::PullToRefresh& pull, double dy)
{
    // The pull's parent must be a scroll area, because the cast is used unchecked. The events go
    // to the viewport, where a real mouse would deliver them.
    QWidget* viewport = qobject_cast<QAbstractScrollArea*>(pull.parent())->viewport();
    const auto send = [viewport](QEvent::Type type, double y, Qt::MouseButtons buttons) {
        const QPointF at(60, 20 + y);
        QMouseEvent e(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    };
    send(QEvent::MouseButtonPress, 0, Qt::LeftButton);
    // The drag comes in two steps, so the pull sees movement under way before it reaches its full
    // length. For dy = 100 the pointer goes from y 20 to 70 and then 120.
    send(QEvent::MouseMove, dy / 2, Qt::LeftButton);
    send(QEvent::MouseMove, dy, Qt::LeftButton);
    // Qt reports the buttons still held after the event, so a release of the one pressed button
    // carries none.
    send(QEvent::MouseButtonRelease, dy, Qt::NoButton);
}

} // namespace

// Each list that the driver pulls down at its top asks the container again, as its reload does.
TEST(DeliveryPullToRefresh, EachListPulledDownAtItsTopAsksAgain)
{
    Order onSite;
    onSite.id = 3;
    onSite.referenceNumber = QStringLiteral("R3");
    onSite.localizedStatus = {{"en", "pending"}};
    onSite.shippingMethod = QStringLiteral("On Site Delivery");
    // One list to pull: how to reach its page, and the names of the events its reload must add to
    // the log.
    struct Place {
        const char* name;
        QSize size;
        std::function<QWidget*(WiredScreens&)> open;
        QStringList asked;
    };
    const std::vector<Place> places{
        {"the compact orders list", QSize(600, 900), [](WiredScreens& w) -> QWidget* { return w.top<OrdersDeliveryPage>(); },
         {"initialize", "listActiveOrders"}},
        {"the compact wallet", QSize(600, 900),
         [](WiredScreens& w) -> QWidget* { return w.open<WalletPage>(AppRoute::ordersDeliveryWallet); }, {"loadWallet"}},
        {"the wide wallet's transactions", QSize(1440, 900),
         [](WiredScreens& w) -> QWidget* { return w.open<WalletPage>(AppRoute::ordersDeliveryWallet); }, {"loadWallet"}},
        {"the on-site order", QSize(600, 900),
         [onSite](WiredScreens& w) -> QWidget* {
             return w.open<OnSiteOrderPage>(AppRoute::ordersDeliveryOnSite, OnSiteOrderDetailsArgs{onSite});
         },
         {"listActiveOrders"}},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        WiredScreens w(false, place.size);
        QWidget* page = place.open(w);
        ASSERT_TRUE(page);
        ui::PullToRefresh* pull = shownPull(page);
        ASSERT_TRUE(pull);
        // The counts come in the order of place.asked, so two snapshots can be compared as lists.
        const auto counts = [&] {
            QList<int> n;
            for (const QString& e : place.asked)
                n << w.log->count(e.toLatin1().constData());
            return n;
        };
        const QList<int> before = counts();
        // One pixel short of the threshold must ask nothing, while the pull below, at exactly the
        // threshold, must reload.
        pullDown(*pull, ui::PullToRefresh::kThresholdPx - 1);
        w.settle();
        EXPECT_EQ(counts(), before);
        pullDown(*pull, ui::PullToRefresh::kThresholdPx);
        w.settle();
        // Each count has to rise by exactly one: from {1, 1} only {2, 2} passes, so a doubled
        // reload fails as a missing one does.
        QList<int> once = before;
        for (int& n : once)
            ++n;
        EXPECT_EQ(counts(), once);
        // The reload runs on its own: nothing is left turning.
        ASSERT_TRUE(shownPull(page));
        // The pull is looked up again because the reload may have rebuilt the body, leaving the
        // earlier pointer on a hidden list.
        EXPECT_FALSE(shownPull(page)->indicator()->isVisible());
    }
}

// While a search's results show, the compact list is not pulled to refresh.
TEST(DeliveryPullToRefresh, ASearchsResultsAreNotPulled)
{
    WiredScreens w(false);
    auto* page = w.top<OrdersDeliveryPage>();
    ASSERT_TRUE(page && page->pullToRefresh());
    page->bloc()->add(OrdersDeliveryEvent::SearchOrder{QStringLiteral("R1")});
    // Time moves on so that a delayed search has run. The assert after it matters: without an
    // active search the pull below would prove nothing.
    w.advanceApp(1000);
    ASSERT_TRUE(page->bloc()->state().activeSearch);
    const int asked = w.log->count("initialize");
    pullDown(*page->pullToRefresh(), ui::PullToRefresh::kThresholdPx * 2);
    w.settle();
    EXPECT_EQ(w.log->count("initialize"), asked);
    // The same gesture reloads once the local list is back, which shows that the search held the
    // first pull back and not a drag that was too short.
    page->bloc()->add(OrdersDeliveryEvent::ReturnLocalList{});
    w.settle();
    pullDown(*page->pullToRefresh(), ui::PullToRefresh::kThresholdPx * 2);
    w.settle();
    EXPECT_EQ(w.log->count("initialize"), asked + 1);
}
