/*
 * Drives the order action buttons, and the modals they open, against a repository that records
 * calls and returns queued answers. A typical test builds an ActionsWorld, queues an answer in
 * w.repo, presses a control, calls settle() so the bloc's work finishes, and then reads the
 * recorded calls, the flash titles or the number of open modals. The answer has to be queued
 * before the press that uses it up. Delays such as the closing pause and the resend countdown run
 * on the kit's clock, so they pass through w.kit.advance() and not through real waiting.
 */
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/inputs/app_otp_input.h"
#include "core/utils/widgets/modal/app_modal_header.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/orders/view/actions/complete_order_dialog.h"
#include "features/orders/view/actions/order_actions.h"
#include "features/orders/view/components/print_action_button.h"
#include "features/orders/view/drivers/assign_driver_drawer.h"
#include "features/orders/view/sub_orders/create_sub_orders_modal.h"
#include "core/state/bloc_observer.h"
#include "support/dev_log_capture.h"
#include "support/flash_titles.h"
#include "actions_world.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;
using tavrin::testing::flashTitlesOnScreen;
using tavrin::testing::settle;

namespace {

using E = OrdersEvent;

// Builds a main order that differs from the seed in id, status, shipping method and waybill link.
// Leaving out the last two sets them to nullopt, which is how a case says that the order has no
// shipping method or no waybill file.
OrderPtr mainIn(qint64 id, const QString& status, std::optional<QString> shipping = std::nullopt,
                std::optional<QString> waybill = std::nullopt)
{
    return mainOrder(OrderSeed().withId(id).withStatus(status), [&](MainOrderDetails& d) {
        d.shippingMethod = shipping;
        d.waybillFileLink = waybill;
    });
}

// Counterpart of mainIn for sub-orders. Without withDriver the details keep whatever driver
// subOrder() gave them; with it they get a small JSON object, enough for the code under test to
// see a driver as assigned.
OrderPtr subIn(qint64 id, const QString& status, bool withDriver = false)
{
    return subOrder(OrderSeed().withId(id).withStatus(status), [&](SubOrderDetails& d) {
        if (withDriver)
            d.driver = QJsonObject{{"id", 3}, {"name", "Sami"}};
    });
}

// Keeps the list order, so comparing the result with an expected list checks the sequence of the
// buttons as well as their presence.
QStringList namesOf(const QList<QWidget*>& buttons)
{
    QStringList out;
    for (QWidget* b : buttons)
        out << b->accessibleName();
    return out;
}

// Gives null in two cases: no button has the name, or the first one that has it is not an
// AppActionButton. The search stops at the first match, even when the cast fails. The print button
// is a PrintActionButton, so the test that needs it takes it by position instead.
ui::AppActionButton* named(const QList<QWidget*>& buttons, const QString& name)
{
    for (QWidget* b : buttons)
        if (b->accessibleName() == name)
            return qobject_cast<ui::AppActionButton*>(b);
    return nullptr;
}

// Searches the descendants of the topmost modal and nothing beneath it. Null means that no modal
// is open or that the top one holds no W, so a null check on the result tells whether the expected
// dialog came up.
template <class W>
W* openBody(ActionsWorld& w)
{
    ui::ModalRoute* top = w.modals()->top();
    return top ? top->findChild<W*>() : nullptr;
}

DriverEntity driver(qint64 id, const char* name, std::optional<QString> phone)
{
    DriverEntity d;
    d.id = id;
    d.name = QString::fromUtf8(name);
    d.phoneNumber = std::move(phone);
    return d;
}

TEST(OrderActionButtons, LabelsFollowTheStatusTheFulfilmentAndTheLayout)
{
    ActionsWorld w;
    struct Case {
        const char* what;
        OrderPtr order;
        bool checking;
        bool compact;
        QStringList names;
    };
    // Some pairs differ in a single input. "ready for pickup" gives "Complete Order" with "Store
    // Pickup" but no button with "Home Delivery". Compact drops the waybill button: "processing"
    // goes from two names to one, and "canceled" with a waybill from one name to none.
    const std::vector<Case> cases{
        {"pickup order ready", mainIn(1, "ready for pickup", "Store Pickup"), false, false, {"Complete Order"}},
        {"delivery order ready", mainIn(2, "ready for pickup", "Home Delivery"), false, false, {}},
        {"pending on site", mainIn(3, "pending", "On Site Delivery"), false, false, {"Create sub orders"}},
        {"pending delivery", mainIn(4, "pending", "Home Delivery"), false, false, {"Check Availability"}},
        {"pending while checking", mainIn(5, "placed"), true, false, {"Confirm Order"}},
        {"processing wide", mainIn(6, "processing"), false, false, {"Ready For Pickup", "Print waybill"}},
        {"processing compact", mainIn(7, "processing"), false, true, {"Ready For Pickup"}},
        {"complete", mainIn(8, "complete"), false, false, {"Return Order"}},
        {"canceled with waybill", mainIn(9, "canceled", std::nullopt, "https://files/w.pdf"), false, false, {"Waybill"}},
        {"canceled with waybill compact", mainIn(10, "canceled", std::nullopt, "https://files/w.pdf"), false, true, {}},
        {"sub waiting for assignment", subIn(11, "waiting for assignment"), false, false, {"Assign Driver"}},
        {"sub ready without driver", subIn(12, "ready for pickup"), false, false, {"Assign Driver"}},
        {"sub ready with driver", subIn(13, "ready for pickup", true), false, false, {}},
        {"sub pending", subIn(14, "pending"), false, false, {"Ready For Pickup"}},
    };
    for (const Case& c : cases) {
        const QList<QWidget*> buttons =
            orderActionButtons(w.window.get(), w.env, c.order, c.checking, c.compact, OperationFlow::idle());
        EXPECT_EQ(namesOf(buttons), c.names) << c.what;
        // The world is shared by the whole loop, so the buttons are deleted before the next case
        // builds its own.
        qDeleteAll(buttons);
    }
}

TEST(OrderActionButtons, ArabicLabels)
{
    ActionsWorld w;
    // The language has to change before the buttons are built, because their names are read
    // straight afterwards with no settle() in between.
    ui::kitEnv(w.window.get())->setLanguage(QStringLiteral("ar"));
    const QList<QWidget*> buttons =
        orderActionButtons(w.window.get(), w.env, mainIn(1, "processing"), false, false, OperationFlow::idle());
    EXPECT_EQ(namesOf(buttons), (QStringList{"جاهز للاستلام", "طباعة البوليصة"}));
    qDeleteAll(buttons);
    ui::kitEnv(w.window.get())->setLanguage(QStringLiteral("en"));
}

TEST(OrderActionButtons, WhileOneActionRunsItSpinsAndEveryOtherButtonIsDisabled)
{
    ActionsWorld w;
    const OrderPtr order = mainIn(6, "processing");
    // held() keeps the answer back until release(). Without it the operation would be over after
    // the first settle(), and there would be no loading state to look at.
    auto hold = w.repo->operation.held(ActionsWorld::answer(mainIn(6, "ready for pickup")));
    QList<QWidget*> idle = orderActionButtons(w.window.get(), w.env, order, false, false, w.bloc->state().scope().action);
    named(idle, "Ready For Pickup")->click();
    settle();
    ASSERT_TRUE(w.bloc->state().scope().action.isLoading());

    // The flow is handed in when the buttons are built, so a second set is made from the loading
    // state. The first set served just to start the operation.
    const QList<QWidget*> busy = orderActionButtons(w.window.get(), w.env, order, false, false, w.bloc->state().scope().action);
    ui::AppActionButton* ready = named(busy, "Ready For Pickup");
    // A wide "processing" order gets "Ready For Pickup" at index 0 and the waybill button at index
    // 1.
    auto* print = qobject_cast<PrintActionButton*>(busy.at(1));
    ASSERT_TRUE(ready && print);
    EXPECT_TRUE(ready->isBusy());
    EXPECT_FALSE(ready->isActionable());
    EXPECT_FALSE(print->canRun());
    ready->click();
    settle();
    // "Ready For Pickup" has been clicked twice by now, once in the idle set and once in the busy
    // one, yet a single call is recorded.
    EXPECT_EQ(w.repo->operationCalls, (std::vector<QString>{"ready #6"})) << "a running action ignores presses";

    // Another order's buttons are disabled too while this one runs.
    const QList<QWidget*> other =
        orderActionButtons(w.window.get(), w.env, mainIn(8, "complete"), false, false, w.bloc->state().scope().action);
    // Order 8 is not the one being changed; order 6 is. The button is disabled all the same,
    // because both sets are built from the one action flow in the bloc's scope.
    EXPECT_FALSE(named(other, "Return Order")->isEnabled());
    // Lets the held operation finish while the world still exists, before the buttons and then the
    // world are destroyed.
    hold->release();
    settle();
    qDeleteAll(idle);
    qDeleteAll(busy);
    qDeleteAll(other);
}

// Calls handleOrderAction directly, with no button involved. The key alone does not decide the
// repository call: "ready_for_pickup" becomes "ready #5" for the main order and "sub ready #7" for
// the sub-order.
TEST(OrderActionButtons, ActionKeysSendTheirOperations)
{
    ActionsWorld w;
    struct Case {
        OrderPtr order;
        const char* key;
        const char* call;
    };
    const std::vector<Case> cases{
        {mainIn(5, "processing"), "ready_for_pickup", "ready #5"},
        {subIn(7, "processing"), "ready_for_pickup", "sub ready #7"},
        {mainIn(9, "complete"), "return_order", "return #9"},
    };
    for (const Case& c : cases) {
        w.repo->operation.answer(ActionsWorld::answer(c.order));
        handleOrderAction(w.window.get(), w.env, c.order, QString::fromLatin1(c.key), false);
        // Each operation is finished before the next one starts, so the recorded calls come in the
        // order of the cases.
        settle();
    }
    EXPECT_EQ(w.repo->operationCalls, (std::vector<QString>{"ready #5", "sub ready #7", "return #9"}));
}

TEST(OrderActionButtons, InvoiceOpensOnlyAMainOrdersDocument)
{
    ActionsWorld w;
    std::vector<QString> opened;
    // Stands in for the viewer and records title and link joined by a space. The check at the end
    // compares just the end of that text, so the wording of the title stays free.
    w.env.openDocument = [&](QWidget*, OrderPtr, QString title, QString link) { opened.push_back(title + " " + link); };
    handleOrderAction(w.window.get(), w.env, mainIn(4, "canceled", std::nullopt, "https://files/4.pdf"), "invoice", false);
    handleOrderAction(w.window.get(), w.env, mainIn(5, "canceled"), "invoice", false);
    handleOrderAction(w.window.get(), w.env,
                      subOrder(OrderSeed().withId(6), [](SubOrderDetails& d) { d.waybillFileLink = "https://files/6.pdf"; }),
                      "invoice", false);
    // Of three requests one gets through: order 4 is a main order with a link. Order 5 has no
    // link, and order 6 has one but is a sub-order.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].endsWith(" https://files/4.pdf")) << opened[0].toStdString();
}

TEST(OrderActionButtons, CheckAvailabilitySplitsOnSiteOrdersAndOtherwiseAsksTheHost)
{
    ActionsWorld w;
    int confirms = 0;
    // No host action: nothing happens.
    QList<QWidget*> plain = orderActionButtons(w.window.get(), w.env, mainIn(4, "pending"), false, false, OperationFlow::idle());
    named(plain, "Check Availability")->click();
    settle();
    EXPECT_EQ(w.openModals(), 0);
    EXPECT_TRUE(w.repo->operationCalls.empty());

    // With checking set to true the same pending order shows "Confirm Order". The counter is read
    // right after click() without a settle(), so the host's callback has to run inside the click
    // itself.
    QList<QWidget*> hosted = orderActionButtons(w.window.get(), w.env, mainIn(4, "pending"), true, false,
                                                OperationFlow::idle(), [&] { ++confirms; });
    named(hosted, "Confirm Order")->click();
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(w.openModals(), 0);

    // The on-site order is given the same callback as the hosted one, so a wrong route would show
    // up as confirms reaching 2. The press has to open the SplitFlow modal instead.
    QList<QWidget*> onSite =
        orderActionButtons(w.window.get(), w.env, mainIn(3, "pending", "On Site Delivery"), false, false,
                           OperationFlow::idle(), [&] { ++confirms; });
    named(onSite, "Create sub orders")->click();
    settle();
    EXPECT_EQ(confirms, 1) << "the on-site split never confirms availability";
    ASSERT_EQ(w.openModals(), 1);
    EXPECT_NE(openBody<SplitFlow>(w), nullptr);
    qDeleteAll(plain);
    qDeleteAll(hosted);
    qDeleteAll(onSite);
}

// --- the completion code

class CompleteOrderFlow : public ::testing::Test {
protected:
    ActionsWorld w;
    // A pickup order that is ready is the combination that gets the "Complete Order" button.
    // open() presses that button without a null check, so a change of status or shipping here
    // breaks the tests built on it.
    OrderPtr order = mainIn(12, "ready for pickup", "Store Pickup");

