/*
 * Drives the overlays for completing an order, sending a proof photo, reporting an issue and
 * collecting a payment through their own widgets, then checks what reached the fake repository. An
 * action goes from the widget to the bloc and through a use case wired in the fixture to the
 * repository, which records it and answers with success or with a failure stored under the
 * action's name. The outcome returns through the bloc, so the tests settle before they look, and
 * they advance fake time by hand where something waits on a timer.
 */
#include "features/delivery/view/modals/delivery_overlays.h"

#include "core/utils/layout/app_motion.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/cards/app_selectable_card.h"
#include "core/utils/widgets/inputs/app_otp_input.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "support/delivery_screen_fixture.h"
#include "support/fake_platform_ports.h"

#include <QImage>
#include <QMap>
#include <QVariantAnimation>
#include <QLabel>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::delivery;
using namespace tavrin::delivery::testing;

namespace {

// A backend refusal with status 422 whose text fills one language slot and leaves the other empty.
// The forms are expected to show that text word for word.
Failure refused(const char* en)
{
    return Failure::ofRemoteCall(RestClientException::customBackend(L10nText{QString::fromUtf8(en), QString()}, 422, QJsonObject{}));
}

QString fixturePhoto() { return QStringLiteral(TAVRIN_DELIVERY_FIXTURES "/pod_photo.jpg"); }

// Adds the overlays' use cases to the screen fixture. The overlay under test is kept in content,
// and a test that mounts a second one deletes the first and sets the pointer to null, so that
// TearDown does not delete it twice.
class OverlaysTest : public DeliveryScreenTest {
protected:
    std::shared_ptr<tavrin::testing::FakePhotoSource> photos = std::make_shared<tavrin::testing::FakePhotoSource>();
    QWidget* content = nullptr;

    void addUseCases(DeliveryUseCases& u) override
    {
        // All six use cases share one repository, so whatever a widget triggers ends up in the
        // lists that the tests read.
        u.completeOrder = std::make_shared<CompleteOrderUseCase>(repo);
        u.resendCustomerOtp = std::make_shared<ResendCustomerOtpUsecase>(repo);
        u.markAsPaid = std::make_shared<MarkAsPaidUseCase>(repo);
        u.reportDeliveryIssue = std::make_shared<ReportDeliveryIssueUsecase>(repo);
        u.partialOrderUploadPod = std::make_shared<PartialOrderUploadPodUseCase>(repo);
        u.orderUploadPod = std::make_shared<OrderUploadPodUseCase>(repo);
    }
    void TearDown() override
    {
        // The overlay goes before the base TearDown, while the bloc, timers and window it was
        // built with still exist. In a test that placed nothing the pointer is null, and deleting
        // null does nothing.
        delete content;
        content = nullptr;
        DeliveryScreenTest::TearDown();
    }
    DeliveryOverlayServices services() { return {bloc, time.get(), photos}; }
    // Needs a window that dressWindow has already prepared, because the layout is used without a
    // null check. The widget is remembered first, so it is deleted even when a later assertion
    // ends the test early.
    template <class W>
    W* place(W* w)
    {
        content = w;
        window.layout()->addWidget(w);
        window.show();
        settle();
        return w;
    }
    void typeCode(ui::OtpModal* otp, const QString& code)
    {
        otp->code()->setText(code);
        // Lets the modal take in the new text before verification is asked for.
        settle();
        otp->tapVerify();
        settle();
    }
    Order cod(qint64 id)
    {
        Order o = plainOrder(id, QStringLiteral("on the way"), QStringLiteral("Noura"));
        // This payment method is what makes the flow ask how the customer paid; with "Pay At
        // Location" the code step completes the order directly.
        o.paymentMethod = QStringLiteral("Cash On Delivery");
        o.totalPrice = QStringLiteral("80");
        return o;
    }
};

} // namespace

TEST_F(OverlaysTest, AnOrderPaidAnotherWayCompletesFromTheCodeWithCredit)
{
    dressWindow(520, QStringLiteral("en"));
    Order o = plainOrder(5, QStringLiteral("on the way"), QStringLiteral("Noura"));
    o.paymentMethod = QStringLiteral("Pay At Location");
    auto* flow = place(new CompleteOrderFlow(services(), o, &window));
    ui::OtpModal* otp = flow->otpStep()->otp();
    // Three digits are not a code.
    typeCode(otp, QStringLiteral("123"));
    EXPECT_TRUE(repo->completions.isEmpty());
    typeCode(otp, QStringLiteral("1234"));
    ASSERT_EQ(repo->completions.size(), 1);
    EXPECT_EQ(repo->completions[0], (CompleteOrderParams{5, QStringLiteral("credit"), QStringLiteral("1234")}));
    // Still on the code step after sending: "credit" was filled in without a payment question.
    EXPECT_EQ(flow->step(), CompleteOrderFlow::Step::otp);
}

