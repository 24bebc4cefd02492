// The local backend's demo orders: every status tab of both lists has orders the slice reads,
// a branch prepares a sub-order for the store, waybills are PDFs, and the trigger pushes live
// changes of the stored orders.
#include "dev_routes.h"
#include "orders_dev_routes.h"

#include "core/networking/api_routes.h"
#include "features/orders/data/models/order_config_model.h"
#include "features/orders/data/models/order_wire_models.h"
#include "features/orders/view/state/orders_view_types.h"
#include "support/wait.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QWebSocket>
#include <gtest/gtest.h>

using namespace tavrin;
using tavrin::testing::waitUntil;

namespace {

// Runs the local backend and the push server inside the test, asks them over real HTTP and
// WebSocket connections and reads the answers with the app's own decoders. DemoRun holds both
// servers, the demo state and the network client; a test fetches through it and may also look
// straight into its state to compare. Routes go in first, then a saved day if a file is given, and
// the servers listen last. The tests build their own DemoRun, so a status changed in one is not
// seen in another; the restart test builds two over one file.
struct DemoRun {
    tavrin::testing::FakeBackend backend;
    tavrin::testing::FakePusherServer pusher{QStringLiteral("k"), QStringLiteral("s")};
    DevState state;
    QNetworkAccessManager nam;

    // Without a file the run keeps the demo day the installed routes start with. With one,
    // startDay works on the state that installDevRoutes returned, so it has to follow the install;
    // it comes before listen() so that the first request already meets the continued day.
    explicit DemoRun(const DevStateFile* file = nullptr)
    {
        state = installDevRoutes(backend, pusher);
        if (file)
            startDay(backend, state, *file, false);
        EXPECT_TRUE(backend.listen());
        EXPECT_TRUE(pusher.listen());
    }

    // As the app asks: the tenant's host (mapped onto the loopback backend) and a token.
    QByteArray fetch(const QString& path, const QString& query = {}, const QByteArray& method = "GET", const QJsonObject& body = {})
    {
        QUrl url(backend.baseUrl());
        url.setPath(path);
        url.setQuery(query);
        QNetworkRequest request(url);
        request.setRawHeader("Host", "demo.tavrin.test");
        request.setRawHeader("Authorization", "Bearer demo-token");
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        // Only the exact text "POST" sends the body; with another method the request goes out as a
        // GET and the body is dropped.
        QNetworkReply* reply = method == "POST" ? nam.post(request, QJsonDocument(body).toJson()) : nam.get(request);
        // An unfinished reply is recorded as a failure but the function still returns what has
        // arrived, as a fatal assertion cannot be used where a value is returned. deleteLater()
        // frees the reply only back in the event loop, so the readAll() after it still has its
        // object.
        EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }, 10000));
        reply->deleteLater();
        return reply->readAll();
    }
    // An answer that is not a JSON object, such as a PDF or an empty body, comes out as an empty
    // object, so a failed request shows up in the caller's decode or value check.
    QJsonValue json(const QString& path, const QString& query = {}, const QByteArray& method = "GET", const QJsonObject& body = {})
    {
        return QJsonDocument::fromJson(fetch(path, query, method, body)).object();
    }
};

TEST(DemoOrdersDay, EveryStatusTabOfBothListsHasOrdersAndABranchPreparesOneForTheStore)
{
    DemoRun run;
    const auto config = orders::decodeOrderConfig(run.json(net::ApiRoutes::location_order_config()));
    ASSERT_TRUE(config.has_value()) << config.error().toString().toStdString();
    // The checks below see this one page only: a demo order past the hundredth would count as
    // absent.
    const auto page = orders::decodeOrderPage(run.json(net::ApiRoutes::location_orders(), QStringLiteral("order_type=all&per_page=100")));
    ASSERT_TRUE(page.has_value()) << page.error().toString().toStdString();

    for (const bool sub : {false, true}) {
        for (const orders::OrderTabDef& tab : config->tabsFor(sub)) {
            if (tab.key == QLatin1String("all"))
                continue;
            // Type and status must match on the same record: a processing sub-order does not fill
            // the processing tab of the main orders.
            const bool filled = std::any_of(page->orders.begin(), page->orders.end(), [&](const orders::OrderPtr& o) {
                return (o->type == orders::OrderType::subOrder) == sub && tab.statuses.contains(o->status);
            });
            EXPECT_TRUE(filled) << (sub ? "sub-order tab " : "order tab ") << tab.key.toStdString();
        }
    }
    // subDetails() is tested before use because the page mixes main orders with sub-orders. BR-100
    // is the store here, so the source must be another branch and the destination BR-100.
    const auto fromBranch = std::find_if(page->orders.begin(), page->orders.end(), [](const orders::OrderPtr& o) {
        const auto* d = o->subDetails();
        return d && d->source.code != QLatin1String("BR-100") && d->destination.code == QLatin1String("BR-100");
    });
    ASSERT_NE(fromBranch, page->orders.end()) << "a sub-order prepared at another branch for the store";

    // A waybill link leads to a PDF on the tenant's host.
    std::optional<QString> link;
    // The first link found is kept; the !link test stops later orders from replacing it.
    for (const orders::OrderPtr& o : page->orders)
        if (const auto* d = o->mainDetails(); d && d->waybillFileLink && !link)
            link = d->waybillFileLink;
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(QUrl(*link).host(), QStringLiteral("demo.tavrin.test"));
    // The link names the tenant's host, so just its path is asked of the loopback backend.
    EXPECT_TRUE(run.fetch(QUrl(*link).path()).startsWith("%PDF-"));
}

