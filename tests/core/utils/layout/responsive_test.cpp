/*
 * Pins the rules that turn a width, platform or input kind into layout decisions: device tier,
 * window class, paddings, text scale, tap targets and use of the on-screen keyboard. The pure
 * functions are probed at and just beside their breakpoints. The readers that take a widget are
 * then checked against its window, and the last two tests show real widgets to follow their layout
 * and rebuilds through resizes.
 */
#include "core/utils/layout/responsive.h"

#include <gtest/gtest.h>

using namespace tavrin::ui;

TEST(DeviceClassTest, TierFromWidthAtTheBreakpoints)
{
    // The lower bound belongs to the wider tier: 599.9 is still mobile and 600 is tablet.
    const std::pair<double, DeviceClass> cases[] = {
        {0, DeviceClass::mobile},       {599.9, DeviceClass::mobile},  {600, DeviceClass::tablet},
        {1023.9, DeviceClass::tablet},  {1024, DeviceClass::desktop},  {1599.9, DeviceClass::desktop},
        {1600, DeviceClass::largeDesktop}, {4000, DeviceClass::largeDesktop}};
    for (auto [w, d] : cases)
        EXPECT_EQ(deviceClassForWidth(w), d) << w;
    EXPECT_TRUE(isCompactSize(DeviceClass::handheld));
    EXPECT_TRUE(isCompactSize(DeviceClass::mobile));
    EXPECT_FALSE(isCompactSize(DeviceClass::tablet));
    EXPECT_EQ(toString(DeviceClass::largeDesktop), QStringLiteral("DeviceClass.largeDesktop"));
}

TEST(WindowSizeTest, ClassFromWidthIncludingTheGaps)
{
    // 640 itself is still compact, while 840, 1200 and 1600 open the next class. Fractions between
    // whole breakpoints stay in the lower class, as 839.5 does. The limits differ from the tiers
    // above: 640 is a compact window but a tablet width.
    const std::pair<double, WindowSize> cases[] = {
        {0, WindowSize::compact},     {640, WindowSize::compact},   {640.5, WindowSize::medium},
        {839, WindowSize::medium},    {839.5, WindowSize::medium},  {840, WindowSize::expanded},
        {1199.5, WindowSize::expanded}, {1200, WindowSize::large},  {1599.5, WindowSize::large},
        {1600, WindowSize::extraLarge}, {9999, WindowSize::extraLarge}};
    for (auto [w, s] : cases)
        EXPECT_EQ(windowSizeForWidth(w), s) << w;
    EXPECT_EQ(toString(WindowSize::compact), QStringLiteral("WindowSize.compact"));
}

TEST(DeviceClassValueTest, OwnTierThenDownwardThenUpward)
{
    using O = std::optional<int>;
    // Values are listed from handheld up to largeDesktop. Mobile has none here, so the search goes
    // down first and finds handheld's 1 before desktop's 4; the next line has nothing below and
    // goes up to 4.
    EXPECT_EQ((TierValues<int>{1, O{}, O{}, 4, O{}}.value(DeviceClass::mobile)), 1);
    EXPECT_EQ((TierValues<int>{O{}, O{}, O{}, 4, 6}.value(DeviceClass::mobile)), 4);
    EXPECT_EQ((TierValues<int>{1, O{}, O{}, O{}, O{}}.value(DeviceClass::largeDesktop)), 1);
    EXPECT_EQ((TierValues<int>{O{}, 2, 3, O{}, O{}}.value(DeviceClass::tablet)), 3);
    // The message is compared as well as the exception type, so rewording it breaks this test.
    try {
        (void)TierValues<int>{}.value(DeviceClass::tablet);
        FAIL() << "no throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "DeviceClass.value: at least one tier must be provided");
    }
}

TEST(HorizontalPaddingTest, BySizeClassAndByTier)
{
    EXPECT_EQ(horizontalPaddingForWidth(700), QMarginsF(29, 0, 29, 0));
    // The optional second argument is the vertical padding, which is 0 when left out.
    EXPECT_EQ(horizontalPaddingForWidth(700, 8), QMarginsF(29, 8, 29, 8));
    EXPECT_EQ(horizontalPaddingForWidth(500).left(), 26);
    EXPECT_EQ(horizontalPaddingForWidth(1300).left(), 35);
    EXPECT_EQ(horizontalSpacingForDevice(DeviceClass::handheld).left(), 26);
    EXPECT_EQ(horizontalSpacingForDevice(DeviceClass::tablet, 4), QMarginsF(29, 4, 29, 4));
    EXPECT_EQ(horizontalSpacingForDevice(DeviceClass::largeDesktop).right(), 35);
}

