// The drop-down over a short fixed list: its menu as wide as its button, a disabled item that
// cannot be picked, and a selection that is its owner's to set.
#include "core/utils/widgets/common/app_menu_dropdown.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin::ui;

namespace {

// Holds a shown window with one drop-down, 140 wide, and a list of the indices it reported. The
// callback captures this, so a bench must stay where it was built.
struct DropdownBench {
    QWidget window;
    QList<int> picked;
    AppMenuDropdown* dropdown = nullptr;
    explicit DropdownBench(QList<AppMenuDropdownItem> items, std::optional<int> selected)
    {
        // Lets the window count as shown, with layout and mouse events working, while nothing
        // appears on screen. It has to be set before show().
        window.setAttribute(Qt::WA_DontShowOnScreen);
        auto* l = new QVBoxLayout(&window);
        AppMenuDropdownStyle style;
        style.width = 140;
        // The pick is only recorded. Nothing here calls setSelected, so the tests can see that the
        // drop-down does not change its own selection.
        dropdown = new AppMenuDropdown(std::move(items), selected, [this](int i) { picked << i; }, style, &window);
        l->addWidget(dropdown);
        l->addStretch(1);
        window.resize(300, 300);
        window.show();
    }
    // Finds the open menu's rows by object name; with the menu closed the list is empty.
    [[nodiscard]] QList<QWidget*> rows() const
    {
        return dropdown->menu() ? dropdown->menu()->findChildren<QWidget*>(QStringLiteral("appMenuDropdownItem")) : QList<QWidget*>{};
    }
};

TEST(AppMenuDropdown, ATapOpensItsItemsAndAPickReportsTheIndexLeavingTheSelectionToItsOwner)
{
    DropdownBench b({{"To Do"}, {"In Progress"}, {"Completed"}}, 0);
    EXPECT_EQ(b.dropdown->shownText(), QStringLiteral("To Do"));
    EXPECT_TRUE(b.dropdown->isActive());
    QTest::mouseClick(b.dropdown, Qt::LeftButton);
    ASSERT_NE(b.dropdown->menu(), nullptr);
    ASSERT_EQ(b.rows().size(), 3);
    EXPECT_EQ(b.dropdown->menu()->width(), b.dropdown->width());
    QTest::mouseClick(b.rows().at(1), Qt::LeftButton);
    EXPECT_EQ(b.picked, QList<int>{1});
    EXPECT_EQ(b.dropdown->menu(), nullptr) << "a pick closes the menu";
    EXPECT_EQ(b.dropdown->shownText(), QStringLiteral("To Do")) << "shown as the owner says";
    b.dropdown->setSelected(1);
    EXPECT_EQ(b.dropdown->shownText(), QStringLiteral("In Progress"));
    b.dropdown->setSelected(std::nullopt);
    EXPECT_TRUE(b.dropdown->shownText().isEmpty());
}

TEST(AppMenuDropdown, DisabledItemsShowButCannotBePicked)
{
    DropdownBench b({{"To Do", false}, {"In Progress", false}, {"Completed", false}}, 2);
    // With every item disabled the drop-down is not active, even though item 2 is selected.
    EXPECT_FALSE(b.dropdown->isActive());
    b.dropdown->openMenu();
    ASSERT_EQ(b.rows().size(), 3) << "the menu still opens: it shows why nothing can be picked";
    for (QWidget* row : b.rows())
        QTest::mouseClick(row, Qt::LeftButton);
    // Clicks are not the only way in: calling pick() directly on a disabled item must report
    // nothing either.
    b.dropdown->pick(0);
    EXPECT_TRUE(b.picked.isEmpty());
}

} // namespace
