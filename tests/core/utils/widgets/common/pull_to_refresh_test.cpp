#include "core/utils/widgets/common/pull_to_refresh.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

using namespace tavrin::ui;

namespace {

// Counts the taps it is given, as a card does: a release on itself after a press.
class TapTarget : public QWidget {
public:
    using QWidget::QWidget;
    int taps = 0;
    int releases = 0;
    // Takes touch points itself, so Qt makes no mouse events of them.
    void takeTouch()
    {
        setAttribute(Qt::WA_AcceptTouchEvents);
        m_touch = true;
    }

protected:
    bool event(QEvent* e) override
    {
        if (m_touch && (e->type() == QEvent::TouchBegin || e->type() == QEvent::TouchUpdate || e->type() == QEvent::TouchEnd)) {
            e->accept();
            return true;
        }
        return QWidget::event(e);
    }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        ++releases;
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            ++taps;
    }

private:
    bool m_touch = false;
};

struct Scrolling {
    QScrollArea area;
    QVBoxLayout* column = nullptr;
    TapTarget* card = nullptr;
    int refreshes = 0;
    PullToRefresh* pull = nullptr;

    explicit Scrolling(bool endsAtOnce = true)
    {
        auto* content = new QWidget;
        column = new QVBoxLayout(content);
        card = new TapTarget(content);
        card->setFixedHeight(120);
        column->addWidget(card);
        column->addSpacing(2000);
        area.setWidgetResizable(true);
        area.setWidget(content);
        area.resize(300, 400);
        area.show();
        QApplication::processEvents();
        pull = new PullToRefresh(&area, {[this] { ++refreshes; }, PullToRefresh::kThresholdPx, endsAtOnce});
    }