TEST_F(OverlaysTest, ACashOnDeliveryOrderAsksHowTheCustomerPaidAndSendsItWithTheCode)
{
    for (int method : {0, 1}) {
        SCOPED_TRACE(method);
        // Clears the previous pass's record, so the count of one further down belongs to this
        // method alone.
        repo->completions.clear();
        delete content;
        content = nullptr;
        dressWindow(520, QStringLiteral("en"));
        auto* flow = place(new CompleteOrderFlow(services(), cod(6), &window));
        typeCode(flow->otpStep()->otp(), QStringLiteral("4321"));
        // A complete code sends nothing yet for cash on delivery. It is held until a payment
        // method is chosen, and then both go out in one call.
        EXPECT_TRUE(repo->completions.isEmpty());
        ASSERT_EQ(flow->step(), CompleteOrderFlow::Step::payment);
        CompletePaymentStep* pay = flow->paymentStep();
        // Waits for a method.
        EXPECT_FALSE(pay->sendButton()->isEnabled());
        pay->choose(method);
        ASSERT_TRUE(pay->sendButton()->isEnabled());
        pay->sendButton()->click();
        settle();
        ASSERT_EQ(repo->completions.size(), 1);
        EXPECT_EQ(repo->completions[0],
                  (CompleteOrderParams{6, method == 0 ? QStringLiteral("cash") : QStringLiteral("credit"), QStringLiteral("4321")}));
        // The flow is deleted before the layout that holds it. The layout must go too, because the
        // next dressWindow sets up a new one and Qt does not install a second layout on a widget
        // that has one.
        delete content;
        content = nullptr;
        delete window.layout();
    }
}

TEST_F(OverlaysTest, AFailedPaymentStepShowsWhyThenGoesBackToAnEmptyCodeAfterTwoSeconds)
{
    dressWindow(520, QStringLiteral("en"));
    repo->actions[QStringLiteral("completeOrder")] = std::unexpected(refused("Wrong code"));
    auto* flow = place(new CompleteOrderFlow(services(), cod(6), &window));
    typeCode(flow->otpStep()->otp(), QStringLiteral("4321"));
    ASSERT_EQ(flow->step(), CompleteOrderFlow::Step::payment);
    flow->paymentStep()->choose(0);
    flow->paymentStep()->sendButton()->click();
    settle();
    EXPECT_TRUE(flow->paymentStep()->showsError());
    // Looks one millisecond before the deadline and again exactly on it, which pins the delay from
    // both sides. With a pane of 2000 ms, the looks come at 1999 and 2000.
    time->advance(CompletePaymentStep::kErrorPaneMs - 1);
    settle();
    EXPECT_EQ(flow->step(), CompleteOrderFlow::Step::payment);
    time->advance(1);
    settle();
    EXPECT_EQ(flow->step(), CompleteOrderFlow::Step::otp);
    // The refused code is wiped and the bloc's action is idle again, so the next attempt starts
    // without traces of the failure.
    EXPECT_TRUE(flow->otpStep()->otp()->code()->text().isEmpty());
    EXPECT_TRUE(bloc->state().action.isIdle());
}

TEST_F(OverlaysTest, AResendRestartsTheCountdownAndItsOutcomeIsNoCompletion)
{
    dressWindow(520, QStringLiteral("en"));
    Order o = plainOrder(5, QStringLiteral("on the way"), QStringLiteral("Noura"));
    // The completion takes 500 ms of fake time and settling does not advance that clock, so it
    // stays in flight until the advance near the end.
    repo->latencyMs[QStringLiteral("completeOrder")] = 500;
    auto* flow = place(new CompleteOrderFlow(services(), o, &window));
    ui::OtpModal* otp = flow->otpStep()->otp();
    typeCode(otp, QStringLiteral("1234"));
    ASSERT_TRUE(flow->otpStep()->submitting());
    // A resend that ends while the completion runs does not end the completion's wait.
    bloc->add(OrdersDeliveryEvent::ResendCustomerOtp{5});
    settle();
    EXPECT_TRUE(flow->otpStep()->submitting());

    otp->tapResend();
    settle();
    time->advance(1000);
    settle();
    // One second after the resend the line reads 1:59, so the countdown was set back to two
    // minutes.
    EXPECT_EQ(otp->resendLine(), QStringLiteral("Resend Code in 1:59"));
}

