#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

namespace tavrin::ui {
class Theme;
}

namespace tavrin::kit {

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

// A colour with its opacity replaced.
[[nodiscard]] inline QColor withOpacity(QColor c, double opacity)
{
    c.setAlphaF(static_cast<float>(opacity));
    return c;
}

// "#RRGGBB" or "rgba(r,g,b,a)" for style sheets.
[[nodiscard]] QString css(const QColor& c);

enum class TextRole {
    labelSmall, labelMedium, labelLarge,
    bodySmall, bodyMedium, bodyLarge,
    titleSmall, titleMedium, titleLarge,
    headlineSmall
};

// The type scale: size and weight per role (Poppins/Almarai once the fonts are registered).
[[nodiscard]] QFont textFont(TextRole role, bool arabic = false);

} // namespace tavrin::kit
