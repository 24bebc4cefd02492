/*
 * Draws the payment screens into picture artifacts, over a set of widths, light and dark, English
 * and Arabic. Apart from the tender details sheet, each screen stands on a PaymentWorld, which
 * events, and in places clicks, bring to the wanted state. The screen is put in a window of the
 * look's size and an ArtifactWriter captures that window. The collection tests assert which
 * content is up before they capture, so a picture can't show another step under its name. One test
 * goes beyond pictures and measures the keypad in a whole till window at 800 × 600.
 */
#include "features/point_of_sale/view/payment/cancel_payment_dialog.h"
#include "features/point_of_sale/view/payment/payment_collection_pane.h"
#include "features/point_of_sale/view/payment/payment_pane.h"
#include "features/point_of_sale/view/payment/payment_success_pane.h"
#include "features/point_of_sale/view/payment/tender_tile.h"
#include "features/point_of_sale/view/till/pos_keypad.h"
#include "features/point_of_sale/view/till/till_shell.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "payment_fixture.h"
#include "support/artifact_writer.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTest>
#include <gtest/gtest.h>

namespace tavrin::pos::payment {
namespace {

using namespace testing;
using tavrin::testing::ArtifactOptions;
using tavrin::testing::ArtifactWriter;
using tavrin::testing::Look;

// Both the windows and the writers' options take their height from here, so a change reaches the
// two together.
constexpr int kHeight = 820;

// Pictures show the screens at rest: with motion reduced every animation is at its end at once.
struct StillWindow : Window {
    StillWindow(int width, bool dark, const QString& lang, int height) : Window(width, dark, lang, height)
    {
        // Set while the window is still empty, so a pane or dialog put in later finds motion
        // already reduced when it is built.
        kit.setReduceMotion(true);
    }
};

// The step views are centred: only the window's direction tells the languages apart.
ArtifactOptions centred()
{
    ArtifactOptions o = tavrin::testing::atHeight(kHeight);
    o.mirror = tavrin::testing::Mirror::directionOnly;
    return o;
}

// Deletes the toasts at once rather than later, so the very next capture is without them.
// findChildren hands back its own list, so deleting a toast inside the loop does not disturb the
// walk. Only direct children of the window are looked at.
void dropToasts(QWidget& window)
{
    for (QWidget* t : window.findChildren<QWidget*>(QStringLiteral("tavrinToast"), Qt::FindDirectChildrenOnly))
        delete t;
}

// Until the open sheet or dialog has slid fully into the window.
void waitForModal(QWidget& window)
{
    // ASSERT_TRUE returns from the function it stands in, which is why this helper has to be void.
    // A timeout fails the test but ends just this helper.
    ASSERT_TRUE(tavrin::testing::waitUntil([&] {
        // No route yet, or a route without a panel, counts as not there yet and the wait goes on.
        // The panel's whole rectangle has to lie in the window: one still partly below the bottom
        // edge does not pass.
        auto* top = ui::ModalNavigator::of(&window)->top();
        return top && top->panel() && window.rect().contains(top->panel()->geometry());
    }));
}

// Crosses the widths with light and dark and with the two languages, so one width gives 4 looks
// and {1280, 1000, 800} gives 12. Widths come outermost, then light before dark, then English
// before Arabic.
std::vector<Look> lookSet(std::initializer_list<int> widths)
{
    std::vector<Look> out;
    for (int width : widths)
        for (bool dark : {false, true})
            for (const char* lang : {"en", "ar"})
                out.push_back({lang, dark, width});
    return out;
}

// An approved card of 30.00 (mada) and cash of 60.00 against 80.50: change due.
void splitTenders(PaymentWorld& world)
{
    // The cart is filled first, which gives the 80.50 to pay. The later events name their tender
    // by id, so "k1" and "c1" must be added before the status and the input that refer to them.
    // 30.00 and 60.00 make 90.00, which is 9.50 over.
    world.fillCart();
    world.orders->add(oev::AddTender{kCard, 30, QStringLiteral("k1")});
    world.orders->add(oev::UpdateTenderStatus{QStringLiteral("k1"), TenderStatus::approved, QStringLiteral("uuid-1"),
                                              QStringLiteral("A1B2"), QStringLiteral("mada"), {}});
    world.orders->add(oev::AddTender{kCash, 60, QStringLiteral("c1")});
    world.orders->add(oev::UpdatePaymentInput{QStringLiteral("60"), QStringLiteral("c1"), false});
    world.settle();
}

TEST(PaymentArtifacts, PaymentPaneWithSplitTendersAndChange)
{
    tavrin::testing::useAppFonts();
    ArtifactWriter writer(QStringLiteral("pos_payment_pane"), tavrin::testing::atHeight(kHeight));
    ArtifactWriter medium(QStringLiteral("pos_payment_pane_medium"), tavrin::testing::atHeight(kHeight));
    // Three widths make 12 looks. The 4 at 1000 px go to the medium writer and the 8 at 1280 and
    // 800 px to the other.
    for (const Look& look : lookSet({1280, 1000, 800})) {
        PaymentWorld world;
        splitTenders(world);
        StillWindow w(look.width, look.dark, look.lang, kHeight);
        mount<PaymentPane>(world, w);
        (look.width == 1000 ? medium : writer).capture(w.window, look);
    }
}

// The till on the payment screen of a tab with a card and a cash tender, in a window like the
// host's: a menu bar over the pages, in the body face at the 16 px the host gives the application.
struct TillWindowOnPayment {
    // Members are destroyed in reverse order, so the window goes first and takes the shell and the
    // pane with it, while the kit, the till and this world still stand. The pane is built on
    // world.env, so the world has to stay declared ahead of the window.
    PaymentWorld world;
    till::testing::TillWorld till;
    ui::KitEnvironment kit;
    QMainWindow window;
    // Not owned here: the shell is a child of the central widget and goes with the window.
    till::PosShellPage* shell = nullptr;

