#include "closing_fixture.h"

#include "features/point_of_sale/view/closing/closing_motion.h"
#include "features/point_of_sale/view/payment/payment_motion.h"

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
        kit.setTimeSource(&anim, &anim);
        kit.setReduceMotion(reduce);
    }
};

// The opacity the button is drawn at: its effect's, or full without one.
double drawnOpacity(QWidget* w)
{
    auto* e = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
    return e && e->isEnabled() ? e->opacity() : 1.0;
}

TEST_F(ClosingTest, ARefusedCloseSessionFadesTo40PercentAndBack)
{
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce);
        openSession();
        dio->answers.append(backendSummary());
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
        QTest::keyClicks(page->cashField(), QStringLiteral("340.50"));
        ASSERT_FALSE(close->isEnabled());
        const int ms = CloseSessionSummaryPage::kFooterFadeMs;
        if (reduce) {
            EXPECT_DOUBLE_EQ(drawnOpacity(close), 0.4);
            EXPECT_EQ(w.anim.activeTimers(), 0);
        } else {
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
        EXPECT_EQ(drawnOpacity(close), 1.0);
        modal->close();
        settle();
    }
}

TEST_F(ClosingTest, TheCashInOutChevronTurnsAQuarterIn200Ms)
{
    openSession();
    dio->answers.append(backendSummary());
    MotionWindow w(1280);
    CloseSessionModal* modal = open(w.window);
    ASSERT_NE(modal, nullptr);
    auto* chevron = modal->findChild<TurnChevron*>(QStringLiteral("cashInOutChevron"));
    ASSERT_NE(chevron, nullptr);
    QWidget* row = chevron->parentWidget();
    while (row && row->objectName() != QLatin1String("cashInOutRow"))
        row = row->parentWidget();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(chevron->turn(), 0.0);
    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_TRUE(chevron->expanded());
    EXPECT_EQ(chevron->turn(), 0.0);
    w.anim.advance(TurnChevron::kTurnMs / 2);
    EXPECT_NEAR(chevron->turn(), 45, 1e-6); // halfway on a symmetric curve
    // Closed again mid-turn: it turns back from where it is.
    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_FALSE(chevron->expanded());
    EXPECT_NEAR(chevron->turn(), 45, 1e-6);
    w.anim.advance(TurnChevron::kTurnMs);
    EXPECT_EQ(chevron->turn(), 0.0);
    QTest::mouseClick(row, Qt::LeftButton);
    w.anim.advance(TurnChevron::kTurnMs);
    EXPECT_EQ(chevron->turn(), 90.0);
    EXPECT_EQ(w.anim.activeTimers(), 0);
}

TEST_F(ClosingTest, TheModalRisesIntoItsPlaceAndRestsThere)
{
    struct Case {
        int width;
        bool reduce;
    };
    for (const Case c : {Case{600, false}, Case{1280, false}, Case{600, true}}) {
        SCOPED_TRACE(c.width);
        openSession();
        dio->answers.append(backendSummary());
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
            route->relayout();
            EXPECT_EQ(modal->geometry(), rest);
            EXPECT_EQ(modal->graphicsEffect(), nullptr);
        } else {
            const int startY = modal->y();
            w.anim.advance((narrow ? CloseSessionModal::kSheetInMs : CloseSessionModal::kDialogInMs) / 2);
            const int midY = modal->y();
            EXPECT_LT(midY, startY);
            w.anim.advance(narrow ? CloseSessionModal::kSheetInMs : CloseSessionModal::kDialogInMs);
            const QRect rest = modal->geometry();
            EXPECT_LT(rest.y(), midY);
            route->relayout();
            EXPECT_EQ(modal->geometry(), rest);
            EXPECT_EQ(modal->graphicsEffect(), nullptr); // the dialog's fade leaves no effect behind
            if (narrow) {
                EXPECT_EQ(rest.bottom(), w.window.height() - 1);
            }
        }
        EXPECT_EQ(w.anim.activeTimers(), 0);
        modal->close();
        settle();
    }
}

} // namespace
} // namespace tavrin::pos::closing
