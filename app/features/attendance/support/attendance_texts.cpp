/*
 * Turns attendance values into what the screens show: labels in English and Arabic, clock times,
 * durations, status colours and the figures of a month grid. The functions keep no state; the
 * lookup tables are constant and the current date is passed in, so the same input gives the same
 * result. Unreadable times become a dash, and unknown statuses get no label and a fallback colour.
 * A month number outside 1 to 12 is the one input answered with an exception.
 */
#include "features/attendance/support/attendance_texts.h"

#include "features/attendance/domain/entities/attendance_entities.h"

#include <algorithm>
#include <QTime>

#include <stdexcept>

namespace tavrin::attendance {

std::optional<L10nText> attendanceStatusLabel(const std::optional<QString>& status)
{
    const auto parsed = parseAttendanceStatus(status);
    // A missing status and an unknown word both end here if the parser rejects them, so the caller
    // has to handle having no label.
    if (!parsed)
        return std::nullopt;
    switch (*parsed) {
    case AttendanceStatus::complete:
        return L10nText{QStringLiteral("Complete"), QStringLiteral("مكتمل")};
    case AttendanceStatus::absent:
        return L10nText{QStringLiteral("Absent"), QStringLiteral("غياب")};
    case AttendanceStatus::incomplete:
        return L10nText{QStringLiteral("Incomplete"), QStringLiteral("غير مكتمل")};
    case AttendanceStatus::missingCheckout:
        return L10nText{QStringLiteral("Missing Checkout"), QStringLiteral("تسجيل خروج مفقود")};
    case AttendanceStatus::holiday:
        return L10nText{QStringLiteral("Holiday"), QStringLiteral("إجازة رسمية")};
    case AttendanceStatus::timeOff:
        return L10nText{QStringLiteral("Day Off"), QStringLiteral("يوم عطلة")};
    }
    return std::nullopt;
}

L10nText localizedType(const QString& type)
{
    const QString t = type.toLower();
    if (t == u"fixed")
        return {QStringLiteral("Fixed"), QStringLiteral("ثابت")};
    if (t == u"flexible")
        return {QStringLiteral("Flexible"), QStringLiteral("مرن")};
    if (t == u"ad-hoc" || t == u"adhoc")
        return {QStringLiteral("Adhoc"), QStringLiteral("مؤقت")};
    // Raises only the first letter and leaves the rest: "remote" becomes "Remote". With no
    // translation known, both languages get the same text.
    const QString raised = type.isEmpty() ? type : type.left(1).toUpper() + type.mid(1);
    return {raised, raised};
}

L10nText localizedMonthName(int month)
{
    static const char* const en[] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
    static const char* const ar[] = {"يناير", "فبراير", "مارس",   "أبريل",  "مايو",   "يونيو",
                                     "يوليو", "أغسطس",  "سبتمبر", "أكتوبر", "نوفمبر", "ديسمبر"};
    // Must come before the tables are read, because month - 1 is used directly as the index.
    if (month < 1 || month > 12)
        throw std::invalid_argument("month: must be between 1 and 12 inclusive: " + std::to_string(month));
    return {QString::fromUtf8(en[month - 1]), QString::fromUtf8(ar[month - 1])};
}

L10nText weekdayShortName(int sundayFirstIndex)
{
    static const char* const en[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    static const char* const ar[] = {"الأحد", "الاثنين", "الثلاثاء", "الأربعاء", "الخميس", "الجمعة", "السبت"};
    // % keeps the sign in C++, so 7 is added before the second %: -1 gives -1, then 6, which is
    // SAT, and 7 wraps to 0, which is SUN.
    const int i = ((sundayFirstIndex % 7) + 7) % 7;
    return {QString::fromUtf8(en[i]), QString::fromUtf8(ar[i])};
}

L10nText weekdayName(const QDate& date)
{
    static const char* const en[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // Qt counts Monday as 1 and Sunday as 7.
    const int i = date.dayOfWeek() % 7;
    return {QString::fromUtf8(en[i]), weekdayShortName(i).ar};
}

namespace {

QString twelveHour(int hour, int minute)
{
    // Hours 0 and 12 both leave 0 and must read 12: 0:05 is "12:05 AM", 12:05 is "12:05 PM" and
    // 13:05 is "1:05 PM".
    const int h = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(h)
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

} // namespace

QString fmtTime(const std::optional<QString>& isoText)
{
    if (!isoText)
        return QStringLiteral("—");
    auto t = parseIso(*isoText);
    if (!t)
        return QStringLiteral("—");
    // A text without a zone keeps the hour it was written with. One with an offset is moved to
    // UTC, so 09:05 at +03:00 reads "6:05 AM".
    if (t->timeSpec() != Qt::LocalTime)
        t = t->toUTC();
    return twelveHour(t->time().hour(), t->time().minute());
}

QString formatToAmPm(const QString& slotTime)
{
    const auto hm = parseHM(slotTime);
    return hm ? twelveHour(hm->hour, hm->minute) : QStringLiteral("—");
}

QString fmtHm(qint64 seconds)
{
    // Seconds left over are dropped: 27,059 gives 7 hours and 450 % 60 = 30 minutes, so "7h:30m".
    return QStringLiteral("%1h:%2m").arg(seconds / 3600).arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'));
}

QString breakUsageLabel(qint64 usedSec, qint64 allowedSec, const QString& unit)
{
    // Division cuts down and doesn't round, so 1,799 used seconds show as 29 minutes.
    return QString::number(usedSec / 60) + unit + QStringLiteral(" / ") + QString::number(allowedSec / 60) + unit;
}

QString clockDuration(qint64 seconds)
{
    // A negative duration shows as "00:00:00"; without the clamp each part could carry its own
    // minus sign.
    const qint64 s = std::max<qint64>(0, seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString formatLtrTimeRange(const QString& start, const QString& end)
{
    // The first mark opens a left-to-right run and the last one closes it. Without the closing
    // mark the direction would carry on into text placed after the range.
    return QString(QChar(0x202A)) + start + QStringLiteral(" → ") + end + QString(QChar(0x202C));
}

// Compares the raw words, case included, and doesn't use parseAttendanceStatus, because record
// statuses such as "late" and "on-time" also get a colour here. The colours come in pairs, the
// first for the dark look.
quint32 attendanceStatusColor(const std::optional<QString>& status, bool dark, std::optional<quint32> fallback)
{
    const QString s = status.value_or(QString());
    if (s == u"full" || s == u"complete" || s == u"on-time" || s == u"attended")
        return dark ? 0xFF3DD68Cu : 0xFF067A53u;
    if (s == u"partially_attended" || s == u"incomplete" || s == u"late")
        return dark ? 0xFFF5C518u : 0xFF9B5A00u;
    if (s == u"absent")
        return dark ? 0xFFF87A32u : 0xFFB83E00u;
    if (s == u"missing-checkout")
        return dark ? 0xFFF0566Au : 0xFFCC2233u;
    if (s == u"holiday")
        return dark ? 0xFFC589F2u : 0xFF7A2BB8u;
    if (s == u"time-off")
        return dark ? 0xFF6DA9FFu : 0xFF1A4FCCu;
    if (fallback)
        return *fallback;
    return dark ? 0xFF454E6Au : 0xFFA8A399u;
}

MonthGrid monthGrid(int year, int month)
{
    const QDate first(year, month, 1);
    MonthGrid g;
    // Qt numbers Sunday 7, so % 7 turns the weekday of the 1st into the count of empty cells
    // before it in a week that starts on Sunday.
    g.leading = first.dayOfWeek() % 7;
    g.days = first.daysInMonth();
    // Adding 6 before dividing rounds up to whole weeks. August 2026 starts on a Saturday: 6 + 31
    // + 6 = 43, 43 / 7 = 6, so 42 cells.
    g.cells = (g.leading + g.days + 6) / 7 * 7;
    return g;
}

bool canGoNext(int year, int month, const QDate& today)
{
    // With today in March 2026, February 2026 may go on and March may not; December 2025 may
    // because its year is earlier.
    return year < today.year() || (year == today.year() && month < today.month());
}

FlexProgress flexProgress(qint64 attendedSec, qint64 requiredSec, bool dark)
{
    FlexProgress p;
    // The test on requiredSec prevents a division by zero, and the clamp keeps overtime from
    // pushing the ratio past 1.
    p.ratio = requiredSec > 0 ? std::clamp(static_cast<double>(attendedSec) / static_cast<double>(requiredSec), 0.0, 1.0) : 0.0;
    // Borrows status words to pick a tone. Exactly half counts as absent: 14,400 of 28,800 seconds
    // is 0.5, and one second more turns it to incomplete.
    const char* status = p.ratio >= 1 ? "complete" : p.ratio > 0.5 ? "incomplete" : "absent";
    p.tone = attendanceStatusColor(QString::fromLatin1(status), dark);
    return p;
}

qint64 dayBreakSeconds(const DayRecord& day)
{
    qint64 seconds = 0;
    // Both the record and its attendance must be flexible to count, and a missing value adds 0.
    for (const BaseAttendanceRecord& r : day.attendanceRecords)
        if (r.isFlexible() && r.attendance.kind == AttendanceKind::flexible)
            seconds += r.attendance.usedBreakSec.value_or(0) + r.attendance.exceededBreakSec.value_or(0);
    return seconds;
}

QString checkTime(const QDateTime& t, bool arabic)
{
    const int h = t.time().hour();
    // The same rule as in twelveHour, but the hour is padded as well: "09:05" here, "9:05" there.
    const int twelve = h % 12 == 0 ? 12 : h % 12;
    QString half;
    if (arabic)
        half = h < 12 ? QStringLiteral("ص") : QStringLiteral("م");
    else
        half = h < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    return QStringLiteral("%1:%2 ").arg(twelve, 2, 10, QLatin1Char('0')).arg(t.time().minute(), 2, 10, QLatin1Char('0')) + half;
}

} // namespace tavrin::attendance