// A person walking the demo meets every operation the order actions offer, on orders and on
// sub-orders, the driver drawer among them.
TEST(DemoOrdersDay, EveryOperationOfTheActionsIsOfferedOnOrdersAndSubOrders)
{
    DemoRun run;
    const auto page = orders::decodeOrderPage(run.json(net::ApiRoutes::location_orders(), QStringLiteral("order_type=all&per_page=100")));
    ASSERT_TRUE(page.has_value()) << page.error().toString().toStdString();
    // Keys are built as an optional "sub ", the action's key and an optional " split". An on-site
    // order that can be checked gives "check_availability split", so the plain
    // "check_availability" has to come from an order with another fulfillment.
    QSet<QString> offered;
    for (const orders::OrderPtr& o : page->orders) {
        const bool sub = o->type == orders::OrderType::subOrder;
        const auto* main = o->mainDetails();
        // A sub-order without main details has no shipping method to give, so its fulfillment is
        // worked out from nullopt.
        const Fulfillment f = orders::fulfillmentFor(main ? main->shippingMethod : std::nullopt);
        for (const orders::OrderAction a : orders::orderActionsFor(o->status, f, sub))
            offered << (sub ? QStringLiteral("sub ") : QString()) + orders::actionKey(a)
                           + (a == orders::OrderAction::checkAvailability && f == Fulfillment::onSite ? QStringLiteral(" split") : QString());
    }
    for (const char* want : {"check_availability", "check_availability split", "ready_for_pickup", "assign_driver", "complete",
                             "return_order", "sub ready_for_pickup", "sub assign_driver"})
        EXPECT_TRUE(offered.contains(QString::fromLatin1(want))) << want << " is offered on some demo record";
}

