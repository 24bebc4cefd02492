// The driver's side as the running app builds it: signed in and bound to the demo store, the
// delivery container from the app's locator lists the driver's orders, takes a live change from
// the driver's channel, picks up a sub-order, completes an order with the customer's code and
// cash, sends a proof photo, pages the wallet and transfers the cash, against the loopback
// backend and the Pusher-protocol server.
#include "app/composition/network_composition.h"
#include "core/networking/api_routes.h"
#include "features/delivery/data/realtime/delivery_realtime_service.h"
#include "features/delivery/view/state/orders_delivery_bloc.h"
#include "support/fake_backend/delivery_routes.h"
#include "support/fake_backend/fake_pusher_server.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/orders_routes.h"

#include "../../../app/sign_in_to_landing/sign_in_to_landing_steps.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::testing;
using delivery::OrdersDeliveryBloc;
using E = delivery::OrdersDeliveryEvent;

namespace {

// The test waits for the app to subscribe to this channel and then publishes on it, so both uses
// must keep the same name.
constexpr const char* kStoreChannel = "presence-demo";

// Looks at whole orders alone: for a group of sub-orders get_if gives null and the entry is passed
// over, so a sub-order's id does not match here. An empty list gives false.
bool holdsOrder(const delivery::BaseOrders& list, qint64 id)
{
    for (const delivery::BaseOrder& e : list)
        if (const auto* o = std::get_if<delivery::Order>(&e); o && o->id == id)
            return true;
    return false;
}

// Members go in reverse order of declaration: the bloc reference first, then the realtime server,
// then the app, and the two backend states last. Keep that order when adding a member the app or
// its routes refer to.
class DeliveryEndToEnd : public ::testing::Test {
protected:
    // The backend's state outlives the app, whose last requests it still answers as the app stops.
    OrdersBackendState backOffice;
    DeliveryBackendState day;
    SignInToLandingApp app;
    FakePusherServer pusher{kLoopbackRealtimeKey, kLoopbackRealtimeSecret};
    std::shared_ptr<OrdersDeliveryBloc> bloc;

    void SetUp() override
    {
        furnish(*app.state);
        net::ApiRoutes::install(composition::configuredApiRoutes());
        installOrdersRoutes(app.backend, backOffice);
        installDeliveryRoutes(app.backend, day, &backOffice);
        // The server has to listen before its port is read below, because that number is what the
        // app's network configuration is pointed at.
        ASSERT_TRUE(pusher.listen());
        // A presence channel needs a signed subscription, so the backend signs with the same key
        // and secret the realtime server was built with; a different pair would leave the app
        // unsubscribed.
        app.backend.enableChannelAuth({kLoopbackRealtimeKey, kLoopbackRealtimeSecret, QStringLiteral("/api/broadcasting/auth"), {}});
        const quint16 pusherPort = pusher.port();
        // The hook is stored and runs after SetUp has returned, so it holds the port by value.
        app.network = [pusherPort](net::NetworkConfig& config) { mapLoopbackRealtime(config, pusherPort); };
    }

    // The test gives up its share of the bloc while the app still stands, then moves the app's
    // clock past the flash messages before the fixture is destroyed.
    void TearDown() override
    {
        bloc.reset();
        app.time->skip(tavrin::testing::kFlashGoneMs);
    }

    // A failed ASSERT in here leaves just this helper, not the test that called it. The caller
    // therefore checks HasFatalFailure before it goes on.
    void signInAndBind()
    {
        app.start(QLocale(QLocale::English));
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000));
        fillSignIn(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
        setUpAStore(app, english, QStringLiteral("Demo Store"), QStringLiteral("Driver Desk"));
    }

    // Usable once the bloc has been taken from the locator; before that the pointer is null.
    const delivery::OrdersDeliveryState& state() const { return bloc->state(); }
    bool waitFor(const std::function<bool()>& done) { return waitUntil(done, 10000); }
};

