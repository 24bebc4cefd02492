#pragma once

#include "core/utils/layout/density_preference.h"

#include <QHash>
#include <QString>
#include <QtGlobal>

namespace tavrin {

enum class ThemeMode { light, dark, system };

[[nodiscard]] QString toString(ThemeMode mode); // "ThemeMode.light"

// The user's theme: mode, seed colour (32-bit ARGB) and density.
struct AppTheme {
    ThemeMode themeMode = ThemeMode::system;
    quint32 seedColor = kDefaultSeedColor;
    DensityPreference density = DensityPreference::comfortable;

    static constexpr quint32 kDefaultSeedColor = 0xFF2900FF;

    // What applies wherever no theme is saved.
    [[nodiscard]] static AppTheme defaultTheme() { return {}; }
    [[nodiscard]] AppTheme copyWith(ThemeMode mode) const
    {
        AppTheme t = *this;
        t.themeMode = mode;
        return t;
    }
    [[nodiscard]] QString toString() const;
    bool operator==(const AppTheme&) const = default;
};

inline size_t qHash(const AppTheme& t, size_t seed = 0)
{
    return qHashMulti(seed, t.seedColor, static_cast<int>(t.themeMode), static_cast<int>(t.density));
}

} // namespace tavrin
