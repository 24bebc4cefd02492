/*
 * Checks how a point of sale modal moves in and out: as a bottom sheet in a window 500 wide and as
 * a dialog in one 1280 wide. Most tests call open, which records the resting place from a modal
 * shown without motion and then shows a moving one to compare with it. They then fetch the running
 * animation by name and hold it at chosen times, so no test waits for real milliseconds. Closing
 * is followed through its stages: off the navigator's stack, sliding or fading out, result given,
 * widget deleted.
 */
#include "features/point_of_sale/view/sheet/pos_modal_sheet.h"
#include "core/utils/layout/app_motion.h"
#include "selling_fixture.h"

#include <QLabel>
#include <QTest>
#include <QVariantAnimation>
#include <gtest/gtest.h>

namespace tavrin::pos::sheet {
namespace {

using namespace selling::testing;
using ui::runningMotion;

QWidget* body(QWidget*)
{
    auto* l = new QLabel(QStringLiteral("body"));
    // Gives the panel some height, so that there is a distance to slide and something to drag.
    l->setMinimumHeight(160);
    return l;
}

// Runs the deletions a closed modal asked for.
void flushDeletes()
{
    tavrin::testing::settle();
    // Ordinary event processing can leave deferred deletions waiting, so they are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// QColor keeps alpha in 16 bits, so 0.38 is stored as 24903 / 65535. Taking the expected value
// through QColor gives the same rounding, which the exact comparisons need.
const double kBarrierAlpha = QColor::fromRgbF(0, 0, 0, 0.38).alphaF();

struct Opened {
    ui::ModalRoute* route;
    QRect still; // where the still modal sits
};

// Opens the modal once without motion to learn its still place, then again with motion.
Opened open(Window& w, bool dismissible = true)
{
    PosModalSheetOptions o;
    o.childBuilder = body;
    o.isDismissible = dismissible;
    w.kit.setReduceMotion(true);
    ui::ModalRoute* still = showPosDialogModalSheet(&w.window, o);
    tavrin::testing::settle();
    // Copied before the pop, since the still modal does not outlive it for long.
    const QRect place = still->panel()->geometry();
    ui::ModalNavigator::of(&w.window)->pop();
    tavrin::testing::settle();
    // Motion comes back only after the still modal has closed at once; the second modal therefore
    // opens on an empty stack and its entry animation runs.
    w.kit.setReduceMotion(false);
    ui::ModalRoute* r = showPosDialogModalSheet(&w.window, o);
    tavrin::testing::settle();
    return {r, place};
}

TEST(PosModalMotion, TheSheetRisesFromTheBottomEdgeOver350msAndRestsWhereTheStillSheetDoes)
{
    Window w(500);
    auto [r, still] = open(w);
    QVariantAnimation* in = ui::runningMotion(r, QStringLiteral("modalIn"));
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->duration(), 350);
    holdAt(in, 0);
    EXPECT_EQ(r->panel()->y(), w.window.height()); // just below the window
    EXPECT_EQ(r->barrierColor().alpha(), 0);
    // Midway only the bounds are checked, so the test does not depend on the easing curve.
    holdAt(in, 350 / 2);
    EXPECT_GT(r->panel()->y(), still.y());
    EXPECT_LT(r->panel()->y(), w.window.height());
    holdAt(in, 350);
    EXPECT_EQ(r->panel()->geometry(), still);
    // QRect::bottom() is y + height - 1, so a panel touching the edge of a window 800 high has its
    // bottom at 799.
    EXPECT_EQ(r->panel()->geometry().bottom(), w.window.height() - 1);
    EXPECT_DOUBLE_EQ(r->barrierColor().alphaF(), kBarrierAlpha);
}

TEST(PosModalMotion, AClosedSheetSlidesOutOver250msAndGivesItsResultOnlyThen)
{
    Window w(500);
    auto [r, still] = open(w);
    holdAt(ui::runningMotion(r, QStringLiteral("modalIn")), 350);
    QPointer<ui::ModalRoute> guard(r);
    std::vector<std::optional<QVariant>> results;
    QObject::connect(r, &ui::ModalRoute::popped, [&](std::optional<QVariant> v) { results.push_back(v); });
    bool awaited = false;
    // The lambda has a name because the coroutine still reads its captures after it resumes; a
    // temporary would be gone by then.
    auto waitForClose = [&]() -> QCoro::Task<void> {
        co_await ui::untilClosed(r);
        awaited = true;
    };
    auto task = waitForClose();

    // The pop takes the route off the stack immediately but only starts the exit; the value 7 is
    // held back until the exit has ended.
    ui::ModalNavigator::of(&w.window)->pop(QVariant(7));
    EXPECT_EQ(ui::ModalNavigator::of(&w.window)->depth(), 0); // off the stack at once
    EXPECT_TRUE(r->isClosing());
    EXPECT_FALSE(r->isPopped());
    EXPECT_TRUE(r->isVisible());
    EXPECT_TRUE(r->testAttribute(Qt::WA_TransparentForMouseEvents)); // a closing modal takes no taps
    QVariantAnimation* out = ui::runningMotion(r, QStringLiteral("modalOut"));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->duration(), 250);
    holdAt(out, 250 / 2);
    // Turns the event loop once midway, so a result or wake-up sent too early would show in the
    // checks below.
    tavrin::testing::settle();
    EXPECT_GT(r->panel()->y(), still.y());
    EXPECT_LT(r->panel()->y(), w.window.height());
    EXPECT_GT(r->barrierColor().alphaF(), 0);
    EXPECT_LT(r->barrierColor().alphaF(), kBarrierAlpha);
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(awaited);

