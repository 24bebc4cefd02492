// Pictures of the orders page with the screens the app gives it: the cards beside the detail of a
// selected order, the table and the kitchen board on wide windows, the mobile list on compact ones,
// in both languages and both themes.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized" // GCC 12, std::expected copies of scripted answers

#include "orders_page_fixture.h"

#include "core/utils/layout/app_motion.h"
#include "core/utils/widgets/data_grid/app_pluto_grid.h"
#include "features/orders/view/components/order_view_fixture.h"
#include "features/orders/view/detail/detail_fixture.h"
#include "features/orders/view/kitchen/orders_kitchen_view.h"
#include "features/orders/view/page/orders_page_parts.h"
#include "features/orders/view/table/orders_table_view.h"
#include "support/artifact_writer.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"
#include "support/pull_gesture.h"

#include <QScrollArea>

#include <QAbstractAnimation>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;

namespace {

// The one instant that the page's clock and the orders' ages are measured from, so a text such as
// an order's age comes out the same in each run.
const QDateTime kNow(QDate(2026, 1, 15), QTime(12, 0));

// Sideways strips, the list and the grid scroll on purpose; their content may run past their edge.
bool scrolls(const QWidget* w)
{
    // The two scrolling containers match by full name, the filter widgets by their shared prefix.
    // A widget renamed on the page without a change here loses its permission to overflow.
    const QString n = w->objectName();
    return n == QLatin1String("ordersTabScroller") || n == QLatin1String("ordersMobileScroll") ||
           n.startsWith(QLatin1String("filter-"));
}


// The kitchen's "processing" page: tickets of different ages, one with a note.
QList<OrderPtr> kitchenOrders()
{
    QList<OrderPtr> out;
    // Ages in minutes before kNow: 4, 18 and 42 put the tickets at 11:56, 11:42 and 11:18.
    const int ages[] = {4, 18, 42};
    for (int i = 0; i < 3; ++i) {
        MainSpec s;
        s.id = 1050 + i;
        s.status = QStringLiteral("processing");
        // Only the first ticket gets a note, so the board is pictured with and without one.
        s.note = i == 0 ? std::optional<QString>(QStringLiteral("No onions, please")) : std::nullopt;
        s.createdAt = kNow.addSecs(-ages[i] * 60);
        out << mainOrderWith(s);
    }
    return out;
}

// The answer scripted for the detail request, with a note and its own payment and total. It was
// placed 25 minutes before kNow, at 11:35.
OrderPtr selectedDetail()
{
    MainSpec s;
    s.id = 1042;
    s.payment = QStringLiteral("Online Payment");
    s.total = QStringLiteral("349.00");
    s.note = QStringLiteral("Please ring twice.");
    s.createdAt = kNow.addSecs(-25 * 60);
    return mainOrderWith(s);
}

// The page over a scripted backend with the app's own screens in it.
struct PageShot {
    OrdersPageWindow w;
    // Must stay declared after the window: its initializer reads the window's environment and
    // clock, and members are destroyed in reverse, so the lease ends while both still exist.
    ui::KitTimeLease kitTime{w.env, w.time, w.time}; // the page and the kit on one time line

    // Sets the clock and queues both answers before opening, because the page asks for its
    // configuration and first list as soon as it is built. It returns with that list loaded, so a
    // test can go straight to its own events.
    PageShot(const tavrin::testing::Look& look, int height)
    {
        w.time.setNow(kNow);
        w.repo->config.answer(simpleConfig());
        // The totals 24 and 6 are handed over apart from the rows, so the header can count more
        // orders than the sample list holds.
        w.repo->orders.answer(response(sampleCardOrders(kNow), 24, 6, {{QStringLiteral("pending"), 3}, {QStringLiteral("ready"), 2}}));
        OrdersPageServices services;
        services.clock = &w.time;
        services.timers = &w.time;
        w.open(look.width, {}, ordersPageParts(services), look.dark, QString::fromLatin1(look.lang), height);
        // An EXPECT, since a fatal gtest assertion returns from its function and can't be used in
        // a constructor. A list that fails to load is reported here, and the test body still runs.
        EXPECT_TRUE(tavrin::testing::waitUntil([&] { return w.bloc().state().scope().currentList().isLoaded(); }));
        w.settle();
    }
    // Brings the window to rest for a picture. Running animations found below the window jump to
    // their end; those without a positive duration have no end to jump to and are left alone.
    void finishMotion()
    {
        for (auto* a : w.window.findChildren<QAbstractAnimation*>())
            if (a->state() == QAbstractAnimation::Running && a->duration() > 0)
                a->setCurrentTime(a->duration());
        // Animations don't run on the fake clock's timers, so a second of fake time lets the short
        // timers fire too, and settling handles what they caused.
        w.time.advance(1000);
        w.settle();
    }
};

// Options for a picture of the given height, with the deliberately scrolling widgets exempted
// through scrolls.
tavrin::testing::ArtifactOptions pageOptions(int height)
{
    auto options = tavrin::testing::atHeight(height);
    options.mayOverflow = scrolls;
    return options;
}

// Splits the looks at widths 600 and 1280 into compact and wide ones. The split relies on the
// look's own idea of compact, so tests that need a certain shell also assert it on the page.
std::vector<tavrin::testing::Look> looksOf(bool compact)
{
    std::vector<tavrin::testing::Look> out;
    for (const auto& l : tavrin::testing::looks(600, 1280))
        if (l.compact() == compact)
            out.push_back(l);
    return out;
}

// One height for both the writer's options and the window, which have to agree.
constexpr int kHeight = 800;

} // namespace

