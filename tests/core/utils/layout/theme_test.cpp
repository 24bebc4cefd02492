/*
 * Checks the theme from its colour maths up to finished light and dark themes. Key colours become
 * tonal palettes, palettes and a tone table become a colour scheme, and the scheme joins text
 * styles, component values and extensions in a Theme. Colours are converted back to tone and hue
 * and compared with a tolerance, while fixed overrides are compared exactly. The last tests cover
 * colours supplied by a tenant, page transitions, and a scope that changes the theme for one part
 * of the widget tree.
 */
#include "core/utils/layout/theme.h"
#include "core/utils/layout/tonal_palette.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavrin;
using namespace tavrin::ui;

namespace {
// Hue is an angle, so the shorter way round counts: 350 and 10 differ by 340 directly but by 20
// across zero. Both inputs have to lie within 0 to 360.
double hueDistance(double a, double b)
{
    const double d = std::fabs(a - b);
    return std::min(d, 360 - d);
}
} // namespace

TEST(TonalPaletteTest, ToneIsLightnessAndHueIsKept)
{
    const TonalPalette p(QColor::fromRgba(0xFF2A82D5));
    const double keyHue = toLch(QColor::fromRgba(0xFF2A82D5)).h;
    for (int t : {10, 20, 30, 40, 50, 60, 80, 90, 95, 98}) {
        // Each tone is turned into a colour and measured again. Rounding to 8-bit channels shifts
        // the result a little, hence the tolerance.
        const QColor c = p.tone(t);
        EXPECT_NEAR(toneOf(c), t, 0.8) << t;
        // Near black and white little chroma is left, and channel rounding can swing the hue
        // widely, so hue is compared only from 20 to 90.
        if (t >= 20 && t <= 90) {
            EXPECT_LT(hueDistance(toLch(c).h, keyHue), 6) << t;
        }
    }
    EXPECT_EQ(p.tone(100), QColor(Qt::white));
    EXPECT_EQ(p.tone(0), QColor(Qt::black));
}

TEST(TonalPaletteTest, OutOfGamutChromaIsReducedNotTheTone)
{
    // A saturated violet cannot keep its chroma at tone 90: the tone must still hold.
    const TonalPalette p(QColor::fromRgba(0xFF6100ED));
    const QColor c = p.tone(90);
    EXPECT_NEAR(toneOf(c), 90, 0.8);
    // The chroma has to drop below the palette's own, which shows that it gave way and the
    // lightness did not.
    EXPECT_LT(toLch(c).c, p.chroma());
}

// One row of the tone table. The pointer to member names a field without naming an object, so the
// same row can read both the light and the dark scheme. Tones run from 0 for black to 100 for
// white.
struct RoleTone {
    const char* name;
    QColor ColorScheme::*role;
    int light;
    int dark;
};

