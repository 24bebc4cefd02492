// Decoding the history and roster answers: variants by their exact type, the lenient scalars,
// the shapes a list stands in for, and the order of a day's records.
#include "features/attendance/data/models/attendance_wire.h"

#include "core/failures/decode_error.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::attendance;

namespace {

// Malformed text is reported as a test failure and gives an empty object, so the test runs on. A
// top-level list also gives an empty object, but with no report, so pass only objects.
QJsonObject parse(const char* json)
{
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray(json), &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    return o;
}

// `end` is an explicit null and not a missing key. Passing another `type` changes the word alone:
// the breaks of a flexible record are not added here, so the caller supplies them through
// `record`.
QJsonObject fixedAttendance(const char* start, const char* type = "fixed")
{
    return {{"type", type}, {"id", 11}, {"scanned_from", "kiosk"}, {"start", start}, {"end", QJsonValue()},
            {"status", "on-time"}, {"late_by_min", 0}};
}

// Both arguments are plain JSON values, not objects, so a test can put a list where an object is
// usual.
QJsonObject history(QJsonValue days, QJsonValue counts = QJsonObject{})
{
    return {{"status", "success"},
            {"attendance_records", days},
            {"status_counts", counts},
            {"pagination", QJsonObject{{"next_page_url", QJsonValue()}}}};
}

// Undefined means that the holiday key is left out altogether, which is a different input from a
// null or an empty list under that key.
QJsonObject dayWith(QJsonArray records, QJsonValue holiday = QJsonValue::Undefined)
{
    QJsonObject d{{"dayOfWeek", "Friday"}, {"attendance_records", records}, {"status", "incomplete"}};
    if (!holiday.isUndefined())
        d.insert("holiday", holiday);
    return d;
}

// The record and its attendance each have a type of their own, and a test may make them differ.
// `extra` adds keys beside the attendance, such as `breaks` or `slot`, and is written last, so it
// can also replace one of the two set here.
QJsonObject record(const char* type, QJsonObject attendance, QJsonObject extra = {})
{
    QJsonObject r{{"type", type}, {"attendance", attendance}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        r.insert(it.key(), it.value());
    return r;
}

// The result holds one entry, a pair of the day's key and its record, hence the `days[0].second`
// in the tests.
EmpAttendanceHist oneDay(QJsonArray records, QJsonValue holiday = QJsonValue::Undefined)
{
    return decodeEmployeeAttendanceHistory(history(QJsonObject{{"2026-03-06", dayWith(records, holiday)}}));
}

// An empty string means that the body decoded without an error. Only DecodeError is caught: any
// other exception escapes and fails the test that called.
QString decodeError(const QJsonObject& body)
{
    try {
        (void)decodeEmployeeAttendanceHistory(body);
    } catch (const DecodeError& e) {
        return e.message();
    }
    return {};
}

} // namespace

TEST(AttendanceHistoryWire, EmptyShapesDecodeAsNothing)
{
    // An empty list and an empty object both stand for no days; neither is an error.
    EXPECT_TRUE(decodeEmployeeAttendanceHistory(history(QJsonArray{})).days.empty());
    EXPECT_TRUE(decodeEmployeeAttendanceHistory(history(QJsonObject{})).days.empty());

    // A null count and the keys that are missing all read as 0, so only the second field,
    // `complete`, holds its 3.
    const auto counts = decodeEmployeeAttendanceHistory(history(QJsonObject{}, parse(R"({"absent": null, "complete": 3})")));
    EXPECT_EQ(counts.statusCounts, (StatusCounts{0, 3, 0, 0, 0, 0}));
    EXPECT_EQ(decodeEmployeeAttendanceHistory(history(QJsonObject{})).statusCounts, StatusCounts{});

    // A holiday sent as an empty list means none, the same as a missing key. Only an object with
    // content gives a holiday.
    EXPECT_FALSE(oneDay({}, QJsonArray{}).days[0].second.holiday);
    EXPECT_FALSE(oneDay({}).days[0].second.holiday);
    const auto holiday = oneDay({}, parse(R"({"id": 2, "name": {"en": "Eid", "ar": "عيد"}, "start": "2026-03-06", "end": "2026-03-07"})"));
    ASSERT_TRUE(holiday.days[0].second.holiday);
    EXPECT_EQ(holiday.days[0].second.holiday->name.value("en"), QStringLiteral("Eid"));
}

TEST(AttendanceHistoryWire, ANameMapHoldsTextsUnderEachLanguage)
{
    // The name is spliced into the JSON text unquoted, so a test can place a number, a null, a
    // list or an object there.
    const auto named = [](const char* name) {
        return parse((std::string(R"({"id": 2, "start": "2026-03-06", "end": "2026-03-07", "name": )") + name + "}").c_str());
    };
    // A number is accepted and kept as its text: 7 becomes "7". The cases below show where that
    // leniency ends.
    const auto numbered = oneDay({}, named(R"({"en": 7, "ar": "عيد"})"));
    EXPECT_EQ(numbered.days[0].second.holiday->name.value("en"), QStringLiteral("7"));
    // The other slices' language maps refuse these too; none reads as an empty name.
    for (const char* name : {R"({"en": null, "ar": "عيد"})", R"({"en": ["Eid"]})", R"({"en": {"text": "Eid"}})"}) {
        const QString error = decodeError(history(QJsonObject{{"2026-03-06", dayWith({}, named(name))}}));
        // The error has to name the field in quotes, so a failure caused by some other part of the
        // holiday does not pass.
        EXPECT_TRUE(error.contains(QLatin1String("\"name\""))) << name << ": " << error.toStdString();
    }
}

TEST(AttendanceHistoryWire, VariantsAreChosenByTheExactType)
{
    // A fixed record without a slot is valid, and the slot simply stays empty.
    const auto fixed = oneDay({record("fixed", fixedAttendance("2026-03-06T09:00:00"))});
    EXPECT_EQ(fixed.days[0].second.attendanceRecords[0].kind, RecordKind::fixed);
    EXPECT_FALSE(fixed.days[0].second.attendanceRecords[0].slot);

    // The hyphenated word is read twice, once for the record and once for its attendance, into two
    // separate enums.
    const auto adhoc = oneDay({record("ad-hoc", fixedAttendance("2026-03-06T09:00:00", "ad-hoc"))});
    EXPECT_EQ(adhoc.days[0].second.attendanceRecords[0].kind, RecordKind::adHoc);
    EXPECT_EQ(adhoc.days[0].second.attendanceRecords[0].attendance.kind, AttendanceKind::adHoc);

    // Every body has one fault, and `mentions` is a piece of text the error must contain, so a row
    // cannot pass by failing for another reason. The last row uses "ad-hoc", which is a valid type
    // for a record but not for a schedule.
    const struct {
        const char* name;
        QJsonObject body;
        const char* mentions;
    } failing[] = {
        {"capital F", history(QJsonObject{{"2026-03-06", dayWith({record("Fixed", fixedAttendance("2026-03-06T09:00:00"))})}}),
         "Fixed"},
        {"attendance without type",
         history(QJsonObject{{"2026-03-06", dayWith({record("fixed", QJsonObject{{"id", 1}, {"scanned_from", "app"}})})}}),
         "type"},
        {"flexible without breaks",
         history(QJsonObject{{"2026-03-06", dayWith({record("flexible", fixedAttendance("2026-03-06T09:00:00", "flexible"))})}}),
         "breaks"},
        {"day key not a date", history(QJsonObject{{"06/03/2026", dayWith({})}}), "06/03/2026"},
        {"schedule of no variant",
         history(QJsonObject{{"2026-03-06", QJsonObject{{"dayOfWeek", "Friday"}, {"attendance_records", QJsonArray{}},
                                                        {"schedule", parse(R"({"id": 1, "name": {}, "type": "ad-hoc"})")}}}}),
         "ScheduleBaseModel"},
    };
    for (const auto& row : failing) {
        const QString error = decodeError(row.body);
        EXPECT_FALSE(error.isEmpty()) << row.name;
        EXPECT_TRUE(error.contains(QLatin1String(row.mentions))) << row.name << ": " << error.toStdString();
    }
}

// The fractional duration stays 3600.5, while the used break is rounded to whole seconds, 59.6 to
// 60. The slot's flag comes as the string "1" and is read as a number, and its two times differ in
// form, one with seconds and one without.
TEST(AttendanceHistoryWire, ScalarsAreReadLeniently)
{
    QJsonObject flexible = fixedAttendance("2026-03-06T09:00:00", "flexible");
    flexible.insert("attended_duration_sec", 3600.5);
    flexible.insert("used_break_sec", 59.6);
    const QJsonObject slot{{"id", 4}, {"start", "22:00:00"}, {"end", "06:00"}, {"ends_next_day", "1"}, {"period", "night"}};
    const auto h = oneDay({record("flexible", flexible, {{"breaks", QJsonArray{}}}),
                           record("fixed", fixedAttendance("2026-03-06T22:00:00"), {{"slot", slot}})});
    const auto& records = h.days[0].second.attendanceRecords;
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].attendance.attendedDurationSec, 3600.5);
    EXPECT_EQ(records[0].attendance.usedBreakSec, 60);
    ASSERT_TRUE(records[1].slot);
    EXPECT_EQ(records[1].slot->endsNextDay, 1);
}

