/*
 * Gives each flash test a shown window that is wired to an environment with reduced motion and a
 * fake clock, so cards come and go only when the test advances the time.
 */
#pragma once

#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace tavrin::ui::testing::flash {

class FlashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env.setReduceMotion(true);
        env.setTimeSource(&time, &time);
        setKitEnv(&win, &env);
        win.resize(1200, 800);
        win.show();
    }
    // Members are destroyed in reverse order, so the clock outlives the environment that points to
    // it, and both outlive the window.
    tavrin::testing::FakeTime time;
    KitEnvironment env;
    QWidget win;
};

} // namespace tavrin::ui::testing::flash
