#pragma once

#include "core/utils/layout/color_scheme.h"

#include <QColor>
#include <optional>

namespace tavrin::ui {

// CIE L*a*b* helpers. Tone is L* (0 black .. 100 white), the same tone axis the design's tone
// table speaks of.
struct Lch {
    double l = 0, c = 0, h = 0;
};
[[nodiscard]] Lch toLch(const QColor& c);
[[nodiscard]] double toneOf(const QColor& c);

// A key colour's hue and chroma; tone(t) gives the colour of that hue at L* = t with the most
// chroma (up to the key's own, capped by `maxChroma`) that stays inside sRGB.
class TonalPalette {
public:
    TonalPalette() = default;
    explicit TonalPalette(const QColor& key, std::optional<double> maxChroma = {});
    TonalPalette(double hue, double chroma) : m_hue(hue), m_chroma(chroma) {}
    [[nodiscard]] QColor tone(int t) const;
    [[nodiscard]] double hue() const { return m_hue; }
    [[nodiscard]] double chroma() const { return m_chroma; }

private:
    double m_hue = 0;
    double m_chroma = 0;
};

// The tone taken from each key palette for each colour role.
struct FlexTones {
    int primary, onPrimary, primaryContainer, onPrimaryContainer;
    int primaryFixed, primaryFixedDim, onPrimaryFixed, onPrimaryFixedVariant;
    int secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    int secondaryFixed, secondaryFixedDim, onSecondaryFixed, onSecondaryFixedVariant;
    int tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    int tertiaryFixed, tertiaryFixedDim, onTertiaryFixed, onTertiaryFixedVariant;
    int error, onError, errorContainer, onErrorContainer;
    int surface, surfaceDim, surfaceBright;
    int surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh,
        surfaceContainerHighest;
    int onSurface, onSurfaceVariant, outline, outlineVariant;
    int shadow, scrim;
    int inverseSurface, onInverseSurface, inversePrimary, surfaceTint;

    [[nodiscard]] static FlexTones light();
    [[nodiscard]] static FlexTones dark();
};

// Key colours of a scheme; optional ones come from the primary's or the defaults' palettes.
struct KeyColors {
    QColor primary;
    QColor secondary;
    std::optional<QColor> tertiary;
    std::optional<QColor> primaryContainer;
    std::optional<QColor> secondaryContainer;
    std::optional<QColor> error;

    [[nodiscard]] static KeyColors schemeLight();
    [[nodiscard]] static KeyColors schemeDark();
};

// Generates every role of the scheme from the key palettes and the tone table.
[[nodiscard]] ColorScheme generateColorScheme(const KeyColors& keys, const FlexTones& tones, Brightness b);

} // namespace tavrin::ui
