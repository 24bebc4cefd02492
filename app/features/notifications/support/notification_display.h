#pragma once

#include <QDateTime>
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

// The chip of a notification's priority: low green, critical purple, high red, anything else
// (none included, shown as "Medium") orange. Matched in any letter case.
[[nodiscard]] PriorityStyle priorityStyleOf(const std::optional<QString>& priority);

// A backend time (ISO-8601; UTC when it says so) as the local date and time; empty when it does
// not read as a time.
[[nodiscard]] QString localTimeText(const QString& iso);

// A list asks for its next page once scrolled within this distance of its end, at most once per
// interval.
inline constexpr int kPagingDistancePx = 95;
inline constexpr int kPagingIntervalMs = 500;

// Whether a scroll at `value` of `maximum` asks for the next page, given when the last ask went
// (monotonic ms; none before the first).
[[nodiscard]] bool asksForNextPage(int value, int maximum, qint64 nowMs, std::optional<qint64> lastAskMs);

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
