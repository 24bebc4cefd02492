/*
 * Converts the density setting to and from its stored name; the two functions must keep the same
 * spellings, or a saved choice would not read back.
 */
#pragma once

#include <QString>
#include <optional>

namespace tavrin {

// The user's interface density setting; stored by name in "theme.density".
enum class DensityPreference { compact, comfortable, spacious };

[[nodiscard]] inline QString densityName(DensityPreference d)
{
    switch (d) {
    case DensityPreference::compact:
        return QStringLiteral("compact");
    case DensityPreference::comfortable:
        return QStringLiteral("comfortable");
    case DensityPreference::spacious:
        return QStringLiteral("spacious");
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return QStringLiteral("comfortable");
}

// The match is exact and case-sensitive; other text, the empty string included, gives nullopt, so
// the caller picks the default.
[[nodiscard]] inline std::optional<DensityPreference> densityFromName(const QString& name)
{
    if (name == QLatin1String("compact"))
        return DensityPreference::compact;
    if (name == QLatin1String("comfortable"))
        return DensityPreference::comfortable;
    if (name == QLatin1String("spacious"))
        return DensityPreference::spacious;
    return std::nullopt;
}

} // namespace tavrin
