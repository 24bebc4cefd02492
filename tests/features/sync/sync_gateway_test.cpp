// The gateway client: envelopes, query texts, tokens and the idempotency header.
#include "sync_test_support.h"

using namespace tavrin;
using namespace tavrin::sync;
using namespace tavrin::sync::testing;

TEST(SyncGateway, QueryTextsArePercentEncodedInOrder)
{
    EXPECT_EQ(SyncRemoteDataSource::buildQuery(QStringLiteral("/sync"), {{QStringLiteral("limit"), QStringLiteral("1000")}}),
              QStringLiteral("/sync?limit=1000"));
    // A space becomes %20 and a literal plus %2B, so neither can be taken for the other. The
    // characters &, = and # are escaped too, or they would split or cut off the query. Arabic
    // letters go out as their UTF-8 bytes, two for each letter here: س is %D8%B3. The parameters
    // keep the order they were given in.
    EXPECT_EQ(SyncRemoteDataSource::buildQuery(QStringLiteral("/customers"),
                                               {{QStringLiteral("search"), QStringLiteral("a b&c=d#e+f سارة")},
                                                {QStringLiteral("per_page"), QStringLiteral("100")}}),
              QStringLiteral("/customers?search=a%20b%26c%3Dd%23e%2Bf%20%D8%B3%D8%A7%D8%B1%D8%A9&per_page=100"));
    // These four are unreserved in a URL and must stay as they are.
    EXPECT_EQ(SyncRemoteDataSource::buildQuery(QStringLiteral("/p"), {{QStringLiteral("k"), QStringLiteral("-._~")}}),
              QStringLiteral("/p?k=-._~"));
}

TEST(SyncGateway, RequestsCarryTheEnvelopeTokenAndKey)
{
    SyncFixture f;
    ASSERT_TRUE(runTask(f.remote->fetchChanges(std::nullopt)));
    // A sync id is opaque text and may hold characters that mean something in a query, so this one
    // carries +, / and =. It must come back unchanged once decoded.
    ASSERT_TRUE(runTask(f.remote->fetchChanges(QStringLiteral("a+b/c="))));
    ASSERT_TRUE(runTask(f.remote->fetchBootstrapBatch(std::nullopt, 100, QStringLiteral("/items"),
                                                      QStringList{"categories", "items", "customers"})));
    ASSERT_TRUE(runTask(f.remote->pushOperation(QStringLiteral("PAT-1"), QStringLiteral("key-1"),
                                                obj(R"({"payload":[{"operation":"create","entity":"customer","customer":{"full_name":"A"}}]})"),
                                                QStringLiteral("/syncCustomers"))));
    ASSERT_TRUE(runTask(f.remote->pushOperation(std::nullopt, QStringLiteral("key-2"),
                                                obj(R"({"payload":[{"operation":"create","entity":"customer","customer":{"full_name":"B"}}]})"),
                                                QStringLiteral("/syncCustomers"))));

    const auto& calls = f.gateway->calls;
    // The gateway records calls in the order they were made, so the indexes below follow the five
    // requests above.
    ASSERT_EQ(calls.size(), 5);
    // With no sync id yet, the parameter is left out altogether rather than sent empty.
    EXPECT_EQ(calls[0].rawQuery, QStringLiteral("/sync?limit=1000"));
    // The method meant for the backend travels inside the envelope, and a get carries no data key
    // at all.
    EXPECT_EQ(calls[0].envelope.value("method").toString(), QStringLiteral("get"));
    EXPECT_FALSE(calls[0].envelope.contains(QLatin1String("data")));
    EXPECT_EQ(calls[0].envelope.value("tenant").toString(), QStringLiteral("t1"));
    EXPECT_EQ(calls[0].envelope.value("location_id").toVariant().toString(), QStringLiteral("4"));
    EXPECT_EQ(calls[0].bearer, QStringLiteral("LOC-TOKEN"));
    EXPECT_EQ(calls[1].query.queryItemValue(QStringLiteral("last_sync_id"), QUrl::FullyDecoded), QStringLiteral("a+b/c="));
    // The table list is sent as one JSON array in a single parameter: %5B%22 is the opening
    // bracket and quote, %2C the comma.
    EXPECT_EQ(calls[2].rawQuery, QStringLiteral("/items?per_page=100&sync-tables=%5B%22categories%22%2C%22items%22%2C%22customers%22%5D"));
    EXPECT_EQ(calls[3].envelope.value("method").toString(), QStringLiteral("post"));
    EXPECT_EQ(calls[3].data.value("payload").toArray().size(), 1);
    EXPECT_EQ(calls[3].idempotencyKey, "key-1");
    // A token passed with the operation takes the place of the location token for that request
    // only. The next push passes none and falls back.
    EXPECT_EQ(calls[3].bearer, QStringLiteral("PAT-1"));
    EXPECT_EQ(calls[4].bearer, QStringLiteral("LOC-TOKEN")) << "no open session: the location token";
}