    void send(QEvent::Type type, double y, Qt::MouseButtons buttons)
    {
        const QPointF local(40, 30 + y);
        QMouseEvent e(type, local, card->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(card, &e);
    }
    // A press on the card, moved down `dy` in a few steps, released.
    void drag(double dy)
    {
        send(QEvent::MouseButtonPress, 0, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            send(QEvent::MouseMove, dy * i / 4, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, dy, Qt::NoButton);
    }
    // `notches` of a plain mouse wheel turned away from the user (the content moves down).
    void wheelUp(int notches)
    {
        for (int i = 0; i < notches; ++i) {
            const QPointF at(40, 40);
            QWheelEvent e(at, area.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(area.viewport(), &e);
        }
    }
};

} // namespace

TEST(PullToRefreshTest, ADragDownAtTheTopRefreshesOnceFromTheThreshold)
{
    struct Case {
        double dy;
        int refreshes;
    };
    const Case cases[] = {
        {0, 0},
        {PullToRefresh::kThresholdPx - 1, 0},
        {PullToRefresh::kThresholdPx, 1},
        {PullToRefresh::kThresholdPx * 4, 1},
        {-PullToRefresh::kThresholdPx * 2, 0}, // up, not down
    };
    for (const Case& c : cases) {
        Scrolling s;
        s.drag(c.dy);
        EXPECT_EQ(s.refreshes, c.refreshes) << c.dy;
        // The refresh ends with the call: nothing is left on screen.
        EXPECT_FALSE(s.pull->indicator()->isVisible()) << c.dy;
        EXPECT_FALSE(s.pull->isRefreshing());
    }
}

TEST(PullToRefreshTest, TheIndicatorFollowsThePullUntilRelease)
{
    Scrolling s;
    s.send(QEvent::MouseButtonPress, 0, Qt::LeftButton);
    s.send(QEvent::MouseMove, 30, Qt::LeftButton);
    EXPECT_TRUE(s.pull->indicator()->isVisible());
    EXPECT_DOUBLE_EQ(s.pull->pulled(), 30);
    const int halfway = s.pull->indicator()->y();
    s.send(QEvent::MouseMove, 60, Qt::LeftButton);
    EXPECT_GT(s.pull->indicator()->y(), halfway);
    s.send(QEvent::MouseButtonRelease, 60, Qt::NoButton);
    EXPECT_EQ(s.refreshes, 0);
    EXPECT_FALSE(s.pull->indicator()->isVisible());
}

TEST(PullToRefreshTest, NothingWhenTheContentIsNotAtItsTop)
{
    Scrolling s;
    s.area.verticalScrollBar()->setValue(500);
    s.drag(PullToRefresh::kThresholdPx * 3);
    EXPECT_EQ(s.refreshes, 0);
    EXPECT_FALSE(s.pull->indicator()->isVisible());
    // The wheel scrolls the content back up; reaching the top is no pull.
    s.wheelUp(3);
    EXPECT_LT(s.area.verticalScrollBar()->value(), 500);
    EXPECT_GT(s.area.verticalScrollBar()->value(), 0);
    EXPECT_EQ(s.refreshes, 0);
    // Off, a pull at the top does nothing either.
    s.area.verticalScrollBar()->setValue(0);
    s.pull->setEnabled(false);
    s.drag(PullToRefresh::kThresholdPx * 2);
    s.wheelUp(5);
    EXPECT_EQ(s.refreshes, 0);
}

TEST(PullToRefreshTest, TheWheelPushedOnAtTheTopRefreshesOnce)
{
    Scrolling s;
    // Two notches (48 px) fall short of 64.
    s.wheelUp(2);
    EXPECT_EQ(s.refreshes, 0);
    EXPECT_TRUE(s.pull->indicator()->isVisible());
    EXPECT_DOUBLE_EQ(s.pull->pulled(), 2 * PullToRefresh::kWheelNotchPx);
    s.wheelUp(1);
    EXPECT_EQ(s.refreshes, 1);
    EXPECT_FALSE(s.pull->indicator()->isVisible());
    // The count starts again after a refresh.
    s.wheelUp(2);
    EXPECT_EQ(s.refreshes, 1);
    // A turn the other way drops a pull left short.
    const QPointF at(40, 40);
    QWheelEvent down(at, s.area.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(s.area.viewport(), &down);
    EXPECT_FALSE(s.pull->indicator()->isVisible());
    s.area.verticalScrollBar()->setValue(0);
    s.wheelUp(2);
    EXPECT_EQ(s.refreshes, 1);
}

TEST(PullToRefreshTest, AWaitedRefreshKeepsTheIndicatorAndTakesNoSecondPullUntilItEnds)
{
    Scrolling s(false);
    s.drag(PullToRefresh::kThresholdPx * 2);
    EXPECT_EQ(s.refreshes, 1);
    EXPECT_TRUE(s.pull->isRefreshing());
    EXPECT_TRUE(s.pull->indicator()->isVisible());
    s.drag(PullToRefresh::kThresholdPx * 2);
    s.wheelUp(4);
    EXPECT_EQ(s.refreshes, 1);
    s.pull->endRefresh();
    EXPECT_FALSE(s.pull->indicator()->isVisible());
    s.drag(PullToRefresh::kThresholdPx * 2);
    EXPECT_EQ(s.refreshes, 2);
}

TEST(PullToRefreshTest, APullIsNoTapOnTheCardUnderIt)
{
    Scrolling s;
    // A plain click still reaches the card.
    s.drag(0);
    EXPECT_EQ(s.card->taps, 1);
    s.drag(PullToRefresh::kThresholdPx * 2);
    EXPECT_EQ(s.refreshes, 1);
    EXPECT_EQ(s.card->taps, 1);
    // A short pull that refreshes nothing is no tap either.
    s.drag(PullToRefresh::kSlopPx * 3);
    EXPECT_EQ(s.card->taps, 1);
    // Yet the card heard every release, so nothing stays pressed.
    EXPECT_EQ(s.card->releases, 3);
    EXPECT_EQ(PullToRefresh::of(&s.area), s.pull);
}

TEST(PullToRefreshTest, AButtonPulledFromComesUpWithoutAClick)
{
    Scrolling s;
    auto* button = new QPushButton(QStringLiteral("Pick up"));
    button->setFixedHeight(160);
    s.column->insertWidget(0, button);
    QApplication::processEvents();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    // Pressed and pulled down within the button, released still on it.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(40, 10));
    const QPointF end(40, 10 + PullToRefresh::kThresholdPx + 4);
    QMouseEvent move(QEvent::MouseMove, end, button->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &move);
    QTest::mouseRelease(button, Qt::LeftButton, {}, end.toPoint());
    EXPECT_EQ(s.refreshes, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isDown());
    // A plain click still clicks.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(clicks, 1);
}

// A finger on a touch screen: the same pull, as touch points, whether the widget under it takes
// them or Qt makes mouse events of them.
TEST(PullToRefreshTest, AFingerPulledDownAtTheTopRefreshesOnce)
{
    static QPointingDevice* screen = QTest::createTouchDevice();
    struct Case {
        bool cardTakesTouch;
        int dy;
        int refreshes;
    };
    for (const Case c : {Case{false, PullToRefresh::kThresholdPx - 10, 0}, Case{false, PullToRefresh::kThresholdPx + 10, 1},
                         Case{true, PullToRefresh::kThresholdPx - 10, 0}, Case{true, PullToRefresh::kThresholdPx + 10, 1}}) {
        SCOPED_TRACE(c.cardTakesTouch ? "the card takes touch" : "mouse made of touch");
        Scrolling s;
        if (c.cardTakesTouch)
            s.card->takeTouch();
        s.area.window()->activateWindow();
        QWidget* viewport = s.area.viewport();
        const QPoint from(60, 20);
        QTest::touchEvent(viewport, screen).press(0, from, viewport);
        QTest::touchEvent(viewport, screen).move(0, from + QPoint(0, c.dy / 2), viewport);
        QTest::touchEvent(viewport, screen).move(0, from + QPoint(0, c.dy), viewport);
        QTest::touchEvent(viewport, screen).release(0, from + QPoint(0, c.dy), viewport);
        QApplication::processEvents();
        EXPECT_EQ(s.refreshes, c.refreshes) << c.dy;
        EXPECT_FALSE(s.pull->indicator()->isVisible());
    }
}
