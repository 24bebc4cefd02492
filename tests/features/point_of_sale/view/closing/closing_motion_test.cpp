/*
 * Steps the close-session modal through its animations on a fake clock and checks where it stands,
 * how opaque it is and when it is gone. Two clocks are in play: the window's drives the
 * animations, and the fixture's drives the delays of the flow, so one can stand still while the
 * other moves. Most tests open the modal, advance past its entry and then act on it. Each exit is
 * followed through the route's popped signal and then the deferred deletion. Where a test loops,
 * the rounds share one fixture, so its script and counters must be left ready for the next round.
 */
#include "view/payment/modal_motion_support.h"
#include "closing_fixture.h"

#include "features/point_of_sale/view/closing/closing_motion.h"
#include "features/point_of_sale/view/payment/payment_motion.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tavrin::pos::closing {
namespace {

using namespace testing;
using till::testing::Window;

// A window whose animations run on their own fake clock.
struct MotionWindow : Window {
    tavrin::testing::FakeTime anim;
    MotionWindow(int width, bool reduce = false) : Window(width)
    {
        // The fake clock is in place before a modal is opened, so its entry already waits for
        // advance() and no real time plays a part.
        kit.setTimeSource(&anim, &anim);
        kit.setReduceMotion(reduce);
    }
};

// The opacity the button is drawn at: its effect's, or full without one.
double drawnOpacity(QWidget* w)
{
    auto* e = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
    // A disabled effect does not take part in drawing, so it counts as full opacity whatever value
    // it holds.
    return e && e->isEnabled() ? e->opacity() : 1.0;
}

TEST_F(ClosingTest, ARefusedCloseSessionFadesTo40PercentAndBack)
{
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce);
        openSession();
        dio->script.append(backendSummary());
        MotionWindow w(1280, reduce);
        CloseSessionModal* modal = open(w.window);
        ASSERT_NE(modal, nullptr);
        w.anim.advance(1000); // the modal's entry
        CloseSessionSummaryPage* page = modal->summaryPage();
        QPushButton* close = page->closeButton();
        ASSERT_TRUE(close->isEnabled());
        EXPECT_EQ(drawnOpacity(close), 1.0);
        // A difference without its reason refuses the close.
        page->cashField()->selectAll();
        // Typing replaces the selected amount. Against the expected 350.50 this is 10 short, and
        // no reason is given.
        QTest::keyClicks(page->cashField(), QStringLiteral("340.50"));
        ASSERT_FALSE(close->isEnabled());
        const int ms = 150;
        // With motion reduced the new opacity is there at once, and no timer may be left running
        // for it.
        if (reduce) {
            EXPECT_DOUBLE_EQ(drawnOpacity(close), 0.4);
            EXPECT_EQ(w.anim.activeTimers(), 0);
        } else {
            // The button is disabled already, but the fade has had no time yet, so it is still
            // drawn in full. At 75 of 150 ms a value strictly between the ends is enough, which
            // leaves the curve open.
            EXPECT_DOUBLE_EQ(drawnOpacity(close), 1.0);
            w.anim.advance(ms / 2);
            EXPECT_GT(drawnOpacity(close), 0.4);
            EXPECT_LT(drawnOpacity(close), 1.0);
            w.anim.advance(ms / 2);
            EXPECT_DOUBLE_EQ(drawnOpacity(close), 0.4);
            EXPECT_EQ(w.anim.activeTimers(), 0);
        }
        // Matching again: back to full, with no off-screen pass left.
        page->cashField()->selectAll();
        QTest::keyClicks(page->cashField(), QStringLiteral("350.50"));
        ASSERT_TRUE(close->isEnabled());
        w.anim.advance(ms);
        // Compared exactly, because a button without an active effect is reported as 1.0 and not
        // as a value close to it.
        EXPECT_EQ(drawnOpacity(close), 1.0);
        modal->close();
        settle();
    }
}

