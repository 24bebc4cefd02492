/*
 * Puts an OrdersListPane between a bloc that records the events it is sent and states that the
 * tests set by hand, so what the pane asks for and what it draws are checked separately. build()
 * comes first, because it sets the opening state and then makes and shows the pane; bloc.set()
 * delivers later states. Two kinds of waiting matter: w.time.advance() moves the clock behind the
 * search delay and the layout interval, while processEvents() runs work queued on the event loop.
 * The page window belongs to the test and is shared with the pane, so the current page can be read
 * and set from outside.
 */
#include "features/orders/view/list/orders_list_pane.h"

#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/pagination/app_pages_footer.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"
#include "features/orders/view/cards/order_card.h"
#include "features/orders/view/components/order_components.h"
#include "features/orders/view/components/order_view_fixture.h"
#include "features/orders/view/components/recording_orders_bloc.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tavrin::orders {
namespace {

using namespace testing;

// Holds the window, the recording bloc and the page window that one pane is built on, with helpers
// that read back what was asked for and what is shown.
class OrdersListPaneTest : public ::testing::Test {
protected:
    LookWindow w;
    RecordingOrdersBloc bloc;
    ui::CursorPageWindow pageWindow;
    // Null until build(), then a child of the window. A test that builds twice deletes the old
    // pane itself.
    OrdersListPane* pane = nullptr;

