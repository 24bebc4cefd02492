#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tavrin::attendance {

// Status of a day, as the backend words it.
enum class AttendanceStatus { complete, incomplete, absent, timeOff, holiday, missingCheckout };
// Status of one attendance.
enum class AttendanceRecordStatus { onTime, lateArrival, attended, timeOff, holiday, absent };

// Both read the wire text exactly: case and separators count.
[[nodiscard]] std::optional<AttendanceStatus> parseAttendanceStatus(const std::optional<QString>& text);
[[nodiscard]] std::optional<AttendanceRecordStatus> parseAttendanceRecordStatus(const std::optional<QString>& text);

using LocalizedName = QMap<QString, QString>; // language code to text

struct StatusCounts {
    qint64 missingCheckout = 0;
    qint64 complete = 0;
    qint64 incomplete = 0;
    qint64 absent = 0;
    qint64 timeOff = 0;
    qint64 holiday = 0;
    [[nodiscard]] QString toString() const { return QStringLiteral("StatusCounts"); }
    bool operator==(const StatusCounts&) const = default;
};

struct PaginationAttModel {
    std::optional<QString> nextPageUrl;
    std::optional<QString> prevPageUrl;
    [[nodiscard]] QString toString() const;
    bool operator==(const PaginationAttModel&) const = default;
};

enum class ScheduleKind { fixed, flexible };

// A day's schedule: a fixed one has a grace period, a flexible one its second budgets.
struct ScheduleBase {
    ScheduleKind kind = ScheduleKind::fixed;
    qint64 id = 0;
    LocalizedName name;
    QString type;
    qint64 gracePeriodMinutes = 0;
    qint64 daysOff = 0;
    qint64 requiredAttendanceSec = 0;
    qint64 allowedBreakSec = 0;
    qint64 totalUsedBreakSec = 0;
    qint64 totalAttendedSec = 0;

    [[nodiscard]] bool isFlexible() const { return kind == ScheduleKind::flexible; }
    // The class name alone, as for every history entity: its fields stay out of the log.
    [[nodiscard]] QString toString() const;
    // The used break total is not compared on a flexible schedule.
    bool operator==(const ScheduleBase& o) const;
};

enum class AttendanceKind { fixed, flexible, adHoc };

struct BaseAttendance {
    AttendanceKind kind = AttendanceKind::fixed;
    qint64 id = 0;
    QString scannedFrom;
    std::optional<QString> start;
    std::optional<QString> end;
    std::optional<QString> status;
    std::optional<qint64> lateByMin;            // fixed
    std::optional<double> attendedDurationSec;  // flexible
    std::optional<qint64> usedBreakSec;         // flexible
    std::optional<qint64> exceededBreakSec;     // flexible

    [[nodiscard]] std::optional<AttendanceRecordStatus> recordStatus() const { return parseAttendanceRecordStatus(status); }
    [[nodiscard]] QString toString() const;
    // The status is left out of the comparison.
    bool operator==(const BaseAttendance& o) const;
};

struct Slot {
    qint64 id = 0;
    QString start;
    QString end;
    qint64 endsNextDay = 0;
    QString period;
    std::optional<QString> notes;
    [[nodiscard]] QString toString() const { return QStringLiteral("Slot"); }
    bool operator==(const Slot&) const = default;
};

struct Break {
    qint64 id = 0;
    QString start;
    std::optional<QString> end;
    std::optional<qint64> durationSec;
    [[nodiscard]] QString toString() const { return QStringLiteral("Break"); }
    // The id is left out of the comparison.
    bool operator==(const Break& o) const { return start == o.start && end == o.end && durationSec == o.durationSec; }
};

struct Holiday {
    qint64 id = 0;
    LocalizedName name;
    QString start;
    QString end;
    [[nodiscard]] QString toString() const { return QStringLiteral("Holiday"); }
    bool operator==(const Holiday&) const = default;
};

enum class RecordKind { fixed, flexible, adHoc };

// One shift or attendance of a day: a fixed record may have its slot, a flexible one its breaks.
struct BaseAttendanceRecord {
    RecordKind kind = RecordKind::fixed;
    QString type;
    BaseAttendance attendance;
    QDateTime date;
    std::optional<Slot> slot; // fixed
    QList<Break> breaks;      // flexible