TEST_F(OverlaysTest, ClosingTheCompletionDropsTheTypedCode)
{
    dressWindow(520, QStringLiteral("en"));
    window.show();
    settle();
    // Opened as a modal route instead of with place, since it is the closing of the route that
    // must drop the code. The content pointer stays null here.
    ui::ModalRoute* route = openCompleteOrder(&window, services(), cod(6));
    ASSERT_TRUE(route);
    settle();
    auto* flow = window.findChild<CompleteOrderFlow*>();
    ASSERT_TRUE(flow);
    typeCode(flow->otpStep()->otp(), QStringLiteral("4321"));
    // The code lives in the bloc's state as well as in the input, so it would outlast the widget
    // if closing did not clear it.
    ASSERT_EQ(bloc->state().customerOtp, QStringLiteral("4321"));
    ui::ModalNavigator::closeIfTop(flow);
    // Gives the close a second of fake time to run its course before the state is read.
    time->advance(1000);
    settle();
    EXPECT_FALSE(bloc->state().customerOtp);
}

TEST_F(OverlaysTest, TheProofPhotoIsNeededAndGoesFromMemory)
{
    dressWindow(520, QStringLiteral("en"));
    SubOrder s;
    s.id = 31;
    s.localizedStatus = {{"en", "on the way"}};
    auto* step = place(new ProofPhotoStep(services(), s, &window));
    EXPECT_FALSE(step->sendButton()->isEnabled());
    // The fake photo source answers from a queue, so each outcome, a file or a cancel, has to be
    // queued before the capture that consumes it.
    photos->queueFile(fixturePhoto());
    step->capture();
    settle();
    ASSERT_TRUE(step->hasPhoto());
    // A cancelled retake keeps the photo; deleting it disables "Send".
    photos->queueCancel();
    step->capture();
    settle();
    EXPECT_TRUE(step->hasPhoto());
    step->removePhoto();
    EXPECT_FALSE(step->sendButton()->isEnabled());
    photos->queueFile(fixturePhoto());
    step->capture();
    settle();
    ASSERT_TRUE(step->sendButton()->isEnabled());
    step->sendButton()->click();
    settle();
    ASSERT_EQ(repo->pods.size(), 1);
    EXPECT_EQ(repo->pods[0].id, 31);
    // Only the bare file name is sent, not the path on the device. The picture itself travels as
    // base64 and must decode to the fixture's 64 by 48 pixels.
    EXPECT_EQ(repo->pods[0].filePath, QStringLiteral("pod_photo.jpg"));
    EXPECT_EQ(QImage::fromData(QByteArray::fromBase64(repo->pods[0].imageBase64.toLatin1())).size(), QSize(64, 48));
}

TEST_F(OverlaysTest, AFailedUploadKeepsThePhotoAndSaysWhy)
{
    dressWindow(520, QStringLiteral("en"));
    repo->actions[QStringLiteral("uploadSubPod")] = std::unexpected(refused("Too dark"));
    SubOrder s;
    s.id = 31;
    auto* step = place(new ProofPhotoStep(services(), s, &window));
    photos->queueFile(fixturePhoto());
    step->capture();
    settle();
    step->send();
    settle();
    EXPECT_EQ(step->errorText(), QStringLiteral("Too dark"));
    EXPECT_TRUE(step->hasPhoto());
    // With the photo kept and the button enabled, the driver can send again without a new capture.
    EXPECT_TRUE(step->sendButton()->isEnabled());
}

