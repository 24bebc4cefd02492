/*
 * Checks how scanned or typed text becomes a delivery event, and how the scan page and the
 * takeover page act around that event. Plain functions come as tables: the event chosen for a
 * text, the filter for repeated codes, the parser of a typed number. The page tests call start(),
 * open a page, feed it a code and let step() carry the event through the bloc to a fake
 * repository. They then read call counts, the event log, the bloc's action state and the page on
 * top. Latencies and replies have to be set before the event that uses them.
 */
#include "features/delivery/view/scan/scan_order_page.h"
#include "features/delivery/view/scan/sub_order_assign_page.h"

#include "core/error_tracking/sentry_event.h"
#include "core/routing/navigator.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/lottie_view.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"

#include <QLabel>
#include <QTest>
#include "support/delivery_pages_fixture.h"
#include "support/fake_camera.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::delivery;
using namespace tavrin::delivery::testing;

namespace {

using E = OrdersDeliveryEvent;

// Both languages get the same status text, so a check on the status gives one answer whichever
// language it reads.
SubOrder sub(qint64 id, const QString& status, const QString& reference, bool mine)
{
    SubOrder s;
    s.id = id;
    s.orderReferenceNumber = reference;
    s.localizedStatus = {{"en", status}, {"ar", status}};
    s.isAssignedToYou = mine;
    return s;
}

// Starts from the fixture's plain pending order; what varies here is the shipping method, which
// decides on-site or home, and the sub-orders it carries.
Order parent(qint64 id, const QString& method, QList<SubOrder> subs)
{
    Order o = plainOrder(id, QStringLiteral("pending"), QStringLiteral("Sara"));
    o.shippingMethod = method;
    o.subOrders = std::move(subs);
    return o;
}

// Builds the failure a backend refusal gives, with code 422 and an English message; the Arabic
// text stays empty.
Failure refused(const char* en)
{
    return Failure::ofRemoteCall(RestClientException::customBackend(L10nText{en, QString()}, 422, QJsonObject{}));
}

// One row of the routing table. The name becomes the suffix of the GoogleTest case, so it has to
// be unique and hold only letters, digits and underscores.
struct RouteCase {
    const char* name;
    const char* scanned;
    E::Variant expected;
};

// The driver's lists: R1 is a home delivery holding its sub-orders 5 (ready, the driver's) and 6
// (the driver's, not ready); 7 (ready, another driver's) sits in a group of the on-site R2 that is
// listed only as that group; R3 is listed as an on-site order holding 8.
OrdersDeliveryState listed()
{
    OrdersDeliveryState s;
    // Sub-order 7 has its parent R2 present only as a SubGroup, which carries no shipping method.
    // That is what makes the on-site answer for 7 a default and not something read from an order.
    s.ordersWithAction = {parent(1, "Home Delivery", {sub(5, "ready for pickup", "R1", true), sub(6, "processing", "R1", true)}),
                          SubGroup{"R2", {sub(7, "ready for pickup", "R2", false)}}};
    s.ordersWithoutAction = {parent(3, "On Site Delivery", {sub(8, "complete", "R3", true)})};
    return s;
}

class ScanRouting : public ::testing::TestWithParam<RouteCase> {};

} // namespace

// The texts are compared first, as they read well in a failure message; the second check compares
// the events themselves, which also catches a difference the text leaves out.
TEST_P(ScanRouting, TheScannedTextSendsItsEvent)
{
    const RouteCase& c = GetParam();
    EXPECT_EQ(toString(scanEventFor(listed(), QString::fromUtf8(c.scanned))), toString(c.expected));
    EXPECT_EQ(scanEventFor(listed(), QString::fromUtf8(c.scanned)), c.expected);
}

