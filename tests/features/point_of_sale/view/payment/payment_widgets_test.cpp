/*
 * Drives the till's payment screens the way a cashier would, with clicks and keys on real widgets,
 * and checks the open tab's state, the words on screen, the recorded sale writes and the print
 * jobs. A test first prepares a PaymentWorld (cart, configuration, answers of its services), then
 * puts a pane into a Window and acts on it. Clicks become events in the shared orders container,
 * and the panes and the assertions both read their state from there, so world.settle() has to run
 * between an action and the check of its result. Time limits are reached by advancing world.time.
 * The tests follow the road of a sale: entering tenders, collecting them, cancelling with a
 * reversal, and the success pane with its printing.
 */
#include "core/state/bloc_observer.h"
#include "core/printing/data/thermal_printer_service.h"
#include "core/storage/preference_store.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/point_of_sale/domain/services/near_pay_service.h"
#include "features/point_of_sale/view/payment/cancel_payment_dialog.h"
#include "features/point_of_sale/view/payment/payment_collection_pane.h"
#include "features/point_of_sale/view/payment/payment_pane.h"
#include "features/point_of_sale/view/payment/payment_style.h"
#include "features/point_of_sale/view/payment/payment_success_pane.h"
#include "features/point_of_sale/view/payment/tender_tile.h"
#include "core/utils/extensions/context_extension.h"
#include "features/point_of_sale/view/till/pos_keypad.h"
#include "core/routing/navigator.h"
#include "core/routing/page_transition.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/point_of_sale/view/payment/receipt_printer.h"
#include "features/point_of_sale/view/payment/tender_tile.h"
#include "features/point_of_sale/view/till/pos_keypad.h"
#include "features/point_of_sale/view/till/till_shell.h"
#include "payment_fixture.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"
#include "support/kit_motion.h"
#include "support/recording_printing.h"
#include "features/point_of_sale/domain/services/near_pay_service.h"
#include "core/utils/layout/app_tones.h"

