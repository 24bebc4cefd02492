// The landing's "Orders" feed over the delivery container: the session chooses it, and a card
// writes its time and status in the card's language.
#include "features/delivery/view/stats/delivery_attention_feed.h"

#include "core/di/service_locator.h"
#include "core/routing/navigator.h"
#include "support/delivery_screen_fixture.h"
#include "support/delivery_view_fixtures.h"
#include "support/session/session_fixtures.h"

using namespace tavrin;
using namespace tavrin::delivery;
using namespace tavrin::delivery::testing;

namespace {

// The tests reach the feed as the landing does, through a locator holding the bloc and a session
// snapshot. The navigator is a raw pointer that cardsIn fills on each call and the calling test
// deletes once it has read the cards.
class DeliveryAttentionFeed : public DeliveryScreenTest {
protected:
    ServiceLocator sl;
    Navigator* nav = nullptr;

    void SetUp() override
    {
        DeliveryScreenTest::SetUp();
        sl.registerSingleton<OrdersDeliveryBloc>(bloc);
    }
    // The permissions and solution ids are the parts of the session a test varies; the device mode
    // and tenant name stay fixed.
    static session::AppSessionSnapshot allowing(QStringList permissions, std::vector<qint64> solutions)
    {
        return session::testing::snapshot(DeviceMode::personal,
                                          session::testing::tenant(QStringLiteral("demo"), std::move(permissions), std::move(solutions)));
    }
    // The feed's cards in `lang` once the preview has loaded `orders`.
    QList<landing::AttentionCard> cardsIn(const QString& lang, BaseOrders orders)
    {
        dressWindow(1280, lang);
        nav = new Navigator(nullptr, &window);
        // The preview is read from the reply's fourth field, so the orders go there and the wallet
        // balance and the third field's orders stay empty.
        repo->orders = OrderResponseEntity{std::nullopt, {}, {}, std::move(orders), {allStatusTab()}};
        const auto feed = ordersAttentionFeed(sl, *nav)(allowing({QStringLiteral("deliver orders")}, {1}), &window);
        // With no feed the empty list makes the caller's size check fail instead of dereferencing
        // null here.
        if (!feed)
            return {};
        // A refresh does not load at once: the preview waits kPreviewDelayMs on the fake clock, so
        // time has to move before the cards can be read.
        feed->refresh();
        time->advance(OrdersDeliveryBloc::kPreviewDelayMs);
        settle();
        return feed->cards();
    }
};

TEST_F(DeliveryAttentionFeed, OnlyASessionThatDeliversOrdersGetsIt)
{
    Navigator n(nullptr, &window);
    const auto feed = ordersAttentionFeed(sl, n);
    EXPECT_FALSE(feed(allowing({QStringLiteral("view tasks")}, {208}), &window));
    EXPECT_TRUE(feed(allowing({QStringLiteral("deliver orders")}, {1}), &window));
    // The session is the one accepted above, so the refusal can come from the empty locator alone.
    ServiceLocator empty;
    EXPECT_FALSE(ordersAttentionFeed(empty, n)(allowing({QStringLiteral("deliver orders")}, {1}), &window))
        << "no delivery container, no feed";
}

TEST_F(DeliveryAttentionFeed, ACardWritesItsTimeInWesternDigitsAndItsStatusInTheCardsLanguage)
{
    Order o = plainOrder(7, QStringLiteral("on the way"), QStringLiteral("Noura"));
    // 21:05 must become 9:05 PM. In Arabic the month and the day-half marker are translated while
    // the digits stay Western.
    o.createdAt = QStringLiteral("2026-03-01 21:05:00");
    o.localizedStatus = {{"en", "on the way"}, {"ar", QString::fromUtf8("في الطريق")}};
    struct Case {
        const char* lang;
        QString title, subtitle, status;
    };
    const Case cases[] = {
        {"en", QStringLiteral("Order #R7"), QStringLiteral("Mar 1, 9:05 PM"), QStringLiteral("on the way")},
        {"ar", QString::fromUtf8("طلب #R7"), QString::fromUtf8("مارس 1, 9:05 م"), QString::fromUtf8("في الطريق")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        const auto cards = cardsIn(QString::fromLatin1(c.lang), {o});
        ASSERT_EQ(cards.size(), 1);
        EXPECT_EQ(cards[0].title, c.title);
        EXPECT_EQ(cards[0].subtitle, c.subtitle);
        EXPECT_EQ(cards[0].status, c.status);
        delete nav;
    }
}

} // namespace
