// The remote option lists of filter sheets and the sub-order form: which items become options,
// when more pages exist, and the labels the orders slice gives them.
#include "features/orders/data/options/orders_options_fetcher.h"
#include "support/dev_log_capture.h"
#include "support/fake_backend/run_task.h"
#include "support/fake_dio.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;
using dynamic_form::DynamicFilterOption;
using dynamic_form::DynamicFilterRemote;
using dynamic_form::RemoteOptionsPage;
using net::ApiRoute;
using tavrin::testing::FakeDio;
using tavrin::testing::runTask;

namespace {

// The name is a QJsonValue so that one helper can build both plain names and {en, ar} objects.
// Tests that only look at which items came back keep the default name and tell items apart by id.
QJsonObject item(int id, const QJsonValue& name = "Loc")
{
    return {{"id", id}, {"name", name}};
}

// Only the url is set. A test that needs itemsPath or paginationPath sets it on the returned copy,
// so the rest of the source stays at its defaults.
DynamicFilterRemote remoteAt(const QString& url = "/api/options")
{
    DynamicFilterRemote r;
    r.url = url;
    return r;
}

// Runs one fetch to its end on a new FakeDio that answers with the given body, with page 1 and an
// empty search. The whole Result is returned, so a caller that cares about failure checks
// has_value() before it reads the page.
Result<RemoteOptionsPage> page(const QJsonValue& body, DynamicFilterRemote remote = remoteAt())
{
    auto dio = std::make_shared<FakeDio>();
    dio->answer(ApiRoute::order_fullfillment_locations, body);
    return runTask(ordersOptionsFetcher(dio, ApiRoute::order_fullfillment_locations)(std::move(remote), "", 1));
}

// The values are listed in page order, so comparing this list checks the order of the items as
// well as which ones were kept.
QList<int> ids(const RemoteOptionsPage& p)
{
    QList<int> out;
    for (const DynamicFilterOption& o : p.items)
        out << o.value.toInt();
    return out;
}

} // namespace

TEST(OrdersOptionsFetcher, MorePagesFollowTheLinksTheFlagOrThePageNumbers)
{
    // Each pair is a pagination object and the expected hasMore. Page 1 of 2 has more and page 2
    // of 2 has not, but a current_page given as the text "1" is not read as a number, so it
    // promises nothing. Links that are null count the same as links that are absent.
    const std::vector<std::pair<QJsonObject, bool>> cases{
        {{{"current_page", 2}, {"last_page", 2}}, false},
        {{{"current_page", 1}, {"last_page", 2}}, true},
        {{{"current_page", "1"}, {"last_page", 2}}, false},
        {{{"has_more", "true"}}, false}, // a text, not the flag
        {{{"has_more", true}}, true},
        {{{"next_page_url", "https://t1.tenant.test/o?page=2"}}, true},
        {{{"next", "c2"}}, true},
        {{{"next", QJsonValue::Null}, {"next_page_url", QJsonValue::Null}}, false},
        {{}, false},
    };
    for (const auto& [pagination, more] : cases) {
        const QJsonObject body{{"data", QJsonArray{item(1)}}, {"pagination", pagination}};
        const auto r = page(body);
        ASSERT_TRUE(r.has_value());
        // The rows have no names, so the pagination object itself is printed to show which one
        // failed.
        EXPECT_EQ(r->hasMore, more) << QJsonDocument(pagination).toJson().toStdString();
    }
    // Without "pagination" the page numbers may sit on "data" or on the body itself.
    EXPECT_TRUE(page(QJsonObject{{"data", QJsonObject{{"data", QJsonArray{item(1)}}, {"current_page", 1}, {"last_page", 3}}}})->hasMore);
    // Here the list sits directly on "data", so the page numbers stand beside it on the body; 1 of
    // 3 means more.
    EXPECT_TRUE(page(QJsonObject{{"data", QJsonArray{item(1)}}, {"current_page", 1}, {"last_page", 3}})->hasMore);
    // The body holds both objects with opposite flags: false under "meta", true under
    // "pagination". A result of true would mean that the source's own path was passed over.
    DynamicFilterRemote own = remoteAt();
    own.paginationPath = "meta";
    EXPECT_FALSE(page(QJsonObject{{"data", QJsonArray{}}, {"meta", QJsonObject{{"has_more", false}}},
                                  {"pagination", QJsonObject{{"has_more", true}}}},
                      own)->hasMore);
}

