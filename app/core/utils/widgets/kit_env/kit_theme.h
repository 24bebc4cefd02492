#pragma once

#include "core/utils/layout/color_scheme.h"
#include "core/utils/layout/theme.h"

#include <QColor>
#include <QFont>
#include <QPalette>

namespace tavrin::ui {

// The colour roles the composite components read, taken from the application's theme.
struct KitTheme {
    bool dark = false;
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer, inversePrimary;
    QColor secondary, onSecondary, secondaryContainer;
    QColor tertiary, tertiaryContainer;
    QColor error, onError, errorContainer;
    QColor surface, surfaceTint, surfaceContainerLowest, surfaceContainerLow, surfaceContainer,
        surfaceContainerHigh, surfaceContainerHighest;
    QColor onSurface, onSurfaceVariant, outline, outlineVariant, scrim, shadow;
    QColor inverseSurface, onInverseSurface;
    QColor success = QColor(0xFF15803D), warning = QColor(0xFF92400E), info = QColor(0xFF1A5FB4);

    [[nodiscard]] static KitTheme light();
    [[nodiscard]] static KitTheme darkTheme();
    [[nodiscard]] static KitTheme forDark(bool isDark) { return isDark ? darkTheme() : light(); }
    // The roles of the application's theme (tenant colours included).
    [[nodiscard]] static KitTheme fromTheme(const ui::Theme& theme);
    // The colours of a palette given by the platform, for widgets that sit outside the app's theme.
    [[nodiscard]] static KitTheme fromPalette(const QPalette& palette);

    // The page background of the kit: 0xFF13151B dark, 0xFFF7FAFC light.
    [[nodiscard]] QColor pageBackground() const { return dark ? QColor(0xFF13151B) : QColor(0xFFF7FAFC); }
    [[nodiscard]] QPalette palette() const;
};

// "#RRGGBB" or "rgba(r,g,b,a)" for style sheets.
[[nodiscard]] QString css(const QColor& c);

// The kit's fixed type scale: size and weight per role (Poppins/Almarai once the fonts are
// registered), apart from the theme's tier-dependent one.
[[nodiscard]] QFont textFont(TextRole role, bool arabic = false);

} // namespace tavrin::ui