    // The state is set before the pane exists, so the pane opens with it instead of receiving it
    // as a change. The window is shown because visibility, mouse clicks and scroll ranges depend
    // on it.
    void build(OrdersState s = {})
    {
        bloc.set(std::move(s));
        auto* v = new QVBoxLayout(&w.window);
        pane = new OrdersListPane(bloc, pageWindow, {}, &w.window);
        v->addWidget(pane);
        w.window.resize(1280, 900);
        w.window.show();
    }
    QLineEdit* editor() const { return pane->searchBar()->field()->editor(); }
    // Sends one key at a time, so the pane sees every intermediate text just as with a person
    // typing.
    void type(const QString& text) { QTest::keyClicks(editor(), text); }
    // Queries in the order sent, with repeats and empty ones kept, as some tests depend on exactly
    // those.
    QStringList searches() const
    {
        QStringList out;
        for (const auto& e : bloc.events)
            if (const auto* s = std::get_if<OrdersEvent::SearchOrders>(&e))
                out << s->query;
        return out;
    }
    template <class E>
    int count() const
    {
        return int(std::count_if(bloc.events.begin(), bloc.events.end(), [](const auto& e) { return std::holds_alternative<E>(e); }));
    }
    // The page of `shown` on screen, then `next` arriving as the tab's list in one live change.
    void showThenChange(const QList<OrderPtr>& shown, const QList<OrderPtr>& next, qint64 nextTotal);
    // Ids from top to bottom. Placeholders are not cards and do not appear here.
    QList<qint64> cardIds() const
    {
        QList<qint64> out;
        for (const OrderCard* c : pane->cards())
            out << c->order()->id;
        return out;
    }
};

// Consecutive ids starting at first: (100, 3) gives 100, 101 and 102. Every call makes new
// objects, so two orders with the same id from separate calls are different pointers, which is how
// tests stand in for a changed order.
QList<OrderPtr> ordersFrom(qint64 first, int n)
{
    QList<OrderPtr> out;
    for (int i = 0; i < n; ++i) {
        CardOrder c;
        c.id = first + i;
        out << cardOrder(c);
    }
    return out;
}

OrdersState withList(OrderList list, QString search = {})
{
    OrdersState s;
    // The search is set before isQuerying() is asked, because it decides where the list belongs:
    // the query list during a search, the active tab's list otherwise. In the wrong place the pane
    // would not show it.
    s.all.search = search;
    if (s.all.isQuerying())
        s.all.queryList = std::move(list);
    else
        s.all.tabLists.set(s.all.activeTab, std::move(list));
    return s;
}

// An empty total stands for a server that gives no count. Whether more pages exist is told by the
// presence of the cursor, not by comparing the total with the number of loaded orders.
std::shared_ptr<OrderPaginationEntity> meta(std::optional<qint64> total, bool more)
{
    auto p = std::make_shared<OrderPaginationEntity>();
    p->ordersTotal = total;
    if (more)
        p->ordersNextCursor = QStringLiteral("next");
    return p;
}

void OrdersListPaneTest::showThenChange(const QList<OrderPtr>& shown, const QList<OrderPtr>& next, qint64 nextTotal)
{
    OrdersState s = withList(OrderList::loaded(shown, meta(40, true)));
    build(s);
    // Lets the first page be laid out, so that the second list arrives as a change to a page
    // already on screen. The change is only set here and not yet worked off; the caller turns the
    // loop.
    QCoreApplication::processEvents();
    s.all.tabLists.set(s.all.activeTab, OrderList::loaded(next, meta(nextTotal, true)));
    bloc.set(s);
}

TEST_F(OrdersListPaneTest, TypingWaitsFourHundredMillisecondsAfterTheLastKey)
{
    build(withList(OrderList::loaded({}, meta(0, false))));
    // Traced on the clock: "12" at 0 ms, "3" at 300 ms, which starts the wait again. At 699 ms
    // nothing has been sent, at 700 ms "123" goes out.
    type(QStringLiteral("12"));
    w.time.advance(300);
    type(QStringLiteral("3"));
    w.time.advance(399);
    EXPECT_TRUE(searches().isEmpty());
    w.time.advance(1);
    EXPECT_EQ(searches(), QStringList{QStringLiteral("123")});
    // Long after the wait has ended, the same text must not be sent again.
    w.time.advance(2000);
    EXPECT_EQ(searches().size(), 1);
}

TEST_F(OrdersListPaneTest, SubmittingSendsAtOnceAndOnlyOnce)
{
    build(withList(OrderList::loaded({}, meta(0, false))));
    type(QStringLiteral(" 42 "));
    w.time.advance(100);
    QTest::keyClick(editor(), Qt::Key_Return);
    // The text goes out as typed, with its spaces; the pane does not trim it.
    EXPECT_EQ(searches(), QStringList{QStringLiteral(" 42 ")});
    // Covers the wait that was still running when Return was pressed. If submitting did not cancel
    // it, a second search would follow at 400 ms.
    w.time.advance(1000);
    EXPECT_EQ(searches().size(), 1);
}

TEST_F(OrdersListPaneTest, EmptyingASearchedFieldSendsTheEmptyQueryTwice)
{
    for (const bool clearButton : {false, true}) {
        bloc.events.clear();
        // The old pane and then its layout must go before the second pass, as a widget can hold
        // only one layout and build() installs a new one.
        if (pane)
            delete pane;
        pane = nullptr;
        delete w.window.layout();
        build(withList(OrderList::loaded({}, meta(0, false))));
        type(QStringLiteral("ab"));
        w.time.advance(400);
        ASSERT_EQ(searches(), QStringList{QStringLiteral("ab")});
        if (clearButton) {
            QTest::mouseClick(pane->searchBar()->field()->clearButton(), Qt::LeftButton);
            EXPECT_TRUE(editor()->text().isEmpty());
        } else {
            // Deleting key by key passes through "a", which must not be sent since it is replaced
            // before its wait ends. Only reaching the empty text sends, and that without any time
            // passing.
            QTest::keyClick(editor(), Qt::Key_Backspace);
            QTest::keyClick(editor(), Qt::Key_Backspace);
        }
        // The exact list is pinned: the search itself, then two empty queries, for either way of
        // emptying the field.
        EXPECT_EQ(searches(), (QStringList{QStringLiteral("ab"), QString(), QString()})) << "clear button " << clearButton;
    }
}

TEST_F(OrdersListPaneTest, TheFieldShowsTheOpeningSearchAndNeverClearsFromTheState)
{
    build(withList(OrderList::loading(), QStringLiteral("1042")));
    EXPECT_EQ(editor()->text(), QStringLiteral("1042"));
    EXPECT_TRUE(searches().isEmpty());

    // Another dataset whose search is empty: the field keeps its text.
    OrdersState other = bloc.state();
    other.activeDataset = OrderDataset::orders;
    bloc.set(other);
    EXPECT_EQ(editor()->text(), QStringLiteral("1042"));
    // Longer than the search delay, so a search caused by filling the field from the state would
    // have shown up by now.
    w.time.advance(1000);
    EXPECT_TRUE(searches().isEmpty());
}

TEST_F(OrdersListPaneTest, AnEmptyFieldTakesASearchThatArrivesLater)
{
    build(withList(OrderList::loading()));
    OrdersState s = withList(OrderList::loading(), QStringLiteral("77"));
    bloc.set(s);
    // Text set from the state is shown but not sent back. Otherwise a search restored by the
    // container would be run a second time.
    EXPECT_EQ(editor()->text(), QStringLiteral("77"));
    w.time.advance(1000);
    EXPECT_TRUE(searches().isEmpty());
}

TEST_F(OrdersListPaneTest, OrdersOfDaysABAGetThreeDividers)
{
    // Reads as "Yesterday" below only while the clock the pane uses stands on 15 January 2026.
    const QDateTime yesterday = QDateTime(QDate(2026, 1, 14), QTime(10, 0));
    const QDateTime older = QDateTime(QDate(2026, 1, 10), QTime(10, 0));
    QList<OrderPtr> orders;
    for (const auto& [id, at] : std::vector<std::pair<qint64, QDateTime>>{{1, yesterday}, {2, older}, {3, yesterday}}) {
        CardOrder c;
        c.id = id;
        c.createdAt = at;
        orders << cardOrder(c);
    }
    build(withList(OrderList::loaded(orders, meta(3, false))));
    const QStringList dividers = pane->dayDividers();
    // A divider comes wherever a card's day differs from that of the card above it. The orders are
    // not regrouped by day, so the same day can appear twice.
    ASSERT_EQ(dividers.size(), 3);
    EXPECT_EQ(dividers[0], QStringLiteral("Yesterday"));
    EXPECT_EQ(dividers[2], dividers[0]);
    EXPECT_EQ(cardIds(), (QList<qint64>{1, 2, 3}));
}

TEST_F(OrdersListPaneTest, EachListStateShowsItsRegion)
{
    build(withList(OrderList::loading()));
    EXPECT_NE(qobject_cast<ui::SkeletonShimmer*>(pane->region()), nullptr);
    // While loading there is no total to show, so the count is hidden rather than left at zero.
    EXPECT_FALSE(pane->resultCount()->isVisible());

    bloc.set(withList(OrderList::error(Failure::fromException(RestClientException::client(L10nText{QStringLiteral("Offline"), {}}, {})))));
    auto* error = qobject_cast<ListErrorView*>(pane->region());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->messageLabel()->text(), QStringLiteral("Offline"));
    error->retryButton()->click();
    // Fatal, since the next line reads the last recorded event as this type.
    ASSERT_EQ(count<OrdersEvent::LoadTab>(), 1);
    EXPECT_EQ(std::get<OrdersEvent::LoadTab>(bloc.events.back()), (OrdersEvent::LoadTab{std::nullopt, std::nullopt, true}));