    [[nodiscard]] bool isFixed() const { return kind == RecordKind::fixed; }
    [[nodiscard]] bool isFlexible() const { return kind == RecordKind::flexible; }
    [[nodiscard]] bool isAdhoc() const { return kind == RecordKind::adHoc; }

    [[nodiscard]] std::optional<AttendanceRecordStatus> recordStatus() const { return attendance.recordStatus(); }
    [[nodiscard]] bool isAbsent() const { return recordStatus() == AttendanceRecordStatus::absent; }
    [[nodiscard]] bool isTimeOff() const { return recordStatus() == AttendanceRecordStatus::timeOff; }
    [[nodiscard]] bool isHoliday() const { return recordStatus() == AttendanceRecordStatus::holiday; }
    [[nodiscard]] bool isInActive() const { return isAbsent() || isTimeOff() || isHoliday(); }

    // Whether the shift is over at `now`: a fixed record by its slot's end, any other by its
    // attendance's end.
    [[nodiscard]] bool currentTimePassed(const QDateTime& now) const;
    [[nodiscard]] bool isToday(const QDateTime& now) const;
    [[nodiscard]] QString shiftStatus(const QDateTime& now) const;
    // The last break while it has no end.
    [[nodiscard]] std::optional<Break> openedBreak() const;
    // "‪9:00 AM - 5:00 PM‬", or empty without a slot.
    [[nodiscard]] QString shiftSlotString() const;
    // " Morning shift ‪(‪9:00 AM - 5:00 PM‬)‬".
    [[nodiscard]] QString shiftDuration() const;

    [[nodiscard]] QString toString() const;
    bool operator==(const BaseAttendanceRecord&) const = default;
};

struct DayRecord {
    QString dayOfWeek;
    std::optional<ScheduleBase> schedule;
    QList<BaseAttendanceRecord> attendanceRecords; // sorted by their start
    std::optional<QString> status;
    std::optional<Holiday> holiday;

    [[nodiscard]] std::optional<AttendanceStatus> statusEnum() const { return parseAttendanceStatus(status); }
    [[nodiscard]] bool isAbsent() const { return statusEnum() == AttendanceStatus::absent; }
    [[nodiscard]] bool isTimeOff() const { return statusEnum() == AttendanceStatus::timeOff; }
    [[nodiscard]] bool isHoliday() const { return statusEnum() == AttendanceStatus::holiday; }
    [[nodiscard]] bool isInActive() const { return isAbsent() || isTimeOff() || isHoliday(); }

    // The last record that is not absent, time off or holiday.
    [[nodiscard]] const BaseAttendanceRecord* lastOpened() const;
    [[nodiscard]] bool hasNightShift() const;
    [[nodiscard]] bool noOpenShifts() const;
    // Used plus exceeded break seconds of the flexible records.
    [[nodiscard]] qint64 recordedBreakUsedSec() const;

    [[nodiscard]] QString toString() const { return QStringLiteral("DayRecord"); }
    bool operator==(const DayRecord&) const = default;
};

// The day the open shift is on, its last opened record and its schedule; all none together.
struct OpenShift {
    const DayRecord* day = nullptr;
    const BaseAttendanceRecord* record = nullptr;
    const ScheduleBase* schedule = nullptr;
};

// One employee's attendance over a period: the days keyed "yyyy-MM-dd" in the answer's order.
// Every rule takes `now` (the trusted time), so a moved computer clock moves no shift.
struct EmpAttendanceHist {
    QString status;
    std::vector<std::pair<QString, DayRecord>> days;
    StatusCounts statusCounts;
    PaginationAttModel pagination;

