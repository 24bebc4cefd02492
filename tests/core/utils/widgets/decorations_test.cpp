/*
 * Checks the decorative painters in two ways: by calling their static geometry helpers and
 * comparing numbers, and by drawing them through render() onto a transparent picture and reading
 * the alpha of single pixels. An alpha above zero means the painter left ink there, and zero means
 * it did not touch the spot. The gradient test draws nothing: it asks a widget for its stops while
 * the theme mode of the environment attached to its host is changed.
 */
#include "core/utils/widgets/decorations/decorative_painters.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

namespace {
QImage render(const std::function<void(QPainter&)>& draw, QSize size)
{
    QImage img(size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised memory, so without this fill the checks for an alpha of 0
    // would read chance values.
    img.fill(Qt::transparent);
    QPainter p(&img);
    draw(p);
    return img;
}
} // namespace

TEST(DottedFieldPainter, FixedDotsWithinBoundsAndMirroredPositions)
{
    const auto& dots = DottedFieldPainter::dots();
    ASSERT_EQ(dots.size(), 41);
    EXPECT_DOUBLE_EQ(dots.first().x, 137.8);
    EXPECT_DOUBLE_EQ(dots.last().x, 90.4);
    for (const Dot& d : dots) {
        EXPECT_GE(d.x, 40.4);
        EXPECT_LE(d.x, 219.4);
        EXPECT_GE(d.y, 14.3);
        EXPECT_LE(d.y, 169.9);
    }
    const DottedFieldPainter mirrored{Qt::red, true};
    // Mirroring reflects x in the area's width: 300 - 40.4 = 259.6.
    EXPECT_DOUBLE_EQ(mirrored.centre({40.4, 96.2, 1.0, 0.3}, 300).x(), 259.6);
    EXPECT_TRUE(mirrored.shouldRepaint({Qt::red, false}));
    EXPECT_FALSE(mirrored.shouldRepaint({Qt::red, true}));
    // The largest dot (85.2, 20.7) is drawn at the same place whatever the area size.
    for (QSize size : {QSize(240, 180), QSize(600, 400)}) {
        // Pixel (85, 20) covers x 85 to 86 and y 20 to 21, so the dot's centre falls inside it.
        const QImage img = render([&](QPainter& p) { DottedFieldPainter{Qt::black, false}.paint(p, size); }, size);
        EXPECT_GT(qAlpha(img.pixel(85, 20)), 0) << size.width();
    }
}

TEST(NewRibbonPainter, RoundedEndAndFoldSwapSidesWhenMirrored)
{
    const QSize box(60, 20);
    auto draw = [&](bool mirrored) {
        // The picture is 6 pixels taller than the ribbon's box, which leaves room to read the fold
        // at y = 21.
        return render([&](QPainter& p) { NewRibbonPainter{Qt::black, mirrored}.paint(p, box); }, QSize(60, 26));
    };
    const QImage ltr = draw(false), rtl = draw(true);
    // Square start corner, rounded end corner.
    EXPECT_GT(qAlpha(ltr.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(ltr.pixel(59, 0)), 0);
    EXPECT_EQ(qAlpha(rtl.pixel(0, 0)), 0);
    EXPECT_GT(qAlpha(rtl.pixel(59, 0)), 0);
    // The fold hangs below the start edge.
    EXPECT_GT(qAlpha(ltr.pixel(1, 21)), 0);
    EXPECT_GT(qAlpha(rtl.pixel(58, 21)), 0);
    EXPECT_EQ(qAlpha(ltr.pixel(58, 21)), 0);
}

TEST(TopCornerGridPainter, LinesSpanWidthPlusHeightInBothDirections)
{
    const auto xs = TopCornerGridPainter::verticalLines(QSizeF(400, 300));
    const auto ys = TopCornerGridPainter::horizontalLines(QSizeF(400, 300));
    // The lines start at minus the sum of width and height: -(400 + 300) = -700.
    EXPECT_DOUBLE_EQ(xs.first(), -700);
    EXPECT_LE(xs.last(), 700);
    // One more step of 48 would pass 700: 29 steps from -700 end at 692, and the next would be
    // 740.
    EXPECT_GT(xs.last() + 48, 700);
    EXPECT_DOUBLE_EQ(xs[1] - xs[0], 48);
    EXPECT_DOUBLE_EQ(ys.first(), -700);
    EXPECT_DOUBLE_EQ(ys[1] - ys[0], 66);
}

TEST(QrScanOverlay, WindowAndMarksGeometry)
{
    // Both squares are centred across: (400 - 260) / 2 = 70 and (400 - 290) / 2 = 55. Down the
    // screen they are not concentric, as the marks reach 20 above the window but only 10 below it.
    EXPECT_EQ(QrScanOverlay::windowRect(QSizeF(400, 800)), QRectF(70, 320, 260, 260));
    EXPECT_EQ(QrScanOverlay::marksRect(QSizeF(400, 800)), QRectF(55, 300, 290, 290));
    // Corner brackets only: the middle of the top edge stays unpainted.
    const QImage img = render([](QPainter& p) { BorderPainter().paint(p, QSizeF(290, 290)); }, QSize(290, 290));
    EXPECT_GT(qAlpha(img.pixel(40, 2)), 0);
    EXPECT_EQ(qAlpha(img.pixel(145, 2)), 0);
}

TEST(OrbitPatternPainter, CompactFormScalesTheDesignBox)
{
    // At 804 × 340 the design's vertical line at x = 147.5 lands at x = 295.
    const QSize size(804, 340);
    const QImage img = render([&](QPainter& p) { OrbitPatternPainter{Qt::white, 1.0, true}.paint(p, size); }, size);
    EXPECT_GT(qAlpha(img.pixel(295, 170)), 0);
    // Close to the unscaled 147.5, so ink here would mean the line had not been scaled by 2.
    EXPECT_EQ(qAlpha(img.pixel(150, 170)), 0);
    const QPainterPath& arc = OrbitPatternPainter::compactArc(0);
    // The arc runs from right to left, and its points are in design units, before any scaling.
    EXPECT_NEAR(arc.pointAtPercent(0).x(), 374.357, 0.01);
    EXPECT_NEAR(arc.pointAtPercent(1).x(), 39.8267, 0.01);
    // The bowl hangs from the top: its lowest point is near y = 210.
    EXPECT_NEAR(arc.boundingRect().bottom(), 212, 3);
}

TEST(AppGradientBackground, StopsByModeAndColours)
{
    KitEnvironment env;
    QWidget host;
    setKitEnv(&host, &env);
    env.setThemeModeState(ThemeMode::light);
    AppGradientBackground bg(&host);
    auto stops = bg.stops();
    ASSERT_EQ(stops.size(), 2);
    EXPECT_DOUBLE_EQ(stops[1].at, 0.3);
    EXPECT_EQ(stops[0].color, AppGradientBackground::gredLight()[0]);
    EXPECT_EQ(AppGradientBackground::gredLight()[0], QColor(0xE3, 0xEF, 0xFA));
    // The same widget gives other stops after the mode changes, so stops() may not be cached
    // across a theme switch.
    env.setThemeModeState(ThemeMode::dark);
    stops = bg.stops();
    EXPECT_EQ(stops[0].color.alpha(), 0);
    EXPECT_DOUBLE_EQ(stops[1].at, 0.8);
    // Colours set by hand take over from the mode's own and are spread evenly: the second of three
    // lands at 0.5.
    bg.setColors({Qt::red, Qt::green, Qt::blue});
    stops = bg.stops();
    ASSERT_EQ(stops.size(), 3);
    EXPECT_DOUBLE_EQ(stops[1].at, 0.5);
}
