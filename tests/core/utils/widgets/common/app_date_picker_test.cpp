/*
 * Drives the date picker through its own methods, without mouse events, under a fake clock fixed
 * at 15 January 2026. Taps and year choices change the picker's state; confirm() then sends that
 * state out through the finished signal, while closing gives no result. Two dialogs are also run
 * inside a modal route to check what reaches the route's caller. The last test draws the picker
 * for viewing.
 */
#include "core/utils/widgets/common/app_date_picker.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "support/fake_time.h"
#include "visual_sheet.h"

#include <QApplication>
#include <QFileInfo>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

namespace {
// The time of 10:00 is well away from midnight. Dialogs are given the address of the returned
// clock, so each test keeps it in a variable declared before them, which then outlives them.
tavrin::testing::FakeTime clockAt(QDate d) { return tavrin::testing::FakeTime(QDateTime(d, QTime(10, 0))); }
} // namespace

TEST(AppDatePickerTest, SingleModeWithoutAndWithAnInitialDay)
{
    auto clock = clockAt(QDate(2026, 1, 15));
    AppDatePickerDialog empty(AppDateMode::single, std::nullopt, std::nullopt, false, &clock);
    // With no initial day the picker opens on the clock's month, yet nothing is selected.
    EXPECT_EQ(empty.focusedDay().month(), 1);
    EXPECT_FALSE(empty.selectedDay());
    std::optional<DatePickerResult> got;
    QObject::connect(&empty, &AppDatePickerDialog::finished, [&](std::optional<DatePickerResult> r) { got = r; });
    empty.confirm();
    // Confirming with no choice still emits a result, one whose two dates are both empty. The
    // outer optional tells that apart from no signal at all.
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, (DatePickerResult{std::nullopt, std::nullopt}));

    AppDatePickerDialog init(AppDateMode::single, QDate(2025, 3, 7), std::nullopt, false, &clock);
    init.setLocale(QLocale(QLocale::English));
    EXPECT_EQ(init.monthTitle(), QStringLiteral("March 2025"));
    EXPECT_EQ(init.selectedDay(), QDate(2025, 3, 7));
    QObject::connect(&init, &AppDatePickerDialog::finished, [&](std::optional<DatePickerResult> r) { got = r; });
    init.confirm();
    EXPECT_EQ(*got, (DatePickerResult{QDate(2025, 3, 7), std::nullopt}));
}

TEST(AppDatePickerTest, RangeTapsPillsAndClear)
{
    auto clock = clockAt(QDate(2026, 1, 15));
    AppDatePickerDialog p(AppDateMode::range, std::nullopt, std::nullopt, false, &clock);
    p.setLocale(QLocale(QLocale::English));
    // The taps come in reverse order, the 10th and then the 5th, and the range is put in order:
    // start 5, end 10.
    p.tapDay(QDate(2026, 1, 10));
    p.tapDay(QDate(2026, 1, 5));
    EXPECT_EQ(p.rangeStart(), QDate(2026, 1, 5));
    EXPECT_EQ(p.rangeEnd(), QDate(2026, 1, 10));
    EXPECT_FALSE(p.startPillActive()); // the end pill is active after a full range
    EXPECT_EQ(p.startPillText(), QStringLiteral("05-01-2026"));
    p.clear();
    EXPECT_EQ(p.startPillText(), QStringLiteral("Start"));
    EXPECT_EQ(p.endPillText(), QStringLiteral("End"));
    EXPECT_TRUE(p.startPillActive());
    p.tapDay(QDate(2026, 1, 10));
    p.tapDay(QDate(2026, 1, 10)); // the same day again leaves the range open
    EXPECT_EQ(p.rangeStart(), QDate(2026, 1, 10));
    EXPECT_FALSE(p.rangeEnd());
    std::optional<DatePickerResult> got;
    QObject::connect(&p, &AppDatePickerDialog::finished, [&](std::optional<DatePickerResult> r) { got = r; });
    // An open range can be confirmed: the start is reported with no end. Confirming does not reset
    // the picker, so the taps below carry on from the 10th.
    p.confirm();
    EXPECT_EQ(*got, (DatePickerResult{QDate(2026, 1, 10), std::nullopt}));
    p.tapDay(QDate(2026, 1, 12)); // completes the open range
    p.tapDay(QDate(2026, 1, 20)); // a tap after a full range starts a new one
    EXPECT_EQ(p.rangeStart(), QDate(2026, 1, 20));
    EXPECT_FALSE(p.rangeEnd());
}

