/*
 * Drives the till's animations frame by frame and compares what the widgets show at the start,
 * midway and at the end. A test acts on a widget, looks up the animation that this started by its
 * name, and moves it with holdAt, which pauses it and sets its time, so no result depends on how
 * fast the machine runs. The three fixtures follow one order: fill the TillWorld, build a Window,
 * choose motion on or off, then create the widget and let the event loop settle. Most behaviours
 * are also checked with motion reduced, where the end state must be there at once.
 */
#include "features/point_of_sale/view/till/catalog_pane.h"
#include "features/point_of_sale/view/till/narrow_layout.h"
#include "features/point_of_sale/view/till/order_pane.h"
#include "features/point_of_sale/view/till/pos_keypad.h"
#include "features/point_of_sale/view/till/reload_overlay.h"
#include "core/utils/layout/app_motion.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "till_fixture.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <gtest/gtest.h>

namespace tavrin::pos::till {
namespace {

using namespace testing;
namespace oev = orders_event;

// --- runMotion itself

TEST(TillMotion, RunsToItsEndThenCallsDone_AReplacedRunNeverCallsItsDone_NoMotionIsImmediate)
{
    Window w(800);
    // Window turns reduced motion on in its constructor, so a test that wants to see an animation
    // must turn it off again before starting one.
    w.kit.setReduceMotion(false);
    QWidget owner(&w.window);
    std::vector<double> steps;
    int done = 0, replacedDone = 0;
    QVariantAnimation* first = ui::runMotion(&owner, "m", 200, QEasingCurve::Linear, [&](double v) { steps.push_back(v); },
                                         [&] { ++replacedDone; });
    ASSERT_NE(first, nullptr);
    // The step callback has already run with the start value when runMotion returns; no event loop
    // turn has passed yet.
    EXPECT_EQ(steps.front(), 0.0);
    // Same owner and same name "m", so this run takes the place of the first. The pointer to the
    // first is not used after this line.
    QVariantAnimation* second = ui::runMotion(&owner, "m", 200, QEasingCurve::Linear, [&](double v) { steps.push_back(v); },
                                          [&] { ++done; });
    EXPECT_EQ(ui::runningMotion(&owner, "m"), second);
    holdAt(second, 100);
    EXPECT_DOUBLE_EQ(steps.back(), 0.5);
    // Setting a Qt animation's time to its full duration stops it, so the done callback runs
    // inside this call and the counters can be read on the next lines.
    holdAt(second, 200);
    EXPECT_DOUBLE_EQ(steps.back(), 1.0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(replacedDone, 0);
    EXPECT_EQ(ui::runningMotion(&owner, "m"), nullptr);

    w.kit.setReduceMotion(true);
    steps.clear();
    // With motion reduced there is no animation to return: the step callback gets the end value
    // 1.0 once and done runs before the call returns. The counter is shared with the run above,
    // hence 2.
    EXPECT_EQ(ui::runMotion(&owner, "m", 200, QEasingCurve::Linear, [&](double v) { steps.push_back(v); }, [&] { ++done; }), nullptr);
    EXPECT_EQ(steps, std::vector<double>{1.0});
    EXPECT_EQ(done, 2);
}

// --- reload overlay

class OverlayMotionTest : public ::testing::Test {
protected:
    // Declared before the window so that it is destroyed after it: the overlay inside the window
    // uses the world's environment.
    TillWorld world;
    std::unique_ptr<Window> window;
    // The world's phase and progress must be set before this call, because the environment's
    // watchers hand over their current values as soon as the overlay subscribes. A second call
    // replaces the window and destroys whatever the first one still holds.
    ReloadDataOverlay* open(bool motion)
    {
        window = std::make_unique<Window>(1280);
        window->kit.setReduceMotion(!motion);
        auto* overlay = new ReloadDataOverlay(world.env, [] {}, &window->window);
        overlay->show();
        world.settle();
        return overlay;
    }
};

TEST_F(OverlayMotionTest, TheCardScalesInWithASlightOvershootAndEndsAsTheStillCard)
{
    world.progress = {progressRow("categories", 12, 12, true), progressRow("items", 800, 800, true),
                      progressRow("customers", 40, std::nullopt, true)};
    // The card opened without motion is the reference picture. It is deleted before the second
    // open, which would otherwise destroy it along with its window.
    ReloadDataOverlay* still = open(false);
    EXPECT_FALSE(still->entryRunning());
    EXPECT_EQ(still->backdropShare(), 1.0);
    EXPECT_EQ(still->cardScale(), 1.0);
    const QImage stillPicture = still->grab().toImage();
    delete still;

    ReloadDataOverlay* overlay = open(true);
    auto* entry = overlay->findChild<QVariantAnimation*>(QStringLiteral("reloadEntry"));
    ASSERT_TRUE(overlay->entryRunning());
    holdAt(entry, 0);
    EXPECT_NEAR(overlay->cardScale(), ReloadDataOverlay::kEntryStartScale, 1e-9);
    EXPECT_EQ(overlay->backdropShare(), 0.0);
    // The card is drawn through a graphics effect only while it enters. The effect must be gone at
    // the end, so that the finished card is painted just like the still one.
    EXPECT_NE(overlay->card()->graphicsEffect(), nullptr);
    double peak = 0;
    for (int ms = 0; ms <= 400; ms += 20) {
        // The last step is held at 399 instead of 400, because reaching the full duration would
        // end the entry inside the loop. The end is stepped to separately below.
        holdAt(entry, std::min(ms, 400 - 1));
        peak = std::max(peak, overlay->cardScale());
        // The overshoot belongs to the card's scale alone; the backdrop must not go past its full
        // share.
        EXPECT_LE(overlay->backdropShare(), 1.0);
    }
    EXPECT_GT(peak, 1.0);  // the overshoot
    EXPECT_LT(peak, 1.03); // and a slight one
    holdAt(entry, 400);
    EXPECT_FALSE(overlay->entryRunning());
    EXPECT_EQ(overlay->cardScale(), 1.0);
    EXPECT_EQ(overlay->backdropShare(), 1.0);
    EXPECT_EQ(overlay->card()->graphicsEffect(), nullptr);
    const QImage end = overlay->grab().toImage();
    // Both pictures are written out before the check fails, so the difference can be looked at.
    if (end != stillPicture) {
        stillPicture.save("/tmp/anim17_still.png");
        end.save("/tmp/anim17_end.png");
    }
    EXPECT_EQ(end, stillPicture);
}

TEST_F(OverlayMotionTest, BarsMoveToANewValueOverTheirTimesAndLandOnIt)
{
    world.phase = QStringLiteral("in_progress");
    const QDateTime started = world.time.now().toUTC();
    world.progress = {progressRow("categories", 12, 12, true, started), progressRow("items", 100, 1000, false, started)};
    ReloadDataOverlay* overlay = open(true);
    // Ends the entry first, so that the bars are the only thing still to move.
    overlay->finishEntryAnimation();
    // A bar appears at its value.
    EXPECT_DOUBLE_EQ(overlay->shownBar("items"), 0.1);
    const double overallBefore = overlay->shownBar("overall");
    EXPECT_DOUBLE_EQ(overallBefore, overlay->overallPercent());

    world.setProgress({progressRow("categories", 12, 12, true, started), progressRow("items", 1000, 1000, true, started)});
    // rowBarValue is the value the bar is heading for and changes with the data, while shownBar is
    // what is drawn and follows over time: here 1.0 against a bar that still starts from 0.1.
    EXPECT_DOUBLE_EQ(overlay->rowBarValue("items"), 1.0);
    auto* row = ui::runningMotion(overlay, QStringLiteral("bar:items"));
    auto* overall = ui::runningMotion(overlay, QStringLiteral("bar:overall"));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(overall, nullptr);
    // The two bars run as separate animations with their own lengths, so each is held at its own
    // end below.
    EXPECT_EQ(row->duration(), 300);
    EXPECT_EQ(overall->duration(), 400);
    holdAt(row, 300 / 2);
    EXPECT_GT(overlay->shownBar("items"), 0.1);
    EXPECT_LT(overlay->shownBar("items"), 1.0);
    holdAt(row, 300);
    holdAt(overall, 400);
    EXPECT_DOUBLE_EQ(overlay->shownBar("items"), 1.0);
    EXPECT_DOUBLE_EQ(overlay->shownBar("overall"), overlay->overallPercent());
    EXPECT_GT(overlay->shownBar("overall"), overallBefore);
}

TEST_F(OverlayMotionTest, WithoutMotionTheOverlayOpensAndItsBarsMoveAtOnce)
{
    world.phase = QStringLiteral("in_progress");
    const QDateTime started = world.time.now().toUTC();
    world.progress = {progressRow("items", 100, 1000, false, started)};
    ReloadDataOverlay* overlay = open(false);
    EXPECT_FALSE(overlay->entryRunning());
    EXPECT_EQ(overlay->card()->graphicsEffect(), nullptr);
    world.setProgress({progressRow("items", 1000, 1000, true, started)});
    // No animation may even be created here; the bar goes from 0.1 to 1.0 within setProgress.
    EXPECT_EQ(ui::runningMotion(overlay, QStringLiteral("bar:items")), nullptr);
    EXPECT_DOUBLE_EQ(overlay->shownBar("items"), 1.0);
}

TEST_F(OverlayMotionTest, ClosingDuringTheEntryLeavesNothingRunning)
{
    ReloadDataOverlay* overlay = open(true);
    auto* entry = overlay->findChild<QVariantAnimation*>(QStringLiteral("reloadEntry"));
    // Held in mid-entry, so the overlay is deleted while its animation is still unfinished. The
    // settle afterwards gives anything left queued a chance to run.
    holdAt(entry, 100);
    delete overlay;
    world.settle();
    EXPECT_TRUE(window->window.findChildren<QVariantAnimation*>().isEmpty());
}

// --- order pane

class OrderScrollTest : public ::testing::Test {
protected:
    TillWorld world;
    std::unique_ptr<Window> window;
    OrderPane* pane = nullptr;
    // The order must exist before lines are added to it. Thirty lines in a window 700 high make
    // the list long enough to scroll, and finishScroll then ends any scroll started by adding
    // them, so that a test begins from a list at rest.
    void open(bool motion)
    {
        world.orders->add(oev::CreateNewOrder{});
        window = std::make_unique<Window>(1280, false, "en", 700);
        window->kit.setReduceMotion(!motion);
        pane = new OrderPane(world.env, false, &window->window);
        fill(window->window, pane);
        for (int i = 1; i <= 30; ++i)
            world.orders->add(oev::AddItem{item(i, QStringLiteral("Item %1").arg(i), 2.0 + i), 1});
        world.settle();
        finishScroll();
    }
    // Jumps to 220 ms, the scroll's full length. If that length changes, this value must change
    // with it, or the scroll is left paused partway. Does nothing when no scroll is running, as
    // with motion reduced.
    void finishScroll()
    {
        if (auto* a = ui::runningMotion(pane, QStringLiteral("lineScroll")))
            holdAt(a, 220);
    }
    OrderLineTile* tile(int id)
    {
        for (auto* t : pane->tiles())
            if (t->itemId() == id)
                return t;
        return nullptr;
    }
    // Distance from the top of the visible list to the line: a tile at y 600 with the bar at 560
    // gives 40. The id must be one of the lines added in open, since tile returns null for others.
    int tileOffset(int id) { return tile(id)->y() - pane->linesScroll()->verticalScrollBar()->value(); }
    // Cut down to a whole pixel, so a viewport 455 high gives 45.
    int tenth() { return int(0.1 * pane->linesScroll()->viewport()->height()); }
    void select(int id)
    {
        QTest::mouseClick(tile(id), Qt::LeftButton, {}, QPoint(20, 10));
        world.settle();
    }
};

TEST_F(OrderScrollTest, TheSelectedLineEasesToATenthOfTheListHeight)
{
    open(true);
    QScrollBar* bar = pane->linesScroll()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the list must scroll for this test";
    select(12);
    ASSERT_EQ(world.orders->state().activeTab().order.selectedItem, 12);
    auto* scroll = ui::runningMotion(pane, QStringLiteral("lineScroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->duration(), 220);
    // Back to the first frame, because some time may have passed while select settled; only then
    // is the bar's value the true starting point.
    holdAt(scroll, 0);
    const int from = bar->value();
    const int target = tile(12)->y() - tenth();
    ASSERT_NE(from, target);
    holdAt(scroll, 220 / 2);
    EXPECT_GT(std::abs(bar->value() - from), 0);
    EXPECT_GT(std::abs(target - bar->value()), 0);
    // Ease-out: past the middle of the way at half time.
    EXPECT_GT(std::abs(bar->value() - from), std::abs(target - from) / 2);
    holdAt(scroll, 220);
    EXPECT_EQ(tileOffset(12), tenth());

    // A line near the top cannot go above the start: the list stops at its top.
    select(1);
    finishScroll();
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(OrderScrollTest, WithoutMotionTheLineLandsAtOnce)
{
    open(false);
    // A line from the middle of the list, where neither end of the scroll range keeps it from
    // reaching its place.
    select(15);
    EXPECT_EQ(ui::runningMotion(pane, QStringLiteral("lineScroll")), nullptr);
    EXPECT_EQ(tileOffset(15), tenth());
}

// --- category strips

class StripMotionTest : public ::testing::Test {
protected:
    TillWorld world;
    // The pane holds a pointer to this controller, so it is declared before the window and
    // outlives the pane.
    ui::TextController search;
    std::unique_ptr<Window> window;
    CatalogPane* pane = nullptr;
    void open(bool motion)
    {
        fillDemo(*world.catalogue);
        world.orders->add(oev::CreateNewOrder{});
        window = std::make_unique<Window>(1000);
        window->kit.setReduceMotion(!motion);
        world.catalog->add(catalog_event::Started{});
        pane = new CatalogPane({world.env, &search, false, {}}, &window->window);
        fill(window->window, pane);
        // The catalogue delivers its lists from the event loop, so the chips exist only after
        // this.
        world.settle();
    }
    // The chip is found by its English label, the language the window is opened in. Settling lets
    // the sub-category list arrive before the caller looks for the strip.
    void tap(const char* chip)
    {
        QTest::mouseClick(pane->chip(QString::fromUtf8(chip)), Qt::LeftButton);
        world.settle();
    }
    // Null means that no widget in the pane is drawn through a scale and fade effect, that is, the
    // strip has finished entering or never animated.
    ui::ScaleFadeEffect* stripEffect()
    {
        for (auto* w : pane->findChildren<QWidget*>())
            if (auto* e = qobject_cast<ui::ScaleFadeEffect*>(w->graphicsEffect()))
                return e;
        return nullptr;
    }
    QVariantAnimation* stripEntry()
    {
        // A paused animation counts as running, since holdAt pauses it; a stopped one that has not
        // been deleted yet is passed over.
        for (auto* a : pane->findChildren<QVariantAnimation*>(QStringLiteral("stripEntry")))
            if (a->state() != QAbstractAnimation::Stopped)
                return a;
        return nullptr;
    }
};

TEST_F(StripMotionTest, TheSubcategoryStripGrowsAndFadesInOnceThenDrawsDirectly)
{
    open(true);
    // Drinks has the sub-categories Hot and Cold in the demo catalogue, so choosing it brings up
    // the strip.
    tap("Drinks");
    ASSERT_TRUE(pane->showsSubcategoryStrip());
    QVariantAnimation* entry = stripEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->duration(), 180);
    holdAt(entry, 0);
    ASSERT_NE(stripEffect(), nullptr);
    EXPECT_NEAR(stripEffect()->scale(), CatalogPane::kStripStartScale, 1e-9);
    EXPECT_EQ(stripEffect()->opacity(), 0.0);
    holdAt(entry, 180 / 2);
    EXPECT_GT(stripEffect()->scale(), CatalogPane::kStripStartScale);
    EXPECT_LT(stripEffect()->scale(), 1.0);
    holdAt(entry, 180);
    EXPECT_EQ(stripEffect(), nullptr);
    EXPECT_FALSE(pane->stripAnimating());

    // Choosing a sub-category keeps the strip: it does not enter again, the chips change colour.
    tap("Cold");
    EXPECT_EQ(stripEntry(), nullptr);
    CatalogChip* cold = pane->chip("Cold");
    CatalogChip* all = pane->chip("All");
    EXPECT_EQ(cold->tone(), CatalogChip::Tone::highlighted);
    auto* coldTone = cold->findChild<QVariantAnimation*>(QStringLiteral("chipTone"));
    auto* allTone = all->findChild<QVariantAnimation*>(QStringLiteral("chipTone"));
    ASSERT_NE(coldTone, nullptr);
    ASSERT_NE(allTone, nullptr); // "All" loses its highlight the same way
    EXPECT_EQ(coldTone->duration(), 120);
    holdAt(coldTone, 120 / 2);
    // Half of the 120 ms gives exactly half of the change, so the tone must move evenly, without
    // easing.
    EXPECT_NEAR(cold->toneProgress(), 0.5, 1e-9);
    holdAt(coldTone, 120);
    holdAt(allTone, 120);
    EXPECT_EQ(cold->toneProgress(), 1.0);
    EXPECT_EQ(all->toneProgress(), 1.0);
    EXPECT_EQ(pane->chip("Hot")->findChild<QVariantAnimation*>(QStringLiteral("chipTone")), nullptr); // unchanged

    // Back to all categories and into another main category: a new strip enters again.
    tap("Drinks");
    // Tapping the chosen main category again clears the choice and takes the strip away, which is
    // why the next tap has to build a new one.
    EXPECT_FALSE(pane->showsSubcategoryStrip());
    tap("Drinks");
    EXPECT_NE(stripEntry(), nullptr);
}

TEST_F(StripMotionTest, CategoryChipsChangeTheirHighlightInFiftyMilliseconds)
{
    open(true);
    // Bakery has no sub-categories in the demo catalogue, so only the main strip is involved. Its
    // chips take 50 ms, against 120 for those of the sub-category strip.
    tap("Bakery");
    CatalogChip* bakery = pane->chip("Bakery");
    auto* tone = bakery->findChild<QVariantAnimation*>(QStringLiteral("chipTone"));
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(tone->duration(), 50);
    holdAt(tone, 50);
    EXPECT_EQ(bakery->toneProgress(), 1.0);
}

TEST_F(StripMotionTest, WithoutMotionTheStripAndChipsAreStillAtOnce)
{
    open(false);
    tap("Drinks");
    EXPECT_EQ(stripEffect(), nullptr);
    tap("Cold");
    EXPECT_EQ(pane->chip("Cold")->toneProgress(), 1.0);
    // Stricter than finding nothing running: with motion reduced, not even a stopped animation may
    // be left under the pane.
    EXPECT_TRUE(pane->findChildren<QVariantAnimation*>().isEmpty());
}

// --- keypad press feedback

TEST(KeypadMotion, APressShadesTheKeyWhileHeldAndFadesOver200msAfter)
{
    Window w(1280);
    w.kit.setReduceMotion(false);
    int taps = 0;
    auto* pad = new PosKeypad(KeypadKey::posKeypad("en"), [&](const KeypadKey&) { ++taps; }, KeypadMode::qty, &w.window);
    fill(w.window, pad);
    PosKeypadButton* seven = pad->button("7");
    EXPECT_EQ(seven->pressShade(), 0.0);
    QTest::mousePress(seven, Qt::LeftButton);
    // The shade is full at once on press; only the release starts a fade.
    EXPECT_EQ(seven->pressShade(), 1.0);
    QTest::mouseRelease(seven, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    QVariantAnimation* fade = ui::runningMotion(seven, QStringLiteral("pressFeedback"));
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->duration(), 200);
    // The fade starts from the full shade, so the key does not flicker when it is let go.
    holdAt(fade, 0);
    EXPECT_EQ(seven->pressShade(), 1.0);
    holdAt(fade, 200 / 2);
    EXPECT_GT(seven->pressShade(), 0.0);
    EXPECT_LT(seven->pressShade(), 1.0);
    holdAt(fade, 200);
    EXPECT_EQ(seven->pressShade(), 0.0);

    w.kit.setReduceMotion(true);
    // Press and release happen in one call, and the shade must already be gone without any wait.
    QTest::mouseClick(pad->button("8"), Qt::LeftButton);
    EXPECT_EQ(pad->button("8")->pressShade(), 0.0);
}

// --- order drawer under reduced motion

TEST(OrderDrawerMotion, WithoutMotionTheDrawerOpensAndClosesAtOnce)
{
    TillWorld world;
    world.orders->add(oev::CreateNewOrder{});
    Window w(800);
    auto* drawer = new PosOrderDrawer(world.env, &w.window);
    drawer->show();
    world.settle();
    drawer->toggle();
    // Read straight after toggle, with no settling in between: the height must have changed inside
    // the call. Closed, the drawer keeps the height of its handle rather than zero.
    EXPECT_EQ(drawer->currentHeight(), drawer->fullHeight());
    drawer->toggle();
    EXPECT_EQ(drawer->currentHeight(), PosOrderDrawer::kHandleHeight);
}

} // namespace
} // namespace tavrin::pos::till
