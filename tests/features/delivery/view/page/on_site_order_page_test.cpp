/*
 * Drives the on-site order page alone, over a real bloc with a scripted repository and fake time.
 * A test hands the page a route copy of the order through open() and changes the bloc's lists
 * through load(); the page prefers the listed copy of the same order. The payment overlay is
 * replaced by a callback that notes its calls in opened, so tests can tell when the page asks for
 * the collection. Loading before opening sets the starting point, while loading afterwards plays a
 * live change.
 */
#include "features/delivery/view/page/on_site_order_page.h"

#include "core/utils/widgets/buttons/app_action_button.h"
#include "support/delivery_screen_fixture.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::delivery;
using namespace tavrin::delivery::testing;

namespace {

SubOrder sub(qint64 id, const QString& status, bool mine = true) { return plainSubOrder(id, status, mine); }

// The id is fixed at 1, so the order a test loads and the one it opens count as the same order. It
// is unpaid unless told otherwise, since a paid one is not prompted for collection.
Order onSite(QList<SubOrder> subs, const QString& status = QStringLiteral("pending"), bool paid = false)
{
    Order o = plainOrder(1, status, QStringLiteral("Sara"));
    o.shippingMethod = QStringLiteral("On Site Delivery");
    o.subOrders = std::move(subs);
    OrderPayment p;
    p.isPaid = paid;
    o.payment = p;
    return o;
}

class OnSiteOrderPageTest : public DeliveryScreenTest {
protected:
    OnSiteOrderPage* page = nullptr;
    QVBoxLayout* column = nullptr;
    QStringList opened;

    void addUseCases(DeliveryUseCases& u) override
    {
        u.partialOrderUploadPod = std::make_shared<PartialOrderUploadPodUseCase>(repo);
        u.setOnTheWay = std::make_shared<SetOnTheWayUsecase>(repo);
    }
    void TearDown() override
    {
        // The page is deleted before the base class tears down the bloc and the clock that it was
        // given.
        delete page;
        page = nullptr;
        DeliveryScreenTest::TearDown();
    }
    void open(std::optional<Order> route, const QString& lang = QStringLiteral("en"))
    {
        // Tests that open several pages in turn reuse one column, because a widget takes only one
        // layout. The language therefore counts at the first open of a test.
        if (!column)
            column = dressWindow(420, lang);
        DeliveryPageServices s;
        s.clock = time.get();
        s.timers = time.get();
        s.detailOverlays.collectPayment = [this](QWidget*, const Order& o) { opened << QStringLiteral("collect %1").arg(o.id); };
        page = new OnSiteOrderPage(bloc, s, std::move(route), &window);
        column->addWidget(page);
        window.show();
        settle();
    }
    // Scripts the next reply and has the bloc fetch it. Called without arguments for either list,
    // as in load({}), it empties both, so the order is gone from the app's lists.
    void load(BaseOrders withAction, BaseOrders withoutAction = {})
    {
        repo->orders = OrderResponseEntity{std::nullopt, {}, std::move(withoutAction), std::move(withAction), {allStatusTab()}};
        bloc->add(OrdersDeliveryEvent::ListActiveOrders{});
        settle();
    }
    // Relies on cardIds() and subOrderCards() running in the same order. Null means either that no
    // card has this id or that its card offers no button.
    ui::AppActionButton* buttonOf(qint64 id) const
    {
        const int at = static_cast<int>(page->cardIds().indexOf(id));
        return at < 0 ? nullptr : page->subOrderCards().at(at)->actionButton();
    }
};

} // namespace

