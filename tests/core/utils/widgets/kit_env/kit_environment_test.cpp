#include "core/utils/widgets/kit_env/kit_environment.h"

#include "core/time/clock.h"
#include "support/fake_time.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tavrin;
using tavrin::testing::FakeTime;

namespace {

// The program hands the application-wide environment a clock of its own; this takes it away for
// a test and gives it back after.
struct WithoutTime {
    ui::KitEnvironment* app = ui::defaultKitEnv();
    const Clock* clock = &app->clock();
    TimerFactory* timers = &app->timers();
    WithoutTime() { app->setTimeSource(nullptr, nullptr); }
    ~WithoutTime() { app->setTimeSource(clock, timers); }
};

TEST(KitEnvironment, RefusesToRunWithoutTheAppsClock)
{
    WithoutTime none;
    ui::KitEnvironment nested;
    EXPECT_FALSE(none.app->hasTimeSource());
    EXPECT_FALSE(nested.hasTimeSource());
    EXPECT_THROW((void)none.app->clock(), std::logic_error);
    EXPECT_THROW((void)none.app->timers(), std::logic_error);
    EXPECT_THROW((void)nested.clock(), std::logic_error) << "a nested environment has no clock of its own either";
}

TEST(KitEnvironment, ALeaseHandsItsTimeOnAndGivesBackTheOneBefore)
{
    WithoutTime none;
    ui::KitEnvironment nested;
    auto appTime = std::make_shared<FakeTime>(QDateTime(QDate(2031, 5, 4), QTime(9, 0), Qt::UTC));
    {
        ui::KitTimeLease root(*none.app, appTime, appTime);
        EXPECT_EQ(none.app->clock().now().date().year(), 2031);
        EXPECT_EQ(nested.clock().now().date().year(), 2031) << "a nested environment runs on the application-wide one's";
        FakeTime screen(QDateTime(QDate(2029, 1, 1), QTime(0, 0), Qt::UTC));
        {
            ui::KitTimeLease test(nested, screen, screen);
            EXPECT_EQ(nested.clock().now().date().year(), 2029);
            bool fired = false;
            auto timer = nested.timers().create();
            QObject::connect(timer.get(), &Timer::timeout, [&] { fired = true; });
            timer->setSingleShot(true);
            timer->start(100);
            appTime->advance(100);
            EXPECT_FALSE(fired) << "the nested environment's timers are its own";
            screen.advance(100);
            EXPECT_TRUE(fired);
        }
        EXPECT_EQ(nested.clock().now().date().year(), 2031) << "the lease gave the nested environment back";
    }
    // It had none before the root's: it keeps the app's, since what stood under the root may still
    // run as it goes.
    ASSERT_TRUE(none.app->hasTimeSource());
    EXPECT_EQ(none.app->clock().now().date().year(), 2031);
}

} // namespace