// The fixed record takes its place by the slot's start, 07:00, and not by its check-in at 14:00,
// which is the latest of the three. The flexible ones have no slot and follow by their own starts,
// 08:30 and then 13:00.
TEST(AttendanceHistoryWire, ADaysRecordsSortByTheirStartsWithAFixedSlotFirst)
{
    const QJsonObject slot{{"id", 4}, {"start", "07:00:00"}, {"end", "15:00:00"}, {"ends_next_day", 0}, {"period", "early"}};
    const QJsonObject noBreaks{{"breaks", QJsonArray{}}};
    const auto h = oneDay({record("flexible", fixedAttendance("2026-03-06T13:00:00", "flexible"), noBreaks),
                           record("flexible", fixedAttendance("2026-03-06T08:30:00", "flexible"), noBreaks),
                           record("fixed", fixedAttendance("2026-03-06T14:00:00"), {{"slot", slot}})});
    const auto& records = h.days[0].second.attendanceRecords;
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0].type, QStringLiteral("fixed"));
    EXPECT_EQ(records[1].attendance.start, QStringLiteral("2026-03-06T08:30:00"));
    EXPECT_EQ(records[2].attendance.start, QStringLiteral("2026-03-06T13:00:00"));
    // The attendance JSON has no date of its own, so the record's date comes from the day's key,
    // at midnight.
    EXPECT_EQ(records[0].date, QDateTime(QDate(2026, 3, 6), QTime(0, 0)));

    // One record is never compared, so its odd start does not fail the day.
    EXPECT_EQ(oneDay({record("flexible", fixedAttendance("yesterday", "flexible"), noBreaks)}).days.size(), 1u);
    // With two records the sort has to read both starts, so the unreadable one now fails the whole
    // decoding.
    EXPECT_THROW(oneDay({record("flexible", fixedAttendance("yesterday", "flexible"), noBreaks),
                         record("flexible", fixedAttendance("2026-03-06T08:30:00", "flexible"), noBreaks)}),
                 DecodeError);
}

