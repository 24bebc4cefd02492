#include "core/utils/widgets/date_picker/app_date_picker_dialog.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/date_picker/app_month_calendar.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "support/fake_time.h"
#include "visual_sheet.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

namespace {

QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

class DatePickerTest : public ::testing::Test {
protected:
    tavrin::testing::FakeTime fake{QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC)};
    std::unique_ptr<QWidget> window;
    std::unique_ptr<QSignalSpy> finished;

    AppDatePickerDialog* open(AppDateMode mode, std::optional<QDateTime> start = {}, std::optional<QDateTime> end = {},
                              bool arabic = false)
    {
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
        QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
    }
    [[nodiscard]] std::optional<DatePickerResult> lastResult() const
    {
        return finished->last().at(0).value<std::optional<DatePickerResult>>();
    }
};

} // namespace

TEST_F(DatePickerTest, VisualSheet)
{
    tavrin::testing::FakeTime* clock = &fake;
    fake.setNow(QDateTime(QDate(2025, 3, 18), QTime(9, 0), Qt::UTC));
    tavrin::ui::testing::writeVisualSheet(
        QStringLiteral("date_picker"),
        [clock](QWidget* panel) {
            // Compact windows show it in a bottom sheet, wide ones as a card.
            const bool sheet = isCompactSize(themeOf(panel).tier);
            auto* box = new QWidget(panel);
            QBoxLayout* l = sheet ? static_cast<QBoxLayout*>(new QVBoxLayout(box)) : new QHBoxLayout(box);
            l->setContentsMargins(0, 0, 0, 0);
            auto* single = new AppDatePickerDialog(AppDateMode::single, day(2025, 3, 7), {}, sheet, box, clock);
            auto* range = new AppDatePickerDialog(AppDateMode::range, day(2025, 3, 5), day(2025, 3, 12), sheet, box,
                                                  clock);
            auto* years = new AppDatePickerDialog(AppDateMode::range, day(2025, 3, 9), {}, sheet, box, clock);
            years->showYearGrid();
            for (QWidget* w : {static_cast<QWidget*>(single), static_cast<QWidget*>(range), static_cast<QWidget*>(years)})
                l->addWidget(w, 0, Qt::AlignTop);
            return box;
        },
        420, 1400);
}
