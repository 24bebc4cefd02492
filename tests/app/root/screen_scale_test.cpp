/*
 * Checks how a window size becomes scale factors for widths, heights and text. The first two tests
 * call the static functions with plain sizes; the last resizes a built root and follows the
 * factors into its font. Width and height scale freely by their ratio to the design size, while
 * text takes the smaller ratio and is held between 1 and a ceiling that depends on the window's
 * width.
 */
#include "app/root/app_root_view.h"
#include "app/root/screen_scale.h"
#include "core/routing/navigator.h"
#include "core/routing/page_transition.h"
#include "core/utils/layout/responsive.h"
#include "root_app.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace tavrin;

TEST(ScreenScale, TabletIsAShortestSideFrom600ToUnder1024)
{
    struct Case {
        QSizeF display;
        bool tablet;
    };
    // The shorter side decides, whichever way the display is turned: 1180x820 counts as 820 and is
    // a tablet, 1366x1024 counts as 1024 and is not.
    for (const Case& c : {Case{{599, 900}, false}, Case{{600, 900}, true}, Case{{1180, 820}, true},
                          Case{{1023, 1366}, true}, Case{{1366, 1024}, false}, Case{{1920, 1080}, false}})
        EXPECT_EQ(ScreenScale::isTabletDisplay(c.display), c.tablet) << c.display.width() << "x" << c.display.height();
    EXPECT_EQ(ScreenScale::designSizeFor(true), QSizeF(820, 1180));
    EXPECT_EQ(ScreenScale::designSizeFor(false), QSizeF(3024, 1964));
}

TEST(ScreenScale, FactorsAndTheTextClamp)
{
    struct Case {
        QSizeF window;
        bool tablet;
        double width, height, text;
    };
    // The 500x2950 row traced: 500/820 is about 0.61 and 2950/1180 is 2.5, so text takes 0.61 and
    // is raised to 1. A width of zero gives 1 for all three factors, so no size collapses before
    // layout.
    const Case cases[] = {
        {{820, 1180}, true, 1.0, 1.0, 1.0},           // the design size itself
        {{1640, 2360}, true, 2.0, 2.0, 1.2},          // large: capped at the wide window's maximum
        {{410, 1180}, true, 0.5, 1.0, 1.0},           // text follows the smaller ratio, floored at 1
        {{500, 2950}, true, 500.0 / 820, 2.5, 1.0},   // narrow and tall: smaller ratio under 1
        {{3024, 1964}, false, 1.0, 1.0, 1.0},
        {{6048, 3928}, false, 2.0, 2.0, 1.2},
        {{1280, 350}, false, 1280.0 / 3024, 700.0 / 1964, 1.0}, // split screen: heights as if 700 high
        {{0, 800}, false, 1.0, 1.0, 1.0},             // not laid out yet
    };
    for (const Case& c : cases) {
        const auto f = ScreenScale::factorsFor(c.window, ScreenScale::designSizeFor(c.tablet));
        SCOPED_TRACE(::testing::Message() << c.window.width() << "x" << c.window.height());
        EXPECT_DOUBLE_EQ(f.width, c.width);
        EXPECT_DOUBLE_EQ(f.height, c.height);
        EXPECT_DOUBLE_EQ(f.text, c.text);
    }
    // Each width class has its own ceiling; a huge ratio always lands on it.
    for (const double width : {400.0, 700.0, 1000.0, 1400.0, 2000.0}) {
        const auto range = ui::textScaleForWidth(width);
        // Against a 10x10 design even the narrowest width gives 400/10 = 40, far above a text
        // ceiling, so the result has to be the ceiling itself.
        EXPECT_DOUBLE_EQ(ScreenScale::factorsFor({width, 50000}, {10, 10}).text, range.maxScale) << width;
    }
}

TEST(ScreenScale, TheRootRescalesItsFontWhenTheWindowGrows)
{
    tavrin::testing::RootApp app;
    AppRootView& root = app.build();
    root.resize(1000, 700);
    root.show();
    QApplication::processEvents();
    auto* scale = root.screenScale();
    ASSERT_TRUE(scale);
    // Deeper in the tree than the root, to show that the scale is found from a descendant. The
    // navigator owns it.
    auto* child = new QWidget(root.navigator());
    EXPECT_EQ(ScreenScale::of(child), scale);
    EXPECT_EQ(ScreenScale::of(nullptr), nullptr);
    EXPECT_DOUBLE_EQ(scale->factors().text, 1.0);
    // A font sized in pixels reports a point size of -1, so the pixel size is read instead. The
    // later readings do the same to stay comparable.
    const double base = root.font().pointSizeF() > 0 ? root.font().pointSizeF() : root.font().pixelSize();

    const QSizeF design = scale->designSize();
    int changes = 0;
    QObject::connect(scale, &ScreenScale::changed, [&] { ++changes; });
    // The design sizes are whole numbers, so doubling them survives the cast and both ratios are
    // exactly 2.
    root.resize(int(design.width() * 2), int(design.height() * 2));
    // Width, height and text all changed, yet listeners hear of it once.
    EXPECT_EQ(changes, 1);
    const double text = scale->factors().text;
    EXPECT_GT(text, 1.0);
    EXPECT_DOUBLE_EQ(scale->w(10), 20.0);
    EXPECT_DOUBLE_EQ(scale->h(10), 20.0);
    EXPECT_DOUBLE_EQ(scale->sp(10), 10 * text);
    const double grown = root.font().pointSizeF() > 0 ? root.font().pointSizeF() : root.font().pixelSize();
    // The wide tolerance leaves room for a font size that is rounded to a whole unit.
    EXPECT_NEAR(grown, base * text, 1.0);

    // A new theme starts from its own size again rather than compounding the factor.
    root.applyLocale(QLocale(QLocale::English));
    const double again = root.font().pointSizeF() > 0 ? root.font().pointSizeF() : root.font().pixelSize();
    // With a base of 10 and a factor of 1.2 the font stays at 12; scaling the already scaled font
    // would give 14.4.
    EXPECT_NEAR(again, grown, 0.01);
    root.resize(1000, 700);
    const double back = root.font().pointSizeF() > 0 ? root.font().pointSizeF() : root.font().pixelSize();
    // Shrinking returns to the starting size, so growing and shrinking repeatedly does not let the
    // font drift.
    EXPECT_NEAR(back, base, 0.01);
}
