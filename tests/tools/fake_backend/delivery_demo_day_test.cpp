// The local backend's demo driver's day: the driver's list reads through the slice's decoders
// with every kind of entry a driver meets, the wallet comes in pages, and the day is kept.
#include "delivery_dev_routes.h"
#include "dev_routes.h"
#include "dev_state.h"
#include "saved_day.h"

#include "core/networking/api_routes.h"
#include "core/app_session/domain/app_session_snapshot.h"
#include "features/delivery/data/models/delivery_wire.h"
#include "support/wait.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <gtest/gtest.h>

using namespace tavrin;
using tavrin::testing::waitUntil;

namespace {

QJsonObject ask(QNetworkAccessManager& nam, const tavrin::testing::FakeBackend& backend, const QString& path, const QString& query = {})
{
    QUrl url(backend.baseUrl());
    url.setPath(path);
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setRawHeader("Host", "demo.tavrin.test");
    request.setRawHeader("Authorization", "Bearer demo-token");
    QNetworkReply* reply = nam.get(request);
    EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }, 10000));
    reply->deleteLater();
    return QJsonDocument::fromJson(reply->readAll()).object();
}

TEST(DemoDeliveryDay, TheDriversListHoldsEveryKindOfEntryAndTheWalletComesInPages)
{
    tavrin::testing::FakeBackend backend;
    tavrin::testing::FakePusherServer pusher{QStringLiteral("k"), QStringLiteral("s")};
    DevState state = installDevRoutes(backend, pusher);
    ASSERT_TRUE(backend.listen());
    QNetworkAccessManager nam;

    const QDateTime now = QDateTime::currentDateTime();
    const delivery::OrderResponseEntity list = delivery::wire::orderResponse(ask(nam, backend, net::ApiRoutes::driver_active_orders()), now);
    bool cod = false, onSite = false, group = false;
    for (const delivery::BaseOrder& e : list.allOrdersWithAction) {
        if (const auto* o = std::get_if<delivery::Order>(&e)) {
            cod = cod || (o->isCodOrder() && !o->hasNoAction());
            onSite = onSite || (o->isOnSite() && o->mySections().size() == 2 && o->subOrders.size() == 3);
        } else {
            group = true;
        }
    }
    EXPECT_TRUE(cod) << "a cash-on-delivery order to complete";
    EXPECT_TRUE(onSite) << "an on-site order with the driver's and another driver's sub-orders";
    EXPECT_TRUE(group) << "a sub-order of another branch's order";
    EXPECT_FALSE(list.allOrdersWithoutAction.isEmpty()) << "finished orders";

    int pages = 0, items = 0;
    QString query = QStringLiteral("per_page=20&page=1");
    while (!query.isEmpty() && pages < 5) {
        const delivery::Wallet page = delivery::wire::wallet(ask(nam, backend, net::ApiRoutes::driver_wallet(), query), now);
        ++pages;
        items += int(page.transactions.items.size());
        const auto next = page.transactions.meta->nextPageUrl();
        query = next ? QUrl(*next).query() : QString();
        if (next) {
            EXPECT_EQ(QUrl(*next).host(), QStringLiteral("demo.tavrin.test")) << "next pages stay on the tenant's host";
        }
    }
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(items, 45);
    EXPECT_FALSE(state.delivery->collectToken.isEmpty());
}

TEST(DemoDeliveryDay, TheSavedDayKeepsTheDriversDay)
{
    tavrin::testing::FakeBackend backend;
    tavrin::testing::FakePusherServer pusher{QStringLiteral("k"), QStringLiteral("s")};
    DevState state = installDevRoutes(backend, pusher);
    state.delivery->order(state.delivery->orders.first().id)->status = QStringLiteral("on the way");
    state.delivery->cash = 7.5;
    const QJsonObject saved = dayToJson(state);

    tavrin::testing::FakeBackend other;
    DevState fresh = installDevRoutes(other, pusher);
    ASSERT_TRUE(dayFromJson(saved, fresh));
    EXPECT_EQ(fresh.delivery->orders.first().status, QStringLiteral("on the way"));
    EXPECT_DOUBLE_EQ(fresh.delivery->cash, 7.5);
    EXPECT_EQ(fresh.delivery->nextOrderId, state.delivery->nextOrderId);
    EXPECT_EQ(fresh.delivery->transactions.size(), state.delivery->transactions.size());
}

// The demo account on a computer set up for personal use reaches the driver's day from the
// landing, also over a day saved before the account could deliver.
TEST(DemoDeliveryDay, TheDemoAccountMayOpenTheDriversPages)
{
    auto mayDeliver = [](const QJsonObject& permissions) {
        session::AppSessionSnapshot snapshot;
        snapshot.deviceMode = DeviceMode::personal;
        snapshot.activeTenant.emplace();
        snapshot.activeTenant->functionType = session::FunctionTypeOption::fromJson(permissions.value("function_type_option"));
        return snapshot.activeTenant->functionType.has_value() && session::AppSessionSnapshotExt(snapshot).canAccessOrderDelivery();
    };
    tavrin::testing::FakeBackend backend;
    tavrin::testing::FakePusherServer pusher{QStringLiteral("k"), QStringLiteral("s")};
    DevState state = installDevRoutes(backend, pusher);
    EXPECT_TRUE(mayDeliver(state.session->permissions));

    tavrin::testing::FakeBackend other;
    DevState continued = installDevRoutes(other, pusher);
    ASSERT_TRUE(dayFromJson(savedBeforeTheGrants(state), continued));
    EXPECT_TRUE(mayDeliver(continued.session->permissions));
}

} // namespace
