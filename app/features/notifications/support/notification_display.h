#pragma once

#include <QDateTime>
#include <QLocale>
#include <QList>
#include <QString>

#include <optional>

namespace tavrin::notifications {

enum class PriorityTone { green, purple, red, orange };

struct PriorityStyle {
    QString label;
    PriorityTone tone = PriorityTone::orange;
    bool operator==(const PriorityStyle&) const = default;
};

// The chip of a notification's priority, matched in any letter case: low green, high red,
// critical purple, anything else (none included) the medium label in orange. The label is one
// of the app's own words, never the backend's text.
[[nodiscard]] PriorityStyle priorityStyleOf(const std::optional<QString>& priority, bool arabic = false);

// A backend time (ISO-8601; UTC when it says so) in local time as the tile shows it: the date
// ("MMM d") and the time ("h:mm" and the upper-case day half) in the given locale; both empty when it does not read as a
// time.
struct TimeParts {
    QString date;
    QString time;
    bool operator==(const TimeParts&) const = default;
};
[[nodiscard]] TimeParts localTimeParts(const QString& iso, const QLocale& locale);

// Which end-of-list rule a tab pages by: the inbox from 95 % of its extent, the history within
// 100 px of its end.
enum class PagingRule { inbox, history };
// A tab schedules its next page this long after the scroll that asked, and only once the offset
// moved more than kPagingMoveDistancePx from where it last asked.
inline constexpr int kPagingDelayMs = 500;
inline constexpr int kPagingMoveDistancePx = 95;
inline constexpr int kHistoryEndDistancePx = 100;
inline constexpr double kInboxEndShare = 0.95;

// Whether a scroll at `offset` of `maximum` schedules the next page, given the offset at which
// the last one was scheduled (0 at first).
[[nodiscard]] bool schedulesNextPage(PagingRule rule, int offset, int maximum, int lastTriggerOffset);

// The selection table: a column headed exactly "Name" (its English heading) takes this share of
// the table's width, every other column the other.
inline constexpr double kNameColumnShare = 0.42;
inline constexpr double kOtherColumnShare = 0.162;
[[nodiscard]] double columnShareOf(const QString& englishHeading);
// The numbers a drop-down of `value` offers: 1 to value; none for 0 or less.
[[nodiscard]] QList<int> dropDownChoices(qint64 value);

// A size as the file rows show it: bytes under 1 KB, then KB and MB with one decimal.
[[nodiscard]] QString fileSizeText(qint64 bytes);
// What an uploaded file is shown as: its kind is the text after the last "." (the whole name
// without one); the n-th (from 1) is "uploaded_file_<n>.<kind>" ("ملف_مرفق" in Arabic).
[[nodiscard]] QString uploadedFileKind(const QString& fileName);
[[nodiscard]] QString uploadedFileName(int n, const QString& fileName, bool arabic);
// Uploaded files preview in the app: PDFs and pictures, by kind in any letter case.
[[nodiscard]] bool previewsInApp(const QString& kind);
[[nodiscard]] bool isPdfKind(const QString& kind);
// A title or message longer than this offers to expand.
inline constexpr int kCollapsedTextLimit = 100;
[[nodiscard]] inline bool offersExpand(const QString& text) { return text.size() > kCollapsedTextLimit; }

} // namespace tavrin::notifications
