// The month's pieces on fake time: the live shift block for a flexible and a fixed open shift
// with its clocks, break value and progress, the day panel, and the calendar's legend.
#include "features/attendance/view/components/attendance_widgets.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"
#include "support/look_window.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::attendance;
using namespace tavrin::testing;

namespace {

// Fixtures place their check-ins and breaks relative to this instant, 10:00 UTC on a Wednesday,
// and the fake clock starts on it. An expected clock value is therefore the fixture's offset plus
// whatever the test has advanced.
const QDateTime kNow(QDate(2026, 3, 18), QTime(10, 0, 0), Qt::UTC);

// A UTC time written this way ends in "Z", as in 2026-03-18T08:00:00Z, so reading it back does not
// depend on the machine's time zone.
QString iso(const QDateTime& t) { return t.toString(Qt::ISODate); }

// Today's open flexible shift: checked in two hours ago, 600 break seconds recorded, a break
// opened 90 seconds ago; 14,400 of 28,800 seconds attended, 1,800 break seconds allowed.
EmpAttendanceHist flexibleDay(bool openBreak = true)
{
    ScheduleBase schedule;
    schedule.kind = ScheduleKind::flexible;
    schedule.type = QStringLiteral("flexible");
    schedule.requiredAttendanceSec = 28800;
    // These four recorded hours do not include the open shift. The block adds the time since
    // check-in, so at kNow it shows 14,400 + 7,200 = 21,600 seconds, or six hours.
    schedule.totalAttendedSec = 14400;
    schedule.allowedBreakSec = 1800;
    BaseAttendanceRecord r;
    r.kind = RecordKind::flexible;
    r.type = QStringLiteral("flexible");
    r.attendance.kind = AttendanceKind::flexible;
    r.attendance.id = 7;
    r.attendance.start = iso(kNow.addSecs(-7200));
    r.attendance.usedBreakSec = 600;
    r.date = QDateTime(kNow.date(), QTime(0, 0), Qt::UTC);
    // A break without an end and without a length is a running one. Leaving it out gives the same
    // shift with just the recorded 600 seconds.
    if (openBreak)
        r.breaks.append(Break{1, iso(kNow.addSecs(-90)), std::nullopt, std::nullopt});
    DayRecord day;
    day.schedule = schedule;
    day.attendanceRecords = {r};
    EmpAttendanceHist h;
    // The key is the ISO date, 2026-03-18, the same day as the fake clock's.
    h.days.emplace_back(kNow.date().toString(Qt::ISODate), day);
    return h;
}

// An open shift in a morning slot, checked in at 08:03. The three minutes past the slot's start
// let a test tell the slot's time from the check-in time.
EmpAttendanceHist fixedDay()
{
    ScheduleBase schedule;
    schedule.kind = ScheduleKind::fixed;
    schedule.type = QStringLiteral("fixed");
    schedule.name.insert(QStringLiteral("en"), QStringLiteral("Morning"));
    BaseAttendanceRecord r;
    r.kind = RecordKind::fixed;
    r.type = QStringLiteral("fixed");
    r.attendance.kind = AttendanceKind::fixed;
    r.attendance.start = iso(QDateTime(kNow.date(), QTime(8, 3), Qt::UTC));
    r.date = QDateTime(kNow.date(), QTime(0, 0), Qt::UTC);
    // The slot's times arrive as "HH:mm:ss" text, and the block shows them on a 12-hour clock:
    // "16:00:00" becomes "4:00 PM".
    r.slot = Slot{3, QStringLiteral("08:00:00"), QStringLiteral("16:00:00"), 0, QStringLiteral("morning"), std::nullopt};
    DayRecord day;
    day.schedule = schedule;
    day.attendanceRecords = {r};
    EmpAttendanceHist h;
    h.days.emplace_back(kNow.date().toString(Qt::ISODate), day);
    return h;
}

// Without the marks that keep a value left to right in Arabic.
QString bare(QString text) { return text.remove(QChar(0x202A)).remove(QChar(0x202C)); }

// A shown window holding one live block, with a single FakeTime behind the kit's lease, the
// block's idea of now and its ticking. Member order matters: the window and its block are
// destroyed first, while the lease, environment and clock they use still exist.
struct Live {
    FakeTime time{kNow};
    ui::KitEnvironment env;
    ui::KitTimeLease lease{env, time, time};
    QWidget window;
    LiveShiftBlock* block = nullptr;
    Live()
    {
        // The window can be shown and laid out as usual without appearing on the desktop.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        // The look and language are set before the block is built, so its first texts are already
        // in English.
        dressForLook(window, env, false, QStringLiteral("en"));
        block = new LiveShiftBlock([this] { return time.now(); }, time, &window);
        window.show();
    }
    [[nodiscard]] QString text(const char* name) const
    {
        auto* l = block->findChild<QLabel*>(QString::fromLatin1(name));
        return l ? bare(l->text()) : QStringLiteral("<none>");
    }
};

} // namespace

