/*
 * Tests both ways of scanning into the cart, key presses that reach ScannerOverlay and codes that
 * a FakeCamera reports to CameraScannerPane, along with the table and cards of ScannerPane. The
 * fixtures set up a catalogue with barcodes, open a tab and put the widget in a window; an
 * accepted code is looked up and can end as a line of the active tab, which lines() reads. Time is
 * fake, so cooldowns and retries move only when a test advances it, and settle() lets pending work
 * finish before results are read. Slides are sampled with holdAt() instead of being waited for.
 */
#include "core/utils/widgets/data_grid/app_pluto_grid.h"
#include "core/scanning/data/camera_scanner_adapter.h"
#include "features/point_of_sale/view/scanner/camera_scanner_pane.h"
#include "support/bloc_recorder.h"
#include "features/point_of_sale/view/scanner/scanner_overlay.h"
#include "features/point_of_sale/view/scanner/scanner_pane.h"
#include "features/point_of_sale/view/sheet/pos_modal_sheet.h"
#include "core/utils/layout/app_motion.h"
#include "selling_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWindow>
#include <gtest/gtest.h>

namespace tavrin::pos::scanner {
namespace {

using namespace selling::testing;
namespace oev = orders_event;

// The world is declared before the window, so it is destroyed after it. The overlay lives in the
// window and works on world.screens, and would otherwise be left with a dead reference during
// teardown.
struct ScanFixture {
    SellingWorld world;
    Window w;
    ScannerOverlay* overlay = nullptr;
    explicit ScanFixture(int width = 1280, bool narrow = false) : w(width)
    {
        fillDemo(*world.catalogue);
        // The rows are copied, changed and handed back through setItems(), so the catalogue takes
        // in the barcodes through its own setter and not through a change behind its back.
        auto rows = world.catalogue->rows;
        rows[0].item.barcode = QStringLiteral("12345");
        rows[1].item.barcode = QStringLiteral("777");
        world.catalogue->setItems(rows);
        world.openTab();
        overlay = new ScannerOverlay(world.screens, narrow, {}, &w.window);
        auto* l = new QVBoxLayout(&w.window);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(overlay);
        tavrin::testing::settle();
        // The keys go to the window handle and not to a widget, so the window has to be the active
        // one for focus and shortcuts to work as they do in use.
        w.window.activateWindow();
    }
    // Keys as a scanner sends them: to the window, `gapMs` of fake time apart.
    void keys(const QString& text, int gapMs)
    {
        // toLatin1() turns a character outside Latin-1 into 0, so text is limited to that range.
        // The clock also moves after the last character, which puts a following enter() gapMs
        // behind it.
        for (QChar ch : text) {
            QTest::keyClick(w.window.windowHandle(), ch.toLatin1());
            world.time.advance(gapMs);
        }
    }
    // Kept apart from keys(), which sends no terminator; a scan is complete only after both.
    void enter() { QTest::keyClick(w.window.windowHandle(), Qt::Key_Return); }
    // Returns a reference into the orders state. Call it again after an event instead of keeping
    // the result, since a new state can replace the list.
    const CartLines& lines() { return world.orders->state().activeTab().order.items; }
};

TEST(ScannerOverlay, AScanReachesTheCartAndTheToastNamesTheItem)
{
    ScanFixture f;
    // Five characters 10 ms apart, quick enough to be taken as a scanner's input and not as
    // typing.
    f.keys(QStringLiteral("12345"), 10);
    f.enter();
    tavrin::testing::settle();
    ASSERT_EQ(f.lines().size(), 1u);
    EXPECT_EQ(f.lines()[0].itemId, 1);
    EXPECT_TRUE(toastTexts(f.w.window).contains(QStringLiteral("The item Arabic Coffee has been added successfully")));
}

TEST(ScannerOverlay, RepeatsWithin450msAreDroppedAndCodesAreTrimmed)
{
    ScanFixture f;
    f.overlay->onBarcodeScanned(QStringLiteral("  777 "));
    tavrin::testing::settle();
    // The lookup receives "777": the blanks were removed before the code went out.
    EXPECT_EQ(f.world.barcodes->lookups, std::vector<QString>{"777"});
    // 300 ms is inside the 450 ms limit, so the next scan must not reach the lookup.
    f.world.time.advance(300);
    f.overlay->onBarcodeScanned(QStringLiteral("777"));
    tavrin::testing::settle();
    EXPECT_EQ(f.world.barcodes->lookups.size(), 1u); // dropped by the overlay
    // This makes 750 ms since the accepted scan but only 450 since the dropped one. A dropped
    // repeat therefore restarts the wait, and exactly 450 still counts as a repeat.
    f.world.time.advance(450);
    f.overlay->onBarcodeScanned(QStringLiteral("777")); // 450 after the dropped one: still a repeat
    tavrin::testing::settle();
    EXPECT_EQ(f.world.barcodes->lookups.size(), 1u);
    // 500 ms after the last sighting is past the limit, so the same code is looked up a second
    // time.
    f.world.time.advance(500);
    f.overlay->onBarcodeScanned(QStringLiteral("777"));
    tavrin::testing::settle();
    EXPECT_EQ(f.world.barcodes->lookups.size(), 2u);
    // Nothing is left of this code after trimming, so it causes no lookup.
    f.overlay->onBarcodeScanned(QStringLiteral("   "));
    tavrin::testing::settle();
    EXPECT_EQ(f.world.barcodes->lookups.size(), 2u);
}

TEST(ScannerOverlay, UnknownCodesAndFailedLookupsGiveFailureToasts)
{
    ScanFixture f;
    f.overlay->onBarcodeScanned(QStringLiteral("000"));
    tavrin::testing::settle();
    EXPECT_TRUE(toastTexts(f.w.window).contains(QStringLiteral("000 was not found")));
    EXPECT_TRUE(f.lines().empty());
    // Puts the second code well clear of the repeat limit, so that only the lookup decides the
    // outcome.
    f.world.time.advance(1000);
    // The lookup answers this code with an error, and the toast then shows the error's text in the
    // place where the code would stand.
    f.overlay->onBarcodeScanned(QStringLiteral("boom"));
    tavrin::testing::settle();
    EXPECT_TRUE(toastTexts(f.w.window).contains(QStringLiteral("lookup failed was not found")));
}

TEST(ScannerOverlay, EscapeRestsTheScannerAndLeavesTheTill_TheCartStays)
{
    ScanFixture f;
    f.overlay->onBarcodeScanned(QStringLiteral("777"));
    tavrin::testing::settle();
    QTest::keyClick(f.w.window.windowHandle(), Qt::Key_Escape);
    tavrin::testing::settle();
    EXPECT_EQ(f.world.leaves, 1);
    // Leaving also has to put the scanner into its idle state; otherwise it would go on listening
    // after the till is gone.
    EXPECT_EQ(f.world.scanner->state().kind, PosScannerState::Kind::idle);
    EXPECT_EQ(f.lines().size(), 1u);
}

// Its labels draw in their own colours on a list's background in the dark look, not in the
// application palette's text colour.
TEST(ScannerPane, OnAListBackgroundInTheDarkLookEachLabelDrawsInItsOwnColour)
{
    // Covers all four combinations of language and cart, because the empty pane and the pane with
    // a line show different labels.
    for (const QString& lang : {QStringLiteral("en"), QStringLiteral("ar")}) {
        for (const bool withLine : {false, true}) {
            SellingWorld world;
            Window w(1280, true, lang);
            till::testing::onAListBackground(w);
            world.openTab();
            if (withLine)
                world.orders->add(orders_event::AddItem{item(1, QStringLiteral(R"({"en":"Tea","ar":"شاي"})"), 20), 2});
            auto* l = new QVBoxLayout(&w.window);
            l->addWidget(new ScannerPane(world.screens, false, {}, &w.window));
            tavrin::testing::settle();
            // Comparing the joined text with "" makes a failure print the labels at fault instead
            // of a bare count.
            EXPECT_EQ(till::testing::labelsInkedOffTheirColour(w.window).join(QLatin1Char('\n')).toStdString(), "")
                << lang.toStdString() << (withLine ? " with a line" : " empty");
        }
    }
}

TEST(ScannerPane, EmptyCartInvitesThenTheTableFocusesTheSelectedOrLastLine)
{
    SellingWorld world;
    Window w(1280);
    world.openTab();
    auto* pane = new ScannerPane(world.screens, false, {}, &w.window);
    auto* l = new QVBoxLayout(&w.window);
    l->addWidget(pane);
    tavrin::testing::settle();
    EXPECT_NE(pane->emptyView(), nullptr);
    EXPECT_NE(pane->quickActions(), nullptr);

    PosItemEntity a = item(1, QStringLiteral(R"({"en":"Tea","ar":"شاي"})"), 20);
    PosItemEntity b = item(2, QStringLiteral(R"({"en":"Cake","ar":"كعكة"})"), 5);
    world.orders->add(oev::AddItem{a, 2});
    world.orders->add(oev::AddItem{b, 1});
    world.orders->add(oev::ApplyLineDiscount{1, 10});
    tavrin::testing::settle();
    ASSERT_NE(pane->itemsView(), nullptr);
    ui::AppPlutoGrid* grid = pane->itemsView()->grid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->model()->rows().size(), 2);
    // Two at 20 make 40, and 10 percent off takes 4, so the row shows 36. The discount column
    // holds the rate, "10.0", while the totals box below holds the amount, -4.00.
    EXPECT_DOUBLE_EQ(grid->model()->rows()[0].value("total").toDouble(), 36.0);
    EXPECT_EQ(grid->model()->rows()[0].value("discount").toString(), QStringLiteral("10.0"));
    const auto boxes = pane->itemsView()->totals()->boxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[1].second, QStringLiteral("-4.00"));
    // Compared with the tab's own total, so the test does not repeat the cart's arithmetic.
    EXPECT_EQ(boxes[3].second, QString::number(world.orders->state().activeTab().total(), 'f', 2));

