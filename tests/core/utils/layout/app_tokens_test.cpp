/*
 * Pins the values that the layout tokens produce: paddings and tap targets by device tier, input
 * kind and density preference, then colours, surfaces, animation durations and insets that follow
 * the reading direction. Most tests build a token set through a static function and compare its
 * fields directly. The theme and motion tests also check where a value comes from: a theme without
 * extensions falls back to defaults, and a child widget follows the environment set on its parent.
 */
#include "core/utils/layout/app_tokens.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/layout/theme.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

TEST(AppDensityTest, DesktopPointerComfortable)
{
    const AppDensity d = AppDensity::of(DeviceClass::desktop, InputKind::pointer);
    EXPECT_EQ(d.cardPadding, QMarginsF(28, 28, 28, 28));
    EXPECT_EQ(d.listTileContentPadding, (DirectionalInsets{28, 0, 28, 0}));
    EXPECT_EQ(d.dialogPadding, QMarginsF(32, 32, 32, 32));
    // 25.2 and 22.4 have no exact double form, so they need a tolerance, while whole values such
    // as 16 compare exactly.
    EXPECT_NEAR(d.buttonPadding.start, 25.2, 1e-9);
    EXPECT_NEAR(d.buttonPadding.top, 22.4, 1e-9);
    EXPECT_EQ(d.inputContentPadding.start, 16);
    EXPECT_NEAR(d.inputContentPadding.top, 25.2, 1e-9);
    EXPECT_EQ(d.minTapTarget, 32);
    EXPECT_EQ(d.tapSpacing, 8);
}

TEST(AppDensityTest, MobileTouchCompactTakesTheSmallerPaddings)
{
    const AppDensity d = AppDensity::of(DeviceClass::mobile, InputKind::touch, DensityPreference::compact);
    // Touch gives the same 11.2 here as the pointer does in the table below, so input kind leaves
    // this padding alone.
    EXPECT_NEAR(d.cardPadding.left(), 11.2, 1e-9);
    EXPECT_NEAR(d.buttonPadding.start, 9.6, 1e-9);
    EXPECT_NEAR(d.buttonPadding.top, 9.6, 1e-9);
    EXPECT_EQ(d.inputContentPadding.start, 16);
    EXPECT_NEAR(d.inputContentPadding.top, 12.8, 1e-9);
    EXPECT_EQ(d.minTapTarget, 48);
    // handheld is not "mobile": it takes the larger button padding
    EXPECT_NEAR(AppDensity::of(DeviceClass::handheld, InputKind::touch, DensityPreference::compact).buttonPadding.start,
                14.4, 1e-9);
}

TEST(AppDensityTest, CardPaddingTable)
{
    const DeviceClass tiers[] = {DeviceClass::handheld, DeviceClass::mobile, DeviceClass::tablet, DeviceClass::desktop,
                                 DeviceClass::largeDesktop};
    // Rows follow the order of tiers, columns the order of prefs. Each row is the desktop row
    // scaled: handheld is 0.6 of it, so 16, 28 and 34 become 9.6, 16.8 and 20.4.
    const double expected[5][3] = {{9.6, 16.8, 20.4}, {11.2, 19.6, 23.8}, {12.8, 22.4, 27.2}, {16, 28, 34}, {19.2, 33.6, 40.8}};
    const DensityPreference prefs[] = {DensityPreference::compact, DensityPreference::comfortable, DensityPreference::spacious};
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(AppDensity::of(tiers[i], InputKind::pointer, prefs[j]).cardPadding.top(), expected[i][j], 1e-9);
}

TEST(AppDensityTest, LerpInterpolatesEveryField)
{
    const AppDensity a = AppDensity::of(DeviceClass::mobile, InputKind::touch, DensityPreference::compact);
    const AppDensity b = AppDensity::of(DeviceClass::desktop, InputKind::pointer);
    const AppDensity m = a.lerp(b, 0.5);
    EXPECT_NEAR(m.cardPadding.left(), (11.2 + 28) / 2, 1e-9);
    EXPECT_NEAR(m.minTapTarget, 40, 1e-9);
    EXPECT_NEAR(m.buttonPadding.top, (9.6 + 22.4) / 2, 1e-9);
}