TEST(AppDatePickerTest, SelectableRangeAndYearGrid)
{
    auto clock = clockAt(QDate(2026, 1, 15));
    // The initial day lies past the last selectable one, 15 January 2027, a year after the clock's
    // today. It is kept as given; the limits, from 1 January 2020 on, apply to taps.
    AppDatePickerDialog p(AppDateMode::single, QDate(2027, 5, 20), std::nullopt, false, &clock);
    EXPECT_FALSE(p.isSelectable(QDate(2019, 12, 31)));
    EXPECT_TRUE(p.isSelectable(QDate(2020, 1, 1)));
    EXPECT_TRUE(p.isSelectable(QDate(2027, 1, 15)));
    EXPECT_FALSE(p.isSelectable(QDate(2027, 1, 16)));
    // A tap outside the limits is ignored and the earlier selection stays.
    p.tapDay(QDate(2019, 6, 1));
    EXPECT_EQ(p.selectedDay(), QDate(2027, 5, 20));
    EXPECT_EQ(p.years(), (QList<int>{2020, 2021, 2022, 2023, 2024, 2025, 2026, 2027}));
    // The grid's starting scroll follows the focused year: 48 for 2027, in the last row of years,
    // and 0 once 2023 is picked below.
    EXPECT_EQ(p.yearGridInitialScroll(), 48);
    p.showYearGrid();
    EXPECT_TRUE(p.yearGridShown());
    // Picking a year closes the grid and moves the view to day 1 of the same month, here May 2023.
    // It moves only the focus, not the selection.
    p.pickYear(2023);
    EXPECT_FALSE(p.yearGridShown());
    EXPECT_EQ(p.focusedDay(), QDate(2023, 5, 1));
    EXPECT_EQ(p.selectedDay(), QDate(2027, 5, 20)); // the selection is unchanged
    EXPECT_EQ(p.yearGridInitialScroll(), 0);
    EXPECT_EQ(formatPickerDay(QDate(2025, 3, 7)), QStringLiteral("07-03-2025"));
}

TEST(AppDatePickerTest, CloseGivesNoResultEvenWithDatesChosen)
{
    // Without animations a route pops at once, so the results can be checked right after the call.
    // The setting is shared by the whole process and is turned back on at the end.
    AppMotion::setAnimationsDisabled(true);
    auto clock = clockAt(QDate(2026, 1, 15));
    QWidget win;
    win.resize(1000, 800);
    win.show();
    auto* p = new AppDatePickerDialog(AppDateMode::single, QDate(2026, 1, 3), std::nullopt, false, &clock);
    ModalRoute* r = AppModal::dialog(&win, p, true);
    // Two levels of optional: the outer one is filled when the route pops, the inner one holds the
    // value it popped with. Closing fills only the outer; confirming fills both, and the value
    // unpacks to a DatePickerResult.
    std::optional<std::optional<QVariant>> popped;
    r->onPopped([&](std::optional<QVariant> v) { popped = v; });
    p->closePicker();
    ASSERT_TRUE(popped);
    EXPECT_FALSE(popped->has_value());
    auto* q = new AppDatePickerDialog(AppDateMode::single, QDate(2026, 1, 3), std::nullopt, false, &clock);
    ModalRoute* r2 = AppModal::dialog(&win, q, true);
    std::optional<std::optional<QVariant>> popped2;
    r2->onPopped([&](std::optional<QVariant> v) { popped2 = v; });
    q->confirm();
    ASSERT_TRUE(popped2 && *popped2);
    EXPECT_EQ((*popped2)->value<DatePickerResult>(), (DatePickerResult{QDate(2026, 1, 3), std::nullopt}));
    AppMotion::setAnimationsDisabled(false);
}

TEST(DatePickerVisualTest, WritesThePickerSheet)
{
    // Static, so the builder lambda can use it without a capture and the dialogs' pointer to it
    // stays valid after the test returns.
    static auto clock = clockAt(QDate(2026, 1, 15));
    const QString path = ui::testing::writeVisualSheet(QStringLiteral("kit_date_picker"), [](QWidget* panel) {
        auto* w = new QWidget;
        auto* col = new QHBoxLayout(w);
        auto* range = new AppDatePickerDialog(AppDateMode::range, QDate(2026, 1, 5), QDate(2026, 1, 12), false, &clock, panel);
        col->addWidget(range, 0, Qt::AlignTop);
        // The single-day picker is added only where the panel has room for two side by side.
        if (panel->width() > 800) {
            auto* single = new AppDatePickerDialog(AppDateMode::single, QDate(2026, 1, 20), std::nullopt, false, &clock, panel);
            col->addWidget(single, 0, Qt::AlignTop);
        }
        col->addStretch();
        return w;
    }, 440, 1000);
    EXPECT_TRUE(QFileInfo::exists(path));
}