// A pick-up needs a sub-order that is both the driver's and ready: 5 is, 6 is the driver's but
// processing, 7 is ready but not the driver's, so 6 and 7 become takeovers. The flag follows the
// parent order: false for 6 under "Home Delivery", true for 8 under "On Site Delivery", and true
// for 7 and 99, for which no parent order is listed. Prefixes match in either case, with "-" or
// "_", and the text is sent trimmed. "suborder-abc" has no number, so it goes out as an order
// scan.
INSTANTIATE_TEST_SUITE_P(
    Table, ScanRouting,
    ::testing::Values(
        RouteCase{"ownReadySubPicksUpWithTheWholeTrimmedText", "  suborder-5 ", E::ScanSubOrder{"suborder-5"}},
        RouteCase{"ownSubNotReadyIsTakenOverUnderItsHomeParent", "suborder_6", E::AssignPartialOrder{6, false}},
        RouteCase{"anotherDriversReadySubIsTakenOverOnSiteWhenItsParentIsOnlyAGroup", "SUBORDER-7", E::AssignPartialOrder{7, true}},
        RouteCase{"anUnlistedSubCountsAsOnSite", "suborder-99", E::AssignPartialOrder{99, true}},
        RouteCase{"aListedOnSiteParentSaysOnSite", "suborder-8", E::AssignPartialOrder{8, true}},
        RouteCase{"subOrderPrefixWithLettersScansAnOrder", "suborder-abc", E::ScanOrder{"suborder-abc"}},
        RouteCase{"anOrderCodeScansTheOrder", " order-12", E::ScanOrder{"order-12"}},
        RouteCase{"anUnknownTextScansAnOrder", "XYZ 1", E::ScanOrder{"XYZ 1"}}),
    [](const ::testing::TestParamInfo<RouteCase>& i) { return std::string(i.param.name); });

// The filter remembers the last code it let through. The sequence a, a, unreadable, empty, b, a
// reports a, b, a; the captures without text report nothing.
TEST(ScanRepeatFilter, ReportsACodeAgainOnlyAfterAnotherOne)
{
    ScanRepeatFilter f;
    const auto capture = [](std::optional<QString> raw) { return std::vector<scanning::BarcodeDetection>{{raw, QStringLiteral("QR")}}; };
    EXPECT_EQ(f.accept(capture(QStringLiteral("a"))), QStringLiteral("a"));
    EXPECT_EQ(f.accept(capture(QStringLiteral("a"))), std::nullopt);
    EXPECT_EQ(f.accept(capture(std::nullopt)), std::nullopt);
    EXPECT_EQ(f.accept({}), std::nullopt);
    EXPECT_EQ(f.accept(capture(QStringLiteral("b"))), QStringLiteral("b"));
    EXPECT_EQ(f.accept(capture(QStringLiteral("a"))), QStringLiteral("a"));
}

namespace {

// Error tracking as a test reads it: every report it was handed.
class RecordingErrorReporter final : public ErrorReporter {
public:
    QList<ExceptionReport> reports;
    void captureException(const ExceptionReport& report) override { reports << report; }
};

// Holds the camera and the error recorder in shared pointers, so a test can go on reading starts,
// disposals and reports after the page that used them is gone.
class ScanPagesTest : public DeliveryPagesTest {
protected:
    std::shared_ptr<FakeCamera> camera = std::make_shared<FakeCamera>();
    std::shared_ptr<RecordingErrorReporter> errors = std::make_shared<RecordingErrorReporter>();

    void addUseCases(DeliveryUseCases& u) override
    {
        u.scanOrder = std::make_shared<ScanOrderUseCase>(repo);
        u.scanSubOrder = std::make_shared<ScanSubOrderUsecase>(repo);
        u.assignPartialOrder = std::make_shared<AssignPartialOrderUseCase>(repo);
    }
    // The page builders capture this and read the camera when a page is built. A test that needs
    // another camera therefore has to replace the member before it opens the page.
    void start(const QString& lang = QStringLiteral("en"))
    {
        startPages(600, lang, [this](Navigator& n) {
            n.registerPage(AppRoute::ordersDeliveryScan, [this](const RouterState& r) -> QWidget* {
                // The route's extra says whether the page closes itself after a scan; a route
                // pushed without one counts as false.
                return new ScanOrderPage(bloc, camera, *time, r.extraAs<bool>().value_or(false), CameraPageServices{time.get(), errors});
            });
            n.registerPage(AppRoute::ordersDeliverySubOrderAssign, [this](const RouterState&) { return new SubOrderAssignPage(bloc); });
        });
    }
    // The result tests false when the page on top is not a P, so callers assert it before they use
    // it.
    template <class P>
    P* open(AppRoute route, std::any extra = {})
    {
        nav->push(route, std::move(extra));
        movePages();
        return top<P>();
    }
};

} // namespace