TEST(ColorSchemeTest, EveryRoleHasTheToneOfTheTable)
{
    // A new role needs its own row to be covered. Fixed roles carry the same tone in both columns,
    // such as primaryFixedDim with 80 and 80.
    const RoleTone table[] = {
        {"primary", &ColorScheme::primary, 40, 80},
        {"onPrimary", &ColorScheme::onPrimary, 100, 20},
        {"primaryContainer", &ColorScheme::primaryContainer, 90, 30},
        {"onPrimaryContainer", &ColorScheme::onPrimaryContainer, 10, 90},
        {"primaryFixedDim", &ColorScheme::primaryFixedDim, 80, 80},
        {"onPrimaryFixedVariant", &ColorScheme::onPrimaryFixedVariant, 30, 30},
        {"secondary", &ColorScheme::secondary, 40, 80},
        {"secondaryContainer", &ColorScheme::secondaryContainer, 95, 30},
        {"tertiary", &ColorScheme::tertiary, 30, 80},
        {"tertiaryContainer", &ColorScheme::tertiaryContainer, 80, 30},
        {"error", &ColorScheme::error, 40, 80},
        {"errorContainer", &ColorScheme::errorContainer, 90, 30},
        {"surface", &ColorScheme::surface, 98, 6},
        {"surfaceDim", &ColorScheme::surfaceDim, 87, 6},
        {"surfaceBright", &ColorScheme::surfaceBright, 98, 24},
        {"surfaceContainerLowest", &ColorScheme::surfaceContainerLowest, 100, 4},
        {"surfaceContainerLow", &ColorScheme::surfaceContainerLow, 96, 10},
        {"surfaceContainer", &ColorScheme::surfaceContainer, 94, 12},
        {"surfaceContainerHigh", &ColorScheme::surfaceContainerHigh, 92, 17},
        {"surfaceContainerHighest", &ColorScheme::surfaceContainerHighest, 90, 22},
        {"onSurface", &ColorScheme::onSurface, 10, 90},
        {"onSurfaceVariant", &ColorScheme::onSurfaceVariant, 30, 80},
        {"outline", &ColorScheme::outline, 50, 60},
        {"outlineVariant", &ColorScheme::outlineVariant, 80, 30},
        {"shadow", &ColorScheme::shadow, 0, 0},
        {"inverseSurface", &ColorScheme::inverseSurface, 20, 90},
        {"onInverseSurface", &ColorScheme::onInverseSurface, 95, 20},
        {"inversePrimary", &ColorScheme::inversePrimary, 80, 40},
        {"surfaceTint", &ColorScheme::surfaceTint, 40, 80},
    };
    // Key colours, tones and brightness are separate arguments and have to be passed as a matching
    // set, light with light and dark with dark.
    const ColorScheme l = generateColorScheme(KeyColors::schemeLight(), FlexTones::light(), Brightness::light);
    const ColorScheme d = generateColorScheme(KeyColors::schemeDark(), FlexTones::dark(), Brightness::dark);
    for (const RoleTone& r : table) {
        // Member access binds tighter than .*, so this reads the field of l that r.role points to.
        EXPECT_NEAR(toneOf(l.*r.role), r.light, 0.8) << r.name << " light";
        EXPECT_NEAR(toneOf(d.*r.role), r.dark, 0.8) << r.name << " dark";
    }
    // Each role keeps the hue of its own key colour.
    EXPECT_LT(hueDistance(toLch(l.secondary).h, toLch(QColor::fromRgba(0xFF6100ED)).h), 6);
    // Tone alone would not notice two key colours being swapped, so the hue is compared with the
    // key colour as well.
    EXPECT_LT(hueDistance(toLch(d.error).h, toLch(QColor::fromRgba(0xFFF44336)).h), 6);
    EXPECT_TRUE(d.isDark());
}

