// The fake backend's orders routes through the app's own REST client: what they serve must be
// read by the slice's decoders, and they must behave like a store's backend (filters, cursors,
// the store flow, refusals, id sequences, the live frames).
#include "features/orders/data/models/order_config_model.h"
#include "features/orders/data/models/order_wire_models.h"

#include "core/services/web_socket/web_socket_notification_service.h"
#include "core/time/clock.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/loopback_rest_client.h"
#include "support/fake_backend/orders_routes.h"
#include "support/fake_backend/route_file.h"
#include "support/fake_backend/run_task.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QTimer>
#include <QWebSocket>
#include <gtest/gtest.h>

#include <optional>

namespace tavrin::orders {
namespace {

using tavrin::testing::OrdersBackendState;
using tavrin::testing::runTask;

// No id is set here. Tests that need an item's id read it from the state after addOrder.
OrdersBackendState::Item item(const char* en, int quantity, const char* price = "10.00")
{
    OrdersBackendState::Item i;
    i.en = QString::fromUtf8(en);
    i.ar = QStringLiteral("صنف ") + i.en;
    i.quantity = quantity;
    i.price = QString::fromLatin1(price);
    return i;
}

// Other tests rely on these values: the code 4821 completes the order, "Sara" is searched for, and
// the items add up to 2 × 10.00 + 4.00 = 24.00 before tax.
OrdersBackendState::Order order(const QString& status, const char* customer = "Sara Ali")
{
    OrdersBackendState::Order o;
    o.status = status;
    o.customerName = QString::fromUtf8(customer);
    o.customerPhone = QStringLiteral("0550000001");
    o.customerAddress = QStringLiteral("King Fahd Road 12");
    o.otp = QStringLiteral("4821");
    o.items = {item("Milk 1L", 2), item("Bread", 1, "4.00")};
    return o;
}

// The tests and the fake routes work on the same state. A test seeds or changes it directly, sends
// requests through the real REST client, and then checks the decoded answer, the state, or the
// calls recorded in it.
class OrdersRoutesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both the client and the tests name routes by ApiRoute, so the path table has to be
        // filled before the first request.
        tavrin::testing::installRouteFilePaths();
        state.fulfillmentLocations = {{2, QStringLiteral("Jeddah Corniche"), QStringLiteral("كورنيش جدة"), QStringLiteral("BR-2")},
                                      {3, QStringLiteral("Dammam Mall"), QStringLiteral("مول الدمام"), QStringLiteral("BR-3")}};
        // Eighteen drivers make one full page of 15 and a second of 3. Ids run from 101 to 118 and
        // names from 1 to 18, so i = 11 gives id 112, "Driver 12 Saleh". The phone suffix is
        // padded to two digits.
        for (int i = 0; i < 18; ++i)
            state.drivers.append({101 + i, 900 + i, QStringLiteral("Driver %1 Saleh").arg(i + 1), QStringLiteral("05000001%1").arg(i, 2, 10, QLatin1Char('0'))});
        tavrin::testing::installOrdersRoutes(backend, state);
        ASSERT_TRUE(backend.listen());
        rest.emplace(tavrin::testing::loopbackNetwork(backend.port(), QStringLiteral("tenant.test")),
                     tavrin::testing::loopbackSession(DeviceMode::store, 1));
        // This is the token the store flow expects to find as the bearer of recorded requests.
        rest->dio->setLocationToken(QStringLiteral("LOC-TOKEN"));
        rest->dio->setDeviceMode(DeviceMode::store);
    }

    // The decoder hands the JSON back unchanged, so each test can pick the slice's decoder it
    // wants to try or look at the refusal itself. A url, such as a next-page link, is passed in
    // the options beside the route.
    Result<QJsonValue> get(net::ApiRoute route, QJsonObject query = {}, std::optional<QString> url = {})
    {
        net::RequestOptions o;
        o.queryParams = std::move(query);
        o.url = std::move(url);
        return runTask(rest->api->getRequest<QJsonValue>(route, o, [](const QJsonValue& v) { return v; }));
    }

    Result<QJsonValue> post(net::ApiRoute route, const QJsonObject& body)
    {
        net::RequestOptions o;
        o.body = body;
        return runTask(rest->api->postRequest<QJsonValue>(route, o, [](const QJsonValue& v) { return v; }));
    }