#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace tavrin::pos::payment {
namespace {

using namespace testing;

// Settles after each key, so that the next one edits the state the previous one left. The labels
// must be the keypad's own button texts. A label without a button ends this helper but not the
// calling test, because a fatal assertion returns from the function it stands in.
void tapKeys(PaymentPane* pane, PaymentWorld& world, const QStringList& labels)
{
    for (const QString& k : labels) {
        till::PosKeypadButton* b = pane->keypad()->button(k);
        ASSERT_NE(b, nullptr) << k.toStdString();
        b->click();
        world.settle();
    }
}

// Each case gets a world of its own, so no buffer carries over. In the last one "+/-" empties the
// pre-filled 80.50, "+30" makes 30 and "+50" makes "80.00", which again counts as pre-filled. In
// the third the "7" would be a third decimal, so the text stays "12.50".
TEST(PaymentPane, KeypadEditsTheSelectedTenderByItsRules)
{
    // The text in the buffer and the tender's number are checked apart because they may differ:
    // after a single "." the buffer reads "0.", worth nothing yet, while the tender keeps its
    // 80.50.
    struct Case {
        QStringList keys;
        QString buffer;
        double amount;
        bool preFilled;
    };
    // A cash tap pre-fills the 80.50 still due; the next key starts afresh or adds to it.
    const Case cases[] = {
        {{"2"}, "2", 2.0, false},
        {{"."}, "0.", 80.50, false},
        {{"1", "2", ".", "5", "0", "7"}, "12.50", 12.50, false},
        {{"1", "2", "."}, "12.", 12.0, false},
        {{"+50"}, "130.50", 130.50, true},
        // An emptied buffer leaves the tender at its last amount: no tender is for nothing.
        {{"Del"}, "", 80.50, false},
        {{"+/-"}, "", 80.50, false},
        {{"Del", "7"}, "7", 7.0, false},
        {{"+/-", "+30", "+50"}, "80.00", 80.0, true},
    };
    for (const Case& c : cases) {
        PaymentWorld world;
        world.fillCart();
        Window w(1280);
        auto* pane = mount<PaymentPane>(world, w);
        // The tender has to exist and be selected before any key is tapped, since the keys edit
        // the selected tender.
        pane->cashButton()->click();
        world.settle();
        tapKeys(pane, world, c.keys);
        const auto& pay = world.tab().payment;
        // Fatal, because the next lines index the first tender.
        ASSERT_EQ(pay.tenders.size(), 1u);
        EXPECT_EQ(pay.amountBuffer, c.buffer) << c.keys.join(' ').toStdString();
        EXPECT_DOUBLE_EQ(pay.tenders[0].amount, c.amount) << c.keys.join(' ').toStdString();
        EXPECT_EQ(pay.isPreFilled, c.preFilled) << c.keys.join(' ').toStdString();
    }
}

// The card starts at the full 80.50 and the keys bring it down to 30, so the cash tender takes the
// remaining 50.50. The second press on cash finds that tender and adds nothing; it stays the
// selected one.
TEST(PaymentPane, CashIsAddedOnceAndCardEveryTimeWithWhatRemains)
{
    PaymentWorld world;
    world.fillCart();
    Window w(1280);
    auto* pane = mount<PaymentPane>(world, w);
    pane->cardButton()->click();
    world.settle();
    tapKeys(pane, world, {"3", "0"});
    pane->cashButton()->click();
    world.settle();
    pane->cashButton()->click();
    world.settle();
    const auto& tenders = world.tab().payment.tenders;
    ASSERT_EQ(tenders.size(), 2u);
    EXPECT_EQ(tenders[0].method, kCard);
    EXPECT_DOUBLE_EQ(tenders[0].amount, 30.0);
    EXPECT_EQ(tenders[1].method, kCash);
    EXPECT_DOUBLE_EQ(tenders[1].amount, 50.50);
    EXPECT_EQ(world.tab().payment.selectedTenderId, tenders[1].id);
    // Nothing is due: a further card tender would be for more than is due, so none is added.
    pane->cardButton()->click();
    world.settle();
    EXPECT_EQ(world.tab().payment.tenders.size(), 2u);
    EXPECT_TRUE(toasts(w.window).contains(QStringLiteral("The order is fully paid"))) << toasts(w.window).join('|').toStdString();
}

// A key that would lift the card above its limit is dropped and a toast says so, while the keys
// before it stay. With 80.50 due, "1", "0", "0" gives 1, then 10, and the last key would make 100,
// so buffer and amount remain at 10. "+30" on the pre-filled 80.50 would make 110.50 and changes
// nothing.
TEST(PaymentPane, TheKeypadNeverTakesACardAboveWhatIsDue)
{
    struct Case {
        QStringList keys;
        QString buffer;
        double amount;
        // Whether the toast about the limit must show. The check compares for equality, so a toast
        // on an accepted entry fails the case as well.
        bool refused;
    };
    // 80.50 due; 20.50 of it already in cash when the card is edited in the second half.
    const Case cases[] = {
        {{"8", "0"}, "80", 80.0, false},
        {{"8", "0", ".", "5"}, "80.5", 80.5, false},
        {{"8", "0", ".", "5", "1"}, "80.5", 80.5, true},
        {{"1", "0", "0"}, "10", 10.0, true},
        {{"+30"}, "80.50", 80.50, true},
    };
    for (const Case& c : cases) {
        PaymentWorld world;
        world.fillCart();
        Window w(1280);
        auto* pane = mount<PaymentPane>(world, w);
        pane->cardButton()->click();
        world.settle();
        tapKeys(pane, world, c.keys);
        const auto& pay = world.tab().payment;
        ASSERT_EQ(pay.tenders.size(), 1u);
        EXPECT_EQ(pay.amountBuffer, c.buffer) << c.keys.join(' ').toStdString();
        EXPECT_DOUBLE_EQ(pay.tenders[0].amount, c.amount) << c.keys.join(' ').toStdString();
        EXPECT_EQ(toasts(w.window).contains(QStringLiteral("A card payment can't be more than the amount due")), c.refused)
            << c.keys.join(' ').toStdString();
    }
    // With cash in, the card may cover only what the cash leaves due.
    PaymentWorld world;
    world.fillCart();
    Window w(1280);
    auto* pane = mount<PaymentPane>(world, w);
    // Added as an event rather than by keys, which gives the tender an exact amount in one step:
    // 80.50 less 20.50 leaves 60.00 for the card.
    world.orders->add(oev::AddTender{kCash, 20.50, QStringLiteral("c")});
    world.settle();
    pane->cardButton()->click();
    world.settle();
    ASSERT_EQ(world.tab().payment.tenders.size(), 2u);
    EXPECT_DOUBLE_EQ(world.tab().payment.tenders[1].amount, 60.0);
    // The last key would make 60.01, one hundredth more than the cash leaves due. It is dropped,
    // and the buffer keeps "60.0" as typed so far.
    tapKeys(pane, world, {"6", "0", ".", "0", "1"});
    EXPECT_DOUBLE_EQ(world.tab().payment.tenders[1].amount, 60.0);
    EXPECT_EQ(world.tab().payment.amountBuffer, QStringLiteral("60.0"));
}

// The two widths lie on either side of the 920 pixels at which the pane changes its layout, so
// both ways of showing the amount are checked with the same keys.
TEST(PaymentPane, ChangeDueKeepsItsMinusSignInBothLayouts)
{
    for (int width : {1280, 800}) {
        PaymentWorld world;
        world.fillCart();
        Window w(width);
        auto* pane = mount<PaymentPane>(world, w);
        EXPECT_EQ(pane->isNarrow(), width < 920);
        // With no tender entered there is nothing to collect, so Validate starts disabled.
        EXPECT_FALSE(pane->validateButton()->isEnabled());
        pane->cashButton()->click();
        world.settle();
        // "+/-" empties the pre-filled amount first. Cash of 85.50 against 80.50 due leaves 5.00
        // to hand back, which is shown as "-5.00".
        tapKeys(pane, world, {"+/-", "8", "5", ".", "5"});
        EXPECT_EQ(pane->statusCaption(), QStringLiteral("Change"));
        EXPECT_EQ(pane->statusAmount(), QStringLiteral("-5.00"));
        EXPECT_TRUE(pane->validateButton()->isEnabled());
        // Three deletions turn "85.5" into "8", and the next keys make "80.5", exactly what is
        // due. The amount then reads "0.00" without a sign, and the caption depends on the layout.
        tapKeys(pane, world, {"Del", "Del", "Del", "0", ".", "5"});
        EXPECT_EQ(pane->statusCaption(), width < 920 ? QStringLiteral("Payment Complete") : QStringLiteral("Remaining"));
        EXPECT_EQ(pane->statusAmount(), QStringLiteral("0.00"));
    }
}

// Method names match whatever their case: "CASH" and "cash" both bring the cash button. A method
// that is not configured has no button at all, so the accessor returns null rather than a disabled
// button, and an empty list leaves neither.
TEST(PaymentPane, TheSessionConfigurationDecidesTheMethodsOnOffer)
{
    struct Case {
        QStringList methods;
        bool cash, card;
    };
    const Case cases[] = {{{"CASH"}, true, false}, {{"Credit Card"}, false, true}, {{}, false, false}, {{"cash", "credit card"}, true, true}};
    for (const Case& c : cases) {
        PaymentWorld world;
        // Set before the pane is mounted, so that the pane is built from this configuration.
        world.config = PosConfigurationEntity{1, c.methods};
        world.fillCart();
        Window w(1280);
        auto* pane = mount<PaymentPane>(world, w);
        EXPECT_EQ(pane->cashButton() != nullptr, c.cash) << c.methods.join(',').toStdString();
        EXPECT_EQ(pane->cardButton() != nullptr, c.card) << c.methods.join(',').toStdString();
    }
}

// Once a card has been approved its tender is fixed: the tile shows a lock, removing it has no
// effect, and the keypad no longer changes its amount.
TEST(PaymentPane, ApprovedAndPendingCardTendersCannotBeRemoved)
{
    PaymentWorld world;
    world.fillCart();
    Window w(1280);
    auto* pane = mount<PaymentPane>(world, w);
    pane->cardButton()->click();
    world.settle();
    const QString id = world.tab().payment.tenders[0].id;
    // The approval is sent straight to the orders container, so this test needs no terminal. The
    // tender is named by its id, which the container gave it when the card button was pressed.
    world.orders->add(oev::UpdateTenderStatus{id, TenderStatus::approved, QStringLiteral("uuid-1"), {}, QStringLiteral("mada"), {}});
    world.settle();
    ASSERT_EQ(pane->tiles().size(), 1u);
    EXPECT_EQ(pane->tiles()[0]->action(), TenderTile::Action::lock);
    // Called directly because a locked tile offers no remove action to click. It shows that the
    // refusal does not rest on the tile's icon alone.
    pane->onRemove(world.tab().payment.tenders[0]);
    world.settle();
    EXPECT_EQ(world.tab().payment.tenders.size(), 1u);
    // Keys do nothing on a card tender that is no longer idle.
    tapKeys(pane, world, {"5"});
    EXPECT_DOUBLE_EQ(world.tab().payment.tenders[0].amount, 80.50);
}

// Tiles are built from a plain configuration here, without orders or a pane. The window is their
// parent and deletes them at the end of the test.
TEST(TenderTile, StatusDecidesActionColoursAndWords)
{
    Window w(1280);
    auto make = [&](const QString& method, TenderStatus st, bool selected, bool compact, std::optional<QString> scheme = {}) {
        TenderTile::Config c;
        c.method = method;
        c.amount = 10;
        c.status = st;
        c.selected = selected;
        c.compact = compact;
        c.cardScheme = scheme;
        return new TenderTile(c, &w.window);
    };
    // Cash ignores any status.
    auto* cash = make(kCash, TenderStatus::approved, false, true);
    EXPECT_EQ(cash->action(), TenderTile::Action::remove);
    EXPECT_EQ(cash->statusText(), QString());
    auto* approved = make(kCard, TenderStatus::approved, true, false);
    EXPECT_EQ(approved->action(), TenderTile::Action::lock);
    // Selection and status are shown by different parts of the tile: the selected tile's border
    // takes the theme's primary colour at 1.3 pixels, while the approval tints its background with
    // the success tone at 10 % opacity.
    EXPECT_EQ(approved->borderColor(), ui::Ctx::colorScheme(approved).primary);
    EXPECT_DOUBLE_EQ(approved->borderWidth(), 1.3);
    EXPECT_EQ(approved->tileColor(), ui::withOpacity(ui::tones::success, 0.10));
    EXPECT_EQ(make(kCard, TenderStatus::approved, false, true)->statusText(), QStringLiteral("Approved"));
    // When the card scheme is known its name takes the place of the word "Approved".
    EXPECT_EQ(make(kCard, TenderStatus::approved, false, true, QStringLiteral("mada"))->statusText(), QStringLiteral("mada"));
    EXPECT_EQ(make(kCard, TenderStatus::idle, false, true)->statusText(), QString());
    EXPECT_EQ(make(kCard, TenderStatus::pending, false, false)->action(), TenderTile::Action::spinner);
    // A declined card can be taken off again, unlike a pending one, whose charge is still running
    // and which shows a spinner.
    EXPECT_EQ(make(kCard, TenderStatus::declined, false, false)->action(), TenderTile::Action::remove);
}

// Cash has no terminal to wait for, so it reads "Completed" even though its status is still idle.
// An approval code of nothing but spaces counts as not provided, the same as an absent one.
TEST(TenderDetails, RowsReadStatusAndApprovalCode)
{
    Window w(1280);
    TenderEntity cash{QStringLiteral("a"), kCash, 50, TenderStatus::idle, {}, {}, {}, {}};
    TenderEntity card{QStringLiteral("b"), kCard, 30.25, TenderStatus::declined, {}, QStringLiteral("   "), {}, {}};
    QWidget* content = tendersContent(&w.window, {cash, card});
    QStringList status, codes;
    // The expected lists below depend on order: the labels must be found in the order in which the
    // tenders were passed, cash before card.
    for (auto* l : content->findChildren<QLabel*>(QStringLiteral("tenderStatusLine")))
        status << l->text();
    for (auto* l : content->findChildren<QLabel*>(QStringLiteral("tenderApprovalLine")))
        codes << l->text();
    EXPECT_EQ(status, QStringList({"Status: Completed", "Status: Declined"}));
    EXPECT_EQ(codes, QStringList({"Approval Code: Not Provided", "Approval Code: Not Provided"}));
    // Qt takes a deleted widget out of its parent, so the window does not delete it a second time.
    delete content;
}

// The road of a split payment: the card finds no terminal, the cashier falls back to cash and
// hands back change; the stored sale and its receipt show the cash handed over and the change.
TEST(PaymentRoad, CardWithoutTerminalFallsBackToCashWithChange)
{
    PaymentWorld world;
    world.fillCart();
    Window w(1280);
    // The payment pane and the collection pane take turns in this one host. Each is deleted before
    // the next is built, so two panes never react to the same event.
    auto* host = new QWidget(&w.window);
    auto* l = new QVBoxLayout(&w.window);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(host);
    auto* hl = new QVBoxLayout(host);
    hl->setContentsMargins(0, 0, 0, 0);
    auto* pay = new PaymentPane(world.env, host);
    hl->addWidget(pay);
    world.settle();
    pay->cardButton()->click();
    world.settle();
    // The card is cut to 30, which leaves 50.50 for cash. The cashier then raises the cash to 60,
    // so the two tenders come to 90.00 and cover the 80.50 with change.
    tapKeys(pay, world, {"+/-", "3", "0"});
    pay->cashButton()->click();
    world.settle();
    tapKeys(pay, world, {"+/-", "6", "0"});
    pay->validateButton()->click();
    world.settle();
    ASSERT_EQ(world.tab().viewMode, PosViewMode::collecting);
    delete pay;

    auto* collect = new PaymentCollectionPane(world.env, host);
    hl->addWidget(collect);
    world.settle();
    // This platform has no terminal: the card step shows the terminal's own answer.
    ASSERT_TRUE(tavrin::testing::waitUntil([&] {
        // Settling is part of the condition because the terminal's answer may arrive later than a
        // single settle reaches; the wait goes on until the pane shows the error.
        world.settle();
        return collect->content() == PaymentCollectionPane::Content::error;
    }));
    EXPECT_EQ(world.tab().payment.collectionError, NearPayBloc::kConnectFailed);
    // Two steps because two tenders wait to be collected, the card before the cash.
    EXPECT_EQ(collect->stepLabel(), QStringLiteral("Step 1 of 2"));
    // Cancel leads back to the payment screen with both tenders kept, so the card can be removed
    // there.
    collect->cancelButton()->click();
    world.settle();
    ASSERT_EQ(world.tab().viewMode, PosViewMode::payment);
    delete collect;

    pay = new PaymentPane(world.env, host);
    hl->addWidget(pay);
    world.settle();
    // The card was added first and is therefore at index 0. Taking it off leaves the cash at the
    // 60 entered before; it does not grow to the full amount by itself.
    pay->onRemove(world.tab().payment.tenders[0]);
    world.settle();
    ASSERT_EQ(world.tab().payment.tenders.size(), 1u);
    pay->cashButton()->click(); // selects the cash tender already there
    world.settle();
    ASSERT_EQ(world.tab().payment.tenders.size(), 1u);
    // 100 in cash against 80.50 due leaves 19.50 to hand back.
    tapKeys(pay, world, {"+/-", "1", "0", "0"});
    EXPECT_EQ(pay->statusAmount(), QStringLiteral("-19.50"));
    pay->validateButton()->click();
    world.settle();
    delete pay;

    collect = new PaymentCollectionPane(world.env, host);
    hl->addWidget(collect);
    world.settle();
    ASSERT_EQ(collect->content(), PaymentCollectionPane::Content::cash);
    collect->cashButton()->click();
    collect->cashButton()->click(); // a quick second press starts no second finalisation
    world.settle();
    // The calls and the writes are counted apart: a finalisation may run again without storing the
    // sale again, as it does when a receipt has to be retried.
    EXPECT_EQ(world.finalizer.calls, 1);
    EXPECT_EQ(world.finalizer.writes, 1);
    ASSERT_EQ(collect->content(), PaymentCollectionPane::Content::success);
    PaymentSuccessPane* success = collect->successPane();
    ASSERT_NE(success, nullptr);
    ASSERT_TRUE(success->hasChangeRow());
    // The success pane keeps the minus sign the payment screen used for change, while its summary
    // names the 80.50 of the sale and not the 100 handed over.
    EXPECT_EQ(success->findChild<QLabel*>(QStringLiteral("changeAmount"))->text(), QStringLiteral("-19.50"));
    EXPECT_EQ(success->summaryLine(), QStringLiteral("80.50 collected via Cash"));
    // The sale's own reference number, not a stand-in.
    EXPECT_EQ(success->reference(), QStringLiteral("20261227-OL1-RSD399-7K2QD-%1").arg(world.tab().order.id, 6, 10, QLatin1Char('0')));
}

TEST(PaymentRoad, TheTillShowsThePaymentScreensByTheTabsViewMode)
{
    PaymentWorld world;
    till::testing::TillWorld till;
    // The till and the payment panes must share one orders container. Otherwise a press in a pane
    // would change a tab that the shell does not watch, and the shell would not change its body.
    till.orders = world.orders;
    till.env->orders = world.orders;
    // These factories hold the world by reference. The window is declared after it and so
    // destroyed first, which means the panes are gone before the world is.
    till.env->paymentPane = [&](QWidget* parent) -> QWidget* { return new PaymentPane(world.env, parent); };
    till.env->collectionPane = [&](QWidget* parent) -> QWidget* { return new PaymentCollectionPane(world.env, parent); };
    Window w(1280);
    auto* shell = new till::PosShellPage(till.env, &w.window);
    auto* l = new QVBoxLayout(&w.window);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(shell);
    world.fillCart();
    world.orders->add(oev::SwitchView{PosViewMode::payment});
    world.settle();
    auto* pay = shell->findChild<PaymentPane*>();
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(shell->bodyKind(), till::PosShellPage::BodyKind::payment);
    pay->cashButton()->click();
    world.settle();
    pay->validateButton()->click();
    world.settle();
    // The shell has changed its body by now, so the collection pane is looked up afresh and the
    // payment pane's pointer is not used again.
    EXPECT_EQ(shell->bodyKind(), till::PosShellPage::BodyKind::collecting);
    auto* collect = shell->findChild<PaymentCollectionPane*>();
    ASSERT_NE(collect, nullptr);
    collect->cashButton()->click();
    world.settle();
    ASSERT_NE(collect->successPane(), nullptr);
    // Counted just before the press, so the check depends on one tab being closed and not on how
    // many the fixture starts with.
    const int before = int(world.orders->state().tabs.size());
    collect->successPane()->newOrderButton()->click();
    world.settle();
    // The finished tab is closed; the till goes on with the other, empty one in the order view.
    EXPECT_EQ(int(world.orders->state().tabs.size()), before - 1);
    EXPECT_EQ(world.tab().viewMode, PosViewMode::order);
    EXPECT_EQ(world.tab().lineCount(), 0);
    EXPECT_EQ(shell->bodyKind(), till::PosShellPage::BodyKind::twoPane);
}

// The till as the router holds it, on the payment screen of a tab with a card and a cash tender.
struct TillOnPayment {
    // The order of the members matters. The time lease below is built from this world's clock, so
    // the world comes first. Members are destroyed in reverse, so the window and its widgets go
    // before the till and the world they use.
    PaymentWorld world;
    ui::KitTimeLease kitTime{*ui::defaultKitEnv(), world.time, world.time}; // one time line for the till and the kit
    till::testing::TillWorld till;
    Window w;
    Navigator* navigator = nullptr;
    // Set when the navigator builds the page and null until then, which pane() allows for.
    till::PosShellPage* shell = nullptr;
    TillOnPayment(int width, int height, const QString& lang = "en") : w(width, false, lang, height)
    {
        till.orders = world.orders;
        till.env->orders = world.orders;
        till.env->paymentPane = [this](QWidget* parent) -> QWidget* { return new PaymentPane(world.env, parent); };
        till.env->collectionPane = [this](QWidget* parent) -> QWidget* { return new PaymentCollectionPane(world.env, parent); };
        navigator = new Navigator(nullptr, &w.window);
        // The route must be registered before go() asks for it. The shell gets no parent here; the
        // navigator receives it as the page's widget.
        navigator->registerPage(AppRoute::posLanding, [this](const RouterState&) -> QWidget* {
            shell = new till::PosShellPage(till.env);
            return shell;
        });
        auto* l = new QVBoxLayout(&w.window);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(navigator);
        world.fillCart();
        // 30 by card and 50.50 in cash cover the 80.50 exactly, so nothing remains due. The fixed
        // ids let a test name the tenders.
        world.orders->add(oev::AddTender{kCard, 30, QStringLiteral("k1")});
        world.orders->add(oev::AddTender{kCash, 50.50, QStringLiteral("c1")});
        navigator->go(AppRoute::posLanding);
        world.orders->add(oev::SwitchView{PosViewMode::payment});
        world.settle();
        // Lets the page transition run to its end, because positions read while the page still
        // moves would not be its final ones.
        world.time.advance(tavrin::testing::kPageMoveMs);
    }
    // Looks the pane up on each call instead of keeping a pointer, since the shell replaces its
    // body when the view mode changes. Null means the payment screen is not showing.
    [[nodiscard]] PaymentPane* pane() const { return shell ? shell->findChild<PaymentPane*>() : nullptr; }
};

// Whether a click at the widget's centre reaches it (not something laid over it, not off the window).
bool reachable(QWidget& window, QWidget* target)
{
    // childAt() expects coordinates of the window, so the target's own centre is mapped first.
    const QPoint centre = target->mapTo(&window, target->rect().center());
    if (!window.rect().contains(centre) || !target->isVisible())
        return false;
    // childAt() returns the innermost widget at the point, which may be a label inside the target.
    // Walking up the parents counts that as a hit, while a widget laid over the target does not
    // lead to it.
    for (QWidget* hit = window.childAt(centre); hit; hit = hit->parentWidget())
        if (hit == target)
            return true;
    return false;
}

// The height the pages get in an 800 × 600 window: the window's menu bar takes its share.
int pagesHeightAt600()
{
    // The bar is measured rather than assumed because its height follows the style and the font. A
    // bar of 22 pixels would leave 578 for the pages.
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Tavrin"));
    return 600 - window.menuBar()->sizeHint().height();
}

// Runs in both text directions because mirroring moves the keys and Validate to other places. The
// list sizes are asserted first, since a loop over an empty list would pass without testing
// anything.
TEST(PaymentPane, AtTheSmallestWindowEveryKeyValidateAndBothTendersCanBeReached)
{
    for (const QString& lang : {QStringLiteral("en"), QStringLiteral("ar")}) {
        const QSize smallest(800, pagesHeightAt600());
        TillOnPayment t(smallest.width(), smallest.height(), lang);
        // A layout whose minimum is taller than the window makes the window grow instead: the
        // pane would then be cut by the screen, not by the window.
        EXPECT_EQ(t.w.window.size(), smallest) << lang.toStdString() << " needs " << t.w.window.minimumSizeHint().height();
        PaymentPane* pane = t.pane();
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(pane->isNarrow());
        ASSERT_EQ(pane->keypad()->buttons().size(), 16u);
        // Kept in window coordinates, the same ones the keys are mapped to, so that the two
        // rectangles can be compared.
        const QRect validate(pane->validateButton()->mapTo(&t.w.window, QPoint(0, 0)), pane->validateButton()->size());
        for (till::PosKeypadButton* key : pane->keypad()->buttons()) {
            EXPECT_TRUE(reachable(t.w.window, key)) << lang.toStdString() << " key " << key->objectName().toStdString() << " "
                                                    << key->text().toStdString();
            // Whole: near its top and bottom edges a tap still reaches it, and Validate covers none of it.
            const QRect r(key->mapTo(&t.w.window, QPoint(0, 0)), key->size());
            // Two pixels inside each edge. For a key with its top at 100 and 50 high, bottom() is
            // 149, so the points lie at 102 and 147. The centre alone would miss a key whose lower
            // part is covered.
            for (const QPoint at : {QPoint(r.center().x(), r.top() + 2), QPoint(r.center().x(), r.bottom() - 2)}) {
                QWidget* hit = t.w.window.childAt(at);
                EXPECT_TRUE(hit == key || key->isAncestorOf(hit)) << lang.toStdString() << " key " << key->text().toStdString()
                                                                  << " at y " << at.y();
            }
            EXPECT_FALSE(r.intersects(validate)) << lang.toStdString() << " key " << key->text().toStdString();
        }
        EXPECT_TRUE(reachable(t.w.window, pane->validateButton())) << lang.toStdString();
        // Both tenders show, or the list scrolls to the one that does not.
        const std::vector<TenderTile*> tiles = pane->tiles();
        ASSERT_EQ(tiles.size(), 2u);
        for (TenderTile* tile : tiles) {
            // Three steps up from a tile: the list's content widget, the scroll area's viewport
            // and the scroll area itself. Another container put around the tiles would break this
            // chain, and the assertion after it would fail.
            auto* scroll = qobject_cast<QScrollArea*>(tile->parentWidget()->parentWidget()->parentWidget());
            ASSERT_NE(scroll, nullptr);
            // No extra margin is asked for, so the list moves just as far as it must to show the
            // tile.
            scroll->ensureWidgetVisible(tile, 0, 0);
            t.world.settle();
            EXPECT_TRUE(reachable(t.w.window, tile)) << lang.toStdString();
        }
    }
}

// Its labels draw in their own colours on a list's background in the dark look, not in the
// application palette's text colour.
TEST(PaymentPane, OnAListBackgroundInTheDarkLookEachLabelDrawsInItsOwnColour)
{
    for (const QString& lang : {QStringLiteral("en"), QStringLiteral("ar")}) {
        // One width for the wide layout and one for the narrow, since each places its own labels.
        for (const int width : {1280, 800}) {
            PaymentWorld world;
            world.fillCart();
            world.orders->add(oev::AddTender{kCash, 30, QStringLiteral("c1")});
            Window w(width, true, lang);
            // The background is set before the pane is mounted, so the labels are created on top
            // of it.
            till::testing::onAListBackground(w);
            mount<PaymentPane>(world, w);
            EXPECT_EQ(till::testing::labelsInkedOffTheirColour(w.window).join(QLatin1Char('\n')).toStdString(), "")
                << lang.toStdString() << " at " << width;
        }
    }
}

TEST(PaymentPane, TheWideLayoutKeepsItsMarginOnTheStartEdgeInBothLanguages)
{
    for (const QString& lang : {QStringLiteral("en"), QStringLiteral("ar")}) {
        PaymentWorld world;
        world.fillCart();
        Window w(1280, false, lang);
        auto* pane = mount<PaymentPane>(world, w);
        auto* total = pane->findChild<QWidget*>(QStringLiteral("paymentTotal"));
        ASSERT_NE(total, nullptr);
        const QRect r(total->mapTo(&w.window, QPoint(0, 0)), total->size());
        // The start edge is the right one in Arabic. QRect::right() is the last pixel inside the
        // rectangle, hence the extra 1: with a right edge at 1254 the gap is 1280 - 1 - 1254 = 25.
        const int startGap = lang == "ar" ? w.window.width() - 1 - r.right() : r.left();
        // 2 % of 1280 is 25.6, and the conversion to int cuts it to 25.
        EXPECT_EQ(startGap, int(0.02 * 1280)) << lang.toStdString();
    }
}

TEST(PaymentRoad, EscapeOnThePaymentScreensStepsBackInsideTheTill)
{
    TillOnPayment t(1280, 820);
    // Makes sure there is a page below the till. Without one, a refused pop would say nothing
    // about the till keeping Escape for itself.
    ASSERT_EQ(t.navigator->depth(), 2); // the till over its parent
    // What Escape asks of the router: payment goes back to the selling view, the till stays.
    EXPECT_FALSE(t.navigator->maybePop());
    t.world.settle();
    EXPECT_EQ(t.world.tab().viewMode, PosViewMode::order);
    EXPECT_EQ(t.navigator->currentRoute(), AppRoute::posLanding);
    // Collecting with tenders pauses back to the payment screen.
    t.world.orders->add(oev::SwitchView{PosViewMode::payment});
    // Collection is begun from the payment view with tenders still on the tab. maybePop() again
    // answers false: the press is used up inside the till and the route does not change.
    t.world.orders->add(oev::BeginCollection{});
    t.world.settle();
    ASSERT_EQ(t.world.tab().viewMode, PosViewMode::collecting);
    EXPECT_FALSE(t.navigator->maybePop());
    t.world.settle();
    EXPECT_EQ(t.world.tab().viewMode, PosViewMode::payment);
    EXPECT_EQ(t.navigator->currentRoute(), AppRoute::posLanding);
    // From the selling view it leaves the till, the cart kept.
    EXPECT_FALSE(t.navigator->maybePop());
    t.world.settle();
    // In the selling view no inner step is left to go back to, so this time the page itself is
    // popped and the answer is true.
    EXPECT_TRUE(t.navigator->maybePop());
    EXPECT_EQ(t.navigator->currentRoute(), AppRoute::landing);
    EXPECT_EQ(t.world.tab().lineCount(), 2);
}

TEST(TillShell, ThePillAndTheSettingsProfileShowTheOneCashierName)
{
    struct Case {
        // Both an absent cashier and one with an empty name fall back to "Cashier", as does an
        // absent role. The pill in the header and the profile in the settings must agree in each
        // case.
        std::optional<PosCashier> cashier;
        QString name, role;
    };
    const Case cases[] = {
        {PosCashier{QStringLiteral("Huda Salem"), QStringLiteral("Supervisor")}, QStringLiteral("Huda Salem"), QStringLiteral("Supervisor")},
        {PosCashier{QStringLiteral(""), std::nullopt}, QStringLiteral("Cashier"), QStringLiteral("Cashier")},
        {std::nullopt, QStringLiteral("Cashier"), QStringLiteral("Cashier")},
    };
    for (const Case& c : cases) {
        PaymentWorld world;
        till::testing::TillWorld till;
        till.orders = world.orders;
        till.env->orders = world.orders;
        // The cashier is copied into the lambda. A coroutine lambda reads its captures from the
        // lambda object and not from the coroutine's frame, so the object must live while the task
        // runs; the till's environment holds it.
        till.env->cashier = [cashier = c.cashier]() -> QCoro::Task<std::optional<PosCashier>> { co_return cashier; };
        Window w(1280);
        auto* shell = new till::PosShellPage(till.env, &w.window);
        till::testing::fill(w.window, shell);
        world.settle();
        auto* pill = shell->findChild<QPushButton*>(QStringLiteral("cashierPill"));
        ASSERT_NE(pill, nullptr);
        EXPECT_EQ(pill->text(), c.name);
        pill->click();
        world.settle();
        // The sheet is an overlay of the window and not a child of the shell, so the search starts
        // at the window.
        ui::KitOverlay* sheet = ui::KitOverlay::find(&w.window, QStringLiteral("settingsSurface"));
        ASSERT_NE(sheet, nullptr);
        auto* content = sheet->findChild<ui::SettingMenuContent*>();
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->profileName(), c.name);
        EXPECT_EQ(content->profileRole(), c.role);
    }
}