// order-1 is in flight when order-2 is seen, so order-2 is dropped and not queued. The outcome
// lands at 300 ms; one millisecond before kRearmMs has passed since then, order-3 is still
// ignored. The last millisecond arms the page, and order-4 is the second call.
TEST_F(ScanPagesTest, TakesOneCodePerArmingAndTheNextOneSecondAfterItsOutcome)
{
    repo->latencyMs["scanOrder"] = 300;
    start();
    auto* page = open<ScanOrderPage>(AppRoute::ordersDeliveryScan, false);
    ASSERT_TRUE(page);
    EXPECT_EQ(camera->starts, 1);
    camera->see("order-1");
    camera->see("order-2");
    step(300);
    EXPECT_EQ(repo->calls.value("scanOrder"), 1);
    EXPECT_FALSE(page->armed());
    step(ScanOrderPage::kRearmMs - 1);
    camera->see("order-3");
    step();
    EXPECT_EQ(repo->calls.value("scanOrder"), 1);
    step(1);
    EXPECT_TRUE(page->armed());
    EXPECT_EQ(top<ScanOrderPage>(), page);
    camera->see("order-4");
    step(300);
    EXPECT_EQ(repo->calls.value("scanOrder"), 2);
    EXPECT_EQ(log->events.filter("scanOrder(orderId: order-4)").size(), 1);
}

// Without re-arming on failure, one refused code would leave the page deaf to later ones until it
// is reopened.
TEST_F(ScanPagesTest, AFailedScanReArmsLikeASuccess)
{
    repo->actions["scanOrder"] = std::unexpected(refused("Not yours"));
    start();
    auto* page = open<ScanOrderPage>(AppRoute::ordersDeliveryScan, false);
    ASSERT_TRUE(page);
    camera->see("order-9");
    step();
    EXPECT_TRUE(bloc->state().action.isFailure());
    step(ScanOrderPage::kRearmMs);
    EXPECT_TRUE(page->armed());
}

// The takeover ends at 100 ms and the scan at 500. The first check falls at 100 + kRearmMs, when a
// page that re-armed on any outcome would already be armed; the scan's own re-arm is due at 500 +
// kRearmMs.
TEST_F(ScanPagesTest, AnotherActionsOutcomeDoesNotReArm)
{
    repo->latencyMs["scanOrder"] = 500;
    repo->latencyMs["assignSubOrder"] = 100;
    start();
    auto* page = open<ScanOrderPage>(AppRoute::ordersDeliveryScan, false);
    ASSERT_TRUE(page);
    camera->see("order-1");
    // A takeover started elsewhere ends first.
    bloc->add(E::AssignPartialOrder{44, false});
    step(100);
    ASSERT_TRUE(bloc->state().action.isLoaded());
    step(ScanOrderPage::kRearmMs);
    EXPECT_FALSE(page->armed());
    step(400 + ScanOrderPage::kRearmMs);
    EXPECT_TRUE(page->armed());
}

// Here the extra is true, so the same wait that re-arms the page elsewhere ends in a pop. The
// action has to be idle afterwards, or its old outcome would still stand for the next page that
// reads it.
TEST_F(ScanPagesTest, ClosingAfterTheScanPopsOneSecondAfterTheOutcomeAndResets)
{
    start();
    nav->push(AppRoute::ordersDeliveryScan, true);
    step();
    ASSERT_TRUE(top<ScanOrderPage>());
    camera->see("suborder-5");
    step();
    EXPECT_TRUE(bloc->state().action.isLoaded());
    step(ScanOrderPage::kRearmMs - 1);
    EXPECT_TRUE(top<ScanOrderPage>());
    step(1);
    EXPECT_FALSE(top<ScanOrderPage>());
    EXPECT_TRUE(bloc->state().action.isIdle());
    EXPECT_GE(camera->disposals, 1);
}