    // EXPECT is used because the fatal ASSERT macros need a function that returns void. After a
    // failure the caller gets an empty page, so the test goes on and its own checks report the
    // rest.
    OrderResponseEntity page(QJsonObject query)
    {
        const auto body = get(net::ApiRoute::location_orders, std::move(query));
        EXPECT_TRUE(body.has_value()) << body.error().toString().toStdString();
        auto decoded = decodeOrderPage(body.value_or(QJsonValue()));
        EXPECT_TRUE(decoded.has_value()) << (decoded ? "" : decoded.error().toString().toStdString());
        return decoded ? std::move(*decoded) : OrderResponseEntity{};
    }

    // Meant for operations that should succeed, since any refusal is reported as a test failure.
    // Tests that expect a refusal call post() and read the error.
    OrderUpdateResponseEntity operation(net::ApiRoute route, const QJsonObject& body)
    {
        const auto answer = post(route, body);
        EXPECT_TRUE(answer.has_value()) << answer.error().toString().toStdString();
        auto decoded = decodeOrderUpdate(answer.value_or(QJsonValue()));
        EXPECT_TRUE(decoded.has_value()) << (decoded ? "" : decoded.error().toString().toStdString());
        return decoded ? std::move(*decoded) : OrderUpdateResponseEntity{};
    }

    // The state is declared before the backend whose routes use it, so it is destroyed after it.
    OrdersBackendState state;
    tavrin::testing::FakeBackend backend;
    std::optional<tavrin::testing::LoopbackRestClient> rest;
};

TEST_F(OrdersRoutesTest, TheConfigurationDecodesWithBothStatusListsAndOnlyTheDisplayedFields)
{
    const auto body = get(net::ApiRoute::location_order_config);
    ASSERT_TRUE(body.has_value()) << body.error().toString().toStdString();
    const auto config = decodeOrderConfig(*body);
    ASSERT_TRUE(config.has_value()) << config.error().toString().toStdString();
    ASSERT_FALSE(config->orderStatuses().isEmpty());
    ASSERT_FALSE(config->subOrderStatuses().isEmpty());
    // The status value is what travels on the wire, and the labels are looked up by language code.
    EXPECT_EQ(config->orderStatuses().first().value, QStringLiteral("pending"));
    EXPECT_EQ(config->orderStatuses().first().labels.value("ar"), QStringLiteral("قيد الانتظار"));
    QStringList keys;
    for (const auto& f : config->unionFilters())
        keys << f.key;
    EXPECT_TRUE(keys.contains(QStringLiteral("filters[shipping_method]")));
    EXPECT_TRUE(keys.contains(QStringLiteral("filters[receiver_location]")));
    EXPECT_FALSE(keys.contains(QStringLiteral("filters[payment_method]"))) << "the hidden field is dropped";
    QStringList tabs;
    for (const auto& t : config->tabsFor(false))
        tabs << t.key;
    // The whole list is compared, so a tab that is added, dropped or moved fails here.
    EXPECT_EQ(tabs, (QStringList{"all", "pending", "processing", "ready", "delivered", "canceled", "na", "return", "pending_payment"}));
    // The receiving locations' option source is an address on the backend's own host.
    for (const auto& f : config->subOrderFilters()) {
        if (f.key == QLatin1String("filters[receiver_location]")) {
            ASSERT_TRUE(f.remote.has_value());
            // The options fetcher refuses addresses on a foreign host, so a source elsewhere could
            // not be loaded by the app.
            EXPECT_EQ(QUrl(f.remote->url).host(), QStringLiteral("t1.tenant.test"));
        }
    }
}

