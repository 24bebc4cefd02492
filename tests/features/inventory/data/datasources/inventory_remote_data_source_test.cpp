// The four calls over the recording delegate: targets, merged queries, bodies and failures.
#include "features/inventory/data/datasources/inventory_remote_data_source.h"
#include "features/inventory/data/repositories/inventory_repository_impl.h"

#include "support/fake_dio.h"

#include <QJsonArray>
#include <QUrlQuery>
#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

namespace tavrin::inventory {
namespace {

using net::ApiRoute;
using tavrin::testing::FakeDio;

// Holds no items but a whole envelope: status, message and a pagination with total, per_page and
// current_page. The list decoder refuses a body without status or pagination, so an empty page
// still has to carry both.
QJsonObject emptyPage()
{
    return {{"status", "success"},
            {"message", QJsonObject{}},
            {"data", QJsonObject{{"items", QJsonArray{}}, {"pagination", QJsonObject{{"total", 0}, {"per_page", 15}, {"current_page", 1}}}}}};
}

// Keeps the data source and the test on the same fake delegate, so an answer queued through dio is
// what source receives and the request source sends can be read back from dio.
class InventoryDataSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The route table is installed through a static call, not held by the fixture. Installing
        // it before each test keeps the expected paths independent of which test ran earlier.
        net::ApiRoutes::install({{ApiRoute::list_stock, QStringLiteral("/api/location/stock")},
                                 {ApiRoute::list_items, QStringLiteral("/api/location/source-items")},
                                 {ApiRoute::stock_filter_lists, QStringLiteral("/api/location/stock/filter-lists")},
                                 {ApiRoute::add_stock, QStringLiteral("/api/location/stock/add")}});
    }
    std::shared_ptr<FakeDio> dio = std::make_shared<FakeDio>();
    // Built from dio, so it has to stay declared after it: members are initialised in declaration
    // order.
    InventoryRemoteDataSource source{dio};
};

TEST(InventoryQueryMerge, JoinsWithAmpersandOrQuestionMark)
{
    // A URL that already has a query takes the new one with its leading "?" turned into "&", so
    // "?page=3" plus "?per_page=15" gives "?page=3&per_page=15". A URL without one takes the query
    // as it stands, even when that is empty or a lone "?".
    struct Case {
        QString url;
        QString query;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"https://t.example/api/stock?page=3", "?search_query=tea&per_page=15", "https://t.example/api/stock?page=3&search_query=tea&per_page=15"},
        {"/api/location/stock", "?per_page=15", "/api/location/stock?per_page=15"},
        {"/api/location/stock", "", "/api/location/stock"},
        {"/api/location/stock", "?", "/api/location/stock?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mergeUrlAndQuery(c.url, c.query), c.expected) << c.url.toStdString() << " + " << c.query.toStdString();
}

TEST(InventoryQueryMerge, ATermHoldingAmpersandOrHashStaysOneValue)
{
    // %26 is an escaped "&" and %23 an escaped "#". Were they decoded while merging, the "&" would
    // split the term into two parameters and the "#" would start a fragment, cutting off per_page.
    const QString merged = mergeUrlAndQuery(QStringLiteral("/s"), QStringLiteral("?search_query=a%26b%23c&per_page=15"));
    // QUrlQuery expects the query without its question mark, hence the +1.
    const QUrlQuery q(merged.mid(merged.indexOf(QLatin1Char('?')) + 1));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("search_query"), QUrl::FullyDecoded), QStringLiteral("a&b#c"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("per_page")), QStringLiteral("15"));
    // Two items, search_query and per_page, show that the escaped "&" did not split the term.
    EXPECT_EQ(q.queryItems().size(), 2);
}

