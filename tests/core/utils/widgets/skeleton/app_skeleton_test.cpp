/*
 * Checks the loading placeholders: their sizes and colours, how counts, columns and paddings
 * follow the window width, and the highlight that sweeps across them. Most tests take a window of
 * a chosen width, let put() show the skeleton and settle its layout, and then count or measure the
 * parts found under it. The sweep runs on the fixture's fake clock, so its position can be
 * compared with numbers worked out from the period. Windows stay alive until the test ends, so
 * advancing the clock for one also advances it for those made earlier.
 */
#include "core/utils/widgets/skeleton/app_skeleton.h"

#include "core/utils/layout/theme.h"
#include "support/fake_time.h"
#include "core/utils/layout/theme.h"
#include "app_skeleton_fixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;
using namespace tavrin::ui::testing::skeleton;

TEST_F(SkeletonTest, PrimitivesAndTheirColour)
{
    QWidget* win = window(800);
    // Built without a parent, so the unique_ptr is the owner; the free line further down goes into
    // the window's layout and belongs to the window instead.
    std::unique_ptr<SkeletonBox> line(AppSkeleton::line());
    EXPECT_EQ(line->boxHeight(), 14);
    EXPECT_FALSE(line->boxWidth());
    EXPECT_EQ(line->radius(), 4);
    EXPECT_EQ(line->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    // Height comes before width: the box is 2 + 50 + 4 = 56 wide and 3 + 30 + 5 = 38 high, and its
    // shape starts at the left and top margins.
    std::unique_ptr<SkeletonBox> box(AppSkeleton::box(30, 50, QMarginsF(2, 3, 4, 5)));
    EXPECT_EQ(box->radius(), 8);
    EXPECT_EQ(box->size(), QSize(56, 38)); // the margin is outside the shape
    EXPECT_EQ(box->shapeRect(), QRectF(2, 3, 50, 30));
    std::unique_ptr<SkeletonBox> circle(AppSkeleton::circle());
    EXPECT_EQ(circle->shape(), SkeletonShape::circle);
    EXPECT_EQ(circle->size(), QSize(40, 40));

    // Outside any scope: the scheme's colour; inside one: the scope's.
    auto* free = AppSkeleton::line();
    win->layout()->addWidget(free);
    EXPECT_EQ(free->color(), themeOf(win).scheme.surfaceContainerHighest);
    auto* scope = new SkeletonScope(Qt::red);
    auto* inner = new QWidget(scope);
    auto* nested = AppSkeleton::circle();
    // A plain widget lies between the circle and the scope, so the colour has to be found through
    // an ancestor and not just the direct parent.
    nested->setParent(inner);
    win->layout()->addWidget(scope);
    EXPECT_EQ(nested->color(), QColor(Qt::red));
    // The circle is neither moved nor rebuilt here, yet must give the new colour.
    scope->setColor(Qt::blue);
    EXPECT_EQ(nested->color(), QColor(Qt::blue));
}

TEST_F(SkeletonTest, ListCountFollowsTheWindowTier)
{
    QWidget* win = window(500);
    SkeletonShimmer* list = put(win, AppSkeleton::list(win));
    // A bare tile has one circle, so counting circles counts rows.
    EXPECT_EQ(boxes(list, SkeletonShape::circle).size(), 6);
    win->resize(1200, 800);
    QApplication::processEvents();
    // This is the same list as before, so it has to add four rows by itself when the window grows.
    EXPECT_EQ(boxes(list, SkeletonShape::circle).size(), 10);
    // A given count wins over the tier; a builder's null falls back to the bare tile.
    QWidget* win2 = window(1200);
    SkeletonShimmer* custom = put(win2, AppSkeleton::list(win2, {.itemCount = 4, .itemBuilder = [](int i) -> QWidget* {
                                                                   return i % 2 ? new QLabel(QStringLiteral("own"))
                                                                                : nullptr;
                                                               }}));
    // Indexes 0 and 2 return null and get the bare tile with its circle, while 1 and 3 return
    // labels: two of each.
    EXPECT_EQ(boxes(custom, SkeletonShape::circle).size(), 2);
    EXPECT_EQ(custom->findChildren<QLabel*>().size(), 2);
    EXPECT_TRUE(custom->findChild<QScrollArea*>());
    SkeletonShimmer* wrapped = put(win2, AppSkeleton::list(win2, {.itemCount = 1, .shrinkWrap = true}));
    EXPECT_FALSE(wrapped->findChild<QScrollArea*>());
}

TEST_F(SkeletonTest, GridColumnsByTierAlwaysSixItems)
{
    struct Case {
        int width;
        std::optional<int> columns;
        int expected;
    };
    // Without a given count, widths 500, 700, 1200 and 1700 lead to 2, 3, 4 and 5 columns. The
    // last case asks for 2 at width 700, which must win over the 3 that the width would give.
    for (const Case& c : {Case{700, {}, 3}, Case{500, {}, 2}, Case{1200, {}, 4}, Case{1700, {}, 5}, Case{700, 2, 2}}) {
        QWidget* win = window(c.width);
        SkeletonShimmer* grid = put(win, AppSkeleton::grid(win, {.columns = c.columns, .shrinkWrap = true}));
        const auto cards = grid->findChildren<SkeletonSurface*>();
        ASSERT_EQ(cards.size(), 6) << c.width;
        QSet<int> xs;
        // Cards in one column share their x, so the number of distinct values is the number of
        // columns. Six cards in four columns still give 4, although the second row is not full.
        for (auto* card : cards)
            xs.insert(card->x());
        EXPECT_EQ(xs.size(), c.expected) << c.width;
        // Items keep the 0.75 aspect ratio.
        EXPECT_NEAR(cards[0]->width() / double(cards[0]->height()), 0.75, 0.03) << c.width;
    }
}

TEST_F(SkeletonTest, GridStartsAtTheReadingSide)
{
    QWidget* ltr = window(700);
    QWidget* rtl = window(700, true);
    SkeletonShimmer* a = put(ltr, AppSkeleton::grid(ltr, {.shrinkWrap = true}));
    SkeletonShimmer* b = put(rtl, AppSkeleton::grid(rtl, {.shrinkWrap = true}));
    // The comparison takes the order of findChildren as the item order. At 700 px there are three
    // columns, so items 0 and 1 are neighbours in the first row.
    const auto la = a->findChildren<SkeletonSurface*>(), lb = b->findChildren<SkeletonSurface*>();
    EXPECT_LT(la[0]->x(), la[1]->x());
    EXPECT_GT(lb[0]->x(), lb[1]->x());
}

TEST_F(SkeletonTest, TierDependentComposites)
{
    struct Case {
        int width;
        int cells, tiles, lineHeight, cardPadding;
    };
    // Not every value changes with each width: from 700 to 1200 the cells and the padding grow,
    // while the tiles stay at 4 and the lines at 14.
    for (const Case& c : {Case{500, 4, 2, 12, 12}, Case{700, 5, 4, 14, 16}, Case{1200, 6, 4, 14, 20},
                          Case{1700, 7, 5, 16, 24}}) {
        QWidget* win = window(c.width);
        // Each put() adds a skeleton below the earlier ones in the same window. The counts do not
        // mix, because the search starts at the shimmer that was just added.
        EXPECT_EQ(boxes(put(win, AppSkeleton::tableRow(win))).size(), c.cells) << c.width;
        EXPECT_EQ(put(win, AppSkeleton::statsRow(win))->findChildren<SkeletonSurface*>().size(), c.tiles) << c.width;
        const auto para = boxes(put(win, AppSkeleton::paragraph(win)));
        ASSERT_EQ(para.size(), 3);
        for (auto* line : para)
            EXPECT_EQ(line->boxHeight(), c.lineHeight) << c.width;
        EXPECT_EQ(para[2]->widthFactor(), 0.6);
        SkeletonShimmer* card = put(win, AppSkeleton::card(win, {.withImage = false}));
        auto* surface = card->findChild<SkeletonSurface*>();
        const SkeletonBox* title = boxes(card).front();
        // The position is mapped to the surface because pos() is relative to the direct parent,
        // which need not be the surface.
        EXPECT_EQ(title->mapTo(surface, QPoint(0, 0)), QPoint(c.cardPadding, c.cardPadding)) << c.width;
    }
}

TEST_F(SkeletonTest, CardWithoutImageEndsWithTwoActionBoxes)
{
    QWidget* win = window(800);
    SkeletonShimmer* card = put(win, AppSkeleton::card(win, {.withImage = false, .withActions = true}));
    auto all = boxes(card);
    ASSERT_EQ(all.size(), 5);
    for (auto* b : all)
        EXPECT_FALSE(b->hasHeightForWidth()); // no 16:9 image
    // The boxes are found in tree order, not by position, so they are sorted by their top edge;
    // the two action boxes then come last. Both get the same checks, so their order between
    // themselves does not matter.
    std::sort(all.begin(), all.end(), [card](auto* x, auto* y) { return x->mapTo(card, QPoint()).y() < y->mapTo(card, QPoint()).y(); });
    for (auto* b : {all[3], all[4]}) {
        EXPECT_EQ(b->size(), QSize(72, 32));
        EXPECT_EQ(b->radius(), 8);
    }
    auto* surface = card->findChild<SkeletonSurface*>();
    EXPECT_EQ(surface->color().alphaF(), AppSkeleton::baseColor(win).alphaF() * 0.4f);
    // With the image the first box is a 16:9 frame across the card.
    SkeletonShimmer* withImage = put(win, AppSkeleton::card(win));
    SkeletonBox* image = boxes(withImage).front();
    ASSERT_TRUE(image->hasHeightForWidth());
    // A 320 px wide image would be 180 px high; one pixel is left for rounding.
    EXPECT_NEAR(image->height(), image->width() * 9.0 / 16.0, 1.0);
    EXPECT_EQ(image->radius(), 0);
}

TEST_F(SkeletonTest, SweepRunsOnlyWhileShownAndNotWithReducedMotion)
{
    QWidget* win = window(600);
    SkeletonShimmer* s = put(win, AppSkeleton::listTile(win));
    EXPECT_EQ(s->periodMs(), 1400);
    EXPECT_TRUE(s->isAnimating());
    fake.advance(350);
    // 350 of 1400 ms is a quarter of the period.
    EXPECT_NEAR(s->progress(), 0.25, 0.02);
    fake.advance(1400);
    EXPECT_NEAR(s->progress(), 0.25, 0.02); // one period later: the same place
    win->hide();
    EXPECT_FALSE(s->isAnimating());
    // This counts the timers on the whole fake clock, so it needs this to be the only window with
    // a running sweep.
    EXPECT_EQ(fake.activeTimers(), 0);
    win->show();
    EXPECT_TRUE(s->isAnimating());

    // Switched on before the next skeleton is made, which then has a period of 0.
    env.setReduceMotion(true);
    QWidget* still = window(600);
    SkeletonShimmer* card = put(still, AppSkeleton::card(still, {.withImage = false}));
    EXPECT_EQ(card->periodMs(), 0);
    EXPECT_FALSE(card->isAnimating());
    // Without a sweep the middle of each placeholder has the plain base colour, so no highlight is
    // left standing over it.
    for (SkeletonBox* b : boxes(card))
        EXPECT_EQ(painted(card, b), card->baseColor());
}

TEST_F(SkeletonTest, HighlightSweepsWithTheReadingDirection)
{
    for (bool rtl : {false, true}) {
        QWidget* win = window(600, rtl);
        // On the second pass the clock already stands at 560 ms, so the expected position holds
        // only if a sweep counts from its own start and not from the clock's zero.
        SkeletonShimmer* s = put(win, AppSkeleton::paragraph(win));
        EXPECT_EQ(s->sweepsRightToLeft(), rtl);
        fake.advance(560); // 0.4 of the period
        const double w = s->width();
        // At 0.4 of the period the centre is at 0.3 of the width; from right to left this is
        // mirrored to 1 - 0.3 = 0.7.
        EXPECT_NEAR(s->highlightCenterX(), rtl ? 0.7 * w : 0.3 * w, 2);
        // The brightest pixel of the first full-width line is where the highlight is.
        SkeletonBox* line = boxes(s).front();
        // Pixels of the image are compared with widget coordinates below, which needs a device
        // pixel ratio of 1.
        const QImage img = s->grab().toImage();
        const int y = line->mapTo(s, QPoint(0, line->height() / 2)).y();
        int bestX = -1;
        double best = -1;
        for (int x = 0; x < img.width(); ++x) {
            const double l = img.pixelColor(x, y).lightnessF();
            // Of equally bright pixels the leftmost one is kept, so on a flat peak bestX lies left
            // of the centre; the tolerance of 8 px leaves room for that.
            if (l > best) {
                best = l;
                bestX = x;
            }
        }
        EXPECT_NEAR(bestX, s->highlightCenterX(), 8) << (rtl ? "rtl" : "ltr");
        EXPECT_NE(img.pixelColor(bestX, y), s->baseColor());
        EXPECT_EQ(painted(s, line, rtl ? 0.02 : 0.98), s->baseColor()); // far from the band: plain base
    }
}

TEST_F(SkeletonTest, ColoursAndLabel)
{
    QWidget* win = window(600);
    const ColorScheme& scheme = themeOf(win).scheme;
    SkeletonShimmer* s = put(win, AppSkeleton::button(win));
    EXPECT_EQ(s->baseColor(), scheme.surfaceContainerHighest);
    EXPECT_EQ(s->highlightColor(), scheme.surfaceBright);
    EXPECT_EQ(s->scope()->color(), s->baseColor());
    EXPECT_EQ(s->semanticLabel(), QStringLiteral("Loading"));
    EXPECT_EQ(s->accessibleName(), QStringLiteral("Loading"));
    QWidget* ar = window(600, true);
    EXPECT_EQ(put(ar, AppSkeleton::avatar(ar))->semanticLabel(), QStringLiteral("جارٍ التحميل"));
    // A label from the caller replaces the translated default.
    EXPECT_EQ(AppSkeleton::wrap(win, new QWidget, QStringLiteral("Orders"))->semanticLabel(), QStringLiteral("Orders"));
    // A scheme without the roles falls back to surface.
    Theme bare = buildTheme(Brightness::dark, {});
    // A default QColor is invalid, which here marks a role that the scheme lacks.
    bare.scheme.surfaceContainerHighest = QColor();
    bare.scheme.surfaceBright = QColor();
    QWidget* b = window(600);
    // Replaces the light theme that window() has set.
    setThemeOverride(b, std::make_shared<const Theme>(bare));
    EXPECT_EQ(AppSkeleton::baseColor(b), bare.scheme.surface);
    EXPECT_EQ(AppSkeleton::highlightColor(b), bare.scheme.surface);
}