TEST(OrdersOptionsFetcher, ItemsComeFromTheSourcePathThenData)
{
    DynamicFilterRemote locations = remoteAt();
    locations.itemsPath = "locations";
    // Every row expects a successful page, even where nothing usable is found. A "locations" that
    // is text falls back to "data". In the nested list the entry "skip" is not an object and is
    // left out, while 4 and 5 on either side of it are kept. A top-level array yields no items.
    const struct {
        const char* name;
        QJsonValue body;
        DynamicFilterRemote remote;
        QList<int> ids;
    } cases[]{
        {"the source's path", QJsonObject{{"locations", QJsonArray{item(1), item(2)}}, {"data", QJsonArray{item(9)}}}, locations, {1, 2}},
        {"data when the path holds no list", QJsonObject{{"locations", "x"}, {"data", QJsonArray{item(3)}}}, locations, {3}},
        {"data inside data", QJsonObject{{"data", QJsonObject{{"data", QJsonArray{item(4), "skip", item(5)}}}}}, remoteAt(), {4, 5}},
        {"nothing", QJsonObject{{"data", QJsonObject{}}}, remoteAt(), {}},
        {"a body that is not an object", QJsonArray{item(1)}, remoteAt(), {}},
    };
    for (const auto& c : cases) {
        const auto r = page(c.body, c.remote);
        // The page is dereferenced on the next line, so a failed fetch has to end the test here.
        ASSERT_TRUE(r.has_value()) << c.name;
        EXPECT_EQ(ids(*r), c.ids) << c.name;
    }
    EXPECT_FALSE(page(QJsonArray{})->hasMore);
}

TEST(OrdersOptionsFetcher, SendsSearchOnlyWhenGivenAndAlwaysThePage)
{
    // The fake is built here instead of through page() because the recorded requests are read from
    // it afterwards. One fetch function serves both calls, so the second also shows that it can be
    // run again with another search and page.
    auto dio = std::make_shared<FakeDio>();
    dio->answer(ApiRoute::order_fullfillment_locations, QJsonObject{{"data", QJsonArray{}}});
    const auto fetch = ordersOptionsFetcher(dio, ApiRoute::order_fullfillment_locations);
    ASSERT_TRUE(runTask(fetch(remoteAt("https://t1.tenant.test/api/branches"), "", 1)).has_value());
    ASSERT_TRUE(runTask(fetch(remoteAt("https://t1.tenant.test/api/branches"), "nor", 3)).has_value());
    ASSERT_EQ(dio->requests.size(), 2u);
    EXPECT_EQ(dio->requests[0].method, net::HttpMethod::get);
    EXPECT_EQ(dio->requests[0].options.url, "https://t1.tenant.test/api/branches");
    // The whole query object is compared, so an empty "search" key sent along with the page would
    // fail this line.
    EXPECT_EQ(dio->requests[0].options.queryParams, (QJsonObject{{"page", 1}}));
    EXPECT_EQ(dio->requests[1].options.queryParams, (QJsonObject{{"page", 3}, {"search", "nor"}}));
}

TEST(OrdersOptionsFetcher, AFailedPageIsAFailureLoggedOnTheOptionsChannel)
{
    auto dio = std::make_shared<FakeDio>();
    dio->refuse(ApiRoute::order_fullfillment_locations,
                RestClientException::connection({"offline", "offline"}, std::nullopt, "down"));
    // The capture exists before the fetch runs, because the failure is logged during the fetch.
    tavrin::testing::DevLogCapture log;
    const auto r = runTask(ordersOptionsFetcher(dio, ApiRoute::order_fullfillment_locations)(remoteAt(), "", 2));
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().icon, FailureIcon::NetworkCheck);
    // Exactly one line is expected, so the same failure must not be reported twice on its way up.
    // The count also guards the index on the next line.
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].startsWith("[options] ")) << log.lines()[0].toStdString();
}

