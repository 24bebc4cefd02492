/*
 * Checks how section cards, selectable cards and the split view behave inside a real, shown
 * window. Each test builds its widgets in a Win, shows it so that scopes, widths and layouts take
 * effect, then reads state back or sends mouse clicks to the header. Window width is the main
 * input: it decides whether a card has a shell and which kind of fold toggle it uses, so the width
 * given to Win is part of what each test asserts.
 */
#include "core/utils/widgets/cards/app_section_card.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/cards/app_section_collapse_scope.h"
#include "core/utils/widgets/cards/app_section_header.h"
#include "core/utils/widgets/cards/app_selectable_card.h"
#include "core/utils/widgets/cards/app_icon_choice_card.h"
#include "core/utils/widgets/cards/desktop_split_view.h"
#include "core/utils/widgets/cards/desktop_empty_pane.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/layout/theme.h"
#include "app_section_card_fixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;
using namespace tavrin::ui::testing::section_card;

namespace {

// Takes the options by value, so turning on collapsible leaves the caller's copy alone. A header
// is made up only when the caller gave none, which lets a test pass just the option it cares
// about, such as isModal.
AppSectionCard* collapsible(SectionCardOptions o = {})
{
    o.collapsible = true;
    if (!o.headerStart)
        o.headerStart = new QLabel(QStringLiteral("Header"));
    return new AppSectionCard(new QLabel(QStringLiteral("Body")), o);
}
} // namespace

TEST(AppSectionCardTest, StartStateFromTheNearestScope)
{
    Win w;
    auto* free = collapsible();
    w.col->addWidget(free);
    auto* outerCard = collapsible();
    auto* outer = new AppSectionCollapseScope(true, outerCard);
    w.col->addWidget(outer);
    auto* innerCard = collapsible();
    // Two scopes wrap this card: false inside true. It starts expanded because the closer one
    // wins, while a card with no scope above it starts expanded too.
    auto* inner = new AppSectionCollapseScope(false, innerCard);
    auto* outer2 = new AppSectionCollapseScope(true, inner);
    w.col->addWidget(outer2);
    w.show();
    EXPECT_TRUE(free->isExpanded());
    EXPECT_FALSE(outerCard->isExpanded());
    EXPECT_FALSE(outerCard->bodyShown());
    EXPECT_TRUE(innerCard->isExpanded());
    outer->setCollapsed(false); // a later scope change leaves shown cards alone
    outerCard->update();
    QApplication::processEvents();
    EXPECT_FALSE(outerCard->isExpanded());
}

TEST(AppSectionCardTest, ShellOnlyWideOrModal)
{
    // The two widths sit on either side of the limit: at 920 the tinted card has a shell, at 919
    // it has none. The modal card beside it keeps its shell at both.
    for (auto [width, shell] : {std::pair{920, true}, std::pair{919, false}}) {
        Win w(width);
        SectionCardOptions o;
        o.tinted = true;
        auto* c = new AppSectionCard(new QLabel(QStringLiteral("x")), o);
        SectionCardOptions m;
        m.isModal = true;
        auto* modal = new AppSectionCard(new QLabel(QStringLiteral("x")), m);
        w.col->addWidget(c);
        w.col->addWidget(modal);
        w.show();
        EXPECT_EQ(c->hasShell(), shell) << width;
        EXPECT_TRUE(modal->hasShell());
    }
}

TEST(AppSectionCardTest, ToggleStyleAndPaddingByWidthAndModal)
{
    Win w(700);
    auto* c = collapsible();
    SectionCardOptions m;
    m.isModal = true;
    auto* modal = collapsible(m);
    w.col->addWidget(c);
    w.col->addWidget(modal);
    w.show();
    EXPECT_TRUE(c->usesCircularToggle());
    EXPECT_EQ(c->headerHorizontalPadding(), 16);
    EXPECT_FALSE(modal->usesCircularToggle());
    EXPECT_EQ(modal->headerHorizontalPadding(), 20);
    // Resizing the shown window is enough to change the toggle from circular to inline; the card
    // is not rebuilt. The events must run first so that the new width reaches it.
    w.root.resize(1000, 700);
    QApplication::processEvents();
    EXPECT_FALSE(c->usesCircularToggle());
}

