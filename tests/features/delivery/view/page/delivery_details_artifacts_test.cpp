// Pictures of the driver's details page, its finished summary and the overlays it opens, in both
// languages and both themes.
#include "features/delivery/view/modals/delivery_overlays.h"
#include "features/delivery/view/page/on_site_order_page.h"
#include "features/delivery/view/page/order_details_page.h"

#include "core/utils/widgets/inputs/app_otp_input.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "support/artifact_writer.h"
#include "support/delivery_view_fixtures.h"
#include "support/fake_driver_repositories.h"
#include "support/fake_platform_ports.h"
#include "support/fake_reachability.h"
#include "support/fake_time.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/kit_motion.h"
#include "support/look_window.h"

#include <QApplication>
#include <QScrollArea>
#include <QVBoxLayout>

#include <tuple>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::delivery;
using namespace tavrin::delivery::testing;

namespace {

// The start of fake time for each picture. Dates in the samples derive from it, so the pictures do
// not change with the day of the run.
const QDateTime kNow(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);

Order sampleOrder()
{
    Order a;
    a.id = 1201;
    a.referenceNumber = "ORD-1201";
    a.localizedStatus = sampleStatus("pending", "قيد الانتظار");
    a.shippingMethod = "Home Delivery";
    a.paymentMethod = "Cash On Delivery";
    a.localizedPaymentMethod = {{"en", "Cash On Delivery"}, {"ar", QString::fromUtf8("الدفع عند الاستلام")}};
    a.customer.name = QString::fromUtf8("Noura Al-Harbi");
    a.customer.phoneNumber = "+966 50 123 4567";
    a.totalPrice = "149.50";
    a.shipping.pickupLocation = samplePlace("Olaya Branch", "فرع العليا", "Riyadh", "الرياض");
    a.shipping.dropoffLocation = samplePlace("Home", "المنزل", "Riyadh", "الرياض");
    // The second value is 12:20 UTC, twenty minutes after the fake clock starts, so whatever the
    // page derives from it is the same on each run.
    a.deliveryPeriod = DeliveryPeriod{QStringLiteral("12:00 - 14:00"), kNow.addSecs(20 * 60).toString(Qt::ISODateWithMs)};
    // A payment block that is present but empty, which is not the same as no block. The finished
    // order below replaces it with a filled one.
    a.payment = OrderPayment{};
    a.items = {Item{1, QStringLiteral("Arabic Coffee"), QStringLiteral("AC-250"), QStringLiteral("2")}};
    return a;
}

SubOrder sampleSub()
{
    SubOrder s;
    s.id = 77;
    s.orderReferenceNumber = "ORD-1300";
    s.localizedStatus = sampleStatus("ready for pickup", "جاهز للاستلام");
    // Reuses the order's shipping, so the order and sub-order pages show the same route.
    s.shipping = sampleOrder().shipping;
    s.items = {Item{2, QStringLiteral("Dates Box"), QStringLiteral("DT-1"), QStringLiteral("1")}};
    return s;
}

// Starts from the open sample and changes status, payment and sub-orders together. Changing only
// one of them would leave a half-finished order, for instance a completed one with nothing paid.
Order finishedOnSite()
{
    Order o = sampleOrder();
    o.localizedStatus = sampleStatus("complete", "مكتمل");
    o.shippingMethod = "On Site Delivery";
    o.latestStatus.reason = QStringLiteral("Handed to the customer");
    o.latestStatus.updatedAt = kNow;
    OrderPayment p;
    p.isPaid = true;
    p.totalPrice = QStringLiteral("149.50");
    p.paidAt = kNow;
    // The last field is empty here and filled for the sub-order's driver below, so one order holds
    // both forms.
    p.driver = DeliveryDriver{3, QStringLiteral("Omar"), std::nullopt};
    o.payment = p;
    o.customerPaymentMethod = QStringLiteral("cash");
    SubOrder s = sampleSub();
    s.localizedStatus = sampleStatus("complete", "مكتمل");
    s.driver = DeliveryDriver{3, QStringLiteral("Omar"), QStringLiteral("0500000000")};
    s.shippingDetailsUpdatedAt = kNow;
    o.subOrders = {s};
    return o;
}

// An on-site order worked by two drivers: one of the driver's own picked up, one ready, one of
// another driver complete.
Order workingOnSite()
{
    Order o = sampleOrder();
    o.shippingMethod = "On Site Delivery";
    o.localizedStatus = sampleStatus("on the way", "في الطريق");
    QList<SubOrder> subs;
    const std::tuple<qint64, const char*, const char*, bool> rows[] = {
        {81, "picked up", "تم الاستلام", true}, {82, "ready for pickup", "جاهز للاستلام", true}, {83, "complete", "مكتمل", false}};
    for (const auto& [id, en, ar, mine] : rows) {
        SubOrder s = sampleSub();
        s.id = id;
        // The sub-order sample carries the reference of a different order, ORD-1300, so it is
        // replaced with that of the parent.
        s.orderReferenceNumber = o.referenceNumber;
        s.localizedStatus = sampleStatus(en, ar);
        s.isAssignedToYou = mine;
        subs << s;
    }
    o.subOrders = subs;
    return o;
}

// True for a scroll area and for its direct children, such as the viewport, but not for the
// content widget, which sits one level deeper. Used as the rule for what may overflow. A widget
// without a parent is fine, since qobject_cast of null gives null.
bool scrolls(const QWidget* w) { return qobject_cast<const QScrollArea*>(w) || qobject_cast<const QScrollArea*>(w->parentWidget()); }

using Build = std::function<void(QWidget& window, QVBoxLayout* column, const DeliveryOverlayServices& services)>;

// One screen in one look over the container on fake time.
void capture(tavrin::testing::ArtifactWriter& writer, const tavrin::testing::Look& look, std::optional<OrderOrSub> select,
             const Build& build)
{
    // Each picture gets its own environment, clock, repository and bloc, so theme, language and
    // state cannot carry over from one look to the next.
    ui::KitEnvironment env;
    env.setReduceMotion(true); // the overlays as they stand, not a frame of their entrance
    auto time = std::make_shared<tavrin::testing::FakeTime>(kNow);
    // Declared after the environment and the clock, so it is released before either of them is
    // destroyed.
    ui::KitTimeLease kitTime{env, *time, *time}; // one time line, as the root gives the kit the app's
    auto repo = std::make_shared<FakeDriverRepositories>(*time);
    // Only the loading of active orders is wired. The build steps may open and fill an overlay,
    // but should not send it.
    DeliveryUseCases u;
    u.activeOrders = std::make_shared<ActiveOrdersUseCase>(repo);
    auto bloc = std::make_shared<OrdersDeliveryBloc>(u, nullptr, std::make_shared<DeliveryRealtimeService>(time),
                                                     std::make_shared<tavrin::testing::FakeReachability>(), time, DeliveryEffects{});
    // Added before the window exists; the event rounds ahead of the build give the bloc time to
    // take the selection in before a page reads it.
    if (select)
        bloc->add(OrdersDeliveryEvent::SelectOrder{select});
    auto photos = std::make_shared<tavrin::testing::FakePhotoSource>();
    // One photo waits for the photo step. The other screens leave it in the queue.
    photos->queueFile(QStringLiteral(TAVRIN_DELIVERY_FIXTURES "/pod_photo.jpg"));
    {
        // The inner scope destroys the window, with the pages and overlays in it, before the bloc
        // is shut down, so no widget is left listening to a closed bloc.
        QWidget window;
        tavrin::testing::dressForLook(window, env, look.dark, QString::fromLatin1(look.lang));
        // Lets Qt show and lay out the widgets without putting a window on the desktop.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(look.width, 800);
        auto* l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        window.show();
        // Lets the show and resize events through, so the build step meets a window that already
        // has its size.
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
        build(window, l, DeliveryOverlayServices{bloc, time.get(), photos});
        // More rounds than before, because the build step may have opened an overlay or taken a
        // photo, and that can post further events.
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        // Moves fake time past the page move and a second beyond it, so timed changes are over
        // when the picture is taken. Nothing here waits in real time.
        time->advance(tavrin::testing::kPageMoveMs);
        time->advance(1000);
        // An empty result fails the test without leaving the function, so the window and the bloc
        // are still taken down in order.
        EXPECT_FALSE(writer.capture(window, look).isEmpty());
    }
    bloc->shutDown();
}

Build detailsPage(std::optional<OrderDetailsPageArgs> args)
{
    // The arguments are copied into the returned function, which outlives this call and runs once
    // for each look.
    return [args](QWidget& window, QVBoxLayout* column, const DeliveryOverlayServices& s) {
        DeliveryPageServices services;
        // The timers passed in are the fake time, which is a clock as well, so the cast finds the
        // same object and the page reads and waits on one time line. Timers that are no clock
        // would give null here.
        services.clock = dynamic_cast<Clock*>(s.timers);
        services.timers = s.timers;
        column->addWidget(new OrderDetailsPage(s.bloc, services, args, &window));
    };
}

// Each overlay over an empty page, as the app opens it.
template <class Open>
Build overlay(Open open)
{
    return [open](QWidget& window, QVBoxLayout* column, const DeliveryOverlayServices& s) {
        // The stretch lets the empty page take the whole column, so the overlay lies over a full
        // window.
        column->addWidget(new QWidget(&window), 1);
        open(&window, s);
    };
}

// The compactOnly flag does two things: it skips looks that are not compact, and it leaves the
// mirror check at its default. Pages pass true; overlays pass false and are drawn in wide looks
// too.
void writeAll(const char* screen, bool compactOnly, std::optional<OrderOrSub> select, const Build& build)
{
    tavrin::testing::useAppFonts();
    auto options = tavrin::testing::atHeight(800);
    options.mayOverflow = scrolls;
    // A centred dialog or a sheet has no leading column to match: its direction is what mirrors.
    if (!compactOnly)
        options.mirror = tavrin::testing::Mirror::directionOnly;
    tavrin::testing::ArtifactWriter writer(QString::fromLatin1(screen), options);
    for (const auto& look : tavrin::testing::looks(600, 1280)) {
        if (compactOnly && !look.compact())
            continue;
        // One test runs through many looks, so a failure message has to name the one it came from.
        SCOPED_TRACE(look.suffix().toStdString());
        capture(writer, look, select, build);
    }
}

} // namespace

