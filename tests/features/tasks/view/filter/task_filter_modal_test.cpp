// The task filter and its member picker on their own, over the container and a scripted backend:
// the team tab's choices, the picker's line and search, and the choice lists loading late.
#include "../task_view_bench.h"

#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "features/tasks/view/filter/task_filter_modal.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::tasks;
using namespace tavrin::tasks::testing;

namespace {

// The ids matter as much as the names: a chosen member reaches the team query as an id, 14 for
// Lina Haddad.
const QList<User> kMembers{User{12, "Sara Ali"}, User{13, "Omar Khan"}, User{14, "Lina Haddad"}};

// The page is not made with the fixture but by open(), so a test can decide whether the choice
// lists are loaded before it or after.
struct FilterFixture : TaskViewBench {
    TaskFilterPage* page = nullptr;

    FilterFixture()
    {
        // One priority and no statuses or types, so a page with its lists loaded has a single
        // choice to show as a chip. The members feed the picker on the team tab.
        repo->dropdowns = [] {
            TaskDropdownResults d;
            d.dropdowns.priorities = QJsonArray{QJsonObject{{"en", "high"}, {"ar", "عالية"}}};
            d.dropdowns.departmentMembers = kMembers;
            return Result<TaskDropdownResults>(d);
        };
    }
    // Runs before the base's members are destroyed, so the page goes while the container it was
    // given still exists. A deleted widget leaves its parent, so the window does not delete it
    // again, and a null page does no harm.
    ~FilterFixture() { delete page; }
    void open(TaskTab tab)
    {
        auto* l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        page = new TaskFilterPage(bloc, tab, &window);
        l->addWidget(page);
        window.resize(480, 900);
        window.show();
        settle();
    }
    // Looks only among the rows the picker shows now, so a member the search has hidden gives
    // null. It needs a picker, so it is for the team tab. Tests ask again before each click and
    // keep no row over a settle().
    [[nodiscard]] QWidget* row(const QString& name) const
    {
        for (QWidget* r : page->memberPicker()->visibleRows())
            for (QLabel* l : r->findChildren<QLabel*>())
                if (l->text() == name)
                    return r;
        return nullptr;
    }
    // Counts visible labels only, and the whole text must match: "2 Filter" is not found inside a
    // longer line.
    [[nodiscard]] bool shows(const QString& text) const
    {
        for (QLabel* l : page->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return true;
        return false;
    }
};

// Names are trimmed and blank ones dropped before counting. Three real names give two and "+1";
// Sara, a blank and Lina give "Sara, Lina" with no count. If nothing is left, the prompt shows, as
// it does for an empty choice.
TEST(TaskFilterModal, ThePickerLineNamesUpToTwoAndCountsTheRest)
{
    struct Case {
        QList<User> chosen;
        bool arabic;
        QString line;
    } cases[] = {
        {{}, false, "Select Employee"},
        {{}, true, "اختر عميل"},
        {{User{12, "  Sara Ali "}}, false, "Sara Ali"},
        {{User{12, "Sara"}, User{13, "Omar"}}, false, "Sara, Omar"},
        {{User{12, "Sara"}, User{13, "Omar"}, User{14, "Lina"}}, false, "Sara, Omar +1"},
        {{User{12, "Sara"}, User{13, " "}, User{14, "Lina"}}, false, "Sara, Lina"},
        {{User{13, ""}}, false, "Select Employee"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(memberPickerLabel(c.chosen, c.arabic), c.line) << c.chosen.size();
}

// Ignores case in names and takes any part of the id: "23" finds 123. An empty search fits
// everyone, and a member without an id can be found by name only, so "1" misses.
TEST(TaskFilterModal, TheSearchFindsAMemberByNameAsWellAsById)
{
    struct Case {
        User member;
        QString search;
        bool found;
    } cases[] = {
        {User{123, "Sara Ali"}, "sara", true}, {User{123, "Sara Ali"}, "ALI", true},
        {User{123, "Sara Ali"}, "23", true},   {User{123, "Sara Ali"}, "omar", false},
        {User{123, "Sara Ali"}, "", true},     {User{std::nullopt, "Sara"}, "1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(memberMatches(c.member, c.search), c.found) << c.search.toStdString();
}

TEST(TaskFilterModal, OnTheTeamTabApplyWorksWithNothingChosenAndSendsTheLeaderFlag)
{
    FilterFixture f;
    // The lists are loaded before the page is opened, so the page has its members from the start.
    f.bloc->add(TasksEvent::GetDropdownValues{});
    f.settle();
    f.open(TaskTab::leader);
    ASSERT_NE(f.page->memberPicker(), nullptr);
    EXPECT_TRUE(f.page->applyButton()->isEnabled());
    // The team list may have been asked for already, so the test compares with this count and not
    // with zero.
    const qsizetype before = f.repo->teamQueries.size();
    f.page->applyButton()->click();
    f.settle();
    ASSERT_EQ(f.repo->teamQueries.size(), before + 1) << "the team list reloads";
    // With nobody chosen the query carries no filter, and the container's filter for the tab stays
    // equal to a default one.
    EXPECT_EQ(f.repo->teamQueries.last(), QString());
    EXPECT_TRUE(f.repo->userQueries.isEmpty()) << "not My Tasks";
    EXPECT_EQ(f.bloc->filterOf(TaskTab::leader), TaskFilter());
}

// Members 12 and 14 are picked and 12 is taken out again, so what is applied at the end must be 14
// alone.
TEST(TaskFilterModal, ChosenMembersCountAndFilterTheTeamList)
{
    FilterFixture f;
    f.bloc->add(TasksEvent::GetDropdownValues{});
    f.settle();
    f.open(TaskTab::leader);
    MemberPicker* picker = f.page->memberPicker();
    picker->setOpen(true);
    f.settle();
    ASSERT_EQ(picker->visibleRows().size(), 3);
    QTest::mouseClick(f.row("Sara Ali"), Qt::LeftButton);
    f.settle();
    QTest::mouseClick(f.row("Lina Haddad"), Qt::LeftButton);
    f.settle();
    EXPECT_EQ(picker->label(), QStringLiteral("Sara Ali, Lina Haddad"));
    // Chosen members count one by one, not as a single filter: two members give 2, and the page's
    // count line must agree.
    EXPECT_EQ(f.page->activeCount(), 2);
    EXPECT_TRUE(f.shows("2 Filter"));
    QTest::mouseClick(f.row("Sara Ali"), Qt::LeftButton);
    f.settle();
    EXPECT_EQ(f.page->activeCount(), 1) << "a second tap takes the member out";
    // The search narrows the rows, not the choice. Lina is hidden while "oma" is typed, yet she is
    // still the one sent on apply.
    picker->search()->setText("oma");
    f.settle();
    ASSERT_EQ(picker->visibleRows().size(), 1);
    EXPECT_NE(f.row("Omar Khan"), nullptr);
    picker->setOpen(false);
    EXPECT_EQ(picker->search()->text(), QString()) << "closing clears the search";
    f.page->applyButton()->click();
    f.settle();
    // The brackets are percent-encoded: %5B and %5D stand for [ and ], so this reads
    // ?filters[assigned][]=14.
    EXPECT_EQ(f.repo->teamQueries.last(), QStringLiteral("?filters%5Bassigned%5D%5B%5D=14"));
    ASSERT_EQ(f.bloc->filterOf(TaskTab::leader).team().size(), 1);
    EXPECT_EQ(f.bloc->filterOf(TaskTab::leader).team().first().id, 14);
}

TEST(TaskFilterModal, ChoiceListsNotYetLoadedAreAskedForOnceAndShowPlaceholdersUntilThen)
{
    FilterFixture f;
    // With 300 ms of latency on the hand-driven clock, the page is open before its lists arrive.
    f.repo->timers = &f.time;
    f.repo->latencyMs = 300;
    f.open(TaskTab::assigned);
    // The test adds no event of its own, so this one call comes from opening the page.
    EXPECT_EQ(f.repo->dropdownCalls, 1);
    EXPECT_TRUE(f.page->findChildren<ui::AppFilterChip*>().isEmpty()) << "placeholders, no chips";
    f.time.advance(300);
    f.settle();
    // Still one: the arrival of the lists must not make the page ask again.
    EXPECT_EQ(f.repo->dropdownCalls, 1);
    QStringList values;
    // Hidden chips are passed over. The value is read from the chip's property, so the check does
    // not depend on the language of its label.
    for (auto* chip : f.page->findChildren<ui::AppFilterChip*>())
        if (chip->isVisible())
            values << chip->property("filterValue").toString();
    EXPECT_EQ(values, QStringList{"high"});
}

} // namespace