    [[nodiscard]] const DayRecord* day(const QString& key) const;
    [[nodiscard]] const DayRecord* todayRecord(const QDateTime& now) const;
    [[nodiscard]] const DayRecord* yesterdayRecord(const QDateTime& now) const;
    [[nodiscard]] bool todayHasAttendance(const QDateTime& now) const;
    [[nodiscard]] bool hasNightShift(const QDateTime& now) const;
    [[nodiscard]] OpenShift resolveOpenShift(const QDateTime& now) const;
    [[nodiscard]] const BaseAttendanceRecord* openShiftBaseAtt(const QDateTime& now) const
    {
        return resolveOpenShift(now).record;
    }
    [[nodiscard]] DayRecord currentShift(const QDateTime& now) const;
    [[nodiscard]] const DayRecord* lastOpenedShift(const QDateTime& now) const;
    [[nodiscard]] QDateTime checkInTimeDate(const QDateTime& now) const;
    [[nodiscard]] QString checkInTime(const QDateTime& now) const;
    [[nodiscard]] QDateTime initialTimePicker(const QDateTime& now) const;

    [[nodiscard]] QString toString() const { return QStringLiteral("EmpAttendanceHist"); }

    // Three of the six counts are compared.
    bool operator==(const EmpAttendanceHist& o) const;
};

struct UserDetailsEntity {
    QString name;
    std::optional<QString> contact;
    std::optional<QString> role;
    std::optional<QString> email;
    // The name, telephone and e-mail show their lengths only; the role prints.
    [[nodiscard]] QString toString() const;
    bool operator==(const UserDetailsEntity&) const = default;
};

struct SlotDetailsEntity {
    qint64 id = 0;
    QString startTime;
    QString endTime;
    std::optional<QString> notes;
    [[nodiscard]] QString toString() const;
};

// One roster row. Rows compare their slots by identity.
struct AttendanceRecordEntity {
    QDateTime start;
    std::optional<QDateTime> end;
    QString status;
    QString employeeId;
    qint64 userId = 0;
    QDateTime date;
    UserDetailsEntity userDetails;
    std::shared_ptr<const SlotDetailsEntity> slot;
    QString workingHours;

    static AttendanceRecordEntity make(QDateTime start, std::optional<QDateTime> end, QString status, QString employeeId,
                                       qint64 userId, QDateTime date, UserDetailsEntity user,
                                       std::shared_ptr<const SlotDetailsEntity> slot);
    // The row's status colour as ARGB: "on time" and "late" have their tones, anything else grey.
    [[nodiscard]] quint32 colorArgb(bool dark) const;
    // Every field in order, the computed working hours last; the person's details masked.
    [[nodiscard]] QString toString() const;
    bool operator==(const AttendanceRecordEntity&) const = default;
};

// Hashes that agree with each value's equality (what it leaves out, they leave out).
[[nodiscard]] size_t qHash(const StatusCounts& c, size_t seed = 0);
[[nodiscard]] size_t qHash(const ScheduleBase& s, size_t seed = 0);
[[nodiscard]] size_t qHash(const BaseAttendance& a, size_t seed = 0);
[[nodiscard]] size_t qHash(const Slot& s, size_t seed = 0);
[[nodiscard]] size_t qHash(const Break& b, size_t seed = 0);
[[nodiscard]] size_t qHash(const Holiday& h, size_t seed = 0);
[[nodiscard]] size_t qHash(const BaseAttendanceRecord& r, size_t seed = 0);
[[nodiscard]] size_t qHash(const DayRecord& d, size_t seed = 0);
[[nodiscard]] size_t qHash(const EmpAttendanceHist& h, size_t seed = 0);
[[nodiscard]] size_t qHash(const UserDetailsEntity& u, size_t seed = 0);
[[nodiscard]] size_t qHash(const AttendanceRecordEntity& r, size_t seed = 0);

// "HH:mm" hours and minutes between two times, "--" without an end.
[[nodiscard]] QString workingHoursText(const QDateTime& start, const std::optional<QDateTime>& end);

struct HM {
    int hour = 0;
    int minute = 0;
};
// "HH:mm:ss" when the whole text has that shape, otherwise "HH:mm"; none when neither reads.
[[nodiscard]] std::optional<HM> parseHM(const QString& text);
[[nodiscard]] QDateTime dateOnly(const QDateTime& value);
[[nodiscard]] QDateTime atHM(const QDateTime& value, int hour, int minute);
// An ISO-8601 text as a time, or none.
[[nodiscard]] std::optional<QDateTime> parseIso(const QString& text);

} // namespace tavrin::attendance