TEST_F(ClosingTest, TheCashInOutChevronTurnsAQuarterIn200Ms)
{
    openSession();
    dio->script.append(backendSummary());
    MotionWindow w(1280);
    CloseSessionModal* modal = open(w.window);
    ASSERT_NE(modal, nullptr);
    auto* chevron = modal->findChild<TurnChevron*>(QStringLiteral("cashInOutChevron"));
    ASSERT_NE(chevron, nullptr);
    QWidget* row = chevron->parentWidget();
    // The click belongs to the whole row, so the search climbs from the chevron to the ancestor
    // with that name. If there is none it ends at null and the assertion stops the test.
    while (row && row->objectName() != QLatin1String("cashInOutRow"))
        row = row->parentWidget();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(chevron->turn(), 0.0);
    QTest::mouseClick(row, Qt::LeftButton);
    // The state flips with the click, while the angle follows the clock and has not moved yet.
    EXPECT_TRUE(chevron->expanded());
    EXPECT_EQ(chevron->turn(), 0.0);
    w.anim.advance(200 / 2);
    // 100 of 200 ms is half the quarter turn, 45 of 90 degrees.
    EXPECT_NEAR(chevron->turn(), 45, 1e-6); // halfway on a symmetric curve
    // Closed again mid-turn: it turns back from where it is.
    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_FALSE(chevron->expanded());
    // The second click must not snap the angle to 90 or 0 before turning back.
    EXPECT_NEAR(chevron->turn(), 45, 1e-6);
    w.anim.advance(200);
    EXPECT_EQ(chevron->turn(), 0.0);
    QTest::mouseClick(row, Qt::LeftButton);
    w.anim.advance(200);
    EXPECT_EQ(chevron->turn(), 90.0);
    // A finished turn must release its timer, or the window would keep ticking at rest.
    EXPECT_EQ(w.anim.activeTimers(), 0);
}

TEST_F(ClosingTest, TheModalRisesIntoItsPlaceAndRestsThere)
{
    struct Case {
        int width;
        bool reduce;
    };
    // Sheet and dialog are checked in motion, and the sheet once more with motion reduced, where
    // it must stand in place from the start.
    for (const Case c : {Case{600, false}, Case{1280, false}, Case{600, true}}) {
        SCOPED_TRACE(c.width);
        openSession();
        dio->script.append(backendSummary());
        MotionWindow w(c.width, c.reduce);
        CloseSessionModal* modal = open(w.window);
        ASSERT_NE(modal, nullptr);
        ASSERT_NE(modal->entry(), nullptr);
        const bool narrow = c.width < 640;
        EXPECT_EQ(modal->narrow(), narrow);
        // Where the route places it.
        auto* route = ui::ModalNavigator::of(&w.window)->top();
        if (c.reduce) {
            EXPECT_TRUE(modal->entry()->isFinished());
            const QRect rest = modal->geometry();
            // relayout() makes the route place the modal anew. If the geometry stays the same, the
            // animation had ended exactly where the route wants it.
            route->relayout();
            EXPECT_EQ(modal->geometry(), rest);
            EXPECT_EQ(modal->graphicsEffect(), nullptr);
        } else {
            // Taken before the clock moves. A smaller y is higher up, so rising means that each
            // later y is below the one before.
            const int startY = modal->y();
            w.anim.advance((narrow ? 350 : 300) / 2);
            const int midY = modal->y();
            EXPECT_LT(midY, startY);
            // Half the entry has passed already, so a full one more runs well beyond the end: 175
            // + 350 ms for the sheet, 150 + 300 ms for the dialog.
            w.anim.advance(narrow ? 350 : 300);
            const QRect rest = modal->geometry();
            EXPECT_LT(rest.y(), midY);
            route->relayout();
            EXPECT_EQ(modal->geometry(), rest);
            EXPECT_EQ(modal->graphicsEffect(), nullptr); // the dialog's fade leaves no effect behind
            if (narrow) {
                // QRect::bottom() is the last row inside the rectangle, so a sheet flush with the
                // window ends at height - 1.
                EXPECT_EQ(rest.bottom(), w.window.height() - 1);
            }
        }
        EXPECT_EQ(w.anim.activeTimers(), 0);
        modal->close();
        settle();
    }
}

using tavrin::pos::testing::flushDeletes;
using tavrin::pos::testing::panelOpacity;
using tavrin::pos::testing::restOf;

