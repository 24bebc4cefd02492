/*
 * Checks the payment screens' animations at exact moments by moving a fake clock by hand. Two
 * clocks are in play: MotionWindow::anim drives the animations, while PaymentWorld::time drives
 * the screens' own timers, so either can move while the other stands still. A test brings the
 * world to a state, mounts a pane or opens the dialog, advances the animation clock and reads the
 * values shown. It often ends on activeTimers() being 0, which shows that no animation is still
 * asking for frames. Rebuilt views, deleted panes and reduced motion go through the same checks.
 */
#include "view/payment/modal_motion_support.h"
#include "features/point_of_sale/view/payment/cancel_payment_dialog.h"
#include "features/point_of_sale/view/payment/collection_tender_step.h"
#include "features/point_of_sale/view/payment/payment_collection_pane.h"
#include "features/point_of_sale/view/payment/payment_motion.h"
#include "features/point_of_sale/view/payment/payment_pane.h"
#include "features/point_of_sale/view/payment/payment_style.h"
#include "features/point_of_sale/view/payment/payment_success_pane.h"
#include "features/point_of_sale/view/payment/tender_tile.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "payment_fixture.h"
#include "core/utils/layout/app_tones.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <gtest/gtest.h>

namespace tavrin::pos::payment {
namespace {

using namespace testing;

// A window whose animations run on their own fake clock, apart from the screens' timers, so
// `anim.activeTimers()` counts animation frames only.
struct MotionWindow : Window {
    // Starts anew with each window, so the times in a test count from that window's own animations
    // and not from an earlier one's.
    tavrin::testing::FakeTime anim;
    explicit MotionWindow(int width, bool reduce = false) : Window(width)
    {
        // Has to come before a pane or dialog is put in the window, so that its animations start
        // on this clock and not on real time.
        kit.setTimeSource(&anim, &anim);
        // Set for both values, so a test does not depend on what the base window chose.
        kit.setReduceMotion(reduce);
    }
};

std::shared_ptr<const ReceiptData> paidReceipt()
{
    auto r = std::make_shared<ReceiptData>();
    r->referenceNumber = QStringLiteral("20261227-OL1-000042");
    r->total = 80.50;
    r->tenders = {{kCash, 80.50, {}, {}}};
    return r;
}

// Builds the success pane directly instead of going through a collection, so its check mark is the
// one thing on the animation clock. No layout holds the pane, hence the resize by hand. Showing it
// starts the check and the ring's delay. The window owns the pane.
PaymentSuccessPane* successPane(PaymentWorld& world, Window& w, bool narrow)
{
    auto* pane = new PaymentSuccessPane(world.env, paidReceipt(), QByteArray("%PDF"), QStringLiteral("1"),
                                        QStringLiteral("20261227-OL1-000042"), narrow, false, &w.window);
    pane->resize(w.window.size());
    pane->show();
    return pane;
}

// A terminal that connects and, asked again after a failure, finds the earlier charge: the
// only way this platform's terminal container reports an approval.
class GhostReader final : public NearPayServiceContract {
public:
    // Connecting and setup both succeed, unlike with SilentReader, so the wait ends and the search
    // for an earlier charge can be reached.
    QCoro::Task<bool> initialize(QString, QString, QString, std::optional<QString>) override { co_return true; }
    QCoro::Task<bool> setup() override { co_return true; }
    QCoro::Task<std::optional<NearPayResult>> findGhostTransaction() override { co_return NearPayResult{QStringLiteral("uuid-g")}; }
    void close() override {}
};

TEST(Motion, ATweenEndsExactlyAtItsEndAndLeavesNoTimer)
{
    MotionWindow w(1280);
    auto* host = new QWidget(&w.window);
    ui::Tween t(host, 300, emphasizedCurve());
    EXPECT_EQ(t.value(), 0.0);
    t.start();
    EXPECT_EQ(w.anim.activeTimers(), 1);
    // Half of the 300 ms. The two advances of 150 together land exactly on the end, so the value
    // is compared with 1.0 without a tolerance.
    w.anim.advance(150);
    EXPECT_GT(t.value(), 0.5); // the emphasised curve is past half way at half time
    EXPECT_LT(t.value(), 1.0);
    w.anim.advance(150);
    EXPECT_TRUE(t.isFinished());
    EXPECT_EQ(t.value(), 1.0);
    // A timer left here would go on waking a tween that has nothing more to show.
    EXPECT_EQ(w.anim.activeTimers(), 0);

    // Started as if 200 ms ago, it carries on from there.
    ui::Tween late(host, 300);
    w.anim.advance(1000);
    late.startAt(w.anim.monotonicMs() - 200);
    // Read without moving the clock after startAt: 200 of 300 ms gives 0.667. The value equals the
    // share of time passed, as no curve was given to this tween.
    EXPECT_NEAR(late.value(), 200.0 / 300.0, 0.01);

    // With motion reduced it is at its end at once, its delay dropped too.
    w.kit.setReduceMotion(true);
    ui::Tween quick(host, 300);
    int finished = 0;
    quick.onFinished = [&] { ++finished; };
    // The 500 ms delay would hold the tween back, yet the clock is not moved after this. Value and
    // callback must both be there when start returns, and the callback must have come just once.
    quick.start(500);
    EXPECT_EQ(quick.value(), 1.0);
    EXPECT_EQ(finished, 1);
}

TEST(Motion, AColourFadingInFromTransparentKeepsItsHue)
{
    const QColor tone(0x1A, 0x5F, 0xB4, 13);
    // Qt::transparent is black with alpha 0. Mixing channel by channel would bring red to 13 half
    // way, from 0 and 26, and the tint would look dirty. The mix has to keep red at 26 and halve
    // the alpha alone.
    const QColor mid = ui::mixColor(QColor(Qt::transparent), tone, 0.5);
    EXPECT_EQ(mid.red(), tone.red());
    EXPECT_EQ(mid.green(), tone.green());
    EXPECT_EQ(mid.blue(), tone.blue());
    EXPECT_NEAR(mid.alphaF(), tone.alphaF() / 2, 0.01);
    // The ends must be the given colours exactly, so a finished fade leaves no trace of the other
    // one.
    EXPECT_EQ(ui::mixColor(Qt::red, Qt::blue, 1.0), QColor(Qt::blue));
    EXPECT_EQ(ui::mixColor(Qt::red, Qt::blue, 0.0), QColor(Qt::red));
}

TEST(Motion, TheThreeDotsBrightenDimAndRestInTurn)
{
    struct Case {
        // A share of the whole cycle, from 0 to 1, not a time.
        double phase;
        int dot;
        double opacity;
    };
    // A dot climbs from 0.3 to 1 in the first 0.4 of its cycle, falls back by 0.8 and rests until
    // 1. The last row shows the wrap: dot 2 at 0.1 is 0.4 behind, so it stands at 0.7 of the cycle
    // before. It has then done 0.3 of the 0.4 fall, or 0.75, which gives 1 - 0.7 × 0.75 = 0.475.
    const Case cases[] = {
        {0.0, 0, 0.3}, {0.2, 0, 0.65}, {0.4, 0, 1.0}, {0.6, 0, 0.65}, {0.8, 0, 0.3}, {0.95, 0, 0.3},
        // Each dot lags 0.2 of the cycle behind the one before.
        {0.2, 1, 0.3}, {0.6, 1, 1.0}, {0.8, 2, 1.0}, {0.1, 2, 1.0 - 0.7 * 0.75},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(loaderDotOpacity(c.phase, c.dot), c.opacity, 1e-9) << c.phase << " dot " << c.dot;
}

TEST(SuccessMotion, TheCheckSpringsInAndTheNarrowRingRunsOnceAfterItsDelay)
{
    PaymentWorld world;
    MotionWindow w(600);
    auto* pane = successPane(world, w, true);
    IconBadge* check = pane->checkMark();
    ASSERT_NE(check, nullptr);
    // Shown but with the clock unmoved, the disc has no size yet.
    EXPECT_EQ(check->discScale(), 0.0);
    double peak = 0;
    // Walks the 500 ms in 25 steps and keeps the largest scale, because the overshoot lies between
    // the ends and one look at half time could miss it.
    for (int ms = 0; ms < 500; ms += 20) {
        w.anim.advance(20);
        peak = std::max(peak, check->discScale());
    }
    EXPECT_GT(peak, 1.05); // the elastic overshoot
    EXPECT_EQ(check->discScale(), 1.0);
    EXPECT_TRUE(check->spring()->isFinished());
    // The ring: nothing until 300 ms after the pane was shown, then from 0.85 at half opacity.
    // 500 ms after it was shown the ring has run for 200 of its 1000 ms.
    EXPECT_GT(check->ringOpacity(), 0.0);
    EXPECT_GT(check->ringScale(), 0.85);
    // Brings the time since showing to 1800 ms. The ring ended at 1300 ms, after its delay of 300
    // and its run of 1000.
    w.anim.advance(300 + 1000);
    EXPECT_EQ(check->ringOpacity(), 0.0);
    EXPECT_DOUBLE_EQ(check->ringScale(), 1.30);
    EXPECT_EQ(w.anim.activeTimers(), 0);
    // Shown again, nothing runs a second time.
    pane->hide();
    pane->show();
    // Longer than the ring's 300 ms delay, so a ring wrongly started again would be visible by
    // now.
    w.anim.advance(400);
    EXPECT_EQ(check->ringOpacity(), 0.0);
    EXPECT_EQ(check->discScale(), 1.0);
    EXPECT_EQ(w.anim.activeTimers(), 0);
}

TEST(SuccessMotion, TheRingWaitsItsDelayAndTheWideCheckHasNone)
{
    PaymentWorld world;
    MotionWindow w(600);
    auto* narrow = successPane(world, w, true);
    // 10 ms before the ring is due. The next 20 ms take it to 310 ms, so the ring has run for 10
    // of its 1000 ms and still stands close to its first values.
    w.anim.advance(300 - 10);
    EXPECT_EQ(narrow->checkMark()->ringOpacity(), 0.0);
    w.anim.advance(20);
    EXPECT_NEAR(narrow->checkMark()->ringOpacity(), 0.5, 0.05);
    EXPECT_NEAR(narrow->checkMark()->ringScale(), 0.85, 0.05);
    delete narrow; // mid-animation: its frames stop with it
    EXPECT_EQ(w.anim.activeTimers(), 0);
    // Gives a callback left over from the deleted pane the chance to fire, which it must not do.
    w.anim.advance(2000);

    MotionWindow wide(1280);
    auto* pane = successPane(world, wide, false);
    // The wide check has no ring object at all, so this tests the pointer and not an opacity of 0.
    EXPECT_EQ(pane->checkMark()->ring(), nullptr);
    wide.anim.advance(500);
    EXPECT_EQ(pane->checkMark()->discScale(), 1.0);
    EXPECT_EQ(wide.anim.activeTimers(), 0);
}

TEST(SuccessMotion, ReducedMotionShowsTheCheckAtRestAtOnce)
{
    PaymentWorld world;
    MotionWindow w(600, true);
    auto* pane = successPane(world, w, true);
    // Read without moving the clock: check and ring must be at their ends from the first moment.
    // For the ring that means unseen.
    EXPECT_EQ(pane->checkMark()->discScale(), 1.0);
    EXPECT_EQ(pane->checkMark()->ringOpacity(), 0.0);
    EXPECT_EQ(w.anim.activeTimers(), 0);
}

TEST(CollectionMotion, TheCardIconPulsesAndTheDotsRunWhileTheCardWaitsAndStopAfter)
{
    for (int width : {1280, 800}) {
        SCOPED_TRACE(width);
        // The reader's setup never returns, so the card goes on waiting however far the clocks
        // move. The single tender for the whole 80.50 makes this the only step.
        PaymentWorld world(std::make_shared<SilentReader>());
        world.fillCart();
        world.orders->add(oev::AddTender{kCard, 80.50, QStringLiteral("k1")});
        world.orders->add(oev::BeginCollection{});
        MotionWindow w(width);
        auto* collect = mount<PaymentCollectionPane>(world, w);
        ASSERT_EQ(collect->content(), PaymentCollectionPane::Content::cardWaiting);
        auto* badge = collect->findChild<IconBadge*>(QStringLiteral("stepBadge"));
        auto* pill = collect->findChild<TerminalPill*>();
        ASSERT_NE(badge, nullptr);
        ASSERT_NE(pill, nullptr);
        ASSERT_TRUE(badge->pulse()->isRunning());
        ASSERT_TRUE(pill->loader()->isRunning());
        // The two layouts pulse differently: the wide one changes the disc's opacity and leaves
        // its scale at 1, the compact one does the reverse.
        if (width >= PaymentCollectionPane::kNarrowBelow) {
            // Full, half after 1500 ms, full again after 3000 ms.
            EXPECT_NEAR(badge->discOpacity(), 1.0, 1e-9);
            w.anim.advance(1500);
            EXPECT_NEAR(badge->discOpacity(), 0.5, 1e-9);
            w.anim.advance(1500);
            EXPECT_NEAR(badge->discOpacity(), 1.0, 1e-9);
            EXPECT_EQ(badge->discScale(), 1.0);
        } else {
            // Compact: it grows by 6 % and back within 2000 ms, at full opacity.
            w.anim.advance(2000 / 2);
            EXPECT_NEAR(badge->discScale(), 1.06, 1e-9);
            w.anim.advance(2000 / 2);
            EXPECT_NEAR(badge->discScale(), 1.0, 1e-9);
            EXPECT_EQ(badge->discOpacity(), 1.0);
        }
        // The dots follow their cycle: 0.4 into it the first is brightest, the second half way.
        const qint64 intoCycle = (w.anim.monotonicMs() - 0) % 1200;
        // Moves to the start of the next 1200 ms cycle. At 3000 ms the clock is 600 into its cycle
        // and goes on by 600; at 2000 ms it is 800 in and goes on by 400. The outer remainder
        // turns a full 1200 into 0 when the clock already stands on a cycle's start.
        w.anim.advance((1200 - intoCycle) % 1200);
        // 480 ms, or 0.4 of the cycle. The dots lag by 0.2 each, so they stand at 0.4, 0.2 and 0,
        // which gives 1.0, 0.65 and 0.3.
        w.anim.advance(1200 * 4 / 10);
        EXPECT_NEAR(pill->dotOpacity(0), 1.0, 0.02);
        EXPECT_NEAR(pill->dotOpacity(1), 0.65, 0.02);
        EXPECT_NEAR(pill->dotOpacity(2), 0.3, 0.02);
        // A rebuild of the same wait (the terminal takes the tender) keeps the beat.
        w.anim.advance(100);
        // Either layout moves one of the two values and holds the other at 1, so their sum follows
        // the pulse in both without a branch.
        const double before = badge->discOpacity() + badge->discScale();
        // Tells whether the old badge is really gone. Without it the test could find the same
        // widget again and prove nothing about a rebuild. `badge` must not be used once the world
        // has settled below.
        QPointer<IconBadge> old(badge);
        world.orders->add(oev::UpdateTenderStatus{QStringLiteral("k1"), TenderStatus::pending, {}, {}, {}, {}});
        world.settle();
        auto* again = collect->findChild<IconBadge*>(QStringLiteral("stepBadge"));
        ASSERT_NE(again, nullptr);
        ASSERT_TRUE(old.isNull());
        ASSERT_EQ(collect->content(), PaymentCollectionPane::Content::cardWaiting);
        // The animation clock has not moved since `before` was read, so a pulse that began anew
        // would show as a jump.
        EXPECT_NEAR(again->discOpacity() + again->discScale(), before, 1e-9);
        // The wait ends: nothing keeps running.
        world.orders->add(oev::SetCollectionError{QStringLiteral("declined")});
        world.settle();
        ASSERT_EQ(collect->content(), PaymentCollectionPane::Content::error);
        EXPECT_EQ(w.anim.activeTimers(), 0);
        // Time for a stray frame to arrive while the error is up and before the pane is deleted.
        w.anim.advance(5000);
        delete collect;
        EXPECT_EQ(w.anim.activeTimers(), 0);
    }
}

TEST(CollectionMotion, APaneDestroyedWhileTheCardWaitsLeavesNothingRunning)
{
    PaymentWorld world(std::make_shared<SilentReader>());
    world.fillCart();
    world.orders->add(oev::AddTender{kCard, 80.50, QStringLiteral("k1")});
    world.orders->add(oev::BeginCollection{});
    MotionWindow w(1280);
    auto* collect = mount<PaymentCollectionPane>(world, w);
    w.anim.advance(700);
    // Makes sure that something was running, or the count of 0 after the delete would say nothing.
    EXPECT_GT(w.anim.activeTimers(), 0);
    delete collect;
    EXPECT_EQ(w.anim.activeTimers(), 0);
    w.anim.advance(3000);
}

TEST(CollectionMotion, ReducedMotionShowsTheWaitStill)
{
    PaymentWorld world(std::make_shared<SilentReader>());
    world.fillCart();
    world.orders->add(oev::AddTender{kCard, 80.50, QStringLiteral("k1")});
    world.orders->add(oev::BeginCollection{});
    MotionWindow w(1280, true);
    auto* collect = mount<PaymentCollectionPane>(world, w);
    auto* badge = collect->findChild<IconBadge*>(QStringLiteral("stepBadge"));
    auto* pill = collect->findChild<TerminalPill*>();
    ASSERT_NE(pill, nullptr);
    // Running dots would be 0.67 into their 1200 ms cycle now and the first would have dimmed to
    // about 0.53, so full opacity shows that they stand still.
    w.anim.advance(800);
    EXPECT_EQ(badge->discOpacity(), 1.0);
    EXPECT_EQ(badge->discScale(), 1.0);
    for (int d = 0; d < 3; ++d)
        EXPECT_EQ(pill->dotOpacity(d), 1.0);
    EXPECT_EQ(w.anim.activeTimers(), 0);
}

TEST(CollectionMotion, TheApprovedCheckSpringsInOnceEvenWhenTheViewIsRebuilt)
{
    for (int width : {1280, 800}) {
        SCOPED_TRACE(width);
        PaymentWorld world(std::make_shared<GhostReader>());
        world.fillCart();
        world.orders->add(oev::AddTender{kCard, 80.50, QStringLiteral("k1")});
        world.orders->add(oev::BeginCollection{});
        MotionWindow w(width);
        auto* collect = mount<PaymentCollectionPane>(world, w);
        // The ready terminal refuses a fresh charge; a retry finds the earlier one approved.
        ASSERT_TRUE(tavrin::testing::waitUntil([&] {
            world.settle();
            return collect->content() == PaymentCollectionPane::Content::error;
        }));
        // Asks the terminal again after its refusal, and this time GhostReader's earlier charge
        // turns up as an approval.
        collect->onRetryCard();
        world.settle();
        // Moves the screens' timers alone. The animation clock stays put, which is why the check
        // is still almost without size when it is first read below.
        world.time.advance(1000);

        ASSERT_TRUE(tavrin::testing::waitUntil([&] {
            world.settle();
            return collect->content() == PaymentCollectionPane::Content::cardApproved;
        }));
        // The spring's length differs by layout: 500 ms wide and 400 ms compact.
        const int ms = width >= PaymentCollectionPane::kNarrowBelow ? 500
                                                                    : 400;
        auto* check = collect->findChild<IconBadge*>(QStringLiteral("stepBadge"));
        ASSERT_NE(check, nullptr);
        EXPECT_LT(check->discScale(), 0.2);
        QPointer<IconBadge> first(check);
        w.anim.advance(ms / 2);
        const double halfway = check->discScale();
        EXPECT_GT(halfway, 0.5);
        // A rebuild mid-way (the cart learns the card's scheme) carries the spring on.
        world.orders->add(oev::UpdateTenderStatus{QStringLiteral("k1"), TenderStatus::approved, QStringLiteral("uuid-g"),
                                                  QStringLiteral("A1"), QStringLiteral("mada"), {}});
        world.settle();
        auto* rebuilt = collect->findChild<IconBadge*>(QStringLiteral("stepBadge"));
        ASSERT_NE(rebuilt, nullptr);
        // The first badge is gone, so the scale compared below belongs to a new widget that took
        // over the spring's progress.
        ASSERT_TRUE(first.isNull());
        ASSERT_EQ(collect->content(), PaymentCollectionPane::Content::cardApproved);
        EXPECT_NEAR(rebuilt->discScale(), halfway, 1e-9);
        // The second half ends the spring counted from its first start. One restarted by the
        // rebuild would be only half way here.
        w.anim.advance(ms / 2);
        EXPECT_EQ(rebuilt->discScale(), 1.0);
        EXPECT_EQ(w.anim.activeTimers(), 0);
        // The approved view stays for its pause, then the sale is finished once.
        EXPECT_EQ(world.finalizer.calls, 0);
        // On the screens' clock again, since the pause is a timer of the pane and not an
        // animation.
        world.time.advance(1200);
        world.settle();
        EXPECT_EQ(collect->content(), PaymentCollectionPane::Content::success);
        // One write although the approved view was built twice: the rebuild must not start a
        // second finalisation.
        EXPECT_EQ(world.finalizer.writes, 1);
        delete collect;
    }
}

TEST(CollectionMotion, AStepDoneEasesItsLookTheConnectorAndTheDotsOver300Ms)
{
    for (int width : {1280, 800}) {
        SCOPED_TRACE(width);
        PaymentWorld world;
        world.fillCart();
        // Two cash tenders, so that a click on the cash button ends the first step and leaves the
        // collection open on the second.
        world.orders->add(oev::AddTender{kCash, 30, QStringLiteral("c1")});
        world.orders->add(oev::AddTender{kCash, 50.50, QStringLiteral("c2")});
        world.orders->add(oev::BeginCollection{});
        MotionWindow w(width);
        auto* collect = mount<PaymentCollectionPane>(world, w);
        ASSERT_EQ(collect->content(), PaymentCollectionPane::Content::cash);
        // Only the active step's pulsing mark runs (the narrow layout lists no steps).
        EXPECT_EQ(w.anim.activeTimers(), width >= PaymentCollectionPane::kNarrowBelow ? 1 : 0);
        collect->cashButton()->click();
        world.settle();
        ASSERT_EQ(world.tab().payment.collectionIndex, 1);
        const int ms = 300;
        if (width >= PaymentCollectionPane::kNarrowBelow) {
            auto steps = collect->findChildren<CollectionTenderStep*>();
            auto* connector = collect->findChild<StepConnector*>();
            ASSERT_EQ(steps.size(), 2);
            ASSERT_NE(connector, nullptr);
            CollectionTenderStep* first = steps[0];
            ASSERT_EQ(first->look(), CollectionTenderStep::Look::done);
            // The step's look is already `done` while the picture still shows the old state.
            // look() tells the state and changeProgress() how far the drawing has followed it.
            EXPECT_EQ(first->changeProgress(), 0.0);
            EXPECT_EQ(steps[1]->shownContentOpacity(), 0.5); // upcoming until the change moves on
            w.anim.advance(ms / 2);
            EXPECT_GT(first->changeProgress(), 0.0);
            EXPECT_LT(first->changeProgress(), 1.0);
            // The connector eases along with the step, so half way it has not yet reached the
            // success colour.
            EXPECT_NE(connector->shownColor(), QColor(ui::tones::success));
            w.anim.advance(ms / 2);
            EXPECT_EQ(first->changeProgress(), 1.0);
            EXPECT_EQ(first->shownBackground(), ui::withOpacity(ui::tones::success, 0.08));
            EXPECT_EQ(steps[1]->shownContentOpacity(), 1.0);
            EXPECT_EQ(connector->shownColor(), QColor(ui::tones::success));
            // The new active step's mark pulses 0.3 ↔ 1, 1500 ms each way; the done one's does not.
            ASSERT_NE(steps[1]->pulse(), nullptr);
            EXPECT_TRUE(steps[1]->pulse()->isRunning());
            EXPECT_EQ(first->pulse(), nullptr);
            // The pulse began with the step change, 300 ms ago, so 1200 ms more complete its first
            // 1500 ms stroke at full opacity. The next 1500 ms bring it back to 0.3.
            w.anim.advance(1500 - ms);
            EXPECT_NEAR(steps[1]->pulseDotOpacity(), 1.0, 1e-9);
            w.anim.advance(1500);
            EXPECT_NEAR(steps[1]->pulseDotOpacity(), 0.3, 1e-9);
            // The 300 ms changes have let go of their timers and the endless pulse alone remains.
            EXPECT_EQ(w.anim.activeTimers(), 1);
        } else {
            auto* dots = collect->findChild<ProgressDots*>();
            ASSERT_NE(dots, nullptr);
            // The index moves at once, while the drawing of the dots follows over the 300 ms.
            EXPECT_EQ(dots->index(), 1);
            EXPECT_EQ(dots->changeProgress(), 0.0);
            w.anim.advance(ms / 2);
            EXPECT_GT(dots->changeProgress(), 0.0);
            EXPECT_LT(dots->changeProgress(), 1.0);
            w.anim.advance(ms / 2);
            EXPECT_EQ(dots->changeProgress(), 1.0);
            EXPECT_EQ(dots->barColor(0), QColor(ui::tones::success));
            EXPECT_EQ(w.anim.activeTimers(), 0);
        }
        delete collect;
        EXPECT_EQ(w.anim.activeTimers(), 0);
    }
}

TEST(TenderTileMotion, ASelectionChangeEasesTheFrameOver200MsIntoItsRest)
{
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce);
        PaymentWorld world;
        world.fillCart();
        MotionWindow w(1280, reduce);
        auto* pay = mount<PaymentPane>(world, w);
        pay->cashButton()->click();
        world.settle();
        // Part in cash, so the card has something left to cover.
        world.orders->add(oev::UpdateTender{world.tab().payment.tenders.at(0).id, 50});
        world.settle();
        pay->cardButton()->click(); // the card is selected now, the cash tile leaves its selection
        world.settle();
        // The expectations below take the cash tile as the first of the two, in the order the
        // tenders were added.
        ASSERT_EQ(pay->tiles().size(), 2u);
        TenderTile* cash = pay->tiles()[0];
        // frame() is where the tile is going and shownFrame() is what it draws now. The test
        // watches the second one reach the first.
        const TenderTile::Frame rest = cash->frame();
        EXPECT_EQ(rest.background, QColor(Qt::transparent));
        // With motion reduced the tile must stand in its resting frame straight away, so there is
        // no way between to look at.
        if (reduce) {
            EXPECT_EQ(cash->shownFrame(), rest);
            EXPECT_EQ(w.anim.activeTimers(), 0);
            continue;
        }
        // It starts from the selected frame.
        EXPECT_EQ(cash->shownFrame().border, ui::Ctx::colorScheme(cash).primary);
        EXPECT_DOUBLE_EQ(cash->shownFrame().borderWidth, 1.3);
        // Half of the 200 ms: the border has to be strictly between 1.3 and 0.7, so a jump to
        // either end would fail.
        w.anim.advance(200 / 2);
        EXPECT_LT(cash->shownFrame().borderWidth, 1.3);
        EXPECT_GT(cash->shownFrame().borderWidth, 0.7);
        w.anim.advance(200 / 2);
        EXPECT_EQ(cash->shownFrame(), rest);
        EXPECT_EQ(cash->height(), rest.height);
        EXPECT_EQ(w.anim.activeTimers(), 0);
    }
}

TEST(TenderTileMotion, TheRegularFrameEasesIntoTheCompactOneHeightAndSpacingIncluded)
{
    MotionWindow w(1280);
    auto* host = new QWidget(&w.window);
    auto* l = new QVBoxLayout(host);
    auto make = [&](bool compact) {
        TenderTile::Config c;
        c.method = kCash;
        c.amount = 10;
        c.compact = compact;
        c.height = compact ? 52 : 60;
        auto* t = new TenderTile(c, host);
        l->addWidget(t);
        return t;
    };
    // This tile only lends its frame as the starting point. The compact one below is the tile that
    // moves.
    const TenderTile::Frame regular = make(false)->frame();
    TenderTile* compact = make(true);
    host->show();
    // The compact tile takes on the regular frame at once, before a first frame of the clock, so
    // it is 60 high with a 16 px margin and shows no flash of its final form.
    compact->animateFrom(regular);
    EXPECT_EQ(compact->height(), 60);
    EXPECT_EQ(compact->layout()->contentsMargins().left(), 16);
    // It passes through the heights between, never outside them.
    bool between = false;
    for (int ms = 0; ms < 200; ms += 10) {
        w.anim.advance(10);
        EXPECT_GE(compact->height(), 52);
        EXPECT_LE(compact->height(), 60);
        // Remembers whether a height strictly between 52 and 60 was seen. The bounds alone would
        // also hold for a tile that jumped from one to the other.
        between = between || (compact->height() > 52 && compact->height() < 60);
    }
    EXPECT_TRUE(between);
    const TenderTile::Frame rest = compact->frame();
    EXPECT_EQ(compact->shownFrame(), rest);
    EXPECT_EQ(compact->height(), 52);
    EXPECT_EQ(compact->layout()->contentsMargins().left(), rest.padStart);
    EXPECT_EQ(compact->layout()->spacing(), rest.gap);
    EXPECT_LT(rest.padStart, regular.padStart); // the compact form is tighter
    EXPECT_EQ(w.anim.activeTimers(), 0);
}

TEST(TenderTileMotion, APendingCardsSpinnerTurnsUntilTheCardIsAnswered)
{
    PaymentWorld world;
    world.fillCart();
    world.orders->add(oev::AddTender{kCard, 80.50, QStringLiteral("k1")});
    world.orders->add(oev::UpdateTenderStatus{QStringLiteral("k1"), TenderStatus::pending, {}, {}, {}, {}});
    MotionWindow w(1280);
    auto* pay = mount<PaymentPane>(world, w);
    w.anim.advance(1000);
    auto spinners = pay->findChildren<QWidget*>(QStringLiteral("tenderSpinner"));
    // An empty list would let the count below pass with 0 timers.
    ASSERT_FALSE(spinners.isEmpty());
    // One timer for each spinner and none besides: the rest of the pane is still.
    EXPECT_EQ(w.anim.activeTimers(), spinners.size());
    world.orders->add(oev::UpdateTenderStatus{QStringLiteral("k1"), TenderStatus::approved, QStringLiteral("u"), {}, {}, {}});
    world.settle();
    EXPECT_TRUE(pay->findChildren<QWidget*>(QStringLiteral("tenderSpinner")).isEmpty());
    w.anim.advance(200); // the tile's frame eases to green
    EXPECT_EQ(w.anim.activeTimers(), 0);
}

TEST(CancelMotion, TheRefundButtonEasesIntoItsBusyLookAndItsSpinnerStopsWithTheDialog)
{
    PaymentWorld world;
    // An approved card with its uuid gives the dialog a payment to reverse. Without a uuid it
    // would go straight to success and never show the busy look.
    approvedCardThenCash(world, true);
    MotionWindow w(1280);
    // A terminal container that never answers keeps the dialog processing.
    world.env->nearPay = std::make_shared<NearPayBloc>(world.terminal, [](const QString&, TenderStatus) {}, world.time);
    // Done before the dialog opens, so the refund meets a closed container and stays in the
    // processing phase for as long as the test needs.
    world.env->nearPay->close();
    auto* dialog = showCancelPaymentDialog(&w.window, world.env, world.tab(), [](auto) {});
    world.settle();
    w.anim.advance(300); // in place
    dialog->refundButton()->click();
    world.settle();
    ASSERT_EQ(dialog->phase(), CancelPaymentDialog::Phase::processing);
    auto* refund = qobject_cast<ui::AppToneButton*>(dialog->refundButton());
    ASSERT_NE(refund, nullptr);
    EXPECT_FALSE(refund->isEnabled());
    // The button is already disabled, but its look starts from the enabled one and falls to 0 over
    // 150 ms, checked after 75 and again after 150.
    EXPECT_EQ(refund->enabledShare(), 1.0); // from the enabled look of the footer before
    w.anim.advance(150 / 2);
    EXPECT_GT(refund->enabledShare(), 0.0);
    EXPECT_LT(refund->enabledShare(), 1.0);
    w.anim.advance(150 / 2);
    EXPECT_EQ(refund->enabledShare(), 0.0);
    // Its spinner turns while the refund runs, and nothing else does.
    ASSERT_NE(refund->spinner(), nullptr);
    EXPECT_TRUE(refund->spinner()->isRunning());
    EXPECT_EQ(w.anim.activeTimers(), 1);
    // While the reversal runs a tap beside it starts no exit.
    ui::ModalRoute* route = ui::ModalNavigator::of(&w.window)->top();
    // The barrier is ignored during the reversal, and the depth stays 1. The pop() below comes
    // from code and does close the dialog.
    route->tapBarrier();
    EXPECT_FALSE(route->isClosing());
    EXPECT_EQ(ui::ModalNavigator::of(&w.window)->depth(), 1);
    ui::ModalNavigator::of(&w.window)->pop();
    // The exit's whole 250 ms. After it the dialog is gone, and the spinner, which would otherwise
    // turn for ever, has to have released its timer.
    w.anim.advance(250);
    tavrin::testing::settle();
    EXPECT_EQ(w.anim.activeTimers(), 0);
    w.anim.advance(1000);
}

TEST(CancelMotion, TheCentredDialogRisesAndFadesInOver300Ms)
{
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce);
        PaymentWorld world;
        approvedCardThenCash(world, true);
        MotionWindow w(1280, reduce);
        auto* dialog = showCancelPaymentDialog(&w.window, world.env, world.tab(), [](auto) {});
        ASSERT_NE(dialog->entry(), nullptr);
        ui::ModalRoute* route = ui::ModalNavigator::of(&w.window)->top();
        QWidget* panel = route->panel();
        // A panel without an effect is drawn fully opaque, so a missing effect counts as 1.0.
        auto opacity = [&] {
            auto* e = qobject_cast<QGraphicsOpacityEffect*>(panel->graphicsEffect());
            return e ? e->opacity() : 1.0;
        };
        // Finds the resting place in mid-flight: relayout puts the panel there, its y is read, and
        // the panel goes back to where it was. Without the move back the measuring itself would
        // end the rise.
        auto restY = [&] {
            const QPoint at = panel->pos();
            route->relayout();
            const int y = panel->y();
            panel->move(at);
            return y;
        };
        if (!reduce) {
            // The dialog starts 40 px below its place and wholly transparent, with the clock not
            // yet moved.
            EXPECT_EQ(panel->y(), restY() + 40);
            EXPECT_EQ(opacity(), 0.0);
            w.anim.advance(300 / 2);
            EXPECT_GT(panel->y(), restY());
            EXPECT_LT(panel->y(), restY() + 40);
            EXPECT_GT(opacity(), 0.5); // easing out: most of the way at half time
            w.anim.advance(300 / 2);
        }
        EXPECT_TRUE(dialog->entry()->isFinished());
        EXPECT_EQ(panel->y(), restY());
        // The opacity effect is taken off once the fade is over and not just left at 1.
        EXPECT_EQ(panel->graphicsEffect(), nullptr);
        EXPECT_EQ(w.anim.activeTimers(), 0);
        ui::ModalNavigator::of(&w.window)->pop();
        tavrin::testing::settle();
    }
}