TEST(OrdersPageArtifacts, CardsWithTheSelectedOrdersDetail)
{
    tavrin::testing::useAppFonts();
    tavrin::testing::ArtifactWriter writer(QStringLiteral("orders_page_cards"), pageOptions(kHeight));
    for (const auto& look : looksOf(false)) {
        SCOPED_TRACE(look.suffix().toStdString());
        PageShot shot(look, kHeight);
        ASSERT_TRUE(shot.w.page->shell()->isWide());
        // Queued before the selection, because selecting an order is what sends the detail
        // request.
        shot.w.repo->detail.answer(FetchedOrder{selectedDetail()});
        // Takes the first order of the loaded list; front() needs the sample to hold at least one.
        shot.w.bloc().add(OrdersEvent::SelectOrder{shot.w.bloc().state().scope().currentList().itemsOrEmpty().front()});
        // Each look has a fresh repository, so one recorded call is this selection's. Waiting for
        // it first means the settling below has an answer to deliver.
        ASSERT_TRUE(tavrin::testing::waitUntil([&] { return shot.w.repo->detailCalls.size() == 1; }));
        shot.w.settle();
        shot.finishMotion();
        EXPECT_FALSE(writer.capture(shot.w.window, look).isEmpty());
    }
}

TEST(OrdersPageArtifacts, Table)
{
    tavrin::testing::useAppFonts();
    tavrin::testing::ArtifactWriter writer(QStringLiteral("orders_page_table"), pageOptions(kHeight));
    for (const auto& look : looksOf(false)) {
        SCOPED_TRACE(look.suffix().toStdString());
        PageShot shot(look, kHeight);
        shot.w.bloc().add(OrdersEvent::SetView{OrderView::table});
        shot.w.settle();
        auto* table = shot.w.find<OrdersTableView>();
        ASSERT_NE(table, nullptr);
        // The grid may be null, hence the check. Its pending sync is run here so that the picture
        // doesn't depend on when it would have run by itself.
        if (auto* g = table->card()->grid())
            g->flushPendingSync();
        shot.finishMotion();
        EXPECT_FALSE(writer.capture(shot.w.window, look).isEmpty());
    }
}

TEST(OrdersPageArtifacts, KitchenBoard)
{
    tavrin::testing::useAppFonts();
    tavrin::testing::ArtifactWriter writer(QStringLiteral("orders_page_kitchen"), pageOptions(kHeight));
    for (const auto& look : looksOf(false)) {
        SCOPED_TRACE(look.suffix().toStdString());
        PageShot shot(look, kHeight);
        // The kitchen view loads its own orders, so their answer has to be waiting before the view
        // changes. The three tickets awaited below are these.
        shot.w.repo->orders.answer(response(kitchenOrders(), 3));
        shot.w.bloc().add(OrdersEvent::SetView{OrderView::kitchen});
        shot.w.settle();
        auto* board = shot.w.find<OrdersKitchenView>();
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(tavrin::testing::waitUntil([&] { return board->tickets().size() == 3; }));
        shot.finishMotion();
        EXPECT_FALSE(writer.capture(shot.w.window, look).isEmpty());
    }
}

TEST(OrdersPageArtifacts, TheMobileList)
{
    tavrin::testing::useAppFonts();
    tavrin::testing::ArtifactWriter writer(QStringLiteral("orders_page"), pageOptions(kHeight));
    for (const auto& look : looksOf(true)) {
        SCOPED_TRACE(look.suffix().toStdString());
        PageShot shot(look, kHeight);
        // Stops before a picture of the wide shell could be stored under the mobile list's name.
        ASSERT_FALSE(shot.w.page->shell()->isWide());
        shot.finishMotion();
        EXPECT_FALSE(writer.capture(shot.w.window, look).isEmpty());
    }
}

// The mobile list pulled part of the way down at its top: the indicator drops in over the cards.
TEST(OrdersPageArtifacts, TheMobileListPulled)
{
    tavrin::testing::useAppFonts();
    tavrin::testing::ArtifactWriter writer(QStringLiteral("orders_page_pulled"), pageOptions(kHeight));
    for (const auto& look : looksOf(true)) {
        SCOPED_TRACE(look.suffix().toStdString());
        PageShot shot(look, kHeight);
        // Motion is finished before the drag and not after it; otherwise the indicator could be
        // moved on from its half-pulled place.
        shot.finishMotion();
        auto* list = shot.w.window.findChild<OrdersMobileScrollableList*>();
        ASSERT_TRUE(list && list->pullToRefresh());
        tavrin::testing::pressAndDrag(*list->scrollArea(), 44);
        // Guards the picture's purpose: without a visible indicator it would be just another plain
        // list.
        ASSERT_TRUE(list->pullToRefresh()->indicator()->isVisible());
        EXPECT_FALSE(writer.capture(shot.w.window, look).isEmpty());
    }
}