    // The selection rule itself.
    EXPECT_EQ(ScannerPane::selectedIndexOf({}, std::nullopt), -1);
    // A copy, so that later changes to the cart do not touch it. With no selection the last line
    // is taken, index 1; item 1 is found at index 0; an id that is not in the cart, 99, falls back
    // to the last line too.
    CartLines two = world.orders->state().activeTab().order.items;
    EXPECT_EQ(ScannerPane::selectedIndexOf(two, std::nullopt), 1);
    EXPECT_EQ(ScannerPane::selectedIndexOf(two, 1), 0);
    EXPECT_EQ(ScannerPane::selectedIndexOf(two, 99), 1);

    // Tapping the close cell removes the line; without any discount three boxes remain.
    const QModelIndex closeCell = grid->proxy()->index(0, 6);
    // visualRect() gives viewport coordinates, so the click has to go to the viewport; sent to the
    // view itself it would be off by the header and frame.
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, grid->view()->visualRect(closeCell).center());
    tavrin::testing::settle();
    ASSERT_EQ(world.orders->state().activeTab().order.items.size(), 1u);
    // The removed line carried the only discount, so its box goes as well. The remaining line
    // moves up to row 0 and takes the focus.
    EXPECT_EQ(pane->itemsView()->totals()->boxes().size(), 3u);
    EXPECT_EQ(pane->itemsView()->focusedRow(), 0);
}

