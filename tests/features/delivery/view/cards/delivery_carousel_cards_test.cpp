/*
 * Checks the overview figures on plain status maps, then runs the carousel as the orders page of a
 * real navigator. The pages its buttons open are blank ones that note their route and flag in
 * `pushed`. Data reaches the cards by setting `repo->orders`, adding a list event to the bloc and
 * calling `step`, in that order. A reply replaces the carousel's pager, so cards and pager are
 * fetched again afterwards.
 */
#include "features/delivery/view/cards/delivery_carousel_cards.h"

#include "core/routing/navigator.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/cards/hero_card_carousel.h"
#include "support/delivery_pages_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::delivery;
using namespace tavrin::delivery::testing;

// The four figures are all orders, completed, holded and to deliver. Here 2 + 3 + 4 + 6 gives 15
// in total, 4 are complete, and the 2 + 3 with an action give 5 to deliver.
TEST(OrdersOverviewFigures, CountsFromTheStatusMaps)
{
    Statistics s;
    s.allOrdersWithAction = {{"pending", 2}, {"on the way", 3}};
    s.allOrdersWithoutAction = {{"complete", 4}, {"returned", 6}};
    s.allOrders = {{"pending", 2}, {"on the way", 3}, {"complete", 4}, {"returned", 6}};
    // No "holded" among the finished counts reads 0; "returned" reaches only the total.
    EXPECT_EQ(ordersOverview(s), (OrdersOverview{15, 4, 0, 5}));
    s.allOrdersWithoutAction.insert("holded", 1);
    EXPECT_EQ(ordersOverview(s).holded, 1);
    EXPECT_EQ(ordersOverview(Statistics{}), OrdersOverview{});
}

namespace {

class CarouselCardsTest : public DeliveryPagesTest {
protected:
    // One entry for each page built: the route's number, then " true" or " false" if the page was
    // given a bool.
    QStringList pushed;

    // The carousel as the orders page, under pages that only record how they were reached.
    void start()
    {
        startPages(600, QStringLiteral("en"), [this](Navigator& n) {
            // The builders run long after this loop, so each captures its own copy of `r`.
            for (AppRoute r : {AppRoute::ordersDeliveryWallet, AppRoute::ordersDeliveryWalletTransfer, AppRoute::ordersDeliveryScan})
                n.registerPage(r, [this, r](const RouterState& s) {
                    QString entry = QString::number(int(r));
                    // Tests whether a flag came at all; its value is read on the next line. A page
                    // opened without one leaves the bare number.
                    if (auto flag = s.extraAs<bool>())
                        entry += *flag ? QStringLiteral(" true") : QStringLiteral(" false");
                    pushed << entry;
                    return new QWidget;
                });
            // Registered here, so `startPages` does not put its blank orders page in place.
            n.registerPage(AppRoute::ordersDelivery, [this](const RouterState&) { return new DeliveryCarousel(bloc); });
        });
    }
    // Null while another page is on top, so a test pops back before it asks for the carousel.
    [[nodiscard]] DeliveryCarousel* carousel() const { return qobject_cast<DeliveryCarousel*>(nav->currentPage()); }
};

} // namespace

TEST_F(CarouselCardsTest, BeforeTheFirstReplyTheAmountsWaitAndTheBarIsEmpty)
{
    start();
    ASSERT_TRUE(carousel() && carousel()->walletCard());
    // No amount at all, rather than an amount of zero, marks figures that have not arrived.
    EXPECT_EQ(carousel()->walletCard()->collectedText(), std::nullopt);
    EXPECT_EQ(carousel()->walletCard()->ofTotalText(), std::nullopt);
    EXPECT_EQ(carousel()->walletCard()->barPercent(), 0);
}

TEST_F(CarouselCardsTest, TheWalletCardShowsTheCollectionOfTheTotal)
{
    // A total of 2000 with 1500 collected: 1500 / 2000 fills 75 percent of the bar.
    repo->orders = OrderResponseEntity{std::nullopt, WalletBalance{2000, 1500, 0}, {}, {}, {allStatusTab()}};
    start();
    bloc->add(OrdersDeliveryEvent::ListActiveOrders{});
    step();
    auto* card = carousel()->walletCard();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->collectedText(), "1500.00");
    EXPECT_EQ(card->ofTotalText(), "1500.00 of 2000.00");
    EXPECT_EQ(card->barPercent(), 75);
}

TEST_F(CarouselCardsTest, TheQuickActionsOpenTheirPagesAndCreateOrderDoesNothing)
{
    start();
    auto* card = carousel()->walletCard();
    ASSERT_TRUE(card);
    // Kept to show that the create button leaves the whole stack as it was, not just `pushed`.
    const QStringList before = nav->stackLocations();
    card->createAction()->click();
    step();
    EXPECT_TRUE(pushed.isEmpty());
    EXPECT_EQ(nav->stackLocations(), before);
    card->scanAction()->click();
    step();
    ASSERT_EQ(pushed.size(), 1);
    // The scan page is opened with an explicit false. The transfer and wallet entries below are
    // bare numbers, so those pages get no flag.
    EXPECT_EQ(pushed.last(), QString::number(int(AppRoute::ordersDeliveryScan)) + " false");
    nav->pop();
    step();
    carousel()->walletCard()->transferButton()->click();
    step();
    EXPECT_EQ(pushed.last(), QString::number(int(AppRoute::ordersDeliveryWalletTransfer)));
    nav->pop();
    step();
    QTest::mouseClick(carousel()->walletCard()->detailsLink(), Qt::LeftButton);
    step();
    EXPECT_EQ(pushed.last(), QString::number(int(AppRoute::ordersDeliveryWallet)));
}

TEST_F(CarouselCardsTest, ANewReplyKeepsTheCardTheDriverTurnedTo)
{
    start();
    auto* pager = carousel()->carousel();
    ASSERT_EQ(pager->count(), 2);
    // A tap on the dots turns to the next card.
    QTest::mouseClick(pager, Qt::LeftButton, {}, QPoint(pager->width() / 2, DeliveryCarousel::kCardHeight + 8));
    EXPECT_EQ(pager->currentIndex(), 1);
    // The counts follow the driver's lists.
    repo->orders = OrderResponseEntity{std::nullopt, {}, {},
                                       {plainOrder(1, "pending", "A"), plainOrder(2, "pending", "B"), plainOrder(3, "on the way", "C")},
                                       {allStatusTab()}};
    bloc->add(OrdersDeliveryEvent::ListActiveOrders{});
    step();
    // The reply built a new pager, so the index has to be carried over from the old one. The old
    // pointer is only compared here, not read.
    ASSERT_NE(carousel()->carousel(), pager);
    EXPECT_EQ(carousel()->carousel()->currentIndex(), 1);
    // Two pending and one on the way make 3 orders, all of them still to deliver.
    EXPECT_EQ(carousel()->statisticsCard()->tiles(), (QStringList{"Orders 3", "Completed 0", "Holded 0", "To Deliver 3"}));
}
