/*
 * Drives the date picker dialog with clicks, swipes and direct calendar calls, then checks what it
 * selects, shows and reports. The usual path is to open a dialog through the fixture, tap days on
 * its calendar, read the dialog's getters, and press Confirm so that the spy records a result. The
 * modal test takes another route and pushes a parentless dialog onto a navigator, reading the
 * route's signal instead. The default month and the last selectable day follow from the fake
 * clock, so a test that needs another date sets the clock before opening.
 */
#include "core/utils/widgets/date_picker/app_date_picker_dialog.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/date_picker/app_month_calendar.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "support/fake_time.h"
#include "core/utils/layout/theme.h"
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

TEST(DatePickerFormatTest, PillDay)
{
    EXPECT_EQ(formatPillDay(day(2025, 3, 7)), QStringLiteral("07-03-2025"));
    EXPECT_EQ(formatPillDay(day(2025, 12, 31)), QStringLiteral("31-12-2025"));
    EXPECT_EQ(formatPillDay(std::nullopt), QString());
}

TEST_F(DatePickerTest, SingleWithoutInitialDayShowsTheCurrentMonthAndConfirmsNothing)
{
    AppDatePickerDialog* d = open(AppDateMode::single);
    EXPECT_EQ(d->titleText(), QStringLiteral("Select Date"));
    // The month comes from the fixture's clock, which stands at 15 January 2026.
    EXPECT_EQ(d->calendar()->shownMonth(), QDate(2026, 1, 1));
    EXPECT_EQ(d->calendar()->title(), QStringLiteral("January 2026"));
    EXPECT_FALSE(d->selectedDay());
    EXPECT_FALSE(d->startPill()); // no range indicators in single mode
    click(d->confirmButton());
    ASSERT_EQ(finished->count(), 1);
    // Confirming with nothing chosen still emits a result, one with both days empty. That differs
    // from closing, which in the modal test yields no result at all.
    EXPECT_EQ(lastResult(), (DatePickerResult{std::nullopt, std::nullopt}));
}

TEST_F(DatePickerTest, SingleWithInitialDayAndATap)
{
    // The 15:30 matters: an untouched initial value comes back from result() with its time intact,
    // while a tapped day is reported as midnight.
    const QDateTime initial(QDate(2025, 3, 7), QTime(15, 30));
    AppDatePickerDialog* d = open(AppDateMode::single, initial);
    EXPECT_EQ(d->calendar()->shownMonth(), QDate(2025, 3, 1));
    EXPECT_EQ(d->result(), (DatePickerResult{initial, std::nullopt}));
    tapDay(d, 12);
    EXPECT_EQ(d->selectedDay(), day(2025, 3, 12));
    EXPECT_EQ(d->focusedDay(), day(2025, 3, 12));
    click(d->confirmButton());
    EXPECT_EQ(lastResult(), (DatePickerResult{day(2025, 3, 12), std::nullopt}));
    click(d->confirmButton()); // already closed: reported once
    EXPECT_EQ(finished->count(), 1);
}

