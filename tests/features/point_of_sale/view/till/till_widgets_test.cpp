/*
 * Tests the till's building blocks one at a time: keypad, quantity stepper, product card and grid,
 * search field, catalogue pane, order pane and table grid. The small widgets get their values and
 * callbacks straight from the test, which records what they report. The two panes work on a
 * TillWorld, where clicks change the order or the catalogue and the bloc state is read back.
 * Catalogue results need settle before they can be read, while the order pane is checked straight
 * after an event. Time limits are tested by moving the world's clock.
 */
#include "features/point_of_sale/view/till/catalog_pane.h"
#include "features/point_of_sale/view/till/order_pane.h"
#include "features/point_of_sale/view/till/quick_actions_bar.h"
#include "features/point_of_sale/view/till/pos_grid.h"
#include "features/point_of_sale/view/till/pos_keypad.h"
#include "features/point_of_sale/view/till/product_card.h"
#include "features/point_of_sale/view/till/product_grid.h"
#include "features/point_of_sale/view/till/quantity_stepper.h"
#include "features/point_of_sale/view/till/till_search_field.h"
#include "features/point_of_sale/view/till/till_style.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "till_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QPushButton>
#include <QScrollBar>
#include "core/utils/widgets/common/image_thumb.h"
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace tavrin::pos::till {
namespace {

using namespace testing;
namespace oev = orders_event;

// --- keypad and stepper

TEST(PosKeypadView, HighlightsTheActiveFieldAndEveryQuickAddKey)
{
    Window w(1280);
    std::vector<QString> tapped;
    auto* pad = new PosKeypad(KeypadKey::posKeypad("en"), [&](const KeypadKey& k) { tapped.push_back(k.label); },
                              KeypadMode::price, &w.window);
    fill(w.window, pad);
    // Collects the highlighted labels in button order, so the comparison also fails when a key too
    // many is highlighted.
    std::vector<QString> amber;
    for (auto* b : pad->buttons())
        if (b->highlighted())
            amber.push_back(b->key()->label);
    EXPECT_EQ(amber, std::vector<QString>{"Price"});
    QTest::mouseClick(pad->button("7"), Qt::LeftButton);
    QTest::mouseClick(pad->button("Quantity"), Qt::LeftButton);
    EXPECT_EQ(tapped, (std::vector<QString>{"7", "Quantity"}));

    // The same pad takes another set of keys. Its highlights now come from the keys themselves,
    // the ones that add a fixed amount, and not from the active field.
    pad->setKeys(KeypadKey::paymentKeypad());
    amber.clear();
    for (auto* b : pad->buttons())
        if (b->highlighted())
            amber.push_back(b->key()->label);
    EXPECT_EQ(amber, (std::vector<QString>{"+30", "+50", "+100"}));
}

// "+30" in an Arabic keypad reads "+30", not "30+".
TEST(PosKeypadView, InArabicTheSignedKeysReadLeftToRight)
{
    Window w(1280, false, "ar");
    auto* pad = new PosKeypad(KeypadKey::paymentKeypad(), [](const KeypadKey&) {}, std::nullopt, &w.window);
    fill(w.window, pad);
    for (const char* label : {"+30", "+50", "+100", "+/-"}) {
        // Looked up by the plain label of the key, which can differ from the text on the button in
        // a right-to-left interface.
        PosKeypadButton* b = pad->button(QString::fromLatin1(label));
        ASSERT_TRUE(b) << label;
        EXPECT_TRUE(runReadsLeftToRightInRtl(b->shownLabel(), b->key()->label)) << label;
    }
    // A plain digit has no sign that could change sides, so its label is shown without any
    // addition.
    EXPECT_EQ(pad->button("7")->shownLabel(), QStringLiteral("7"));
}

TEST(QuantityStepperView, ReportsClampedValuesAndLeavesTheValueToItsCaller)
{
    Window w(1280);
    std::vector<int> reported;
    // The limits are 0 and 999 and the starting value is 1, the one value at which minus means
    // removal and shows the delete sign.
    auto* stepper = new QuantityStepper({0, 999, 1, [&](int v) { reported.push_back(v); }, true, ui::QtyStepperSize::sm}, &w.window);
    fill(w.window, stepper);
    EXPECT_TRUE(stepper->minusShowsDelete());
    QTest::mouseClick(stepper->minusButton(), Qt::LeftButton);
    // The press reports 0, but the stepper does not take it over. The caller decides and answers
    // with setValue, which reports nothing itself; otherwise the list would grow further down.
    EXPECT_EQ(reported, std::vector{0});

    stepper->setValue(0);
    // At 0 there is nothing left to delete, so the sign is gone and minus has no effect.
    EXPECT_FALSE(stepper->minusShowsDelete());
    QTest::mouseClick(stepper->minusButton(), Qt::LeftButton);
    stepper->setValue(999);
    QTest::mouseClick(stepper->plusButton(), Qt::LeftButton);
    EXPECT_EQ(reported, std::vector{0}); // nothing below 0 or above 999

    stepper->setValue(5);
    reported.clear();
    stepper->field()->selectAll();
    QTest::keyClicks(stepper->field(), "1500");
    // Typed text is cut to the limit in the field itself, so the text and the reported value agree
    // on 999.
    EXPECT_EQ(stepper->field()->text(), QStringLiteral("999"));
    EXPECT_EQ(reported.back(), 999);
    // The caller kept 5: the stepper still holds it.
    EXPECT_EQ(stepper->value(), 5);

    reported.clear();
    // The field still shows 999 from before. Selecting it all makes one backspace empty it, and an
    // empty field turns into 0 and reports 0.
    stepper->field()->selectAll();
    QTest::keyClick(stepper->field(), Qt::Key_Backspace);
    EXPECT_EQ(stepper->field()->text(), QStringLiteral("0"));
    EXPECT_EQ(reported, std::vector{0});
}

TEST(QuantityStepperView, SizesStayWithinTheirRanges)
{
    // The scales lie far below, at and far above normal, so the outer two press against the
    // limits. A small scale must not make the buttons too small to hit, and a large one must not
    // burst the row.
    for (double k : {0.2, 1.0, 3.0}) {
        const QtySpec sm = QtySpec::of(ui::QtyStepperSize::sm, k);
        EXPECT_GE(sm.rowHeight, 42);
        EXPECT_LE(sm.rowHeight, 52);
        EXPECT_GE(sm.buttonDiameter, 30);
        EXPECT_LE(sm.buttonDiameter, 48);
        const QtySpec lg = QtySpec::of(ui::QtyStepperSize::lg, k);
        EXPECT_GE(lg.fieldWidth, 64);
        EXPECT_LE(lg.fieldWidth, 84);
    }
    // At normal scale the small row is already at its lower limit of 42, so it can grow but not
    // shrink.
    EXPECT_EQ(QtySpec::of(ui::QtyStepperSize::sm, 1.0).rowHeight, 42);
}

// --- product card and grid

TEST(ProductCardView, ShowsTheItemInTheInterfaceLanguageAndReportsTheStepper)
{
    Window w(1280, false, "ar");
    std::vector<int> reported;
    int taps = 0;
    ProductCard::Params p;
    // The description is present but empty, and it has to be treated like a missing one.
    p.item = item(7, R"({"en":"Tea"})", 12.5, QString());
    // The card shows a quantity that its owner gives it and does not look into the order itself.
    p.quantityInCart = 1;
    p.onQuantityChanged = [&](int v) { reported.push_back(v); };
    p.onCardTap = [&] { ++taps; };
    auto* card = new ProductCard(p, &w.window);
    card->setFixedSize(300, 170);
    fill(w.window, card);
    EXPECT_TRUE(card->isWideForm());
    EXPECT_EQ(card->nameText(), QStringLiteral("Tea")); // no Arabic entry: English
    EXPECT_FALSE(card->descriptionShown());
    EXPECT_TRUE(card->stepper()->minusShowsDelete());
    QTest::mouseClick(card->stepper()->minusButton(), Qt::LeftButton);
    EXPECT_EQ(reported, std::vector{0});
    EXPECT_EQ(taps, 0); // the stepper's press is not a card tap
    // The point lies in the upper part of the card, away from the stepper, so the press belongs to
    // the card.
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(150, 30));
    EXPECT_EQ(taps, 1);
    // The key comes from the item's number. Two items must not share one, or a rebound card could
    // show the other item's picture.
    EXPECT_EQ(static_cast<ui::ImageThumb*>(card->thumb())->cacheKey(), QStringLiteral("item_7"));
}

// The grid rebinds its cards as lists change: a card keeps its widgets and shows every figure
// of the item it is bound to now.
TEST(ProductCardView, ARoundOfRebindingShowsEachItemsOwnFigures)
{
    Window w(1280);
    ProductCard::Params p;
    p.item = item(7, R"({"en":"Tea"})", 12.5, QStringLiteral("Loose leaf"));
    auto* card = new ProductCard(p, &w.window);
    card->setFixedSize(300, 170);
    fill(w.window, card);
    // Taken once before any rebinding and compared after each, so a colour that gets lost or
    // changes on the way is noticed.
    const QColor price = card->priceColor();
    struct Case {
        PosItemEntity item;
        int quantity;
    };
    PosItemEntity pictured = item(9, R"({"en":"Coffee"})", 7);
    pictured.image = QStringLiteral("https://img/9.png");
    // The order is chosen to switch things off and on again: the description goes with Milk and
    // returns with Tea, the picture comes with Coffee and goes, and the quantity runs through 2, 0
    // and 1.
    for (const Case& c : {Case{item(8, R"({"en":"Milk"})", 3.25), 2}, Case{pictured, 0}, Case{item(7, R"({"en":"Tea"})", 12.5, QStringLiteral("Loose leaf")), 1}}) {
        card->bind(c.item, c.quantity);
        SCOPED_TRACE(c.item.id);
        EXPECT_EQ(card->item().id, c.item.id);
        EXPECT_EQ(card->nameText(), displayName(c.item.name, "en"));
        // None of the cases has an empty description, so having one and showing one are the same
        // thing here.
        EXPECT_EQ(card->descriptionShown(), c.item.description.has_value());
        EXPECT_EQ(card->priceText(), money(c.item.price));
        EXPECT_EQ(card->priceColor(), price);
        EXPECT_EQ(static_cast<ui::ImageThumb*>(card->thumb())->cacheKey(), QStringLiteral("item_%1").arg(c.item.id));
        EXPECT_EQ(card->stepper()->value(), c.quantity);
    }
}

TEST(ProductCardView, NarrowWindowsTakeTheNarrowForm)
{
    EXPECT_FALSE(ProductCard::wideFormFor(false, 699));
    EXPECT_TRUE(ProductCard::wideFormFor(false, 700));
    // True as the first argument forces the narrow form whatever the width. Without it the wide
    // form starts at 700.
    EXPECT_FALSE(ProductCard::wideFormFor(true, 1400));
}

TEST(ProductGridView, ColumnsAndCellsFollowTheWidth)
{
    struct Case {
        double width;
        int columns;
        double ratio;
    };
    // Widths come in pairs around each limit: 520, 720 and 980 each add a column, and one pixel
    // less does not. The cell ratio depends on the number of columns alone and is the same for
    // three and four.
    for (const Case& c : {Case{519, 1, 2.5}, Case{520, 2, 1.8}, Case{719, 2, 1.8}, Case{720, 3, 1.7}, Case{979, 3, 1.7}, Case{980, 4, 1.7}}) {
        EXPECT_EQ(ProductGrid::columnsFor(c.width), c.columns) << c.width;
        EXPECT_EQ(ProductGrid::cellRatioFor(c.columns), c.ratio);
    }
}

TEST(ProductGridView, AHundredThousandItemsBuildOnlyTheCardsInView)
{
    Window w(1280, false, "en", 820);
    CatalogueItemsModel model;
    std::vector<PosItemEntity> items;
    items.reserve(100000);
    for (int i = 1; i <= 100000; ++i)
        items.push_back(item(i, QStringLiteral("Item %1").arg(i)));
    ProductGrid::Callbacks cb;
    // Only item 99999 has a quantity, so the 3 on its card at the end shows that quantities are
    // asked for when a card is bound again and not only when it is built.
    cb.quantityOf = [](int id) { return id == 99999 ? 3 : 0; };
    auto* grid = new ProductGrid(&model, false, cb, &w.window);
    fill(w.window, grid);
    // The items arrive after the grid was built, so the grid has to follow the model and cannot
    // rely on what it held at the start.
    model.setItems(items);
    grid->layoutCards();
    EXPECT_EQ(grid->columns(), 4);
    // The bound is loose on purpose. It only has to be far below 100000, so that one card for each
    // item would fail.
    EXPECT_LT(grid->cardsBuilt(), 60);
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    // Four columns divide 100000 into 25000 full rows, so the last row holds 99997 to 100000 and
    // this card is in view at the end. No layout call is needed, because scrolling alone rebinds
    // the cards.
    ProductCard* last = grid->cardForItem(99999);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->stepper()->value(), 3);
    EXPECT_LT(grid->cardsBuilt(), 60); // the same cards, rebound
}