TEST(TillShell, AClickOnTheHeadersPillsLeavesNoFocusFrameButTheKeyboardReachesThem)
{
    PaymentWorld world;
    till::testing::TillWorld till;
    till.orders = world.orders;
    till.env->orders = world.orders;
    Window w(1280);
    auto* shell = new till::PosShellPage(till.env, &w.window);
    till::testing::fill(w.window, shell);
    world.settle();
    auto* pill = shell->findChild<QPushButton*>(QStringLiteral("cashierPill"));
    ASSERT_NE(pill, nullptr);
    // Real mouse events rather than click(), because Qt gives a widget focus by click when the
    // mouse is pressed on it; click() would not try that.
    QTest::mouseClick(pill, Qt::LeftButton);
    world.settle();
    EXPECT_NE(w.window.focusWidget(), pill);
    // The policy is a set of bits, so this holds for any policy that includes the Tab key.
    EXPECT_TRUE(pill->focusPolicy() & Qt::TabFocus);
}

TEST(PaymentRoad, ACardStepWithoutAnswerRunsOutOfTimeAndRetryIsLockedForAWhile)
{
    // With this reader the charge gets no answer and the terminal's state stays at initializing,
    // so the pane's own watch is what ends the step.
    PaymentWorld world(std::make_shared<SilentReader>());
    world.fillCart();
    world.orders->add(oev::AddTender{kCard, 80.50, QStringLiteral("k1")});
    world.orders->add(oev::BeginCollection{});
    Window w(1280);
    auto* collect = mount<PaymentCollectionPane>(world, w);
    EXPECT_EQ(collect->content(), PaymentCollectionPane::Content::cardWaiting);
    EXPECT_EQ(world.nearPay->state().kind, NearPayState::Kind::initializing);
    // One millisecond short of the limit nothing may have happened. The single millisecond further
    // down then reaches it exactly, which pins the limit from both sides.
    world.time.advance(PaymentCollectionPane::kCardWatchMs - 1);
    world.settle();
    EXPECT_EQ(collect->content(), PaymentCollectionPane::Content::cardWaiting);
    EXPECT_EQ(world.closes, 0);
    world.time.advance(1);
    world.settle();
    // Running out of time also closes the terminal's session, and does so once.
    EXPECT_EQ(world.closes, 1);
    ASSERT_EQ(collect->content(), PaymentCollectionPane::Content::error);
    EXPECT_EQ(world.tab().payment.collectionError, PaymentCollectionPane::kNotResponding);
    // The lock starts with this press, not with the failure that follows. The pane goes back to
    // waiting at once, which shows that the first retry is accepted.
    collect->onRetryCard();
    world.settle();
    EXPECT_TRUE(collect->retryLocked());
    EXPECT_EQ(collect->content(), PaymentCollectionPane::Content::cardWaiting);
    // The retried charge fails too; Retry stays locked for 5 s after the first press.
    world.orders->add(oev::SetCollectionError{QStringLiteral("declined")});
    world.settle();
    ASSERT_NE(collect->retryButton(), nullptr);
    EXPECT_FALSE(collect->retryButton()->isEnabled());
    // A press during the lock is ignored. Had it started a new charge, the pane would have left
    // the error as it did after the first retry; the text "declined" still being there shows it
    // did not.
    collect->onRetryCard();
    world.settle();
    EXPECT_EQ(world.tab().payment.collectionError, QStringLiteral("declined"));
    // The clock has stood still since the first retry, so this one step covers the whole lock.
    world.time.advance(PaymentCollectionPane::kRetryLockMs);
    world.settle();
    EXPECT_FALSE(collect->retryLocked());
    EXPECT_TRUE(collect->retryButton()->isEnabled());
}