TEST(LiveShiftBlock, ARunningBreakGrowsByAMinuteEachMinuteOnTopOfTheRecordedBreak)
{
    Live l;
    l.block->setHistory(flexibleDay());
    // 600 recorded seconds plus 90 running make 690, which is cut down to 11 whole minutes.
    EXPECT_EQ(l.block->breakText(), QStringLiteral("11m / 30m"));
    l.time.advance(30'000);
    // Thirty seconds later the sum is exactly 720 seconds, so the minute turns here and not on a
    // full minute of the clock.
    EXPECT_EQ(l.block->breakText(), QStringLiteral("12m / 30m"));
    l.time.advance(60'000);
    EXPECT_EQ(l.block->breakText(), QStringLiteral("13m / 30m"));
    // Without a running break: what is recorded.
    l.block->setHistory(flexibleDay(false));
    // The clock has moved 90 seconds by now, yet the value stays at 600 / 60 = 10 because nothing
    // is running.
    EXPECT_EQ(l.block->breakText(), QStringLiteral("10m / 30m"));
}

TEST(LiveShiftBlock, TheProgressReadsAttendedOverRequiredAndIsRecomputedEvery30Seconds)
{
    Live l;
    l.block->setHistory(flexibleDay());
    EXPECT_EQ(bare(l.block->progressText()), QStringLiteral("6h:00m / 8h:00m"));
    // 21,600 of 28,800 seconds.
    EXPECT_DOUBLE_EQ(l.block->progressRatio(), 0.75);
    l.time.advance(29'000);
    // One second short of the recompute the old ratio still stands, although 29 more seconds have
    // been attended.
    EXPECT_DOUBLE_EQ(l.block->progressRatio(), 0.75);
    l.time.advance(1'000);
    // 7,230 is the two hours since check-in plus the 30 seconds just advanced.
    EXPECT_DOUBLE_EQ(l.block->progressRatio(), (14400.0 + 7230.0) / 28800.0);
    EXPECT_EQ(l.text("attendanceLiveRequired"), QStringLiteral("8.0 Hours Required"));
}

TEST(LiveShiftBlock, TheElapsedClockAndTheAttendedCounterRunThroughABreak)
{
    Live l;
    l.block->setHistory(flexibleDay());
    EXPECT_EQ(l.text("attendanceLiveElapsed"), QStringLiteral("02:00:00"));
    EXPECT_EQ(bare(l.block->attendedText()), QStringLiteral("06:00:00"));
    l.time.advance(61'000);
    // 7,200 + 61 seconds. Unlike the progress ratio, these clocks show single seconds, and the
    // open break is not taken off either of them.
    EXPECT_EQ(l.text("attendanceLiveElapsed"), QStringLiteral("02:01:01"));
    EXPECT_EQ(bare(l.block->attendedText()), QStringLiteral("06:01:01"));
    EXPECT_EQ(l.text("attendanceLiveDate"), QStringLiteral("Wednesday, 18 Mar 2026  •  10:01:01 AM"));
    // Check-in is on a 24-hour clock, while the date line above it uses AM and PM.
    EXPECT_EQ(l.text("attendanceLiveCheckIn"), QStringLiteral("08:00"));
    EXPECT_EQ(l.text("attendanceLiveShiftLabel"), QStringLiteral("Flexible"));
}

TEST(LiveShiftBlock, AFixedShiftShowsItsSlotAndNoFlexibleRows)
{
    Live l;
    l.block->setHistory(fixedDay());
    EXPECT_TRUE(l.block->isVisibleTo(&l.window));
    // The slot's start, not the 08:03 check-in.
    EXPECT_EQ(l.text("attendanceLiveSlotIn"), QStringLiteral("8:00 AM"));
    EXPECT_EQ(l.text("attendanceLiveSlotOut"), QStringLiteral("4:00 PM"));
    EXPECT_EQ(l.text("attendanceLiveShiftLabel"), QStringLiteral("Morning · Fixed"));
    // For a fixed shift these labels are absent, not merely hidden, since a hidden label would
    // still be found by name.
    EXPECT_EQ(l.text("attendanceLiveBreaks"), QStringLiteral("<none>"));
    EXPECT_EQ(l.text("attendanceLiveRequired"), QStringLiteral("<none>"));
    EXPECT_EQ(l.text("attendanceLiveProgress"), QStringLiteral("<none>"));
    // Without an open shift it takes no space.
    l.block->setHistory(EmpAttendanceHist{});
    EXPECT_FALSE(l.block->isVisibleTo(&l.window));
}

TEST(LiveShiftBlock, RequiredHoursAreTheShortestDecimalWithOnePlaceAtLeast)
{
    const struct {
        qint64 seconds;
        const char* text;
    } rows[] = {{28800, "8.0"}, {27000, "7.5"}, {0, "0.0"}, {30600, "8.5"}, {1800, "0.5"}, {29700, "8.25"}};
    // 29,700 / 3,600 is 8.25 and keeps both places, while a whole 8 gains a zero.
    for (const auto& r : rows)
        EXPECT_EQ(requiredHoursText(r.seconds), QString::fromLatin1(r.text)) << r.seconds;
}

TEST(DayDetailPanel, ABreakLastsSecondsBelowAMinuteThenWholeMinutes)
{
    const struct {
        std::optional<qint64> seconds;
        const char* text;
    } rows[] = {{std::nullopt, "-m"}, {0, "0s"}, {59, "59s"}, {60, "1m"}, {119, "1m"}, {3600, "60m"}};
    // Minutes are cut, not rounded, so 119 seconds is "1m", and an hour stays "60m". A missing
    // length differs from zero: it reads "-m".
    for (const auto& r : rows)
        EXPECT_EQ(breakDurationText(r.seconds), QString::fromLatin1(r.text)) << r.seconds.value_or(-1);
}

TEST(DayDetailPanel, CountsTheRecordsAndDrawsEachWithItsCheckBoxesSourceAndBreaks)
{
    Live l;
    EmpAttendanceHist h = flexibleDay();
    // The panel gets a changed copy of the day: a scan source, one finished break of 59 seconds
    // and one still running.
    DayRecord day = h.days[0].second;
    day.attendanceRecords[0].attendance.scannedFrom = QStringLiteral("Main gate");
    day.attendanceRecords[0].breaks = {Break{1, iso(kNow.addSecs(-3600)), iso(kNow.addSecs(-3541)), 59},
                                       Break{2, iso(kNow.addSecs(-90)), std::nullopt, std::nullopt}};
    auto* panel = new DayDetailPanel(QStringLiteral("2026-03-18"), day, kNow, {}, &l.window);
    auto texts = [panel](const char* name) {
        QStringList out;
        for (auto* label : panel->findChildren<QLabel*>(QString::fromLatin1(name)))
            out << bare(label->text());
        return out;
    };
    EXPECT_EQ(texts("attendanceRecordsTitle"), QStringList{QStringLiteral("ATTENDANCE RECORDS (1)")});
    EXPECT_EQ(texts("attendanceRecordVia"), QStringList{QStringLiteral("Main gate")});
    // The running break has no recorded length, and the panel does not count one up to kNow.
    EXPECT_EQ(texts("attendanceBreakLength"), (QStringList{QStringLiteral("59s"), QStringLiteral("-m")}));
    // 9:00:00 to 9:00:59 falls within one minute, so both ends read the same.
    EXPECT_EQ(texts("attendanceBreakRange"), (QStringList{QStringLiteral("9:00 AM → 9:00 AM"), QStringLiteral("9:58 AM → …")}));
    // Open: its check-out box reads "—" in the primary colour.
    auto* out = panel->findChild<QWidget*>(QStringLiteral("attendanceCheckOutBox"));
    ASSERT_NE(out, nullptr);
    auto* outTime = out->findChild<QLabel*>(QStringLiteral("attendanceCheckTime"));
    EXPECT_EQ(outTime->text(), QStringLiteral("—"));
    EXPECT_EQ(outTime->palette().color(QPalette::WindowText), ui::themeOf(&l.window).scheme.primary);
    EXPECT_EQ(texts("attendanceNoRecords"), QStringList{});

    // A day with neither a schedule nor records still gets its title, a zero count and a status
    // pill.
    DayRecord empty;
    auto* none = new DayDetailPanel(QStringLiteral("2026-03-19"), empty, kNow, {}, &l.window);
    EXPECT_EQ(none->findChild<QLabel*>(QStringLiteral("attendanceRecordsTitle"))->text(), QStringLiteral("ATTENDANCE RECORDS (0)"));
    EXPECT_EQ(none->findChild<QLabel*>(QStringLiteral("attendanceNoRecords"))->text(), QStringLiteral("No records found."));
    EXPECT_EQ(none->findChild<QLabel*>(QStringLiteral("attendanceDayStatusPill"))->text(), QStringLiteral("● —"));
}

TEST(AttendanceCalendarGrid, ItsLegendNamesSixStatusesInOrderInTheScreensLanguage)
{
    for (const char* lang : {"en", "ar"}) {
        Live l;
        // Live starts in English, so the window is dressed again before the grid is built in it.
        dressForLook(l.window, l.env, false, QString::fromLatin1(lang));
        auto* grid = new AttendanceCalendarGrid([] { return kNow.date(); }, &l.window);
        QStringList words;
        for (auto* item : grid->findChildren<QWidget*>(QStringLiteral("attendanceLegendItem")))
            words << item->findChild<QLabel*>()->text();
        const QStringList expected = QString::fromLatin1(lang) == u"en"
                                         ? QStringList{"Complete", "Absent", "Incomplete", "Missing Checkout", "Holiday", "Day Off"}
                                         : QStringList{"مكتمل", "غياب", "غير مكتمل", "تسجيل خروج مفقود", "إجازة رسمية", "يوم عطلة"};
        EXPECT_EQ(words, expected) << lang;
    }
}