TEST_F(ClosingTest, ATapOutsideSendsTheModalOutWithItsExitAndItIsGoneOnlyAtItsEnd)
{
    struct Case {
        int width;
        bool reduce;
    };
    for (const Case c : {Case{600, false}, Case{1280, false}, Case{600, true}, Case{1280, true}}) {
        SCOPED_TRACE(::testing::Message() << c.width << (c.reduce ? " reduced" : ""));
        const bool sheet = c.width < 640;
        openSession();
        dio->script.append(backendSummary());
        MotionWindow w(c.width, c.reduce);
        QPointer<CloseSessionModal> modal = open(w.window);
        ASSERT_NE(modal, nullptr);
        w.anim.advance(1000); // in place
        ui::ModalRoute* route = ui::ModalNavigator::of(&w.window)->top();
        // The raw pointer cannot tell when the route is deleted, while this one turns null.
        QPointer<ui::ModalRoute> guard(route);
        int popped = 0;
        // Counting instead of setting a flag also catches a route that pops twice.
        QObject::connect(route, &ui::ModalRoute::popped, [&] { ++popped; });
        const QRect rest = restOf(route);
        ASSERT_EQ(modal->geometry(), rest);
        // The barrier's alpha at rest is the upper bound for its fade on the way out.
        const double barrier = route->barrierColor().alphaF();
        QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(4, 4)); // beside the modal
        // Without motion the tap pops the route within the click itself. The widgets go through
        // deferred deletion, so they are flushed before the pointer is checked.
        if (c.reduce) {
            EXPECT_EQ(popped, 1);
            EXPECT_EQ(w.anim.activeTimers(), 0);
            flushDeletes();
            EXPECT_TRUE(modal.isNull());
            continue;
        }
        EXPECT_TRUE(route->isClosing());
        EXPECT_EQ(popped, 0);
        const int out = sheet ? 250 : 250;
        w.anim.advance(out / 2);
        EXPECT_GT(modal->y(), rest.y());
        // The sheet slides towards the bottom edge of the window, while the dialog sinks by no
        // more than its rise and fades meanwhile.
        EXPECT_LT(modal->y(), sheet ? w.window.height() : rest.y() + CloseSessionModal::kDialogRise);
        if (!sheet) {
            EXPECT_GT(panelOpacity(modal), 0.0);
            EXPECT_LT(panelOpacity(modal), 1.0);
        }
        EXPECT_GT(route->barrierColor().alphaF(), 0.0);
        EXPECT_LT(route->barrierColor().alphaF(), barrier);
        // Another tap, or the close control, on the way out changes nothing.
        route->tapBarrier();
        modal->close();
        EXPECT_EQ(popped, 0);
        // 125 ms have passed and 124 more make 249, one short of the end. The single millisecond
        // after it must then complete the exit.
        w.anim.advance(out - out / 2 - 1);
        EXPECT_EQ(popped, 0);
        EXPECT_TRUE(route->isVisible()); // still on screen
        w.anim.advance(1);
        EXPECT_EQ(popped, 1);
        flushDeletes();
        EXPECT_TRUE(guard.isNull());
        EXPECT_TRUE(modal.isNull());
        EXPECT_EQ(w.anim.activeTimers(), 0);
        EXPECT_EQ(count(QStringLiteral("pos_sessions")), 1); // leaving closes nothing
    }
}

TEST_F(ClosingTest, TheNarrowSheetClosesWhenDraggedDownPastAThirdAndSettlesBackOtherwise)
{
    openSession();
    dio->script.append(backendSummary());
    MotionWindow w(600);
    QPointer<CloseSessionModal> modal = open(w.window);
    ASSERT_NE(modal, nullptr);
    w.anim.advance(1000); // in place
    ui::ModalRoute* route = ui::ModalNavigator::of(&w.window)->top();
    int popped = 0;
    QObject::connect(route, &ui::ModalRoute::popped, [&] { ++popped; });
    const QRect rest = restOf(route);
    auto drag = [&](int dy) {
        const QPoint from(rest.width() / 2, 6); // the sheet's top edge, above its pages
        QTest::mousePress(modal, Qt::LeftButton, {}, from);
        // The event is built by hand to carry the held left button: a move changes no button,
        // hence NoButton, but the drag needs to see LeftButton among those pressed.
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(0, dy)), modal->mapToGlobal(QPointF(from + QPoint(0, dy))),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(modal, &move);
        EXPECT_EQ(modal->y(), rest.y() + dy); // the sheet follows the finger
        QTest::mouseRelease(modal, Qt::LeftButton, {}, from); // the sheet moved with the finger
    };
    // A quarter of the height stays under the limit of a third and a half is beyond it: for a
    // sheet of 600, 150 and 300 against 200. The clock is not advanced after the first drag, so
    // the return has to be immediate.
    drag(rest.height() / 4);
    EXPECT_EQ(modal->geometry(), rest); // not far enough: back in place
    EXPECT_FALSE(route->isClosing());
    drag(rest.height() / 2);
    EXPECT_TRUE(route->isClosing());
    EXPECT_EQ(popped, 0);
    // The exit starts from where the finger left the sheet and still gets its full time.
    w.anim.advance(250);
    EXPECT_EQ(popped, 1);
    flushDeletes();
    EXPECT_TRUE(modal.isNull());
    EXPECT_EQ(count(QStringLiteral("pos_sessions")), 1); // leaving closes nothing
}