TEST(TextThemeTest, ColumnsByTierAndScript)
{
    // The last argument selects the Arabic columns. The same role then changes size, weight and
    // height: bodyMedium on a tablet has height 1.0 in Arabic and 1.43 in Latin.
    const TextTheme enMobile = buildTextTheme(DeviceClass::mobile, QStringLiteral("Poppins"), {}, false);
    EXPECT_EQ(enMobile[TextRole::titleMedium].size, 15);
    EXPECT_EQ(enMobile[TextRole::titleMedium].weight, 500);
    EXPECT_EQ(enMobile[TextRole::titleMedium].height, 1.5);
    const TextTheme arDesktop = buildTextTheme(DeviceClass::desktop, QStringLiteral("Almarai"), {}, true);
    EXPECT_EQ(arDesktop[TextRole::titleMedium].size, 16);
    EXPECT_EQ(arDesktop[TextRole::titleMedium].weight, 700);
    const TextTheme arTablet = buildTextTheme(DeviceClass::tablet, QStringLiteral("Almarai"), {}, true);
    EXPECT_EQ(arTablet[TextRole::bodyMedium].size, 16);
    EXPECT_EQ(arTablet[TextRole::bodyMedium].weight, 400);
    EXPECT_EQ(arTablet[TextRole::bodyMedium].height, 1.0);
    EXPECT_EQ(buildTextTheme(DeviceClass::tablet, QStringLiteral("Poppins"), {}, false)[TextRole::bodyMedium].height, 1.43);
    const TextTheme arMobile = buildTextTheme(DeviceClass::mobile, QStringLiteral("Almarai"), {QStringLiteral("Poppins")}, true);
    EXPECT_EQ(arMobile[TextRole::labelLarge].size, 13);
    EXPECT_EQ(arMobile[TextRole::labelLarge].weight, 700);
    EXPECT_EQ(arMobile[TextRole::displayLarge].letterSpacing, -0.25);
    // The fallback list is passed through unchanged, and the main family has to come first in the
    // QFont, because Qt tries families in order.
    EXPECT_EQ(arMobile[TextRole::bodySmall].fallback, QStringList{QStringLiteral("Poppins")});
    EXPECT_EQ(arMobile[TextRole::bodySmall].font().families().first(), QStringLiteral("Almarai"));
    EXPECT_EQ(fontFamilyFor(true), QStringLiteral("Almarai"));
    // The two scripts back each other up: the Latin theme falls back to the Arabic family.
    EXPECT_EQ(fallbackFontsFor(false), QStringList{QStringLiteral("Almarai")});
}

TEST(ThemeTest, DarkOverridesAndExtensions)
{
    // Desktop with pointer here and mobile with touch below are the two ends of the range: toolbar
    // 48 against 56, button height 32 against 48, and a drag handle only on the touch theme.
    const Theme d = getDarkThemeFlex(KeyColors::schemeDark(), DensityPreference::comfortable, DeviceClass::desktop,
                                     QStringLiteral("Poppins"), std::nullopt, InputKind::pointer, false);
    EXPECT_EQ(d.scaffoldBackground.rgba(), 0xFF13151Bu);
    EXPECT_EQ(d.components.dialogBackground.rgba(), 0xFF1E1E1Eu);
    EXPECT_EQ(d.components.appBarBackground.rgba(), 0xFF1E1E1Eu);
    // Two separate sheet settings exist. This one follows the scaffold and uses the scrim as its
    // barrier, while sheetTheme has its own background and a lighter barrier, with alpha 0x42
    // against 0xCC.
    EXPECT_EQ(d.components.bottomSheetBackground, d.scaffoldBackground);
    EXPECT_EQ(d.appColors(), AppColors::dark());
    EXPECT_EQ(d.components.dividerColor, AppColors::dark().divider);
    EXPECT_EQ(d.components.bottomSheetBarrier, AppColors::dark().scrim);
    EXPECT_EQ(d.sheetTheme.background.rgba(), 0xFF1E1E1Eu);
    EXPECT_EQ(d.sheetTheme.barrier.rgba(), 0x42000000u);
    EXPECT_FALSE(d.components.bottomSheetDragHandle);
    EXPECT_EQ(d.components.toolbarHeight, 48);
    EXPECT_EQ(d.components.elevatedButtonMinHeight, 32);

    const Theme l = getLightThemeFlex(KeyColors::schemeLight(), DensityPreference::comfortable, DeviceClass::mobile,
                                      QStringLiteral("Poppins"), std::nullopt, InputKind::touch, false);
    EXPECT_EQ(l.components.dialogBackground, QColor(Qt::white));
    // The light scaffold is taken from the scheme, unlike the dark one, which is a fixed colour.
    EXPECT_EQ(l.scaffoldBackground, l.scheme.surface);
    EXPECT_TRUE(l.components.bottomSheetDragHandle);
    EXPECT_EQ(l.components.toolbarHeight, 56);
    EXPECT_EQ(l.components.iconButtonPadding, 12);
    EXPECT_EQ(l.components.elevatedButtonMinHeight, 48);
    EXPECT_EQ(l.appColors(), AppColors::light());
    EXPECT_FALSE(l.styleSheet().isEmpty());
    EXPECT_EQ(l.palette().color(QPalette::Highlight), l.scheme.primary);
}

