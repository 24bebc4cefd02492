// A driver's landing counters over the delivery container on fake time.
#include "features/delivery/view/stats/driver_order_stats.h"

#include "support/delivery_screen_fixture.h"

#include <QLabel>

using namespace tavrin;
using namespace tavrin::delivery;
using namespace tavrin::delivery::testing;

namespace {

// Reads the numbers from each card's "count" property, in card order: total, to deliver,
// completed, held. The list is empty while skeletons stand in for the cards.
QList<qint64> countsOf(const OrderStatsSection* section)
{
    QList<qint64> out;
    for (QWidget* card : section->cards())
        out << card->property("count").toLongLong();
    return out;
}

// Sets the two parts of the state that the cases vary, the statistics and the active list; the
// rest keeps its defaults.
OrdersDeliveryState withStatistics(Statistics st, OrdersListState list)
{
    OrdersDeliveryState s;
    s.statistics = std::move(st);
    s.activeOrders = std::move(list);
    return s;
}

TEST(DriverStatsValues, CountsFollowTheStatisticsAndLoadingOnlyBeforeAnyAnswer)
{
    Statistics example;
    // The total is the sum over the statuses, 2 + 1 + 3 = 6. To deliver comes from the orders with
    // an action, 3, while completed and held are the "complete" and "holded" entries, 2 and 1.
    example.allOrders = {{"complete", 2}, {"holded", 1}, {"on-the-way", 3}};
    example.allOrdersWithAction = {{"on-the-way", 3}};
    example.allOrdersWithoutAction = {{"complete", 2}, {"holded", 1}};
    struct Case {
        const char* name;
        OrdersDeliveryState state;
        DriverStatsValues expected;
    };
    // Known statistics win over a running reload. With empty statistics, the initial and loading
    // lists give the loading state, while a loaded or failed list gives plain zeros, so a failure
    // does not leave skeletons up for good.
    const Case cases[] = {
        {"the example", withStatistics(example, OrdersListState::loaded({})), {false, 6, 3, 2, 1}},
        {"counts known while a reload runs", withStatistics(example, OrdersListState::loading()), {false, 6, 3, 2, 1}},
        {"nothing yet", withStatistics({}, OrdersListState::initial()), {true, 0, 0, 0, 0}},
        {"loading with nothing", withStatistics({}, OrdersListState::loading()), {true, 0, 0, 0, 0}},
        {"a driver without orders", withStatistics({}, OrdersListState::loaded({})), {false, 0, 0, 0, 0}},
        {"a failed load", withStatistics({}, OrdersListState::error(Failure::serverError())), {false, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DriverStatsValues v = driverStatsValues(c.state);
        EXPECT_EQ(v.isLoading, c.expected.isLoading);
        // Comparing the four figures as one list makes a failure print them together.
        EXPECT_EQ((QList<qint64>{v.total, v.needAction, v.completed, v.held}),
                  (QList<qint64>{c.expected.total, c.expected.needAction, c.expected.completed, c.expected.held}));
    }
}

class DriverOrderStatsTest : public DeliveryScreenTest {};

TEST_F(DriverOrderStatsTest, TheFirstVisitAsksOnceAndShowsSkeletonsUntilTheListHasLoaded)
{
    QVBoxLayout* column = dressWindow(1280, QStringLiteral("en"));
    // The delayed reply holds the list in its loading state, so the skeletons can be checked
    // before time moves on by the same 500 ms.
    repo->latencyMs[QStringLiteral("activeOrders")] = 500;
    auto* stats = new DriverOrderStats(bloc, true, &window);
    column->addWidget(stats);
    window.show();
    settle();
    // Without the loading page of the delivery screen, for every list, then the list.
    const QStringList sent = log->events.filter(QRegularExpression(QStringLiteral("initialize|listActiveOrders")));
    // The exact size guards the two indexed reads below and also rules out a repeated request.
    ASSERT_EQ(sent.size(), 2) << log->events.join(" | ").toStdString();
    const OrdersDeliveryEvent::Initialize first{false, {OrderTarget::all}};
    EXPECT_EQ(sent[0], first.toString());
    EXPECT_EQ(sent[1], OrdersDeliveryEvent::ListActiveOrders{}.toString());
    EXPECT_EQ(stats->section()->skeletons().size(), 4);
    EXPECT_TRUE(stats->section()->cards().isEmpty());
    time->advance(500);
    settle();
    // No orders: four cards of 0, not skeletons.
    EXPECT_TRUE(stats->section()->skeletons().isEmpty());
    EXPECT_EQ(countsOf(stats->section()), (QList<qint64>{0, 0, 0, 0}));
    // Shown again, it asks nothing more.
    stats->hide();
    stats->show();
    settle();
    EXPECT_EQ(log->count("listActiveOrders"), 1);
}

TEST_F(DriverOrderStatsTest, KnownStatisticsAreShownWithoutAskingAgain)
{
    QVBoxLayout* column = dressWindow(1280, QStringLiteral("en"));
    // One completed order is enough to give non-empty statistics with a total of 1. It is loaded
    // through the bloc before the widget exists.
    repo->orders = OrderResponseEntity{std::nullopt, {}, {plainOrder(1, QStringLiteral("complete"), QStringLiteral("A"))}, {}, {allStatusTab()}};
    bloc->add(OrdersDeliveryEvent::ListActiveOrders{});
    settle();
    ASSERT_FALSE(bloc->state().statistics.allOrders.isEmpty());
    // Taken after the test's own request, so any increase would come from the widget.
    const int asked = log->count("listActiveOrders");
    auto* stats = new DriverOrderStats(bloc, true, &window);
    column->addWidget(stats);
    window.show();
    settle();
    EXPECT_EQ(log->count("listActiveOrders"), asked);
    EXPECT_EQ(log->count("initialize"), 0);
    EXPECT_EQ(countsOf(stats->section()).value(0), 1);
}

TEST_F(DriverOrderStatsTest, ACompactColumnOfThreeHundredLaysTwoCardsARow)
{
    // Two cards and the 12 px gap fill the column: (300 - 12) / 2 = 144 px per card.
    QVBoxLayout* column = dressWindow(300, QStringLiteral("en"));
    auto* stats = new DriverOrderStats(bloc, false, &window);
    column->addWidget(stats);
    window.show();
    settle();
    time->advance(10);
    settle();
    const auto cards = stats->section()->cards();
    ASSERT_EQ(cards.size(), 4);
    for (QWidget* c : cards) {
        EXPECT_EQ(c->size(), QSize(144, 70));
    }
    EXPECT_EQ(cards[0]->y(), cards[1]->y());
    // The third card opens the second row, one card height and one gap lower: 70 + 12 = 82 px.
    EXPECT_EQ(cards[2]->y(), cards[0]->y() + 70 + 12);
    QStringList labels;
    for (QWidget* c : cards)
        labels << c->accessibleName();
    EXPECT_EQ(labels, (QStringList{"Today's Orders", "To Deliver", "Completed", "Holded"}));
}

} // namespace
