#pragma once

#include "core/l10n/l10n_text.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin::attendance {

struct DayRecord;

// The label of a day status, or none for a text outside the vocabulary.
[[nodiscard]] std::optional<L10nText> attendanceStatusLabel(const std::optional<QString>& status);
// "Fixed" / "ثابت", "Flexible" / "مرن", "Adhoc" / "مؤقت"; any other text with its first letter raised.
[[nodiscard]] L10nText localizedType(const QString& type);
// The month's full name from our own tables (1 to 12; anything else throws std::invalid_argument).
[[nodiscard]] L10nText localizedMonthName(int month);
// Short weekday names, Sunday first.
[[nodiscard]] L10nText weekdayShortName(int sundayFirstIndex);
// "Tuesday" / "الثلاثاء": a date's whole weekday name.
[[nodiscard]] L10nText weekdayName(const QDate& date);

// "9:07 AM" from an ISO-8601 text (its own hour, UTC when it carries a zone); "—" when unreadable.
[[nodiscard]] QString fmtTime(const std::optional<QString>& isoText);
// "1:45 PM" from a slot time "HH:mm:ss" or "HH:mm"; "—" when neither.
[[nodiscard]] QString formatToAmPm(const QString& slotTime);
// "7h:30m".
[[nodiscard]] QString fmtHm(qint64 seconds);
// "30m / 60m": whole minutes of each.
[[nodiscard]] QString breakUsageLabel(qint64 usedSec, qint64 allowedSec, const QString& unit);
// "02:03:04", hours growing past two digits.
[[nodiscard]] QString clockDuration(qint64 seconds);
// Wrapped so it reads left to right inside Arabic text.
[[nodiscard]] QString formatLtrTimeRange(const QString& start, const QString& end);

// A day or record status's colour as ARGB; `fallback` (else a muted grey) for any other text.
[[nodiscard]] quint32 attendanceStatusColor(const std::optional<QString>& status, bool dark,
                                            std::optional<quint32> fallback = std::nullopt);

// A flexible day's progress: attended over required, clamped to 0..1 (0 without a requirement),
// and its bar tone as ARGB: complete's from 1, incomplete's above a half, absent's otherwise.
struct FlexProgress {
    double ratio = 0;
    quint32 tone = 0;
};
[[nodiscard]] FlexProgress flexProgress(qint64 attendedSec, qint64 requiredSec, bool dark);
// The day's break seconds: used plus exceeded of its flexible records; the others add nothing.
[[nodiscard]] qint64 dayBreakSeconds(const DayRecord& day);

// A history card's check time: the 12-hour clock with two-digit hours, "09:05 AM" or "09:05 ص",
// read from the instant as decoded.
[[nodiscard]] QString checkTime(const QDateTime& t, bool arabic);
// Only the exact text "late" is late.
[[nodiscard]] inline bool isLateStatus(const QString& status) { return status == QLatin1String("late"); }

// A month laid out in weeks that start on Sunday.
struct MonthGrid {
    int leading = 0; // empty cells before the first day
    int days = 0;
    int cells = 0;   // a whole number of weeks
};
[[nodiscard]] MonthGrid monthGrid(int year, int month);
// Whether the month after (year, month) is not later than today's.
[[nodiscard]] bool canGoNext(int year, int month, const QDate& today);

} // namespace tavrin::attendance
