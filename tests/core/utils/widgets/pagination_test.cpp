/*
 * Checks the parts of a paged list: CursorPageWindow, which cuts one growing list into pages, the
 * page chips, the scroll controller that asks for more, and the footer. The window follows a fixed
 * exchange: next() tells whether a fetch is needed, and sync() then reports the loading state and
 * the new row count until the awaited slice turns up. Scroll tests run on FakeTime, so delays pass
 * by advance() and not by waiting.
 */
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/pagination/app_pages_footer.h"
#include "core/utils/widgets/pagination/app_pagination_scroll_controller.h"
#include "core/utils/widgets/pagination/cursor_page_window.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/test_dirs.h"
#include "support/fake_time.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QApplication>
#include <gtest/gtest.h>

#include <vector>

using namespace tavrin;
using namespace tavrin::ui;

namespace {
// Each value equals its index, so an expected page can be written as a mid() of the same list.
QList<int> items(int n)
{
    QList<int> out;
    for (int i = 0; i < n; ++i)
        out.append(i);
    return out;
}
} // namespace

TEST(CursorPageWindow, FirstSliceThenAdvanceWhenNextSliceArrives)
{
    CursorPageWindow w;
    w.sync(false, false, 15, "orders|all|");
    EXPECT_EQ(w.page, 1);
    EXPECT_EQ(w.pageCount(), 1);
    EXPECT_EQ(w.startIndex(), 0);
    EXPECT_EQ(w.slice(items(15)), items(15));

    // True asks the caller to fetch. The page stays at 1 with the advance noted, because there are
    // no rows to show on page 2 yet.
    EXPECT_TRUE(w.next(true, false));
    EXPECT_TRUE(w.advancePending);
    EXPECT_EQ(w.page, 1);
    w.sync(false, true, 15, "orders|all|"); // still loading
    EXPECT_EQ(w.page, 1);
    // The count went from 15 to 30 with loading finished, so the awaited slice is there: it
    // becomes page 2 and the pending advance is spent.
    w.sync(false, false, 30, "orders|all|");
    EXPECT_EQ(w.page, 2);
    EXPECT_FALSE(w.advancePending);
    EXPECT_EQ(w.startIndex(), 15);
    EXPECT_EQ(w.slice(items(30)), items(30).mid(15));

    // Back to page 1, forward within known pages needs no fetch.
    w.prev();
    EXPECT_EQ(w.slice(items(30)), items(15));
    // Page 2 is already known, so the move happens at once and no fetch is asked for.
    EXPECT_FALSE(w.next(true, false));
    EXPECT_EQ(w.page, 2);
    // Last page, nothing more: no fetch and no change.
    EXPECT_FALSE(w.next(false, false));
    // More rows exist, but a load is already under way, so a second fetch is not requested.
    EXPECT_FALSE(w.next(true, true));
    EXPECT_EQ(w.page, 2);
    EXPECT_FALSE(w.advancePending);
}

TEST(CursorPageWindow, EmptyFetchKeepsAdvancePendingUntilTheListGrows)
{
    CursorPageWindow w;
    w.sync(false, false, 10, "k");
    ASSERT_TRUE(w.next(true, false));
    // Loading is over and the count is still 10. The wish to advance survives, and the four rows
    // that come later open page 2 with items 10 to 13.
    w.sync(false, false, 10, "k");
    EXPECT_EQ(w.page, 1);
    EXPECT_TRUE(w.advancePending);
    w.sync(false, false, 14, "k");
    EXPECT_EQ(w.page, 2);
    EXPECT_EQ(w.slice(items(14)), items(14).mid(10));
}

TEST(CursorPageWindow, ResetNewKeyAndClamping)
{
    CursorPageWindow w;
    w.sync(false, false, 10, "k");
    // Each round reports a load at the old count and then ten more rows. Growth after a load adds
    // a page even without next(), which gives the ends 10, 20 and 30.
    for (int n : {20, 30}) {
        w.sync(false, true, n - 10, "k");
        w.sync(false, false, n, "k");
    }
    EXPECT_EQ(w.pageCount(), 3);
    w.prev();
    w.page = 1;
    w.prev();
    EXPECT_EQ(w.page, 1);
    // A page beyond the end is pulled back to the last one, 3, at the next sync.
    w.page = 9;
    w.sync(false, false, 30, "k");
    EXPECT_EQ(w.page, 3);
    // A new key means a different list: the old page ends are dropped and the 30 rows count as one
    // first page.
    w.sync(false, false, 30, "k2");
    EXPECT_EQ(w.page, 1);
    EXPECT_EQ(w.pageEnds, QList<int>{30});
    // With the first flag set and no rows, the window holds no pages at all, and slicing an empty
    // list must still work.
    w.sync(true, false, 0, "k2");
    EXPECT_TRUE(w.pageEnds.isEmpty());
    EXPECT_TRUE(w.slice(items(0)).isEmpty());
}