    holdAt(out, 250);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results.front().has_value());
    EXPECT_EQ(results.front()->toInt(), 7);
    // The popped signal has come by now, while the awaiting coroutine and the deletion are checked
    // only after the loop has run.
    flushDeletes();
    EXPECT_TRUE(awaited);
    EXPECT_TRUE(guard.isNull()); // gone, nothing half visible left behind
}

TEST(PosModalMotion, TheDialogFadesAndGrowsInOver300msThenDrawsWithoutAnEffect)
{
    Window w(1280);
    auto [r, still] = open(w);
    EXPECT_EQ(ui::adaptiveShapeOf(r), ui::AdaptiveModalShape::dialog);
    QVariantAnimation* in = ui::runningMotion(r, QStringLiteral("modalIn"));
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->duration(), 300);
    holdAt(in, 0);
    // The dialog is drawn through a graphics effect while it moves, so its geometry can stay at
    // the resting place from the first frame.
    auto* effect = qobject_cast<ui::ScaleFadeEffect*>(r->panel()->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->opacity(), 0.0);
    EXPECT_LT(effect->scale(), 1.0);
    EXPECT_EQ(r->panel()->geometry(), still); // it grows in place, never moves
    holdAt(in, 300 / 2);
    EXPECT_GT(effect->opacity(), 0.0);
    EXPECT_LT(effect->opacity(), 1.0);
    holdAt(in, 300);
    // Once at rest the effect is taken off, and the panel paints directly again.
    EXPECT_EQ(r->panel()->graphicsEffect(), nullptr);
    EXPECT_EQ(r->panel()->geometry(), still);
    EXPECT_DOUBLE_EQ(r->barrierColor().alphaF(), kBarrierAlpha);

    // Out: 250 ms of fading, the result after it.
    std::vector<std::optional<QVariant>> results;
    QObject::connect(r, &ui::ModalRoute::popped, [&](std::optional<QVariant> v) { results.push_back(v); });
    ui::closeModalOf(r->panel());
    QVariantAnimation* out = ui::runningMotion(r, QStringLiteral("modalOut"));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->duration(), 250);
    holdAt(out, 250 / 2);
    // The exit puts an effect on again, so the pointer has to be fetched anew; the entry's effect
    // is no longer on the panel.
    effect = qobject_cast<ui::ScaleFadeEffect*>(r->panel()->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_LT(effect->opacity(), 1.0);
    EXPECT_TRUE(results.empty());
    holdAt(out, 250);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results.front().has_value()); // closed without a value
}

