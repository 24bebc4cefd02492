/*
 * Builds loading placeholders for windows of various widths and checks their structure through
 * object names, layout counts and a property. The width picks the number of rows and columns,
 * while the tier functions are also asked directly. AppMotion's animation switch is shared by all
 * tests here, so the two that turn it off turn it on again before they end. The last test draws
 * the placeholders onto one sheet for viewing.
 */
#include "core/utils/layout/app_skeleton.h"
#include "core/utils/layout/theme.h"
#include "visual_sheet.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

namespace {
// Only the width varies, since that is what the tests choose a tier by. The window is never shown.
std::unique_ptr<QWidget> windowOf(int w)
{
    auto win = std::make_unique<QWidget>();
    win->resize(w, 800);
    return win;
}
// Searches all descendants and gives null when nothing has that name. Callers use the result at
// once, so the names here must match those AppSkeleton sets.
QWidget* inner(QWidget* wrapped, const char* name) { return wrapped->findChild<QWidget*>(QString::fromLatin1(name)); }
} // namespace

TEST(AppSkeletonTest, ListCountFollowsTheTier)
{
    auto small = windowOf(500);
    QWidget* a = AppSkeleton::list(small.get());
    EXPECT_EQ(inner(a, "skeletonList")->layout()->count() - 1, 6); // items plus the closing stretch
    auto wide = windowOf(1200);
    QWidget* b = AppSkeleton::list(wide.get());
    EXPECT_EQ(inner(b, "skeletonList")->layout()->count() - 1, 10);
    delete a;
    delete b;
}

TEST(AppSkeletonTest, GridColumnsAndAlwaysSixItems)
{
    auto win = windowOf(700);
    QWidget* g = AppSkeleton::grid(win.get());
    QWidget* grid = inner(g, "skeletonGrid");
    // The column count is published as a property; a missing one would read as 0.
    EXPECT_EQ(grid->property("columns").toInt(), 3);
    // Unlike the list, the grid has no closing stretch to subtract: six items in three columns
    // make two rows.
    EXPECT_EQ(grid->layout()->count(), 6);
    delete g;
}

TEST(AppSkeletonTest, ItemBuilderNothingMeansTheDefaultItem)
{
    auto win = windowOf(500);
    auto* custom = new QWidget;
    custom->setObjectName(QStringLiteral("custom"));
    // Returning null from the builder asks for the default item at that index, so only the middle
    // one of the three is replaced.
    QWidget* l = AppSkeleton::list(win.get(), 3, [&](int i) { return i == 1 ? custom : nullptr; });
    auto* lay = inner(l, "skeletonList")->layout();
    EXPECT_EQ(lay->itemAt(1)->widget(), custom);
    EXPECT_NE(lay->itemAt(0)->widget(), nullptr);
    EXPECT_NE(lay->itemAt(0)->widget(), custom);
    // Also deletes custom: adding it to the layout made it a child within the list.
    delete l;
}

TEST(AppSkeletonTest, CardWithoutImageEndsWithActions)
{
    auto win = windowOf(1000);
    // Image off and actions on, the reverse of the defaults that the second card is built with.
    QWidget* c = AppSkeleton::card(win.get(), std::nullopt, false, true);
    EXPECT_EQ(c->findChild<QWidget*>(QStringLiteral("skeletonImage")), nullptr);
    QWidget* actions = c->findChild<QWidget*>(QStringLiteral("skeletonActions"));
    ASSERT_TRUE(actions);
    EXPECT_EQ(actions->findChildren<SkeletonBox*>().size(), 2);
    QWidget* withImage = AppSkeleton::card(win.get());
    EXPECT_NE(withImage->findChild<QWidget*>(QStringLiteral("skeletonImage")), nullptr);
    EXPECT_EQ(withImage->findChild<QWidget*>(QStringLiteral("skeletonActions")), nullptr);
    delete c;
    delete withImage;
}

TEST(AppSkeletonTest, SweepDirectionReducedMotionAndLabel)
{
    QWidget rtl;
    rtl.setLayoutDirection(Qt::RightToLeft);
    SkeletonWrap* w = AppSkeleton::wrap(&rtl, AppSkeleton::line());
    // Holds only while animations are enabled, so a test that left them off would break this one.
    EXPECT_TRUE(w->isAnimating());
    EXPECT_EQ(w->periodMs(), 1400);
    EXPECT_TRUE(w->sweepsRightToLeft());
    EXPECT_EQ(w->accessibleName(), QStringLiteral("Loading"));
    delete w;
    // Switched off before the second wrap is built, which must then stand still from the start.
    AppMotion::setAnimationsDisabled(true);
    QWidget ltr;
    SkeletonWrap* still = AppSkeleton::wrap(&ltr, AppSkeleton::line(), QStringLiteral("Loading orders"));
    EXPECT_FALSE(still->isAnimating());
    EXPECT_FALSE(still->sweepsRightToLeft());
    // A label that is passed in replaces the default "Loading".
    EXPECT_EQ(still->accessibleName(), QStringLiteral("Loading orders"));
    auto* box = still->findChild<SkeletonBox*>();
    EXPECT_EQ(box->baseColor(), still->color()); // the scope's base colour, static
    AppMotion::setAnimationsDisabled(false);
    delete still;
}

TEST(AppSkeletonTest, TierTables)
{
    EXPECT_EQ(AppSkeleton::tableCellsFor(DeviceClass::largeDesktop), 7);
    EXPECT_EQ(AppSkeleton::statsTilesFor(DeviceClass::tablet), 4);
    EXPECT_EQ(AppSkeleton::cardPaddingFor(DeviceClass::desktop), 20);
    EXPECT_EQ(AppSkeleton::paragraphLineFor(DeviceClass::largeDesktop), 16);
    // No wrap surrounds this box, so its colour comes from the theme instead of from a scope.
    SkeletonBox unscoped(10, 10, 4, false);
    EXPECT_EQ(unscoped.baseColor(), themeOf(&unscoped).scheme.surfaceContainerHighest);
}

TEST(SkeletonVisualTest, WritesTheSkeletonSheet)
{
    // Keeps the sweep from leaving a different picture on each run.
    AppMotion::setAnimationsDisabled(true);
    const QString path = ui::testing::writeVisualSheet(QStringLiteral("skeleton_loaders"), [](QWidget* panel) {
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        col->addWidget(AppSkeleton::avatar(panel));
        col->addWidget(AppSkeleton::paragraph(panel));
        col->addWidget(AppSkeleton::statsRow(panel));
        col->addWidget(AppSkeleton::tableRow(panel));
        col->addWidget(AppSkeleton::listTile(panel));
        col->addWidget(AppSkeleton::formField(panel));
        // Created without a parent; addLayout below hands it to the column.
        auto* row = new QHBoxLayout;
        row->addWidget(AppSkeleton::button(panel));
        row->addWidget(AppSkeleton::chip(panel, 80));
        row->addStretch();
        col->addLayout(row);
        col->addWidget(AppSkeleton::card(panel, std::nullopt, true, true));
        auto* grid = AppSkeleton::grid(panel, std::nullopt, 1.6);
        col->addWidget(grid);
        col->addWidget(AppSkeleton::profileCard(panel));
        return w;
    });
    AppMotion::setAnimationsDisabled(false);
    // Proves only that a file was written. How the placeholders look has to be judged by eye.
    EXPECT_TRUE(QFileInfo::exists(path));
}