TEST(ScannerPane, NarrowShowsCardsWithTheUndiscountedTotalAndNoStripOrQuickActions)
{
    SellingWorld world;
    Window w(700);
    world.openTab();
    world.orders->add(oev::AddItem{item(1, QStringLiteral(R"({"en":"Tea","ar":"شاي"})"), 20), 2});
    world.orders->add(oev::ApplyLineDiscount{1, 10});
    auto* pane = new ScannerPane(world.screens, true, {}, &w.window);
    auto* l = new QVBoxLayout(&w.window);
    l->addWidget(pane);
    tavrin::testing::settle();
    ASSERT_NE(pane->itemsView(), nullptr);
    // In the narrow layout the grid, the totals strip and the quick actions are not created at
    // all, so their getters return null and callers have to allow for that.
    EXPECT_EQ(pane->itemsView()->grid(), nullptr);
    EXPECT_EQ(pane->itemsView()->totals(), nullptr);
    EXPECT_EQ(pane->quickActions(), nullptr);
    ASSERT_EQ(pane->itemsView()->cards().size(), 1);
    QStringList texts;
    for (auto* lab : pane->itemsView()->cards().front()->findChildren<QLabel*>())
        texts << lab->text();
    // 2 x 20 = 40.00, the amount before the 10 percent discount; the wide table shows 36 for the
    // same line.
    EXPECT_TRUE(texts.contains(QStringLiteral("40.00"))) << texts.join('|').toStdString();
}

} // namespace
} // namespace tavrin::pos::scanner