// One long run on purpose: the steps build on each other. The cash collected on completion is what
// the transfer later hands over, and the sub-order picked up by its code is the one the photo is
// sent for.
TEST_F(DeliveryEndToEnd, ADriversDayFromTheListToTheWalletTransfer)
{
    // The reference is used up and the id copied out before the next order is added, so nothing
    // below depends on the stored order staying where it is.
    auto& cashOrder = day.addOrder({});
    cashOrder.status = QStringLiteral("picked up");
    cashOrder.otp = QStringLiteral("4321");
    cashOrder.total = QStringLiteral("80.00");
    const qint64 cod = cashOrder.id;
    const qint64 moving = day.addOrder({}).id; // ready for pickup
    DeliveryBackendState::SubOrder part;
    const qint64 parent = 9001; // an order of another driver: its part reaches this one as a group
    const qint64 subId = day.addSubOrder(parent, part).id;
    day.subOrder(subId)->reference = QStringLiteral("ONS-1");
    // With 20 entries to a page, 25 make a full first page and leave 5 for the second, which is
    // what the wallet steps below count on.
    for (int i = 0; i < 25; ++i)
        day.addTransaction({0, QStringLiteral("credit"), QStringLiteral("5.00"), std::nullopt, 0});
    day.collectToken = QStringLiteral("COLLECT-7");

    signInAndBind();
    if (HasFatalFailure())
        return;
    bloc = app.sl.get<OrdersDeliveryBloc>();
    ASSERT_TRUE(bloc);
    EXPECT_EQ(bloc, app.sl.get<OrdersDeliveryBloc>()) << "one container for the whole run";
    // Joining the session's resets with a tenant active refreshes the landing preview at once.
    ASSERT_TRUE(waitFor([&] { return !bloc->landing().orders().isEmpty(); }));
    EXPECT_FALSE(bloc->landing().hasMore());

    // The list.
    bloc->add(E::Initialize{false, {delivery::OrderTarget::all}});
    // The list is asked for after Initialize has set the target to all, so the cash order and the
    // one ready for pickup are both expected among those with an action.
    bloc->add(E::ListActiveOrders{});
    ASSERT_TRUE(waitFor([&] { return state().activeOrders.isLoaded(); })) << state().activeOrders.toString().toStdString();
    EXPECT_TRUE(holdsOrder(state().ordersWithAction, cod));
    EXPECT_TRUE(holdsOrder(state().ordersWithAction, moving));
    EXPECT_EQ(state().statuses.front(), delivery::allStatusTab());
    EXPECT_FALSE(state().toString().contains(QStringLiteral("0500000000"))) << "no customer data in the text form";
    // The emptiness check is fatal because back() on an empty list is undefined.
    ASSERT_FALSE(day.callsTo(QStringLiteral("driver_active_orders")).isEmpty());
    EXPECT_FALSE(day.callsTo(QStringLiteral("driver_active_orders")).back().bearer.isEmpty());

    // A live change from the driver's channel, while a delivery screen holds the service.
    auto realtime = app.sl.get<delivery::DeliveryRealtimeService>();
    // Paired with release() at the end of the test; the hold spans the remaining steps.
    realtime->hold();
    // An event reaches the clients subscribed at that moment and is not replayed, so the push must
    // wait for the subscription.
    ASSERT_TRUE(waitFor([&] { return pusher.subscribed().contains(QString::fromLatin1(kStoreChannel)); }))
        << pusher.subscribed().join(", ").toStdString();
    // The payload is built from the backend's state, so the order is changed first. Its update
    // time moves one minute ahead, which makes the change newer than the copy already listed.
    day.order(moving)->status = QStringLiteral("complete");
    day.order(moving)->withAction = false;
    day.order(moving)->updatedAtMs += 60000;
    pushOrderChange(pusher, QString::fromLatin1(kStoreChannel), driverChangePayload(day, {false, moving, QStringLiteral("ready for pickup")}));
    ASSERT_TRUE(waitFor([&] { return holdsOrder(state().ordersWithoutAction, moving); })) << state().toString().toStdString();
    // The order has to move between the lists, not appear in both.
    EXPECT_FALSE(holdsOrder(state().ordersWithAction, moving));

    // A sub-order picked up by its code.
    bloc->add(E::ScanSubOrder{QStringLiteral("SubOrder-%1").arg(subId)});
    // The state has one slot for the latest action, so the wait names the action as well as its
    // end; the outcome of another action would otherwise pass. Success is checked separately, so
    // that a failure prints its state.
    ASSERT_TRUE(waitFor([&] { return state().action.isFinished() && state().action.action == delivery::DeliveryAction::scanSubOrder; }));
    ASSERT_TRUE(state().action.isLoaded()) << state().action.toString().toStdString();
    EXPECT_EQ(day.subOrder(subId)->status, QStringLiteral("picked up"));
    EXPECT_EQ(day.callsTo(QStringLiteral("driver_sub_pickup")).back().body.value("subOrder").toString(), QStringLiteral("SubOrder-%1").arg(subId));

    // The cash order completed with the customer's code and cash.
    bloc->add(E::SendOtp{QStringLiteral("4321"), cod});
    // The event carries no code. The one given by SendOtp just before is expected in the request's
    // otp field, and the bloc has dropped it once the order is complete.
    bloc->add(E::CompleteOrder{{cod, QStringLiteral("cash"), QString()}, QStringLiteral("picked up")});
    ASSERT_TRUE(waitFor([&] { return state().action.isFinished() && state().action.action == delivery::DeliveryAction::completeOrder; }));
    ASSERT_TRUE(state().action.isLoaded()) << state().action.toString().toStdString();
    const auto completion = day.callsTo(QStringLiteral("driver_order_complete")).back().body;
    EXPECT_EQ(completion.value("order_id").toInteger(), cod);
    EXPECT_EQ(completion.value("otp").toString(), QStringLiteral("4321"));
    EXPECT_EQ(completion.value("customer_payment_method").toString(), QStringLiteral("cash"));
    EXPECT_FALSE(completion.value("tenant").toString().isEmpty());
    EXPECT_EQ(day.order(cod)->status, QStringLiteral("complete"));
    // The order's total of 80.00 is now cash in the driver's hands; the transfer below brings it
    // back to 0.
    EXPECT_DOUBLE_EQ(day.cash, 80.0);
    ASSERT_TRUE(waitFor([&] { return holdsOrder(state().ordersWithoutAction, cod); }));
    EXPECT_FALSE(state().customerOtp);

    // The proof photo of the sub-order, from a file the camera left.
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("camera-shot.png"));
    QImage shot(640, 480, QImage::Format_RGB32);
    shot.fill(Qt::blue);
    // Saved as PNG so that the upload can be told from the file: it keeps the name camera-shot.png
    // but must arrive as JPEG, that is, encoded anew.
    ASSERT_TRUE(shot.save(photo));
    bloc->add(E::UploadPartialOrderPod{{subId, {}, photo}, QStringLiteral("picked up"), false});
    ASSERT_TRUE(waitFor([&] { return state().action.isFinished() && state().action.action == delivery::DeliveryAction::uploadSubPod; }));
    ASSERT_TRUE(state().action.isLoaded()) << state().action.toString().toStdString();
    const auto proof = day.callsTo(QStringLiteral("driver_sub_upload_pod")).back();
    ASSERT_EQ(proof.files.size(), 1);
    EXPECT_EQ(proof.files.front().fileName, QStringLiteral("camera-shot.png"));
    EXPECT_EQ(proof.files.front().contentType, QStringLiteral("image/jpeg"));
    // A named copy, because QBuffer works on the array it is given and the array must outlive both
    // buffer and reader. The format is read from the bytes, since the content type is merely a
    // label.
    QByteArray bytes = proof.files.front().data;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    EXPECT_FALSE(reader.read().isNull());
    EXPECT_FALSE(bytes.contains("Exif")) << "no camera metadata travels";
    EXPECT_TRUE(std::count_if(proof.fields.begin(), proof.fields.end(),
                              [&](const auto& f) { return f.first == QLatin1String("sub_order_id") && f.second == QString::number(subId); }));

    // The wallet, page by page, then the transfer.
    bloc->add(E::LoadWallet{});
    ASSERT_TRUE(waitFor([&] { return state().wallet.transactions.isLoaded(); })) << state().wallet.toString().toStdString();
    EXPECT_EQ(state().wallet.transactions.itemsOrEmpty().size(), 20);
    bloc->add(E::LoadMoreWallet{});
    // The second page is appended: 20 and 5 make 25, and nothing is left to load.
    ASSERT_TRUE(waitFor([&] { return state().wallet.transactions.itemsOrEmpty().size() == 25; })) << state().wallet.toString().toStdString();
    EXPECT_FALSE(state().wallet.transactions.canLoadMore());
    const auto pages = day.callsTo(QStringLiteral("driver_wallet"));
    ASSERT_GE(pages.size(), 2);
    EXPECT_EQ(pages.back().query.queryItemValue(QStringLiteral("page")), QStringLiteral("2"));

    // Earlier steps have asked for the list too, so the transfer's own reload is measured from
    // this count and must add exactly one.
    const int listsBefore = int(day.callsTo(QStringLiteral("driver_active_orders")).size());
    bloc->add(E::TransferWallet{QStringLiteral("COLLECT-7")});
    // Waiting for either a response or an error lets a refused transfer show at once instead of
    // running into the time limit.
    ASSERT_TRUE(waitFor([&] { return state().wallet.transferResp.has_value() || state().wallet.transferError; }));
    ASSERT_TRUE(state().wallet.transferResp) << state().wallet.toString().toStdString();
    EXPECT_DOUBLE_EQ(day.cash, 0.0);
    ASSERT_TRUE(waitFor([&] { return int(day.callsTo(QStringLiteral("driver_active_orders")).size()) == listsBefore + 1; }));
    // Going from 25 entries back to 20 shows that the history was reloaded from its first page and
    // not added to.
    ASSERT_TRUE(waitFor([&] { return state().wallet.transactions.isLoaded() && state().wallet.transactions.itemsOrEmpty().size() == 20; }));
    EXPECT_DOUBLE_EQ(state().wallet.cash, 0.0);
    realtime->release();
}

} // namespace