// A live change grows or shrinks the list at its head without a fetch: the pages stay the
// fetched ones and the shown page takes the change.
TEST(CursorPageWindow, ALiveChangeJoinsThePagesInsteadOfOpeningOne)
{
    // One step is one sync() call: whether a slice is loading, and how many rows the list has.
    struct Step {
        bool loadingMore;
        int count;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int page;
        QList<int> ends;
    };
    // Growth without a finished load shifts the known ends: 15 and 30 become 16 and 31 after an
    // insertion, 14 and 29 after a deletion. In the third case the ends move to 16 while loading
    // continues, and the jump to 31 then adds the second page.
    const std::vector<Case> cases{
        {"two insertions on one page", {{false, 1}, {false, 2}, {false, 3}}, 1, {3}},
        {"an insertion over two fetched pages", {{false, 15}, {true, 15}, {false, 30}, {false, 31}}, 2, {16, 31}},
        {"an insertion while the next slice loads", {{false, 15}, {true, 15}, {true, 16}, {false, 31}}, 2, {16, 31}},
        {"a deletion", {{false, 15}, {true, 15}, {false, 30}, {false, 29}}, 2, {14, 29}},
        {"the last order deleted", {{false, 1}, {false, 0}}, 1, {}},
    };
    for (const Case& c : cases) {
        CursorPageWindow w;
        for (const Step& s : c.steps) {
            // Asks for the next page as a user would, before the first loading step. In the third
            // case the advance is already pending at the second loading step, so it is not asked
            // for twice.
            if (s.loadingMore && w.page == w.pageCount() && !w.advancePending)
                w.next(true, false);
            w.sync(false, s.loadingMore, s.count, "k");
        }
        EXPECT_EQ(w.pageEnds, c.ends) << c.name;
        EXPECT_EQ(w.page, c.page) << c.name;
    }

    // "Showing 1 to 3 of 3": the first page holds all three.
    CursorPageWindow w;
    for (int n : {1, 2, 3})
        w.sync(false, false, n, "k");
    EXPECT_EQ(w.pageCount(), 1);
    EXPECT_EQ(w.slice(items(3)), items(3));
}