TEST_F(ScanPagesTest, TheCloseButtonResetsTheActionOnceThePageIsGone)
{
    start();
    auto* page = open<ScanOrderPage>(AppRoute::ordersDeliveryScan, false);
    ASSERT_TRUE(page);
    camera->see("order-1");
    step();
    ASSERT_TRUE(bloc->state().action.isLoaded());
    page->closeButton()->click();
    step();
    EXPECT_FALSE(top<ScanOrderPage>());
    EXPECT_TRUE(bloc->state().action.isIdle());
    // Exactly one reset: closing by the button must not send a second one as the page goes away.
    EXPECT_EQ(log->count("reInitialize"), 1);
}

// FakeCamera(false) stands for a device without a camera, and it is put in place before the page
// is built. The start count of zero shows that the page never tries to open it.
TEST_F(ScanPagesTest, WithoutACameraThePageSaysSoAndStartsNothing)
{
    camera = std::make_shared<FakeCamera>(false);
    start(QStringLiteral("ar"));
    auto* page = open<ScanOrderPage>(AppRoute::ordersDeliveryScan, false);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->showsNoCamera());
    EXPECT_EQ(camera->starts, 0);
    EXPECT_EQ(page->title()->text(), QString::fromUtf8("امسح الطلب"));
}

TEST_F(ScanPagesTest, AComputerWithoutACameraTakesAKeyboardScannersCodeAndATypedOne)
{
    camera = std::make_shared<FakeCamera>(false);
    start();
    auto* page = open<ScanOrderPage>(AppRoute::ordersDeliveryScan, false);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->showsNoCamera());
    ASSERT_TRUE(page->hearsKeyboardScanner());
    // A scanner that types like a keyboard: its keys in a burst, then Enter.
    for (const QChar ch : QStringLiteral("order-7"))
        QTest::keyClick(window.windowHandle(), ch.toLatin1());
    // The keys go to the window and not to an input field, so the page has to collect them without
    // a focused editor. Return ends the code and sends it.
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    step();
    EXPECT_EQ(log->events.filter("scanOrder(orderId: order-7)").size(), 1);
    // The scanner's code disarmed the page, so the wait comes before the typed one.
    step(ScanOrderPage::kRearmMs);
    ASSERT_TRUE(page->armed());

    // Or typed by the driver: sent trimmed, once.
    ASSERT_TRUE(page->manualButton());
    page->manualButton()->click();
    step();
    ASSERT_TRUE(page->manualForm());
    auto* form = page->manualForm();
    EXPECT_FALSE(form->actionButton()->isEnabled());
    form->code()->setText(QStringLiteral("  order-8 "));
    ASSERT_TRUE(form->actionButton()->isEnabled());
    form->actionButton()->click();
    step();
    EXPECT_EQ(log->events.filter("scanOrder(orderId: order-8)").size(), 1);
    EXPECT_FALSE(page->manualForm()) << "the form closes as its code goes";
    EXPECT_FALSE(page->armed());
}

// An error is reported when it differs from the one before it: busy twice gives one report. The
// null report clears the memory, so busy counts anew as the second, and decodeFailed, being
// different, is the third.
TEST_F(ScanPagesTest, TheCameraReadersErrorsGoToErrorTrackingOnceEach)
{
    start();
    auto* page = open<ScanOrderPage>(AppRoute::ordersDeliveryScan, false);
    ASSERT_TRUE(page);
    const scanning::CameraError busy{QStringLiteral("cameraBusy"), QStringLiteral("in use by another program")};
    camera->report(busy);
    camera->report(busy);
    step();
    ASSERT_EQ(errors->reports.size(), 1);
    EXPECT_EQ(errors->reports.front().value, QStringLiteral("cameraBusy: in use by another program"));
    camera->report(std::nullopt);
    camera->report(busy);
    camera->report(scanning::CameraError{QStringLiteral("decodeFailed"), QStringLiteral("frame lost")});
    EXPECT_EQ(errors->reports.size(), 3) << "each error the reader reports anew";
    EXPECT_TRUE(log->events.filter("scanOrder").isEmpty()) << "an error sends nothing";
}

