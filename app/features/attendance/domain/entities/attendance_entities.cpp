/*
 * Works out from an employee's day records which shift is open at a given moment and when it
 * began, and turns shifts, hours and statuses into display text. Parsed statuses mark the inactive
 * records; the day rules skip these to find the last opened one, and the history rules weigh today
 * against yesterday to follow a shift past midnight. Record times stay text until a rule parses
 * them. Nothing is cached, and returned pointers lead into the history's own days, so they hold
 * only while it lives and its lists are unchanged.
 */
#include "features/attendance/domain/entities/attendance_entities.h"

#include "core/utils/json_reader.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTime>

#include <algorithm>

namespace tavrin::attendance {

namespace {

// Lookups compare this text with the stored keys exactly, so both sides need the same zero-padded
// form.
const QString kDayKey = QStringLiteral("yyyy-MM-dd");
// Left-to-right embedding and its closing mark: they keep a time range in reading order inside
// right-to-left text. Each opening mark needs its closing one, or the direction runs on into the
// text that follows.
constexpr char16_t kLre = u'\u202A';
constexpr char16_t kPdf = u'\u202C';

QString keyOf(const QDateTime& t) { return t.date().toString(kDayKey); }

bool wholeSeconds(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\d{2}:\\d{2}:\\d{2}$"));
    return re.match(text).hasMatch();
}

// The shape picks the format, and there is no second try. "09:00:00" is read with seconds and
// "9:05" without; "25:00:00" has the full shape but is no valid time, and "9:00:00" fits neither
// format, so both give none.
std::optional<QTime> slotTime(const QString& text)
{
    const QTime t = wholeSeconds(text) ? QTime::fromString(text, QStringLiteral("HH:mm:ss"))
                                       : QTime::fromString(text, QStringLiteral("H:mm"));
    if (!t.isValid())
        return std::nullopt;
    return t;
}

QString twelveHour(const QString& text)
{
    const auto t = slotTime(text);
    return t ? t->toString(QStringLiteral("h:mm AP")) : QString();
}

// Only first letters change, so "late MORNING" becomes "Late MORNING". Repeated spaces survive,
// because the split keeps the empty parts and the join puts the spaces back.
QString capitalisedWords(const QString& text)
{
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& w : words)
        if (!w.isEmpty())
            w = w.left(1).toUpper() + w.mid(1);
    return words.join(QLatin1Char(' '));
}

// A null record and a missing, empty or unreadable start all end at midnight of `now`'s date, so
// callers may pass the result of lastOpened() unchecked.
QDateTime startOrMidnight(const BaseAttendanceRecord* record, const QDateTime& now)
{
    if (record && record->attendance.start && !record->attendance.start->isEmpty())
        if (auto t = parseIso(*record->attendance.start))
            return *t;
    return dateOnly(now);
}

} // namespace

// Some statuses have two spellings: "full" reads as complete and "partially_attended" as
// incomplete. An unknown text gives none, which isInActive() does not count as inactive, so such a
// day still takes part in the open shift rules.
std::optional<AttendanceStatus> parseAttendanceStatus(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QString& s = *text;
    if (s == u"missing-checkout")
        return AttendanceStatus::missingCheckout;
    if (s == u"complete" || s == u"full")
        return AttendanceStatus::complete;
    if (s == u"incomplete" || s == u"partially_attended")
        return AttendanceStatus::incomplete;
    if (s == u"absent")
        return AttendanceStatus::absent;
    if (s == u"time-off")
        return AttendanceStatus::timeOff;
    if (s == u"holiday")
        return AttendanceStatus::holiday;
    return std::nullopt;
}