TEST(CancelMotion, TheCancelledBadgeSpringsInWhenThePhaseBecomesSuccess)
{
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce);
        PaymentWorld world;
        approvedCardThenCash(world, false); // nothing to reverse: straight to success
        MotionWindow w(1280, reduce);
        auto* dialog = showCancelPaymentDialog(&w.window, world.env, world.tab(), [](auto) {});
        world.settle();
        // The badge does not exist before the success phase, so its spring can't have been used up
        // unseen.
        EXPECT_EQ(dialog->cancelledBadge(), nullptr);
        dialog->refundButton()->click();
        world.settle();
        ASSERT_EQ(dialog->phase(), CancelPaymentDialog::Phase::success);
        IconBadge* badge = dialog->cancelledBadge();
        ASSERT_NE(badge, nullptr);
        if (reduce) {
            EXPECT_EQ(badge->discScale(), 1.0);
            EXPECT_EQ(w.anim.activeTimers(), 0);
            continue;
        }
        EXPECT_EQ(badge->discScale(), 0.0);
        // Stops 1 ms short of the 350 ms: the spring must still be running there and be done on
        // the next millisecond.
        w.anim.advance(350 - 1);
        EXPECT_TRUE(badge->spring()->isRunning());
        w.anim.advance(1);
        EXPECT_EQ(badge->discScale(), 1.0);
        EXPECT_EQ(w.anim.activeTimers(), 0);
    }
}

