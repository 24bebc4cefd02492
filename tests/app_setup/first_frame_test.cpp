#include "app_setup/first_frame.h"
#include "support/test_dirs.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <gtest/gtest.h>

using namespace tavrin;
using tavrin::testing::settle;
using tavrin::testing::waitUntil;

TEST(AfterFirstFrame, WaitsForTheWindowsFirstPaintedFrameAndRunsOnce)
{
    QMainWindow window;
    window.resize(400, 300);
    // As at start-up: the window is shown while its first frame is held back.
    window.setUpdatesEnabled(false);
    window.show();
    int runs = 0;
    afterFirstFrame(&window, [&] { ++runs; });
    window.update(); // asks for a frame the held window does not paint
    settle();
    EXPECT_EQ(runs, 0);

    window.setUpdatesEnabled(true);
    window.update();
    ASSERT_TRUE(waitUntil([&] { return runs == 1; }));
    window.repaint();
    settle();
    EXPECT_EQ(runs, 1);
}

TEST(AfterFirstFrame, WithoutAWindowRunsOnTheLoopsNextTurn)
{
    int runs = 0;
    afterFirstFrame(nullptr, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

TEST(AfterFirstFrame, NothingRunsWhenTheWindowGoesFirst)
{
    int runs = 0;
    {
        QMainWindow window;
        window.setUpdatesEnabled(false);
        window.show();
        afterFirstFrame(&window, [&] { ++runs; });
    }
    settle();
    EXPECT_EQ(runs, 0);
}