namespace tavrin::pos::scanner {
namespace {

using namespace selling::testing;
namespace oev = orders_event;

// A camera that reports what the test shows it, and counts its starts and stops. A start answers
// the next of `startAnswers` (success when they run out).
class FakeCamera final : public scanning::CameraController {
public:
    int starts = 0, stops = 0, torches = 0;
    bool running = false;
    std::optional<scanning::CameraError> err;
    std::vector<std::expected<void, scanning::CameraFailure>> startAnswers;
    [[nodiscard]] bool isAvailable() const override { return true; }
    // QCoro tasks start at once and nothing here suspends, so the start is complete when the call
    // returns. That lets tests read starts and running without settling first.
    QCoro::Task<std::expected<void, scanning::CameraFailure>> start() override
    {
        ++starts;
        std::expected<void, scanning::CameraFailure> answer;
        if (!startAnswers.empty()) {
            answer = startAnswers.front();
            startAnswers.erase(startAnswers.begin());
        }
        // Both fields are set before stateChanged goes out, so a listener that asks isRunning() or
        // error() from its slot gets the new values. A failure that carries no camera error leaves
        // err empty.
        running = answer.has_value();
        err = answer ? std::nullopt : answer.error().camera;
        Q_EMIT stateChanged();
        co_return answer;
    }
    QCoro::Task<std::expected<void, scanning::CameraFailure>> stop() override
    {
        ++stops;
        running = false;
        Q_EMIT stateChanged();
        co_return {};
    }
    [[nodiscard]] bool isRunning() const override { return running; }
    [[nodiscard]] std::optional<scanning::CameraError> error() const override { return err; }
    // Stays false however often the torch is toggled; toggles are only counted.
    [[nodiscard]] bool torchOn() const override { return false; }
    void toggleTorch() override { ++torches; }
    // What the reader saw in one picture: a code without a value first, as readers report them.
    void see(const QString& code) { Q_EMIT detected({{std::nullopt, QStringLiteral("QR_CODE")}, {code, QStringLiteral("EAN_13")}}); }
};

// Wraps a code as a failed start, ready to be put into startAnswers.
std::unexpected<scanning::CameraFailure> cameraError(const char* code)
{
    return std::unexpected(scanning::CameraFailure{scanning::CameraError{QString::fromLatin1(code), {}}, {}});
}

struct CameraFixture {
    SellingWorld world;
    Window w{1280};
    // Shared with the pane, so the test can go on reporting codes and reading the counters while
    // the pane uses the same camera.
    std::shared_ptr<FakeCamera> camera = std::make_shared<FakeCamera>();
    CameraScannerPane* pane = nullptr;
    int closes = 0;
    CameraFixture()
    {
        fillDemo(*world.catalogue);
        auto rows = world.catalogue->rows;
        rows[0].item.barcode = QStringLiteral("111");
        // A round price makes the pop-up's totals easy to follow: 25 of them give 500.00.
        rows[0].item.price = 20;
        world.catalogue->setItems(rows);
        world.openTab();
        // The close callback captures this, so the fixture has to stay where it was built and must
        // not be copied or moved.
        pane = new CameraScannerPane(world.screens, [this] { ++closes; }, camera, &w.window);
        auto* l = new QVBoxLayout(&w.window);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(pane);
        tavrin::testing::settle();
    }
    // Finds the key by its label on the scanner keypad and hands it to the pane as a tap. A label
    // that is not on the keypad does nothing, so a typing slip shows only in the checks that
    // follow.
    void key(const QString& label)
    {
        for (const auto& row : KeypadKey::scannerKeypad())
            for (const auto& k : row)
                if (k->label == label)
                    pane->onKeyTap(*k);
    }
    const CartLines& lines() { return world.orders->state().activeTab().order.items; }
};

TEST(CameraScannerPane, TheSameCodeIsTakenAgainOnlyAfterTwoSeconds)
{
    CameraFixture f;
    // With single mode off, codes go straight to the lookup, and the pop-up does not come between
    // two scans.
    f.pane->setSingleMode(false);
    f.camera->see("111");
    // 1900 ms is inside the two seconds, so the second sighting is dropped. Another 100 make
    // exactly 2000 since the accepted one, and the code is taken again: unlike in the overlay, a
    // dropped repeat does not restart the wait.
    f.world.time.advance(1900);
    f.camera->see("111");
    tavrin::testing::settle();
    EXPECT_EQ(f.world.barcodes->lookups.size(), 1u);
    f.world.time.advance(100);
    f.camera->see("111");
    tavrin::testing::settle();
    EXPECT_EQ(f.world.barcodes->lookups.size(), 2u);
    f.camera->see("222"); // another code at once (the container's own cooldown may still drop it)
    EXPECT_FALSE(f.pane->isPopupShown());
}

TEST(CameraScannerPane, SingleModeUnknownCodeToastsAndScansOn)
{
    CameraFixture f;
    f.camera->see("999");
    tavrin::testing::settle();
    EXPECT_TRUE(toastTexts(f.w.window).contains(QStringLiteral("Barcode not found: 999")));
    // An unknown code must not leave the camera stopped, since there is no pop-up whose closing
    // would start it again.
    EXPECT_TRUE(f.camera->running);
    EXPECT_FALSE(f.pane->isPopupShown());
}

TEST(CameraScannerPane, KeypadEditsFollowTheBufferRules)
{
    CameraFixture f;
    f.camera->see("111");
    tavrin::testing::settle();
    ASSERT_TRUE(f.pane->isPopupShown());
    // The camera rests while the pop-up is open, so a further code cannot change the item being
    // edited.
    EXPECT_FALSE(f.camera->running);
    // The first digit replaces the quantity in place and the next ones append, so 2 and 5 give 25.
    f.key("2");
    f.key("5");
    EXPECT_EQ(f.pane->quantity(), 25);
    // Choosing the field again starts a new entry. The 0 is displayed as typed but is not accepted
    // as a quantity, so quantity and total keep to 25: 25 x 20 = 500.00.
    f.pane->setActiveField(CameraScannerPane::Field::qty);
    f.key("0");
    EXPECT_EQ(f.pane->quantity(), 25);
    EXPECT_EQ(f.pane->displayQty(), QStringLiteral("0"));
    EXPECT_EQ(f.pane->displayTotal(), QStringLiteral("500.00"));
    // Deleting the only digit empties the entry, and the display goes back to the quantity still
    // held.
    f.key("Del");
    EXPECT_EQ(f.pane->displayQty(), QStringLiteral("25"));

    f.pane->setActiveField(CameraScannerPane::Field::price);
    // The second point is ignored, so the entry stays "12.5".
    for (const char* k : {"1", "2", ".", "5", "."})
        f.key(QString::fromLatin1(k));
    EXPECT_DOUBLE_EQ(f.pane->price(), 12.5);
    EXPECT_EQ(f.pane->displayPrice(), QStringLiteral("12.5"));
    // "12.5" has four characters, so four deletions empty it. The price then returns to the item's
    // own 20 and does not stay at a value typed on the way.
    for (int i = 0; i < 4; ++i)
        f.key("Del");
    EXPECT_DOUBLE_EQ(f.pane->price(), 20.0);
    EXPECT_EQ(f.pane->displayPrice(), QStringLiteral("20.00"));

    f.pane->setSingleMode(false); // the pop-up stays as it is
    EXPECT_TRUE(f.pane->isPopupShown());
    f.pane->addToCart();
    tavrin::testing::settle();
    ASSERT_EQ(f.lines().size(), 1u);
    EXPECT_EQ(f.lines()[0].quantity, 25);
    EXPECT_TRUE(toastTexts(f.w.window).contains(QStringLiteral("Added to cart")));
    EXPECT_TRUE(f.camera->running);
}

TEST(CameraScannerPane, EditingALineSendsQuantityThenPrice_ChipsShowTheDiscountedAmount)
{
    CameraFixture f;
    f.world.orders->add(oev::AddItem{item(5, QStringLiteral("Tea"), 20), 2});
    f.world.orders->add(oev::ApplyLineDiscount{5, 10});
    tavrin::testing::settle();
    ASSERT_EQ(f.pane->cartChips().size(), 1);
    QStringList texts;
    for (auto* l : f.pane->cartChips().front()->findChildren<QLabel*>())
        texts << l->text();
    // Two at 20 less 10 percent.
    EXPECT_TRUE(texts.contains(QStringLiteral("36.00 SAR"))) << texts.join('|').toStdString();

    tavrin::testing::BlocRecorder<PosOrdersBloc> rec(*f.world.orders);
    f.pane->openCartItemPopup(f.lines()[0]);
    // The pop-up multiplies the undiscounted price, 2 x 20, though the chip for the same line
    // reads 36.00.
    EXPECT_EQ(f.pane->displayTotal(), QStringLiteral("40.00"));
    EXPECT_EQ(f.pane->editingLine(), 5);
    EXPECT_TRUE(f.pane->cartBar()->isHidden());
    f.key("3");
    // While a line is being edited this changes that line instead of adding to it, so the quantity
    // becomes 3 and not 5. The price was not touched and stays at 20.
    f.pane->addToCart();
    tavrin::testing::settle();
    EXPECT_EQ(f.lines()[0].quantity, 3);
    EXPECT_DOUBLE_EQ(f.lines()[0].unitPrice, 20.0);

    QTest::mouseClick(f.pane->cartChips().front()->findChild<QAbstractButton*>("chipRemove"), Qt::LeftButton);
    tavrin::testing::settle();
    EXPECT_TRUE(f.lines().empty());
    // Closing the pop-up is not enough to bring the bar back; with no lines left it stays hidden.
    EXPECT_TRUE(f.pane->cartBar()->isHidden());
    QTest::mouseClick(f.pane->backButton(), Qt::LeftButton);
    EXPECT_EQ(f.closes, 1);
}

TEST(CameraScannerPane, WithoutACameraThePaneSaysSoAndStillEdits)
{
    SellingWorld world;
    Window w(800);
    world.openTab();
    // Null is a valid camera and an empty function a valid close callback; the pane has to work
    // without either.
    CameraScannerPane pane(world.screens, {}, nullptr, &w.window);
    EXPECT_EQ(pane.camera(), nullptr);
    EXPECT_TRUE(pane.showsCameraUnavailable());
    auto* message = pane.findChild<QLabel*>("cameraUnavailable");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("No camera is available on this computer"));
    QTest::mouseClick(pane.backButton(), Qt::LeftButton); // no callback: nothing happens
    // With no camera to ask, the pane keeps the torch state itself, so the toggle still shows.
    pane.toggleTorch();
    EXPECT_TRUE(pane.isTorchOn());
}

TEST(CameraScannerPane, ACameraThatFailsToStartShowsTheUnavailableMessageUntilItRuns)
{
    SellingWorld world;
    Window w(800);
    world.openTab();
    auto camera = std::make_shared<FakeCamera>();
    // One failure for the first attempt and one for the adapter's retry. The list is then used up,
    // so a third start succeeds.
    camera->startAnswers = {cameraError("cameraNotAvailable"), cameraError("cameraNotAvailable")};
    CameraScannerPane pane(world.screens, {}, camera, &w.window);
    tavrin::testing::settle();
    EXPECT_TRUE(pane.showsCameraUnavailable());
    auto* preview = pane.findChild<QWidget*>("cameraPreview");
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isHidden());
    // Twice the pause leaves time for more than one retry, so a count of 2 shows that the adapter
    // gives up after the second failure.
    world.time.advance(2 * scanning::CameraScannerAdapter::kRetryPauseMs); // the second attempt fails too
    EXPECT_EQ(camera->starts, 2);
    EXPECT_FALSE(pane.cameraSource()->isRunning());
    camera->see("111");
    tavrin::testing::settle();
    EXPECT_TRUE(toastTexts(w.window).isEmpty()) << "a camera that gave up reports nothing";