TEST_F(DatePickerTest, RangeTapsInEitherOrder)
{
    AppDatePickerDialog* d = open(AppDateMode::range, day(2025, 6, 1));
    EXPECT_EQ(d->titleText(), QStringLiteral("Select Date Range"));
    EXPECT_EQ(d->startPillText(), QStringLiteral("01-06-2025"));
    EXPECT_EQ(d->endPillText(), QStringLiteral("End"));
    // The initial 1 June is not a pending first tap. If it were, tapping 10 would complete 1..10
    // and tapping 5 would begin a new range; instead the two taps form 5..10, sorted whatever
    // their order.
    tapDay(d, 10);
    tapDay(d, 5);
    EXPECT_EQ(d->rangeStart(), day(2025, 6, 5));
    EXPECT_EQ(d->rangeEnd(), day(2025, 6, 10));
    EXPECT_EQ(d->startPillText(), QStringLiteral("05-06-2025"));
    EXPECT_EQ(d->endPillText(), QStringLiteral("10-06-2025"));
    // The active pill follows the state of the range: the end pill once an end exists, the start
    // pill while the range is open or empty.
    EXPECT_FALSE(d->startPill()->isActive());
    EXPECT_TRUE(d->endPill()->isActive());
    EXPECT_EQ(d->endPill()->textColor(), themeOf(d).scheme.primary);
    // A tap after a complete range starts a new one; the same day twice leaves it open.
    tapDay(d, 10);
    tapDay(d, 10);
    EXPECT_EQ(d->rangeStart(), day(2025, 6, 10));
    EXPECT_FALSE(d->rangeEnd());
    EXPECT_TRUE(d->startPill()->isActive());
    EXPECT_FALSE(d->endPill()->isActive());
    EXPECT_EQ(d->endPillText(), QStringLiteral("End"));
    tapDay(d, 20);
    EXPECT_EQ(d->rangeEnd(), day(2025, 6, 20));
    // The range 10..20 is complete by now, so the first tap on 3 replaces it and the second leaves
    // the end empty, which Confirm accepts.
    tapDay(d, 3);
    tapDay(d, 3);
    click(d->confirmButton());
    EXPECT_EQ(lastResult(), (DatePickerResult{day(2025, 6, 3), std::nullopt}));
}

TEST_F(DatePickerTest, ClearEmptiesTheRangeAndForgetsAPendingTap)
{
    AppDatePickerDialog* d = open(AppDateMode::range, day(2025, 6, 5), day(2025, 6, 10));
    EXPECT_TRUE(d->endPill()->isActive());
    // Paging to July first shows that Clear leaves the focused day and the shown month alone
    // rather than going back to June or to today.
    d->calendar()->showNextMonth();
    const QDateTime focused = d->focusedDay();
    click(d->clearButton());
    EXPECT_FALSE(d->rangeStart());
    EXPECT_FALSE(d->rangeEnd());
    EXPECT_EQ(d->startPillText(), QStringLiteral("Start"));
    EXPECT_EQ(d->endPillText(), QStringLiteral("End"));
    EXPECT_TRUE(d->startPill()->isActive());
    EXPECT_EQ(d->focusedDay(), focused);
    EXPECT_EQ(d->calendar()->shownMonth(), QDate(2025, 7, 1));
    EXPECT_EQ(finished->count(), 0); // still open
    // Leaves a first tap on 10 waiting for its partner, so that Clear has something to forget.
    tapDay(d, 10);
    click(d->clearButton());
    tapDay(d, 12);
    EXPECT_EQ(d->rangeStart(), day(2025, 7, 12));
    EXPECT_FALSE(d->rangeEnd()); // a fresh first tap, not the end of 10..12
}

TEST_F(DatePickerTest, SelectableLimits)
{
    AppDatePickerDialog* d = open(AppDateMode::single, day(2027, 1, 10));
    EXPECT_EQ(d->firstDay(), day(2020, 1, 1));
    // The clock says 15 January 2026, so the last day is one year on. Only the date is compared,
    // which leaves the time of day open.
    EXPECT_EQ(d->lastDay().date(), QDate(2027, 1, 15));
    AppMonthCalendar* cal = d->calendar();
    for (auto [date, ok] : {std::pair{QDate(2019, 12, 31), false}, {QDate(2020, 1, 1), true},
                            {QDate(2027, 1, 15), true}, {QDate(2027, 1, 16), false}})
        EXPECT_EQ(cal->isSelectable(date), ok) << date.toString(Qt::ISODate).toStdString();
    // 20 January 2027 is drawn, or tapDay would fail for want of a rectangle, but it lies past the
    // last day, so the tap changes nothing. The 15th is the last day itself and is accepted.
    tapDay(d, 20);
    EXPECT_EQ(d->selectedDay(), day(2027, 1, 10));
    tapDay(d, 15);
    EXPECT_EQ(d->selectedDay(), day(2027, 1, 15));
    EXPECT_FALSE(cal->showNextMonth()); // nothing to choose after the last day's month
    EXPECT_EQ(d->yearGrid()->firstYear(), 2020);
    EXPECT_EQ(d->yearGrid()->lastYear(), 2027);
    // An initial day before the range shows its first month, and paging back stops there.
    AppDatePickerDialog* early = open(AppDateMode::single, day(2019, 6, 1));
    // The second open() has destroyed the first dialog, so d and cal are dangling from here on and
    // only early may be used.
    EXPECT_EQ(early->calendar()->shownMonth(), QDate(2020, 1, 1));
    EXPECT_FALSE(early->calendar()->showPreviousMonth());
    // Days of other months are not drawn and cannot be tapped.
    EXPECT_FALSE(early->calendar()->dayRect(QDate(2020, 2, 1)));
}