// --- search field

TEST(TillSearchFieldView, RunsByTheTypedScriptAndClearsWithEvents)
{
    Window w(1280);
    // Shared by the field and its owner: typing writes into it, and text set from outside shows up
    // in the editor.
    ui::TextController ctl;
    QStringList changes, submits;
    int clears = 0;
    auto* f = new TillSearchField({&ctl, "search", [&](const QString& t) { changes << t; }, [&](const QString& t) { submits << t; },
                                   [&] { ++clears; }, 50},
                                  &w.window);
    fill(w.window, f);
    for (const QString& ch : {QStringLiteral("ش"), QStringLiteral("ا")})
        QTest::sendKeyEvent(QTest::Click, f->editor(), Qt::Key_unknown, ch, Qt::NoModifier);
    // The direction follows the letters typed and not the language of the window, which is English
    // here.
    EXPECT_EQ(f->editor()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(ctl.text(), QStringLiteral("شا"));
    f->pressClear();
    // Clearing is reported in three ways: as a change to empty text, as a submit of empty text and
    // through the clear callback. A caller that listens to only one of them still learns of it.
    EXPECT_EQ(changes.last(), QString());
    EXPECT_EQ(submits, QStringList{QString()});
    EXPECT_EQ(clears, 1);
    ctl.setText(QStringLiteral("tea")); // the shell restoring a tab
    EXPECT_EQ(f->editor()->text(), QStringLiteral("tea"));
    EXPECT_EQ(f->editor()->layoutDirection(), Qt::LeftToRight);
}

// --- catalogue pane

class CatalogPaneTest : public ::testing::Test {
protected:
    TillWorld world;
    // Belongs to the test and not to the pane, which only gets a pointer. It is declared before
    // the window and so outlives the pane.
    ui::TextController search;
    std::unique_ptr<Window> window;
    CatalogPane* pane = nullptr;

    // Does by hand what the page does otherwise: it adds a tab and starts the catalogue bloc. Fill
    // the catalogue and set the phase before this call if the first view depends on them.
    void open(bool narrow = false, int width = 1000)
    {
        world.orders->add(oev::CreateNewOrder{});
        window = std::make_unique<Window>(width);
        world.catalog->add(catalog_event::Started{});
        CatalogPane::Params p{world.env, &search, narrow, {}};
        pane = new CatalogPane(p, &window->window);
        fill(window->window, pane);
        world.settle();
    }
    // Numbers of the items whose cards are in view, in grid order. The layout runs first, because
    // the list of cards reflects the last layout. Items outside the view are missing, so this
    // suits short lists only.
    std::vector<int> gridIds()
    {
        std::vector<int> out;
        pane->grid()->layoutCards();
        for (auto* c : pane->grid()->visibleCards())
            out.push_back(c->item().id);
        return out;
    }
};

TEST_F(CatalogPaneTest, AnEmptyCatalogueShowsSkeletonsForTheFirstMomentsThenTheEmptyView)
{
    world.phase = QStringLiteral("not_started");
    open();
    EXPECT_EQ(pane->itemArea(), CatalogPane::ItemArea::loading);
    EXPECT_TRUE(pane->showsCategorySkeleton());
    // The skeletons hold for 2500 ms: at 2499 they are still there, and one millisecond later the
    // empty view takes over, since no data has come.
    world.time.advance(2499);
    EXPECT_EQ(pane->itemArea(), CatalogPane::ItemArea::loading);
    world.time.advance(1);
    EXPECT_EQ(pane->itemArea(), CatalogPane::ItemArea::empty);

    // While the bootstrap runs the pane waits; a search always shows real results.
    world.setPhase(QStringLiteral("in_progress"));
    EXPECT_EQ(pane->itemArea(), CatalogPane::ItemArea::loading);
    QTest::keyClicks(pane->searchField()->editor(), "x");
    world.settle();
    // The bootstrap is still running, and without a search this would be the loading state. Once
    // something is typed, an empty answer counts as a result.
    EXPECT_EQ(pane->itemArea(), CatalogPane::ItemArea::empty);
}

// A category whose list cannot be opened shows why in the item area, in the pane's language,
// instead of the last list or a spinner; going back to every item lists them again.
TEST_F(CatalogPaneTest, ACategoryListThatCannotOpenShowsTheFailureInsteadOfTheLastList)
{
    for (const bool narrow : {false, true}) {
        SCOPED_TRACE(narrow ? "narrow" : "wide");
        // Both forms run on the same world. Each round must therefore end without a selected
        // category and without a window.
        fillDemo(*world.catalogue);
        world.catalogue->unreadableCategory = 2;
        open(narrow, narrow ? 700 : 1000);
        ASSERT_EQ(pane->itemArea(), CatalogPane::ItemArea::results);
        // The area reports the same kind for a failure and for an empty list, so only the text on
        // screen tells them apart.
        auto shows = [this](const QString& text) {
            for (auto* label : pane->findChildren<QLabel*>())
                if (label->text() == text && label->isVisibleTo(pane))
                    return true;
            return false;
        };

        world.catalog->add(catalog_event::CategorySelected{2});
        world.settle();
        EXPECT_EQ(pane->itemArea(), CatalogPane::ItemArea::empty);
        EXPECT_TRUE(shows(QStringLiteral("Something Went Wrong!")));
        EXPECT_FALSE(shows(QStringLiteral("No Items Found")));

        // No category means all items. That list can still be read, so the failure must give way
        // to results.
        world.catalog->add(catalog_event::CategorySelected{std::nullopt});
        world.settle();
        EXPECT_EQ(pane->itemArea(), CatalogPane::ItemArea::results);
        EXPECT_EQ(world.catalog->state().items.size(), 8u);
        // Deletes the pane together with its window before the next round. The pane pointer is
        // invalid until open sets it again.
        window.reset();
    }
}

TEST_F(CatalogPaneTest, ChipsChooseCategoriesAndSubcategoriesAndTapsOnTheHighlightedOneGoBack)
{
    fillDemo(*world.catalogue);
    open();
    EXPECT_EQ(pane->itemArea(), CatalogPane::ItemArea::results);
    EXPECT_EQ(gridIds().size(), 8u);
    ASSERT_NE(pane->chip("All"), nullptr);
    EXPECT_EQ(pane->chip("All")->tone(), CatalogChip::Tone::highlighted);

    QTest::mouseClick(pane->chip("Bakery"), Qt::LeftButton);
    world.settle();
    // The numbers come from the demo catalogue: 4, 5 and 8 are Bakery, while 1, 2, 3 and 6 are
    // Drinks, with 3 and 6 in its subcategory Cold.
    EXPECT_EQ(gridIds(), (std::vector{4, 5, 8}));
    EXPECT_EQ(pane->chip("Bakery")->tone(), CatalogChip::Tone::highlighted);
    QTest::mouseClick(pane->chip("Bakery"), Qt::LeftButton); // highlighted: back to all
    world.settle();
    EXPECT_FALSE(world.catalog->state().selectedCategoryId.has_value());

    QTest::mouseClick(pane->chip("Drinks"), Qt::LeftButton);
    world.settle();
    ASSERT_TRUE(pane->showsSubcategoryStrip());
    // A selected category with subcategories gets the main tone instead of the highlighted one,
    // because the highlight belongs to the strip of subcategories.
    EXPECT_EQ(pane->chip("Drinks")->tone(), CatalogChip::Tone::main);
    QTest::mouseClick(pane->chip("Cold"), Qt::LeftButton);
    world.settle();
    EXPECT_EQ(gridIds(), (std::vector{3, 6}));
    QTest::mouseClick(pane->chip("Cold"), Qt::LeftButton); // back to the whole category
    world.settle();
    // One step back leaves the category in place and only drops the subcategory. It takes a tap on
    // the main chip to return to all items.
    EXPECT_EQ(gridIds(), (std::vector{1, 2, 3, 6}));
    QTest::mouseClick(pane->chip("Drinks"), Qt::LeftButton); // the main chip: all categories
    world.settle();
    EXPECT_FALSE(pane->showsSubcategoryStrip());
    EXPECT_EQ(gridIds().size(), 8u);
}

// A selection among the same categories and a keystroke keep the strip's chips (a strip of many
// categories took longer to build than the grid to show its new cards); only their tones move.
TEST_F(CatalogPaneTest, SelectingACategoryOrTypingKeepsTheStripsChips)
{
    fillDemo(*world.catalogue);
    open();
    // The pointers themselves are compared later, so chips rebuilt with the same captions would
    // fail the test.
    const std::vector<CatalogChip*> before = pane->chips();
    ASSERT_FALSE(before.empty());
    // Used again after the click, which is allowed only because the chip must survive the
    // selection.
    CatalogChip* bakery = pane->chip("Bakery");
    QTest::mouseClick(bakery, Qt::LeftButton);
    world.settle();
    EXPECT_EQ(pane->chips(), before);
    EXPECT_EQ(bakery->tone(), CatalogChip::Tone::highlighted);
    EXPECT_EQ(pane->chip("All")->tone(), CatalogChip::Tone::normal);
    QTest::keyClicks(pane->searchField()->editor(), "Te");
    world.settle();
    EXPECT_EQ(world.catalog->state().searchQuery, QStringLiteral("te"));
    EXPECT_EQ(pane->chips(), before);
    EXPECT_EQ(pane->chip("All")->tone(), CatalogChip::Tone::highlighted); // a search spans every category
}

TEST_F(CatalogPaneTest, EveryKeystrokeSearchesAndClearingReturnsToTheSelection)
{
    fillDemo(*world.catalogue);
    open();
    QTest::mouseClick(pane->chip("Bakery"), Qt::LeftButton);
    world.settle();
    QTest::keyClicks(pane->searchField()->editor(), "Tea");
    world.settle();
    EXPECT_EQ(world.catalog->state().searchQuery, QStringLiteral("tea"));
    // Item 2 belongs to Drinks although Bakery was selected when the search began, so the
    // selection doesn't limit the search.
    EXPECT_EQ(gridIds(), (std::vector{2})); // "Green Tea", across the catalogue
    pane->searchField()->pressClear();
    world.settle();
    // The category was kept during the search, and clearing brings its list back without another
    // tap.
    EXPECT_EQ(world.catalog->state().selectedCategoryId, 2);
    EXPECT_EQ(gridIds(), (std::vector{4, 5, 8}));
}

TEST_F(CatalogPaneTest, CardSteppersAddOnePieceAndRemoveAtOne)
{
    fillDemo(*world.catalogue);
    open();
    ProductCard* card = pane->grid()->cardForItem(3);
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card->stepper()->plusButton(), Qt::LeftButton);
    EXPECT_EQ(world.orders->getItemQty(3), 1);
    world.settle();
    // Fetched again after settling, since the grid may have bound another card to the item in the
    // meantime.
    card = pane->grid()->cardForItem(3);
    EXPECT_EQ(card->stepper()->value(), 1);
    QTest::mouseClick(card->stepper()->plusButton(), Qt::LeftButton);
    EXPECT_EQ(world.orders->getItemQty(3), 2);
    QTest::mouseClick(card->stepper()->minusButton(), Qt::LeftButton);
    // The first minus takes 2 to 1 and the second takes 1 to 0. At 0 the whole line leaves the
    // order and is not kept with a quantity of 0.
    QTest::mouseClick(card->stepper()->minusButton(), Qt::LeftButton);
    EXPECT_EQ(world.orders->getItemQty(3), 0);
    EXPECT_TRUE(world.orders->state().activeTab().order.items.empty());
}

