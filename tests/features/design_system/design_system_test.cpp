/*
 * Builds the design system's demo pages and kit components in off-screen windows of chosen widths,
 * then reads back what they show. Widgets are reached through object names, dynamic properties,
 * and tab or section positions, so reordering tabs or sections breaks these tests as surely as
 * changing a text. Each window carries its own theme, language and environment, and content is
 * built as its child. A page held as a local is declared after its window, so it is destroyed
 * first and leaves its parent before the parent deletes its remaining children.
 */
#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/app_text_link.h"
#include "features/design_system/view/design_system_page.h"
#include "features/design_system/view/layout_examples.h"
#include "features/design_system/view/layout_showcase_page.h"
#include "support/test_dirs.h"
#include "design_system_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::design_system;
using namespace tavrin::design_system::testing;

namespace {

// Looks up the label named "value:" plus the key. A label that does not exist reads as
// "<missing>", so a renamed key fails as a plain text mismatch and not as a null dereference.
QString valueOf(QWidget* w, const QString& key)
{
    auto* l = w->findChild<QLabel*>(QStringLiteral("value:") + key);
    return l ? l->text() : QStringLiteral("<missing>");
}

} // namespace

TEST(WcagContrast, RatioCases)
{
    // Equal colours divide a number by itself, so the result can be compared exactly; the other
    // ratios need a tolerance.
    EXPECT_DOUBLE_EQ(WcagContrast::ratio(Qt::red, Qt::red), 1.0);
    // White over black is (1 + 0.05) / (0 + 0.05) = 21. The swapped arguments below must give the
    // same, because the lighter colour goes on top whichever comes first.
    EXPECT_NEAR(WcagContrast::ratio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(WcagContrast::ratio(Qt::white, Qt::black), 21.0, 1e-9);
    // The tolerance of 0.005 matches the two decimals in which the contrast example prints this
    // same ratio.
    EXPECT_NEAR(WcagContrast::ratio(QColor(0xFF15803D), Qt::white), 5.02, 0.005);
}

TEST(LayoutExamples, TextsAtTheirBreakpoints)
{
    // Both sides of each limit are pinned: 640 still belongs to the lower bar, while 920 already
    // belongs to the two-pane layout.
    EXPECT_EQ(AppBarHeight(640).value(), 80);
    EXPECT_EQ(AppBarHeight(641).value(), 90);
    EXPECT_EQ(twoPaneBanner(919), "Single-pane (width 919dp < 920)");
    EXPECT_EQ(twoPaneBanner(920), "Two-pane  (width 920dp ≥ 920)");
    EXPECT_EQ(material3Rule(ui::windowSizeForWidth(1000)), "Navigation rail");
    EXPECT_EQ(material3Rule(ui::WindowSize::compact), "Modal drawer (<600dp)");
    const QStringList lines = handheldAwareLines(ui::DeviceClass::desktop, ui::InputKind::pointer);
    EXPECT_EQ(lines[1], "Input kind:  pointer");
    EXPECT_EQ(lines[2], "Min tap target: 32dp (32dp pointer)");
    EXPECT_EQ(lines[3], "→ Layout: desktop");
    // With the same pointer input as above, the device class alone turns the layout from desktop
    // to phone.
    EXPECT_EQ(handheldAwareLines(ui::DeviceClass::mobile, ui::InputKind::pointer)[3], "→ Layout: phone");
}

TEST(LayoutExamples, ContrastRowAndRtlInsets)
{
    Window w(1000);
    auto* contrast = ContrastCheckerExample(&w.window);
    EXPECT_EQ(contrast->findChild<QLabel*>("contrastText")->text(), "AA contrast: 5.02:1");
    EXPECT_TRUE(contrast->findChild<QLabel*>("passes"));
    Window ar(1000, false, "ar");
    // The property borrows a QRect to carry four insets, so the third number comes back through
    // width(). Calling right() would give 4 + 16 - 1 = 19.
    const QRect insets = RtlPaddingExample(&ar.window)->property("insets").toRect();
    EXPECT_EQ(insets.left(), 4);  // left
    EXPECT_EQ(insets.width(), 16); // right (packed as x, y, right, bottom)
}

TEST(ShowcaseDemos, EventLogAndSelectionLines)
{
    ShowcaseEventLog log;
    // Entry i holds i letters, so each one is recognisable by its length. The log keeps six
    // entries with the newest first: the seventh leads, the first has dropped out and the second
    // is now last.
    for (int i = 1; i <= 7; ++i)
        log.log(QStringLiteral("plain.onChanged(\"%1\")").arg(QString(i, 'a')));
    ASSERT_EQ(log.entries().size(), 6);
    EXPECT_EQ(log.entries().first(), "plain.onChanged(\"aaaaaaa\")");
    EXPECT_EQ(log.entries().last(), "plain.onChanged(\"aa\")");
    EXPECT_EQ(selectedStatusesLine({}), "Selected: —");
    // The names appear in the order given, not sorted.
    EXPECT_EQ(selectedStatusesLine({"Archived", "Active"}), "Selected: Archived, Active");
    // A filter without a choice reads as "(All)".
    EXPECT_EQ(dropdownDemoLine(DemoStockFilter::low, std::nullopt), "Selected → stock: low, type: (All)");
}

TEST(LayoutShowcasePage, TabsToolbarAndCards)
{
    {
        Window w(640);
        LayoutShowcasePage page(&w.window);
        // Other checks here pick tabs and sections by number, so the count and both end titles
        // give an early sign that the list has changed.
        EXPECT_EQ(page.tabTitles().size(), 34);
        EXPECT_EQ(page.tabTitles().first(), "Grid");
        EXPECT_EQ(page.tabTitles().last(), "Section header");
        EXPECT_EQ(page.toolbarHeight(), 80);
        EXPECT_EQ(page.tabs()->currentIndex(), 0);
        auto* bar = page.tabs()->widget(6)->findChild<QLabel*>("sampleBarText");
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->text(), "Responsive AppBar (80dp)");
    }
    {
        Window w(1000);
        LayoutShowcasePage page(&w.window);
        QWidget* m3 = page.tabs()->widget(8);
        // The tier and the rule must agree: 1000 is "expanded", for which the rule names a
        // navigation rail, as it does for material3Rule above.
        EXPECT_EQ(valueOf(m3, "context.windowSize"), "expanded");
        EXPECT_EQ(valueOf(m3, "context.deviceClass"), "tablet");
        EXPECT_EQ(valueOf(m3, "Material 3 rule"), "Navigation rail");
    }
    {
        Window w(500);
        LayoutShowcasePage page(&w.window);
        // The tabs do not fit in 500, so the bar scrolls; at 2000, below, it must not.
        EXPECT_TRUE(page.tabs()->tabBar()->usesScrollButtons());
        EXPECT_EQ(valueOf(page.tabs()->widget(5), "WindowSize"), "compact");
        // The cap shrinks as the window grows: 1.40 when compact, 1.20 at extraLarge.
        EXPECT_EQ(valueOf(page.tabs()->widget(5), "maxScaleFactor"), "1.40");
    }
    {
        Window w(2000);
        LayoutShowcasePage page(&w.window);
        EXPECT_FALSE(page.tabs()->tabBar()->usesScrollButtons());
        EXPECT_EQ(valueOf(page.tabs()->widget(5), "WindowSize"), "extraLarge");
        EXPECT_EQ(valueOf(page.tabs()->widget(5), "maxScaleFactor"), "1.20");
    }
}