    // Spaces only count as no search: the no-orders form.
    bloc.set(withList(OrderList::loaded({}, meta(0, false)), QStringLiteral("   ")));
    // The region is fetched again after every state, because a different list state puts a
    // different widget there.
    auto* empty = qobject_cast<EmptyList*>(pane->region());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->messageLabel()->text(), QStringLiteral("No orders to display"));
    // A real search text switches the empty list to its no-results message.
    bloc.set(withList(OrderList::loaded({}, meta(0, false)), QStringLiteral("zz")));
    EXPECT_EQ(qobject_cast<EmptyList*>(pane->region())->messageLabel()->text(),
              QStringLiteral("couldn't find any results matching your search"));
}

TEST_F(OrdersListPaneTest, TheResultCountShowsTheDatasetTotalOrNothing)
{
    // Two orders are loaded but the server counts 42, and it is the server's number that is shown.
    build(withList(OrderList::loaded(ordersFrom(1, 2), meta(42, false))));
    EXPECT_TRUE(pane->resultCount()->isVisible());
    EXPECT_EQ(pane->resultCount()->label()->text(), QStringLiteral("42 Orders"));
    // With no total from the server the count disappears; the two loaded orders are not counted in
    // its place.
    bloc.set(withList(OrderList::loaded(ordersFrom(1, 2), meta(std::nullopt, false))));
    EXPECT_FALSE(pane->resultCount()->isVisible());
}

