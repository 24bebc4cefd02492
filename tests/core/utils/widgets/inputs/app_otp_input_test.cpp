/*
 * Tests the code input and the modal built around it. A hidden line edit receives keys and pastes,
 * its filtered text goes to the controller, and the boxes only show that text. The modal adds a
 * resend countdown and a verify button, both driven by setState. Its countdown runs on a fake
 * clock, so the tests move time by hand and never wait.
 */
#include "core/utils/widgets/inputs/app_otp_input.h"
#include "support/fake_time.h"
#include "core/utils/layout/theme.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

TEST(AppOtpInputTest, PasteFiltersAndCompletesOnce)
{
    QWidget win;
    TextController code;
    std::vector<QString> changes, completions;
    auto* otp = new AppOtpInput(&code, 4, true, true, [&](const QString& t) { changes.push_back(t); },
                                [&](const QString& t) { completions.push_back(t); }, std::nullopt, &win);
    otp->resize(300, 64);
    win.show();
    QApplication::setActiveWindow(&win);
    otp->hiddenField()->setFocus();
    // The active box is the index of the next box to fill, so it is 0 while the code is empty.
    EXPECT_EQ(otp->activeBox(), 0);
    QApplication::clipboard()->setText(QStringLiteral("12a345"));
    // The letter is dropped before the text is cut to length: 12a345 becomes 12345, then 1234.
    // Cutting first would leave only 123 and never complete.
    otp->hiddenField()->paste();
    EXPECT_EQ(code.text(), QStringLiteral("1234"));
    EXPECT_EQ(completions, (std::vector<QString>{QStringLiteral("1234")}));
    // With all four boxes filled there is no next box, hence nullopt and not index 4.
    EXPECT_EQ(otp->activeBox(), std::nullopt);
    QTest::keyClick(otp->hiddenField(), Qt::Key_Return); // done again completes again
    EXPECT_EQ(completions.size(), 2u);
    // Going back below full length reports a change but no completion, and box 3 becomes active
    // again.
    QTest::keyClick(otp->hiddenField(), Qt::Key_Backspace);
    EXPECT_EQ(code.text(), QStringLiteral("123"));
    EXPECT_EQ(completions.size(), 2u);
    EXPECT_EQ(changes.back(), QStringLiteral("123"));
    EXPECT_EQ(otp->activeBox(), 3);
    EXPECT_EQ(otp->boxText(0), QStringLiteral("1"));
    EXPECT_EQ(otp->boxText(3), QString());
}

TEST(AppOtpInputTest, DisabledIgnoresInput)
{
    QWidget win;
    TextController code;
    auto* otp = new AppOtpInput(&code, 4, true, false, {}, {}, std::nullopt, &win);
    otp->resize(300, 64);
    win.show();
    QTest::mouseClick(otp, Qt::LeftButton);
    // Keys are sent straight to the hidden field as well, so a disabled input has to refuse text
    // there and not merely ignore the click.
    QTest::keyClicks(otp->hiddenField(), QStringLiteral("12"));
    EXPECT_EQ(code.text(), QString());
}

TEST(OtpModalTest, TimerDisplay)
{
    // Minutes are not padded and seconds always have two digits: 65 is 1 minute and 5 seconds,
    // shown as 1:05.
    EXPECT_EQ(otpTimerDisplay(120), QStringLiteral("2:00"));
    EXPECT_EQ(otpTimerDisplay(65), QStringLiteral("1:05"));
    EXPECT_EQ(otpTimerDisplay(9), QStringLiteral("0:09"));
}

TEST(OtpModalTest, ResendCountdownAndVerifyGate)
{
    // Declared before the window, so it is destroyed after the modal that uses it.
    tavrin::testing::FakeTime time;
    QWidget win;
    win.resize(1000, 700);
    std::vector<QString> verified;
    int resends = 0;
    auto* m = new OtpModal([&](const QString& c) { verified.push_back(c); }, [&] { ++resends; }, &time, &win);
    win.show();
    EXPECT_TRUE(m->resendLinkShown()); // offered at once
    m->tapResend();
    EXPECT_EQ(resends, 1);
    m->setState(OtpResendStatus::sending, false);
    EXPECT_EQ(m->resendLine(), QStringLiteral("sending ..."));
    // Entering the sent state starts the countdown at 120 seconds and replaces the link with the
    // remaining time.
    m->setState(OtpResendStatus::sent, false);
    EXPECT_EQ(m->resendLine(), QStringLiteral("Resend Code in 2:00"));
    // The fake clock counts milliseconds, so this is one tick: 120 becomes 119, shown as 1:59.
    time.advance(1000);
    EXPECT_EQ(m->resendLine(), QStringLiteral("Resend Code in 1:59"));
    m->setState(OtpResendStatus::sent, false); // sent twice in a row does not restart
    EXPECT_EQ(m->secondsLeft(), 119);
    m->setState(OtpResendStatus::sending, false);
    EXPECT_EQ(m->resendLine(), QStringLiteral("sending ...")); // even with the countdown running
    // Neither sending nor failed resets the countdown. 119 seconds are still left, so advancing
    // 119000 ms lands exactly on 0 and brings the link back.
    m->setState(OtpResendStatus::failed, false);
    time.advance(119000);
    EXPECT_EQ(m->secondsLeft(), 0);
    EXPECT_TRUE(m->resendLinkShown());
    time.advance(1000);
    EXPECT_FALSE(m->timerRunning());
    EXPECT_FALSE(m->verifyActionable());
    m->code()->setText(QStringLiteral("4321"));
    EXPECT_TRUE(m->verifyActionable());
    // The second argument is the loading flag. It closes the verify gate even though the code is
    // complete.
    m->setState(OtpResendStatus::idle, true);
    EXPECT_FALSE(m->verifyActionable()); // not while loading
    // tapVerify checks the gate itself, so a tap that arrives while loading does not reach the
    // callback.
    m->tapVerify();
    EXPECT_TRUE(verified.empty());
    m->setState(OtpResendStatus::idle, false);
    m->tapVerify();
    EXPECT_EQ(verified, (std::vector<QString>{QStringLiteral("4321")}));
}

TEST(OtpModalTest, RemovalStopsTheCountdown)
{
    tavrin::testing::FakeTime time;
    // Made without a parent, so the test deletes it by hand and can check the clock straight
    // afterwards. A timer left running would still refer to the deleted modal.
    auto* m = new OtpModal({}, {}, &time);
    m->setState(OtpResendStatus::sent, false);
    EXPECT_EQ(time.activeTimers(), 1);
    delete m;
    EXPECT_EQ(time.activeTimers(), 0);
}