TEST_F(DatePickerTest, YearGridOpensNearTheFocusedYear)
{
    fake.setNow(QDateTime(QDate(2060, 5, 1), QTime(9, 0), Qt::UTC)); // enough years to scroll
    // Years sit four to a row from 2020, and each row above the focused one adds 48 pixels. 2027
    // has index 7, so row 1 and offset 48; 2035 has index 15, so row 3 and offset 144; 2020 and
    // 2023 are in row 0.
    for (auto [year, offset] : {std::pair{2027, 48}, {2023, 0}, {2035, 144}, {2020, 0}}) {
        AppDatePickerDialog* d = open(AppDateMode::single, day(year, 4, 9));
        click(d->calendar(), d->calendar()->titleRect().center());
        ASSERT_TRUE(d->yearGridShown());
        // Lets pending show and layout events run before visibility, height and scroll offset are
        // read.
        QApplication::processEvents();
        EXPECT_TRUE(d->yearScroll()->isVisible());
        EXPECT_FALSE(d->calendar()->isVisible());
        EXPECT_EQ(d->yearScroll()->height(), 280);
        EXPECT_EQ(d->yearScroll()->verticalScrollBar()->value(), offset) << year;
        YearGrid* g = d->yearGrid();
        // The last year is that of the clock's day plus one year, 2061 here, so the grid holds 42
        // years in eleven rows.
        EXPECT_EQ(g->lastYear(), 2061);
        EXPECT_EQ(g->fillFor(year), themeOf(d).scheme.primary);
        EXPECT_EQ(g->textFor(year), QColor(Qt::white));
        // The current year gets a faint tint, distinct from the solid fill of the focused year.
        EXPECT_EQ(g->fillFor(2060), withOpacity(themeOf(d).scheme.primary, 0.1));
        // A year that is neither focused nor current has an invalid colour, meaning no fill. 2031
        // serves as the sample, and 2032 takes over if the table ever includes 2031.
        EXPECT_FALSE(g->fillFor(2031 == year ? 2032 : 2031).isValid());
        // Four columns, 1.8 wide per high.
        const QRect a = g->yearRect(2020), b = g->yearRect(2021), e = g->yearRect(2024);
        // 2020 and 2021 share the first row, while 2024 is the fifth year and opens the second.
        EXPECT_EQ(a.top(), b.top());
        EXPECT_GT(e.top(), a.bottom());
        EXPECT_NEAR(a.width() / double(a.height()), 1.8, 0.05);
    }
}

TEST_F(DatePickerTest, PickingAYearKeepsTheMonthAndTheSelection)
{
    AppDatePickerDialog* d = open(AppDateMode::single, day(2025, 3, 7));
    d->showYearGrid();
    QApplication::processEvents();
    // The rectangle is in the grid's own coordinates, so the click goes to the grid and not to the
    // dialog.
    click(d->yearGrid(), d->yearGrid()->yearRect(2022).center());
    EXPECT_FALSE(d->yearGridShown());
    // Focus moves to the first of the month, not to the 7th, and the selection stays in 2025 until
    // a day is tapped.
    EXPECT_EQ(d->focusedDay(), day(2022, 3, 1));
    EXPECT_EQ(d->calendar()->shownMonth(), QDate(2022, 3, 1));
    EXPECT_EQ(d->selectedDay(), day(2025, 3, 7));
    QApplication::processEvents();
    EXPECT_TRUE(d->calendar()->isVisible());
}

