/*
 * Checks how the main window is sized, placed and limited, from plain arithmetic up to a shown
 * window. centredFrame takes display rectangles as values, so no real screens are needed.
 * applyFrame sets position, size and limits on a window from the same kind of list, and initialize
 * is a coroutine that also settles title, flags and state before the window is visible.
 */
#include "core/helpers/window_manager_handler.h"
#include "await_support.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QMainWindow>
#include <gtest/gtest.h>

using namespace tavrin;
using Screen = WindowManagerHandler::Display;

TEST(WindowManagerHandler, CentresOnTheDisplayHoldingThePointer)
{
    const Screen left{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)};
    const Screen right{QRect(1920, 0, 2560, 1440), QRect(1920, 25, 2560, 1415)};
    const Screen small{QRect(0, 0, 1280, 800), QRect(0, 30, 1280, 770)};
    const QSize size(1400, 950);
    struct Case {
        const char* name;
        QList<Screen> displays;
        int primary;
        QPoint cursor;
        QRect expected;
    };
    // Centring uses the visible area, not the full geometry. On the second display x = 1920 +
    // (2560 - 1400) / 2 = 2500 and y = 25 + (1415 - 950) / 2 = 257.5, expected as 258. A side that
    // does not fit is first cut to the visible area, as with 950 down to 873.
    const std::vector<Case> cases{
        {"pointer on the first", {left, right}, 0, {100, 100}, QRect(QPoint(260, 45), size)},
        {"pointer on the second", {left, right}, 0, {3000, 700}, QRect(QPoint(2500, 258), size)},
        {"pointer on no display: the primary", {left, right}, 1, {-500, -500}, QRect(QPoint(2500, 258), size)},
        {"display smaller than the window: its whole visible area", {small}, 0, {10, 10}, QRect(0, 30, 1280, 770)},
        {"a 1440 x 900 display with a panel: the height yields", {Screen{QRect(0, 0, 1440, 900), QRect(0, 27, 1440, 873)}}, 0,
         {5, 5}, QRect(20, 27, 1400, 873)},
        {"no display at all", {}, 0, {0, 0}, QRect(QPoint(0, 0), size)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowManagerHandler::centredFrame(size, c.displays, c.primary, c.cursor), c.expected);
    }
}

TEST(WindowManagerHandler, TheFrameAndItsLimitsStayWithinTheVisibleArea)
{
    struct Case {
        const char* name;
        QRect available;
        QRect frame;
        QSize minimum;
    };
    // The minimum is 1300 x 900 cut to the frame, so a frame of 1400 x 873 gives 1300 x 873. A
    // minimum left at 900 would force the window taller than the visible area.
    const std::vector<Case> cases{
        {"room for the whole window", QRect(0, 0, 1920, 1040), QRect(260, 45, 1400, 950), QSize(1300, 900)},
        {"a laptop screen under a panel", QRect(0, 27, 1440, 873), QRect(20, 27, 1400, 873), QSize(1300, 873)},
        {"a small screen", QRect(0, 0, 1024, 700), QRect(0, 0, 1024, 700), QSize(1024, 700)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMainWindow window;
        WindowManagerHandler::applyFrame(&window, {Screen{c.available, c.available}}, 0, c.available.center());
        EXPECT_EQ(QRect(window.pos(), window.size()), c.frame);
        EXPECT_EQ(window.minimumSize(), c.minimum);
        EXPECT_EQ(window.maximumSize(), QSize(1920, 1080));
        // The maximum stays 1920 x 1080 even on the small screens, so this oversized request stops
        // there.
        window.resize(4000, 3000);
        EXPECT_EQ(window.size(), QSize(1920, 1080));
    }
}

TEST(WindowManagerHandler, AppliesTitleSizeLimitsAndShows)
{
    QMainWindow window;
    window.setWindowTitle("Something else");
    // A state and a flag that initialize has to undo. On a fresh window the checks for them would
    // pass even if it did nothing.
    window.setWindowState(Qt::WindowMaximized);
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);

    QCoro::waitFor(WindowManagerHandler::initialize(&window));

    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Tavrin");
    EXPECT_FALSE(window.windowFlags() & Qt::FramelessWindowHint) << "the normal title bar";
    EXPECT_FALSE(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
    // Within the test screen's visible area, whatever its size.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window.size(), QSize(1400, 950).boundedTo(available.size()));
    EXPECT_TRUE(available.contains(QRect(window.pos(), window.size()))) << "the window is on the screen";
    EXPECT_EQ(window.minimumSize(), QSize(1300, 900).boundedTo(window.size()));
    EXPECT_EQ(window.maximumSize(), QSize(1920, 1080));
    window.close();
}

TEST(WindowManagerHandler, NoWindowFailsThePhase)
{
    EXPECT_TRUE(tavrin::testing::throwsWhenAwaited<std::invalid_argument>(WindowManagerHandler::initialize(nullptr)));
}