// This vocabulary differs from the day's: "complete" is none here and "attended" is none there. A
// record with an unknown status counts as active.
std::optional<AttendanceRecordStatus> parseAttendanceRecordStatus(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QString& s = *text;
    if (s == u"on-time")
        return AttendanceRecordStatus::onTime;
    if (s == u"late")
        return AttendanceRecordStatus::lateArrival;
    if (s == u"attended")
        return AttendanceRecordStatus::attended;
    if (s == u"time-off")
        return AttendanceRecordStatus::timeOff;
    if (s == u"holiday")
        return AttendanceRecordStatus::holiday;
    if (s == u"absent")
        return AttendanceRecordStatus::absent;
    return std::nullopt;
}

// Compares the fields that matter for the kind: two fixed schedules with different break budgets
// are equal. A hash must not use a field that is skipped here, or equal values would hash
// differently.
bool ScheduleBase::operator==(const ScheduleBase& o) const
{
    const bool common = kind == o.kind && id == o.id && name == o.name && type == o.type;
    if (kind == ScheduleKind::fixed)
        return common && gracePeriodMinutes == o.gracePeriodMinutes;
    return common && daysOff == o.daysOff && requiredAttendanceSec == o.requiredAttendanceSec
           && allowedBreakSec == o.allowedBreakSec && totalAttendedSec == o.totalAttendedSec;
}

// The fields specific to a kind count only for that kind, so an ad hoc attendance is compared by
// the common ones alone.
bool BaseAttendance::operator==(const BaseAttendance& o) const
{
    const bool common = kind == o.kind && id == o.id && scannedFrom == o.scannedFrom && start == o.start && end == o.end;
    switch (kind) {
    case AttendanceKind::fixed:
        return common && lateByMin == o.lateByMin;
    case AttendanceKind::flexible:
        return common && attendedDurationSec == o.attendedDurationSec && usedBreakSec == o.usedBreakSec
               && exceededBreakSec == o.exceededBreakSec;
    case AttendanceKind::adHoc:
        break;
    }
    return common;
}

// The comparison is strict: with a slot ending at 17:00 a fixed shift is not over at 17:00:00 but
// is at 17:00:01. A fixed record without a slot or with an empty slot end is never over, whatever
// its attendance says.
bool BaseAttendanceRecord::currentTimePassed(const QDateTime& now) const
{
    if (isFixed()) {
        if (!slot || slot->end.isEmpty())
            return false;
        const auto end = slotTime(slot->end);
        if (!end)
            return false; // an unreadable slot end never counts as over
        // The slot holds only a time of day, so the end is built on the date of `now` and moved
        // one day on when the slot ends the next day.
        QDateTime at(now.date(), *end);
        if (slot->endsNextDay == 1)
            at = at.addDays(1);
        return now > at;
    }
    if (!attendance.end)
        return false;
    // An unreadable end becomes `now`, which is not later than itself, so the shift counts as not
    // over.
    const QDateTime end = parseIso(*attendance.end).value_or(now);
    return now > end;
}

bool BaseAttendanceRecord::isToday(const QDateTime& now) const
{
    return date.isValid() && date.date() == now.date();
}

// Replaces the stored status with "incomplete" when the attendance does not bear it out. A fixed
// record marked "late" shows "late" today while its slot runs; once the slot is over with no
// check-out it shows "incomplete". Absent records keep their status, since they have no times to
// wait for.
QString BaseAttendanceRecord::shiftStatus(const QDateTime& now) const
{
    const std::optional<QString>& s = attendance.status;
    const bool startAndEnd = attendance.start.has_value() && attendance.end.has_value();
    const bool absent = parseAttendanceRecordStatus(s) == AttendanceRecordStatus::absent;
    switch (kind) {
    case RecordKind::fixed: {
        const bool passed = currentTimePassed(now);
        const QString shown = s.value_or(QStringLiteral("N/A"));
        if (!passed && isToday(now))
            return shown;
        if ((passed && attendance.end) || startAndEnd || absent)
            return shown;
        return QStringLiteral("incomplete");
    }
    // Unlike a fixed record, a flexible one has no slot to wait for, so it reads "incomplete"
    // until it has ended, even on the same day.
    case RecordKind::flexible:
        if (currentTimePassed(now) || startAndEnd || absent)
            return s.value_or(QStringLiteral("incomplete"));
        return QStringLiteral("incomplete");
    case RecordKind::adHoc:
        break;
    }
    return attendance.end ? QStringLiteral("attended") : QStringLiteral("incomplete");
}