// The cashier reads why a sale failed in the language of the till; where a step has English
// words only (the receipt's), Arabic shows them rather than nothing.
TEST(PaymentRoad, AFailedSaleSaysWhyInBothLanguages)
{
    struct Case {
        const char* lang;
        bool writeFails;
        QString toast;
    };
    const L10nText words{QStringLiteral("Nothing was saved: this computer's disk is full."),
                         QStringLiteral("لم يُحفظ شيء: قرص هذا الجهاز ممتلئ.")};
    const Case cases[] = {
        {"en", true, QStringLiteral("Order failed: ") + words.en},
        {"ar", true, QStringLiteral("فشل الطلب: ") + words.ar},
        {"ar", false, QStringLiteral("فشل الطلب: font missing")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        PaymentWorld world;
        world.fillCart();
        world.orders->add(oev::AddTender{kCash, 80.50, QStringLiteral("c1")});
        world.orders->add(oev::BeginCollection{});
        // The two failures differ in what they can say: a failed write carries its reason in both
        // languages, a failed receipt just the English "font missing". In Arabic the latter
        // follows the translated beginning of the toast.
        if (c.writeFails)
            world.finalizer.failWrite = words;
        else
            world.finalizer.failReceipts = 1;
        Window w(1280, false, QString::fromLatin1(c.lang));
        auto* collect = mount<PaymentCollectionPane>(world, w);
        collect->cashButton()->click();
        world.settle();
        EXPECT_TRUE(toasts(w.window).contains(c.toast)) << toasts(w.window).join('|').toStdString();
    }
}

TEST(PaymentRoad, AReceiptThatFailsAfterTheWriteIsRetriedWithoutWritingAgain)
{
    PaymentWorld world;
    world.fillCart();
    world.orders->add(oev::AddTender{kCash, 80.50, QStringLiteral("c1")});
    world.orders->add(oev::BeginCollection{});
    // One receipt fails and the next succeeds, so the first press ends in an error and the retry
    // can go through.
    world.finalizer.failReceipts = 1;
    Window w(1280);
    auto* collect = mount<PaymentCollectionPane>(world, w);
    collect->cashButton()->click();
    world.settle();
    EXPECT_EQ(world.finalizer.writes, 1);
    EXPECT_TRUE(toasts(w.window).contains(QStringLiteral("Order failed: font missing")));
    // The stored order stays on the tab. It is what tells the retry that the sale has been written
    // and that just the receipt is left to do.
    ASSERT_TRUE(world.tab().payment.writtenOrder.has_value());
    ASSERT_EQ(collect->content(), PaymentCollectionPane::Content::receiptRetry);
    // Back would leave a stored sale unfinished: the cart keeps the tab collecting.
    world.orders->add(oev::PauseCollection{});
    world.settle();
    EXPECT_EQ(world.tab().viewMode, PosViewMode::collecting);
    collect->retryButton()->click();
    world.settle();
    EXPECT_EQ(world.finalizer.calls, 2);
    EXPECT_EQ(world.finalizer.writes, 1);
    // The second call received a tab that already carries the written order, and the number of
    // writes stayed at 1. Losing that value between the two calls would store the sale twice.
    ASSERT_TRUE(world.finalizer.tabs.back().payment.writtenOrder.has_value());
    EXPECT_EQ(collect->content(), PaymentCollectionPane::Content::success);
}

// Without a session the press ends quietly: no sale, no toast, and the pane stays on the cash
// step. The finalising flag has to be cleared as well, or the pane would go on taking itself for
// busy.
TEST(PaymentRoad, WithoutAnOpenSessionConfirmDoesNothingVisible)
{
    PaymentWorld world;
    world.fillCart();
    world.orders->add(oev::AddTender{kCash, 80.50, QStringLiteral("c1")});
    world.orders->add(oev::BeginCollection{});
    world.finalizer.noSession = true;
    Window w(1280);
    auto* collect = mount<PaymentCollectionPane>(world, w);
    collect->cashButton()->click();
    world.settle();
    EXPECT_EQ(collect->content(), PaymentCollectionPane::Content::cash);
    EXPECT_TRUE(toasts(w.window).isEmpty());
    EXPECT_FALSE(collect->isFinalising());
}

// Arrows are not mirrored with the text: the back link's points to the start edge in each language.
TEST(PaymentRoad, TheBackLinksArrowPointsToTheStartEdge)
{
    for (const auto& [lang, arrow] : {std::pair{"en", u'\u2190'}, std::pair{"ar", u'\u2192'}}) {
        SCOPED_TRACE(lang);
        PaymentWorld world;
        approvedCardThenCash(world);
        Window w(1280, false, QString::fromLatin1(lang), 820);
        auto* collect = mount<PaymentCollectionPane>(world, w);
        ASSERT_NE(collect->backLink(), nullptr);
        // A right-to-left mark leads the Arabic text, so the arrow stands at its start however the line is laid out.
        const QString text = collect->backLink()->text();
        // Skips the mark when it is there, so the arrow is read at index 1 in Arabic and at index
        // 0 in English. The next check makes sure that the mark leads the Arabic text and no
        // other.
        EXPECT_EQ(text.at(text.startsWith(QChar(0x200F)) ? 1 : 0), QChar(arrow)) << text.toStdString();
        EXPECT_EQ(text.startsWith(QChar(0x200F)), QString::fromLatin1(lang) == QLatin1String("ar"));
    }
}

// The cancel dialog as the collection pane's back link opens it.
CancelPaymentDialog* cancelFromCollection(PaymentWorld& world, Window& w)
{
    // The dialog opens in the window's modal navigator and not under the pane, so it is searched
    // for in the top sheet, which exists once the click has settled. The result is null if that
    // sheet holds no such dialog.
    mount<PaymentCollectionPane>(world, w)->backLink()->click();
    world.settle();
    return ui::ModalNavigator::of(&w.window)->top()->findChild<CancelPaymentDialog*>();
}

TEST(CancelPayment, AReversalTheTerminalRefusesIsShownRecordedAndRetried)
{
    PaymentWorld world;
    approvedCardThenCash(world);
    Window w(1280);
    auto* collect = mount<PaymentCollectionPane>(world, w);
    // The approved card is passed over; the cash step waits.
    ASSERT_EQ(collect->content(), PaymentCollectionPane::Content::cash);
    collect->backLink()->click();
    world.settle();
    auto* nav = ui::ModalNavigator::of(&w.window);
    ASSERT_EQ(nav->depth(), 1);
    auto* dialog = nav->top()->findChild<CancelPaymentDialog*>();
    ASSERT_NE(dialog, nullptr);
    // Just the approved card counts as collected; the cash tender is still waiting, so it has no
    // part in the list or in the percentage.
    EXPECT_EQ(dialog->collectedTenders().size(), 1u);
    // 30.00 / 80.50 is 37.27 %, shown as a whole number.
    EXPECT_EQ(dialog->collectedPercent(), 37); // 30.00 of 80.50
    // The sheet can be closed as long as no reversal has been tried. After the refusal the close
    // button is gone, since the tab is then in the middle of a cancellation.
    ASSERT_NE(dialog->closeButton(), nullptr);
    dialog->refundButton()->click();
    world.settle();
    ASSERT_EQ(dialog->phase(), CancelPaymentDialog::Phase::error);
    EXPECT_EQ(dialog->errorText(), NearPayBloc::kCannotReverse);
    EXPECT_EQ(dialog->closeButton(), nullptr);
    // The refusal is recorded on the tab, which stays cancelling with its card still approved.
    EXPECT_EQ(world.tab().payment.cancellationError, NearPayBloc::kCannotReverse);
    EXPECT_TRUE(world.tab().payment.isCancelling);
    EXPECT_EQ(world.tab().payment.tenders[0].status, TenderStatus::approved);
    EXPECT_EQ(collect->backLink(), nullptr); // hidden while cancelling
    // The terminal refuses again, and the dialog must come back to its error phase rather than
    // stay in processing.
    dialog->retryButton()->click();
    world.settle();
    EXPECT_EQ(dialog->phase(), CancelPaymentDialog::Phase::error);
    EXPECT_EQ(world.tab().payment.cancellationError, NearPayBloc::kCannotReverse);
}

// What the orders container hears of a cancellation, by the event's name.
class CancellationEvents final : public BlocObserver {
public:
    QStringList events;
    void onEvent(const BlocBase&, const QString& event) override { events << event; }
    // filter() keeps the entries that contain the text, so the name may be just the beginning of
    // an event, such as "cancellationFailed(error: " with the message after it.
    [[nodiscard]] int count(const QString& name) const { return int(events.filter(name).size()); }
};

TEST(CancelPayment, ARetriedReversalRecordsEachAnswerOnceNotOncePerEarlierTry)
{
    // A reversal that has answered stops listening: the terminal's next answer is the next try's alone.
    auto log = std::make_shared<CancellationEvents>();
    // The observer is global to the process, so it has to be removed again before another test
    // runs.
    BlocObserver::install(log);
    // The destructor also runs when a fatal assertion leaves the test early. Being declared before
    // the world, it is destroyed after it, so events sent while the world is torn down still find
    // the log.
    struct Uninstall {
        ~Uninstall() { BlocObserver::install(nullptr); }
    } uninstall;
    PaymentWorld world;
    approvedCardThenCash(world);
    Window w(1280);
    auto* dialog = cancelFromCollection(world, w);
    ASSERT_NE(dialog, nullptr);
    dialog->refundButton()->click();
    world.settle();
    ASSERT_EQ(dialog->phase(), CancelPaymentDialog::Phase::error);
    EXPECT_EQ(log->count(QStringLiteral("cancellationFailed(error: ") + NearPayBloc::kCannotReverse), 1) << log->events.join(", ").toStdString();
    // The count is the total over all tries and must grow by one per press. A listener left over
    // from the first try would record the second answer as well, giving 3 after the second try
    // instead of 2.
    for (int attempt = 2; attempt <= 3; ++attempt) {
        dialog->retryButton()->click();
        world.settle();
        EXPECT_EQ(dialog->phase(), CancelPaymentDialog::Phase::error);
        EXPECT_EQ(log->count(QStringLiteral("cancellationFailed(error: ") + NearPayBloc::kCannotReverse), attempt) << log->events.join(", ").toStdString();
    }
}

TEST(CancelPayment, AReversalWithoutAnswerRunsOutOfTimeAndIsRecorded)
{
    PaymentWorld world;
    approvedCardThenCash(world);
    Window w(1280);
    // Two levels: the outer value says whether the callback ran at all, the inner one is what it
    // was given, which may itself be empty. A single optional could not tell these apart.
    std::optional<std::optional<CancelDialogResult>> result;
    // A terminal container that never answers: nothing reaches the dialog but its own time-out.
    world.env->nearPay = std::make_shared<NearPayBloc>(world.terminal, [](const QString&, TenderStatus) {}, world.time);
    // Closed before the dialog is opened, so the request for a reversal gets no reply.
    world.env->nearPay->close();
    auto* dialog = showCancelPaymentDialog(&w.window, world.env, world.tab(), [&](auto r) { result = r; });
    world.settle();
    dialog->refundButton()->click();
    world.settle();
    EXPECT_EQ(dialog->phase(), CancelPaymentDialog::Phase::processing);
    // While the reversal runs the sheet cannot be closed.
    auto* nav = ui::ModalNavigator::of(&w.window);
    EXPECT_FALSE(nav->top()->barrierDismissible());
    // A tap beside the sheet would normally dismiss it. Doing so during a reversal would leave its
    // outcome without a dialog to show it, so the depth must stay at 1.
    nav->top()->tapBarrier();
    EXPECT_EQ(nav->depth(), 1);
    world.time.advance(CancelPaymentDialog::kReversalTimeoutMs);
    world.settle();
    EXPECT_EQ(dialog->phase(), CancelPaymentDialog::Phase::error);
    EXPECT_EQ(dialog->errorText(), CancelPaymentDialog::kReversalTimedOut);
    // The time-out is written to the tab just as a refusal by the terminal is, so the reason is
    // not held by the dialog alone.
    EXPECT_EQ(world.tab().payment.cancellationError, CancelPaymentDialog::kReversalTimedOut);
    // The dialog is still open on its error, so it has not reported a result yet.
    EXPECT_FALSE(result.has_value());
}

TEST(CancelPayment, NothingToReverseGoesStraightToSuccessAndConfirmRemovesTheTab)
{
    PaymentWorld world;
    approvedCardThenCash(world, false);
    // Read before the cancellation, because the tab it belongs to is removed by the end.
    const QString tabId = QString::number(world.tab().order.id);
    Window w(1280);
    auto* dialog = cancelFromCollection(world, w);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->reversibleTenders().empty());
    // With no tender to reverse, the dialog needs no answer from a terminal and reaches success
    // without passing through an error or a wait.
    dialog->refundButton()->click();
    world.settle();
    ASSERT_EQ(dialog->phase(), CancelPaymentDialog::Phase::success);
    dialog->confirmButton()->click();
    world.settle();
    EXPECT_EQ(ui::ModalNavigator::of(&w.window)->depth(), 0);
    // Looks for the id instead of counting tabs, so the check holds whether or not a new tab takes
    // the place of the removed one.
    for (const auto& t : world.orders->state().tabs)
        EXPECT_NE(QString::number(t.order.id), tabId);
}