TEST_F(OrdersListPaneTest, NextOnTheLastLoadedPageAsksOnceAndThenShowsTheNewPage)
{
    // Fifteen orders fill exactly one page, so the page shown is also the last one loaded while
    // the server still has more.
    build(withList(OrderList::loaded(ordersFrom(1, 15), meta(30, true))));
    ASSERT_NE(pane->footer(), nullptr);
    QTest::mouseClick(static_cast<QWidget*>(pane->footer()->nextButton()), Qt::LeftButton);
    EXPECT_EQ(count<OrdersEvent::LoadMore>(), 1);
    EXPECT_EQ(std::get<OrdersEvent::LoadMore>(bloc.events.back()), (OrdersEvent::LoadMore{}));

    // The same list, now marked as loading more: the page stays as it is and only the footer shows
    // a spinner.
    bloc.set(withList(OrderList::loaded(ordersFrom(1, 15), meta(30, true), true)));
    QCoreApplication::processEvents();
    EXPECT_TRUE(pane->footer()->spinnerShown());

    // With orders 16 to 30 present the pane moves on to page 2 by itself, completing the earlier
    // press without another click or a second request.
    bloc.set(withList(OrderList::loaded(ordersFrom(1, 30), meta(30, false))));
    QCoreApplication::processEvents();
    EXPECT_EQ(pageWindow.page, 2);
    EXPECT_EQ(cardIds().first(), 16);
    EXPECT_EQ(cardIds().size(), 15);
    EXPECT_FALSE(pane->footer()->spinnerShown());
    EXPECT_EQ(count<OrdersEvent::LoadMore>(), 1);
}

TEST_F(OrdersListPaneTest, NothingMoreOnTheServerDisablesNext)
{
    // No cursor and four orders: there is neither a loaded page after this one nor one to ask for.
    build(withList(OrderList::loaded(ordersFrom(1, 4), meta(4, false))));
    EXPECT_FALSE(static_cast<QWidget*>(pane->footer()->nextButton())->isEnabled());
    QTest::mouseClick(static_cast<QWidget*>(pane->footer()->nextButton()), Qt::LeftButton);
    EXPECT_EQ(count<OrdersEvent::LoadMore>(), 0);
}

TEST_F(OrdersListPaneTest, ANewTabStartsAgainOnPageOne)
{
    OrdersState s = withList(OrderList::loaded(ordersFrom(1, 15), meta(45, true)));
    build(s);
    s = withList(OrderList::loaded(ordersFrom(1, 30), meta(45, true)));
    bloc.set(s);
    s = withList(OrderList::loaded(ordersFrom(1, 45), meta(45, false)));
    bloc.set(s);
    // Placed directly on the last of three pages of fifteen. A list of three orders has no page 3,
    // so keeping this number would leave the new tab blank.
    pageWindow.page = 3;
    bloc.set(withList(OrderList::loading()));
    OrdersState other = withList(OrderList::loaded(ordersFrom(1, 45), meta(45, false)));
    // The list of the former tab stays in the state; only the active tab's list may be drawn.
    other.all.activeTab = QStringLiteral("pending");
    other.all.tabLists.set(QStringLiteral("pending"), OrderList::loaded(ordersFrom(100, 3), meta(3, false)));
    bloc.set(other);
    EXPECT_EQ(pageWindow.page, 1);
    EXPECT_EQ(cardIds(), (QList<qint64>{100, 101, 102}));
}

