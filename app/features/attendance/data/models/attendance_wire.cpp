/*
 * Decodes the backend's attendance history and location roster into domain types. Reading is
 * strict: a field that fails its check throws, so one bad record fails the whole answer instead of
 * being dropped. History is walked from a map of days down to each day's records, whose variants
 * are chosen by a type text, and the records of a day are put in time order. The roster is flat,
 * one row for each attendance. Most helpers hand back finished values, so no half-read object
 * leaves them.
 */
#include "features/attendance/data/models/attendance_wire.h"

#include "core/utils/json_reader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTime>
#include <QTimeZone>

#include <algorithm>

namespace tavrin::attendance {

namespace {

// A reader fixed to throwing at the first problem, which lets the decoders use each value they
// read without testing it.
class Fields : public JsonReader {
public:
    Fields(const QJsonValue& v, const char* model) : JsonReader(v, QLatin1String(model), OnProblem::throwAtOnce) {}

    LocalizedName names(const char* key)
    {
        LocalizedName out;
        // Kept in a local so that begin() and end() belong to one object; calling textMap twice
        // would mix iterators of two.
        const QJsonObject o = textMap(key);
        for (auto it = o.begin(); it != o.end(); ++it)
            out.insert(it.key(), it.value().toString());
        return out;
    }
    // A status the backend leaves out counts as 0.
    qint64 count(const char* key) { return optInteger(key).value_or(0); }
};

// Ends the else branch of each variant decoder. An absent type is reported as missing, while an
// explicit null is a value of its own and is printed like other values.
[[noreturn]] void unknownVariant(const char* base, const Fields& f)
{
    const QJsonValue v = f.object().value(QStringLiteral("type"));
    throw DecodeError(QStringLiteral("%1: no variant for \"type\": %2")
                          .arg(QLatin1String(base), v.isUndefined() ? QStringLiteral("<missing>") : json::anyText(v)));
}

// One struct holds the fields of both variants; those of the variant not chosen keep their
// defaults, so read them only after looking at kind. There is no ad-hoc schedule, unlike
// attendances and records.
ScheduleBase schedule(const QJsonValue& v)
{
    Fields f(v, "ScheduleBaseModel");
    ScheduleBase s;
    // toString gives an empty text for an absent or non-text type, which matches no branch and so
    // ends in unknownVariant.
    const QString type = f.object().value(QStringLiteral("type")).toString();
    if (type == u"fixed") {
        s.kind = ScheduleKind::fixed;
        s.gracePeriodMinutes = f.integer("grace_period_minutes");
    } else if (type == u"flexible") {
        s.kind = ScheduleKind::flexible;
        s.daysOff = f.integer("days_off");
        s.requiredAttendanceSec = f.integer("required_attendance_sec");
        s.allowedBreakSec = f.integer("allowed_break_sec");
        s.totalUsedBreakSec = f.integer("total_used_break_sec");
        f.integer("total_exceeded_break_sec"); // required on the wire, not kept
        s.totalAttendedSec = f.integer("total_attended_sec");
    } else {
        unknownVariant("ScheduleBaseModel", f);
    }
    s.id = f.integer("id");
    s.name = f.names("name");
    s.type = f.text("type");
    return s;
}

// The variant's own fields are optional, so a value the backend did not send stays distinct from
// 0. An ad-hoc attendance has none of them. The start and end stay text here; startKey parses the
// start when it needs it.
BaseAttendance attendance(const QJsonValue& v)
{
    Fields f(v, "BaseAttendanceModel");
    BaseAttendance a;
    const QString type = f.object().value(QStringLiteral("type")).toString();
    if (type == u"fixed") {
        a.kind = AttendanceKind::fixed;
        a.lateByMin = f.optInteger("late_by_min");
    } else if (type == u"flexible") {
        a.kind = AttendanceKind::flexible;
        // Read as a real number, unlike the break durations, so a fraction of a second is
        // accepted.
        a.attendedDurationSec = f.optReal("attended_duration_sec");
        a.usedBreakSec = f.optInteger("used_break_sec");
        a.exceededBreakSec = f.optInteger("exceeded_break_sec");
    } else if (type == u"ad-hoc") {
        a.kind = AttendanceKind::adHoc;
    } else {
        unknownVariant("BaseAttendanceModel", f);
    }
    a.id = f.integer("id");
    a.scannedFrom = f.text("scanned_from");
    a.start = f.optText("start");
    a.end = f.optText("end");
    a.status = f.optText("status");
    return a;
}

Slot slot(const QJsonValue& v)
{
    Fields f(v, "SlotModel");
    // Filled by position, so this order must follow the fields of Slot.
    return {f.integer("id"), f.text("start"), f.text("end"), f.integer("ends_next_day"), f.text("period"),
            f.optText("notes")};
}

Break breakOf(const QJsonValue& v)
{
    Fields f(v, "BreakModel");
    Break b;
    b.start = f.text("start");
    b.end = f.optText("end");
    b.durationSec = f.optInteger("duration_sec");
    b.id = f.integer("id");
    return b;
}

// The date comes from the caller because it stands only in the key of the day map, not in the
// record. The record's type and the type of the attendance inside it are read independently.
BaseAttendanceRecord record(const QJsonValue& v, const QDateTime& date)
{
    Fields f(v, "BaseAttendanceRecordModel");
    BaseAttendanceRecord r;
    const QString type = f.object().value(QStringLiteral("type")).toString();
    if (type == u"fixed") {
        r.kind = RecordKind::fixed;
        // A fixed record may come without a slot; startKey then falls back to the attendance's
        // start.
        if (f.has("slot"))
            r.slot = slot(f.need("slot"));
    } else if (type == u"flexible") {
        r.kind = RecordKind::flexible;
        // Unlike the slot, the list of breaks is required here, though it may be empty.
        for (const QJsonValue& b : f.array("breaks"))
            r.breaks.append(breakOf(b));
    } else if (type == u"ad-hoc") {
        r.kind = RecordKind::adHoc;
    } else {
        unknownVariant("BaseAttendanceRecordModel", f);
    }
    r.type = type;
    r.attendance = attendance(f.need("attendance"));
    r.date = date;
    return r;
}

// The sort key: a slot's start, else the attendance's start, on the day's date; the epoch
// without either, so such records come first.
QDateTime startKey(const BaseAttendanceRecord& r)
{
    if (r.isFixed() && r.slot) {
        // The format is strict apart from surrounding spaces: "09:30:00" is read, "09:30" throws.
        const QTime t = QTime::fromString(r.slot->start.trimmed(), QStringLiteral("HH:mm:ss"));
        if (!t.isValid())
            throw DecodeError(QStringLiteral("slot start is not HH:mm:ss: ") + r.slot->start);
        return QDateTime(r.date.date(), t);
    }
    if (r.attendance.start) {
        auto at = parseIso(*r.attendance.start);
        if (!at)
            throw DecodeError(QStringLiteral("attendance start is not ISO-8601: ") + *r.attendance.start);
        QDateTime t = *at;
        // Starts with an offset or a zone are compared in UTC: 08:30 at +02:00 counts as 06:30.
        // One without an offset keeps its 08:30.
        if (t.timeSpec() == Qt::OffsetFromUTC || t.timeSpec() == Qt::TimeZone)
            t = t.toUTC();
        // Only hours, minutes and seconds go into the key. Two starts within the same second
        // therefore tie.
        const QTime hms(t.time().hour(), t.time().minute(), t.time().second());
        return QDateTime(r.date.date(), hms);
    }
    return QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc());
}

DayRecord day(const QJsonValue& v, const QDateTime& date)
{
    Fields f(v, "DayRecordModel");
    DayRecord d;
    d.dayOfWeek = f.text("dayOfWeek");
    if (f.has("schedule"))
        d.schedule = schedule(f.need("schedule"));
    for (const QJsonValue& r : f.array("attendance_records"))
        d.attendanceRecords.append(record(r, date));
    d.status = f.optText("status");
    // A list stands for no holiday.
    const QJsonValue holiday = f.object().value(QStringLiteral("holiday"));
    // A missing or null holiday means none, as a list does; a text, number or boolean throws.
    if (holiday.isObject()) {
        Fields h(holiday, "HolidayModel");
        d.holiday = Holiday{h.integer("id"), h.names("name"), h.text("start"), h.text("end")};
    } else if (!holiday.isUndefined() && !holiday.isNull() && !holiday.isArray()) {
        throw DecodeError(QStringLiteral("DayRecordModel \"holiday\": is not an object"));
    }
    // startKey runs only here, so the format of the start times is checked only on days with two
    // or more records.
    if (d.attendanceRecords.size() > 1) {
        // Each key is worked out once. In the loop std::move is only a cast: the record is moved
        // inside emplace_back, after startKey has read it, so the order of the two arguments does
        // not matter.
        std::vector<std::pair<QDateTime, BaseAttendanceRecord>> keyed;
        for (BaseAttendanceRecord& r : d.attendanceRecords)
            keyed.emplace_back(startKey(r), std::move(r));
        // Stable, so records with equal keys keep their order on the wire. Records starting at
        // 13:00, at no known time and at 09:00 come out as the one without a time, 09:00, 13:00.
        std::ranges::stable_sort(keyed, {}, [](const auto& p) { return p.first; });
        // The list still holds the moved-from records and has to be emptied before it is refilled.
        d.attendanceRecords.clear();
        for (auto& [key, r] : keyed)
            d.attendanceRecords.append(std::move(r));
    }
    return d;
}

UserDetailsEntity userDetails(const QJsonValue& v)
{
    Fields f(v, "UserDetails");
    return {f.text("name"), f.optText("contact"), f.optText("role"), f.optText("email")};
}

QDateTime isoField(Fields& f, const char* key)
{
    const QString text = f.text(key);
    auto t = parseIso(text);
    // fail throws because Fields reads with throwAtOnce; the dereference below relies on that.
    if (!t)
        f.fail(key, QStringLiteral("is not ISO-8601: ") + text);
    return *t;
}

AttendanceRecordEntity rosterRow(const QJsonValue& v)
{
    Fields f(v, "AttendanceRecord");
    const QDateTime start = isoField(f, "start");
    std::optional<QDateTime> end;
    if (f.has("end"))
        end = isoField(f, "end");
    // A missing status and an empty one both become "attended".
    QString status = f.optText("status").value_or(QString());
    if (status.isEmpty())
        status = QStringLiteral("attended");
    const QString employeeId = f.text("employee_id");
    const qint64 userId = f.integer("user_id");
    const QDateTime date = isoField(f, "date");
    UserDetailsEntity user = userDetails(f.need("user_details"));
    // Stays null for a row without a slot, so users have to test it.
    std::shared_ptr<const SlotDetailsEntity> slotDetails;
    if (f.has("slot")) {
        Fields s(f.need("slot"), "SlotDetails");
        auto e = std::make_shared<SlotDetailsEntity>();
        e->id = s.integer("id");
        // This and the other reads whose result is dropped are checks: the field must be present
        // and of its type, or the row fails.
        s.integer("schedule_template_id");
        s.text("day");
        e->startTime = s.text("start_time");
        e->endTime = s.text("end_time");
        s.text("period");
        s.integer("ends_next_day");
        s.boolean("is_active");
        e->notes = s.optText("notes");
        slotDetails = std::move(e);
    }
    return AttendanceRecordEntity::make(start, end, status, employeeId, userId, date, std::move(user),
                                        std::move(slotDetails));
}

} // namespace

