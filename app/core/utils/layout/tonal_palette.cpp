/*
 * Converts sRGB colours to lightness, chroma and hue and back, and derives a full colour scheme
 * from a few key colours. toLch takes a key colour apart; TonalPalette keeps its hue and chroma
 * and drops its lightness; tone() puts them together again at a requested lightness, lowering the
 * chroma until the result fits sRGB. generateColorScheme builds one palette per colour family,
 * then reads each role at the tone the FlexTones table names. Nothing here holds shared state, so
 * the results depend on the arguments alone.
 */
#include "core/utils/layout/tonal_palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavrin::ui {
namespace {

// Reference white on the scale where Y is 100. toLch divides by it and labToLinear multiplies by
// it, so both directions must use the same values for a colour to survive the round trip.
constexpr double Xn = 95.047, Yn = 100.0, Zn = 108.883;

// Takes a channel in 0..255 and returns linear light in 0..1. Dark values use the straight
// segment: 10 becomes 0.0392, below the threshold, and so 0.0392 / 12.92 = 0.0030.
double toLinear(double c)
{
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double fromLinear(double c) { return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055; }

// The two branches meet at the threshold: cbrt(216 / 24389) = 6 / 29, and the straight line gives
// (8 + 16) / 116, both 0.2069. Changing one constant alone would open a step in the lightness of
// dark colours.
double f(double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; }
// Inverse of f. It compares the cube of t with f's threshold, so each value goes back through the
// branch it came from.
double finv(double t) { return t * t * t > 216.0 / 24389 ? t * t * t : (116 * t - 16) / (24389.0 / 27); }

// Lab to linear sRGB, unclamped, in 0..1.
void labToLinear(double L, double a, double b, double& r, double& g, double& bl)
{
    const double fy = (L + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
    // Y comes from L directly, with the branch switching at L = 8, which is the same point as f's
    // threshold (24389 / 27 * 216 / 24389 = 8). For L = 50, fy is 66 / 116 = 0.569 and Y is 0.184.
    const double X = Xn * finv(fx) / 100, Y = Yn * (L > 8 ? fy * fy * fy : L / (24389.0 / 27)) / 100,
                 Z = Zn * finv(fz) / 100;
    r = 3.2404542 * X - 1.5371385 * Y - 0.4985314 * Z;
    g = -0.9692660 * X + 1.8760108 * Y + 0.0415560 * Z;
    bl = 0.0556434 * X - 0.2040259 * Y + 1.0572252 * Z;
}

bool inGamut(double L, double c, double h)
{
    double r, g, b;
    const double rad = h * std::numbers::pi / 180;
    labToLinear(L, c * std::cos(rad), c * std::sin(rad), r, g, b);
    // Rounding in the matrices can push a colour on the sRGB boundary slightly past 0 or 1;
    // without this tolerance such a colour would be rejected and lose chroma in tone().
    const double e = 1e-6;
    return r >= -e && r <= 1 + e && g >= -e && g <= 1 + e && b >= -e && b <= 1 + e;
}

QColor lchToColor(double L, double c, double h)
{
    double r, g, b;
    const double rad = h * std::numbers::pi / 180;
    labToLinear(L, c * std::cos(rad), c * std::sin(rad), r, g, b);
    // Clamps before encoding, which absorbs the overshoot inGamut tolerates, then rounds to the
    // nearest step. L = 50 with chroma 0 gives linear 0.184, encoded 0.466, so 119 in each
    // channel.
    auto ch = [](double v) { return std::clamp(static_cast<int>(std::lround(fromLinear(std::clamp(v, 0.0, 1.0)) * 255)), 0, 255); };
    return QColor(ch(r), ch(g), ch(b));
}

} // namespace

Lch toLch(const QColor& c)
{
    const double r = toLinear(c.red()), g = toLinear(c.green()), b = toLinear(c.blue());
    const double X = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) * 100;
    const double Y = (0.2126729 * r + 0.7151522 * g + 0.0721750 * b) * 100;
    const double Z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) * 100;
    const double fx = f(X / Xn), fy = f(Y / Yn), fz = f(Z / Zn);
    const double L = 116 * fy - 16, A = 500 * (fx - fy), B = 200 * (fy - fz);
    // atan2 returns -180..180 degrees; negative angles move up by 360, so -90 becomes 270. For a
    // grey, A and B are close to 0 and the angle means little.
    double h = std::atan2(B, A) * 180 / std::numbers::pi;
    if (h < 0)
        h += 360;
    return {L, std::hypot(A, B), h};
}