std::optional<Break> BaseAttendanceRecord::openedBreak() const
{
    if (breaks.isEmpty() || breaks.last().end)
        return std::nullopt;
    return breaks.last();
}

QString BaseAttendanceRecord::shiftSlotString() const
{
    if (!slot)
        return {};
    return QString(kLre) + twelveHour(slot->start) + QStringLiteral(" - ") + twelveHour(slot->end) + QString(kPdf);
}

// The slot text brings its own pair of direction marks, so the pairs nest here and the outer one
// also covers the parentheses.
QString BaseAttendanceRecord::shiftDuration() const
{
    const QString period = slot ? capitalisedWords(slot->period) : QString();
    return QStringLiteral(" ") + period + QStringLiteral(" shift ") + QString(kLre) + QStringLiteral("(")
           + shiftSlotString() + QStringLiteral(")") + QString(kPdf);
}

// Searches from the back, so "last" relies on the records being sorted by start. Null when the
// list is empty or holds only inactive records.
const BaseAttendanceRecord* DayRecord::lastOpened() const
{
    for (auto it = attendanceRecords.crbegin(); it != attendanceRecords.crend(); ++it)
        if (!it->isInActive())
            return &*it;
    return nullptr;
}

// Only a night shift still without a check-out counts: a 22:00 to 06:00 slot stops being one here
// as soon as its attendance has an end.
bool DayRecord::hasNightShift() const
{
    const BaseAttendanceRecord* r = lastOpened();
    return r && r->isFixed() && r->slot && r->slot->endsNextDay == 1 && !r->isInActive() && !r->attendance.end;
}

// An empty or inactive day is closed. Otherwise the last opened record alone decides, so an
// earlier record left without an end does not keep the day open.
bool DayRecord::noOpenShifts() const
{
    if (attendanceRecords.isEmpty() || isInActive())
        return true;
    const BaseAttendanceRecord* r = lastOpened();
    if (!r)
        return false;
    return r->attendance.end.has_value();
}

qint64 DayRecord::recordedBreakUsedSec() const
{
    qint64 total = 0;
    // Missing values count as zero: 600 used and 120 exceeded seconds add 720.
    for (const BaseAttendanceRecord& r : attendanceRecords)
        if (r.isFlexible() && r.attendance.kind == AttendanceKind::flexible)
            total += r.attendance.usedBreakSec.value_or(0) + r.attendance.exceededBreakSec.value_or(0);
    return total;
}

// A linear search, as the days are a list in order rather than a map; with a repeated key the
// first match wins.
const DayRecord* EmpAttendanceHist::day(const QString& key) const
{
    for (const auto& [k, d] : days)
        if (k == key)
            return &d;
    return nullptr;
}

const DayRecord* EmpAttendanceHist::todayRecord(const QDateTime& now) const { return day(keyOf(now)); }

const DayRecord* EmpAttendanceHist::yesterdayRecord(const QDateTime& now) const
{
    return day(keyOf(now.addSecs(-86400)));
}

// Asks for a start on an active record, whether or not it has ended. A planned shift nobody has
// checked in to does not count.
bool EmpAttendanceHist::todayHasAttendance(const QDateTime& now) const
{
    const DayRecord* today = todayRecord(now);
    if (!today)
        return false;
    return std::ranges::any_of(today->attendanceRecords, [](const BaseAttendanceRecord& r) {
        return !r.isInActive() && r.attendance.start.has_value();
    });
}