TEST_F(CatalogPaneTest, TheNoteModalAddsTheItemWithItsQuantityAndNote)
{
    fillDemo(*world.catalogue);
    // Takes the place of the note window and submits at once. It is handed a quantity of 0 and an
    // empty note because the item isn't in the order yet.
    world.env->noteModal = [](QWidget*, const PosItemEntity&, int qty, const QString& note,
                              std::function<void(int, const QString&)> submit) {
        EXPECT_EQ(qty, 0);
        EXPECT_TRUE(note.isEmpty());
        submit(3, QStringLiteral("no sugar"));
    };
    open();
    QTest::mouseClick(pane->grid()->cardForItem(2), Qt::LeftButton, {}, QPoint(30, 20));
    // A reference into the order state, taken after the press that changes it.
    const auto& lines = world.orders->state().activeTab().order.items;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].quantity, 3);
    EXPECT_EQ(lines[0].note, QStringLiteral("no sugar"));
}

TEST_F(CatalogPaneTest, AReloadThatEmptiesTheCatalogueWaitsForDataAtMostThirtySeconds)
{
    fillDemo(*world.catalogue);
    open();
    // Uses up the 2500 ms in which an empty catalogue shows skeletons after opening, so the
    // loading state below can only come from the reload.
    world.time.advance(2500);
    // Items that were there have gone, which the pane takes as a reload in progress and not as an
    // empty shop.
    world.catalogue->clear();
    world.settle();
    EXPECT_TRUE(pane->reloadLoading());
    EXPECT_EQ(pane->itemArea(), CatalogPane::ItemArea::loading);
    // The wait ends at 30000 ms: one millisecond before that the pane still waits, and at the
    // limit it gives up and shows the empty view.
    world.time.advance(29999);
    EXPECT_EQ(pane->itemArea(), CatalogPane::ItemArea::loading);
    world.time.advance(1);
    EXPECT_TRUE(pane->reloadTimedOut());
    EXPECT_EQ(pane->itemArea(), CatalogPane::ItemArea::empty);
    fillDemo(*world.catalogue);
    world.settle();
    // The timeout isn't final: data that comes late still replaces the empty view.
    EXPECT_EQ(pane->itemArea(), CatalogPane::ItemArea::results);
}