// The numbers agree for a change of 5: 20 + 40 + 0.50 tendered less 5 is the total of 55.50. The
// card appears twice on purpose, so that a summary naming the methods has a repetition to drop.
std::shared_ptr<const ReceiptData> receipt(double change)
{
    auto r = std::make_shared<ReceiptData>();
    r->referenceNumber = QStringLiteral("20261227-OL1-000042");
    r->total = 55.50;
    r->tenders = {{kCard, 20, {}, {}}, {kCash, 40, {}, {}}, {kCard, 0.5, {}, {}}};
    r->change = change;
    return r;
}

TEST(SuccessPane, PrintsByItselfOnceWhenAnEnabledPrinterIsSaved)
{
    PaymentWorld world;
    world.fillCart();
    // Set before the pane is built, since the automatic print looks for a usable printer when the
    // pane starts.
    world.printer.enabled = true;
    Window w(1280);
    auto* pane = new PaymentSuccessPane(world.env, receipt(5), QByteArray("%PDF-1"), QStringLiteral("1"),
                                        QStringLiteral("20261227-OL1-000042"), false, true, &w.window);
    pane->show();
    world.settle();
    ASSERT_EQ(world.printer.jobs.size(), 1u);
    EXPECT_EQ(world.printer.jobs[0], QByteArray("%PDF-1"));
    EXPECT_TRUE(toasts(w.window).contains(QStringLiteral("Print Receipt")));
    // Each method is named once and in the order of its first use, although the receipt has two
    // card tenders. The sum is the receipt's total, not the cash handed over.
    EXPECT_EQ(pane->summaryLine(), QStringLiteral("55.50 collected via Card + Cash"));
    pane->printButton()->click();
    world.settle();
    // The limit of one print applies to the automatic job; a press on the button prints again.
    EXPECT_EQ(world.printer.jobs.size(), 2u);
}