TEST(LayoutShowcasePage, GridColumnsPerTierAndMotionFlag)
{
    // Every width gets a window of its own with the section built under it, so the property read
    // back belongs to that width alone. The width is printed on failure to tell the passes apart.
    for (auto [width, cols] : {std::pair{500, 2}, {1700, 6}, {1200, 4}}) {
        Window w(width);
        auto sections = LayoutShowcasePage::sections(false);
        QWidget* grid = sections[0].build(&w.window);
        EXPECT_EQ(grid->property("columns").toInt(), cols) << width;
    }
    for (const bool reduce : {true, false}) {
        Window w(1200);
        // The flag is set before the section is built, so this covers the value read while
        // building, not a later change.
        w.env.setReduceMotion(reduce);
        auto sections = LayoutShowcasePage::sections(false);
        QWidget* motion = sections[13].build(&w.window);
        EXPECT_EQ(valueOf(motion, "reduceMotion"), reduce ? "true" : "false");
    }
}

TEST(DesignSystemPage, SpinnerAndChipsState)
{
    Window w(1200);
    DesignSystemPage page(&w.window);
    EXPECT_EQ(page.sectionTitles().size(), 11);
    EXPECT_FALSE(page.spinnerOn());
    page.spinnerButton()->click();
    EXPECT_TRUE(page.spinnerOn());
    page.spinnerButton()->click();
    EXPECT_FALSE(page.spinnerOn());
    EXPECT_EQ(page.spinnerButton()->text(), "Tap → spinner");
    EXPECT_EQ(page.selectedChips(), QSet<QString>{"Selected"});
    // Tapping toggles one chip and leaves the others alone: "Selected" starts chosen and is
    // removed, then "Default" is added.
    page.tapChip("Selected");
    page.tapChip("Default");
    EXPECT_EQ(page.selectedChips(), QSet<QString>{"Default"});
}

