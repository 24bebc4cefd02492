// The driver's screens as the running app builds them: signed in and bound to the demo store,
// the orders page filters its list, the scan page picks a sub-order up from the picture of its QR
// code, decoded as the camera's frames are, and the wallet page pages its history, hands the cash
// over by a typed collect code and reloads when pulled down, against the loopback backend; the details page tells the
// customer through the app's launcher, and the proof step sends a fixture photo through the
// app's photo source, which the backend receives as a file.
#include "app/composition/network_composition.h"
#include "core/utils/qr/qr_image.h"
#include "core/dynamic_form/dynamic_filter_sheet.h"
#include "core/networking/api_routes.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/pull_to_refresh.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "features/delivery/view/cards/delivery_detail_cards.h"
#include "features/delivery/view/modals/delivery_overlays.h"
#include "features/delivery/view/page/on_site_order_page.h"
#include "features/delivery/view/page/order_details_page.h"
#include "features/delivery/view/page/orders_delivery_page.h"
#include "features/delivery/view/scan/scan_order_page.h"
#include "features/delivery/view/wallet/wallet_page.h"
#include "features/delivery/view/wallet/wallet_transfer_page.h"
#include "support/fake_backend/delivery_routes.h"
#include "support/fake_backend/orders_routes.h"
#include "support/fake_camera.h"
#include "support/fake_platform_ports.h"

#include "../../../app/sign_in_to_landing/sign_in_to_landing_steps.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::testing;
using delivery::OrdersDeliveryBloc;
using E = delivery::OrdersDeliveryEvent;

namespace {

// Searches the whole process and not just the app's window, so an overlay is found whatever its
// parent. Hidden widgets are left out. The order of the result is not defined, so a caller that
// takes front() first waits for exactly one.
template <class W>
QList<W*> shownAnywhere()
{
    QList<W*> out;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* t = qobject_cast<W*>(w); t && t->isVisible())
            out << t;
    return out;
}

// The camera, launcher and photo source are shared between the test and the app's locator: the
// test feeds or reads the same objects the screens use. As in any fixture, what is declared first
// is destroyed last, so the backend states outlast the app.
class DeliveryScreensEndToEnd : public ::testing::Test {
protected:
    OrdersBackendState backOffice;
    DeliveryBackendState day;
    SignInToLandingApp app;
    std::shared_ptr<delivery::testing::PictureCamera> camera = std::make_shared<delivery::testing::PictureCamera>();
    std::shared_ptr<RecordingUrlLauncher> launcher = std::make_shared<RecordingUrlLauncher>();
    std::shared_ptr<FakePhotoSource> photos = std::make_shared<FakePhotoSource>();

    void SetUp() override
    {
        furnish(*app.state);
        net::ApiRoutes::install(composition::configuredApiRoutes());
        installOrdersRoutes(app.backend, backOffice);
        installDeliveryRoutes(app.backend, day, &backOffice);
        // The machine's camera reader, launcher and photo source give way to ones the test drives.
        app.beforeRoot = [this, c = camera](ServiceLocator& sl) {
            // Registered as a factory, yet it hands out the same camera at each request, so a
            // picture shown by the test reaches whichever page asked for one. The lambda holds its
            // own share of the pointer.
            sl.overrideForTest<scanning::CameraController>([c](ServiceLocator&) -> std::shared_ptr<scanning::CameraController> { return c; },
                                                          ServiceLocator::Kind::Factory);
            sl.overrideForTest<UrlLauncher>(std::shared_ptr<UrlLauncher>(launcher));
            sl.overrideForTest<PhotoSource>(std::shared_ptr<PhotoSource>(photos));
        };
    }
    void TearDown() override { app.time->skip(tavrin::testing::kFlashGoneMs); }