// The success pane's print through the till's printer service down to the platform's print job.
TEST(SuccessPane, PrintReceiptReachesTheSavedPrinterThroughThePrinterService)
{
    PaymentWorld world;
    auto store = std::make_shared<InMemoryPreferenceStore>();
    auto configs = std::make_shared<printing::PrinterConfigDatasource>(store);
    // Saved before the service is built and used. Its id "front" is the one the platform lists
    // below, which is how the job finds its printer.
    configs->save(printing::PrinterConfig{QStringLiteral("Front"), QStringLiteral("front"), QStringLiteral("system"), true});
    auto platform = std::make_shared<tavrin::testing::RecordingPrinting>();
    platform->printers = std::vector<printing::PlatformPrinter>{{QStringLiteral("front"), QStringLiteral("Front"), {}, {}, true, true}};
    // The clock is a member of the world, so this shared pointer is given a deleter that does
    // nothing. Deleting the clock here would destroy it twice.
    auto time = std::shared_ptr<tavrin::testing::FakeTime>(&world.time, [](auto*) {});
    auto service = std::make_shared<printing::ThermalPrinterServiceImpl>(configs, platform, time, time);
    world.env->printer = receiptPrinterOver(service);
    Window w(1280);
    auto* pane = new PaymentSuccessPane(world.env, receipt(5), QByteArray("%PDF-receipt"), QStringLiteral("1"),
                                        QStringLiteral("20261227-OL1-000042"), false, true, &w.window);
    pane->show();
    ASSERT_TRUE(tavrin::testing::waitUntil([&] {
        // The job passes through the service and then the platform, so its outcome is waited for
        // and not expected after one settle.
        world.settle();
        return toasts(w.window).contains(QStringLiteral("Print Receipt"));
    }));
    ASSERT_EQ(platform->directJobs.size(), 1u); // by itself, once
    EXPECT_EQ(platform->directJobs[0].printer.id, QStringLiteral("front"));
    EXPECT_EQ(platform->directJobs[0].job.pdf, QByteArray("%PDF-receipt"));
    // F1 does the same as the print button and brings the count from the automatic job's 1 to 2.
    QTest::keyClick(pane, Qt::Key_F1);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] {
        world.settle();
        return platform->directJobs.size() == 2u;
    }));
    // A refused job reads "Print failed".
    platform->directAnswer = false;
    pane->printButton()->click();
    ASSERT_TRUE(tavrin::testing::waitUntil([&] {
        world.settle();
        return toasts(w.window).contains(PosReceiptActions::kPrintFailed);
    }));
}

