/*
 * Tests how page requests become query parameters, how paging blocks decode, and how paged calls
 * travel through DioDelegateImpl and the REST client to a fake backend. The model tests work on
 * plain JSON. The client tests build a RestFixture, set a session, install routes, run the
 * coroutine with runTask and then read the recorded requests. ApiRoutes::install is static, so the
 * routes must be in place before a call is made.
 */
#include "core/networking/paging/pagination_models.h"
#include "core/networking/dio_delegate.h"
#include "net_test_support.h"
#include "support/fake_backend/run_task.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace tavrin;
using namespace tavrin::net;
using namespace tavrin::testing;

namespace {
FakeResponse ok(const RecordedRequest&) { return FakeResponse::json(QJsonObject{}); }
QJsonObject parse(const char* json) { return QJsonDocument::fromJson(json).object(); }
} // namespace

TEST(PageRequest, QueryParameters)
{
    EXPECT_EQ(PageRequest::first().toQueryParams(), parse(R"({"per_page":15,"page":1})"));

    // The empty text, the empty array and the null are dropped. Of four filters just "branch" is
    // left, and its 3 stays a number instead of turning into text.
    PageRequest r = PageRequest::first(parse(R"({"status":"","tags":[],"none":null,"branch":3})"), 20, QStringLiteral("tea"));
    EXPECT_EQ(r.toQueryParams(), parse(R"({"per_page":20,"search":"tea","branch":3,"page":1})"));
    EXPECT_TRUE(r.toQueryParams().value(QLatin1String("branch")).isDouble());

    // A cursor takes the place of the page number: no "page" key is sent, and the request does not
    // count as a first page.
    PageRequest c;
    c.cursor = QStringLiteral("abc");
    EXPECT_EQ(c.toQueryParams(), parse(R"({"per_page":15,"cursor":"abc"})"));
    EXPECT_FALSE(c.isFirstPage());
    EXPECT_TRUE(PageRequest{}.isFirstPage());
    // copyWith replaces the filters outright: "branch" is gone, not merged with "x".
    EXPECT_EQ(r.copyWith(parse(R"({"x":1})")).filters, parse(R"({"x":1})"));
}

TEST(PaginationModels, DecodeStrictlyAndEncodeWithoutNones)
{
    QString err;
    const auto page = PaginationModel::fromJson(
        parse(R"({"total":40,"per_page":15,"current_page":1,"next_page_url":"https://t1.tenant.test/x?page=2","prev_page_url":null,"from":1,"to":15})"),
        &err);
    ASSERT_TRUE(page) << err.toStdString();
    EXPECT_TRUE(page->hasMore());
    EXPECT_EQ(page->currentPage(), 1);
    EXPECT_FALSE(page->toJson().contains(QLatin1String("prev_page_url")));
    // Decoding the model's own output gives an equal model, so leaving out the null prev_page_url
    // loses nothing.
    EXPECT_EQ(PaginationModel::fromJson(page->toJson()), page);

    EXPECT_FALSE(PaginationModel::fromJson(parse(R"({"per_page":15,"current_page":1})"), &err));
    // A number sent as text is refused, not converted.
    EXPECT_FALSE(PaginationModel::fromJson(parse(R"({"total":"40","per_page":15,"current_page":1})")));
    // Whole numbers past the field's range are decoding failures, not wrapped values.
    EXPECT_FALSE(PaginationModel::fromJson(parse(R"({"total":9223372036854775808,"per_page":15,"current_page":1})")));
    // 4294967311 is 2^32 + 15. Cut to 32 bits it would become 15, a believable page size, so the
    // decoder has to check the range before it narrows the value.
    EXPECT_FALSE(PaginationModel::fromJson(parse(R"({"total":40,"per_page":4294967311,"current_page":1})")));

    const auto last = PaginationModel::fromJson(parse(R"({"total":3,"per_page":15,"current_page":1,"next_page_url":null})"));
    ASSERT_TRUE(last);
    EXPECT_FALSE(last->hasMore());

    const auto cursor = CursorPaginationModel::fromJson(parse(R"({"per_page":10,"next_cursor":"n1","has_more_pages":true})"));
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->nextCursor(), QStringLiteral("n1"));
    // A cursor block may lack its total, which then stays nullopt, but per_page alone is not
    // enough to decode.
    EXPECT_EQ(cursor->total, std::nullopt);
    EXPECT_FALSE(CursorPaginationModel::fromJson(parse(R"({"per_page":10})")));
}