    // The next start works (the pop-up closed): the picture is back in place of the message.
    pane.dismissPopup();
    // dismissPopup() starts the camera even though no pop-up was open, which makes it the way out
    // of the failed state.
    EXPECT_EQ(camera->starts, 3);
    EXPECT_FALSE(pane.showsCameraUnavailable());
    EXPECT_FALSE(preview->isHidden());
    pane.toggleTorch();
    // With a running camera the toggle is passed on to it.
    EXPECT_EQ(camera->torches, 1);
}

// --- the pop-up's slide and the tiles' tint

TEST(CameraScannerPane, ThePopupSlidesUpFromThreeQuartersOfTheScreenBelowAndBackThenHides)
{
    CameraFixture f;
    // The fixture's window reduces motion. This has to be changed before the scan, because the
    // slide is set up when the pop-up opens.
    f.w.kit.setReduceMotion(false);
    f.camera->see("111");
    tavrin::testing::settle();
    ASSERT_TRUE(f.pane->isPopupShown());
    QVariantAnimation* in = ui::runningMotion(f.pane, QStringLiteral("popupSlide"));
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->duration(), 350);
    QWidget* popup = f.pane->popup();
    // At rest the pop-up's bottom meets the pane's bottom. The slide starts lower by three
    // quarters of the window's height, rounded to whole pixels: 600 for a window 800 high.
    const int shownY = f.pane->height() - popup->height();
    const int drop = int(std::lround(0.75 * f.w.window.height()));
    holdAt(in, 0);
    EXPECT_EQ(popup->y(), shownY + drop);
    EXPECT_TRUE(popup->isVisible());
    // The halfway position is only checked to lie between the ends, so the test does not depend on
    // the easing curve.
    holdAt(in, 350 / 2);
    EXPECT_GT(popup->y(), shownY);
    EXPECT_LT(popup->y(), shownY + drop);
    holdAt(in, 350);
    EXPECT_EQ(popup->y(), shownY); // its bottom on the pane's bottom
    EXPECT_EQ(popup->geometry().bottom(), f.pane->height() - 1);
    EXPECT_EQ(f.pane->popupHiddenShare(), 0.0);

    // The Qty tile is the active one: its tint eases in over 150 ms; choosing Price swaps them.
    f.pane->setActiveField(CameraScannerPane::Field::price);
    QVariantAnimation* priceTint = f.pane->priceTile()->findChild<QVariantAnimation*>(QStringLiteral("tileTint"));
    QVariantAnimation* qtyTint = f.pane->qtyTile()->findChild<QVariantAnimation*>(QStringLiteral("tileTint"));
    ASSERT_NE(priceTint, nullptr);
    ASSERT_NE(qtyTint, nullptr);
    EXPECT_EQ(priceTint->duration(), 150);
    // Each tint is taken to its end: 1 for the tile just chosen, 0 for the one given up.
    holdAt(priceTint, 150);
    holdAt(qtyTint, 150);
    EXPECT_EQ(f.pane->priceTile()->property("tint").toDouble(), 1.0);
    EXPECT_EQ(f.pane->qtyTile()->property("tint").toDouble(), 0.0);

    // Closing slides it down; it is hidden only once it is out of sight, and the camera runs again at once.
    f.pane->dismissPopup();
    // isPopupShown() turns false as soon as closing begins, while the widget stays visible until
    // the slide ends. Code that needs to know whether it is still on screen has to ask the widget.
    EXPECT_FALSE(f.pane->isPopupShown());
    EXPECT_TRUE(f.camera->running);
    QVariantAnimation* out = ui::runningMotion(f.pane, QStringLiteral("popupSlide"));
    ASSERT_NE(out, nullptr);
    holdAt(out, 350 / 2);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_GT(popup->y(), shownY);
    holdAt(out, 350);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(f.pane->popupHiddenShare(), 1.0);
}