TEST(SuccessPane, PrintOutcomesAndAMissingPdfRenderedAgain)
{
    struct Case {
        // Three situations: empty sends no job and says that no printer is configured; false still
        // sends the job and leaves the answer to the printer; true is the usual case. When the
        // printer refuses, its own message is shown, or a general one if it gave none.
        std::optional<bool> enabled;
        QByteArray pdf;
        PrintOutcome answer;
        size_t jobs;
        QString toast;
    };
    const Case cases[] = {
        {std::nullopt, QByteArray("%PDF-1"), {true, {}}, 0, PosReceiptActions::kNotConfigured},
        {false, QByteArray("%PDF-1"), {false, QStringLiteral("No printer configured")}, 1, QStringLiteral("No printer configured")},
        {true, QByteArray("%PDF-1"), {false, std::nullopt}, 1, PosReceiptActions::kPrintFailed},
        {true, QByteArray(), {true, {}}, 1, QStringLiteral("Print Receipt")},
    };
    for (const Case& c : cases) {
        PaymentWorld world;
        world.printer.enabled = c.enabled;
        world.printer.answer = c.answer;
        Window w(1280);
        // Started without the automatic print: only F1 prints here.
        auto* pane = new PaymentSuccessPane(world.env, receipt(0), c.pdf, QStringLiteral("1"), QStringLiteral("r"), false, false,
                                            &w.window);
        pane->show();
        world.settle();
        QTest::keyClick(pane, Qt::Key_F1);
        world.settle();
        EXPECT_EQ(world.printer.jobs.size(), c.jobs) << c.toast.toStdString();
        EXPECT_TRUE(toasts(w.window).contains(c.toast)) << toasts(w.window).join('|').toStdString();
        if (c.pdf.isEmpty()) {
            EXPECT_EQ(world.renders, 1);
            // The new PDF is drawn from the receipt's data, as its reference number shows, and
            // goes to the printer in place of the empty one.
            EXPECT_EQ(world.printer.jobs.at(0), QByteArray("%PDF-again-20261227-OL1-000042"));
        }
        EXPECT_FALSE(pane->hasChangeRow());
    }
}