TEST(AppSectionCardTest, InlineChevronIgnoresTrailingAndPadding)
{
    Win w(1000);
    SectionCardOptions o;
    int trailingTaps = 0;
    auto* trailing = new AppToolbarIconButton(AppIcon::menu, QStringLiteral("More"), Qt::black);
    trailing->setOnTap([&] { ++trailingTaps; });
    o.headerTrailing = trailing;
    auto* c = collapsible(o);
    w.col->addWidget(c);
    w.show();
    QWidget* h = c->header();
    // The trailing button has to handle its own click: one tap is counted and the card stays open.
    QTest::mouseClick(trailing, Qt::LeftButton);
    EXPECT_EQ(trailingTaps, 1);
    EXPECT_TRUE(c->isExpanded());
    QTest::mouseClick(h, Qt::LeftButton, {}, QPoint(5, h->height() / 2)); // the row's padding
    EXPECT_TRUE(c->isExpanded());
    // With the inline chevron the place of the click matters. At x = 5 the header ignored it as
    // padding; x = 40 is past the padding and folds the card.
    QTest::mouseClick(h, Qt::LeftButton, {}, QPoint(40, h->height() / 2));
    EXPECT_FALSE(c->isExpanded());
    EXPECT_FALSE(c->bodyShown());
}

TEST(AppSectionCardTest, CircularToggleFoldsFromAnywhereButTrailing)
{
    Win w(600);
    auto* c = collapsible();
    w.col->addWidget(c);
    w.show();
    QWidget* h = c->header();
    // At 600 wide the whole header is the target, even the corners 3 pixels in, which the inline
    // style would treat as padding. The first click folds and the second unfolds.
    QTest::mouseClick(h, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(c->isExpanded());
    QTest::mouseClick(h, Qt::LeftButton, {}, QPoint(h->width() - 3, h->height() - 3));
    EXPECT_TRUE(c->isExpanded());
}

TEST(AppSectionCardTest, TitledAndIconedCounts)
{
    Win w;
    auto* t = AppSectionCard::titled(QStringLiteral("Items"), new QLabel(QStringLiteral("b")), {.count = 7});
    // Both cards carry a count of 7, but this one, given true after the count, shows "7+". Its
    // circular toggle appears even though the window is 1000 wide, where a plain card uses the
    // inline one.
    auto* i = AppSectionCard::iconed(QStringLiteral("Items"), AppIcon::home, {}, {}, 7, true, new QLabel(QStringLiteral("b")));
    w.col->addWidget(t);
    w.col->addWidget(i);
    w.show();
    EXPECT_EQ(t->findChild<AppCountBadge*>(QStringLiteral("sectionCount"))->text(), QStringLiteral("7"));
    EXPECT_EQ(i->findChild<AppCountBadge*>(QStringLiteral("sectionCount"))->text(), QStringLiteral("7+"));
    EXPECT_TRUE(i->usesCircularToggle()); // the iconed form always
}

TEST(AppSelectableCardTest, ContentKeepsItsPlace)
{
    Win w;
    auto* inner = new QLabel(QStringLiteral("content"));
    auto* c = new AppSelectableCard(inner, false, [] {});
    w.col->addWidget(c);
    w.show();
    // The position means something only after show() has laid the card out, so it is read here and
    // not earlier.
    const QPoint before = inner->geometry().topLeft();
    c->setSelected(true);
    QApplication::processEvents();
    EXPECT_EQ(inner->geometry().topLeft(), before);
    EXPECT_EQ(c->borderWidth(), 1.5);
    // Padding makes up for the border so the content does not shift. Selected, 16 + 1.5 gives
    // 17.5; unselected, the padding grows by 0.5 to 16.5, which reaches the same 17.5 with a
    // border of 1.
    EXPECT_NEAR(c->contentPadding().left(), 16, 1e-9);
    c->setSelected(false);
    EXPECT_NEAR(c->contentPadding().left(), 16.5, 1e-9);
}

TEST(DesktopSplitViewTest, HeadingRulesAndMirroring)
{
    Win w;
    auto* custom = new QLabel(QStringLiteral("custom"));
    // When both a title and a header widget are given, the widget wins and the heading text is
    // empty.
    DesktopSplitView withHeader(new QLabel, new QLabel, {.leftTitle = QStringLiteral("Orders"), .leftHeader = custom});
    EXPECT_EQ(withHeader.leftHeading(), QString());
    DesktopSplitView titled(new QLabel, new QLabel, {.leftTitle = QStringLiteral("Open Orders")});
    // The title alone is upper-cased and gets a leading space.
    EXPECT_EQ(titled.leftHeading(), QStringLiteral(" OPEN ORDERS"));
    auto* split = new DesktopSplitView(new QLabel, new QLabel, {.leftFlex = 2, .rightFlex = 1});
    // Right-to-left swaps the sides: the pane called left ends up at the larger x. The flex of 2
    // to 1 goes with the pane, not with the side, so it is still the wider one.
    w.root.setLayoutDirection(Qt::RightToLeft);
    w.col->addWidget(split);
    w.show();
    EXPECT_GT(split->leftPane()->x(), split->rightPane()->x());
    EXPECT_GT(split->leftPane()->width(), split->rightPane()->width());
}
