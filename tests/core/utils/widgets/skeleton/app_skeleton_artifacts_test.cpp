/*
 * Stacks the skeleton placeholders in one column and hands the builder to writeVisualSheet,
 * together with a rule for the one overflow the sheet accepts. The body makes no expectation of
 * its own about the placeholders.
 */
#include "core/utils/widgets/skeleton/app_skeleton.h"

#include "core/utils/layout/theme.h"
#include "support/fake_time.h"
#include "visual_sheet.h"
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

TEST_F(SkeletonTest, VisualSheet)
{
    // Known: at phone width the three-column grid's cells (about 124 px) are narrower than the
    // 120-px title bar placed 12 px in, so that bar runs past its cell.
    tavrin::testing::ArtifactOptions options;
    // The bar's right() is 12 + 120 - 1 = 131, which is past a 124 px cell. The 130 px limit keeps
    // the exception narrow: a box that runs out of a parent of 130 px or more is not excused. The
    // parent is tested for null before its width is read.
    options.mayOverflow = [](const QWidget* w) {
        return dynamic_cast<const SkeletonBox*>(w) && w->parentWidget() && w->geometry().right() > w->parentWidget()->width()
               && w->parentWidget()->width() < 130;
    };
    tavrin::ui::testing::writeVisualSheet(QStringLiteral("skeletons"), [](QWidget* panel) {
        auto* box = new QWidget(panel);
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(12);
        l->addWidget(AppSkeleton::listTile(box));
        l->addWidget(AppSkeleton::avatar(box));
        l->addWidget(AppSkeleton::paragraph(box));
        l->addWidget(AppSkeleton::formField(box));
        auto* chips = new QWidget(box);
        auto* cl = new QHBoxLayout(chips);
        cl->setContentsMargins(0, 0, 0, 0);
        cl->addWidget(AppSkeleton::chip(chips, 80));
        cl->addWidget(AppSkeleton::chip(chips, 60));
        cl->addWidget(AppSkeleton::button(chips));
        // The stretch takes the spare width, so the chips and the button stay together at the
        // start side.
        cl->addStretch(1);
        l->addWidget(chips);
        l->addWidget(AppSkeleton::tableRow(box));
        l->addWidget(AppSkeleton::statsRow(box));
        l->addWidget(AppSkeleton::profileCard(box));
        auto* cards = new QWidget(box);
        auto* h = new QHBoxLayout(cards);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(AppSkeleton::card(cards));
        h->addWidget(AppSkeleton::card(cards, {.withImage = false, .withActions = true}));
        l->addWidget(cards);
        l->addWidget(AppSkeleton::grid(box, {.columns = 3, .spacing = 12, .shrinkWrap = true}));
        // With shrinkWrap the list brings no scroll area of its own, so both rows take their place
        // in the column.
        l->addWidget(AppSkeleton::list(box, {.itemCount = 2, .shrinkWrap = true}));
        return box;
    }, 420, 1000, options);
}