using tavrin::pos::testing::flushDeletes;
using tavrin::pos::testing::panelOpacity;
using tavrin::pos::testing::restOf;

TEST(CancelMotion, TheDialogLeavesWithItsExitAndAnswersOnlyOnceItIsGone)
{
    enum class Way { back, continuePaying, barrier };
    struct Case {
        int width;
        Way way;
        // Empty where the barrier was tapped: the dialog then closes with no choice made, which is
        // a different answer from `back`.
        std::optional<CancelDialogResult> expected;
    };
    const Case cases[] = {
        {600, Way::back, CancelDialogResult::back},
        {600, Way::barrier, std::nullopt},
        {1280, Way::continuePaying, CancelDialogResult::continuePaying},
        {1280, Way::barrier, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " " << int(c.way));
        const bool sheet = c.width < 640;
        PaymentWorld world;
        approvedCardThenCash(world, true);
        MotionWindow w(c.width);
        // Collects every answer given, so a second one would show up as well as a missing one.
        std::vector<std::optional<CancelDialogResult>> results;
        auto* dialog = showCancelPaymentDialog(&w.window, world.env, world.tab(), [&](auto r) { results.push_back(r); });
        world.settle();
        // The sheet rises on the dialog's own clock, not on the kit's wall-time slide.
        ui::ModalRoute* route = ui::ModalNavigator::of(&w.window)->top();
        for (auto* a : route->findChildren<QVariantAnimation*>())
            EXPECT_EQ(a->state(), QAbstractAnimation::Stopped);
        // The entry's full length, 350 ms for the sheet and 300 ms for the centred dialog, so the
        // exit below starts from the resting place.
        w.anim.advance(sheet ? 350 : 300);
        QPointer<ui::ModalRoute> guard(route);
        QWidget* panel = route->panel();
        const QRect rest = restOf(route);
        ASSERT_EQ(panel->geometry(), rest);
        const double barrier = route->barrierColor().alphaF();
        switch (c.way) {
        case Way::back: dialog->backButton()->click(); break;
        case Way::continuePaying: dialog->continueButton()->click(); break;
        case Way::barrier: route->tapBarrier(); break;
        }
        EXPECT_TRUE(route->isClosing());
        // The navigator lets go of the route as soon as the exit begins, though the panel is still
        // on the screen. The answer is held back until the panel has left.
        EXPECT_EQ(ui::ModalNavigator::of(&w.window)->depth(), 0);
        EXPECT_TRUE(results.empty());
        const int out = sheet ? 250 : 250;
        w.anim.advance(out / 2);
        EXPECT_GT(panel->y(), rest.y());
        // The sheet slides towards the window's bottom edge, while the centred dialog goes down by
        // at most 40 px and fades.
        EXPECT_LT(panel->y(), sheet ? w.window.height() : rest.y() + 40);
        if (!sheet) {
            EXPECT_GT(panelOpacity(panel), 0.0);
            EXPECT_LT(panelOpacity(panel), 1.0);
        }
        EXPECT_GT(route->barrierColor().alphaF(), 0.0);
        EXPECT_LT(route->barrierColor().alphaF(), barrier);
        // Nothing done on the way out changes the answer or closes anything else.
        route->tapBarrier();
        dialog->backButton()->click();
        EXPECT_TRUE(results.empty());
        EXPECT_TRUE(route->isClosing());
        // 250 - 125 - 1 = 124 ms, which brings the exit to 249 ms. No answer may have come by
        // then; the next millisecond brings it.
        w.anim.advance(out - out / 2 - 1);
        EXPECT_TRUE(results.empty());
        w.anim.advance(1);
        ASSERT_EQ(results.size(), 1u);
        // The late click on `back` made during the exit must not have replaced the first choice.
        EXPECT_EQ(results[0], c.expected);
        if (sheet) {
            EXPECT_GE(panel->y(), w.window.height()); // all the way below the edge
        }
        flushDeletes();
        // The route is freed by a deferred delete, so the guard is read after the deletes have
        // been flushed.
        EXPECT_TRUE(guard.isNull());
        EXPECT_EQ(w.anim.activeTimers(), 0);
        EXPECT_EQ(results.size(), 1u);
    }
}