TEST(NormalizeBilingualNames, NameObjectsGiveBothLabels)
{
    // The Arabic label is optional, and nullopt is not the same as an empty text. A name object
    // with one language fills both labels with it: {"en": "South"} gives "South" twice. An empty
    // object has nothing to give, so the label read from name_en stays and the Arabic one stays
    // unset.
    const struct {
        const char* name;
        QJsonObject raw;
        QString en;
        std::optional<QString> ar;
    } cases[]{
        {"both", item(1, QJsonObject{{"en", "North"}, {"ar", "الشمال"}}), "North", "الشمال"},
        {"english only", item(2, QJsonObject{{"en", "South"}}), "South", "South"},
        {"arabic only", item(3, QJsonObject{{"ar", "الغرب"}}), "الغرب", "الغرب"},
        {"empty object keeps the label", QJsonObject{{"id", 4}, {"name_en", "East"}, {"name", QJsonObject{}}}, "East", std::nullopt},
        {"a plain name is left alone", QJsonObject{{"id", 5}, {"name", "Plain"}, {"name_ar", "عادي"}}, "Plain", "عادي"},
    };
    QList<DynamicFilterOption> options;
    for (const auto& c : cases)
        options << DynamicFilterOption::fromRaw(c.raw, "id");
    const auto out = normalizeBilingualNames(options);
    // Results are matched to their inputs by index below, so the list must keep its length and
    // order.
    ASSERT_EQ(out.size(), options.size());
    for (qsizetype i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(out[i].label, cases[i].en);
        EXPECT_EQ(out[i].labelAr, cases[i].ar);
        // Only the labels may change. The value and the raw object must come through as they went
        // in.
        EXPECT_EQ(out[i].value, options[i].value);
        EXPECT_EQ(out[i].raw, options[i].raw);
    }
}

TEST(DriverCountsOptionsFetcher, ANumericCountIsAppendedToBothLabels)
{
    auto dio = std::make_shared<FakeDio>();
    // The three drivers cover a count as a number, a count as text and no count. The first also
    // has a name object, so its name must be resolved into two labels before the count is added to
    // each.
    dio->answer(ApiRoute::location_driver_counts,
                QJsonObject{{"data", QJsonArray{QJsonObject{{"id", 1}, {"name", QJsonObject{{"en", "Sami"}, {"ar", "سامي"}}}, {"total_count", 3}},
                                                QJsonObject{{"id", 2}, {"name", "Ali"}, {"total_count", "3"}},
                                                QJsonObject{{"id", 3}, {"name", "Omar"}}}},
                            {"pagination", QJsonObject{{"has_more", true}}}});
    const auto r = runTask(driverCountsOptionsFetcher(dio, ApiRoute::location_driver_counts)({}, "", 1));
    ASSERT_TRUE(r.has_value());
    ASSERT_EQ(r->items.size(), 3);
    EXPECT_EQ(r->items[0].label, "Sami · 3");
    EXPECT_EQ(r->items[0].labelAr, "سامي · 3");
    EXPECT_EQ(r->items[1].label, "Ali") << "a count given as text is not a count";
    EXPECT_EQ(r->items[2].label, "Omar");
    EXPECT_TRUE(r->hasMore);
}

TEST(OrdersOptionPrefetch, AsksPageOneOfEachRouteWithoutSearch)
{
    net::ApiRoutes::install({{ApiRoute::order_fullfillment_locations, "/api/location/fulfillment-locations"},
                             {ApiRoute::location_driver_counts, "/api/location/drivers/order-counts"}});
    auto dio = std::make_shared<FakeDio>();
    dio->answer(ApiRoute::order_fullfillment_locations, QJsonObject{{"data", QJsonArray{item(7, QJsonObject{{"en", "Depot"}})}}});
    dio->answer(ApiRoute::location_driver_counts, QJsonObject{{"data", QJsonArray{QJsonObject{{"id", 9}, {"name", "Sami"}, {"total_count", 2}}}}});
    // The two calls are bound to different label rules: locations have their name objects
    // resolved, and drivers also get the count, so "Sami" with a total_count of 2 becomes "Sami ·
    // 2".
    const OrdersOptionPrefetch prefetch = ordersOptionPrefetch(dio);

    // Locations are fetched before drivers, and the route checks at the end rely on that order of
    // requests.
    const auto locations = runTask(prefetch.receivingLocations());
    ASSERT_TRUE(locations.has_value());
    ASSERT_EQ(locations->items.size(), 1);
    EXPECT_EQ(locations->items[0].value.toInt(), 7);
    EXPECT_EQ(locations->items[0].label, "Depot");
    const auto drivers = runTask(prefetch.driverCounts());
    ASSERT_TRUE(drivers.has_value());
    ASSERT_EQ(drivers->items.size(), 1);
    EXPECT_EQ(drivers->items[0].label, "Sami · 2");

    ASSERT_EQ(dio->requests.size(), 2u);
    for (const auto& sent : dio->requests) {
        // Comparing the whole object shows that no search key is sent, not even an empty one.
        EXPECT_EQ(sent.options.queryParams, (QJsonObject{{"page", 1}}));
        EXPECT_FALSE(sent.options.url) << "the route's configured path";
    }
    EXPECT_EQ(dio->requests[0].route, ApiRoute::order_fullfillment_locations);
    EXPECT_EQ(dio->requests[1].route, ApiRoute::location_driver_counts);
}