TEST(AppColorsTest, LightAndDarkSetsAndHalfwayAccents)
{
    const AppColors l = AppColors::light(), d = AppColors::dark();
    EXPECT_EQ(l.success.rgba(), 0xFF15803Du);
    EXPECT_EQ(d.scrim.rgba(), 0xCC000000u);
    // ASSERT ends the test here, because the loop below would index past the end of a shorter
    // list.
    ASSERT_EQ(l.accents.size(), 8);
    ASSERT_EQ(d.accents.size(), 8);
    const AppColors m = l.lerp(d, 0.5);
    ASSERT_EQ(m.accents.size(), 8);
    for (int i = 0; i < 8; ++i) {
        // Channels are whole numbers but a midpoint can end in .5, so 0.51 accepts rounding either
        // way. The scrim alphas 153 and 204 average 178.5, and both 178 and 179 pass.
        EXPECT_NEAR(m.accents[i].red(), (l.accents[i].red() + d.accents[i].red()) / 2.0, 0.51) << i;
        EXPECT_NEAR(m.accents[i].blue(), (l.accents[i].blue() + d.accents[i].blue()) / 2.0, 0.51) << i;
    }
    EXPECT_NEAR(m.scrim.alpha(), (0x99 + 0xCC) / 2.0, 0.51);
}

TEST(AppSurfacesTest, CardAndElevatedFollowBrightness)
{
    ColorScheme s;
    s.onPrimary = Qt::white;
    s.surface = QColor(1, 2, 3);
    s.surfaceContainer = QColor(4, 5, 6);
    s.surfaceContainerHigh = QColor(7, 8, 9);
    EXPECT_EQ(AppSurfaces::from(s).card, QColor(Qt::white));
    EXPECT_EQ(AppSurfaces::from(s).elevated, QColor(1, 2, 3));
    s.brightness = Brightness::dark;
    EXPECT_EQ(AppSurfaces::from(s).card, QColor(4, 5, 6));
    EXPECT_EQ(AppSurfaces::from(s).elevated, QColor(7, 8, 9));
    // A default QColor is invalid and counts as not set, so the dark card falls back to surface.
    s.surfaceContainer = QColor();
    EXPECT_EQ(AppSurfaces::from(s).card, QColor(1, 2, 3));
}

TEST(AppTokensTest, ThemeWithoutExtensionsFallsBackToDefaults)
{
    ThemeInputs in;
    in.tier = DeviceClass::mobile;
    in.inputKind = InputKind::touch;
    Theme t = buildTheme(Brightness::dark, in);
    EXPECT_EQ(t.appColors(), AppColors::dark());
    // The theme is dark and mobile, yet it now reports light colours and desktop pointer density:
    // the fallback ignores the theme's own inputs.
    t.hasExtensions = false;
    EXPECT_EQ(t.appColors(), AppColors::light());
    EXPECT_EQ(t.appDensity(), AppDensity::of(DeviceClass::desktop, InputKind::pointer));
}

TEST(AppMotionTest, ZeroWhenAnimationsAreDisabled)
{
    // Declared before the widgets, so the environments outlive the widgets that were handed their
    // addresses.
    KitEnvironment reduced, plain;
    QWidget still, moving;
    setKitEnv(&still, &reduced);
    setKitEnv(&moving, &plain);
    auto* child = new QWidget(&still);
    EXPECT_EQ(AppMotion::duration(child, 300), 300);
    reduced.setReduceMotion(true);
    EXPECT_EQ(AppMotion::duration(child, 300), 0);
    EXPECT_EQ(AppMotion::duration(&still, 1400), 0);
    EXPECT_TRUE(AppMotion::animationsDisabled(child));
    // Another environment keeps its animations.
    EXPECT_EQ(AppMotion::duration(&moving, 300), 300);
    EXPECT_FALSE(AppMotion::animationsDisabled(&moving));
}

TEST(DirectionalInsetsTest, ResolvesByDirection)
{
    const DirectionalInsets i = AppSpacing::only(16, 8, 4, 0);
    EXPECT_EQ(i.resolve(Qt::LeftToRight), QMarginsF(16, 8, 4, 0));
    // Only start and end swap sides: 16 moves from left to right and 4 from right to left, while
    // top and bottom stay.
    EXPECT_EQ(i.resolve(Qt::RightToLeft), QMarginsF(4, 8, 16, 0));
    EXPECT_EQ(AppSpacing::symmetric(12), QMarginsF(12, 0, 12, 0));
}