double toneOf(const QColor& c) { return toLch(c).l; }

TonalPalette::TonalPalette(const QColor& key, std::optional<double> maxChroma)
{
    const Lch l = toLch(key);
    m_hue = l.h;
    // The cap can only lower the chroma: a key with chroma 30 and a cap of 48 stays at 30.
    m_chroma = maxChroma ? std::min(l.c, *maxChroma) : l.c;
}

QColor TonalPalette::tone(int t) const
{
    const double L = std::clamp(t, 0, 100);
    // The two ends are returned as exact black and white whatever the hue. Tones outside 0..100
    // were clamped above and land here too.
    if (L <= 0)
        return QColor(0, 0, 0);
    if (L >= 100)
        return QColor(255, 255, 255);
    if (inGamut(L, m_chroma, m_hue))
        return lchToColor(L, m_chroma, m_hue);
    // Bisects for the highest chroma that fits. lo starts at 0, a grey that is inside sRGB, and hi
    // at a chroma just found to be outside; each step keeps that true. After 24 halvings a range
    // of 100 has shrunk to about 0.000006. Returning lo, not hi, keeps the result inside.
    double lo = 0, hi = m_chroma;
    for (int i = 0; i < 24; ++i) {
        const double mid = (lo + hi) / 2;
        (inGamut(L, mid, m_hue) ? lo : hi) = mid;
    }
    return lchToColor(L, lo, m_hue);
}

FlexTones FlexTones::light()
{
    // The values are positional and must follow the declaration order of FlexTones; adding a field
    // in the middle shifts all later tones without a compile error. The first three rows are
    // primary, secondary and tertiary, each ending in its four fixed tones.
    return {40, 100, 90, 10, 90, 80, 10, 30,
            40, 100, 95, 10, 90, 80, 10, 30,
            30, 100, 80, 10, 90, 80, 10, 30,
            40, 100, 90, 10,
            98, 87, 98,
            100, 96, 94, 92, 90,
            10, 30, 50, 80,
            0, 0,
            20, 95, 80, 40};
}

FlexTones FlexTones::dark()
{
    // Same order as in light(). The fixed roles repeat light()'s 90, 80, 10, 30, so they look
    // alike in both modes, while the main roles move to tone 80 with tone 20 on top.
    return {80, 20, 30, 90, 90, 80, 10, 30,
            80, 20, 30, 90, 90, 80, 10, 30,
            80, 20, 30, 90, 90, 80, 10, 30,
            80, 20, 30, 90,
            6, 6, 24,
            4, 10, 12, 17, 22,
            90, 80, 60, 30,
            0, 0,
            90, 20, 40, 80};
}

KeyColors KeyColors::schemeLight()
{
    // Positional as well, in the order of the KeyColors fields. fromRgba reads the number as
    // alpha, red, green, blue, so the leading FF makes each colour opaque.
    return {QColor::fromRgba(0xFF2A82D5), QColor::fromRgba(0xFF6100ED), QColor::fromRgba(0xFF00DAC5),
            QColor::fromRgba(0xFF370191), QColor::fromRgba(0xFF0D589E), QColor::fromRgba(0xFF8D0000)};
}

KeyColors KeyColors::schemeDark()
{
    KeyColors k = schemeLight();
    k.error = QColor::fromRgba(0xFFF44336);
    return k;
}

