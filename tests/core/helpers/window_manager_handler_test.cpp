#include "core/helpers/window_manager_handler.h"
#include "await_support.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <gtest/gtest.h>

using namespace tavrin;
using Display = WindowManagerHandler::Display;

TEST(WindowManagerHandler, CentresOnTheDisplayHoldingThePointer)
{
    const Display left{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)};
    const Display right{QRect(1920, 0, 2560, 1440), QRect(1920, 25, 2560, 1415)};
    const Display small{QRect(0, 0, 1280, 800), QRect(0, 30, 1280, 770)};
    const QSize size(1400, 950);
    struct Case {
        const char* name;
        QList<Display> displays;
        int primary;
        QPoint cursor;
        QRect expected;
    };
    const std::vector<Case> cases{
        {"pointer on the first", {left, right}, 0, {100, 100}, QRect(QPoint(260, 45), size)},
        {"pointer on the second", {left, right}, 0, {3000, 700}, QRect(QPoint(2500, 258), size)},
        {"pointer on no display: the primary", {left, right}, 1, {-500, -500}, QRect(QPoint(2500, 258), size)},
        {"display smaller than the window: top-left stays on it", {small}, 0, {10, 10}, QRect(QPoint(0, 30), size)},
        {"no display at all", {}, 0, {0, 0}, QRect(QPoint(0, 0), size)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowManagerHandler::centredFrame(size, c.displays, c.primary, c.cursor), c.expected);
    }
}

TEST(WindowManagerHandler, AppliesTitleSizeLimitsAndShows)
{
    QMainWindow window;
    window.setWindowTitle("Something else");
    window.setWindowState(Qt::WindowMaximized);
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);

    QCoro::waitFor(WindowManagerHandler::initialize(&window));

    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Tavrin");
    EXPECT_FALSE(window.windowFlags() & Qt::FramelessWindowHint) << "the normal title bar";
    EXPECT_FALSE(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
    EXPECT_EQ(window.size(), QSize(1400, 950));
    EXPECT_EQ(window.minimumSize(), QSize(1300, 900));
    EXPECT_EQ(window.maximumSize(), QSize(1920, 1080));

    // The user cannot go beyond the limits.
    window.resize(800, 600);
    EXPECT_EQ(window.size(), QSize(1300, 900));
    window.resize(4000, 3000);
    EXPECT_EQ(window.size(), QSize(1920, 1080));
    window.close();
}

TEST(WindowManagerHandler, NoWindowFailsThePhase)
{
    EXPECT_TRUE(tavrin::testing::throwsWhenAwaited<std::invalid_argument>(WindowManagerHandler::initialize(nullptr)));
}
