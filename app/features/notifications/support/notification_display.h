#pragma once

#include <QDateTime>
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

} // namespace tavrin::notifications