TEST_F(OrdersListPaneTest, ASelectionOrALiveChangeOnThePageKeepsTheScrollPosition)
{
    QList<OrderPtr> items = ordersFrom(1, 15);
    OrdersState s = withList(OrderList::loaded(items, meta(15, false)));
    build(s);
    // The scroll range is known only after the layout has settled, which can take more than one
    // turn of the loop.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    auto* area = pane->region()->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "fifteen cards fill more than the pane";
    // From the middle, a shift in either direction is visible; at the top or the bottom it could
    // be hidden by the end of the range.
    bar->setValue(bar->maximum() / 2);
    const int at = bar->value();
    // Guarded pointers turn null when a card is deleted, so a rebuilt page is noticed even if it
    // looks the same.
    QList<QPointer<OrderCard>> before;
    for (OrderCard* c : pane->cards())
        before << c;

    s.all.selectedOrderId = 12;
    s.all.selectedOrderType = OrderType::order;
    bloc.set(s);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->value(), at);
    for (const auto& c : before) {
        ASSERT_TRUE(c) << "a selection keeps the cards";
        // Order 12 alone becomes selected, on the card it already had.
        EXPECT_EQ(c->isSelected(), c->order()->id == 12);
    }

    // A live change of one order of the page: the page is drawn again where the reader was.
    CardOrder changed;
    changed.id = 4;
    changed.status = QStringLiteral("processing");
    // Index 3 holds order 4, and the new object has the same id but another status. That is a
    // change inside the page with no move.
    items[3] = cardOrder(changed);
    s.all.tabLists.set(s.all.activeTab, OrderList::loaded(items, meta(15, false)));
    bloc.set(s);
    QCoreApplication::processEvents();
    // Right after the selection's layout the next waits for its interval.
    w.time.advance(OrdersListPane::kRelayOutIntervalMs);
    // Compared by pointer, so an old card still showing the former object does not pass.
    EXPECT_EQ(pane->cards().value(3)->order(), items[3]);
    EXPECT_EQ(area->verticalScrollBar()->value(), at);
}

// A stream of live changes moves each changed order to the top of its tab: the page shown
// keeps the cards of the orders that did not change, in their new places, and builds only the
// changed ones; an order that leaves the page takes its card with it.
TEST_F(OrdersListPaneTest, ALiveChangeThatReordersThePageBuildsOnlyTheChangedCards)
{
    QList<OrderPtr> items = ordersFrom(1, 15);
    OrdersState s = withList(OrderList::loaded(items, meta(40, true)));
    build(s);
    QCoreApplication::processEvents();
    // Keyed by id, because the change moves the cards and an index would no longer find the same
    // order.
    QMap<qint64, QPointer<OrderCard>> before;
    for (OrderCard* c : pane->cards())
        before[c->order()->id] = c;
    auto* content = pane->region()->findChild<QScrollArea*>()->widget();

    // Order 9 changed and came to the top; order 30, not on the page before, arrived as well,
    // which pushes order 15 to the next page.
    CardOrder changed;
    changed.id = 9;
    changed.status = QStringLiteral("processing");
    CardOrder arrived;
    arrived.id = 30;
    QList<OrderPtr> next{cardOrder(arrived), cardOrder(changed)};
    // Unchanged orders go over as the same pointers, which is what distinguishes them from the
    // changed order 9.
    for (const OrderPtr& o : items)
        if (o->id != 9)
            next << o;
    // Arrived, changed and the 14 others make 16; cutting to 15 drops order 15.
    next.resize(15);
    s.all.tabLists.set(s.all.activeTab, OrderList::loaded(next, meta(41, true)));
    bloc.set(s);
    QCoreApplication::processEvents();
    // processEvents() does not carry out deleteLater() here, so deferred deletions are run
    // explicitly. Until then the pointers to removed cards would not be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(cardIds(), (QList<qint64>{30, 9, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14}));
    EXPECT_EQ(pane->region()->findChild<QScrollArea*>()->widget(), content) << "the page is not built again";
    const QList<OrderCard*> shown = pane->cards();
    // Starts at 2 because the first two places hold the arrived and the changed order, which had
    // no matching card before.
    for (int i = 2; i < 15; ++i)
        EXPECT_EQ(shown[i], before.value(shown[i]->order()->id).data()) << "order " << shown[i]->order()->id << " kept its card";
    EXPECT_EQ(shown[1]->order(), next[1]) << "the changed order shows what changed";
    EXPECT_TRUE(before.value(9).isNull()) << "its old card is gone";
    EXPECT_TRUE(before.value(15).isNull()) << "the order pushed off the page takes its card";
    for (OrderCard* c : shown)
        EXPECT_TRUE(c->isVisible());
    // Direct children are counted because cards() would not reveal a replaced card still sitting
    // in the page.
    EXPECT_EQ(content->findChildren<OrderCard*>(QString(), Qt::FindDirectChildrenOnly).size(), 15);
}