TEST(RosterWire, RowsPageAndTheirDefaults)
{
    const QJsonObject user{{"name", "Ali"}, {"role", "Cashier"}};
    // Status and working hours are left out so that their defaults, "attended" and "--", show
    // below. The user id comes as the string "7" and must be read as a number.
    const QJsonObject row{{"start", "2026-03-06T09:00:00"}, {"employee_id", "E-7"}, {"user_id", "7"},
                          {"date", "2026-03-06"},          {"user_details", user}};
    const auto page = decodeLocationAttendancePage(
        QJsonObject{{"attendances", QJsonArray{row}}, {"pagination", QJsonObject{{"next_page_url", "https://api.example/p2"}}}});
    ASSERT_EQ(page.items.size(), 1);
    EXPECT_EQ(page.items[0].status, QStringLiteral("attended"));
    EXPECT_EQ(page.items[0].workingHours, QStringLiteral("--"));
    EXPECT_EQ(page.items[0].userId, 7);
    ASSERT_TRUE(page.meta);
    EXPECT_EQ(page.meta->nextPageUrl(), QStringLiteral("https://api.example/p2"));

    // Null attendances read as an empty page, and empty pagination means that no page follows.
    const auto empty = decodeLocationAttendancePage(QJsonObject{{"attendances", QJsonValue()}, {"pagination", QJsonObject{}}});
    EXPECT_TRUE(empty.items.isEmpty());
    EXPECT_FALSE(empty.meta->hasMore());

    // Each bad row is a copy of the good one with a single change, so the exception can only come
    // from that change. A roster row needs its user and a readable start even when it stands
    // alone, unlike a lone record in the own history.
    QJsonObject noUser = row;
    noUser.remove("user_details");
    EXPECT_THROW(decodeLocationAttendancePage(QJsonObject{{"attendances", QJsonArray{noUser}}, {"pagination", QJsonObject{}}}),
                 DecodeError);
    QJsonObject badStart = row;
    badStart.insert("start", "9am");
    EXPECT_THROW(decodeLocationAttendancePage(QJsonObject{{"attendances", QJsonArray{badStart}}, {"pagination", QJsonObject{}}}),
                 DecodeError);
}
