// The shift rules over an employee's days: which shift is open, night shifts past midnight, the
// status words, the roster's working hours and colours.
#include "features/attendance/domain/entities/attendance_entities.h"
#include "features/attendance/domain/entities/attendance_params.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace tavrin::attendance;

namespace {

// Text without a zone is read as local time, and a date alone gives midnight, which `fixedRecord`
// relies on for the record's date. Unreadable text gives an invalid QDateTime without any failure,
// so check new literals with care.
QDateTime at(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate); }

// The status given here belongs to the attendance, not to the day; the day's own word is set
// through `dayOf`. Empty start and end mean that nobody checked in or out.
BaseAttendanceRecord fixedRecord(const char* date, std::optional<QString> start, std::optional<QString> end,
                                 std::optional<Slot> slot = std::nullopt, std::optional<QString> status = std::nullopt)
{
    BaseAttendanceRecord r;
    r.kind = RecordKind::fixed;
    r.type = QStringLiteral("fixed");
    r.attendance.kind = AttendanceKind::fixed;
    r.attendance.id = 1;
    r.attendance.start = std::move(start);
    r.attendance.end = std::move(end);
    r.attendance.status = std::move(status);
    r.date = at(date);
    r.slot = std::move(slot);
    return r;
}

// Starts from a fixed record without a slot, then changes all three places that hold the kind: the
// record's kind, its type word and the attendance's kind. Leaving one behind would make a mixed
// record.
BaseAttendanceRecord flexibleRecord(const char* date, std::optional<QString> start, std::optional<QString> end,
                                    std::optional<QString> status = std::nullopt)
{
    BaseAttendanceRecord r = fixedRecord(date, std::move(start), std::move(end), std::nullopt, std::move(status));
    r.kind = RecordKind::flexible;
    r.type = QStringLiteral("flexible");
    r.attendance.kind = AttendanceKind::flexible;
    return r;
}

// The 1 marks an end on the following day: 22:00 to 06:00. Without it the end would lie before the
// start.
Slot nightSlot() { return Slot{7, QStringLiteral("22:00:00"), QStringLiteral("06:00:00"), 1, QStringLiteral("night"), {}}; }
// The start has seconds and the end has none, so tests that read this slot pass through both time
// forms.
Slot daySlot() { return Slot{8, QStringLiteral("09:00:00"), QStringLiteral("17:00"), 0, QStringLiteral("morning"), {}}; }

// No schedule is set, so a test that needs a break allowance adds one to the result.
DayRecord dayOf(QList<BaseAttendanceRecord> records, std::optional<QString> status = std::nullopt)
{
    DayRecord d;
    d.dayOfWeek = QStringLiteral("Friday");
    d.attendanceRecords = std::move(records);
    d.status = std::move(status);
    return d;
}

// A day given as nullopt gets no entry at all, which is not the same as an entry without records.
// The keys are fixed to 5 and 6 March 2026, so "yesterday" and "today" hold only when `now` falls
// on the 6th.
EmpAttendanceHist historyOf(std::optional<DayRecord> yesterday, std::optional<DayRecord> today)
{
    EmpAttendanceHist h;
    if (yesterday)
        h.days.emplace_back(QStringLiteral("2026-03-05"), *yesterday);
    if (today)
        h.days.emplace_back(QStringLiteral("2026-03-06"), *today);
    return h;
}

// At 00:20 a night slot that began on the 5th is still running, since it ends at 06:00. At 10:00,
// the time below, it is over.
const QDateTime kJustAfterMidnight = at("2026-03-06T00:20:00");
const QDateTime kMorning = at("2026-03-06T10:00:00");

} // namespace