// A live change is laid out in one turn of the loop and painted in a later one; the page must
// take paints again after it, or the list would stand still on screen.
TEST_F(OrdersListPaneTest, ALiveChangeOnThePageShownIsPaintedOnceItIsLaidOut)
{
    const QList<OrderPtr> items = ordersFrom(1, 15);
    QList<OrderPtr> next = ordersFrom(100, 1);
    // One new order on top of the first fourteen old ones, so the page stays at fifteen and order
    // 15 falls off.
    next << items.mid(0, 14);
    showThenChange(items, next, 41);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(cardIds().value(0), 100);

    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            // Returning false lets the event continue to the card; the filter only counts.
            return false;
        }
    } counter;
    OrderCard* fresh = pane->cards().value(0);
    fresh->installEventFilter(&counter);
    fresh->update();
    // Runs the real event loop for a moment, as update() merely schedules a paint.
    QTest::qWait(30);
    auto* content = pane->region()->findChild<QScrollArea*>()->widget();
    // Checked along with the paint count, since a widget whose updates are switched off receives
    // no paint events at all.
    EXPECT_TRUE(content->updatesEnabled());
    EXPECT_GT(counter.paints, 0) << "the new card is painted";
}

// Every order of the page changed at once, and five new ones came in: a layout builds only a few
// cards, the others keep their older card or a placeholder, and the page comes right in the
// layouts that follow, one an interval.
TEST_F(OrdersListPaneTest, ManyLiveChangesAtOnceAreBuiltAFewCardsATurn)
{
    const QList<OrderPtr> items = ordersFrom(1, 15);
    QList<OrderPtr> next = ordersFrom(100, 5);
    // Orders 1 to 10 come back as new objects with their old ids, so with 100 to 104 there is not
    // one card on the page that can stay as it is.
    for (qsizetype i = 0; i < 10; ++i)
        next << ordersFrom(items[i]->id, 1);
    showThenChange(items, next, 45);

    // Counts the cards that already show an order of the new list, compared by pointer. A card
    // still showing the former object of order 3 does not count, though its id fits.
    const auto upToDate = [&] {
        int n = 0;
        for (const OrderCard* c : pane->cards())
            n += next.contains(c->order());
        return n;
    };
    int turns = 0;
    QCoreApplication::processEvents();
    // The limit of 20 turns makes a pane that stops progressing fail the checks below instead of
    // looping forever.
    for (int done = upToDate(); done < next.size() && turns < 20; ++turns) {
        // The allowance grows with every layout: kCardsPerTurn after the first, twice that after
        // the second.
        EXPECT_LE(done, (turns + 1) * OrdersListPane::kCardsPerTurn) << "turn " << turns;
        // Stops one millisecond short of the interval and then takes the last one, which pins the
        // next layout to exactly that moment.
        w.time.advance(OrdersListPane::kRelayOutIntervalMs - 1);
        EXPECT_EQ(upToDate(), done) << "nothing more within the interval";
        w.time.advance(1);
        done = upToDate();
    }
    EXPECT_EQ(upToDate(), 15);
    // Guards the point of the test: finishing in a single turn would mean the work was not spread
    // out.
    EXPECT_GT(turns, 1);
    QList<qint64> expected;
    for (const OrderPtr& o : next)
        expected << o->id;
    EXPECT_EQ(cardIds(), expected);
    // Replaced cards and placeholders may be waiting for deletion, and they would still be found
    // as children.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* content = pane->region()->findChild<QScrollArea*>()->widget();
    EXPECT_EQ(content->findChildren<QWidget*>(QStringLiteral("orderCardSkeleton"), Qt::FindDirectChildrenOnly).size(), 0)
        << "no placeholder is left";
    EXPECT_EQ(content->findChildren<OrderCard*>(QString(), Qt::FindDirectChildrenOnly).size(), 15);
}

