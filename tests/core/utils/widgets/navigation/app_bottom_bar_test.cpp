/*
 * Checks how bar items share their slots with the centre action, how taps and the selected look
 * come out, and which buttons the wide footer builds. Clicks are aimed with the bar's own slot
 * rectangles, so the tests depend on the slot order and not on pixel positions.
 */
#include "core/utils/widgets/navigation/app_bottom_bar.h"
#include "core/utils/layout/theme.h"

#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

TEST(AppBottomBarTest, SlotsAroundTheCentreAction)
{
    // -1 marks the slot of the centre action. An odd count puts the extra item before it: five
    // split into three and two, three into two and one.
    EXPECT_EQ(bottomBarSlots(5, true), (std::vector<int>{0, 1, 2, -1, 3, 4}));
    EXPECT_EQ(bottomBarSlots(4, true), (std::vector<int>{0, 1, -1, 2, 3}));
    EXPECT_EQ(bottomBarSlots(3, true), (std::vector<int>{0, 1, -1, 2}));
    EXPECT_EQ(bottomBarSlots(5, false), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(AppBottomBarTest, TapsAndSelectedLook)
{
    std::vector<int> taps;
    int centre = 0;
    QVector<AppBottomBarItem> items;
    // i is captured by value so that each item reports its own number; a reference would outlive
    // the loop variable.
    for (int i = 0; i < 4; ++i)
        items.push_back({AppIcon::home, QStringLiteral("Tab %1").arg(i), [&taps, i] { taps.push_back(i); }, i == 1});
    AppBottomBar bar(items, AppBottomBarAction{AppIcon::plus, [&] { ++centre; }});
    bar.resize(500, bar.height());
    bar.show();
    EXPECT_EQ(bar.itemColor(1), themeOf(&bar).scheme.primary);
    EXPECT_EQ(bar.itemWeight(1), 600);
    EXPECT_EQ(bar.itemColor(0), themeOf(&bar).scheme.outline);
    EXPECT_EQ(bar.itemWeight(0), 500);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.slotRect(3).center()); // slot 3 holds item 2
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.centreRect().center().toPoint());
    // The centre tap must not show up among the item taps; it has a counter of its own.
    EXPECT_EQ(taps, (std::vector<int>{2}));
    EXPECT_EQ(centre, 1);
}

TEST(AppWideFooterTest, ButtonsGapAndHover)
{
    AppWideFooter bare;
    // An empty callback leaves its button out altogether, and the gap exists just when both
    // buttons do.
    EXPECT_FALSE(bare.reloadButton());
    EXPECT_FALSE(bare.secondaryButton());
    AppWideFooter secondaryOnly({}, [] {}, QStringLiteral("Support"));
    EXPECT_TRUE(secondaryOnly.secondaryButton());
    EXPECT_FALSE(secondaryOnly.hasGap());
    AppWideFooter both([] {}, [] {});
    EXPECT_TRUE(both.hasGap());
    auto* plain = static_cast<FooterButton*>(both.reloadButton());
    EXPECT_EQ(plain->glyphColor().rgba(), 0xFF818B9Au);
    // Sets the hover state directly, so no pointer has to be moved over the button.
    plain->setHovered(true);
    EXPECT_EQ(plain->glyphColor(), themeOf(plain).scheme.primary);
    plain->setHovered(false);
    EXPECT_EQ(plain->glyphColor().rgba(), 0xFF818B9Au);
    QWidget ar;
    // Set before the footers are created; as children without a locale of their own they take over
    // the parent's.
    ar.setLocale(QLocale(QLocale::Arabic));
    auto* footer = new AppPoweredByFooter({}, {}, &ar);
    EXPECT_EQ(footer->text(), QStringLiteral("مشغل بواسطة مورفان"));
    auto* wide = new AppWideFooter([] {}, {}, {}, &ar);
    EXPECT_EQ(wide->findChild<QLabel*>(QStringLiteral("makerLine"))->text(), QStringLiteral("مشغل بواسطة مورفان"));
}