TEST(CameraScannerPane, AScanDuringTheSlideOutBringsThePopupBackFromWhereItIs)
{
    CameraFixture f;
    f.w.kit.setReduceMotion(false);
    f.camera->see("111");
    tavrin::testing::settle();
    // Finishes the slide-in first, so that the slide-out starts from a fully shown pop-up.
    holdAt(ui::runningMotion(f.pane, QStringLiteral("popupSlide")), 350);
    f.pane->dismissPopup();
    holdAt(ui::runningMotion(f.pane, QStringLiteral("popupSlide")), 350 / 2);
    // Read instead of calculated, because the share at half time depends on the easing curve.
    const double share = f.pane->popupHiddenShare();
    EXPECT_GT(share, 0.0);
    EXPECT_LT(share, 1.0);
    // Opening from a cart line uses the same pop-up and slide as a scan, but needs no lookup in
    // between.
    f.pane->openCartItemPopup(PosCartLineEntity{1, QStringLiteral("Tea"), 20, 0, 1, std::nullopt, std::nullopt, 0});
    QVariantAnimation* back = ui::runningMotion(f.pane, QStringLiteral("popupSlide"));
    holdAt(back, 0);
    // The new slide starts at the share where the old one was stopped; starting from 1.0 would
    // make the pop-up jump down first.
    EXPECT_DOUBLE_EQ(f.pane->popupHiddenShare(), share);
    holdAt(back, 350);
    EXPECT_TRUE(f.pane->popup()->isVisible()); // the slide-out's hiding never comes
    EXPECT_EQ(f.pane->popupHiddenShare(), 0.0);
}

TEST(CameraScannerPane, WithoutMotionThePopupIsInPlaceAtOnceAndHidesAtOnce)
{
    CameraFixture f; // the fixture's window reduces motion
    f.camera->see("111");
    tavrin::testing::settle();
    // With reduced motion no slide is running at all, so the position is final without any
    // waiting.
    EXPECT_EQ(ui::runningMotion(f.pane, QStringLiteral("popupSlide")), nullptr);
    EXPECT_EQ(f.pane->popup()->geometry().bottom(), f.pane->height() - 1);
    f.pane->dismissPopup();
    // Hidden within the call itself: there is no animation whose end could do it later.
    EXPECT_FALSE(f.pane->popup()->isVisible());
}

} // namespace
} // namespace tavrin::pos::scanner