TEST_F(OrdersListPaneTest, ManyNewOrdersAtOnceGetAFewPlaceholdersATurnInTheListsOrder)
{
    // 25 orders new to the page arrive in one turn, above the 15 shown.
    const QList<OrderPtr> items = ordersFrom(1, 15);
    QList<OrderPtr> next = ordersFrom(100, 25);
    next << items;
    showThenChange(items, next, 40);

    // Walks the layout rather than cards(), so placeholders are seen too. Items without a widget,
    // such as spacing, are skipped.
    const auto shown = [&] {
        QList<QWidget*> out;
        QLayout* l = pane->region()->findChild<QScrollArea*>()->widget()->layout();
        for (int i = 0; i < l->count(); ++i)
            if (QWidget* w = l->itemAt(i)->widget())
                out << w;
        return out;
    };
    // Placeholders are recognised by their object name, as they are not OrderCards.
    const auto placeholders = [&] {
        return int(std::ranges::count_if(shown(), [](const QWidget* w) { return w->objectName() == QLatin1String("orderCardSkeleton"); }));
    };
    QList<qint64> expected;
    for (const OrderPtr& o : next)
        expected << o->id;
    QCoreApplication::processEvents();
    int before = 0;
    for (int turn = 0; turn < 30 && cardIds() != expected; ++turn) {
        EXPECT_LE(placeholders() - before, OrdersListPane::kPlaceholdersPerTurn) << "turn " << turn;
        before = placeholders();
        // What is shown keeps the list's order while the rest is still to come.
        const QList<qint64> ids = cardIds();
        qsizetype at = 0;
        for (qint64 id : ids) {
            // Each search starts where the last id was found, so the ids must come in the same
            // sequence as the list but may have gaps. With order 1 found at 25, order 2 is looked
            // for from there on; an id lying further up gives -1.
            at = expected.indexOf(id, at);
            ASSERT_GE(at, 0) << "turn " << turn << ": card " << id << " out of the list's order";
        }
        w.time.advance(OrdersListPane::kRelayOutIntervalMs);
    }
    EXPECT_EQ(cardIds(), expected);
    EXPECT_EQ(placeholders(), 0);
}

TEST_F(OrdersListPaneTest, OnlyTheOrderOfTheSelectedTypeLooksSelectedAndATapSelectsLater)
{
    CardOrder c;
    c.id = 7;
    const OrderPtr main = cardOrder(c);
    // The sub-order has the same id as the main order, so only the type can tell which of the two
    // is selected.
    const OrderPtr sub = cardSubOrder(7, 1);
    OrdersState s = withList(OrderList::loaded({main, sub}, meta(2, false)));
    s.all.selectedOrderId = 7;
    s.all.selectedOrderType = OrderType::subOrder;
    build(s);
    const QList<OrderCard*> cards = pane->cards();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_FALSE(cards[0]->isSelected());
    EXPECT_TRUE(cards[1]->isSelected());

    QTest::mouseClick(cards[0], Qt::LeftButton, {}, QPoint(30, 20));
    // The tap does not reach the bloc within the click itself; the event follows on the next turn
    // of the loop.
    EXPECT_EQ(count<OrdersEvent::SelectOrder>(), 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(count<OrdersEvent::SelectOrder>(), 1);
    // The event carries the tapped order itself, not just the id, which would be ambiguous here.
    EXPECT_EQ(std::get<OrdersEvent::SelectOrder>(bloc.events.back()).order, main);
}

} // namespace
} // namespace tavrin::orders