TEST(PageWindow, ChipsTable)
{
    // A 0 in the wanted list marks a gap. The chips are the first page, the last page and the
    // current one with its neighbours: 5 of 10 needs a gap on both sides, while 3 of 10 reaches 1
    // through 2 and needs one on the right.
    struct Case { int current, count; QList<int> want; };
    const Case cases[] = {
        {1, 10, {1, 2, 0, 10}},   {3, 10, {1, 2, 3, 4, 0, 10}}, {5, 10, {1, 0, 4, 5, 6, 0, 10}},
        {10, 10, {1, 0, 9, 10}},  {2, 4, {1, 2, 3, 4}},        {1, 1, {1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pageWindow(c.current, c.count), c.want) << c.current << "/" << c.count;
}

TEST(AppPaginationScrollController, OneLoadPerApproachAndNoneAfterDispose)
{
    tavrin::testing::FakeTime time;
    int loads = 0;
    QListWidget list;
    AppPaginationScrollController c([&] { ++loads; }, time);
    c.onScroll(1000, 1000); // not attached
    time.advance(600);
    EXPECT_EQ(loads, 0);

    c.attach(&list);
    c.onScroll(94, 95); // travel of 94 from 0 never exceeds 95
    time.advance(600);
    EXPECT_EQ(loads, 0);

    c.onScroll(940, 1000); // below 95 %
    // 95 % itself counts, so 950 of 1000 starts the timer that 940 did not.
    c.onScroll(950, 1000);
    // The load comes 500 after the trigger: nothing at 499, one load at the next tick.
    time.advance(499);
    EXPECT_EQ(loads, 0);
    c.onScroll(1000, 1000); // timer pending: ignored
    time.advance(1);
    EXPECT_EQ(loads, 1);
    c.onScroll(1000, 1000); // within 95 px of the last trigger
    time.advance(600);
    EXPECT_EQ(loads, 1);
    // 1900 is 95 % of 2000 and far from the last trigger, so a timer is running when dispose() is
    // called, and it must not fire any more.
    c.onScroll(1900, 2000);
    c.dispose();
    time.advance(600);
    EXPECT_EQ(loads, 1);
    c.dispose(); // second call is harmless
}

TEST(AppPaginationScrollController, FollowsTheAttachedListsScrollBar)
{
    tavrin::testing::FakeTime time;
    int loads = 0;
    QListWidget list;
    for (int i = 0; i < 200; ++i)
        list.addItem(QStringLiteral("row %1").arg(i));
    list.resize(200, 200);
    list.show();
    // The list has to be laid out before its scroll bar has a range.
    QApplication::processEvents();
    AppPaginationScrollController c([&] { ++loads; }, time);
    c.attach(&list);
    QScrollBar* bar = list.verticalScrollBar();
    // A short range could not give the travel of more than 95 that a load needs, and the test
    // would then fail for the wrong reason.
    ASSERT_GT(bar->maximum(), 100);
    bar->setValue(bar->maximum());
    time.advance(500);
    EXPECT_EQ(loads, 1);
}

TEST(AppPagesFooter, RangeTextsAndButtons)
{
    EXPECT_EQ(AppPagesFooter::rangeText(0, 15, 42, true), "Showing 1 to 15 of 42 results");
    // The start index counts from 0 and the text from 1, so index 15 with 15 rows reads 16 to 30.
    EXPECT_EQ(AppPagesFooter::rangeText(15, 15, 42, false), "عرض 16 إلى 30 من 42 نتيجة");
    EXPECT_EQ(AppPagesFooter::rangeText(0, 0, std::nullopt, true), "0 – 0");

    KitEnvironment env;
    QWidget host;
    setKitEnv(&host, &env);
    int next = 0;
    std::vector<int> pages;
    AppPagesFooter::Params p;
    p.page = 1;
    p.pageCount = 1;
    p.shownCount = 15;
    p.total = 42;
    // Page 1 of 1 still offers next, because more rows can be fetched; once hasMore is false the
    // button is disabled.
    p.hasMore = true;
    p.onNext = [&] { ++next; };
    p.onPage = [&](int n) { pages.push_back(n); };
    auto* footer = new AppPagesFooter(p, &host);
    EXPECT_FALSE(footer->backButton()->isEnabled());
    EXPECT_TRUE(footer->nextButton()->isEnabled());
    footer->nextButton()->click();
    EXPECT_EQ(next, 1);
    p.hasMore = false;
    footer->setParams(p);
    EXPECT_FALSE(footer->nextButton()->isEnabled());
    // While a slice loads, the spinner stands in for the next button, which is hidden and not just
    // disabled.
    p.isLoadingMore = true;
    p.page = 2;
    p.pageCount = 3;
    footer->setParams(p);
    EXPECT_TRUE(footer->spinnerShown());
    EXPECT_TRUE(footer->nextButton()->isHidden());
    // The current page's chip does nothing; another chip reports its number.
    footer->findChild<KitPillButton*>("page-2")->click();
    footer->findChild<KitPillButton*>("page-3")->click();
    EXPECT_EQ(pages, std::vector<int>{3});

    // The arrows swap in Arabic, where back points to the right. setParams() is called again with
    // the same values after the language change.
    env.setLanguage("ar");
    footer->setParams(p);
    EXPECT_EQ(footer->backButton()->glyph(), Glyph::chevronRight);
    EXPECT_EQ(footer->nextButton()->glyph(), Glyph::chevronLeft);
}

TEST(AppPagesFooter, ATableThatPagesByNumberShowsItsNumbersItsControlAndNoBack)
{
    KitEnvironment env;
    QWidget host;
    setKitEnv(&host, &env);
    host.resize(900, 60);
    std::vector<int> pages;
    AppPagesFooter::Params p;
    p.page = 2;
    p.pageCount = 9;
    p.startIndex = 10;
    p.shownCount = 10;
    p.total = 90;
    // The caller supplies the chips itself. The 0 is a gap and gets no chip, so five numbers are
    // expected from six entries.
    p.pages = QList<int>{1, 2, 3, 0, 8, 9};
    p.showBack = false;
    p.emptyText = QStringLiteral("No items");
    p.onPage = [&](int n) { pages.push_back(n); };
    auto* footer = new AppPagesFooter(p, &host);
    auto* middle = new QLabel(QStringLiteral("Per page"));
    footer->setMiddle(middle);
    footer->resize(900, 44);
    host.show();
    // Positions are compared below, so the footer must have been shown and laid out first.
    QApplication::processEvents();
    QStringList numbers;
    for (auto* chip : footer->pageChips())
        numbers << chip->text();
    EXPECT_EQ(numbers, (QStringList{"1", "2", "3", "8", "9"}));
    EXPECT_TRUE(footer->backButton()->isHidden());
    EXPECT_EQ(footer->rangeLabel()->text(), QStringLiteral("Showing 11 to 20 of 90 results"));
    EXPECT_GT(middle->x(), footer->rangeLabel()->geometry().right()) << "the control stands after the range";
    // The chip may sit inside a nested widget, where x() would be relative to that widget; mapTo()
    // brings it into the footer's coordinates.
    EXPECT_LT(middle->geometry().right(), footer->pageChips().value(0)->mapTo(footer, QPoint(0, 0)).x()) << "and before the pages";
    footer->findChild<KitPillButton*>("page-8")->click();
    EXPECT_EQ(pages, std::vector<int>{8});

    // With no rows, the caller's emptyText replaces the range text, and next is disabled on the
    // single page.
    p.total = 0;
    p.shownCount = 0;
    p.pageCount = 1;
    p.page = 1;
    p.pages = QList<int>{1};
    footer->setParams(p);
    EXPECT_EQ(footer->rangeLabel()->text(), QStringLiteral("No items"));
    EXPECT_FALSE(footer->nextButton()->isEnabled());
}