TEST(CancelMotion, WithReducedMotionTheDialogClosesAndAnswersAtOnce)
{
    for (const int width : {600, 1280}) {
        SCOPED_TRACE(width);
        PaymentWorld world;
        approvedCardThenCash(world, true);
        MotionWindow w(width, true);
        std::vector<std::optional<CancelDialogResult>> results;
        auto* dialog = showCancelPaymentDialog(&w.window, world.env, world.tab(), [&](auto r) { results.push_back(r); });
        world.settle();
        ui::ModalRoute* route = ui::ModalNavigator::of(&w.window)->top();
        dialog->backButton()->click();
        // Popped and answered within the click itself, with no time passing on the clock.
        EXPECT_TRUE(route->isPopped());
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], CancelDialogResult::back);
        EXPECT_EQ(w.anim.activeTimers(), 0);
        flushDeletes();
    }
}

TEST(CancelMotion, AClosureDuringTheEntryLeavesFromWhereTheDialogStands)
{
    for (const int width : {600, 1280}) {
        SCOPED_TRACE(width);
        const bool sheet = width < 640;
        PaymentWorld world;
        approvedCardThenCash(world, true);
        MotionWindow w(width);
        std::vector<std::optional<CancelDialogResult>> results;
        auto* dialog = showCancelPaymentDialog(&w.window, world.env, world.tab(), [&](auto r) { results.push_back(r); });
        world.settle();
        ui::ModalRoute* route = ui::ModalNavigator::of(&w.window)->top();
        QPointer<ui::ModalRoute> guard(route);
        QWidget* panel = route->panel();
        const QRect rest = restOf(route);
        // 100 ms into an entry of 300 or 350 ms, so the panel is still below its place.
        w.anim.advance(100);
        const int y = panel->y();
        const double opacity = panelOpacity(panel);
        ASSERT_GT(y, rest.y()); // still on its way in
        route->tapBarrier();
        EXPECT_FALSE(dialog->entry()->isRunning());
        // The exit takes over from the panel's present place and opacity. Finishing the entry
        // first would make the dialog leap up before it sank.
        EXPECT_EQ(panel->y(), y); // no jump to its resting place first
        EXPECT_DOUBLE_EQ(panelOpacity(panel), opacity);
        w.anim.advance(16);
        EXPECT_GE(panel->y(), y); // and from there only down
        if (!sheet) {
            EXPECT_LE(panelOpacity(panel), opacity);
        }
        // With the 16 ms before it this covers the whole 250 ms exit, although the exit started
        // from half way in.
        w.anim.advance(sheet ? 250 : 250);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], std::nullopt);
        flushDeletes();
        EXPECT_TRUE(guard.isNull());
        EXPECT_EQ(w.anim.activeTimers(), 0);
    }
}