TEST(RestClientPaging, RequestsPagesByNumberOrUrl)
{
    RestFixture f;
    f.session.set(sessionView(QStringLiteral("t1"), 4));
    f.backend.routePrefix("GET", "/", ok);
    f.backend.routePrefix("POST", "/", ok);
    f.dio->setLocationToken(QStringLiteral("L1"));
    ApiRoutes::install({{ApiRoute::location_orders, QStringLiteral("/orders")}, {ApiRoute::tasks_user_list, QStringLiteral("/roster")}});
    DioDelegateImpl api(f.client);
    auto send = [&](HttpMethod method, ApiRoute route, RequestOptions o) {
        return runTask(api.send<QJsonValue>(method, route, std::move(o)));
    };

    ASSERT_TRUE(runTask(api.getPaged<QJsonValue>(ApiRoute::location_orders, PageRequest::first())));
    // Page 3 is given twice, in the field and in the URL's own query. The request must carry it
    // once, while the search and status, which the URL lacks, are still added.
    PageRequest third = PageRequest::first(parse(R"({"status":"new"})"), 15, QStringLiteral("tea"));
    third.page = 3;
    third.url = QStringLiteral("https://t1.tenant.test/orders?page=3");
    ASSERT_TRUE(runTask(api.getPaged<QJsonValue>(ApiRoute::location_orders, third)));
    ASSERT_TRUE(send(HttpMethod::post, ApiRoute::tasks_user_list,
                     DioDelegate::pagedPost(PageRequest::first({}, 15, QStringLiteral("ali")), {})));
    // With a URL set, the search travels in the query and the body holds just the injected tenant
    // and location. The call before it has no URL, so its paging values go in the body and its
    // query is empty.
    ASSERT_TRUE(send(HttpMethod::post, ApiRoute::tasks_user_list, DioDelegate::pagedPost(third, {})));

    const auto& reqs = f.backend.requests();
    ASSERT_EQ(reqs.size(), 4);
    EXPECT_EQ(reqs[0].query().queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
    EXPECT_EQ(reqs[0].query().queryItemValue(QStringLiteral("per_page")), QStringLiteral("15"));

    const QUrlQuery q1 = reqs[1].query();
    EXPECT_EQ(q1.allQueryItemValues(QStringLiteral("page")), QStringList{"3"}) << "the URL's own page, not a second";
    EXPECT_EQ(q1.queryItemValue(QStringLiteral("search")), QStringLiteral("tea"));
    EXPECT_EQ(q1.queryItemValue(QStringLiteral("status")), QStringLiteral("new"));

    EXPECT_EQ(reqs[2].path, QStringLiteral("/roster"));
    EXPECT_TRUE(reqs[2].rawQuery.isEmpty());
    EXPECT_EQ(reqs[2].json(), parse(R"({"per_page":15,"page":1,"search":"ali","tenant":"t1","location_id":4})"));
    // The location token is sent although the test sets no device mode on the manager.
    EXPECT_EQ(reqs[2].header("authorization"), "Bearer L1");

    EXPECT_EQ(reqs[3].json(), parse(R"({"tenant":"t1","location_id":4})"));
    EXPECT_EQ(reqs[3].query().queryItemValue(QStringLiteral("search")), QStringLiteral("tea"));
}

TEST(RestClientPaging, NextPageUrlOnAnotherHostIsNotFollowed)
{
    RestFixture f;
    // This second backend listens and would answer. The host map leads the foreign name to it, and
    // build() makes a client that knows the mapping, so an empty request list means the call was
    // refused and not that the host could not be reached.
    FakeBackend evil;
    ASSERT_TRUE(evil.listen());
    f.config.hostMap.add(QStringLiteral("evil.example"), QStringLiteral("127.0.0.1:%1").arg(evil.port()));
    f.build();
    f.session.set(sessionView(QStringLiteral("t1"), 4));
    f.dio->setUserToken(QStringLiteral("SECRET"));
    evil.routePrefix("GET", "/", ok);
    ApiRoutes::install({{ApiRoute::location_orders, QStringLiteral("/orders")}});
    DioDelegateImpl api(f.client);
    PageRequest next;
    next.page = 2;
    next.url = QStringLiteral("https://evil.example/orders?page=2");
    const auto r = runTask(api.getPaged<QJsonValue>(ApiRoute::location_orders, next));
    ASSERT_FALSE(r) << "followed a foreign next-page URL";
    EXPECT_EQ(r.error().exception.message(), getFailure(FailureStrings::SERVER_ERROR));
    EXPECT_TRUE(evil.requests().isEmpty());
}