// The compact screens only: wide windows show the detail pane instead.
TEST(DeliveryDetailsArtifacts, DetailsPageOfAnOrder)
{
    const Order o = sampleOrder();
    // The order is passed twice: as the bloc's selection and as the page's own arguments.
    writeAll("delivery_details_order", true, OrderOrSub{o}, detailsPage(OrderDetailsPageArgs{o, std::nullopt}));
}

TEST(DeliveryDetailsArtifacts, DetailsPageOfASubOrder)
{
    const SubOrder s = sampleSub();
    // The arguments have one slot for an order and one for a sub-order; here the first stays
    // empty.
    writeAll("delivery_details_sub_order", true, OrderOrSub{s}, detailsPage(OrderDetailsPageArgs{std::nullopt, s}));
}

TEST(DeliveryDetailsArtifacts, FinishedSummary)
{
    const Order o = finishedOnSite();
    // The same page as for an open order. The finished data alone turns it into the summary.
    writeAll("delivery_finished_summary", true, OrderOrSub{o}, detailsPage(OrderDetailsPageArgs{o, std::nullopt}));
}

TEST(DeliveryDetailsArtifacts, CompleteOrderCodeStep)
{
    writeAll("delivery_complete_code", false, std::nullopt,
             overlay([](QWidget* w, const DeliveryOverlayServices& s) { openCompleteOrder(w, s, sampleOrder()); }));
}