TEST_F(OrdersRoutesTest, TheListServesBothHalvesWithTheirCountsAndAStatusFilterNarrowsIt)
{
    state.addOrder(order("pending"));
    state.addOrder(order("ready for pickup"));
    // The id is kept now because the order is no longer the last one after the next line.
    const qint64 ready = state.orders.last().id;
    state.addOrder(order("processing"));
    OrdersBackendState::SubOrder sub;
    sub.source = state.fulfillmentLocations[0];
    // The store itself is the receiver. Its id is 1, which the receiver filter further down
    // depends on.
    sub.destination = state.store;
    sub.items = {item("Milk 1L", 1)};
    state.addSubOrder(state.orders.first().id, sub);

    const auto all = page({{"order_type", "all"}, {"per_page", 15}});
    // Three orders come first and the one sub-order after them, which is why index 3 is checked
    // for the sub-order.
    ASSERT_EQ(all.orders.size(), 4u);
    EXPECT_EQ(all.orders[0]->type, OrderType::order);
    EXPECT_EQ(all.orders[3]->type, OrderType::subOrder);
    // List rows are partial; the detail route serves the full order.
    EXPECT_FALSE(all.orders[0]->full);
    EXPECT_EQ(all.pagination.ordersTotal, 3);
    EXPECT_EQ(all.pagination.subOrdersTotal, 1);
    EXPECT_FALSE(all.pagination.hasMore());
    EXPECT_EQ(all.orderStatusCounts.value("pending"), 1);
    EXPECT_EQ(all.orderStatusCounts.value("complete"), 0);
    EXPECT_EQ(all.subOrderStatusCounts.value("sub-pending"), 1);
    const auto* subDetails = all.orders[3]->subDetails();
    ASSERT_NE(subDetails, nullptr);
    EXPECT_EQ(subDetails->source.code, QStringLiteral("BR-2"));
    ASSERT_TRUE(subDetails->parentSummary.has_value());
    EXPECT_EQ(subDetails->parentSummary->id, state.orders.first().id);

    // The statuses are sent as one JSON text, the same form the data source produces. No seeded
    // order is "placed", so only the one ready for pickup is left.
    const auto narrowed = page({{"order_type", "order"}, {"status", R"({"status":["ready for pickup","placed"]})"}});
    ASSERT_EQ(narrowed.orders.size(), 1u);
    EXPECT_EQ(narrowed.orders[0]->id, ready);
    EXPECT_EQ(narrowed.pagination.ordersTotal, 1);
    // The tab counts still count every status: they label the tabs the filter did not pick.
    EXPECT_EQ(narrowed.orderStatusCounts.value("pending"), 1);
    EXPECT_TRUE(narrowed.subOrderStatusCounts.isEmpty()) << "a main-order list has no sub-order half";

    struct Case {
        const char* name;
        QJsonObject query;
        int expected;
    };
    // The change is made straight in the state after two requests have been served, and the next
    // request must already see it. It leaves one order for the shipping filter to match.
    state.orders[1].shippingMethod = QStringLiteral("Store Pickup");
    // "sara" in lower case must find all three orders of "Sara Ali", so the search ignores case.
    // "Sara & Co" must find none; cut at the "&" it would find all three. Receiver 1 is the store,
    // while no sub-order goes to location 3.
    const Case cases[] = {
        {"search by customer", {{"order_type", "order"}, {"search", "sara"}}, 3},
        {"search by reference", {{"order_type", "order"}, {"search", state.orders[2].reference}}, 1},
        {"search with &", {{"order_type", "order"}, {"search", "Sara & Co"}}, 0},
        {"list filter", {{"order_type", "order"}, {"filters[shipping_method][]", QJsonArray{"Store Pickup", "On Site Delivery"}}}, 1},
        {"sub-order receiver filter", {{"order_type", "sub_order"}, {"filters[receiver_location][]", QJsonArray{"1"}}}, 1},
        {"another receiver", {{"order_type", "sub_order"}, {"filters[receiver_location][]", QJsonArray{"3"}}}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(int(page(c.query).orders.size()), c.expected) << c.name;
    // The search with "&" arrived as one value.
    const auto searches = state.callsTo(QStringLiteral("location_orders"));
    // Calls are recorded in order. The two list requests above are 0 and 1 and the cases start at
    // 2, so the third case is call 4.
    EXPECT_EQ(searches[4].query.queryItemValue("search", QUrl::FullyDecoded), QStringLiteral("Sara & Co"));
}

TEST_F(OrdersRoutesTest, CursorsPageThroughEachDatasetWithoutRepeatsEvenWhenOrdersArrive)
{
    // With pages of 15, the 20 orders and 17 sub-orders each need two pages.
    for (int i = 0; i < 20; ++i)
        state.addOrder(order("pending"));
    for (int i = 0; i < 17; ++i) {
        OrdersBackendState::SubOrder sub;
        sub.source = state.store;
        sub.destination = state.fulfillmentLocations[1];
        sub.items = {item("Milk 1L", 1)};
        state.addSubOrder(state.orders[i].id, sub);
    }
    QSet<QString> seen;
    QJsonObject query{{"order_type", "all"}, {"per_page", 15}};
    int pages = 0;
    while (true) {
        const auto p = page(query);
        ++pages;
        for (const auto& o : p.orders) {
            // The type is part of the key, so an order and a sub-order with the same number would
            // not count as a repeat.
            const QString key = orderTypeWire(o->type) + QLatin1Char(':') + QString::number(o->id);
            EXPECT_FALSE(seen.contains(key)) << "repeated " << key.toStdString();
            seen.insert(key);
        }
        if (pages == 1)
            state.addOrder(order("pending")); // newer than every listed one: it does not push older ones onto the next page
        // The page limit ends the loop if the cursors never run out; the page count below then
        // fails.
        if (!p.pagination.hasMore() || pages > 5)
            break;
        // The query is built anew for each page, so a cursor from the page before cannot be sent
        // twice.
        query = {{"order_type", "all"}, {"per_page", 15}};
        if (p.pagination.ordersNextCursor)
            query.insert("orders_cursor", *p.pagination.ordersNextCursor);
        if (p.pagination.subOrdersNextCursor)
            query.insert("sub_orders_cursor", *p.pagination.subOrdersNextCursor);
        // A dataset without a next cursor is done; its first page is not asked for again.
        if (!p.pagination.ordersNextCursor)
            query.insert("order_type", "sub_order");
        if (!p.pagination.subOrdersNextCursor)
            query.insert("order_type", "order");
    }
    // Page one holds 15 + 15 rows and page two 5 + 2, which makes 37. The order added after page
    // one is newer than the cursor and does not show up among them.
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(seen.size(), 37);

    // A cursor that cannot be read is refused. Treating it as a first page would make a client
    // list the same orders again.
    const auto bad = get(net::ApiRoute::location_orders, {{"order_type", "order"}, {"orders_cursor", "not-a-cursor"}});
    ASSERT_FALSE(bad.has_value());
    EXPECT_EQ(bad.error().exception.statusCode(), 422);
}

TEST_F(OrdersRoutesTest, TheDetailOfEitherKindDecodesAsAFullOrderWithItsWaybill)
{
    // The reference points into the state, so the waybill set through it is stored with the order.
    // The id is copied out for use after more has been added.
    auto& o = state.addOrder(order("processing"));
    o.waybill = OrdersBackendState::Waybill{QStringLiteral("a5"), {QStringLiteral("a4"), QStringLiteral("a5")}};
    const qint64 id = o.id;
    OrdersBackendState::SubOrder sub;
    sub.source = state.fulfillmentLocations[0];
    sub.destination = state.store;
    sub.items = {item("Bread", 1)};
    const qint64 subId = state.addSubOrder(id, sub).id;

    const auto main = get(net::ApiRoute::location_order_details, {{"order_id", id}, {"order_type", "order"}});
    ASSERT_TRUE(main.has_value()) << main.error().toString().toStdString();
    const auto decoded = decodeOrderDetail(*main);
    ASSERT_TRUE(decoded.has_value()) << decoded.error().toString().toStdString();
    EXPECT_TRUE((*decoded)->full);
    const auto* details = (*decoded)->mainDetails();
    ASSERT_NE(details, nullptr);
    ASSERT_EQ(details->subOrders.size(), 1u);
    EXPECT_EQ(details->subOrders[0]->id, subId);
    ASSERT_TRUE(details->waybillSettings.has_value());
    EXPECT_EQ(details->waybillSettings->paper, QStringLiteral("a5"));
    ASSERT_TRUE(details->waybillFileLink.has_value());
    EXPECT_EQ(QUrl(*details->waybillFileLink).host(), QStringLiteral("t1.tenant.test")) << "the link is on the backend's host";
    EXPECT_EQ(details->totalPrice, QStringLiteral("27.60")); // (2 × 10.00 + 4.00) with 15 % tax

    const auto subBody = get(net::ApiRoute::location_order_details, {{"order_id", subId}, {"order_type", "sub_order"}});
    ASSERT_TRUE(subBody.has_value());
    const auto decodedSub = decodeOrderDetail(*subBody);
    ASSERT_TRUE(decodedSub.has_value()) << decodedSub.error().toString().toStdString();
    EXPECT_EQ((*decodedSub)->type, OrderType::subOrder);

    // No order was given this id. The refusal must carry an Arabic message too, since the app
    // shows both languages.
    const auto missing = get(net::ApiRoute::location_order_details, {{"order_id", 99999}, {"order_type", "order"}});
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().exception.statusCode(), 404);
    EXPECT_FALSE(missing.error().exception.message().ar.isEmpty());

    // The waybill file is a real PDF laid out on its paper, fetched without a token.
    QNetworkAccessManager nam;
    // Only the path of the link is used. Its host is a name that the loopback client maps to the
    // local server, and a plain network manager knows nothing of that mapping.
    QUrl file(backend.baseUrl());
    file.setPath(QUrl(*details->waybillFileLink).path());
    QNetworkReply* reply = nam.get(QNetworkRequest(file));
    // The local loop keeps events running until the download has finished, so the body can be read
    // whole afterwards.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray pdf = reply->readAll();
    // Deletion waits until control returns to an event loop, so reading the header on the next
    // line is still valid.
    reply->deleteLater();
    EXPECT_EQ(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("application/pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF-")) << pdf.left(20).toStdString();
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    // PDF sizes are in points, 72 to the inch: 148 × 210 mm comes to about 420 × 595.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 420 595]")) << "A5";
    // The cross-reference table points at the objects.
    const qsizetype xref = pdf.mid(pdf.lastIndexOf("startxref") + 10).trimmed().split('\n').first().toLongLong();
    EXPECT_TRUE(pdf.mid(xref).startsWith("xref"));
    // The empty bearer shows that the file was served to a request that sent no token.
    EXPECT_TRUE(state.callsTo(QStringLiteral("waybill")).last().bearer.isEmpty());
}

TEST_F(OrdersRoutesTest, DriversPageThroughNextPageLinksOnTheBackendsOwnHost)
{
    const auto first = get(net::ApiRoute::location_drivers, {{"per_page", 15}});
    ASSERT_TRUE(first.has_value()) << first.error().toString().toStdString();
    const auto p1 = decodeDriversPage(*first);
    ASSERT_TRUE(p1.has_value()) << p1.error().toString().toStdString();
    // The first page takes ids 101 to 115, which leaves three drivers and makes 116 the first of
    // the next page.
    ASSERT_EQ(p1->items.size(), 15);
    ASSERT_TRUE(p1->meta->nextPageUrl().has_value());
    EXPECT_EQ(QUrl(*p1->meta->nextPageUrl()).host(), QStringLiteral("t1.tenant.test"));

    // No query is passed, so the position in the list comes from the link alone.
    const auto second = get(net::ApiRoute::location_drivers, {}, p1->meta->nextPageUrl());
    ASSERT_TRUE(second.has_value()) << second.error().toString().toStdString();
    const auto p2 = decodeDriversPage(*second);
    ASSERT_TRUE(p2.has_value());
    ASSERT_EQ(p2->items.size(), 3);
    EXPECT_FALSE(p2->meta->hasMore());
    EXPECT_EQ(p2->items.first().id, 116) << "the second page goes on where the first stopped";

    // Names are searched as text, and only the twelfth driver has this number followed by a space.
    const auto found = decodeDriversPage(*get(net::ApiRoute::location_drivers, {{"search", "Driver 12 "}}));
    ASSERT_TRUE(found.has_value());
    ASSERT_EQ(found->items.size(), 1);
    EXPECT_EQ(found->items.first().name, QStringLiteral("Driver 12 Saleh"));
}

TEST_F(OrdersRoutesTest, TheStoreFlowMovesTheOrderAndItsCountsAndAWrongCodeIsRefused)
{
    const qint64 id = state.addOrder(order("pending")).id;
    // The second order is left alone during the flow, so the pending count must stay at 1 after
    // each step.
    state.addOrder(order("pending"));

    struct Step {
        net::ApiRoute route;
        QJsonObject body;
        const char* status;
    };
    // The order of the steps matters because each one starts from the status the one before it
    // left: pending, processing, ready for pickup, complete, return. Resending the code is the one
    // step that keeps the status.
    const Step flow[] = {
        {net::ApiRoute::location_order_item_availability,
         {{"order_id", id}, {"availability", "full_available"}, {"items", QJsonArray{}}}, "processing"},
        {net::ApiRoute::location_order_set_ready, {{"order_id", id}}, "ready for pickup"},
        {net::ApiRoute::location_order_resend_otp, {{"order_id", id}}, "ready for pickup"},
        {net::ApiRoute::location_order_complete, {{"order_id", id}, {"otp", "4821"}}, "complete"},
        {net::ApiRoute::location_order_return, {{"order_id", id}}, "return"},
    };
    for (const Step& s : flow) {
        if (s.route == net::ApiRoute::location_order_complete) {
            // The wrong code is tried while the order is ready for pickup, just before the right
            // one, so the code is the only reason to refuse. The message is checked as well
            // because an operation out of order also answers 422.
            const auto wrong = post(s.route, {{"order_id", id}, {"otp", "1111"}});
            ASSERT_FALSE(wrong.has_value());
            EXPECT_EQ(wrong.error().exception.statusCode(), 422);
            EXPECT_EQ(wrong.error().exception.message().en, QStringLiteral("The code is not correct"));
            EXPECT_EQ(wrong.error().exception.message().ar, QStringLiteral("الرمز غير صحيح"));
            EXPECT_EQ(state.order(id)->status, QStringLiteral("ready for pickup")) << "a refused completion changes nothing";
        }
        const auto r = operation(s.route, s.body);
        ASSERT_TRUE(r.order) << net::routeName(s.route).toStdString();
        EXPECT_EQ(r.order->id, id);
        EXPECT_TRUE(r.order->full);
        EXPECT_EQ(r.order->status, QString::fromUtf8(s.status)) << net::routeName(s.route).toStdString();
        EXPECT_FALSE(r.message.value("ar").toString().isEmpty());
        ASSERT_TRUE(r.orderStatusCounts.has_value());
        // The moved order is the only one in its new status, so that count is 1 at each step.
        EXPECT_EQ(r.orderStatusCounts->value(QString::fromUtf8(s.status)), 1);
        EXPECT_EQ(r.orderStatusCounts->value("pending"), 1) << "the other order stays pending";
    }
    EXPECT_EQ(state.otpResends, 1);
    // What reached the backend: the body with the tenant and location the client adds.
    const auto completes = state.callsTo(QStringLiteral("location_order_complete"));
    // The refused attempt is recorded too, which makes two calls; the last one is the completion
    // with the right code.
    ASSERT_EQ(completes.size(), 2);
    EXPECT_EQ(completes.last().body.value("otp").toString(), QStringLiteral("4821"));
    EXPECT_EQ(completes.last().body.value("tenant").toString(), QStringLiteral("t1"));
    EXPECT_EQ(completes.last().bearer, QStringLiteral("LOC-TOKEN"));

    // Out of order, an operation is refused and the order stays.
    const auto early = post(net::ApiRoute::location_order_set_ready, {{"order_id", state.orders.last().id}});
    ASSERT_FALSE(early.has_value());
    EXPECT_EQ(early.error().exception.statusCode(), 422);
    EXPECT_EQ(state.orders.last().status, QStringLiteral("pending"));
}

TEST_F(OrdersRoutesTest, SubOrdersTakeFreshIdsAndMoveThroughReadyAndDriverAssignment)
{
    const qint64 id = state.addOrder(order("processing")).id;
    // Item ids are given out when the order is added, so the draft has to read this one from the
    // state.
    const qint64 firstItem = state.orders.last().items[0].id;
    const QJsonObject draft{{"responsible_location_id", 2}, {"receiver_location_id", 1},
                            {"items", QJsonArray{QJsonObject{{"item_id", firstItem}, {"quantity", 1}}}}};

    // A refused split stores nothing and takes no id.
    QJsonObject badDraft = draft;
    // The known locations are 1, 2 and 3. The first draft of the pair is valid, so an empty list
    // afterwards shows that the request is taken as a whole or not at all.
    badDraft.insert("receiver_location_id", 77);
    const auto refused = post(net::ApiRoute::location_sub_order_create, {{"order_id", id}, {"sub_orders", QJsonArray{draft, badDraft}}});
    ASSERT_FALSE(refused.has_value());
    EXPECT_TRUE(state.subOrders.isEmpty());

    QJsonObject withDriver = draft;
    // Driver 103 is one of the seeded drivers, who have the ids 101 to 118.
    withDriver.insert("driver_id", 103);
    const auto created = operation(net::ApiRoute::location_sub_order_create, {{"order_id", id}, {"sub_orders", QJsonArray{draft, withDriver}}});
    ASSERT_TRUE(created.order);
    const auto* details = created.order->mainDetails();
    ASSERT_NE(details, nullptr);
    ASSERT_EQ(details->subOrders.size(), 2u);
    // Sub-orders come back in the order of their drafts: a has no driver and b has driver 103.
    const qint64 a = details->subOrders[0]->id;
    const qint64 b = details->subOrders[1]->id;
    EXPECT_NE(a, b);
    EXPECT_FALSE(details->subOrders[0]->hasAssignedDriver());
    EXPECT_TRUE(details->subOrders[1]->hasAssignedDriver());

    const auto again = operation(net::ApiRoute::location_sub_order_create, {{"order_id", id}, {"sub_orders", QJsonArray{draft}}});
    ASSERT_TRUE(again.order);
    // The newest sub-order is the last in the list, after the two made before.
    const qint64 c = again.order->mainDetails()->subOrders.back()->id;
    EXPECT_GT(c, std::max(a, b)) << "ids come from one sequence and are never reused";
    const qint64 nextOrder = state.addOrder(order("pending")).id;
    EXPECT_GT(nextOrder, id);

    const auto ready = operation(net::ApiRoute::location_sub_set_ready, {{"sub_order_id", a}});
    ASSERT_TRUE(ready.order);
    EXPECT_EQ(ready.order->type, OrderType::subOrder);
    EXPECT_EQ(ready.order->status, QStringLiteral("ready for pickup"));
    ASSERT_TRUE(ready.subOrderStatusCounts.has_value());
    // Three sub-orders exist by now. Only a was made ready, so b and c are the two still pending.
    EXPECT_EQ(ready.subOrderStatusCounts->value("ready for pickup"), 1);
    EXPECT_EQ(ready.subOrderStatusCounts->value("sub-pending"), 2);

    // The assignment names the sub-order by its wire key.
    const auto assigned = operation(net::ApiRoute::location_sub_order_assign,
                                    {{"sub_order_id", ready.order->subOrderWireKey()}, {"driver_id", 105}});
    ASSERT_TRUE(assigned.order);
    EXPECT_TRUE(assigned.order->hasAssignedDriver());
    // The state is checked as well as the answer, to show that the assignment was stored.
    EXPECT_EQ(state.subOrder(a)->driver->id, 105);

    // The driver counts option source counts the sub-orders on each driver's hands.
    const auto counts = get(net::ApiRoute::location_driver_counts, {{"page", 1}});
    ASSERT_TRUE(counts.has_value());
    // After the steps above b is with driver 103 and a with driver 105, while c has no driver. The
    // expected counts are therefore 1, 1 and 0 for the unused driver 101.
    QHash<qint64, int> busy;
    for (const QJsonValue& d : counts->toObject().value("data").toArray())
        busy.insert(d.toObject().value("id").toInteger(), d.toObject().value("total_count").toInt());
    EXPECT_EQ(busy.value(103), 1);
    EXPECT_EQ(busy.value(105), 1);
    EXPECT_EQ(busy.value(101), 0);

    // The search ignores case here too and finds only "Dammam Mall". The name is served as an
    // object with both languages.
    const auto locations = get(net::ApiRoute::order_fullfillment_locations, {{"page", 1}, {"search", "dammam"}});
    ASSERT_TRUE(locations.has_value());
    const QJsonArray found = locations->toObject().value("data").toArray();
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].toObject().value("name").toObject().value("ar").toString(), QStringLiteral("مول الدمام"));
}