    // Null while a page of another type is on top, which makes it usable as a wait condition. Ask
    // again after navigating instead of keeping the pointer, since the page on top changes.
    template <class P>
    P* shown() const
    {
        return qobject_cast<P*>(app.page());
    }
    bool waitFor(const std::function<bool()>& done) { return waitUntil(done, 10000); }
    // Signed in as the demo driver at the demo store, in English.
    void signIn()
    {
        // The language is fixed because the steps that follow, and a later search for a button by
        // its label, rely on English texts.
        app.start(QLocale(QLocale::English));
        // If this fails, control returns to the test and not out of it, so each test checks
        // HasFatalFailure after signing in.
        ASSERT_TRUE(waitFor([&] { return app.at(AppRoute::logIn); }));
        fillSignIn(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
        setUpAStore(app, english, QStringLiteral("Demo Store"), QStringLiteral("Driver Desk"));
    }
};

// Input goes through the widgets, while results are read from the bloc's state and from the calls
// the backend recorded. The steps run in order: the wallet is paged before the transfer, and the
// pull comes after the reload that the transfer causes.
TEST_F(DeliveryScreensEndToEnd, FiltersScansAndTransfersThroughTheScreens)
{
    const qint64 cod = day.addOrder({}).id;
    DeliveryBackendState::SubOrder part;
    const qint64 subId = day.addSubOrder(9001, part).id;
    day.subOrder(subId)->reference = QStringLiteral("ONS-1");
    // One more page than fits at once: 20 entries on the first and 5 on the second.
    for (int i = 0; i < 25; ++i)
        day.addTransaction({0, QStringLiteral("credit"), QStringLiteral("5.00"), std::nullopt, 0});
    day.collectToken = QStringLiteral("COLLECT-7");
    // Set directly, as no order is completed for cash in this test; the transfer has to bring it
    // to 0.
    day.cash = 80.0;

    signIn();
    if (HasFatalFailure())
        return;
    // Taken from the same locator the pages are built from, so its state can be waited on while
    // the test clicks.
    auto bloc = app.sl.get<OrdersDeliveryBloc>();

    // The orders page and its filters.
    app.nav()->go(AppRoute::ordersDelivery);
    ASSERT_TRUE(waitFor([&] { return shown<delivery::OrdersDeliveryPage>() && bloc->state().activeOrders.isLoaded(); }));
    auto* orders = shown<delivery::OrdersDeliveryPage>();
    ASSERT_TRUE(orders->filterButton());
    orders->filterButton()->click();
    dynamic_form::DynamicFilterSheet* sheet = nullptr;
    ASSERT_TRUE(waitFor([&] {
        // The sheet is found by object name, and the wait itself fills in the pointer; it may be
        // used once the wait has succeeded.
        sheet = app.window()->findChild<dynamic_form::DynamicFilterSheet*>(QStringLiteral("deliveryFilters"));
        return sheet != nullptr;
    }));
    // The field takes a list even for a single choice. It comes out in the bloc as a set with the
    // one value prepaid.
    sheet->set(QStringLiteral("payment_method"), QVariantList{QStringLiteral("prepaid")});
    sheet->applyButton()->click();
    ASSERT_TRUE(waitFor([&] { return !bloc->state().filters.payments.empty(); }));
    EXPECT_EQ(bloc->state().filters.payments, std::set<delivery::OrderPaymentFilter>{delivery::OrderPaymentFilter::prepaid});
    // The cash order is not prepaid: the filtered list leaves it out.
    ASSERT_TRUE(waitFor([&] {
        // The filter is in the state before the filtered list has arrived, so the list is waited
        // for separately. An empty list also counts as leaving the order out.
        for (const auto& e : bloc->state().activeOrders.list)
            if (const auto* o = std::get_if<delivery::Order>(&e); o && o->id == cod)
                return false;
        return true;
    }));

    // The scan page: the driver's own ready sub-order is picked up by its code.
    app.nav()->push(AppRoute::ordersDeliveryScan, false);
    ASSERT_TRUE(waitFor([&] { return shown<delivery::ScanOrderPage>() != nullptr; }));
    EXPECT_FALSE(shown<delivery::ScanOrderPage>()->showsNoCamera());
    // The sub-order's label held up to the camera: the reader finds the code in the picture.
    const QImage label = ui::qrImage(QStringLiteral(" suborder-%1 ").arg(subId), 240, 4);
    ASSERT_FALSE(label.isNull());
    ASSERT_TRUE(camera->show(label)) << "the QR picture decodes";
    // Decoding the picture and sending the pickup are separate steps, so the request is waited for
    // before back() is used on the recorded calls.
    ASSERT_TRUE(waitFor([&] { return !day.callsTo(QStringLiteral("driver_sub_pickup")).isEmpty(); }));
    EXPECT_EQ(day.callsTo(QStringLiteral("driver_sub_pickup")).back().body.value("subOrder").toString(),
              QStringLiteral("suborder-%1").arg(subId));
    // The backend has recorded the request before the app has handled the answer; the action is
    // loaded once that answer is in.
    ASSERT_TRUE(waitFor([&] { return bloc->state().action.isLoaded(); })) << bloc->state().action.toString().toStdString();
    EXPECT_EQ(day.subOrder(subId)->status, QStringLiteral("picked up"));
    shown<delivery::ScanOrderPage>()->closeButton()->click();
    // Closing the scan page must also clear the finished pickup, so the orders page starts from an
    // idle action.
    ASSERT_TRUE(waitFor([&] { return shown<delivery::OrdersDeliveryPage>() && bloc->state().action.isIdle(); }));

    // The wallet, a page and the next one, then the transfer by a typed collect code.
    app.nav()->push(AppRoute::ordersDeliveryWallet);
    // The first page's 20 entries give 21 rows, one extra while more can be loaded. After the
    // second page there are 25 rows, just the entries.
    ASSERT_TRUE(waitFor([&] { return shown<delivery::WalletPage>() && shown<delivery::WalletPage>()->rows().size() == 21; }));
    auto* wallet = shown<delivery::WalletPage>();
    auto* bar = wallet->scroll()->verticalScrollBar();
    // Until the rows are laid out the bar's range is zero, and setting it to its maximum would
    // change nothing and so ask for no further page.
    ASSERT_TRUE(waitFor([&] { return bar->maximum() > 0; }));
    bar->setValue(bar->maximum());
    ASSERT_TRUE(waitFor([&] { return shown<delivery::WalletPage>() && shown<delivery::WalletPage>()->rows().size() == 25; }));
    EXPECT_EQ(day.callsTo(QStringLiteral("driver_wallet")).back().query.queryItemValue(QStringLiteral("page")), QStringLiteral("2"));

    app.nav()->push(AppRoute::ordersDeliveryWalletTransfer);
    ASSERT_TRUE(waitFor([&] { return shown<delivery::WalletTransferPage>() != nullptr; }));
    auto* transfer = shown<delivery::WalletTransferPage>();
    // The code is typed by hand here, so no picture is shown to the camera for the transfer.
    transfer->manualButton()->click();
    ASSERT_TRUE(waitFor([&] { return transfer->manualForm() != nullptr; }));
    // Typed with blanks at both ends; the request must carry COLLECT-7 without them.
    transfer->manualForm()->code()->setText(QStringLiteral(" COLLECT-7 "));
    // Counted before the click, because the transfer itself reloads the wallet and that request
    // must fall after the count.
    const qsizetype beforeTransfer = day.callsTo(QStringLiteral("driver_wallet")).size();
    transfer->manualForm()->actionButton()->click();
    ASSERT_TRUE(waitFor([&] { return !day.callsTo(QStringLiteral("driver_wallet_collect")).isEmpty(); }));
    EXPECT_EQ(day.callsTo(QStringLiteral("driver_wallet_collect")).back().body.value("collect_token").toString(), QStringLiteral("COLLECT-7"));
    ASSERT_TRUE(waitFor([&] { return shown<delivery::WalletPage>() != nullptr; }))
        << "a transfer closes its page: " << app.nav()->stackLocations().join(", ").toStdString() << " "
        << bloc->state().wallet.toString().toStdString();
    EXPECT_DOUBLE_EQ(day.cash, 0.0);

    // The transfer reloads the wallet once; then, pulled down at the top of its history, the
    // wallet asks for its first page again.
    ASSERT_TRUE(waitFor([&] {
        // Equality and not "at least": a second reload would fail the wait. The history must also
        // be loaded, so that the pull below starts from a settled page and its request can be told
        // apart.
        return day.callsTo(QStringLiteral("driver_wallet")).size() == beforeTransfer + 1 && bloc->state().wallet.transactions.isLoaded();
    }));
    const qsizetype asked = beforeTransfer + 1;
    QScrollArea* history = nullptr;
    ASSERT_TRUE(waitFor([&] {
        // Looked up afresh, since the transfer page has closed and the history has been reloaded
        // since the scroll area was last used. No wallet page on top simply means waiting on.
        history = shown<delivery::WalletPage>() ? shown<delivery::WalletPage>()->scroll() : nullptr;
        return history && history->isVisible();
    }));
    // The bar was moved to its end to load the second page, and a pull counts from the top.
    history->verticalScrollBar()->setValue(0);
    QWidget* viewport = history->viewport();
    // The press lands in the middle of the width, 10 pixels below the top edge, which leaves the
    // whole height for dragging down.
    const QPoint from(viewport->width() / 2, 10);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // The drag takes two moves, first half the threshold and then 10 pixels past it, and the
    // button is released at that last point, so the pull ends beyond the threshold.
    QTest::mouseMove(viewport, from + QPoint(0, ui::PullToRefresh::kThresholdPx / 2));
    QTest::mouseMove(viewport, from + QPoint(0, ui::PullToRefresh::kThresholdPx + 10));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(0, ui::PullToRefresh::kThresholdPx + 10));
    // One pull makes one request. Its page number of 1, after the 2 seen earlier, shows that the
    // history starts over.
    ASSERT_TRUE(waitFor([&] { return day.callsTo(QStringLiteral("driver_wallet")).size() == asked + 1; }));
    EXPECT_EQ(day.callsTo(QStringLiteral("driver_wallet")).back().query.queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
}

// Two orders at the picked up stage serve the two halves: the whole order is opened on its own
// page to message the customer, and the sub-order is completed from the pane beside the list.
TEST_F(DeliveryScreensEndToEnd, TheCustomerIsToldAndTheProofPhotoReachesTheBackend)
{
    auto& order = day.addOrder({});
    order.status = QStringLiteral("picked up");
    // The blank and the dash are there to be removed: "05 12-34" must leave in the chat link as
    // "+051234".
    order.customerPhone = QStringLiteral("05 12-34");
    const qint64 orderId = order.id;
    DeliveryBackendState::SubOrder part;
    part.status = QStringLiteral("picked up");
    // No order 9001 is added for this driver, so the part is listed inside a group and has to be
    // looked for there.
    const qint64 subId = day.addSubOrder(9001, part).id;

    signIn();
    if (HasFatalFailure())
        return;
    auto bloc = app.sl.get<OrdersDeliveryBloc>();
    app.nav()->go(AppRoute::ordersDelivery);
    ASSERT_TRUE(waitFor([&] { return bloc->state().activeOrders.isLoaded(); })) << bloc->state().activeOrders.toString().toStdString();

    // The details page of the order, opened as a card opens it.
    std::optional<delivery::Order> listed;
    // The order is copied out of the list, because the bloc's state changes with later events and
    // a pointer into it might not last.
    for (const delivery::BaseOrder& e : bloc->state().ordersWithAction)
        if (const auto* o = std::get_if<delivery::Order>(&e); o && o->id == orderId)
            listed = *o;
    ASSERT_TRUE(listed);
    bloc->add(E::SelectOrder{delivery::OrderOrSub{*listed}});
    app.nav()->push(AppRoute::ordersDeliveryDetails, delivery::OrderDetailsPageArgs{*listed, std::nullopt});
    ASSERT_TRUE(waitFor([&] { return qobject_cast<delivery::OrderDetailsPage*>(app.page()) != nullptr; }));
    auto* contact = app.page()->findChild<delivery::CustomerContactCard*>();
    ASSERT_TRUE(contact);
    contact->message();
    // The launcher records the link instead of opening it; exactly one must have been asked for.
    ASSERT_EQ(launcher->opened.size(), 1);
    const QUrl chat = launcher->opened.front();
    EXPECT_EQ(chat.scheme(), QStringLiteral("https"));
    // Fully decoded, so that a percent-encoded plus sign compares as the plain character.
    EXPECT_EQ(QUrlQuery(chat).queryItemValue(QStringLiteral("phone"), QUrl::FullyDecoded), QStringLiteral("+051234"));
    app.nav()->pop();

    // The sub-order's proof step, from the wide pane, with a fixture photo.
    std::optional<delivery::SubOrder> sub;
    // Groups hold their sub-orders one level down, so the search goes through each group and
    // copies the match.
    for (const delivery::BaseOrder& e : bloc->state().ordersWithAction)
        if (const auto* g = std::get_if<delivery::SubGroup>(&e))
            for (const delivery::SubOrder& s : g->orders)
                if (s.id == subId)
                    sub = s;
    ASSERT_TRUE(sub) << bloc->state().toString().toStdString();
    ASSERT_TRUE(waitFor([&] { return qobject_cast<delivery::OrdersDeliveryPage*>(app.page()) != nullptr; }));
    auto* page = qobject_cast<delivery::OrdersDeliveryPage*>(app.page());
    ASSERT_TRUE(page->detail());
    bloc->add(E::SelectOrder{delivery::OrderOrSub{*sub}});
    // The buttons belong to what the pane shows, so the selection must have arrived there before
    // they are read.
    ASSERT_TRUE(waitFor([&] { return page->detail()->shown().subOrder.has_value(); }));
    // The button is picked by its English label. If the label changes, nothing is clicked and the
    // wait for the photo step runs out.
    for (auto* b : page->detail()->actions())
        if (b->accessibleName() == QStringLiteral("Complete Order"))
            b->click();
    ASSERT_TRUE(waitFor([&] { return shownAnywhere<delivery::ProofPhotoStep>().size() == 1; }));
    auto* step = shownAnywhere<delivery::ProofPhotoStep>().front();
    // The file is queued before capture() asks the source for a photo. The fixture directory comes
    // from the build as a string literal and is joined to the file name at compile time.
    photos->queueFile(QStringLiteral(TAVRIN_DELIVERY_FIXTURES "/pod_photo.jpg"));
    step->capture();
    // Sending waits until the step holds the photo, as capture() may return before it does.
    ASSERT_TRUE(waitFor([&] { return step->hasPhoto(); }));
    step->send();
    ASSERT_TRUE(waitFor([&] { return !day.callsTo(QStringLiteral("driver_sub_upload_pod")).isEmpty(); }));
    const auto proof = day.callsTo(QStringLiteral("driver_sub_upload_pod")).back();
    ASSERT_EQ(proof.files.size(), 1);
    EXPECT_EQ(proof.files.front().fileName, QStringLiteral("pod_photo.jpg"));
    QByteArray bytes = proof.files.front().data;
    QBuffer buffer(&bytes);
    // Bytes that do not decode would give a null image of size 0 by 0, so the size check covers
    // decoding as well.
    EXPECT_EQ(QImageReader(&buffer).read().size(), QSize(64, 48));
    // Done, the overlay closes and the driver is back on the orders page.
    EXPECT_TRUE(waitFor([&] { return shownAnywhere<delivery::ProofPhotoStep>().isEmpty(); }));
    EXPECT_TRUE(app.at(AppRoute::ordersDelivery));
}

// Two sub-orders of one order, one the driver's and one already completed by somebody else, show
// that progress counts both while the driver works on his own.
TEST_F(DeliveryScreensEndToEnd, AnOnSiteOrderIsWorkedFromItsPageAndAsksForThePaymentOnceAllIsDone)
{
    DeliveryBackendState::Order onSite;
    onSite.status = QStringLiteral("on the way");
    onSite.shippingMethod = QStringLiteral("On Site Delivery");
    const qint64 orderId = day.addOrder(onSite).id;
    DeliveryBackendState::SubOrder mine;
    mine.status = QStringLiteral("picked up");
    const qint64 mineId = day.addSubOrder(orderId, mine).id;
    DeliveryBackendState::SubOrder theirs;
    theirs.status = QStringLiteral("complete");
    // Not this driver's, yet it still gets a card and counts in the progress: complete here and
    // open for the other gives "1 / 2".
    theirs.assignedToYou = false;
    day.addSubOrder(orderId, theirs);

    signIn();
    if (HasFatalFailure())
        return;
    auto bloc = app.sl.get<OrdersDeliveryBloc>();
    app.nav()->go(AppRoute::ordersDelivery);
    ASSERT_TRUE(waitFor([&] { return bloc->state().activeOrders.isLoaded(); }));
    std::optional<delivery::Order> listed;
    for (const delivery::BaseOrder& e : bloc->state().ordersWithAction)
        if (const auto* o = std::get_if<delivery::Order>(&e); o && o->id == orderId)
            listed = *o;
    ASSERT_TRUE(listed) << bloc->state().toString().toStdString();
    app.nav()->push(AppRoute::ordersDeliveryOnSite, delivery::OnSiteOrderDetailsArgs{*listed});
    ASSERT_TRUE(waitFor([&] { return shown<delivery::OnSiteOrderPage>() != nullptr; }));
    auto* page = shown<delivery::OnSiteOrderPage>();
    EXPECT_EQ(page->progressText(), QStringLiteral("1 / 2"));
    ASSERT_EQ(page->cardIds().size(), 2);
    EXPECT_EQ(page->cardIds().front(), mineId);

    // Completing the driver's own sends it with no photo; the page is waiting only until the outcome.
    ASSERT_TRUE(page->subOrderCards().front()->actionButton());
    page->subOrderCards().front()->actionButton()->click();
    ASSERT_TRUE(waitFor([&] { return !day.callsTo(QStringLiteral("driver_sub_upload_pod")).isEmpty(); }));
    EXPECT_TRUE(day.callsTo(QStringLiteral("driver_sub_upload_pod")).back().files.isEmpty());
    // The request being recorded does not mean the page has its answer, so the test also waits for
    // the page to stop completing before it refreshes.
    ASSERT_TRUE(waitFor([&] { return !page->completing(); }));

    EXPECT_EQ(day.subOrder(mineId)->status, QStringLiteral("complete")) << "the backend took the completion";
    // A refresh brings every sub-order complete and the collection opens by itself.
    page->refresh();
    ASSERT_TRUE(waitFor([&] {
        // The overlay is searched for by object name among all widgets, and must be visible: one
        // that exists but is hidden does not count.
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("collectPaymentOverlay") && w->isVisible())
                return true;
        return false;
    }));
    EXPECT_TRUE(page->collectionPrompted());
    // Both sub-orders are complete after the refresh, the driver's own and the other one, which is
    // the condition for asking for the payment.
    EXPECT_EQ(page->progressText(), QStringLiteral("2 / 2"));
}

} // namespace