// Yesterday's night shift carries over only until today has an attendance. At 02:00 a shift begun
// at 22:00 still counts; after a check-in at 09:00 it no longer does.
bool EmpAttendanceHist::hasNightShift(const QDateTime& now) const
{
    const DayRecord* today = todayRecord(now);
    if (today && today->hasNightShift())
        return true;
    const DayRecord* yesterday = yesterdayRecord(now);
    return yesterday && yesterday->hasNightShift() && !todayHasAttendance(now);
}

// A night shift is looked for first, on today if today is open and otherwise on yesterday. Without
// one, an attendance today rules yesterday out, even when today is already closed; only a day
// without attendance looks back at yesterday. For example, at 02:00 with no records today and a
// 22:00 slot from yesterday not checked out, yesterday is chosen. The schedule pointer is null
// when that day has none.
OpenShift EmpAttendanceHist::resolveOpenShift(const QDateTime& now) const
{
    const DayRecord* today = todayRecord(now);
    const DayRecord* yesterday = yesterdayRecord(now);
    const bool yesterdayClosed = !yesterday || yesterday->noOpenShifts();
    const bool todayClosed = !today || today->noOpenShifts();
    const bool night = hasNightShift(now);
    const bool todayAttended = todayHasAttendance(now);

    const DayRecord* chosen = nullptr;
    if (night)
        chosen = todayClosed ? yesterday : today;
    else if (todayAttended)
        chosen = todayClosed ? nullptr : today;
    else
        chosen = yesterdayClosed ? nullptr : yesterday;
    if (!chosen)
        return {};
    return {chosen, chosen->lastOpened(), chosen->schedule ? &*chosen->schedule : nullptr};
}

// Yesterday's unfinished night shift comes before today. The result is a copy, and a default
// DayRecord when there is no day to return.
DayRecord EmpAttendanceHist::currentShift(const QDateTime& now) const
{
    const DayRecord* yesterday = yesterdayRecord(now);
    if (yesterday && yesterday->hasNightShift() && !yesterday->attendanceRecords.isEmpty()
        && !yesterday->attendanceRecords.last().currentTimePassed(now))
        return *yesterday;
    if (const DayRecord* today = todayRecord(now))
        return *today;
    return {};
}

// Picks the day by attendance alone, so the shift may already be closed; null when that day is not
// in the history.
const DayRecord* EmpAttendanceHist::lastOpenedShift(const QDateTime& now) const
{
    return todayHasAttendance(now) ? todayRecord(now) : yesterdayRecord(now);
}

// The result keeps the date of the check-in: at 02:00 a night shift begun at 22:00 gives yesterday
// at 22:00. The order matters: the carried-over night shift, then today, then a shift left open
// yesterday, and last midnight of today.
QDateTime EmpAttendanceHist::checkInTimeDate(const QDateTime& now) const
{
    const DayRecord* today = todayRecord(now);
    const DayRecord* yesterday = yesterdayRecord(now);
    const bool todayAttended = todayHasAttendance(now);
    const bool yesterdayOpen = yesterday && !yesterday->noOpenShifts();
    const bool todayOpen = today && !today->noOpenShifts();
    if (hasNightShift(now) && yesterdayOpen && !todayAttended)
        return startOrMidnight(yesterday->lastOpened(), now);
    if (todayOpen || todayAttended)
        return startOrMidnight(today ? today->lastOpened() : nullptr, now);
    if (!yesterdayOpen)
        return dateOnly(now);
    return startOrMidnight(yesterday->lastOpened(), now);
}

// Both parts are padded to two digits, so 9:05 gives "09:05"; with no known start it is "00:00".
QString EmpAttendanceHist::checkInTime(const QDateTime& now) const
{
    const QTime t = checkInTimeDate(now).time();
    return QStringLiteral("%1:%2").arg(t.hour(), 2, 10, QLatin1Char('0')).arg(t.minute(), 2, 10, QLatin1Char('0'));
}