EmpAttendanceHist decodeEmployeeAttendanceHistory(const QJsonValue& body)
{
    Fields f(body, "EmployeeAttendanceHistoryResponse");
    EmpAttendanceHist h;
    h.status = f.text("status");
    const QJsonValue days = f.need("attendance_records");
    // Days come as an object keyed by date. A list is accepted and yields no days; other kinds of
    // value throw.
    if (days.isObject()) {
        const QJsonObject o = days.toObject();
        // QJsonObject keeps its keys sorted, so the ISO dates come out oldest first, whatever
        // their order on the wire.
        for (auto it = o.begin(); it != o.end(); ++it) {
            const QDate date = QDate::fromString(it.key(), Qt::ISODate);
            if (!date.isValid())
                throw DecodeError(QStringLiteral("day key is not ISO-8601: ") + it.key());
            // The day keeps its key as text, while its records get midnight local time of that
            // date, onto which startKey sets the clock time.
            h.days.emplace_back(it.key(), day(it.value(), QDateTime(date, QTime(0, 0))));
        }
    } else if (!days.isArray()) {
        throw DecodeError(QStringLiteral("EmployeeAttendanceHistoryResponse \"attendance_records\": is not an object"));
    }
    Fields counts(f.need("status_counts"), "StatusCountsModel");
    // Filled by position: the order must follow the fields of the counts type, since a swap of two
    // counts would still compile. The status_counts object itself is required even though a single
    // count may be absent.
    h.statusCounts = {counts.count("missing-checkout"), counts.count("complete"), counts.count("incomplete"),
                      counts.count("absent"),           counts.count("time-off"), counts.count("holiday")};
    Fields pages(f.need("pagination"), "PaginationAttModel");
    h.pagination = {pages.optText("next_page_url"), pages.optText("prev_page_url")};
    return h;
}

Paginated<AttendanceRecordEntity> decodeLocationAttendancePage(const QJsonValue& body)
{
    Fields f(body, "LocationAttendanceResponse");
    Paginated<AttendanceRecordEntity> page;
    // A missing list gives a page without rows, but the pagination object below is required.
    for (const QJsonValue& row : f.optArray("attendances").value_or(QJsonArray{}))
        page.items.append(rosterRow(row));
    // Only the next page's address decides what follows.
    Fields pagination(f.need("pagination"), "PaginationModel");
    page.meta = std::make_shared<net::UrlMeta>(pagination.optText("next_page_url"));
    return page;
}

} // namespace tavrin::attendance