TEST_F(InventoryDataSourceTest, PagesGoToTheirRouteOrToTheNextPageUrl)
{
    // The answer set for list_stock serves both getInventory calls below, the one by route and the
    // one by next page URL.
    dio->answer(ApiRoute::list_stock, emptyPage());
    dio->answer(ApiRoute::list_items, emptyPage());
    // Asserted before last() is dereferenced on the next line, since last() returns a pointer to a
    // recorded request.
    ASSERT_TRUE(QCoro::waitFor(source.getInventory({QStringLiteral("?per_page=15"), std::nullopt})));
    EXPECT_EQ(dio->last(ApiRoute::list_stock)->options.url, QStringLiteral("/api/location/stock?per_page=15"));

    // With a next page URL the route's own path is not used: the page number comes from that URL,
    // and the query is appended with "&". The request is still recorded under list_stock.
    ASSERT_TRUE(QCoro::waitFor(source.getInventory({QStringLiteral("?per_page=15"), QStringLiteral("https://t.example/api/location/stock?page=2")})));
    EXPECT_EQ(dio->last(ApiRoute::list_stock)->options.url, QStringLiteral("https://t.example/api/location/stock?page=2&per_page=15"));

    ASSERT_TRUE(QCoro::waitFor(source.sourceLocationItems({QStringLiteral("?search_query=milk&per_page=15"), std::nullopt})));
    EXPECT_EQ(dio->last(ApiRoute::list_items)->options.url, QStringLiteral("/api/location/source-items?search_query=milk&per_page=15"));
    EXPECT_EQ(dio->last(ApiRoute::list_items)->method, net::HttpMethod::get);
}

TEST_F(InventoryDataSourceTest, AddingSendsIdAndQuantityAsTexts)
{
    // This answer has a message but neither status nor data, and the addition still succeeds,
    // unlike a list call, which needs both.
    dio->answer(ApiRoute::add_stock, QJsonObject{{"message", QJsonObject{{"en", "Added"}, {"ar", "تمت"}}}});
    const auto r = QCoro::waitFor(source.addProduct({QStringLiteral("42"), QStringLiteral("3")}));
    ASSERT_TRUE(r) << r.error().toString().toStdString();
    // The extra parentheses keep the comma inside the braces from being read as a macro argument
    // separator.
    EXPECT_EQ(r->message, (L10nText{QStringLiteral("Added"), QStringLiteral("تمت")}));
    const auto* sent = dio->last(ApiRoute::add_stock);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->method, net::HttpMethod::post);
    EXPECT_EQ(sent->body, (QJsonObject{{"item_id", "42"}, {"quantity", "3"}}));
}

TEST_F(InventoryDataSourceTest, RefusalsAndUndecodableAnswersBecomeFailures)
{
    // Goes through the repository, because that is where an error becomes a Failure with an icon
    // and the exception behind it. It gets a data source of its own over the same fake.
    InventoryRepositoryImpl repository(std::make_shared<InventoryRemoteDataSource>(dio));
    dio->refuse(ApiRoute::list_stock, RestClientException::connection(L10nText{QStringLiteral("offline"), QStringLiteral("offline")}, std::nullopt, QStringLiteral("lost")));
    const auto lost = QCoro::waitFor(repository.getInventory({QStringLiteral("?per_page=15"), std::nullopt}));
    ASSERT_FALSE(lost);
    EXPECT_EQ(lost.error().icon, FailureIcon::NetworkCheck);

    // A refusal by the backend keeps its own message, here checked in Arabic, and must not show
    // the network icon that a lost connection gets.
    dio->refuse(ApiRoute::add_stock,
                RestClientException::customBackend(L10nText{QStringLiteral("Too many"), QStringLiteral("كثير")}, 422, QJsonObject{}));
    const auto refused = QCoro::waitFor(repository.addProduct({QStringLiteral("1"), QStringLiteral("9")}));
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().icon, FailureIcon::NetworkCheck);
    EXPECT_EQ(refused.error().exception.message().ar, QStringLiteral("كثير"));

    // A success status without data cannot be decoded. The caller gets that as a failure of kind
    // WrongResponseType, not as an exception thrown out of waitFor.
    dio->answer(ApiRoute::stock_filter_lists, QJsonObject{{"status", "success"}});
    const auto undecodable = QCoro::waitFor(repository.getFilterLists());
    ASSERT_FALSE(undecodable);
    EXPECT_EQ(undecodable.error().exception.kind(), RestClientException::Kind::WrongResponseType);
}

} // namespace
} // namespace tavrin::inventory
