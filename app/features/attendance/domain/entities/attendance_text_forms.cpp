// Text forms and hashes of the attendance values. Text forms reach the log and the error reports'
// breadcrumbs, so a person's name, telephone and e-mail, and anything typed, show their lengths
// only; ids, dates and statuses print.
#include "core/state/hidden_text.h"
#include "features/attendance/domain/entities/attendance_entities.h"
#include "features/attendance/domain/entities/employee_entities.h"

#include <QHashFunctions>
#include <QStringList>

namespace tavrin::attendance {

namespace {

// Prints the text as it stands, so it suits only values that may appear in the log; personal ones
// go through hiddenOrNull.
QString orNull(const std::optional<QString>& text) { return text ? *text : QStringLiteral("null"); }
// "null" is told apart from a hidden text, so the log still shows whether the value was there.
QString hiddenOrNull(const std::optional<QString>& text) { return text ? hiddenText(*text) : QStringLiteral("null"); }
// An invalid date-time prints "null"; toString alone would give an empty text, and the field would
// look blank.
QString timeText(const QDateTime& t) { return t.isValid() ? t.toString(Qt::ISODate) : QStringLiteral("null"); }

// "Name(a: 1, b: 2)".
QString mapped(const char* name, const QStringList& fields)
{
    return QString::fromLatin1(name) + QLatin1Char('(') + fields.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The 1 or 0 hashed first marks presence, so an unset text and a set but empty one feed different
// input into the hash. The result is the seed of the next call, which is how the functions below
// chain their fields.
size_t hashOpt(const std::optional<QString>& text, size_t seed) { return text ? qHashMulti(seed, 1, *text) : qHashMulti(seed, 0); }

} // namespace

QString PaginationAttModel::toString() const
{
    return mapped("PaginationAttModel",
                  {QStringLiteral("nextPageUrl: ") + orNull(nextPageUrl), QStringLiteral("prevPageUrl: ") + orNull(prevPageUrl)});
}

QString ScheduleBase::toString() const
{
    return isFlexible() ? QStringLiteral("FlexibleSchedule") : QStringLiteral("FixedSchedule");
}

// Gives only the kind, with no ids or times. The switch has no default, so a compiler can warn
// when an enumerator is added and not handled; until then such a value would print as the ad-hoc
// form after the switch.
QString BaseAttendance::toString() const
{
    switch (kind) {
    case AttendanceKind::fixed:
        return QStringLiteral("FixedAttendance");
    case AttendanceKind::flexible:
        return QStringLiteral("FlexibleAttendance");
    case AttendanceKind::adHoc:
        break;
    }
    return QStringLiteral("AdHocAttendance");
}

// Follows the same pattern as BaseAttendance::toString, but the ad-hoc text is spelled "Adhoc"
// here and "AdHoc" there, which matters when searching a log.
QString BaseAttendanceRecord::toString() const
{
    switch (kind) {
    case RecordKind::fixed:
        return QStringLiteral("FixedAttendanceRecord");
    case RecordKind::flexible:
        return QStringLiteral("FlexibleAttendanceRecord");
    case RecordKind::adHoc:
        break;
    }
    return QStringLiteral("AdhocAttendanceRecord");
}

// The role is the one field printed in full; the name, contact and e-mail pass through hiddenText.
// AttendanceRecordEntity::toString embeds this text, so a field printed openly here shows up there
// too.
QString UserDetailsEntity::toString() const
{
    return mapped("UserDetailsEntity", {QStringLiteral("name: ") + hiddenText(name), QStringLiteral("contact: ") + hiddenOrNull(contact),
                                        QStringLiteral("role: ") + orNull(role), QStringLiteral("email: ") + hiddenOrNull(email)});
}

QString SlotDetailsEntity::toString() const
{
    return mapped("SlotDetailsEntity", {QStringLiteral("id: ") + QString::number(id), QStringLiteral("startTime: ") + startTime,
                                        QStringLiteral("endTime: ") + endTime, QStringLiteral("notes: ") + orNull(notes)});
}

// The person appears only through userDetails.toString(), which keeps the hiding in one place. The
// slot is a pointer and may be null, hence the test before it is followed.
QString AttendanceRecordEntity::toString() const
{
    return mapped("AttendanceRecordEntity",
                  {QStringLiteral("start: ") + timeText(start), QStringLiteral("end: ") + (end ? timeText(*end) : QStringLiteral("null")),
                   QStringLiteral("status: ") + status, QStringLiteral("employeeId: ") + employeeId,
                   QStringLiteral("userId: ") + QString::number(userId), QStringLiteral("date: ") + timeText(date),
                   QStringLiteral("userDetails: ") + userDetails.toString(),
                   QStringLiteral("slot: ") + (slot ? slot->toString() : QStringLiteral("null")),
                   QStringLiteral("workingHours: ") + workingHours});
}

namespace {

size_t hashOpt(const std::optional<qint64>& n, size_t seed) { return n ? qHashMulti(seed, 1, *n) : qHashMulti(seed, 0); }
size_t hashOpt(const std::optional<double>& n, size_t seed) { return n ? qHashMulti(seed, 1, *n) : qHashMulti(seed, 0); }
// Each key and value is folded into the seed left by the pair before, so the result depends on the
// order in which the map yields its entries. An empty name returns the seed unchanged.
size_t hashName(const LocalizedName& name, size_t seed)
{
    for (auto it = name.cbegin(); it != name.cend(); ++it)
        seed = qHashMulti(seed, it.key(), it.value());
    return seed;
}

} // namespace

// Covers six counts. The hash of EmpAttendanceHist doesn't call it and folds in three counts by
// itself, because its equality looks at those alone.
size_t qHash(const StatusCounts& c, size_t seed)
{
    return qHashMulti(seed, c.missingCheckout, c.complete, c.incomplete, c.absent, c.timeOff, c.holiday);
}

// Hashes the shared fields first, then only those that belong to the kind. Two fixed schedules
// that differ just in requiredAttendanceSec therefore hash alike, which a hash permits; what it
// must not do is differ for equal values.
size_t qHash(const ScheduleBase& s, size_t seed)
{
    seed = hashName(s.name, qHashMulti(seed, int(s.kind), s.id, s.type));
    if (s.kind == ScheduleKind::fixed)
        return qHashMulti(seed, s.gracePeriodMinutes);
    return qHashMulti(seed, s.daysOff, s.requiredAttendanceSec, s.allowedBreakSec, s.totalAttendedSec);
}

size_t qHash(const BaseAttendance& a, size_t seed)
{
    // Read from the inside out: kind, id and scannedFrom, then start, then end. Each result seeds
    // the next, so the same value in start or in end leads to different hashes.
    seed = hashOpt(a.end, hashOpt(a.start, qHashMulti(seed, int(a.kind), a.id, a.scannedFrom)));
    // Only the fields of the kind at hand are added; an ad-hoc attendance has none beyond the
    // shared ones and returns the seed as it is.
    switch (a.kind) {
    case AttendanceKind::fixed:
        return hashOpt(a.lateByMin, seed);
    case AttendanceKind::flexible:
        return hashOpt(a.exceededBreakSec, hashOpt(a.usedBreakSec, hashOpt(a.attendedDurationSec, seed)));
    case AttendanceKind::adHoc:
        break;
    }
    return seed;
}

size_t qHash(const Slot& s, size_t seed)
{
    return hashOpt(s.notes, qHashMulti(seed, s.id, s.start, s.end, s.endsNextDay, s.period));
}

// The leading :: names Qt's own qHash for the start, as against the overloads of this namespace.
size_t qHash(const Break& b, size_t seed) { return hashOpt(b.durationSec, hashOpt(b.end, ::qHash(b.start, seed))); }

size_t qHash(const Holiday& h, size_t seed) { return hashName(h.name, qHashMulti(seed, h.id, h.start, h.end)); }

size_t qHash(const BaseAttendanceRecord& r, size_t seed)
{
    // Whether there is a slot is hashed before the slot itself, so a missing slot still leaves its
    // mark. The breaks are then chained one after another, which makes their order count.
    seed = qHashMulti(seed, int(r.kind), r.type, qHash(r.attendance), r.date, r.slot.has_value());
    if (r.slot)
        seed = qHash(*r.slot, seed);
    for (const Break& b : r.breaks)
        seed = qHash(b, seed);
    return seed;
}

// Combines the day's own fields, its schedule, its holiday and its records, using the overloads
// above. The two presence flags go in first, since a missing schedule or holiday adds nothing
// later on.
size_t qHash(const DayRecord& d, size_t seed)
{
    seed = hashOpt(d.status, qHashMulti(seed, d.dayOfWeek, d.schedule.has_value(), d.holiday.has_value()));
    if (d.schedule)
        seed = qHash(*d.schedule, seed);
    if (d.holiday)
        seed = qHash(*d.holiday, seed);
    for (const BaseAttendanceRecord& r : d.attendanceRecords)
        seed = qHash(r, seed);
    return seed;
}

size_t qHash(const EmpAttendanceHist& h, size_t seed)
{
    // The three counts its equality compares.
    seed = qHashMulti(seed, h.status, h.statusCounts.absent, h.statusCounts.complete, h.statusCounts.incomplete);
    seed = hashOpt(h.pagination.prevPageUrl, hashOpt(h.pagination.nextPageUrl, seed));
    // The key is hashed into the seed of its day, so the same day stored under another key changes
    // the result. With no days the seed passes through untouched.
    for (const auto& [key, day] : h.days)
        seed = qHash(day, ::qHash(key, seed));
    return seed;
}

size_t qHash(const UserDetailsEntity& u, size_t seed)
{
    return hashOpt(u.email, hashOpt(u.role, hashOpt(u.contact, ::qHash(u.name, seed))));
}

size_t qHash(const AttendanceRecordEntity& r, size_t seed)
{
    // The slot by identity, as the rows compare it.
    const size_t end = r.end ? ::qHash(*r.end, seed) : qHashMulti(seed, 0);
    // The hash of the end time serves as the seed for the rest. The slot goes in as its address:
    // two rows with equal slots held in separate objects hash differently, and a null slot counts
    // as address zero.
    return qHashMulti(end, r.start, r.status, r.employeeId, r.userId, r.date, qHash(r.userDetails),
                      reinterpret_cast<quintptr>(r.slot.get()), r.workingHours);
}

QString EmployeeEntity::toString() const
{
    return mapped("EmployeeEntity", {QStringLiteral("userId: ") + QString::number(userId), QStringLiteral("name: ") + hiddenText(name),
                                     QStringLiteral("contact: ") + hiddenOrNull(contact),
                                     QStringLiteral("email: ") + hiddenOrNull(email), QStringLiteral("role: ") + orNull(role),
                                     QStringLiteral("employeeId: ") + orNull(employeeId)});
}

size_t qHash(const EmployeeEntity& e, size_t seed)
{
    return hashOpt(e.employeeId, hashOpt(e.role, hashOpt(e.email, hashOpt(e.contact, qHashMulti(seed, e.userId, e.name)))));
}

// Each employee is written by its own toString, so the hiding there holds for the whole list. An
// empty result prints "employees: ()".
QString EmployeeSearchResult::toString() const
{
    QStringList items;
    for (const EmployeeEntity& e : employees)
        items << e.toString();
    return mapped("EmployeeSearchResult", {QStringLiteral("employees: (") + items.join(QStringLiteral(", ")) + QLatin1Char(')'),
                                           QStringLiteral("nextPageUrl: ") + hiddenOrNull(nextPageUrl)});
}

size_t qHash(const EmployeeStartParams& p, size_t seed)
{
    // The flag beside value_or(0) keeps "no location" apart from a location with id 0: the first
    // hashes false and 0, the second true and 0.
    return qHashMulti(seed, p.userId, p.startTime, p.locationId.has_value(), p.locationId.value_or(0), p.allowAdhoc);
}

// Uses the same flag and value pair for the three optional ids, so an id moved from attendanceId
// to breakId also changes the input.
size_t qHash(const EmployeeAttendanceParams& p, size_t seed)
{
    return qHashMulti(seed, p.userId, p.time, p.locationId.has_value(), p.locationId.value_or(0), p.attendanceId.has_value(),
                      p.attendanceId.value_or(0), p.breakId.has_value(), p.breakId.value_or(0));
}

} // namespace tavrin::attendance