TEST_F(CatalogPaneTest, AnEmptyCategoryIsARealEmptyResult)
{
    fillDemo(*world.catalogue);
    world.catalogue->categories.push_back(category(4, R"({"en":"Frozen"})"));
    // Adding to the vector alone tells nobody. The setter passes the list on, so it is called with
    // the changed vector.
    world.catalogue->setCategories(world.catalogue->categories);
    open();
    world.time.advance(2500);
    QTest::mouseClick(pane->chip("Frozen"), Qt::LeftButton);
    world.settle();
    // Only the chosen category is empty and the catalogue still has items, so this must not start
    // the wait for a reload.
    EXPECT_FALSE(pane->reloadLoading());
    EXPECT_EQ(pane->itemArea(), CatalogPane::ItemArea::empty);
}

TEST_F(CatalogPaneTest, TheNarrowFormHasAScannerButtonAndNoQuickActions)
{
    fillDemo(*world.catalogue);
    int scans = 0;
    world.orders->add(oev::CreateNewOrder{});
    window = std::make_unique<Window>(600);
    world.catalog->add(catalog_event::Started{});
    // Built by hand because open leaves the scanner callback empty.
    pane = new CatalogPane({world.env, &search, true, [&] { ++scans; }}, &window->window);
    fill(window->window, pane);
    world.settle();
    ASSERT_NE(pane->scannerButton(), nullptr);
    EXPECT_EQ(pane->quickActions(), nullptr);
    QTest::mouseClick(pane->scannerButton(), Qt::LeftButton);
    EXPECT_EQ(scans, 1);
    EXPECT_EQ(pane->grid()->columns(), 1);
}

