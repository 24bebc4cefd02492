#pragma once

#include "core/settings/domain/app_theme.h"

#include <expected>

namespace tavrin {

// The stored form of the theme mode. System is stored as itself, so choosing it survives a
// restart; decoding an unknown text fails and the data source falls back to the default mode.
class ThemeModeCodec {
public:
    [[nodiscard]] QString encode(ThemeMode mode) const;
    // Error text: "Cannot convert <input> to ThemeMode".
    [[nodiscard]] std::expected<ThemeMode, QString> decode(const QString& input) const;
};

} // namespace tavrin