    // Goes through the real button instead of creating the dialog. The buttons are deleted before
    // settle(), so the dialog must not depend on the button that opened it. The result is null
    // when the top modal holds no such dialog.
    CompleteOrderDialog* open()
    {
        QList<QWidget*> buttons = orderActionButtons(w.window.get(), w.env, order, false, false, OperationFlow::idle());
        named(buttons, "Complete Order")->click();
        qDeleteAll(buttons);
        settle();
        return openBody<CompleteOrderDialog>(w);
    }
    // Sends key presses to the input's hidden line edit, which needs the focus first. Digits are
    // added to those already there: "48" followed by "21" makes "4821".
    static void type(CompleteOrderDialog* d, const QString& digits)
    {
        d->otp()->input()->hiddenField()->setFocus();
        QTest::keyClicks(d->otp()->input()->hiddenField(), digits);
    }
};

TEST_F(CompleteOrderFlow, SendsTheTypedCodeAndClosesOneAndAHalfSecondsAfterSuccess)
{
    CompleteOrderDialog* d = open();
    ASSERT_NE(d, nullptr) << "Complete Order opens the code dialog, it sends no event";
    EXPECT_TRUE(w.repo->operationCalls.empty());
    type(d, QStringLiteral("48"));
    EXPECT_FALSE(d->otp()->verifyActionable()) << "four digits are needed";
    type(d, QStringLiteral("21"));
    ASSERT_TRUE(d->otp()->verifyActionable());

    // Queued this late on purpose of order: opening the dialog and typing must not reach the
    // repository, which the empty call list above has already shown.
    w.repo->operation.answer(ActionsWorld::answer(mainIn(12, "complete")));
    d->otp()->tapVerify();
    settle();
    ASSERT_EQ(w.repo->completions.size(), 1u);
    EXPECT_EQ(w.repo->completions[0], (CompleteOrderParams{12, QStringLiteral("4821")}));

    // Pins the delay to the millisecond. At 1499 the dialog is still open, and one more makes 1500
    // and closes it.
    w.kit.advance(1499);
    EXPECT_EQ(w.openModals(), 1);
    w.kit.advance(1);
    EXPECT_EQ(w.openModals(), 0);
}

// Every event and state the container prints, as the app's observer would log them.
class RecordingObserver final : public BlocObserver {
public:
    // Events, both sides of a state change and errors share one list, so a single filter searches
    // them together.
    QStringList texts;
    void onEvent(const BlocBase&, const QString& event) override { texts << event; }
    void onChange(const BlocBase&, const QString& current, const QString& next) override { texts << current << next; }
    void onError(const BlocBase&, const QString& error) override { texts << error; }
};

TEST_F(CompleteOrderFlow, TheTypedCodeReachesNoTextFormAndNoLogLine)
{
    auto observer = std::make_shared<RecordingObserver>();
    // Installed before the dialog opens, so the events and states from opening, typing and sending
    // are recorded too.
    BlocObserver::install(observer);
    tavrin::testing::DevLogCapture log;
    CompleteOrderDialog* d = open();
    ASSERT_NE(d, nullptr);
    type(d, QStringLiteral("4821"));
    // The refusal quotes the code it was sent, as a backend may.
    w.repo->operation.answer(fail(Failure::fromException(RestClientException::customBackend(
        L10nText{"Wrong code 4821", "الرمز 4821 خاطئ"}, 422, QJsonObject{{"otp", QJsonArray{"4821 is wrong"}}}))));
    d->otp()->tapVerify();
    settle();
    // The observer is installed globally, so it is taken out before the ASSERTs that follow: a
    // failing ASSERT returns from the test at once and would leave it in place for later tests.
    BlocObserver::install(nullptr);
    ASSERT_EQ(w.repo->completions.size(), 1u);
    EXPECT_EQ(w.repo->completions[0].otp, QStringLiteral("4821")) << "the backend gets the code";
    // Guards the next check. If nothing had been recorded, searching for the code would find
    // nothing and pass without proving anything.
    ASSERT_FALSE(observer->texts.isEmpty());
    EXPECT_TRUE(observer->texts.filter(QStringLiteral("4821")).isEmpty()) << observer->texts.join('\n').toStdString();
    EXPECT_TRUE(log.containing(QStringLiteral("4821")).isEmpty()) << log.lines().join('\n').toStdString();
}

TEST_F(CompleteOrderFlow, AFailedCompletionKeepsTheDialogForAnotherTry)
{
    CompleteOrderDialog* d = open();
    ASSERT_NE(d, nullptr);
    type(d, QStringLiteral("1111"));
    w.repo->operation.answer(fail(ActionsWorld::refused("Wrong code", "رمز خاطئ")));
    d->otp()->tapVerify();
    settle();
    EXPECT_FALSE(d->submitted());
    // Far longer than the 1500 ms that follow a success, so a closing timer wrongly started by the
    // refusal would have fired by now.
    w.kit.advance(5000);
    ASSERT_EQ(w.openModals(), 1);

    w.repo->operation.answer(ActionsWorld::answer(mainIn(12, "complete")));
    // Sent again without typing, so the failed try must have left the four digits in place. Both
    // tries are recorded, which gives two completions.
    d->otp()->tapVerify();
    settle();
    EXPECT_EQ(w.repo->completions.size(), 2u);
    w.kit.advance(1500);
    EXPECT_EQ(w.openModals(), 0);
}

TEST_F(CompleteOrderFlow, AnotherOperationsSuccessDoesNotCloseIt)
{
    CompleteOrderDialog* d = open();
    ASSERT_NE(d, nullptr);
    w.repo->operation.answer(ActionsWorld::answer(mainIn(30, "ready for pickup")));
    // Added to the bloc directly, for order 30, while the dialog belongs to order 12. Both
    // operations report through the same action flow, so the dialog must tell its own success from
    // another one. The 3000 ms below are twice its closing delay.
    w.bloc->add(E::SetOrderReadyForPickup{30, QStringLiteral("processing")});
    settle();
    ASSERT_TRUE(w.bloc->state().scope().action.isLoaded());
    w.kit.advance(3000);
    EXPECT_EQ(w.openModals(), 1);
}

TEST_F(CompleteOrderFlow, TheTypedCodeIsWipedWhenTheDialogCloses)
{
    CompleteOrderDialog* d = open();
    ASSERT_NE(d, nullptr);
    type(d, QStringLiteral("9753"));
    // QPointer turns null when its object is destroyed. That lets the check after the tap prove
    // that both objects are still alive, so the empty texts come from wiping and not from reading
    // something already gone.
    QPointer<ui::TextController> code = d->otp()->code();
    QPointer<QLineEdit> field = d->otp()->input()->hiddenField();
    ASSERT_EQ(code->text(), QStringLiteral("9753"));
    // No settle() comes between this tap and the checks, so the wipe has to happen within the tap
    // itself. The later settle() lets the modal finish leaving.
    w.modals()->top()->tapBarrier();
    // Wiped as the dialog leaves, before its widgets are gone.
    ASSERT_TRUE(code && field);
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_TRUE(field->text().isEmpty());
    settle();
    EXPECT_EQ(w.openModals(), 0);
}

TEST_F(CompleteOrderFlow, AResendFlashesOnceAndStartsTheCountdown)
{
    CompleteOrderDialog* d = open();
    ASSERT_NE(d, nullptr);
    // The answer carries no message of its own, yet a flash titled "OTP resent" is expected, so
    // that title cannot come from the server's labels. Holding the answer makes the "sending ..."
    // line observable.
    auto hold = w.repo->operation.held(ActionsWorld::answer(order, Labels{}));
    d->otp()->tapResend();
    settle();
    EXPECT_EQ(d->otp()->resendLine(), QStringLiteral("sending ..."));
    hold->release();
    settle();
    EXPECT_EQ(w.repo->operationCalls, (std::vector<QString>{"resend #12"}));
    EXPECT_EQ(d->otp()->resendLine(), QStringLiteral("Resend Code in 2:00"));
    // Unrelated changes later do not repeat the message.
    w.repo->drivers.answer(Paginated<DriverEntity>{{}, std::make_shared<net::UrlMeta>(std::nullopt)});
    // An unrelated event that changes the bloc's state while the resend result is still in it. A
    // dialog that reacted to each state without comparing it with the last would flash a second
    // time.
    w.bloc->add(E::GetDrivers{QString(), true});
    settle();
    EXPECT_EQ(flashTitlesOnScreen().count(QStringLiteral("OTP resent")), 1);
    // The countdown started at 2:00, which is 120 seconds or 120,000 ms, and the clock has not
    // moved since. This one step takes it to its end and brings the link back.
    w.kit.advance(120'000);
    EXPECT_TRUE(d->otp()->resendLinkShown());
}

TEST_F(CompleteOrderFlow, AFailedResendShowsTheServersMessage)
{
    CompleteOrderDialog* d = open();
    ASSERT_NE(d, nullptr);
    w.repo->operation.answer(fail(ActionsWorld::refused("Too many codes", "رموز كثيرة")));
    d->otp()->tapResend();
    settle();
    EXPECT_EQ(flashTitlesOnScreen(), (QStringList{"Too many codes"}));
    EXPECT_TRUE(d->otp()->resendLinkShown()) << "a failed resend does not start the countdown";
}

// --- the driver sheet

class AssignDriverFlow : public ::testing::Test {
protected:
    ActionsWorld w;
    // The id and the QR text differ on purpose of the check: the request must carry "SUB-QR-7" as
    // sub_order_id, not 7.
    OrderPtr sub = subOrder(OrderSeed().withId(7).withStatus("ready for pickup").withQr("SUB-QR-7"));
    DriverEntity sami = driver(41, "Sami", "0550000001");

    // The drawer asks for drivers as it opens, so the page with Sami is queued before the click.
    // If the order has no "Assign Driver" button, nothing is pressed and the null result fails the
    // caller's ASSERT.
    AssignDriverDrawer* open(const OrderPtr& order)
    {
        w.repo->drivers.answer(Paginated<DriverEntity>{{sami}, std::make_shared<net::UrlMeta>(std::nullopt)});
        QList<QWidget*> buttons = orderActionButtons(w.window.get(), w.env, order, false, false, OperationFlow::idle());
        if (ui::AppActionButton* b = named(buttons, "Assign Driver"))
            b->click();
        qDeleteAll(buttons);
        settle();
        return openBody<AssignDriverDrawer>(w);
    }
};

TEST_F(AssignDriverFlow, PicksADriverAndSendsTheSubOrdersKeyThenClosesWithTheServersMessage)
{
    AssignDriverDrawer* d = open(sub);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(w.repo->driverCalls.size(), 1u);
    EXPECT_EQ(w.repo->driverCalls[0].search, QString());
    // The cards exist once the drivers have arrived, so the state is asserted before cards().at(0)
    // is read.
    ASSERT_EQ(d->bodyState(), QStringLiteral("grid"));
    EXPECT_FALSE(d->assignButton()->isEnabled()) << "nothing chosen yet";
    d->grid()->cards().at(0)->click();
    ASSERT_TRUE(d->assignButton()->isActionable());

    w.repo->operation.answer(ActionsWorld::answer(sub, labels("Driver assigned", "تم تعيين السائق")));
    d->assignButton()->click();
    settle();
    ASSERT_EQ(w.repo->assignments.size(), 1u);
    EXPECT_EQ(w.repo->assignments[0].body, (QJsonObject{{"sub_order_id", "SUB-QR-7"}, {"driver_id", 41}}));
    EXPECT_EQ(flashTitlesOnScreen(), (QStringList{"Driver assigned"}));
    // The sheet is gone after settle() with no advance of the clock, unlike the completion dialog,
    // which waits 1500 ms.
    EXPECT_EQ(w.openModals(), 0);
}

TEST_F(AssignDriverFlow, AnEmptyMessageClosesWithoutAFlash)
{
    AssignDriverDrawer* d = open(sub);
    ASSERT_NE(d, nullptr);
    d->grid()->cards().at(0)->click();
    // Success with empty labels. Closing must depend on the success and not on having a message to
    // show.
    w.repo->operation.answer(ActionsWorld::answer(sub, Labels{}));
    d->assignButton()->click();
    settle();
    EXPECT_TRUE(flashTitlesOnScreen().isEmpty());
    EXPECT_EQ(w.openModals(), 0);
}

TEST_F(AssignDriverFlow, AFailedAssignmentFlashesAndKeepsTheSheetWithItsChoice)
{
    AssignDriverDrawer* d = open(sub);
    ASSERT_NE(d, nullptr);
    d->grid()->cards().at(0)->click();
    // Holding the refusal splits the test in two: first the busy button, then after release() the
    // flash and the usable button. The selected driver is still 41, so a retry needs no new
    // choice.
    auto hold = w.repo->operation.held(fail(ActionsWorld::refused("Driver is busy", "السائق مشغول")));
    d->assignButton()->click();
    settle();
    EXPECT_TRUE(d->assignButton()->isBusy());
    EXPECT_FALSE(d->assignButton()->isActionable()) << "no second press while it runs";
    hold->release();
    settle();
    EXPECT_EQ(flashTitlesOnScreen(), (QStringList{"Driver is busy"}));
    ASSERT_EQ(w.openModals(), 1);
    EXPECT_TRUE(d->assignButton()->isActionable());
    ASSERT_TRUE(d->selected().has_value());
    EXPECT_EQ(d->selected()->id, 41);
}

TEST_F(AssignDriverFlow, TheTitleSaysChangeWhenADriverIsAssigned)
{
    for (const auto& [order, title] : {std::pair{subIn(8, "processing", true), "Change Driver"},
                                       std::pair{subIn(9, "processing", false), "Assign Driver"}}) {
        // Each pass opens a new sheet that loads its own drivers, so each pass queues its own
        // page.
        w.repo->drivers.answer(Paginated<DriverEntity>{{sami}, std::make_shared<net::UrlMeta>(std::nullopt)});
        ui::ModalRoute* r = openAssignDriver(w.window.get(), w.env, order);
        ASSERT_NE(r, nullptr);
        auto* header = r->findChild<ui::AppModalHeader*>();
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->accessibleName(), QString::fromLatin1(title));
        // Removes this sheet before the next pass, so that the second one opens on an empty stack.
        w.modals()->pop();
        settle();
    }
}

} // namespace

// "Complete Order " stands in the title's colour and the order's "#id" after it in the primary one.
TEST_F(CompleteOrderFlow, TheTitleShowsTheOrderNumberInThePrimaryColour)
{
    ASSERT_NE(open(), nullptr);
    // A lower bound instead of an exact count, so the check does not depend on how many pixels the
    // font gives the number, as long as there are more than 15.
    EXPECT_GT(primaryTitlePixels(w.window.get()), 15);
}