// Surrounding spaces and leading zeros are accepted, so "007" gives 7. Signs, decimals, inner
// spaces and Arabic digits give no id, and neither does a number too large for 64 bits.
TEST(TypedSubOrderId, OnlyAWholeNumberNamesASubOrder)
{
    EXPECT_EQ(typedSubOrderId(QStringLiteral("  42 ")), 42);
    EXPECT_EQ(typedSubOrderId(QStringLiteral("007")), 7);
    for (const char* text : {"", "   ", "4a", "-3", "4.0", "1 2", "٤٢", "99999999999999999999"})
        EXPECT_EQ(typedSubOrderId(QString::fromUtf8(text)), std::nullopt) << text;
}

TEST_F(ScanPagesTest, TheTakeoverSendsTheTrimmedNumberAndClosesOnSuccess)
{
    start();
    auto* page = open<SubOrderAssignPage>(AppRoute::ordersDeliverySubOrderAssign);
    ASSERT_TRUE(page);
    // The bundled drawing plays in a loop above the form.
    ASSERT_TRUE(page->art());
    EXPECT_TRUE(page->art()->isLoaded());
    EXPECT_TRUE(page->art()->loops());
    EXPECT_TRUE(page->art()->isVisible());
    // Both positions are mapped to the page, because y values taken from different parent widgets
    // could not be compared.
    EXPECT_LT(page->art()->mapTo(page, QPoint()).y(), page->input()->mapTo(page, QPoint()).y());
    EXPECT_FALSE(page->assignButton()->isEnabled());
    page->number()->setText("   ");
    EXPECT_FALSE(page->assignButton()->isEnabled());
    page->number()->setText("12x");
    EXPECT_FALSE(page->assignButton()->isEnabled());
    // Called directly, since a disabled button would swallow the click; assign() has to refuse
    // "12x" by itself.
    page->assign();
    step();
    EXPECT_EQ(repo->calls.value("assignSubOrder"), 0);
    page->number()->setText(" 42 ");
    EXPECT_TRUE(page->assignButton()->isEnabled());
    page->assignButton()->click();
    step();
    // The first count covers takeovers with any arguments and the second the expected one, so
    // together they show that nothing else was sent.
    EXPECT_EQ(log->events.filter("assignPartialOrder(").size(), 1);
    EXPECT_EQ(log->events.filter("assignPartialOrder(orderId: 42, isOnsite: false)").size(), 1);
    EXPECT_FALSE(top<SubOrderAssignPage>());
    EXPECT_TRUE(bloc->state().action.isIdle());
}

// The page is busy while the 200 ms reply is pending. After the refusal it stays open with 42
// still in the field and the button enabled, so the driver can try again.
TEST_F(ScanPagesTest, AFailedTakeoverKeepsThePageAndTheNumber)
{
    repo->actions["assignSubOrder"] = std::unexpected(refused("Taken"));
    repo->latencyMs["assignSubOrder"] = 200;
    start();
    auto* page = open<SubOrderAssignPage>(AppRoute::ordersDeliverySubOrderAssign);
    ASSERT_TRUE(page);
    page->number()->setText("42");
    page->assign();
    step();
    EXPECT_TRUE(page->busy());
    step(200);
    EXPECT_EQ(top<SubOrderAssignPage>(), page);
    EXPECT_FALSE(page->busy());
    EXPECT_EQ(page->number()->text(), "42");
    EXPECT_TRUE(page->assignButton()->isEnabled());
    EXPECT_TRUE(bloc->state().action.isFailure());
}