TEST(PosModalMotion, AClosureDuringTheEntryGoesOutFromWhereTheModalStands)
{
    for (const int width : {500, 1280}) {
        Window w(width);
        auto [r, still] = open(w);
        QPointer<ui::ModalRoute> guard(r);
        QVariantAnimation* in = ui::runningMotion(r, QStringLiteral("modalIn"));
        // 100 ms is partway through both entries, the sheet's 350 and the dialog's 300.
        holdAt(in, 100);
        const int y = r->panel()->y();
        const double alpha = r->barrierColor().alphaF();
        ui::ModalNavigator::of(&w.window)->pop();
        EXPECT_EQ(ui::runningMotion(r, QStringLiteral("modalIn")), nullptr) << width;
        QVariantAnimation* out = ui::runningMotion(r, QStringLiteral("modalOut"));
        ASSERT_NE(out, nullptr);
        // The first frame of the exit must match the last frame of the entry, in place and in
        // barrier.
        holdAt(out, 0);
        EXPECT_EQ(r->panel()->y(), y) << width;                // no jump to the resting place first
        EXPECT_DOUBLE_EQ(r->barrierColor().alphaF(), alpha);   // nor to a full barrier
        holdAt(out, 250);
        flushDeletes();
        EXPECT_TRUE(guard.isNull()) << width;
        // Neither the stopped entry nor the finished exit may leave an animation behind in the
        // window.
        EXPECT_TRUE(w.window.findChildren<QVariantAnimation*>().isEmpty()) << width;
    }
}

TEST(PosModalMotion, WithoutMotionTheModalOpensInPlaceAndClosesAtOnce)
{
    for (const int width : {500, 1280}) {
        Window w(width); // the fixture's windows reduce motion
        PosModalSheetOptions o;
        o.childBuilder = body;
        ui::ModalRoute* r = showPosDialogModalSheet(&w.window, o);
        EXPECT_TRUE(r->findChildren<QVariantAnimation*>().isEmpty());
        EXPECT_EQ(r->panel()->graphicsEffect(), nullptr);
        EXPECT_DOUBLE_EQ(r->barrierColor().alphaF(), kBarrierAlpha);
        int popped = 0;
        QObject::connect(r, &ui::ModalRoute::popped, [&] { ++popped; });
        ui::ModalNavigator::of(&w.window)->pop();
        // No settling before this check: without motion the result is given inside pop itself.
        EXPECT_EQ(popped, 1) << width;
        EXPECT_TRUE(r->isPopped());
    }
}

TEST(PosModalMotion, ASheetDraggedAwaySlidesOnFromWhereItWasLetGo)
{
    Window w(500);
    auto [r, still] = open(w);
    holdAt(ui::runningMotion(r, QStringLiteral("modalIn")), 350);
    // The drag step runs as the sheet is let go; the sheet then leaves from where the finger was.
    QWidget* p = r->panel();
    // The press lands 5 pixels below the top of the panel, and the move goes down by half its
    // height: for a panel 200 high, from 5 to 105.
    const QPoint from(p->width() / 2, 5);
    QTest::mousePress(p, Qt::LeftButton, {}, from);
    const QPointF to(from.x(), from.y() + p->height() / 2.0);
    // Built by hand so that the move carries the left button as held, as a drag needs.
    QMouseEvent move(QEvent::MouseMove, to, p->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(p, &move);
    // Read before the release, because the exit must start from this position and not from the
    // resting one.
    const int letGo = p->y();
    EXPECT_GT(letGo, still.y());
    QTest::mouseRelease(p, Qt::LeftButton, {}, to.toPoint());
    QVariantAnimation* out = ui::runningMotion(r, QStringLiteral("modalOut"));
    ASSERT_NE(out, nullptr);
    holdAt(out, 0);
    EXPECT_EQ(p->y(), letGo);
    holdAt(out, 250);
    EXPECT_TRUE(r->isPopped());
}

} // namespace
} // namespace tavrin::pos::sheet
