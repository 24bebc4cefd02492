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

// Sends one GET to the local backend and returns the reply's JSON object. The connection goes to
// the backend's own address, while the Host header names the tenant. A failed wait marks the test
// as failed but doesn't stop it, and a body that is empty or not a JSON object comes back as an
// empty object.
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
    // This only queues the deletion, so the reply can still be read on the next line, before
    // control returns to the event loop.
    reply->deleteLater();
    return QJsonDocument::fromJson(reply->readAll()).object();
}

// Both halves go over HTTP and through the app's own decoders, so a change in the backend's JSON
// shape shows up here as a missing kind of entry or a wrong count.
TEST(DemoDeliveryDay, TheDriversListHoldsEveryKindOfEntryAndTheWalletComesInPages)
{
    tavrin::testing::FakeBackend backend;
    tavrin::testing::FakePusherServer pusher{QStringLiteral("k"), QStringLiteral("s")};
    DevState state = installDevRoutes(backend, pusher);
    ASSERT_TRUE(backend.listen());
    QNetworkAccessManager nam;

    // One clock reading serves every decode in this test, so the list and the wallet pages are all
    // read against the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    const delivery::OrderResponseEntity list = delivery::wire::orderResponse(ask(nam, backend, net::ApiRoutes::driver_active_orders()), now);
    bool cod = false, onSite = false, group = false;
    for (const delivery::BaseOrder& e : list.allOrdersWithAction) {
        // An entry is a variant: either a whole order or, in the else branch, a sub-order that
        // belongs to another branch's order. The flags only ever turn true, so the position of an
        // entry in the list doesn't matter.
        if (const auto* o = std::get_if<delivery::Order>(&e)) {
            cod = cod || (o->isCodOrder() && !o->hasNoAction());
            // Three sub-orders of which two are the driver's own leave one for somebody else,
            // which is the mixed case wanted here. Changing the demo order's sub-orders means
            // changing these two numbers.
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
    // The walk ends when a page names no next one. The limit of 5 keeps a backend that goes on
    // offering next pages from looping forever, and the exact page count is checked after the
    // loop.
    while (!query.isEmpty() && pages < 5) {
        const delivery::Wallet page = delivery::wire::wallet(ask(nam, backend, net::ApiRoutes::driver_wallet(), query), now);
        ++pages;
        items += int(page.transactions.items.size());
        const auto next = page.transactions.meta->nextPageUrl();
        // Only the query of the next link is carried over, because ask sets the address and the
        // path itself. Without a next link the query becomes empty and the loop ends.
        query = next ? QUrl(*next).query() : QString();
        if (next) {
            EXPECT_EQ(QUrl(*next).host(), QStringLiteral("demo.tavrin.test")) << "next pages stay on the tenant's host";
        }
    }
    // With 20 to a page, 45 transactions come as 20, 20 and 5, and the third page has no next
    // link.
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(items, 45);
    EXPECT_FALSE(state.delivery->collectToken.isEmpty());
}

// Edits a day in memory, turns it to JSON and loads that into a second installed state. No server
// listens here, since nothing is asked over the network.
TEST(DemoDeliveryDay, TheSavedDayKeepsTheDriversDay)
{
    tavrin::testing::FakeBackend backend;
    tavrin::testing::FakePusherServer pusher{QStringLiteral("k"), QStringLiteral("s")};
    DevState state = installDevRoutes(backend, pusher);
    // The lookup gives access to the stored order itself, so this write changes the entry that is
    // saved below.
    state.delivery->order(state.delivery->orders.first().id)->status = QStringLiteral("on the way");
    state.delivery->cash = 7.5;
    const QJsonObject saved = dayToJson(state);

    // The second state has its own backend, so the edits above can reach it only through the saved
    // JSON.
    tavrin::testing::FakeBackend other;
    DevState fresh = installDevRoutes(other, pusher);
    ASSERT_TRUE(dayFromJson(saved, fresh));
    EXPECT_EQ(fresh.delivery->orders.first().status, QStringLiteral("on the way"));
    EXPECT_DOUBLE_EQ(fresh.delivery->cash, 7.5);
    // The id counter has to come back with the orders, or a continued day could give a new order
    // an id that is already in use.
    EXPECT_EQ(fresh.delivery->nextOrderId, state.delivery->nextOrderId);
    EXPECT_EQ(fresh.delivery->transactions.size(), state.delivery->transactions.size());
}

// A live change moves an order on: its last change is now, its creation stays where it was, and
// every status and payment method reads in Arabic too.
TEST(DemoDeliveryDay, AChangeKeepsTheCreationTimeAndEveryLabelHasItsArabic)
{
    tavrin::testing::FakeBackend backend;
    tavrin::testing::FakePusherServer pusher{QStringLiteral("k"), QStringLiteral("s")};
    DevState state = installDevRoutes(backend, pusher);
    const auto& first = state.delivery->orders.first();
    // Taken before the change, as a separate JSON value, so it keeps the old times while the order
    // itself moves on.
    const QJsonObject before = state.delivery->orderJson(first);
    // The check on updated_at below needs this gap: had the demo order changed just now, the old
    // and the new time could read the same.
    ASSERT_LT(first.updatedAtMs, QDateTime::currentMSecsSinceEpoch() - 60 * 1000) << "the demo order changed a while ago";
    const auto answer = triggerDeliveryChange(*state.delivery, pusher, {{"id", first.id}, {"status", "on the way"}});
    ASSERT_FALSE(answer.error);
    const QJsonObject after = state.delivery->orderJson(*state.delivery->order(first.id));
    EXPECT_EQ(after.value("created_at"), before.value("created_at"));
    EXPECT_NE(after.value("updated_at"), before.value("updated_at"));
    const qint64 sub = state.delivery->subOrders.first().id;
    const QJsonObject subBefore = state.delivery->subOrderJson(*state.delivery->subOrder(sub));
    // With sub_order set, the id is one from the sub-orders' list rather than from the orders.
    ASSERT_FALSE(triggerDeliveryChange(*state.delivery, pusher, {{"id", sub}, {"sub_order", true}, {"status", "picked up"}}).error);
    EXPECT_EQ(state.delivery->subOrderJson(*state.delivery->subOrder(sub)).value("created_at"), subBefore.value("created_at"));

    // The saved day keeps when each was made.
    tavrin::testing::FakeBackend other;
    DevState fresh = installDevRoutes(other, pusher);
    ASSERT_TRUE(dayFromJson(dayToJson(state), fresh));
    EXPECT_EQ(fresh.delivery->orderJson(*fresh.delivery->order(first.id)).value("created_at"), before.value("created_at"));

    // Runs after both changes, so the new statuses are covered along with those the demo day
    // starts with.
    for (const auto& o : state.delivery->orders) {
        const QJsonObject json = state.delivery->orderJson(o);
        for (const char* key : {"localized_status", "localized_payment_method"}) {
            const QJsonObject label = json.value(key).toObject();
            // A label missing in both languages fails as well, because two undefined values
            // compare equal.
            EXPECT_NE(label.value("ar"), label.value("en")) << key << " " << o.status.toStdString();
        }
    }
    for (const auto& s : state.delivery->subOrders) {
        const QJsonObject label = state.delivery->subOrderJson(s).value("localized_status").toObject();
        EXPECT_NE(label.value("ar"), label.value("en")) << s.status.toStdString();
    }
}

// The demo account on a computer set up for personal use reaches the driver's day from the
// landing, also over a day saved before the account could deliver.
TEST(DemoDeliveryDay, TheDemoAccountMayOpenTheDriversPages)
{
    // Builds the least a session needs for the question: a personal device and an active tenant
    // whose function type is decoded from the given permissions. A function type that can't be
    // decoded counts as no access.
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
    // A driver, so the landing shows the driver's counters.
    session::AppSessionSnapshot driver;
    // The device mode is left at its default here, so being a driver has to follow from the
    // function type.
    driver.activeTenant.emplace();
    driver.activeTenant->functionType = session::FunctionTypeOption::fromJson(state.session->permissions.value("function_type_option"));
    EXPECT_TRUE(session::AppSessionSnapshotExt(driver).isDriver());

    tavrin::testing::FakeBackend other;
    DevState continued = installDevRoutes(other, pusher);
    // The new state has the permission from its installation, as the first check shows for a state
    // made the same way. Loading the older day over it must not take that away.
    ASSERT_TRUE(dayFromJson(savedBeforeTheGrants(state), continued));
    EXPECT_TRUE(mayDeliver(continued.session->permissions));
}

} // namespace