TEST_F(OverlaysTest, AnIssueIsAFixedReasonOrTheDriversWordsAsTyped)
{
    struct Case {
        const char* lang;
        // Reasons count from 1, number 11 stands for the driver's own words, and -1 means that
        // nothing is selected.
        int number;
        const char* words;
        const char* sent; // none: "Report" stays disabled
    };
    // Nothing is trimmed: the Arabic reason keeps its trailing space, and three typed spaces
    // enable the button and go out as three spaces. Only an empty text under number 11 keeps it
    // disabled.
    const Case cases[] = {
        {"en", -1, "", nullptr},
        {"en", 3, "", "Customer requested order cancellation"},
        {"ar", 4, "", "العميل اعترض او رفض دفع الفاتورة "},
        {"en", 11, "", nullptr},
        {"en", 11, "   ", "   "},
        {"en", 11, " gate locked ", " gate locked "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + std::to_string(c.number) + " '" + c.words + "'");
        repo->issues.clear();
        // On the first pass there is nothing to remove, and deleting a null pointer has no effect.
        delete content;
        content = nullptr;
        delete window.layout();
        dressWindow(520, QString::fromLatin1(c.lang));
        auto* form = place(new IssueReportForm(services(), plainOrder(42, QStringLiteral("on the way"), QStringLiteral("N")), &window));
        if (c.number > 0)
            form->select(c.number);
        form->setOwnWords(QString::fromUtf8(c.words));
        EXPECT_EQ(form->showsOwnWords(), c.number == 11);
        EXPECT_EQ(form->reportButton()->isEnabled(), c.sent != nullptr);
        // The click is made in the disabled cases too, where it must report nothing.
        form->reportButton()->click();
        settle();
        if (!c.sent) {
            EXPECT_TRUE(repo->issues.isEmpty());
            continue;
        }
        ASSERT_EQ(repo->issues.size(), 1);
        // The order id goes out as the text "42" here, whereas completions and payments carry it
        // as a number.
        EXPECT_EQ(repo->issues[0], (OrderIssueParam{QStringLiteral("42"), QString::fromUtf8(c.sent)}));
    }
}

TEST_F(OverlaysTest, AFixedReasonChosenAfterTypingIsWhatGoes)
{
    dressWindow(520, QStringLiteral("en"));
    auto* form = place(new IssueReportForm(services(), plainOrder(42, QStringLiteral("on the way"), QStringLiteral("N")), &window));
    form->select(11);
    form->setOwnWords(QStringLiteral("my words"));
    // A fixed reason chosen later must win over words typed earlier, and it also hides the field
    // for them.
    form->select(6);
    EXPECT_FALSE(form->showsOwnWords());
    form->report();
    settle();
    ASSERT_EQ(repo->issues.size(), 1);
    EXPECT_EQ(repo->issues[0].issue, QStringLiteral("Repeated order"));
}

TEST_F(OverlaysTest, AChoiceFadesItsMarkFromTheOldOneToTheNewOver150Ms)
{
    // The mark of each choice card, by accessible name, driven to `ms` of its change.
    const auto marks = [](QWidget* in, int ms) {
        QMap<QString, double> shown;
        for (auto* card : in->findChildren<ui::AppSelectableCard*>()) {
            // Cards without a running change are read as they stand, so the map holds settled
            // marks next to moving ones.
            if (auto* run = ui::runningMotion(card, QStringLiteral("selection"))) {
                EXPECT_EQ(run->duration(), 150);
                run->pause(); // on the real clock: held between looks
                run->setCurrentTime(ms);
            }
            shown[card->accessibleName()] = card->selection();
        }
        return shown;
    };
    dressWindow(520, QStringLiteral("en"));
    const QStringList reasons = issueReasons(false);
    auto* form = place(new IssueReportForm(services(), plainOrder(42, QStringLiteral("on the way"), QStringLiteral("N")), &window));
    // Selection counts from 1 and the list from 0: number 2 is reasons[1], and number 5 below is
    // reasons[4].
    form->select(2);
    EXPECT_DOUBLE_EQ(marks(form, 0)[reasons[1]], 0.0); // the rows are made as they were
    // Moving the time to the full 150 ms ends the Qt animation, so the next selection starts from
    // a settled mark.
    EXPECT_DOUBLE_EQ(marks(form, 150)[reasons[1]], 1.0);
    form->select(5);
    // At 75 of 150 ms both marks must lie strictly between 0 and 1, which shows that the old one
    // fades out while the new one fades in. The exact values are left open, so the test does not
    // depend on the easing curve.
    auto half = marks(form, 75);
    EXPECT_GT(half[reasons[4]], 0.0);
    EXPECT_LT(half[reasons[4]], 1.0);
    EXPECT_GT(half[reasons[1]], 0.0);
    EXPECT_LT(half[reasons[1]], 1.0);
    auto done = marks(form, 150);
    EXPECT_DOUBLE_EQ(done[reasons[4]], 1.0);
    EXPECT_DOUBLE_EQ(done[reasons[1]], 0.0);

    delete content;
    content = nullptr;
    delete window.layout();
    dressWindow(520, QStringLiteral("en"));
    auto* flow = place(new CompleteOrderFlow(services(), cod(6), &window));
    typeCode(flow->otpStep()->otp(), QStringLiteral("4321"));
    ASSERT_EQ(flow->step(), CompleteOrderFlow::Step::payment);
    flow->paymentStep()->choose(0);
    EXPECT_DOUBLE_EQ(marks(flow, 0)[QStringLiteral("Cash")], 0.0);
    // Cash was held at 0 ms of its change, so this choice interrupts it before its mark has
    // appeared. That is why only Card is checked halfway, while Cash must still end at 0.
    flow->paymentStep()->choose(1);
    half = marks(flow, 75);
    EXPECT_GT(half[QStringLiteral("Card")], 0.0);
    EXPECT_LT(half[QStringLiteral("Card")], 1.0);
    done = marks(flow, 150);
    EXPECT_DOUBLE_EQ(done[QStringLiteral("Card")], 1.0);
    EXPECT_DOUBLE_EQ(done[QStringLiteral("Cash")], 0.0);
    // Only the chosen card carries the check badge.
    QMap<QString, bool> badged;
    // Both cards own a badge label, so having the label proves nothing; a card counts as badged
    // when the label holds a pixmap. Hidden cards are left out.
    for (auto* card : flow->findChildren<ui::AppSelectableCard*>())
        if (auto* badge = card->findChild<QLabel*>(QStringLiteral("choiceCheck")); badge && card->isVisible())
            badged[card->accessibleName()] = !badge->pixmap().isNull();
    EXPECT_EQ(badged, (QMap<QString, bool>{{QStringLiteral("Card"), true}, {QStringLiteral("Cash"), false}}));
}