TEST(SyncGateway, OddBodiesAndSearchShapes)
{
    SyncFixture f;
    f.backend.replaceRoute("POST", f.gateway->pullPath, [](const tavrin::testing::RecordedRequest& r) {
        // Reads are all posted to one path with the real query in the body, so the stub chooses
        // its answer from that text. The bootstrap request for /items matches none of the cases
        // and gets the bare array at the end.
        const QString q = r.json().value("query").toString();
        if (q.startsWith(QLatin1String("/sync")))
            return tavrin::testing::FakeResponse::json(QJsonArray{1, 2});
        if (q.contains(QLatin1String("search=null")))
            return tavrin::testing::FakeResponse::json(obj(R"({"data":{"customers":null}})"));
        if (q.contains(QLatin1String("search=list")))
            return tavrin::testing::FakeResponse::json(obj(R"({"data":[{"id":1},{"id":2}]})"));
        return tavrin::testing::FakeResponse::json(QJsonArray{});
    });
    const auto page = runTask(f.remote->fetchChanges(QStringLiteral("5")));
    ASSERT_TRUE(page);
    // A bare array in place of a change page is read as an empty last page: no items and nothing
    // more to fetch.
    EXPECT_FALSE(page->value("has_more").toBool());
    EXPECT_TRUE(page->value("data").toObject().value("items").toArray().isEmpty());
    // A null customer list counts as no matches, and a list placed directly under data is accepted
    // like one under data.customers.
    EXPECT_TRUE(runTask(f.remote->searchCustomers(QStringLiteral("null")))->isEmpty());
    EXPECT_EQ(runTask(f.remote->searchCustomers(QStringLiteral("list")))->size(), 2);
    // A bootstrap is stricter than the change feed: the same kind of bare array is an error here,
    // not an empty page.
    EXPECT_FALSE(runTask(f.remote->fetchBootstrapBatch(std::nullopt, 10, QStringLiteral("/items"), std::nullopt)))
        << "a bootstrap page that is not an object fails";
}

// A real backend keeps one order per uuid: the gateway refuses a second sale with a taken uuid
// as its validation does, and still answers a repeated key with the first sale.
TEST(SyncGateway, ARepeatedOrderUuidIsRefusedAsTheBackendRefusesIt)
{
    SyncFixture f;
    // Each body has the same uuid and one order line. Only the total differs, so the stored total
    // tells which sale was kept.
    auto sale = [](const char* total) {
        return obj(QStringLiteral(R"({"payload":[{"operation":"create","entity":"order","order":{"uuid":"20260115-S4-DEV1-000001","total_price":%1},"order_lines":[{"item_id":101}],"payment_tenders":[]}]})")
                       .arg(QLatin1String(total))
                       .toUtf8()
                       .constData());
    };
    const auto first = runTask(f.remote->pushOperation(std::nullopt, QStringLiteral("key-1"), sale("10"), QStringLiteral("/syncOrders")));
    ASSERT_TRUE(first);
    // The same key with the same body stands for a retry after a lost answer. The key has to be
    // looked up before the uuid is checked, or the retry would be refused as a duplicate of
    // itself.
    const auto replay = runTask(f.remote->pushOperation(std::nullopt, QStringLiteral("key-1"), sale("10"), QStringLiteral("/syncOrders")));
    ASSERT_TRUE(replay);
    EXPECT_EQ(*replay, *first);

    // A new key makes this a different sale, so the uuid already in use now counts against it.
    const auto other = runTask(f.remote->pushOperation(std::nullopt, QStringLiteral("key-2"), sale("99"), QStringLiteral("/syncOrders")));
    ASSERT_FALSE(other);
    EXPECT_EQ(other.error().exception.statusCode(), 422);
    ASSERT_TRUE(other.error().errorBody);
    EXPECT_EQ(other.error().errorBody->value("message").toString(), QStringLiteral("The uuid has already been taken."));
    EXPECT_EQ(other.error().errorBody->value("errors").toObject().value("uuid").toArray(),
              QJsonArray{QStringLiteral("The uuid has already been taken.")});
    ASSERT_EQ(f.gateway->orders.size(), 1);
    // The uuid is listed once, for the second key. The replay leaves no entry, which lets other
    // tests take an empty list to mean that no sale was refused.
    EXPECT_EQ(f.gateway->refusedUuids, QStringList{QStringLiteral("20260115-S4-DEV1-000001")});
    EXPECT_EQ(f.gateway->orders.first().value("total_price").toInt(), 10) << "the first sale stays as it was";
    // Line ids start at 1 and the first sale has one line, so the next id is 2. A replay or
    // refusal that used up an id would make it 3 or more.
    EXPECT_EQ(f.gateway->nextLineId, 2) << "the refused sale took no line id";
}