// The day and the record have separate vocabularies, so each word goes through both parsers. Only
// "time-off" and "absent" are known to both. Matching is exact: "Complete" and "on time" give
// nothing, and an unknown word is nullopt, not an error.
TEST(AttendanceStatusWords, ParseExactlyAsTheBackendWritesThem)
{
    const struct {
        const char* text;
        std::optional<AttendanceStatus> day;
        std::optional<AttendanceRecordStatus> record;
    } rows[] = {
        {"full", AttendanceStatus::complete, std::nullopt},
        {"complete", AttendanceStatus::complete, std::nullopt},
        {"Complete", std::nullopt, std::nullopt},
        {"partially_attended", AttendanceStatus::incomplete, std::nullopt},
        {"missing-checkout", AttendanceStatus::missingCheckout, std::nullopt},
        {"time-off", AttendanceStatus::timeOff, AttendanceRecordStatus::timeOff},
        {"absent", AttendanceStatus::absent, AttendanceRecordStatus::absent},
        {"on-time", std::nullopt, AttendanceRecordStatus::onTime},
        {"on time", std::nullopt, std::nullopt},
        {"late", std::nullopt, AttendanceRecordStatus::lateArrival},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(parseAttendanceStatus(QString::fromLatin1(row.text)), row.day) << row.text;
        EXPECT_EQ(parseAttendanceRecordStatus(QString::fromLatin1(row.text)), row.record) << row.text;
    }
    EXPECT_EQ(parseAttendanceStatus(std::nullopt), std::nullopt);
}

TEST(RosterRow, WorkingHoursAndStatusColour)
{
    const QDateTime start = at("2026-03-06T08:00:00");
    // Hours do not wrap at 24, so 125 hours stay 125, and the 59 leftover seconds are dropped, not
    // rounded up. An end 90 minutes before the start splits into -1 hour and -30 minutes, each
    // with its own sign.
    EXPECT_EQ(workingHoursText(start, start.addSecs(8 * 3600 + 5 * 60)), QStringLiteral("08:05"));
    EXPECT_EQ(workingHoursText(start, start.addSecs(125 * 3600 + 3 * 60 + 59)), QStringLiteral("125:03"));
    EXPECT_EQ(workingHoursText(start, start.addSecs(-90 * 60)), QStringLiteral("-1:-30"));
    EXPECT_EQ(workingHoursText(start, std::nullopt), QStringLiteral("--"));

    // `make` works out the working hours from the start and the missing end, which gives "--".
    auto row = AttendanceRecordEntity::make(start, std::nullopt, QStringLiteral("on time"), QStringLiteral("E1"), 1, start,
                                            {QStringLiteral("Ali"), {}, {}, {}}, nullptr);
    EXPECT_EQ(row.workingHours, QStringLiteral("--"));
    // The colour depends on the exact status word and on the flag. The roster's word is "on time"
    // with a space; the hyphenated "on-time" of the own attendance gets another colour, so the two
    // spellings cannot be swapped here.
    EXPECT_EQ(row.colorArgb(true), 0xFF26A69Au);
    EXPECT_EQ(row.colorArgb(false), 0xFFA5D6A7u);
    row.status = QStringLiteral("on-time");
    EXPECT_EQ(row.colorArgb(false), 0xFFEEEEEEu);
    row.status = QStringLiteral("late");
    EXPECT_EQ(row.colorArgb(true), 0xFFFFC233u);
}

// Copying a row shares its slot pointer, so the copies are equal. A new slot with the same
// contents makes them unequal, because the pointers are compared and not what they point to. Code
// that rebuilds its slots gets rows that differ.
TEST(RosterRow, RowsCompareTheirSlotsByIdentity)
{
    const QDateTime start = at("2026-03-06T08:00:00");
    auto slot = std::make_shared<const SlotDetailsEntity>(SlotDetailsEntity{1, "09:00", "17:00", {}});
    auto a = AttendanceRecordEntity::make(start, {}, "late", "E1", 1, start, {"Ali", {}, {}, {}}, slot);
    auto b = a;
    EXPECT_EQ(a, b);
    b.slot = std::make_shared<const SlotDetailsEntity>(*slot);
    EXPECT_NE(a, b);
}

