#pragma once

#include <QColor>
#include <optional>

namespace tavrin::ui {

enum class Brightness { light, dark };

// Every colour role of a generated scheme. Optional roles are the ones a scheme may lack;
// readers fall back (usually to surface or onSurface) exactly where the design says so.
struct ColorScheme {
    Brightness brightness = Brightness::light;
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor primaryFixed, primaryFixedDim, onPrimaryFixed, onPrimaryFixedVariant;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor secondaryFixed, secondaryFixedDim, onSecondaryFixed, onSecondaryFixedVariant;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor tertiaryFixed, tertiaryFixedDim, onTertiaryFixed, onTertiaryFixedVariant;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor surface, surfaceDim, surfaceBright;
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh,
        surfaceContainerHighest;
    QColor onSurface, onSurfaceVariant, outline, outlineVariant;
    QColor shadow, scrim;
    QColor inverseSurface, onInverseSurface, inversePrimary, surfaceTint;

    [[nodiscard]] bool isDark() const { return brightness == Brightness::dark; }
};

// A colour with its opacity set to `opacity` (0..1), as "primary at 0.3" reads.
[[nodiscard]] inline QColor withOpacity(QColor c, double opacity)
{
    c.setAlphaF(static_cast<float>(opacity));
    return c;
}

// Linear interpolation of each ARGB component.
[[nodiscard]] QColor lerpColor(const QColor& a, const QColor& b, double t);

// `top` drawn over an opaque `bottom`: the opaque result.
[[nodiscard]] QColor alphaBlend(const QColor& top, const QColor& bottom);

} // namespace tavrin::ui