    explicit TillWindowOnPayment(const Look& look)
    {
        QFont face;
        // The language's own face comes first and the other one stands behind it for glyphs the
        // first lacks, so mixed text still finds both.
        face.setFamilies(look.arabic() ? QStringList{QStringLiteral("Almarai"), QStringLiteral("Poppins")}
                                       : QStringList{QStringLiteral("Poppins"), QStringLiteral("Almarai")});
        face.setPixelSize(16);
        window.menuBar()->setFont(face);
        window.menuBar()->addMenu(QStringLiteral("Tavrin"));
        auto* pages = new QWidget;
        tavrin::testing::dressForLook(*pages, kit, look.dark, look.lang);
        kit.setReduceMotion(true);
        // The look is applied to the pages alone, so the window copies the direction from them to
        // turn its menu bar as well. That has to follow dressForLook.
        window.setLayoutDirection(pages->layoutDirection());
        window.setCentralWidget(pages);
        auto* l = new QVBoxLayout(pages);
        l->setContentsMargins(0, 0, 0, 0);
        // The till and the payment screens must share one orders container, or the shell would
        // show another tab than the one filled below. Both pointers are changed before the shell
        // is built from till.env.
        till.orders = world.orders;
        till.env->orders = world.orders;
        // The factory holds `this`, so the struct must stay where it was built. Its QMainWindow
        // member can't be copied or moved, which keeps it there.
        till.env->paymentPane = [this](QWidget* parent) -> QWidget* { return new PaymentPane(world.env, parent); };
        world.fillCart();
        world.orders->add(oev::AddTender{kCard, 30, QStringLiteral("k1")});
        // 30.00 and 50.50 meet the 80.50 exactly, so here no change is due.
        world.orders->add(oev::AddTender{kCash, 50.50, QStringLiteral("c1")});
        shell = new till::PosShellPage(till.env, pages);
        l->addWidget(shell);
        // Sent once the shell exists, so the shell itself goes over to the payment view. The
        // settle after it lets that happen before a test asks for the pane.
        world.orders->add(oev::SwitchView{PosViewMode::payment});
        world.settle();
    }
    // Null while the shell holds no payment pane, so a caller has to check it first.
    [[nodiscard]] PaymentPane* pane() const { return shell->findChild<PaymentPane*>(); }
};

// A window's minimum beyond the screen cannot grow the window: the keypad's sheet then keeps its
// height and runs under Validate. At 800 × 600 every key shows whole, above Validate.
TEST(PaymentArtifacts, AtTheSmallestWindowEveryKeyShowsWholeAboveValidate)
{
    tavrin::testing::useAppFonts();
    const QSize smallest(800, 600);
    // Checked as every picture is: laid out at its size, fonts, clipping, contrast, dark page, mirror.
    ArtifactWriter writer(QStringLiteral("pos_payment_smallest"), tavrin::testing::atHeight(smallest.height()));
    for (const Look& look : lookSet({smallest.width()})) {
        SCOPED_TRACE(look.suffix().toStdString());
        TillWindowOnPayment t(look);
        // As a screen of that size holds it: a taller minimum cannot grow the window.
        t.window.layout()->setSizeConstraint(QLayout::SetNoConstraint);
        // The capture comes before the measuring: nothing earlier in this test gives the window a
        // size or shows it.
        EXPECT_FALSE(writer.capture(t.window, look).isEmpty());
        // Had the window grown past 800 × 600, the checks below would pass for a roomier screen,
        // so the test stops here.
        ASSERT_EQ(t.window.size(), smallest);
        PaymentPane* pane = t.pane();
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(pane->isNarrow());
        QWidget* validate = pane->validateButton();
        // Button and keys have different parents. Both are mapped to window coordinates, as their
        // rectangles could not be compared otherwise.
        const QRect validateRect(validate->mapTo(&t.window, QPoint(0, 0)), validate->size());
        EXPECT_TRUE(t.window.rect().contains(validateRect));
        // Fixes the count before the loop, which would pass without a check if the list were
        // empty.
        ASSERT_EQ(pane->keypad()->buttons().size(), 16u);
        for (till::PosKeypadButton* key : pane->keypad()->buttons()) {
            const QRect r(key->mapTo(&t.window, QPoint(0, 0)), key->size());
            const std::string name = key->text().toStdString();
            EXPECT_TRUE(t.window.rect().contains(r)) << name;
            EXPECT_FALSE(r.intersects(validateRect)) << name;
            // Its sheet holds it whole: nothing of the key lies outside what its parents show.
            EXPECT_EQ(key->visibleRegion().boundingRect(), key->rect()) << name;
            // Asks which widget really lies on top at two points, 3 px in from opposite corners. A
            // key at (10, 400) of 60 × 40 has its bottom right at (69, 439), so (13, 403) and (66,
            // 436) are probed. The key or a child of it must answer; a widget stacked over the key
            // would be found here.
            for (const QPoint at : {r.topLeft() + QPoint(3, 3), r.bottomRight() - QPoint(3, 3)}) {
                QWidget* hit = t.window.childAt(at);
                EXPECT_TRUE(hit == key || key->isAncestorOf(hit)) << name << " at " << at.x() << "," << at.y();
            }
        }
    }
}

// Four steps of a collection, each in a block of its own, so world and window are fresh for each
// picture and the window goes before the world it looks at.
TEST(PaymentArtifacts, CollectionSteps)
{
    tavrin::testing::useAppFonts();
    ArtifactWriter cash(QStringLiteral("pos_collection_cash"), centred());
    ArtifactWriter error(QStringLiteral("pos_collection_card_error"), centred());
    ArtifactWriter retry(QStringLiteral("pos_collection_receipt_retry"), centred());
    ArtifactWriter waiting(QStringLiteral("pos_collection_card_waiting"), centred());
    for (const Look& look : lookSet({1280, 800})) {
        {
            PaymentWorld world;
            splitTenders(world);
            world.orders->add(oev::BeginCollection{});
            StillWindow w(look.width, look.dark, look.lang, kHeight);
            auto* pane = mount<PaymentCollectionPane>(world, w);
            // The card is already approved, so the collection opens on the cash still to be taken.
            ASSERT_EQ(pane->content(), PaymentCollectionPane::Content::cash);
            cash.capture(w.window, look);
        }
        {
            PaymentWorld world;
            world.fillCart();
            world.orders->add(oev::AddTender{kCard, 30, QStringLiteral("k1")});
            world.orders->add(oev::AddTender{kCash, 50.5, QStringLiteral("c1")});
            world.orders->add(oev::BeginCollection{});
            StillWindow w(look.width, look.dark, look.lang, kHeight);
            auto* pane = mount<PaymentCollectionPane>(world, w);
            // The card step fails by itself because this world's terminal never connects. The
            // failure arrives over several turns of the event loop, so each try settles the world
            // again before it looks.
            ASSERT_TRUE(tavrin::testing::waitUntil([&] {
                world.settle();
                return pane->content() == PaymentCollectionPane::Content::error;
            }));
            error.capture(w.window, look);
        }
        {
            // This reader's setup never returns, so the pane stays on the waiting card and needs
            // no polling.
            PaymentWorld world(std::make_shared<SilentReader>());
            world.fillCart();
            world.orders->add(oev::AddTender{kCard, 30, QStringLiteral("k1")});
            world.orders->add(oev::AddTender{kCash, 50.5, QStringLiteral("c1")});
            world.orders->add(oev::BeginCollection{});
            StillWindow w(look.width, look.dark, look.lang, kHeight);
            auto* pane = mount<PaymentCollectionPane>(world, w);
            ASSERT_EQ(pane->content(), PaymentCollectionPane::Content::cardWaiting);
            waiting.capture(w.window, look);
        }
        {
            PaymentWorld world;
            world.fillCart();
            // One cash tender for the whole 80.50, so a single click on the cash button ends the
            // collection and starts the finalisation.
            world.orders->add(oev::AddTender{kCash, 80.5, QStringLiteral("c1")});
            world.orders->add(oev::BeginCollection{});
            // Must be set before the click that finalises. The sale is then written but its one
            // receipt fails, which leads to the retry view rather than to success.
            world.finalizer.failReceipts = 1;
            StillWindow w(look.width, look.dark, look.lang, kHeight);
            auto* pane = mount<PaymentCollectionPane>(world, w);
            pane->cashButton()->click();
            world.settle();
            dropToasts(w.window);
            ASSERT_EQ(pane->content(), PaymentCollectionPane::Content::receiptRetry);
            retry.capture(w.window, look);
        }
    }
}

TEST(PaymentArtifacts, SuccessAfterTheLastStep)
{
    tavrin::testing::useAppFonts();
    ArtifactWriter writer(QStringLiteral("pos_payment_success"), centred());
    for (const Look& look : lookSet({1280, 800})) {
        PaymentWorld world;
        splitTenders(world);
        world.orders->add(oev::BeginCollection{});
        StillWindow w(look.width, look.dark, look.lang, kHeight);
        auto* pane = mount<PaymentCollectionPane>(world, w);
        // Cash is the one step left after the approved card, so this click finishes the sale.
        pane->cashButton()->click();
        world.settle();
        ASSERT_EQ(pane->content(), PaymentCollectionPane::Content::success);
        dropToasts(w.window);
        writer.capture(w.window, look);
    }
}

TEST(PaymentArtifacts, CancelPaymentDialogPhases)
{
    tavrin::testing::useAppFonts();
    ArtifactWriter confirm(QStringLiteral("pos_cancel_payment"), tavrin::testing::atHeight(kHeight));
    ArtifactWriter failed(QStringLiteral("pos_cancel_payment_error"), tavrin::testing::atHeight(kHeight));
    // The two widths lie on either side of 640 px, below which the motion tests treat this dialog
    // as a sheet.
    for (const Look& look : lookSet({1280, 600})) {
        for (bool refuse : {false, true}) {
            PaymentWorld world;
            splitTenders(world);
            world.orders->add(oev::RemoveTender{1});
            // Takes the place of the 60.00 in cash: with the card's 30.00 the tenders now meet the
            // 80.50 exactly.
            world.orders->add(oev::AddTender{kCash, 50.5, QStringLiteral("c2")});
            world.orders->add(oev::BeginCollection{});
            world.orders->add(oev::AdvanceCollectionStep{});
            world.settle();
            StillWindow w(look.width, look.dark, look.lang, kHeight);
            auto* dialog = showCancelPaymentDialog(&w.window, world.env, world.tab(), [](auto) {});
            waitForModal(w.window);
            // The refund is asked of the terminal that never connects, so it ends in the error
            // phase. Without the click the dialog stays on its question.
            if (refuse) {
                dialog->refundButton()->click();
                world.settle();
                ASSERT_EQ(dialog->phase(), CancelPaymentDialog::Phase::error);
            }
            (refuse ? failed : confirm).capture(w.window, look);
        }
    }
}

TEST(PaymentArtifacts, TenderDetailsSheet)
{
    tavrin::testing::useAppFonts();
    ArtifactWriter writer(QStringLiteral("pos_tender_details"), tavrin::testing::atHeight(kHeight));
    for (const Look& look : lookSet({1280, 600})) {
        StillWindow w(look.width, look.dark, look.lang, kHeight);
        tavrin::testing::settle();
        // The sheet takes its tenders directly, so no world is needed. One tender has no card
        // details and the other has an approval code and a scheme, which puts both kinds of row in
        // one picture.
        showTenderDetailsModal(&w.window, {TenderEntity{QStringLiteral("a"), kCash, 50, TenderStatus::idle, {}, {}, {}, {}},
                                           TenderEntity{QStringLiteral("b"), kCard, 30.25, TenderStatus::approved, QStringLiteral("u"),
                                                        QStringLiteral("A1B2C3"), QStringLiteral("mada"), {}}});
        waitForModal(w.window);
        writer.capture(w.window, look);
    }
}

} // namespace
} // namespace tavrin::pos::payment