TEST_F(DatePickerTest, PagingBySwipeAndChevronMovesTheFocusedDayOnly)
{
    AppDatePickerDialog* d = open(AppDateMode::single, day(2025, 3, 7));
    AppMonthCalendar* cal = d->calendar();
    click(cal, cal->nextChevronRect().center());
    EXPECT_EQ(d->focusedDay(), day(2025, 4, 1));
    EXPECT_EQ(d->selectedDay(), day(2025, 3, 7));
    const int y = cal->height() / 2;
    // A swipe is sent as a press and a release at different points, with no move between them.
    // This one travels 150 pixels left and takes April to May.
    QTest::mousePress(cal, Qt::LeftButton, {}, QPoint(300, y));
    QTest::mouseRelease(cal, Qt::LeftButton, {}, QPoint(150, y)); // leftwards: next month
    EXPECT_EQ(cal->shownMonth(), QDate(2025, 5, 1));
    // Two swipes to the right go back two months, from May through April to March.
    QTest::mousePress(cal, Qt::LeftButton, {}, QPoint(100, y));
    QTest::mouseRelease(cal, Qt::LeftButton, {}, QPoint(300, y));
    QTest::mousePress(cal, Qt::LeftButton, {}, QPoint(100, y));
    QTest::mouseRelease(cal, Qt::LeftButton, {}, QPoint(300, y));
    EXPECT_EQ(cal->shownMonth(), QDate(2025, 3, 1));
    click(cal, cal->previousChevronRect().center());
    EXPECT_EQ(d->focusedDay(), day(2025, 2, 1));
}

TEST_F(DatePickerTest, ArabicTextsAndMirroring)
{
    AppDatePickerDialog* d = open(AppDateMode::range, day(2025, 3, 7), std::nullopt, true);
    EXPECT_EQ(d->titleText(), QStringLiteral("اختر الفترة"));
    EXPECT_EQ(d->endPillText(), QStringLiteral("انتهت"));
    EXPECT_TRUE(d->arrowPointsLeft());
    AppMonthCalendar* cal = d->calendar();
    EXPECT_EQ(cal->title(), QStringLiteral("مارس 2025"));
    EXPECT_TRUE(cal->weekdayLabels().contains(QStringLiteral("الجمعة")));
    // The grid reads from the right; the previous-month chevron is on the right.
    const QRect monday = *cal->dayRect(QDate(2025, 3, 3)), tuesday = *cal->dayRect(QDate(2025, 3, 4));
    // Both rectangles exist only because March 2025 is the shown month; dayRect() gives nothing
    // for days of other months, and the optionals are dereferenced unchecked. The 3rd and 4th
    // share a week row, so only their left edges differ.
    EXPECT_EQ(monday.top(), tuesday.top());
    EXPECT_GT(monday.left(), tuesday.left());
    EXPECT_GT(cal->previousChevronRect().left(), cal->nextChevronRect().left());
    click(cal, cal->previousChevronRect().center());
    EXPECT_EQ(cal->shownMonth(), QDate(2025, 2, 1));
    // Swiping rightwards in Arabic brings the next month.
    const int y = cal->height() / 2;
    // The same rightward drag goes to the previous month in English. Here it undoes the chevron
    // click and returns from February to March.
    QTest::mousePress(cal, Qt::LeftButton, {}, QPoint(100, y));
    QTest::mouseRelease(cal, Qt::LeftButton, {}, QPoint(300, y));
    EXPECT_EQ(cal->shownMonth(), QDate(2025, 3, 1));
    // Opening the English dialog destroys the Arabic one, so its checks must all come before this
    // line.
    AppDatePickerDialog* en = open(AppDateMode::range);
    EXPECT_FALSE(en->arrowPointsLeft());
    EXPECT_TRUE(en->calendar()->weekdayLabels().contains(QStringLiteral("Fri")));
    EXPECT_LT(en->calendar()->previousChevronRect().left(), en->calendar()->nextChevronRect().left());
}

