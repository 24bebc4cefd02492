// The kit's time picker: stepping wraps at each end, keys and the wheel step the chosen column,
// Confirm hands back the time once with second 0, Cancel nothing.
#include "core/utils/widgets/date_picker/app_time_picker_dialog.h"
#include "core/utils/widgets/buttons/app_action_button.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace tavrin::ui;

namespace {

// Sends the event straight to the widget, so the picker needs neither to be shown nor to hold
// focus.
void key(QWidget& w, int k)
{
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

} // namespace

TEST(AppTimePickerDialog, StepsWrapAtBothEndsOfTheHourAndTheMinute)
{
    // Hour and minute wrap separately, with no carry. From 23:59, one step each gives 00:00 and
    // not 01:00; from 9:30, 45 minutes make 75, shown as 15 with the hour still 9. Steps larger
    // than a full turn also wrap: 9 plus 26 is 35, which gives 11.
    const struct {
        QTime start;
        int hours, minutes;
        const char* shown;
    } rows[] = {
        {QTime(23, 59), 1, 1, "00:00"}, {QTime(0, 0), -1, -1, "23:59"}, {QTime(9, 30), 0, 45, "09:15"},
        {QTime(9, 30), 26, 0, "11:30"}, {QTime(12, 5), -12, -5, "00:00"},
    };
    for (const auto& r : rows) {
        AppTimePickerDialog picker(r.start);
        picker.stepHour(r.hours);
        picker.stepMinute(r.minutes);
        EXPECT_EQ(picker.hourText() + QLatin1Char(':') + picker.minuteText(), QString::fromLatin1(r.shown))
            << r.start.toString().toStdString();
    }
}

TEST(AppTimePickerDialog, KeysStepTheChosenColumnAndConfirmHandsBackTheTimeOnce)
{
    AppTimePickerDialog picker(QTime(8, 10, 42));
    QSignalSpy finished(&picker, &AppTimePickerDialog::finished);
    // The hour column is chosen at first, so Up makes 8 into 9. Right moves to the minutes, and
    // two Downs take 10 to 8.
    key(picker, Qt::Key_Up);
    key(picker, Qt::Key_Right);
    key(picker, Qt::Key_Down);
    key(picker, Qt::Key_Down);
    // QTime(9, 8) has second 0, so the 42 seconds of the starting time are already gone before
    // Confirm.
    EXPECT_EQ(picker.time(), QTime(9, 8));
    // The arrows under each column step it as the keys do.
    picker.findChildren<AppActionButton*>(QStringLiteral("timePickerUp")).value(0)->click();
    // The first up button belongs to the hour column, and it steps the hour even though the keys
    // last chose the minutes.
    EXPECT_EQ(picker.time(), QTime(10, 8));
    picker.confirmButton()->click();
    // A second confirmation, this time by direct call, must not emit again.
    picker.confirm();
    ASSERT_EQ(finished.size(), 1);
    const auto chosen = finished[0][0].value<std::optional<QTime>>();
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, QTime(10, 8, 0));
}

TEST(AppTimePickerDialog, CancelAndEscapeHandBackNothing)
{
    for (const bool escape : {false, true}) {
        AppTimePickerDialog picker(QTime(8, 10));
        QSignalSpy finished(&picker, &AppTimePickerDialog::finished);
        if (escape)
            key(picker, Qt::Key_Escape);
        else
            picker.cancelButton()->click();
        ASSERT_EQ(finished.size(), 1);
        // Both ways out still emit finished once; the empty optional is what marks the
        // cancellation.
        EXPECT_FALSE(finished[0][0].value<std::optional<QTime>>().has_value());
    }
}