TEST(CancelMotion, AnOwnerGoneDuringTheExitIsNeitherAnsweredNorCrashedInto)
{
    // The collection pane that asked goes while the dialog leaves: its collection is not touched.
    {
        PaymentWorld world;
        approvedCardThenCash(world, true);
        MotionWindow w(1280);
        auto* collect = mount<PaymentCollectionPane>(world, w);
        collect->backLink()->click();
        world.settle();
        ui::ModalRoute* route = ui::ModalNavigator::of(&w.window)->top();
        ASSERT_NE(route, nullptr);
        QPointer<ui::ModalRoute> guard(route);
        auto* dialog = route->findChild<CancelPaymentDialog*>();
        ASSERT_NE(dialog, nullptr);
        w.anim.advance(300);
        const PosViewMode mode = world.tab().viewMode;
        // The test rests on this: only if the tab isn't in the payment view already can the
        // unchanged mode at the end show that the answer was not acted on.
        ASSERT_NE(mode, PosViewMode::payment);
        dialog->backButton()->click();
        w.anim.advance(250 / 2);
        // 125 ms into the exit the pane that opened the dialog goes, while the dialog is still due
        // to answer. The remaining time then runs out with nobody left to receive it.
        delete collect;
        w.anim.advance(250);
        world.settle();
        flushDeletes();
        EXPECT_TRUE(guard.isNull());
        EXPECT_EQ(world.tab().viewMode, mode); // "back" would have paused the collection
    }
    // The whole window goes mid-exit, its clock running on.
    {
        PaymentWorld world;
        approvedCardThenCash(world, true);
        // Declared outside the window, unlike in MotionWindow, because it has to run on after the
        // window is gone.
        tavrin::testing::FakeTime anim;
        auto w = std::make_unique<Window>(600);
        w->kit.setTimeSource(&anim, &anim);
        w->kit.setReduceMotion(false);
        int answers = 0;
        auto* dialog = showCancelPaymentDialog(&w->window, world.env, world.tab(), [&](auto) { ++answers; });
        anim.advance(350);
        dialog->continueButton()->click();
        anim.advance(250 / 2);
        // Destroys the window with the dialog half way out. Time then passes the exit's end, and
        // neither an answer nor a timer may be left from it.
        w.reset();
        anim.advance(250);
        flushDeletes();
        EXPECT_EQ(answers, 0);
        EXPECT_EQ(anim.activeTimers(), 0);
    }
}

} // namespace
} // namespace tavrin::pos::payment