ColorScheme generateColorScheme(const KeyColors& keys, const FlexTones& t, Brightness b)
{
    // Key palettes keep the key colour's chroma;
    // neutrals take the primary hue with a faint chroma.
    const TonalPalette p(keys.primary);
    const TonalPalette s(keys.secondary);
    // Without a tertiary key, the hue is turned 60 degrees from the primary's and wrapped (320
    // becomes 20), with half its chroma but at least 24: 60 gives 30, while 30 gives 24. Needs p
    // to be built first.
    const TonalPalette ter = keys.tertiary ? TonalPalette(*keys.tertiary)
                                           : TonalPalette(std::fmod(p.hue() + 60, 360.0), std::max(p.chroma() / 2, 24.0));
    const TonalPalette e(keys.error.value_or(QColor::fromRgba(0xFFB3261E)));
    // min, not a fixed 4, so that a nearly grey primary of chroma 2 does not get neutrals more
    // colourful than itself.
    const TonalPalette n(p.hue(), std::min(p.chroma(), 4.0));
    const TonalPalette nv(p.hue(), std::min(p.chroma(), 8.0));

    ColorScheme c;
    c.brightness = b;
    c.primary = p.tone(t.primary);
    c.onPrimary = p.tone(t.onPrimary);
    c.primaryContainer = p.tone(t.primaryContainer);
    c.onPrimaryContainer = p.tone(t.onPrimaryContainer);
    c.primaryFixed = p.tone(t.primaryFixed);
    c.primaryFixedDim = p.tone(t.primaryFixedDim);
    c.onPrimaryFixed = p.tone(t.onPrimaryFixed);
    c.onPrimaryFixedVariant = p.tone(t.onPrimaryFixedVariant);
    c.secondary = s.tone(t.secondary);
    c.onSecondary = s.tone(t.onSecondary);
    c.secondaryContainer = s.tone(t.secondaryContainer);
    c.onSecondaryContainer = s.tone(t.onSecondaryContainer);
    c.secondaryFixed = s.tone(t.secondaryFixed);
    c.secondaryFixedDim = s.tone(t.secondaryFixedDim);
    c.onSecondaryFixed = s.tone(t.onSecondaryFixed);
    c.onSecondaryFixedVariant = s.tone(t.onSecondaryFixedVariant);
    c.tertiary = ter.tone(t.tertiary);
    c.onTertiary = ter.tone(t.onTertiary);
    c.tertiaryContainer = ter.tone(t.tertiaryContainer);
    c.onTertiaryContainer = ter.tone(t.onTertiaryContainer);
    c.tertiaryFixed = ter.tone(t.tertiaryFixed);
    c.tertiaryFixedDim = ter.tone(t.tertiaryFixedDim);
    c.onTertiaryFixed = ter.tone(t.onTertiaryFixed);
    c.onTertiaryFixedVariant = ter.tone(t.onTertiaryFixedVariant);
    c.error = e.tone(t.error);
    c.onError = e.tone(t.onError);
    c.errorContainer = e.tone(t.errorContainer);
    c.onErrorContainer = e.tone(t.onErrorContainer);
    c.surface = n.tone(t.surface);
    c.surfaceDim = n.tone(t.surfaceDim);
    c.surfaceBright = n.tone(t.surfaceBright);
    c.surfaceContainerLowest = n.tone(t.surfaceContainerLowest);
    c.surfaceContainerLow = n.tone(t.surfaceContainerLow);
    c.surfaceContainer = n.tone(t.surfaceContainer);
    c.surfaceContainerHigh = n.tone(t.surfaceContainerHigh);
    c.surfaceContainerHighest = n.tone(t.surfaceContainerHighest);
    c.onSurface = n.tone(t.onSurface);
    // The variant text and both outlines come from nv, whose chroma may reach 8 instead of 4, so
    // they carry a little more of the primary hue than the surfaces around them.
    c.onSurfaceVariant = nv.tone(t.onSurfaceVariant);
    c.outline = nv.tone(t.outline);
    c.outlineVariant = nv.tone(t.outlineVariant);
    c.shadow = n.tone(t.shadow);
    c.scrim = n.tone(t.scrim);
    c.inverseSurface = n.tone(t.inverseSurface);
    c.onInverseSurface = n.tone(t.onInverseSurface);
    c.inversePrimary = p.tone(t.inversePrimary);
    c.surfaceTint = p.tone(t.surfaceTint);
    return c;
}

} // namespace tavrin::ui
