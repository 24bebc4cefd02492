#pragma once

#include "core/utils/widgets/feedback/app_flash.h"
#include "support/fake_time.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace tavrin::ui::testing::flash {

class FlashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppMotion::setAnimationsDisabled(true);
        AppFlash::setTimerFactory(&time);
        win.resize(1200, 800);
        win.show();
    }
    void TearDown() override
    {
        AppFlash::resetForTests();
        AppFlash::setTimerFactory(nullptr);
        AppMotion::setAnimationsDisabled(false);
    }
    tavrin::testing::FakeTime time;
    QWidget win;
};

} // namespace tavrin::ui::testing::flash