TEST_F(ClosingTest, AClosureDuringTheEntryLeavesFromWhereTheModalStands)
{
    for (const int width : {600, 1280}) {
        SCOPED_TRACE(width);
        const bool sheet = width < 640;
        openSession();
        dio->script.append(backendSummary());
        MotionWindow w(width);
        QPointer<CloseSessionModal> modal = open(w.window);
        ASSERT_NE(modal, nullptr);
        ui::ModalRoute* route = ui::ModalNavigator::of(&w.window)->top();
        const QRect rest = restOf(route);
        // 100 ms is well inside the entry, which takes 350 ms for the sheet and 300 ms for the
        // dialog.
        w.anim.advance(100);
        const int y = modal->y();
        const double opacity = panelOpacity(modal);
        ASSERT_GT(y, rest.y()); // still on its way in
        modal->close();
        // The entry has to stop when the exit begins, or both would move the modal at the same
        // time.
        EXPECT_FALSE(modal->entry()->isRunning());
        EXPECT_EQ(modal->y(), y); // no jump to its resting place first
        EXPECT_DOUBLE_EQ(panelOpacity(modal), opacity);
        // About one frame. A larger y is lower down, so the modal must not go on rising after the
        // close.
        w.anim.advance(16);
        EXPECT_GE(modal->y(), y); // and from there only down
        if (!sheet) {
            // The opacity also continues from its value at the close instead of starting again at
            // full. The sheet is left out, as it moves without fading.
            EXPECT_LE(panelOpacity(modal), opacity);
        }
        w.anim.advance(sheet ? 250 : 250);
        flushDeletes();
        EXPECT_TRUE(modal.isNull());
        EXPECT_EQ(w.anim.activeTimers(), 0);
    }
}

TEST_F(ClosingTest, AClosedSessionShutsTheModalAtOnceEvenMidExit)
{
    for (const bool tappedAway : {false, true}) {
        SCOPED_TRACE(tappedAway);
        openSession();
        dio->script.append(backendSummary());
        // The second answer confirms the close and is used when the PIN is submitted, after the
        // summary has served the loading.
        dio->script.append(QJsonValue(obj(R"({"session": {"id": 31, "status": "closed"}})")));
        MotionWindow w(1280);
        QPointer<CloseSessionModal> modal = open(w.window);
        ASSERT_NE(modal, nullptr);
        w.anim.advance(1000);
        ui::ModalRoute* route = ui::ModalNavigator::of(&w.window)->top();
        int popped = 0;
        QObject::connect(route, &ui::ModalRoute::popped, [&] { ++popped; });
        // With matching cash the button leads on to the PIN page, where Return sends the request.
        QTest::mouseClick(modal->summaryPage()->closeButton(), Qt::LeftButton);
        CloseSessionPinPage* pin = modal->pinPage();
        QTest::keyClicks(pin->employeeField(), QStringLiteral("42"));
        QTest::keyClicks(pin->pinField(), QStringLiteral("1234"));
        QTest::keyClick(pin->pinField(), Qt::Key_Return);
        if (tappedAway) {
            // The answer is handled once the event loop runs again, so this tap starts the exit
            // before the session is known to be closed.
            route->tapBarrier(); // while the close request is under way
            ASSERT_TRUE(route->isClosing());
        }
        // The modal's own clock stands still: only a close at once gets it off the screen.
        ASSERT_TRUE(tavrin::testing::waitUntil([&] { return popped == 1; }));
        EXPECT_EQ(reconciles, 1);
        flushDeletes();
        EXPECT_TRUE(modal.isNull());
        EXPECT_EQ(w.anim.activeTimers(), 0);
        // The landing waits 250 ms on the flow's clock, so it still comes after the modal and its
        // animations are gone.
        time.advance(250);
        settle();
        EXPECT_EQ(landings, 1);
        // Both rounds share the fixture, and the counters go back to zero so that the second can
        // expect exactly one again.
        landings = 0;
        reconciles = 0;
    }
}

TEST_F(ClosingTest, AWindowGoneDuringTheExitTakesTheModalWithIt)
{
    openSession();
    dio->script.append(backendSummary());
    // The clock is declared before the window and outlives it, so it can still be advanced after
    // the window is destroyed. A MotionWindow would take its clock along.
    tavrin::testing::FakeTime anim;
    auto w = std::make_unique<Window>(600);
    w->kit.setTimeSource(&anim, &anim);
    w->kit.setReduceMotion(false);
    QPointer<CloseSessionModal> modal = open(w->window);
    ASSERT_NE(modal, nullptr);
    anim.advance(350);
    modal->close();
    anim.advance(250 / 2);
    // Destroying the window destroys its child widgets directly, so the modal is gone before any
    // deferred deletion is flushed.
    w.reset();
    EXPECT_TRUE(modal.isNull());
    // Runs past the time the exit would have ended. A callback left behind would fire here on a
    // deleted modal, and a leftover timer would show in the count.
    anim.advance(250);
    flushDeletes();
    EXPECT_EQ(anim.activeTimers(), 0);
}

} // namespace
} // namespace tavrin::pos::closing