// --- order pane

class OrderPaneTest : public ::testing::Test {
protected:
    TillWorld world;
    std::unique_ptr<Window> window;
    OrderPane* pane = nullptr;
    // Needs no settling: the pane follows the order state directly, and the tests read it straight
    // after an event or a key.
    void open(bool drawer = false)
    {
        world.orders->add(oev::CreateNewOrder{});
        window = std::make_unique<Window>(1280);
        pane = new OrderPane(world.env, drawer, &window->window);
        fill(window->window, pane);
    }
    // Follows the pointer without a check, so the line must exist. Ask the order itself where a
    // line may have been removed.
    const PosCartLineEntity& line(int id) { return *world.orders->state().activeTab().order.line(id); }
    void key(const char* label)
    {
        QTest::mouseClick(pane->keypad()->button(QString::fromUtf8(label)), Qt::LeftButton);
    }
};

TEST_F(OrderPaneTest, DigitsAppendToTheQuantityOfTheNewLine)
{
    open();
    EXPECT_FALSE(pane->continueButton()->isEnabled());
    world.orders->add(oev::AddItem{item(1, "Tea", 12.5), 1});
    EXPECT_EQ(pane->modeText(), QStringLiteral("Quantity"));
    // The line already has quantity 1, but the entry starts empty. The first digit therefore
    // replaces the 1 and does not make 13; the next one is appended to give 35.
    EXPECT_EQ(pane->bufferText(), QStringLiteral("—"));
    key("3");
    EXPECT_EQ(line(1).quantity, 3);
    key("5");
    EXPECT_EQ(line(1).quantity, 35);
    EXPECT_TRUE(pane->continueButton()->isEnabled());
    QTest::mouseClick(pane->continueButton(), Qt::LeftButton);
    EXPECT_EQ(world.orders->state().activeTab().viewMode, PosViewMode::payment);
}