TEST(ThemeTest, TenantColoursOnlyAsAValidPair)
{
    // A tenant primary without a secondary is dropped altogether, so the result is the default set
    // and not a mix of both.
    const KeyColors onlyPrimary = keyColorsFor(Brightness::light, QStringLiteral("#112233"), std::nullopt);
    EXPECT_EQ(onlyPrimary.primary, KeyColors::schemeLight().primary);
    EXPECT_EQ(onlyPrimary.error, KeyColors::schemeLight().error);
    // One value that is not hexadecimal rejects the pair, including the valid primary next to it.
    const KeyColors bad = keyColorsFor(Brightness::dark, QStringLiteral("#112233"), QStringLiteral("zz1122"));
    EXPECT_EQ(bad.error, KeyColors::schemeDark().error);
    // The leading # is optional, and the parsed colours are fully opaque. A valid pair brings no
    // tertiary colour, so that field stays empty.
    const KeyColors pair = keyColorsFor(Brightness::light, QStringLiteral("#112233"), QStringLiteral("445566"));
    EXPECT_EQ(pair.primary.rgba(), 0xFF112233u);
    EXPECT_EQ(pair.secondary.rgba(), 0xFF445566u);
    EXPECT_FALSE(pair.tertiary.has_value());
}

TEST(ThemeTest, PageTransitionsRespectReducedMotion)
{
    EXPECT_EQ(pageTransitionFor(TargetPlatform::android, false), PageTransition::zoom);
    EXPECT_EQ(pageTransitionFor(TargetPlatform::macOS, false), PageTransition::cupertinoSlide);
    EXPECT_EQ(pageTransitionFor(TargetPlatform::linux_, false), PageTransition::fadeUpwards);
    // Reduced motion wins over the platform's own transition.
    for (auto p : {TargetPlatform::android, TargetPlatform::iOS, TargetPlatform::linux_, TargetPlatform::windows})
        EXPECT_EQ(pageTransitionFor(p, true), PageTransition::none);
}

TEST(ThemeTest, GradientsAndPageColorScope)
{
    EXPECT_EQ(StaticKAVTheme::gredLight().first(), QColor(227, 239, 250));
    EXPECT_EQ(StaticKAVTheme::gredLight().last(), QColor(Qt::white));
    EXPECT_EQ(StaticKAVTheme::gredScaffoldDark().first().rgba(), 0xFF031120u);

    auto dark = std::make_shared<const Theme>(buildTheme(Brightness::dark, {}));
    QWidget root;
    // The override sits on root. The scope below it changes the colours for inner only, so root
    // keeps reading the original theme.
    setThemeOverride(&root, dark);
    auto* inner = new QWidget;
    auto* scope = new PageColorScope(inner, &root);
    EXPECT_EQ(themeOf(inner).scheme.surface.rgba(), 0xFF171A21u);
    // Alpha is stored in limited steps, so 0.05 may not come back exactly.
    EXPECT_NEAR(themeOf(inner).scheme.surfaceContainerLow.alphaF(), 0.05, 0.01);
    EXPECT_EQ(themeOf(inner).density, dark->density); // extensions carried over
    EXPECT_EQ(themeOf(&root).scheme.surface, dark->scheme.surface);
    (void)scope;
    // In light mode surface and surfaceContainerLow both become plain white, where the dark
    // version uses a nearly transparent container.
    const Theme lightScoped = pageColorTheme(buildTheme(Brightness::light, {}));
    EXPECT_EQ(lightScoped.scheme.surface, QColor(Qt::white));
    EXPECT_EQ(lightScoped.scheme.surfaceContainerLow, QColor(Qt::white));
}
