// The words, times and month layout every attendance screen shows.
#include "features/attendance/support/attendance_texts.h"
#include "features/attendance/domain/entities/attendance_entities.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::attendance;

// Checks the text, colour and calendar helpers against fixed inputs, with no app, window or
// backend. The cases lean on the edges: midnight and noon, rounding down, missing or unreadable
// values, an exact half, and months of four to six weeks. Tables pair an input with its expected
// result, and several loops stream the row into the failure message so that a failing case can be
// told apart.
TEST(AttendanceTexts, ClockTimesAndDurations)
{
    // The hour is taken as written: 21:30 with a trailing Z is still 9:30 PM wherever the test
    // runs. A missing value and an unreadable one both give a dash.
    const struct {
        std::optional<QString> in;
        const char* out;
    } times[] = {
        {QStringLiteral("2026-03-06T00:05:00"), "12:05 AM"}, {QStringLiteral("2026-03-06T12:00:00"), "12:00 PM"},
        {QStringLiteral("2026-03-06T09:07:00"), "9:07 AM"},  {QStringLiteral("2026-03-06T21:30:00Z"), "9:30 PM"},
        {QStringLiteral("soon"), "—"},                        {std::nullopt, "—"},
    };
    for (const auto& row : times)
        EXPECT_EQ(fmtTime(row.in), QString::fromUtf8(row.out)) << row.out;

    EXPECT_EQ(formatToAmPm(QStringLiteral("13:45:00")), QStringLiteral("1:45 PM"));
    EXPECT_EQ(formatToAmPm(QStringLiteral("08:30")), QStringLiteral("8:30 AM"));
    EXPECT_EQ(formatToAmPm(QStringLiteral("00:00")), QStringLiteral("12:00 AM"));
    EXPECT_EQ(formatToAmPm(QStringLiteral("late")), QStringLiteral("—"));
    // Spare seconds are dropped, not rounded: 3599 is 59 minutes and 59 seconds and shows 59m.
    // Hours are not padded here, unlike in clockDuration.
    EXPECT_EQ(fmtHm(3599), QStringLiteral("0h:59m"));
    EXPECT_EQ(fmtHm(27000), QStringLiteral("7h:30m"));
    EXPECT_EQ(fmtHm(36000), QStringLiteral("10h:00m"));
    EXPECT_EQ(clockDuration(2 * 3600 + 3 * 60 + 4), QStringLiteral("02:03:04"));
    // Both figures are whole minutes: 1830 / 60 is 30.5 and shows 30. The caller passes the unit
    // letter, so the Arabic one comes from outside.
    EXPECT_EQ(breakUsageLabel(1830, 3600, "m"), QStringLiteral("30m / 60m"));
    EXPECT_EQ(breakUsageLabel(119, 1800, QStringLiteral("د")), QStringLiteral("1د / 30د"));
}

TEST(AttendanceTexts, StatusWordsAndColours)
{
    EXPECT_EQ(attendanceStatusLabel(QStringLiteral("full"))->ar, QStringLiteral("مكتمل"));
    EXPECT_EQ(attendanceStatusLabel(QStringLiteral("partially_attended"))->en, QStringLiteral("Incomplete"));
    // A status without a label gives an empty result, so callers must test it before
    // dereferencing.
    EXPECT_FALSE(attendanceStatusLabel(QStringLiteral("late")));
    EXPECT_EQ(localizedType(QStringLiteral("ad-hoc")).ar, QStringLiteral("مؤقت"));
    EXPECT_EQ(localizedType(QStringLiteral("hybrid")).en, QStringLiteral("Hybrid"));
    EXPECT_EQ(localizedMonthName(2).en, QStringLiteral("February"));
    EXPECT_THROW((void)localizedMonthName(13), std::invalid_argument);
    EXPECT_EQ(attendanceStatusColor(QStringLiteral("late"), false), 0xFF9B5A00u);
    EXPECT_EQ(attendanceStatusColor(QStringLiteral("missing-checkout"), true), 0xFFF0566Au);
    // Matching is case-sensitive: "Late" is not "late", so the fallback passed as third argument
    // comes back.
    EXPECT_EQ(attendanceStatusColor(QStringLiteral("Late"), false, 0u), 0u);
    EXPECT_EQ(attendanceStatusColor(std::nullopt, true), 0xFF454E6Au);
}