TEST(DayRecordRules, LastOpenedSkipsInactiveRecordsAndDecidesOpenShifts)
{
    // Absent and time-off records are skipped, so there is no last opened record. Even so the day
    // does not count as free of open shifts, whereas a day without any records does.
    const DayRecord allAbsent = dayOf({fixedRecord("2026-03-06", {}, {}, {}, QStringLiteral("absent")),
                                       fixedRecord("2026-03-06", {}, {}, {}, QStringLiteral("time-off"))},
                                      QStringLiteral("incomplete"));
    EXPECT_EQ(allAbsent.lastOpened(), nullptr);
    EXPECT_FALSE(allAbsent.noOpenShifts());

    EXPECT_TRUE(dayOf({}).noOpenShifts());
    // A holiday day has no open shifts even with a record that lacks its end; the same record on a
    // day without a status does count as open.
    EXPECT_TRUE(dayOf({fixedRecord("2026-03-06", "2026-03-06T09:00:00", {})}, QStringLiteral("holiday")).noOpenShifts());
    EXPECT_FALSE(dayOf({fixedRecord("2026-03-06", "2026-03-06T09:00:00", {})}).noOpenShifts());
    EXPECT_TRUE(dayOf({fixedRecord("2026-03-06", "2026-03-06T09:00:00", "2026-03-06T17:00:00")}).noOpenShifts());

    // A night shift needs both a slot that ends the next day and a missing check-out. A flexible
    // record that starts at 22:00 has no slot, so its late hour alone is not enough.
    EXPECT_TRUE(dayOf({fixedRecord("2026-03-05", "2026-03-05T22:00:00", {}, nightSlot())}).hasNightShift());
    EXPECT_FALSE(dayOf({fixedRecord("2026-03-05", "2026-03-05T22:00:00", "2026-03-06T06:00:00", nightSlot())}).hasNightShift());
    EXPECT_FALSE(dayOf({flexibleRecord("2026-03-05", "2026-03-05T22:00:00", {})}).hasNightShift());
}

// Adds used and exceeded seconds over the flexible records: 600 + 120 from the first and 300 from
// the second give 1020. The second has no exceeded value, and that counts as nothing.
TEST(DayRecordRules, RecordedBreakSumsUsedAndExceededOfFlexibleRecords)
{
    auto a = flexibleRecord("2026-03-06", "2026-03-06T09:00:00", {});
    a.attendance.usedBreakSec = 600;
    a.attendance.exceededBreakSec = 120;
    auto b = flexibleRecord("2026-03-06", "2026-03-06T13:00:00", {});
    b.attendance.usedBreakSec = 300;
    auto fixed = fixedRecord("2026-03-06", "2026-03-06T08:00:00", {});
    fixed.attendance.usedBreakSec = 999; // not a flexible record: left out
    EXPECT_EQ(dayOf({a, b, fixed}).recordedBreakUsedSec(), 1020);
}

// The open-shift table, one row per line of it.
TEST(OpenShift, PicksTheDayByTheTable)
{
    // Each name gives the state and the day of the shift. The last one is a night record that was
    // opened on the 6th itself, at 00:05, so today has an attendance of its own.
    const auto openNight = dayOf({fixedRecord("2026-03-05", "2026-03-05T22:00:00", {}, nightSlot())});
    const auto closedYesterday = dayOf({fixedRecord("2026-03-05", "2026-03-05T09:00:00", "2026-03-05T17:00:00")});
    const auto openYesterday = dayOf({flexibleRecord("2026-03-05", "2026-03-05T09:00:00", {})});
    const auto openToday = dayOf({flexibleRecord("2026-03-06", "2026-03-06T09:00:00", {})});
    const auto closedToday = dayOf({flexibleRecord("2026-03-06", "2026-03-06T08:00:00", "2026-03-06T09:00:00")});
    const auto openNightToday = dayOf({fixedRecord("2026-03-06", "2026-03-06T00:05:00", {}, nightSlot())});

    // In the third row yesterday's night is still open too, but today's open attendance wins. In
    // the fourth, today is attended and closed, so nothing is open. Yesterday is looked at only in
    // the rows where today has no attendance.
    const struct {
        const char* name;
        EmpAttendanceHist history;
        QDateTime now;
        std::optional<QString> chosenDay; // none: no open shift
    } rows[] = {
        {"night, today has no open shift: yesterday", historyOf(openNight, std::nullopt), kJustAfterMidnight,
         QStringLiteral("2026-03-05")},
        {"night today, open: today", historyOf(closedYesterday, openNightToday), kJustAfterMidnight,
         QStringLiteral("2026-03-06")},
        {"today attended and open: today", historyOf(openNight, openToday), kMorning, QStringLiteral("2026-03-06")},
        {"today attended and closed: none", historyOf(closedYesterday, closedToday), kMorning, std::nullopt},
        {"no attendance today, yesterday closed: none", historyOf(closedYesterday, std::nullopt), kMorning, std::nullopt},
        {"no attendance today, yesterday open: yesterday", historyOf(openYesterday, std::nullopt), kMorning,
         QStringLiteral("2026-03-05")},
    };
    for (const auto& row : rows) {
        // The result holds pointers, which the checks below compare with those from `row.history`
        // itself. An equal copy of the day would not pass.
        const OpenShift open = row.history.resolveOpenShift(row.now);
        if (!row.chosenDay) {
            EXPECT_EQ(open.day, nullptr) << row.name;
            EXPECT_EQ(open.record, nullptr) << row.name;
            // Nothing was chosen, and the checks after this would dereference a null day.
            continue;
        }
        ASSERT_NE(open.day, nullptr) << row.name;
        EXPECT_EQ(open.day, row.history.day(*row.chosenDay)) << row.name;
        EXPECT_EQ(open.record, open.day->lastOpened()) << row.name;
    }
}