TEST_F(OrdersRoutesTest, ARequestWithoutATokenIsRefused)
{
    // A plain network manager is used because the REST client would add its token to the request.
    QNetworkAccessManager nam;
    QUrl url(backend.baseUrl());
    url.setPath(net::ApiRoutes::location_orders());
    url.setQuery(QStringLiteral("order_type=all"));
    QNetworkReply* reply = nam.get(QNetworkRequest(url));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 401);
    EXPECT_EQ(state.callsTo(QStringLiteral("location_orders")).size(), 1) << "the refused request is still recorded";
}

// A live change pushed through the Pusher-protocol server reaches the app's orders ingest and
// carries an order the slice reads.
TEST_F(OrdersRoutesTest, LiveChangesReachTheOrdersIngestAndDecode)
{
    const qint64 id = state.addOrder(order("processing")).id;
    OrdersBackendState::SubOrder sub;
    sub.source = state.fulfillmentLocations[0];
    sub.destination = state.store;
    sub.items = {item("Bread", 1)};
    const qint64 subId = state.addSubOrder(id, sub).id;

    tavrin::testing::FakePusherServer pusher(QStringLiteral("key"), QStringLiteral("secret"));
    ASSERT_TRUE(pusher.listen());
    QWebSocket socket;
    QList<QJsonObject> frames;
    // The server's greeting is answered with the subscription. Later protocol events, including
    // the pusher_internal ones, also start with "pusher" and are skipped, so the list holds only
    // the pushed changes.
    QObject::connect(&socket, &QWebSocket::textMessageReceived, [&](const QString& text) {
        const QJsonObject f = QJsonDocument::fromJson(text.toUtf8()).object();
        if (f.value("event").toString() == QLatin1String("pusher:connection_established"))
            socket.sendTextMessage(R"({"event":"pusher:subscribe","data":{"channel":"orders-test"}})");
        else if (!f.value("event").toString().startsWith(QLatin1String("pusher")))
            frames << f;
    });
    socket.open(QUrl(pusher.url()));
    // Gives the condition up to 200 rounds of 10 ms, about two seconds. Each round runs an event
    // loop, since the socket's signals could not be delivered during a plain sleep. The last call
    // covers a condition met in the final round.
    auto waitFor = [](const std::function<bool()>& done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            QEventLoop l;
            QTimer::singleShot(10, &l, &QEventLoop::quit);
            l.exec();
        }
        return done();
    };
    // A channel event goes only to subscribers, so nothing may be pushed before the subscription
    // has arrived.
    ASSERT_TRUE(waitFor([&] { return pusher.subscribed().contains(QStringLiteral("orders-test")); }));

    const QString host = backend.baseUrl();
    // The status changes before the payload is built, because the payload carries the order as it
    // is now. The old status is passed separately as "processing".
    state.order(id)->status = QStringLiteral("ready for pickup");
    tavrin::testing::pushOrderChange(pusher, QStringLiteral("orders-test"),
                                     orderChangePayload(state, {QStringLiteral("flutter-order-updated"), false, id, "processing"}, host));
    tavrin::testing::pushOrderChange(pusher, QStringLiteral("orders-test"),
                                     orderChangePayload(state, {QStringLiteral("flutter-suborder-updated"), true, subId, "sub-pending"}, host));
    tavrin::testing::pushOrderChange(pusher, QStringLiteral("orders-test"),
                                     orderChangePayload(state, {QStringLiteral("flutter-order-deleted"), false, id, "ready for pickup"}, host));
    // All three frames must be in before they are checked by index.
    ASSERT_TRUE(waitFor([&] { return frames.size() == 3; }));

    // Notes which of the two methods was called, false for orders and true for sub-orders, so the
    // test can check the routing as well as the content.
    struct Ingest final : realtime::OrdersRealtimeIngest {
        QList<std::pair<bool, QJsonObject>> got;
        void ingestOrder(const QJsonObject& frame) override { got.append({false, frame}); }
        void ingestSubOrder(const QJsonObject& frame) override { got.append({true, frame}); }
    } ingest;
    realtime::RealtimeTargets targets;
    // The router reaches the ingest through this function. The ingest is declared before the
    // router and so outlives it.
    targets.orders = [&ingest]() -> realtime::OrdersRealtimeIngest* { return &ingest; };
    const SystemClock clock;
    const realtime::WebSocketNotificationService router(std::move(targets), clock);
    for (const QJsonObject& f : frames) {
        ASSERT_TRUE(f.value("data").isString()) << "data travels as JSON text";
        router.handleNotification(f);
    }
    ASSERT_EQ(ingest.got.size(), 3);
    // The frame's data is JSON inside a string, so it needs a second parse before its fields can
    // be read.
    auto payloadOf = [](const QJsonObject& frame) { return QJsonDocument::fromJson(frame.value("data").toString().toUtf8()).object(); };

    EXPECT_FALSE(ingest.got[0].first);
    const QJsonObject mainPayload = payloadOf(ingest.got[0].second);
    EXPECT_EQ(mainPayload.value("old_status").toString(), QStringLiteral("processing"));
    const auto mainOrder = decodeMainOrderFrame(mainPayload);
    ASSERT_TRUE(mainOrder.has_value()) << mainOrder.error().toString().toStdString();
    EXPECT_EQ((*mainOrder)->status, QStringLiteral("ready for pickup"));
    // The only order has just become ready for pickup, so the counts sent along must already
    // include the change.
    EXPECT_EQ(mainPayload.value("order_statuses").toObject().value("ready for pickup").toInt(), 1);

    EXPECT_TRUE(ingest.got[1].first);
    // A sub-order is decoded from the "sub_order" object inside the payload, whereas the main
    // order's decoder takes the whole payload.
    const auto subOrder = decodeSubOrderFrame(payloadOf(ingest.got[1].second).value("sub_order"));
    ASSERT_TRUE(subOrder.has_value()) << subOrder.error().toString().toStdString();
    EXPECT_EQ((*subOrder)->id, subId);

    const QJsonObject deletion = payloadOf(ingest.got[2].second);
    // A deletion names the order by id and carries no items, so it must be handled without
    // decoding an order.
    EXPECT_EQ(deletion.value("order_id").toInteger(), id);
    EXPECT_FALSE(deletion.contains("items"));
}

} // namespace
} // namespace tavrin::orders