// Section titles start at the start side: their ink hugs the right edge in Arabic, the left in English.
TEST(DesignSystemPage, SectionTitlesStartAtTheStartSide)
{
    for (const char* lang : {"en", "ar"}) {
        SCOPED_TRACE(lang);
        Window w(1200, false, QString::fromLatin1(lang));
        DesignSystemPage page(&w.window);
        // The page is a child outside any layout and does not follow its window's size. It is
        // sized here because the checks below measure the title against its label's width.
        page.resize(1200, 900);
        page.show();
        auto* head = page.findChild<QLabel*>(QStringLiteral("dsSectionTitle"));
        ASSERT_TRUE(head);
        const QImage img = head->grab().toImage();
        // The bounds start inverted, so the first ink pixel sets both. If nothing was painted
        // inkRight stays -1, which the assertion after the loop catches before the side checks
        // run.
        int inkLeft = img.width(), inkRight = -1;
        // The corner pixel stands for the background; any pixel that differs from it counts as
        // ink.
        const QRgb bg = img.pixel(0, 0);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != bg) {
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                }
        ASSERT_GE(inkRight, 0);
        if (QLatin1String(lang) == QLatin1String("ar")) {
            // Two limits are needed: the whole title must lie in the right half, which a centred
            // one would not, and its ink must end within 20 pixels of the edge.
            EXPECT_GT(inkLeft, img.width() / 2);
            EXPECT_GE(inkRight, img.width() - 16 - 4);
        } else {
            EXPECT_LT(inkRight, img.width() / 2);
            EXPECT_LE(inkLeft, 16 + 4);
        }
    }
}

TEST(DesignSystemPage, DarkSwatchesUseTheDarkScheme)
{
    Window w(1200, true);
    DesignSystemPage page(&w.window);
    auto* primary = page.findChild<QLabel*>("swatch-primary");
    ASSERT_TRUE(primary);
    EXPECT_EQ(primary->property("fill").value<QColor>(), ui::themeOf(&w.window).scheme.primary);
    // Without this the colour comparison would also hold in a light theme, since both sides of it
    // come from the same window.
    EXPECT_TRUE(ui::themeOf(&w.window).isDark());
}

TEST(LayoutShowcasePage, SegmentedToggleDemoKeepsItsChoice)
{
    Window w(1200);
    auto sections = LayoutShowcasePage::sections(false);
    QWidget* buttons = sections[20].build(&w.window);
    buttons->resize(1100, 1600);
    buttons->show();
    // Pending layout work has to run before segmentRect is asked for click positions.
    QApplication::processEvents();
    const auto toggles = buttons->findChildren<ui::AppSegmentedTextToggle*>();
    ASSERT_EQ(toggles.size(), 2);
    // Segments count from 0, so 1 is "sub" here and 2 is "month" on the other toggle. One line
    // reports both, which shows that the second click keeps the first choice.
    QTest::mouseClick(toggles[0], Qt::LeftButton, {}, toggles[0]->segmentRect(1).center());
    QTest::mouseClick(toggles[1], Qt::LeftButton, {}, toggles[1]->segmentRect(2).center());
    auto* line = buttons->findChild<QLabel*>("segmentedTextLine");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text(), "dataset: sub, period: month");
}