// The check-in at 22:03 on the 5th is looked up at 00:20 on the 6th, and every lookup has to agree
// on it: the night flag, the open record, the current shift and the check-in text.
TEST(OpenShift, ANightRecordOpenJustAfterMidnightIsTheCurrentShift)
{
    const auto yesterday = dayOf({fixedRecord("2026-03-05", "2026-03-05T22:03:00", {}, nightSlot())});
    const auto history = historyOf(yesterday, std::nullopt);

    EXPECT_TRUE(history.hasNightShift(kJustAfterMidnight));
    ASSERT_NE(history.openShiftBaseAtt(kJustAfterMidnight), nullptr);
    EXPECT_EQ(history.openShiftBaseAtt(kJustAfterMidnight)->attendance.start, QStringLiteral("2026-03-05T22:03:00"));
    // Days are compared by value here, so `currentShift` has to return the whole of yesterday, not
    // just its open record.
    EXPECT_EQ(history.currentShift(kJustAfterMidnight), yesterday);
    EXPECT_EQ(history.checkInTime(kJustAfterMidnight), QStringLiteral("22:03"));

    // Once today has its own attendance, yesterday's night no longer counts.
    const auto today = dayOf({flexibleRecord("2026-03-06", "2026-03-06T00:10:00", {})});
    EXPECT_FALSE(historyOf(yesterday, today).hasNightShift(kJustAfterMidnight));
}

// Yesterday's closed shift must not lend its 09:00. The fallback is midnight of the day of `now`,
// the 6th, and not of the day of the last shift.
TEST(OpenShift, CheckInIsMidnightWithNothingOpen)
{
    const auto closed = dayOf({fixedRecord("2026-03-05", "2026-03-05T09:00:00", "2026-03-05T17:00:00")});
    const auto history = historyOf(closed, std::nullopt);
    EXPECT_EQ(history.checkInTime(kMorning), QStringLiteral("00:00"));
    EXPECT_EQ(history.checkInTimeDate(kMorning), at("2026-03-06T00:00:00"));
    // With no days at all the current shift is a default day, so callers get a value and need no
    // null check.
    EXPECT_EQ(EmpAttendanceHist{}.currentShift(kMorning), DayRecord{});
}