TEST(DeliveryDetailsArtifacts, CompleteOrderPaymentStep)
{
    writeAll("delivery_complete_payment", false, std::nullopt, overlay([](QWidget* w, const DeliveryOverlayServices& s) {
                 openCompleteOrder(w, s, sampleOrder());
                 // Runs pending events after the opening, so the flow is in place when it is
                 // searched for.
                 QApplication::processEvents();
                 if (auto* flow = w->window()->findChild<CompleteOrderFlow*>()) {
                     // Goes straight to the payment step without a typed code, so nothing is
                     // submitted. The step is then tested for null before the first method, cash,
                     // is chosen.
                     flow->show(CompleteOrderFlow::Step::payment);
                     if (flow->paymentStep())
                         flow->paymentStep()->choose(0);
                 }
             }));
}

TEST(DeliveryDetailsArtifacts, CompleteSubOrderPhotoStep)
{
    writeAll("delivery_complete_photo", false, std::nullopt, overlay([](QWidget* w, const DeliveryOverlayServices& s) {
                 openCompleteSubOrder(w, s, sampleSub());
                 QApplication::processEvents();
                 // Uses the photo queued for this look, so the picture shows the step with a photo
                 // in it.
                 if (auto* step = w->window()->findChild<ProofPhotoStep*>())
                     step->capture();
             }));
}

TEST(DeliveryDetailsArtifacts, IssueReport)
{
    writeAll("delivery_issue_report", false, std::nullopt, overlay([](QWidget* w, const DeliveryOverlayServices& s) {
                 openIssueReport(w, s, sampleOrder());
                 QApplication::processEvents();
                 // Number 11 is the choice that brings up the field for the driver's own words, so
                 // the picture includes it.
                 if (auto* form = w->window()->findChild<IssueReportForm*>())
                     form->select(11);
             }));
}

TEST(DeliveryDetailsArtifacts, CollectPayment)
{
    writeAll("delivery_collect_payment", false, std::nullopt, overlay([](QWidget* w, const DeliveryOverlayServices& s) {
                 openCollectPayment(w, s, sampleOrder());
                 QApplication::processEvents();
                 // A chosen method shows the form past the state in which it waits for one.
                 if (auto* form = w->window()->findChild<CollectPaymentForm*>())
                     form->choose(CustomerPaymentMethod::credit);
             }));
}

TEST(DeliveryDetailsArtifacts, OnSiteOrderPage)
{
    // Nothing is selected in the bloc, because this page is handed its order directly. It takes an
    // order instead of the details arguments, so it has its own build function with the same clock
    // and timer wiring.
    writeAll("delivery_on_site_order", true, std::nullopt, [](QWidget& window, QVBoxLayout* column, const DeliveryOverlayServices& s) {
        DeliveryPageServices services;
        services.clock = dynamic_cast<Clock*>(s.timers);
        services.timers = s.timers;
        column->addWidget(new OnSiteOrderPage(s.bloc, services, workingOnSite(), &window));
    });
}