TEST_F(OrderPaneTest, ThePriceBufferStartsFromTheLineAndBackspaceAppliesWhatIsLeft)
{
    open();
    world.orders->add(oev::AddItem{item(1, "Tea", 12.5), 1});
    key("Price");
    // The price entry starts with the current price, unlike the quantity, so digits are added to
    // it: a 5 makes 12.505.
    EXPECT_EQ(pane->bufferText(), QStringLiteral("12.50"));
    key(".");
    EXPECT_EQ(pane->bufferText(), QStringLiteral("12.50")); // a second dot is refused
    key("5");
    EXPECT_DOUBLE_EQ(line(1).unitPrice, 12.505);
    key("Del");
    // Two deletions are needed: 12.505 becomes 12.50 and then 12.5. The price is applied from what
    // is left in the entry.
    key("Del");
    EXPECT_EQ(pane->bufferText(), QStringLiteral("12.5"));
    EXPECT_DOUBLE_EQ(line(1).unitPrice, 12.5);
}

TEST_F(OrderPaneTest, BackspaceOnAnEmptyQuantityLowersItAndRemovesAtOne)
{
    open();
    world.orders->add(oev::AddItem{item(1, "Tea"), 1});
    world.orders->add(oev::AddItem{item(2, "Coffee"), 2});
    // The line added last is the selected one, so the key works on Coffee. With nothing typed it
    // lowers the quantity itself, from 2 to 1.
    key("Del");
    EXPECT_EQ(line(2).quantity, 1);
    key("Del");
    EXPECT_EQ(world.orders->state().activeTab().order.line(2), nullptr);
    // The selection moves on to the remaining line, so the discount keys below have a line to work
    // on.
    EXPECT_EQ(world.orders->state().activeTab().order.selectedItem, 1);
    EXPECT_FALSE(pane->discountRowShown());
    key("%");
    key("1");
    key("0");
    EXPECT_DOUBLE_EQ(line(1).discountPercent, 10);
    EXPECT_TRUE(pane->discountRowShown());
    ASSERT_EQ(pane->tiles().size(), 1u);
    EXPECT_TRUE(pane->tiles()[0]->texts().contains(QStringLiteral("10.0% off")));
}