// Suggests the latest known event of the open shift. With a start at 09:00 and a break from 12:00
// to 12:30 it gives 12:30; while that break still runs, 12:00. With no open shift, or a time that
// cannot be read, it gives `now`.
QDateTime EmpAttendanceHist::initialTimePicker(const QDateTime& now) const
{
    const BaseAttendanceRecord* open = openShiftBaseAtt(now);
    if (!open)
        return now;
    const auto readOrNow = [&now](const std::optional<QString>& text) {
        return text ? parseIso(*text).value_or(now) : now;
    };
    QDateTime picked = readOrNow(open->attendance.start);
    const DayRecord* shift = lastOpenedShift(now);
    // Breaks count only when both the record and its day's schedule are flexible and the schedule
    // allows break time. The last term also guards the breaks.last() call below.
    const bool flexibleWithBreaks = open->isFlexible() && shift && shift->schedule && shift->schedule->isFlexible()
                                    && shift->schedule->allowedBreakSec > 0 && !open->breaks.isEmpty();
    if (flexibleWithBreaks) {
        if (const auto running = open->openedBreak())
            picked = parseIso(running->start).value_or(now);
        else if (open->breaks.last().end)
            picked = readOrNow(open->breaks.last().end);
    }
    return picked;
}

bool EmpAttendanceHist::operator==(const EmpAttendanceHist& o) const
{
    return status == o.status && days == o.days && statusCounts.absent == o.statusCounts.absent
           && statusCounts.complete == o.statusCounts.complete && statusCounts.incomplete == o.statusCounts.incomplete
           && pagination == o.pagination;
}

// Leftover seconds are dropped: 29130 seconds give 8 hours and 485 - 480 = 5 minutes, so "08:05".
// Hours do not wrap at 24, so 26 hours read "26:00".
QString workingHoursText(const QDateTime& start, const std::optional<QDateTime>& end)
{
    if (!end)
        return QStringLiteral("--");
    const qint64 secs = start.secsTo(*end);
    const qint64 hours = secs / 3600;
    const qint64 minutes = secs / 60 - hours * 60;
    const auto pad = [](qint64 n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    return pad(hours) + QLatin1Char(':') + pad(minutes);
}

AttendanceRecordEntity AttendanceRecordEntity::make(QDateTime start, std::optional<QDateTime> end, QString status,
                                                    QString employeeId, qint64 userId, QDateTime date,
                                                    UserDetailsEntity user, std::shared_ptr<const SlotDetailsEntity> slot)
{
    AttendanceRecordEntity e;
    // Must come before the moves below, which leave `start` and `end` without their values.
    e.workingHours = workingHoursText(start, end);
    e.start = std::move(start);
    e.end = std::move(end);
    e.status = std::move(status);
    e.employeeId = std::move(employeeId);
    e.userId = userId;
    e.date = std::move(date);
    e.userDetails = std::move(user);
    e.slot = std::move(slot);
    return e;
}

quint32 AttendanceRecordEntity::colorArgb(bool dark) const
{
    if (status == u"on time")
        return dark ? 0xFF26A69Au : 0xFFA5D6A7u;
    if (status == u"late")
        return dark ? 0xFFFFC233u : 0xFFFFE082u;
    return 0xFFEEEEEEu;
}

// Seconds are accepted but dropped: "09:05:59" gives 9 and 5.
std::optional<HM> parseHM(const QString& text)
{
    const auto t = slotTime(text);
    if (!t)
        return std::nullopt;
    return HM{t->hour(), t->minute()};
}

// Takes only the calendar date from the value; the result is in local time.
QDateTime dateOnly(const QDateTime& value) { return QDateTime(value.date(), QTime(0, 0)); }

// Expects an hour from 0 to 23 and a minute from 0 to 59, as QTime is invalid outside them.
QDateTime atHM(const QDateTime& value, int hour, int minute) { return QDateTime(value.date(), QTime(hour, minute)); }

// The rules above read their record times through this one call, so they share the same zone
// handling.
std::optional<QDateTime> parseIso(const QString& text) { return json::isoTime(text, json::Zone::asWritten); }

} // namespace tavrin::attendance