TEST(ResponsivePrimitivesTest, ConstrainedWidthTextScaleAndTapTarget)
{
    EXPECT_EQ(constrainedWidthLimit(700), 1280);
    EXPECT_EQ(constrainedWidthLimit(1000), 1920);
    // An explicit limit replaces the one derived from the width.
    EXPECT_EQ(constrainedWidthLimit(1000, 400.0), 400);
    EXPECT_EQ(textScaleForWidth(500).maxScale, 1.4);
    EXPECT_EQ(textScaleForWidth(700).maxScale, 1.3);
    EXPECT_EQ(textScaleForWidth(2000).maxScale, 1.2);
    EXPECT_EQ(textScaleForWidth(2000).minScale, 1.0);
    EXPECT_EQ(minTapTarget(InputKind::pointer), 32);
    EXPECT_EQ(minTapTarget(InputKind::touch), 48);
    EXPECT_EQ(resolveInputKind(), InputKind::pointer);
}

TEST(ResponsivePrimitivesTest, OnscreenKeyboardOnlyOnLargeTouchPlatforms)
{
    EXPECT_TRUE(useOnscreenKeyboard(TargetPlatform::android, 1200, 800));
    // A width of 1200 is not enough when the other side is only 599.
    EXPECT_FALSE(useOnscreenKeyboard(TargetPlatform::iOS, 1200, 599));
    EXPECT_FALSE(useOnscreenKeyboard(TargetPlatform::linux_, 2000, 2000));
    EXPECT_FALSE(useOnscreenKeyboard(TargetPlatform::windows, 2000, 2000));
    QWidget w;
    w.resize(1600, 1000);
    EXPECT_FALSE(useOnscreenKeyboard(&w));
}

TEST(ResponsivePrimitivesTest, ContextReadersFollowTheWindow)
{
    QWidget win;
    auto* inner = new QWidget(&win);
    inner->resize(100, 100); // the window's width decides, not the parent's
    win.resize(700, 500);
    EXPECT_EQ(HorizontalPadding(inner).getHorizontalPadding(), QMarginsF(29, 0, 29, 0));
    EXPECT_EQ(TextScale(inner).maxScale(), 1.3);
    EXPECT_EQ(deviceClassWith(inner), DeviceClass::tablet);
    EXPECT_EQ(windowSizeOf(inner), WindowSize::medium);
    EXPECT_EQ(responsiveWhen<int>(inner, 1, 2, 3), 2);
    // resize() updates the size of a window that is not shown at once, so readers created after it
    // see 500.
    win.resize(500, 500);
    EXPECT_EQ(TextScale(inner).maxScale(), 1.4);
    EXPECT_EQ(responsiveWhen<int>(inner, 1, 2, 3), 1);
    EXPECT_EQ(materialBreakpoint(1000), WindowSize::expanded);
}

TEST(ConstrainedWidthTest, CentresChildUnderTheLimit)
{
    auto* child = new QWidget;
    ConstrainedWidth cw(child, 300.0);
    cw.resize(1000, 100);
    // Qt holds resize events back from hidden widgets, so the widget has to be shown before the
    // child's geometry can be checked.
    cw.show();
    // The spare width is split evenly: (1000 - 300) / 2 = 350. Below the limit the child takes the
    // full width, starting at 0.
    EXPECT_EQ(child->geometry(), QRect(350, 0, 300, 100));
    cw.resize(200, 100);
    EXPECT_EQ(child->geometry(), QRect(0, 0, 200, 100));
}

TEST(ResponsiveBuilderTest, RebuildsWhenTheWidthChangesAndHandsTheValues)
{
    WindowSize seenSize{};
    DeviceClass seenTier{};
    // -1 is no possible width, so a later 500 proves that the builder ran.
    double seenWidth = -1;
    ResponsiveBuilder b([&](QWidget*, WindowSize s, DeviceClass d, ResponsiveInfo i) {
        seenSize = s;
        seenTier = d;
        seenWidth = i.width;
        return new QWidget;
    });
    b.resize(500, 100);
    b.show();
    EXPECT_EQ(seenSize, WindowSize::compact);
    EXPECT_EQ(seenTier, DeviceClass::mobile);
    EXPECT_EQ(seenWidth, 500);
    // Later checks count from here, so they do not depend on how many builds the first show
    // needed.
    const int builds = b.buildCount();
    b.resize(500, 300); // only the height: no rebuild
    EXPECT_EQ(b.buildCount(), builds);
    b.resize(520, 300); // same class and tier, a new width: the builder sees it
    EXPECT_EQ(b.buildCount(), builds + 1);
    EXPECT_EQ(seenWidth, 520);
    EXPECT_EQ(seenSize, WindowSize::compact);
    // 1300 is a large window but still a desktop tier, because that tier runs up to 1600.
    b.resize(1300, 100);
    EXPECT_EQ(seenSize, WindowSize::large);
    EXPECT_EQ(seenTier, DeviceClass::desktop);
    EXPECT_EQ(b.content()->geometry(), QRect(0, 0, 1300, 100));
}
