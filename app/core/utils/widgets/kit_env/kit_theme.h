#pragma once

#include "core/utils/layout/color_scheme.h"
#include "core/utils/layout/theme.h"

#include <QColor>
#include <QFont>
#include <QPalette>

namespace tavrin::ui {

// The app's theme with the built-in key colours, what the kit shows before the app hands it
// the themes in use (tenant colours included).
[[nodiscard]] const Theme& kitDefaultTheme(bool dark);

// The palette the kit's own surfaces carry: the page background behind, the surface for fields
// and buttons (the app's window palette is Theme::palette()).
[[nodiscard]] QPalette kitPalette(const Theme& t);

// "#RRGGBB" or "rgba(r,g,b,a)" for style sheets.
[[nodiscard]] QString css(const QColor& c);

// The kit's fixed type scale: size and weight per role (Poppins/Almarai once the fonts are
// registered), apart from the theme's tier-dependent one.
[[nodiscard]] QFont textFont(TextRole role, bool arabic = false);

} // namespace tavrin::ui