TEST(DemoOrdersDay, TheTriggerMovesAStoredOrderAndPushesItsLiveChange)
{
    DemoRun run;
    QWebSocket socket;
    QStringList frames;
    // The channel is subscribed to only after the server has confirmed the connection. Protocol
    // events start with "pusher" and are left out, so the size of frames counts the order changes
    // alone. An event's data is a string holding JSON, which is why it is parsed a second time
    // below.
    QObject::connect(&socket, &QWebSocket::textMessageReceived, [&](const QString& text) {
        const QJsonObject f = QJsonDocument::fromJson(text.toUtf8()).object();
        if (f.value("event").toString() == QLatin1String("pusher:connection_established"))
            socket.sendTextMessage(R"({"event":"pusher:subscribe","data":{"channel":"orders-demo"}})");
        else if (!f.value("event").toString().startsWith(QLatin1String("pusher")))
            frames << f.value("data").toString();
    });
    socket.open(QUrl(run.pusher.url()));
    // The trigger must wait for the subscription, or its frame could go out before this socket is
    // on the channel and the wait for it would run out.
    ASSERT_TRUE(waitUntil([&] { return run.pusher.subscribed().contains(QStringLiteral("orders-demo")); }, 10000));

    const qint64 id = run.state.orders->orders.first().id;
    // Copied before the trigger overwrites the stored status, to be compared with old_status in
    // the frame.
    const QString before = run.state.orders->orders.first().status;
    const QJsonObject answer =
        run.json("/_dev/trigger", {}, "POST",
                 QJsonObject{{"orders", QJsonObject{{"id", id}, {"status", "processing"}, {"channel", "orders-demo"}}}})
            .toObject();
    EXPECT_TRUE(answer.value("ok").toBool());
    EXPECT_EQ(run.state.orders->order(id)->status, QStringLiteral("processing"));
    ASSERT_TRUE(waitUntil([&] { return frames.size() == 1; }, 10000));
    const QJsonObject payload = QJsonDocument::fromJson(frames.first().toUtf8()).object();
    EXPECT_EQ(payload.value("feature_type").toString(), QStringLiteral("order-management"));
    EXPECT_EQ(payload.value("type").toString(), QStringLiteral("flutter-order-updated"));
    EXPECT_EQ(payload.value("old_status").toString(), before);
    // The same payload must also pass the app's frame decoder, not just carry the expected keys.
    const auto order = orders::decodeMainOrderFrame(payload);
    ASSERT_TRUE(order.has_value()) << order.error().toString().toStdString();
    EXPECT_EQ((*order)->status, QStringLiteral("processing"));

    // A new order takes the next id of the day.
    const qint64 last = run.state.orders->orders.last().id;
    // No id is sent; the answer tells which one was given. If the last stored order were 120, the
    // new one would be 121.
    const QJsonObject created =
        run.json("/_dev/trigger", {}, "POST", QJsonObject{{"orders", QJsonObject{{"new", true}, {"channel", "orders-demo"}}}}).toObject();
    EXPECT_EQ(created.value("id").toInteger(), last + 1);
    EXPECT_EQ(created.value("type").toString(), QStringLiteral("flutter-order-created"));
    ASSERT_TRUE(waitUntil([&] { return frames.size() == 2; }, 10000));

    // Id 1 is expected to match no sub-order, and the trigger answers with ok false.
    const QJsonObject unknown =
        run.json("/_dev/trigger", {}, "POST", QJsonObject{{"orders", QJsonObject{{"id", 1}, {"sub_order", true}}}}).toObject();
    EXPECT_FALSE(unknown.value("ok").toBool());
}

// The orders are part of the saved day: a restart goes on with their statuses and id sequences.
TEST(DemoOrdersDay, ARestartGoesOnWithTheOrdersOfTheDay)
{
    QTemporaryDir dir;
    // The file does not exist yet, so the first run starts from the demo day and the second finds
    // what the first one wrote.
    const DevStateFile file(dir.filePath(QStringLiteral("day.json")));
    qint64 id = 0;
    qint64 newSub = 0;
    {
        // The inner block ends the first run, servers and state included, before the second one
        // starts on the same file.
        DemoRun run(&file);
        const auto processing = std::find_if(run.state.orders->orders.begin(), run.state.orders->orders.end(),
                                             [](const auto& o) { return o.status == QLatin1String("processing"); });
        ASSERT_NE(processing, run.state.orders->orders.end());
        id = processing->id;
        const QJsonObject ready = run.json(net::ApiRoutes::location_order_set_ready(), {}, "POST", {{"order_id", id}}).toObject();
        EXPECT_EQ(ready.value("order").toObject().value("status").toString(), QStringLiteral("ready for pickup"));
        // Read after the request, so it is the sequence as the request left it.
        newSub = run.state.orders->nextSubOrderId;
        // Saved once the request is answered.
        ASSERT_TRUE(waitUntil([&] {
            // A file that cannot be opened, does not parse or lacks the order counts as not saved
            // yet, and the wait tries again.
            QFile f(file.path());
            if (!f.open(QIODevice::ReadOnly))
                return false;
            for (const QJsonValue& o : QJsonDocument::fromJson(f.readAll()).object().value("orders").toObject().value("orders").toArray())
                if (o.toObject().value("id").toInteger() == id)
                    return o.toObject().value("status").toString() == QLatin1String("ready for pickup");
            return false;
        }, 10000));
    }
    DemoRun again(&file);
    ASSERT_NE(again.state.orders->order(id), nullptr);
    EXPECT_EQ(again.state.orders->order(id)->status, QStringLiteral("ready for pickup"));
    EXPECT_EQ(again.state.orders->nextSubOrderId, newSub) << "ids go on from where the day was";
    EXPECT_FALSE(again.state.orders->subOrders.isEmpty());
    // A filled source code shows that the nested branch data came back too, not just the number of
    // sub-orders.
    EXPECT_FALSE(again.state.orders->subOrders.last().source.code.isEmpty());
}

} // namespace