TEST_F(OverlaysTest, AFailedReportStaysOpenWithItsMessage)
{
    dressWindow(520, QStringLiteral("en"));
    repo->actions[QStringLiteral("deliveryIssue")] = std::unexpected(refused("Order closed"));
    auto* form = place(new IssueReportForm(services(), plainOrder(42, QStringLiteral("on the way"), QStringLiteral("N")), &window));
    form->select(1);
    form->report();
    settle();
    EXPECT_EQ(form->errorText(), QStringLiteral("Order closed"));
    // The form does not lock after a refusal, so the same reason can be reported again.
    EXPECT_TRUE(form->reportButton()->isEnabled());
}

TEST_F(OverlaysTest, CollectingWaitsForAMethodAndUnlocksAfterAFailure)
{
    dressWindow(520, QStringLiteral("en"));
    Order o = plainOrder(8, QStringLiteral("on the way"), QStringLiteral("N"));
    o.totalPrice = QStringLiteral("99");
    o.payment = OrderPayment{};
    auto* form = place(new CollectPaymentForm(services(), o, &window));
    // A payment block without a total shows the order's.
    EXPECT_EQ(form->amountText(), QStringLiteral("99"));
    EXPECT_FALSE(form->confirmButton()->isEnabled());
    // Another operation's outcome changes nothing here.
    bloc->add(OrdersDeliveryEvent::MarkAsPaid{MarkAsPaidParams{8, QStringLiteral("cash")}});
    settle();
    EXPECT_FALSE(form->confirmButton()->isEnabled());
    // The event above reached the repository as well. Its record is dropped so that the counts
    // below cover only the form's own calls.
    repo->payments.clear();

    repo->actions[QStringLiteral("markAsPaid")] = std::unexpected(refused("Try again"));
    form->choose(CustomerPaymentMethod::cash);
    form->confirm();
    settle();
    ASSERT_EQ(repo->payments.size(), 1);
    // The expected value comes from the conversion function and not from a literal, so this checks
    // which method was sent and not how it is spelled.
    EXPECT_EQ(repo->payments[0], (MarkAsPaidParams{8, customerPaymentMethodWire(CustomerPaymentMethod::cash)}));
    // Unlocked: another method, another try.
    ASSERT_TRUE(form->confirmButton()->isEnabled());
    // Removes the stored failure so that the second attempt can succeed.
    repo->actions.remove(QStringLiteral("markAsPaid"));
    form->choose(CustomerPaymentMethod::credit);
    form->confirm();
    settle();
    // The refused call was recorded too, so the retry is the second entry, at index 1.
    ASSERT_EQ(repo->payments.size(), 2);
    EXPECT_EQ(repo->payments[1].customerPaymentMethod, customerPaymentMethodWire(CustomerPaymentMethod::credit));
}
