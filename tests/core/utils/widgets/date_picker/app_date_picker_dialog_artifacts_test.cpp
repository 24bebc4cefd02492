/*
 * Renders the date picker dialog to a visual sheet in three states at once: one chosen day, a
 * complete range, and an open range showing its year grid. The fixture supplies the fake clock,
 * which is set before any dialog is built. The builder callback then reads the tier from the panel
 * it is given, and that one choice decides both the frame of the dialogs and whether they are
 * stacked or set side by side.
 */
#include "core/utils/widgets/date_picker/app_date_picker_dialog.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/date_picker/app_month_calendar.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "support/fake_time.h"
#include "visual_sheet.h"
#include "app_date_picker_dialog_fixture.h"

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
using namespace tavrin::ui::testing::date_picker;

TEST_F(DatePickerTest, VisualSheet)
{
    // A lambda cannot capture a data member by name, so a local pointer carries the clock in
    // without capturing the whole fixture.
    tavrin::testing::FakeTime* clock = &fake;
    fake.setNow(QDateTime(QDate(2025, 3, 18), QTime(9, 0), Qt::UTC));
    tavrin::ui::testing::writeVisualSheet(
        QStringLiteral("date_picker"),
        [clock](QWidget* panel) {
            // Compact windows show it in a bottom sheet, wide ones as a card.
            const bool sheet = isCompactSize(themeOf(panel).tier);
            auto* box = new QWidget(panel);
            // The cast gives both branches a common type, since QVBoxLayout* and QHBoxLayout* do
            // not convert to each other.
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