TEST_F(DatePickerTest, ClosingThroughItsModalGivesNoResultConfirmGivesOne)
{
    for (bool viaConfirm : {false, true}) {
        window = std::make_unique<QWidget>();
        setThemeOverride(window.get(), std::make_shared<const Theme>(buildTheme(Brightness::dark, {})));
        window->resize(1000, 800);
        window->show();
        // This dialog bypasses open(), so the fixture's finished spy is not attached and
        // lastResult() cannot be used here.
        auto* d = new AppDatePickerDialog(AppDateMode::range, {}, {}, false, nullptr, &fake);
        // The callback places the panel: its size hint, centred in the window's rectangle.
        ModalRoute* route = ModalNavigator::of(window.get())->push(d, [](const QRect& win, const QWidget* panel) {
            QRect r(QPoint(), panel->sizeHint());
            r.moveCenter(win.center());
            return r;
        });
        QSignalSpy popped(route, &ModalRoute::popped);
        QApplication::processEvents();
        // Built without a parent, it takes the theme of the window it opens in.
        auto* title = d->findChild<QLabel*>(QStringLiteral("datePickerTitle"));
        EXPECT_EQ(title->palette().color(QPalette::WindowText), themeOf(window.get()).scheme.onSurface);
        // tapDay() is called for June 2025 while the clock stands in January 2026, so the calendar
        // is first brought to that month.
        d->calendar()->setFocusedDay(QDate(2025, 6, 1));
        d->calendar()->tapDay(QDate(2025, 6, 4));
        d->calendar()->tapDay(QDate(2025, 6, 9));
        if (viaConfirm)
            click(d->confirmButton());
        else
            click(d->closeButton());
        ASSERT_EQ(popped.count(), 1);
        // The outer optional tells dismissal from confirmation: it is empty after Close, and after
        // Confirm it holds a QVariant wrapping the DatePickerResult.
        const auto r = popped.first().at(0).value<std::optional<QVariant>>();
        if (viaConfirm) {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->value<DatePickerResult>(), (DatePickerResult{day(2025, 6, 4), day(2025, 6, 9)}));
        } else {
            EXPECT_FALSE(r);
        }
    }
}

TEST_F(DatePickerTest, SheetAndCardFrames)
{
    AppDatePickerDialog* card = open(AppDateMode::single);
    EXPECT_EQ(card->cardRect().width(), 400);
    // The sheet joins the card in the same window, so both frames exist at once and the card can
    // still be grabbed below.
    auto* sheet = new AppDatePickerDialog(AppDateMode::single, {}, {}, true, window.get(), &fake);
    window->layout()->addWidget(sheet);
    QApplication::processEvents();
    EXPECT_TRUE(sheet->cardRect().isNull());
    // QMargins lists left, top, right, bottom, so the sheet's top inset is 4 and the others are
    // 20.
    const QMargins m = sheet->findChild<QWidget*>(QStringLiteral("datePickerPanel"))->layout()->contentsMargins();
    EXPECT_EQ(m, QMargins(20, 4, 20, 20));
    // The surface is the card's, under the theme's surface colour.
    const QImage img = card->grab().toImage();
    // Samples a point 10 pixels below the card's top edge, midway across. Image pixels and widget
    // coordinates coincide only at a device pixel ratio of 1.
    EXPECT_EQ(img.pixelColor(card->cardRect().center().x(), card->cardRect().top() + 10), themeOf(card).scheme.surface);
}