// The receipt's messages and the follow-up actions' keep to one toast: each new one replaces the
// one showing, whichever came first.
TEST(SuccessPane, EachToastReplacesTheOneShowing)
{
    PaymentWorld world;
    world.printer.enabled = true;
    world.printer.answer = {true, {}};
    Window w(1280);
    auto* pane = new PaymentSuccessPane(world.env, receipt(0), QByteArray("%PDF-1"), QStringLiteral("1"), QStringLiteral("r"),
                                        false, false, &w.window);
    pane->show();
    world.settle();
    QTest::keyClick(pane, Qt::Key_F1);
    world.settle();
    EXPECT_EQ(toasts(w.window), QStringList{QStringLiteral("Print Receipt")});
    QTest::keyClick(pane, Qt::Key_F2);
    world.settle();
    // The toast of F2 comes from the follow-up actions and the one before it from the print, yet
    // just one is left.
    EXPECT_EQ(toasts(w.window).size(), 1) << toasts(w.window).join('|').toStdString();
    // The same pane is kept and the printer's answer changed between presses, so an error is seen
    // replacing a success and the other way round.
    world.printer.answer = {false, std::nullopt};
    QTest::keyClick(pane, Qt::Key_F1);
    world.settle();
    EXPECT_EQ(toasts(w.window), QStringList{PosReceiptActions::kPrintFailed});
    world.printer.answer = {true, {}};
    QTest::keyClick(pane, Qt::Key_F1);
    world.settle();
    EXPECT_EQ(toasts(w.window), QStringList{QStringLiteral("Print Receipt")});
}

// A missing receipt is drawn again while the pane stays live: further presses meanwhile start
// nothing, and a pane closed before the bytes arrive prints nothing.
TEST(SuccessPane, AReRenderRunsOnceAtATimeAndAClosedPanePrintsNothing)
{
    for (const bool closedFirst : {false, true}) {
        PaymentWorld world;
        world.printer.enabled = true;
        tavrin::testing::ReleaseGate drawn;
        // Closed before the first press, so the drawing is sure to be still under way when the
        // further presses arrive.
        drawn.hold();
        bool delivered = false;
        // The receipt is taken by value, so the coroutine has its own copy to read after the wait,
        // even when the pane that asked for it has been deleted meanwhile.
        world.env->renderReceipt = [&](ReceiptData r) -> QCoro::Task<std::optional<QByteArray>> {
            ++world.renders;
            co_await drawn.wait();
            delivered = true;
            co_return QByteArray("%PDF-late-") + r.referenceNumber.toUtf8();
        };
        Window w(1280);
        QPointer<PaymentSuccessPane> pane =
            new PaymentSuccessPane(world.env, receipt(0), {}, QStringLiteral("1"), QStringLiteral("r"), false, false, &w.window);
        pane->show();
        world.settle();
        QTest::keyClick(pane, Qt::Key_F1);
        pane->printButton()->click();
        QTest::keyClick(pane, Qt::Key_F1);
        world.settle();
        // Three presses, two by key and one by button, share the one drawing that is under way.
        EXPECT_EQ(world.renders, 1) << "closed first: " << closedFirst;
        EXPECT_TRUE(world.printer.jobs.empty());
        if (closedFirst)
            delete pane;
        drawn.release();
        // Shows that the drawing ran to its end after the pane was deleted. Without this check, an
        // empty job list could also mean that the bytes had not been produced.
        ASSERT_TRUE(delivered);
        world.settle();
        if (closedFirst) {
            EXPECT_TRUE(world.printer.jobs.empty());
            continue;
        }
        ASSERT_EQ(world.printer.jobs.size(), 1u);
        EXPECT_EQ(world.printer.jobs[0], QByteArray("%PDF-late-20261227-OL1-000042"));
        // Once the bytes are in, a press draws and prints again.
        QTest::keyClick(pane, Qt::Key_F1);
        world.settle();
        // The late bytes are not kept for later presses: the pane draws again for the next print.
        EXPECT_EQ(world.renders, 2);
        EXPECT_EQ(world.printer.jobs.size(), 2u);
    }
}

TEST(SuccessPane, AReRenderThatFailsSaysSoAndPrintsNothing)
{
    PaymentWorld world;
    world.printer.enabled = true;
    // An empty result is how the renderer reports that it could not draw. The pane then shows its
    // message and leaves the printer alone.
    world.env->renderReceipt = [&world](ReceiptData) -> QCoro::Task<std::optional<QByteArray>> {
        ++world.renders;
        co_return std::nullopt;
    };
    Window w(1280);
    auto* pane = new PaymentSuccessPane(world.env, receipt(0), {}, QStringLiteral("1"), QStringLiteral("r"), false, false, &w.window);
    pane->show();
    world.settle();
    QTest::keyClick(pane, Qt::Key_F1);
    world.settle();
    EXPECT_EQ(world.renders, 1);
    EXPECT_TRUE(world.printer.jobs.empty());
    EXPECT_TRUE(toasts(w.window).contains(PosReceiptActions::kNoReceipt)) << toasts(w.window).join('|').toStdString();
    // The failed render does not hold the next press back.
    QTest::keyClick(pane, Qt::Key_F1);
    world.settle();
    // The mark for a running drawing is cleared after a failure too. If it stayed set, the pane
    // could not print until it was closed.
    EXPECT_EQ(world.renders, 2);
}

TEST(SuccessPane, KeysShowTheirActionsAndNewOrderClosesTheTabOnce)
{
    PaymentWorld world;
    world.fillCart();
    world.orders->add(oev::CreateNewOrder{});
    world.settle();
    ASSERT_EQ(world.orders->state().tabs.size(), 2u);
    // The pane is given the id of the second tab as text, so the button closes that tab by its id.
    const QString second = QString::number(world.orders->state().tabs[1].order.id);
    Window w(1280);
    auto* pane = new PaymentSuccessPane(world.env, receipt(0), {}, second, QStringLiteral("r"), true, true, &w.window);
    pane->show();
    world.settle();
    // Each key's title as a neutral toast that takes the place of the one showing.
    QTest::keyClick(pane, Qt::Key_F2);
    EXPECT_EQ(toasts(w.window), QStringList({"Print Invoice"}));
    QTest::keyClick(pane, Qt::Key_F3);
    EXPECT_EQ(toasts(w.window), QStringList({"Email Receipt"}));
    QTest::keyClick(pane, Qt::Key_F4);
    // Return brings no toast of its own: the one from F4 is still showing.
    QTest::keyClick(pane, Qt::Key_Return);
    world.settle();
    EXPECT_EQ(toasts(w.window), QStringList({"WhatsApp Receipt"}));
    pane->newOrderButton()->click();
    // Pressed again before the first press has settled. From two tabs one must remain; if the
    // second press were carried out as well, it could reach the tab that is meant to stay.
    pane->newOrderButton()->click();
    world.settle();
    ASSERT_EQ(world.orders->state().tabs.size(), 1u);
    EXPECT_EQ(world.orders->state().activeTabIndex, 0);
}

} // namespace
} // namespace tavrin::pos::payment