namespace {
// Finds a section by title, so its callers do not depend on positions, and lays it out at its
// hinted height before returning. The content is expected to live under the window, so callers do
// not delete it.
QWidget* buildSection(Window& w, const QString& title, int width = 1100)
{
    for (const auto& s : LayoutShowcasePage::sections(false))
        if (s.title == title) {
            QWidget* content = s.build(&w.window);
            content->resize(width, content->sizeHint().height());
            content->show();
            QApplication::processEvents();
            return content;
        }
    ADD_FAILURE() << "no section " << title.toStdString();
    // An empty widget lets the caller's searches run and find nothing; the failure recorded above
    // still fails the test.
    return new QWidget(&w.window);
}
} // namespace

// The component sections show the kit's own components, none of them a placeholder.
TEST(LayoutShowcasePage, ComponentSectionsShowTheKitComponents)
{
    Window w(1200);
    QStringList links;
    for (auto* l : buildSection(w, "Buttons")->findChildren<ui::AppTextLink*>())
        links << l->accessibleName();
    EXPECT_EQ(links, (QStringList{"View details", "Reset", "Clear all"}));

    QWidget* chips = buildSection(w, "Chips");
    QMap<QString, ui::AppFilterChip*> filter;
    // Keyed by the visible text, so of two chips with the same text only the later one would be
    // kept.
    for (auto* c : chips->findChildren<ui::AppFilterChip*>())
        filter[static_cast<QLabel*>(c->label())->text()] = c;
    for (const char* name : {"Starred", "Pinned", "Hidden", "Healthy", "Errored"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(filter.contains(name));
        EXPECT_TRUE(filter[name]->findChild<QLabel*>("leadingIcon"));
    }
    const QColor success = ui::themeOf(&w.window).appColors().success;
    ASSERT_TRUE(filter["Healthy"]->isSelected());
    EXPECT_EQ(filter["Healthy"]->background(), ui::withOpacity(success, 0.12));
    EXPECT_EQ(filter["Healthy"]->labelColor(), success);
    QTest::mouseClick(filter["Errored"], Qt::LeftButton);
    EXPECT_TRUE(filter["Errored"]->isSelected());
    EXPECT_EQ(filter["Errored"]->labelColor(), ui::Ctx::colorScheme(&w.window).error);
    int plainChips = 0;
    // findChildren also returns subclasses, so the exact type is compared to count plain chips
    // only.
    for (auto* c : chips->findChildren<ui::AppChip*>())
        plainChips += typeid(*c) == typeid(ui::AppChip);
    EXPECT_EQ(plainChips, 2) << "the AppChip group: a custom tag and Beta";

    QWidget* panes = buildSection(w, "Desktop panes");
    const auto squares = panes->findChildren<QWidget*>("rowSquare");
    // Three groups of 6, 5 and 4 rows, with one square in each row: 15.
    EXPECT_EQ(squares.size(), 6 + 5 + 4);
    for (QWidget* sq : squares)
        EXPECT_EQ(sq->size(), QSize(28, 28));
    auto* del = panes->findChild<ui::AppTextLink*>("deleteAction");
    ASSERT_TRUE(del);
    EXPECT_EQ(del->accessibleName(), "Delete");
    // A group of n rows has n - 1 lines between them, giving 5 + 4 + 3, plus one under the strip:
    // at least 13.
    EXPECT_GE(panes->findChildren<ui::AppDivider*>().size(), 5 + 4 + 3 + 1) << "hairlines between rows and under the strip";

    QWidget* twoPane = buildSection(w, "Two-pane");
    QStringList avatars;
    for (auto* a : twoPane->findChildren<QLabel*>("avatar"))
        avatars << a->text();
    EXPECT_EQ(avatars, (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(twoPane->findChildren<ui::AppDivider*>().size(), 1);
}