TEST_F(OnSiteOrderPageTest, SubOrdersAreGroupedOnlyWhenBothGroupsHaveSome)
{
    struct Case {
        const char* what;
        QList<SubOrder> subs;
        QList<qint64> ids;
        QStringList headers;
    };
    // In the mixed case the driver's own group comes first, with the open 7 ahead of the complete
    // 3, and then the others as 2 and 9.
    const Case cases[] = {
        // All the driver's own: by id, not open ones first.
        {"all mine", {sub(5, "picked up"), sub(3, "complete")}, {3, 5}, {}},
        {"all others", {sub(8, "picked up", false), sub(2, "complete", false)}, {2, 8}, {}},
        {"mixed",
         {sub(9, "picked up", false), sub(3, "complete"), sub(7, "picked up"), sub(2, "pending", false)},
         {7, 3, 2, 9},
         {"Your orders · 2", "Other drivers · 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(onSite(c.subs));
        EXPECT_EQ(page->cardIds(), c.ids);
        EXPECT_EQ(page->groupHeaders(), c.headers);
        delete page;
        page = nullptr;
    }
}

TEST_F(OnSiteOrderPageTest, TheProgressRowFillsOneSegmentPerCompleteSubOrder)
{
    open(onSite({sub(3, "picked up"), sub(1, "complete"), sub(2, "ready for pickup")}));
    EXPECT_EQ(page->title(), QStringLiteral("Order #R1"));
    EXPECT_EQ(page->progressText(), QStringLiteral("1 / 3"));
    // One of three is complete, so only the first segment is filled, although the complete
    // sub-order was given second.
    EXPECT_EQ(page->progressSegments(), (QList<bool>{true, false, false}));
    EXPECT_FALSE(page->showsWaiting());
}

TEST_F(OnSiteOrderPageTest, WithoutSubOrdersItWaitsAndNeverOpensTheCollection)
{
    load({onSite({})});
    open(onSite({}));
    EXPECT_TRUE(page->showsWaiting());
    EXPECT_TRUE(page->progressText().isEmpty());
    // With no sub-orders, zero of zero complete must not count as all complete, even when the
    // order itself changes.
    load({onSite({}, QStringLiteral("on the way"))});
    settle();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(page->collectionPrompted());
}

TEST_F(OnSiteOrderPageTest, TheLastSubOrderCompletedLiveOpensTheCollectionOnce)
{
    // The page must open on an unfinished order, because the prompt answers to the change from 1 /
    // 2 to 2 / 2 seen while it is shown.
    load({onSite({sub(1, "complete"), sub(2, "picked up")})});
    open(onSite({sub(1, "complete"), sub(2, "picked up")}));
    EXPECT_TRUE(opened.isEmpty());

    load({onSite({sub(1, "complete"), sub(2, "complete")})});
    settle();
    EXPECT_EQ(opened, QStringList{"collect 1"});
    EXPECT_EQ(page->progressText(), QStringLiteral("2 / 2"));

    // Closed and more changes come: never again on this visit.
    load({onSite({sub(1, "complete"), sub(2, "complete")}, QStringLiteral("on the way"))});
    // No loaded order has the id 99, so this only gives the bloc another change to publish.
    bloc->add(OrdersDeliveryEvent::SetOnTheWay{99, std::nullopt});
    settle();
    EXPECT_EQ(opened, QStringList{"collect 1"});
}

TEST_F(OnSiteOrderPageTest, APaidOrderOrOneCollectedFromTheCardIsNotPromptedAgain)
{
    // The listed copy is complete but paid, and it wins over the route's unfinished copy, so
    // nothing is prompted.
    load({onSite({sub(1, "complete")}, QStringLiteral("pending"), true)});
    open(onSite({sub(1, "picked up")}));
    EXPECT_TRUE(opened.isEmpty());

    Order cod = onSite({sub(1, "picked up")});
    cod.paymentMethod = QStringLiteral("Cash On Delivery");
    load({cod});
    ASSERT_TRUE(page->paymentCard() && page->paymentCard()->collectButton());
    page->paymentCard()->collectButton()->click();
    settle();
    EXPECT_EQ(opened, QStringList{"collect 1"});
    // The last sub-order now completes live, which would prompt by itself, but collecting from the
    // card has already used up the prompt for this visit.
    cod.subOrders = {sub(1, "complete")};
    load({cod});
    EXPECT_EQ(opened, QStringList{"collect 1"});
}

TEST_F(OnSiteOrderPageTest, ANonCollectiblePaymentOffersNoCollectButton)
{
    Order card = onSite({sub(1, "picked up")});
    card.paymentMethod = QStringLiteral("Credit Card");
    open(card);
    ASSERT_TRUE(page->paymentCard());
    EXPECT_FALSE(page->paymentCard()->collectButton());
}

TEST_F(OnSiteOrderPageTest, CompletingASubOrderSendsItWithoutPhotoAndOnlyItsCardIsBusy)
{
    const Order order = onSite({sub(4, "picked up"), sub(6, "picked up")});
    load({order});
    open(order);
    // The delay keeps the upload under way after settle(), so the busy state can be seen before
    // time->advance(500) ends it.
    repo->latencyMs[QStringLiteral("uploadSubPod")] = 500;
    ASSERT_TRUE(buttonOf(4) && buttonOf(6));
    buttonOf(4)->click();
    settle();
    EXPECT_EQ(page->completing(), std::optional<qint64>(4));
    EXPECT_TRUE(buttonOf(4)->isBusy());
    EXPECT_FALSE(buttonOf(6)->isBusy());
    ASSERT_EQ(repo->pods.size(), 1);
    EXPECT_EQ(repo->pods[0], (OrderUploadPodParams{4, QString(), QString()}));
    EXPECT_EQ(log->events.filter("uploadPartialOrderPOD").size(), 1);

    time->advance(500);
    settle();
    EXPECT_FALSE(page->completing());
    // Once completed, the card may have lost its button altogether, so a missing button passes as
    // well as an idle one.
    EXPECT_FALSE(buttonOf(4) && buttonOf(4)->isBusy());
}

TEST_F(OnSiteOrderPageTest, AnOperationStartedElsewhereBusiesNoCard)
{
    const Order order = onSite({sub(4, "picked up")});
    load({order});
    open(order);
    repo->latencyMs[QStringLiteral("uploadSubPod")] = 500;
    OrderUploadPodParams params;
    params.id = 4;
    // The event goes straight to the bloc. Its action is loading, yet completing() belongs to the
    // page and is set only by a card's own click, so no card turns busy.
    bloc->add(OrdersDeliveryEvent::UploadPartialOrderPod{params, QStringLiteral("picked up"), false});
    settle();
    ASSERT_TRUE(bloc->state().action.isLoading());
    ASSERT_TRUE(buttonOf(4));
    EXPECT_FALSE(buttonOf(4)->isBusy());
    // Lets the delayed reply arrive before the teardown.
    time->advance(500);
    settle();
}

TEST_F(OnSiteOrderPageTest, AnOrderThatFinishesWhileShownTurnsIntoTheSummary)
{
    for (const char* status : {"complete", "holded", "return", "canceled"}) {
        SCOPED_TRACE(status);
        load({onSite({sub(1, "picked up")})});
        open(onSite({sub(1, "picked up")}));
        EXPECT_FALSE(page->summary());
        // The order moves to the list without actions. Its sub-order is still picked up, so it is
        // the order's own status that brings the summary.
        load({}, {onSite({sub(1, "picked up")}, QString::fromLatin1(status))});
        EXPECT_TRUE(page->summary());
        EXPECT_TRUE(page->subOrderCards().isEmpty());
        delete page;
        page = nullptr;
    }
}

TEST_F(OnSiteOrderPageTest, AnOrderGoneFromTheListsKeepsTheRoutesCopy)
{
    // The two copies differ on purpose: cards 1 and 2 mean the listed copy is shown, and card 1
    // alone means the route's.
    load({onSite({sub(1, "picked up"), sub(2, "picked up")})});
    open(onSite({sub(1, "picked up")}));
    EXPECT_EQ(page->cardIds(), (QList<qint64>{1, 2}));
    load({});
    EXPECT_EQ(page->cardIds(), (QList<qint64>{1}));
}

TEST_F(OnSiteOrderPageTest, ArabicTitlesAndHeadsInArabic)
{
    open(onSite({sub(1, "picked up"), sub(2, "picked up", false)}), QStringLiteral("ar"));
    // "#R1" as a left-to-right run of its own, so "#" stands before the reference in the line.
    EXPECT_EQ(page->title(), QStringLiteral("طلب ") + QChar(0x2066) + QStringLiteral("#R1") + QChar(0x2069));
    EXPECT_EQ(page->groupHeaders(), (QStringList{"طلباتك · 1", "سائقون آخرون · 1"}));
}
