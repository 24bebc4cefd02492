/*
 * Shared ground for the date picker tests: it builds a themed window around one dialog, records
 * the dialog's finished signal and turns day numbers into mouse clicks. A test calls open() first,
 * acts through tapDay() and click(), then reads lastResult(). The fake clock is handed to each
 * dialog built here, so the current day does not depend on the machine.
 */
#pragma once

#include "core/utils/widgets/date_picker/app_date_picker_dialog.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/date_picker/app_month_calendar.h"
#include "support/fake_time.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace tavrin::ui::testing::date_picker {

inline QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

class DatePickerTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order: the spy goes first, then the window with its dialog,
    // and the clock the dialog points to goes last.
    tavrin::testing::FakeTime fake{QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC)};
    std::unique_ptr<QWidget> window;
    std::unique_ptr<QSignalSpy> finished;

    AppDatePickerDialog* open(AppDateMode mode, std::optional<QDateTime> start = {}, std::optional<QDateTime> end = {},
                              bool arabic = false)
    {
        // A second open() destroys the earlier window and the dialog in it, so pointers from the
        // previous call must not be used afterwards.
        window = std::make_unique<QWidget>();
        setThemeOverride(window.get(), std::make_shared<const Theme>(buildTheme(Brightness::light, {})));
        window->setLocale(QLocale(arabic ? QLocale::Arabic : QLocale::English));
        window->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        window->resize(1000, 800);
        auto* l = new QVBoxLayout(window.get());
        auto* d = new AppDatePickerDialog(mode, start, end, false, window.get(), &fake);
        l->addWidget(d, 0, Qt::AlignCenter);
        finished = std::make_unique<QSignalSpy>(d, &AppDatePickerDialog::finished);
        window->show();
        QApplication::processEvents();
        return d;
    }
    // The method returns void because ASSERT_TRUE needs it; a failed assertion leaves this helper
    // only, and the calling test runs on.
    static void tapDay(AppDatePickerDialog* d, int dayOfMonth)
    {
        AppMonthCalendar* cal = d->calendar();
        const QDate m = cal->shownMonth();
        const auto r = cal->dayRect(QDate(m.year(), m.month(), dayOfMonth));
        ASSERT_TRUE(r);
        QTest::mouseClick(cal, Qt::LeftButton, {}, r->center());
    }
    static void click(QWidget* w, QPoint at = {})
    {
        // QPoint(0, 0) counts as null, so a click asked for at the exact top-left corner lands in
        // the centre instead.
        QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
    }
    [[nodiscard]] std::optional<DatePickerResult> lastResult() const
    {
        // Needs at least one recorded signal, because last() on an empty list is invalid; check
        // the count first.
        return finished->last().at(0).value<std::optional<DatePickerResult>>();
    }
};

} // namespace tavrin::ui::testing::date_picker
