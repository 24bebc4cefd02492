#pragma once

#include <QLocale>
#include <QString>

#include <cmath>
#include <optional>

namespace tavrin {

// JSON numbers are doubles; one of 2^63 or more does not fit a qint64, and casting it is
// undefined. These check the range first.
[[nodiscard]] inline bool fitsInt64(double d)
{
    return std::isfinite(d) && d >= -0x1p63 && d < 0x1p63;
}

// The whole number `d` is, when a qint64 holds it exactly.
[[nodiscard]] inline std::optional<qint64> exactInt64(double d)
{
    if (!fitsInt64(d) || d != std::trunc(d))
        return std::nullopt;
    return static_cast<qint64>(d);
}

// A number as text: whole numbers without a fraction, anything else (out of range included) as
// the shortest double text that reads back the same.
[[nodiscard]] inline QString jsonNumberText(double d)
{
    if (const auto i = exactInt64(d))
        return QString::number(*i);
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

} // namespace tavrin