// The steps go down a ladder: the last break decides first, then the attendance's start, then
// `now`. Each step changes the same day and builds a new history, because `historyOf` copies the
// day it is given.
TEST(OpenShift, InitialTimePickerFollowsTheOpenBreak)
{
    auto record = flexibleRecord("2026-03-06", "2026-03-06T09:00:00", {});
    record.breaks = {Break{1, QStringLiteral("2026-03-06T11:00:00"), QStringLiteral("2026-03-06T11:15:00"), 900}};
    DayRecord today = dayOf({record});
    today.schedule = ScheduleBase{ScheduleKind::flexible, 3, {}, QStringLiteral("flexible"), 0, 1, 28800, 1800, 0, 0};
    // The last break is closed, so the picker starts at that break's end, 11:15.
    EXPECT_EQ(historyOf(std::nullopt, today).initialTimePicker(kMorning), at("2026-03-06T11:15:00"));

    // The break is added to the day's own copy of the record, as `record` was copied into the day
    // above. This one has no end, so the picker goes to its start, 12:00.
    today.attendanceRecords[0].breaks.append(Break{2, QStringLiteral("2026-03-06T12:00:00"), {}, {}});
    EXPECT_EQ(historyOf(std::nullopt, today).initialTimePicker(kMorning), at("2026-03-06T12:00:00"));

    today.schedule->allowedBreakSec = 0; // no break allowance: the attendance's start
    EXPECT_EQ(historyOf(std::nullopt, today).initialTimePicker(kMorning), at("2026-03-06T09:00:00"));

    // The allowance is still 0 here, so the picker turns to the attendance's start, and since that
    // cannot be read it falls back to `now`.
    today.attendanceRecords[0].attendance.start = QStringLiteral("not a time");
    EXPECT_EQ(historyOf(std::nullopt, today).initialTimePicker(kMorning), kMorning);
    EXPECT_EQ(EmpAttendanceHist{}.initialTimePicker(kMorning), kMorning);
}