TEST(AttendanceCalendar, MonthsStartOnSundayInWholeWeeks)
{
    // Leading is the number of blank cells before the 1st, and cells is leading plus days rounded
    // up to whole weeks: August 2026 starts on a Saturday, so 6 + 31 = 37 becomes 42.
    const struct {
        int year, month, leading, days, cells;
    } rows[] = {{2026, 3, 0, 31, 35}, {2026, 2, 0, 28, 28}, {2026, 8, 6, 31, 42}, {2024, 2, 4, 29, 35}};
    for (const auto& r : rows) {
        const MonthGrid g = monthGrid(r.year, r.month);
        EXPECT_EQ(g.leading, r.leading) << r.year << "-" << r.month;
        EXPECT_EQ(g.days, r.days) << r.year << "-" << r.month;
        EXPECT_EQ(g.cells, r.cells) << r.year << "-" << r.month;
    }
    const QDate today(2026, 3, 6);
    EXPECT_FALSE(canGoNext(2026, 3, today));
    EXPECT_TRUE(canGoNext(2026, 2, today));
    // Year and month are compared together: December 2025 precedes March 2026 although 12 is
    // greater than 3.
    EXPECT_TRUE(canGoNext(2025, 12, today));
}

TEST(AttendanceTexts, AFlexibleDaysProgressAndItsTone)
{
    const quint32 success = 0xFF067A53, warning = 0xFF9B5A00, shortfall = 0xFFB83E00;
    // The ratio is attended over required, so 27000 / 28800 is 0.9375; it is capped at 1 and is 0
    // when nothing is required. A full day gets the success tone, more than half the warning, the
    // rest the shortfall.
    const struct {
        qint64 attended, required;
        double ratio;
        quint32 tone;
    } rows[] = {
        {27000, 28800, 0.9375, warning}, {28800, 28800, 1.0, success}, {40000, 28800, 1.0, success},
        // Exactly a half is not above it.
        {14400, 28800, 0.5, shortfall},  {3600, 0, 0.0, shortfall},    {0, 28800, 0.0, shortfall},
    };
    for (const auto& r : rows) {
        const FlexProgress p = flexProgress(r.attended, r.required, false);
        EXPECT_DOUBLE_EQ(p.ratio, r.ratio) << r.attended << " of " << r.required;
        EXPECT_EQ(p.tone, r.tone) << r.attended << " of " << r.required;
    }
    EXPECT_EQ(flexProgress(28800, 28800, true).tone, 0xFF3DD68Cu);
    EXPECT_EQ(flexProgress(27000, 28800, true).tone, 0xFFF5C518u);
    EXPECT_EQ(flexProgress(0, 28800, true).tone, 0xFFF87A32u);
}

TEST(AttendanceTexts, ADaysBreaksAreItsFlexibleRecordsUsedAndExceededSeconds)
{
    auto record = [](RecordKind kind, AttendanceKind attendance, std::optional<qint64> used, std::optional<qint64> exceeded) {
        BaseAttendanceRecord r;
        r.kind = kind;
        r.attendance.kind = attendance;
        r.attendance.usedBreakSec = used;
        r.attendance.exceededBreakSec = exceeded;
        return r;
    };
    DayRecord day;
    // Counted are 600 + 120 + 300 = 1020, a missing value adding nothing; the other two records
    // would add 2700 more.
    day.attendanceRecords = {record(RecordKind::flexible, AttendanceKind::flexible, 600, 120),
                             record(RecordKind::flexible, AttendanceKind::flexible, 300, std::nullopt),
                             // Only flexible records holding a flexible attendance count.
                             record(RecordKind::fixed, AttendanceKind::fixed, 900, 900),
                             record(RecordKind::adHoc, AttendanceKind::adHoc, 900, std::nullopt)};
    EXPECT_EQ(dayBreakSeconds(day), 1020);
    EXPECT_EQ(dayBreakSeconds(DayRecord{}), 0);
}

TEST(AttendanceTexts, AHistoryCardsCheckTimesAndItsLateRule)
{
    // Hours are padded to two digits here, unlike in fmtTime, and midnight and noon show as 12.
    const struct {
        QTime time;
        const char* en;
        const char* ar;
    } rows[] = {{QTime(9, 5), "09:05 AM", "09:05 ص"}, {QTime(0, 10), "12:10 AM", "12:10 ص"},
                {QTime(12, 0), "12:00 PM", "12:00 م"}, {QTime(21, 30), "09:30 PM", "09:30 م"}};
    for (const auto& r : rows) {
        const QDateTime t(QDate(2026, 3, 18), r.time);
        EXPECT_EQ(checkTime(t, false), QString::fromUtf8(r.en));
        EXPECT_EQ(checkTime(t, true), QString::fromUtf8(r.ar));
    }
    // As decoded: a time in UTC keeps its own hour.
    EXPECT_EQ(checkTime(QDateTime(QDate(2026, 3, 18), QTime(7, 45), QTimeZone::utc()), false), QStringLiteral("07:45 AM"));
    EXPECT_TRUE(isLateStatus(QStringLiteral("late")));
    // The match is exact, so other capitals, a trailing space or an empty status do not count as
    // late.
    for (const char* other : {"LATE", "Late", "late ", "on-time", ""})
        EXPECT_FALSE(isLateStatus(QString::fromLatin1(other))) << other;
}