TEST_F(OrderPaneTest, BesideTheScannerOnlyTheSelectedLineShowsWithoutTotals)
{
    open();
    world.orders->add(oev::AddItem{item(1, "Tea"), 1});
    world.orders->add(oev::AddItem{item(2, "Coffee"), 1});
    world.orders->add(oev::ChangeView{});
    EXPECT_EQ(pane->titleText(), QStringLiteral("Item Details"));
    ASSERT_EQ(pane->tiles().size(), 1u);
    // Coffee was added last and is therefore the selected line. Tea is still in the order but is
    // not shown here.
    EXPECT_EQ(pane->tiles()[0]->itemId(), 2);
    EXPECT_FALSE(pane->totalsShown());
    EXPECT_EQ(pane->customerText(), QStringLiteral("Select a customer"));
}

} // namespace
} // namespace tavrin::pos::till

namespace tavrin::pos::till {
namespace {

// Builds rows that differ only by their id, so a change in the rows can be written as a short list
// of letters. New objects are made on each call, even for equal ids.
QList<ui::GridRow> gridRows(std::initializer_list<const char*> ids)
{
    QList<ui::GridRow> out;
    for (const char* id : ids)
        out.append({{"_id", QString::fromLatin1(id)}, {"name", QStringLiteral("row %1").arg(QLatin1String(id))}});
    return out;
}

class PosGridTest : public ::testing::Test {
protected:
    std::unique_ptr<testing::Window> window;
    PosPlutoGrid* grid = nullptr;
    // The inner grid as passed to the callback, kept to check that the caller receives the very
    // grid in use.
    ui::AppPlutoGrid* handed = nullptr;
    std::vector<int> doubleTaps;
    void open(QList<ui::GridRow> rows, std::optional<int> focus)
    {
        window = std::make_unique<testing::Window>(1000);
        PosPlutoGrid::Params p;
        p.columns = {ui::CustomPlutoColumn::createTextColumn("_id", "id"), ui::CustomPlutoColumn::createTextColumn("name", "Name")};
        p.rows = std::move(rows);
        p.mode = PosGridMode::select;
        p.focusRowIndex = focus;
        p.onStateManager = [this](ui::AppPlutoGrid* g) { handed = g; };
        p.onRowDoubleTap = [this](int row) { doubleTaps.push_back(row); };
        grid = new PosPlutoGrid(p, &window->window);
        fill(window->window, grid);
        tavrin::testing::settle();
    }
    // Gives -1 when no row is current, as Qt does for an invalid index.
    int currentRow() const { return grid->grid()->view()->currentIndex().row(); }
};

TEST_F(PosGridTest, TheFocusRowIsClampedIntoTheRowsAfterLoading)
{
    open(gridRows({"a", "b", "c"}), 7);
    EXPECT_EQ(handed, grid->grid());
    // The rows are 0 to 2, so the requested 7 is pulled back to 2. Below, -1 is raised to 0 in the
    // same way.
    EXPECT_EQ(currentRow(), 2);
    grid->focusRow(-1);
    EXPECT_EQ(currentRow(), 0);
}

TEST_F(PosGridTest, RowsSyncOnlyWhenTheyChangedAndAppendAnUnchangedPrefix)
{
    open(gridRows({"a", "b"}), 0);
    // A starting value and not a fixed number, since loading the first rows may already have
    // counted.
    const int syncs = grid->grid()->syncCount();
    grid->setInputs(grid->grid()->columns(), gridRows({"a", "b"}), 0); // new objects, same values
    tavrin::testing::settle();
    EXPECT_EQ(grid->grid()->syncCount(), syncs);

    grid->setInputs(grid->grid()->columns(), gridRows({"a", "b", "c"}), 0);
    tavrin::testing::settle();
    // The first two rows are the same as before, so only the third is added. A full reload would
    // set the count to -1, as in the next step.
    EXPECT_EQ(grid->grid()->lastAppendCount(), 1);

    // Moves the current row away from 0 first. Otherwise the check below would pass even if the
    // focus were not applied again.
    grid->grid()->view()->setCurrentIndex(grid->grid()->view()->model()->index(1, 0));
    grid->setInputs(grid->grid()->columns(), gridRows({"b", "c"}), 0); // not a prefix: reload, focus again
    tavrin::testing::settle();
    EXPECT_EQ(grid->grid()->lastAppendCount(), -1);
    EXPECT_EQ(currentRow(), 0);

    // visualRect gives viewport coordinates, so the clicks below go to the viewport and not to the
    // view, where headers could shift the point.
    const QPoint at = grid->grid()->view()->visualRect(grid->grid()->view()->model()->index(1, 1)).center();
    QTest::mouseClick(grid->grid()->view()->viewport(), Qt::LeftButton, {}, at); // a double tap starts with a press
    QTest::mouseDClick(grid->grid()->view()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(doubleTaps, std::vector{1});
}

// On a list's or a scroll area's background a label draws in the text role: one that carries its
// colour in the window-text role alone shows the application palette's text colour there.
TEST(TillLabels, OnAListBackgroundInTheDarkLookEachLabelDrawsInItsOwnColour)
{
    for (const QString& lang : {QStringLiteral("en"), QStringLiteral("ar")}) {
        SCOPED_TRACE(lang.toStdString());
        {
            TillWorld world;
            world.orders->add(oev::CreateNewOrder{});
            world.orders->add(oev::AddItem{item(1, R"({"en":"Arabic Coffee","ar":"قهوة عربية"})", 12.5), 2});
            // The second argument switches to the dark look, where a label with the wrong colour
            // stands out from its background.
            Window w(1280, true, lang);
            // Set before the pane goes in, so that its labels take the list background from the
            // start.
            onAListBackground(w);
            fill(w.window, new OrderPane(world.env, false, &w.window));
            world.settle();
            // The labels at fault are joined into one text, so a failure prints which ones they
            // are and not just how many.
            EXPECT_EQ(labelsInkedOffTheirColour(w.window).join(QLatin1Char('\n')).toStdString(), "");
        }
        {
            Window w(1280, true, lang);
            onAListBackground(w);
            fill(w.window, new QuickActionsBar([](AppRoute) {}, &w.window));
            tavrin::testing::settle();
            EXPECT_EQ(labelsInkedOffTheirColour(w.window).join(QLatin1Char('\n')).toStdString(), "");
        }
    }
}

} // namespace
} // namespace tavrin::pos::till