TEST(RecordRules, ShiftStatusByKind)
{
    // 18:00 is an hour past the end of the day slot, which makes that slot over for the rows that
    // use this time.
    const QDateTime evening = at("2026-03-06T18:00:00");
    // A fixed record without a check-out is "incomplete" once its slot is over, even with the
    // status "late", yet "absent" stays as it is. A flexible record has no slot to wait for: it is
    // "incomplete" as long as either its end or its status is missing, and shows its status once
    // both are there.
    const struct {
        const char* name;
        BaseAttendanceRecord record;
        QDateTime now;
        QString status;
    } rows[] = {
        {"fixed, today, slot not over, no status", fixedRecord("2026-03-06", "2026-03-06T09:00:00", {}, daySlot()), kMorning,
         "N/A"},
        {"fixed, slot over without an end", fixedRecord("2026-03-05", "2026-03-05T09:00:00", {}, daySlot(), "late"), evening,
         "incomplete"},
        {"fixed, both times", fixedRecord("2026-03-05", "2026-03-05T09:00:00", "2026-03-05T17:00:00", daySlot(), "late"),
         evening, "late"},
        {"fixed, absent", fixedRecord("2026-03-05", {}, {}, daySlot(), "absent"), evening, "absent"},
        {"flexible, open", flexibleRecord("2026-03-06", "2026-03-06T09:00:00", {}, "on-time"), kMorning, "incomplete"},
        {"flexible, both times, no status", flexibleRecord("2026-03-06", "2026-03-06T08:00:00", "2026-03-06T09:00:00"),
         kMorning, "incomplete"},
        {"flexible, both times", flexibleRecord("2026-03-06", "2026-03-06T08:00:00", "2026-03-06T09:00:00", "on-time"),
         kMorning, "on-time"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.record.shiftStatus(row.now), row.status) << row.name;

    // Only the record's kind is changed; the attendance inside stays flexible. That is enough to
    // change the answer: a closed ad-hoc record without a status is "attended", where a flexible
    // one would be "incomplete".
    auto adhoc = flexibleRecord("2026-03-06", "2026-03-06T09:00:00", {});
    adhoc.kind = RecordKind::adHoc;
    EXPECT_EQ(adhoc.shiftStatus(kMorning), QStringLiteral("incomplete"));
    adhoc.attendance.end = QStringLiteral("2026-03-06T09:30:00");
    EXPECT_EQ(adhoc.shiftStatus(kMorning), QStringLiteral("attended"));
}

// The slot's end is placed relative to the day of `now`, not to the record's date. At 00:20 on the
// 6th the night slot of the 5th therefore ends at 06:00 on the 7th.
TEST(RecordRules, SlotEndPassesOnTheNextDayForANightSlotAndNeverWhenUnreadable)
{
    auto night = fixedRecord("2026-03-05", "2026-03-05T22:00:00", {}, nightSlot());
    EXPECT_FALSE(night.currentTimePassed(kJustAfterMidnight)); // ends 06:00 tomorrow of now
    auto day = fixedRecord("2026-03-06", "2026-03-06T09:00:00", {}, daySlot());
    EXPECT_FALSE(day.currentTimePassed(kMorning));
    // One minute past the 17:00 end counts as over. What happens at exactly 17:00 is not covered
    // here.
    EXPECT_TRUE(day.currentTimePassed(at("2026-03-06T17:01:00")));
    // An end that cannot be read means that the slot has not passed, even at 23:00, so bad slot
    // data does not turn an open shift into an incomplete one.
    day.slot->end = QStringLiteral("5 pm");
    EXPECT_FALSE(day.currentTimePassed(at("2026-03-06T23:00:00")));
}

// U+202A opens a left-to-right embedding and U+202C closes it, which keeps the times in order
// inside Arabic text. In the longer form one pair sits within another, so each opening mark needs
// its own closing one. Hours are in 12-hour form without a leading zero, 17:00 becoming 5:00 PM.
TEST(RecordRules, ShiftSlotTextIsEmbeddedLeftToRight)
{
    const auto record = fixedRecord("2026-03-06", {}, {}, daySlot());
    EXPECT_EQ(record.shiftSlotString(), QStringLiteral("\u202A9:00 AM - 5:00 PM\u202C"));
    EXPECT_EQ(record.shiftDuration(), QStringLiteral(" Morning shift \u202A(\u202A9:00 AM - 5:00 PM\u202C)\u202C"));
    // Without a slot the text is empty, with no stray embedding marks.
    EXPECT_EQ(fixedRecord("2026-03-06", {}, {}).shiftSlotString(), QString());
}

// Seconds may be left out and the hour may have one digit, while text that is not a time gives
// nothing. `atHM` keeps the date and replaces the time, so 23:59 on 1 May becomes 14:05 on the
// same day.
TEST(SlotTimes, ParseBothFormsAndPlaceOnADay)
{
    ASSERT_TRUE(parseHM(QStringLiteral("13:45:00")));
    EXPECT_EQ(parseHM(QStringLiteral("13:45:00"))->hour, 13);
    ASSERT_TRUE(parseHM(QStringLiteral("9:00")));
    EXPECT_EQ(parseHM(QStringLiteral("9:00"))->hour, 9);
    EXPECT_FALSE(parseHM(QStringLiteral("noon")));
    EXPECT_EQ(atHM(at("2024-05-01T23:59:00"), 14, 5), at("2024-05-01T14:05:00"));
}

TEST(UserAttendanceParams, BodiesCarryTheDeviceAndNoTime)
{
    UserAttendanceParams p;
    p.deviceUuid = QStringLiteral("dev-1");
    p.allowAdhoc = true;
    const QJsonObject start = p.startToJson();
    EXPECT_EQ(start, (QJsonObject{{"device_uuid", "dev-1"}, {"allowAdhoc", true}}));
    p.attendanceId = 41;
    p.attendanceToken = QStringLiteral("tok-secret");
    // The check-out body takes the id and the token but leaves out `allowAdhoc`, although it is
    // still set on the same object.
    EXPECT_EQ(p.endToJson(), (QJsonObject{{"device_uuid", "dev-1"}, {"attendance_id", 41}, {"attendance_token", "tok-secret"}}));
    // The text form must show neither the token nor the device uuid, so that printing the
    // parameters does not give them away. A new secret field needs the same check.
    EXPECT_FALSE(p.toString().contains(QStringLiteral("tok-secret")));
    EXPECT_FALSE(p.toString().contains(QStringLiteral("dev-1")));
    // With no device the key is still sent, holding null. In Qt a missing key reads as undefined,
    // for which `isNull` is false, so this also proves that the key is there.
    EXPECT_TRUE(UserAttendanceParams{}.startToJson().value(QStringLiteral("device_uuid")).isNull());
    EXPECT_EQ(breakBody(41), (QJsonObject{{"attendance_id", 41}}));
}
