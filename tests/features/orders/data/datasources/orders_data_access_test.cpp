// The orders data access: what each operation sends, how the list request is built, what the
// development log shows, and that every failure reaches the caller as a Failure.
#include "features/orders/data/datasources/orders_config_remote_data_source.h"
#include "features/orders/data/datasources/orders_remote_data_source.h"
#include "features/orders/data/repositories/orders_config_repository_impl.h"
#include "features/orders/data/repositories/orders_repository_impl.h"
#include "support/dev_log_capture.h"
#include "support/fake_backend/run_task.h"
#include "support/fake_dio.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;
using tavrin::testing::DevLogCapture;
using tavrin::testing::FakeDio;
using tavrin::testing::runTask;
using net::ApiRoute;
using Kind = RestClientException::Kind;

namespace {

// Text that is not a JSON object gives an empty object and no error, so a typo in a test's literal
// shows up as a missing body.
QJsonObject parse(const char* json) { return QJsonDocument::fromJson(json).object(); }

// One order body serves the update, detail and list replies. Where the decoded orders differ
// between those calls, the difference therefore comes from the operation and not from the data.
QJsonObject mainOrder(qint64 id)
{
    return QJsonObject{
        {"order_id", id},
        {"status", "pending"},
        {"localized_status", QJsonObject{{"en", "Pending"}, {"ar", "قيد الانتظار"}}},
        {"created_at", "2026-03-01T10:00:00Z"},
        {"updated_at", "2026-03-01T10:05:00Z"},
        {"items", QJsonArray{}},
        {"customer", QJsonObject{{"id", 5}, {"full_name", "Mona"}}},
        {"responsible_location", QJsonObject{{"name", QJsonObject{{"en", "Main"}}}, {"code", "L1"}}},
        {"pickup_location", QJsonObject{{"name", QJsonObject{{"en", "Front"}}}, {"code", "L1"}}},
        {"localized_payment_method", QJsonObject{}},
        {"localized_shipping_method", QJsonObject{}},
        {"send_to_pos", 0},
        {"delivery_time_slot", QJsonObject{}},
        {"sub_orders", QJsonArray{}},
        {"order_type", "order"},
    };
}

// The reply shared by the operations that change an order: a text in both languages, the order as
// it now stands, and fresh counts per status. AnswersArriveDecoded checks that the order and the
// counts come through.
QJsonObject updateReply(qint64 id)
{
    return {{"status", "success"}, {"message", QJsonObject{{"en", "Done"}, {"ar", "تم"}}}, {"order", mainOrder(id)},
            {"order_statuses", QJsonObject{{"pending", 2}}}};
}

// The pagination object may be empty; the page still decodes, as the list tests rely on.
QJsonObject listReply()
{
    return {{"status", "success"}, {"orders", QJsonArray{mainOrder(1)}}, {"pagination", QJsonObject{}}};
}

// The next address is an explicit null, which ends the list. The "status" entry matters:
// FailuresKeepTheirKindAndIcon sends a body without it and expects a Failure.
QJsonObject driversReply()
{
    return {{"status", "success"},
            {"data", QJsonArray{QJsonObject{{"id", 3}, {"name", "Sami"}}}},
            {"pagination", QJsonObject{{"next_page_url", QJsonValue::Null}}}};
}

// The tests run through the real repository and data source, and only the HTTP client is faked.
// The members build on one another in declaration order, dio, then remote, then repository, so
// they cannot be reordered freely.
struct Harness {
    std::shared_ptr<FakeDio> dio = std::make_shared<FakeDio>();
    std::shared_ptr<OrdersRemoteDataSourceImpl> remote = std::make_shared<OrdersRemoteDataSourceImpl>(dio);
    OrdersRepositoryImpl repository{remote};

    Harness()
    {
        // Installed through a static call, so the paths do not belong to one Harness. The trace
        // tests compare log lines with these texts; the request tests identify a call by its
        // ApiRoute value, so routes that appear in no expected label need no entry here.
        net::ApiRoutes::install({
            {ApiRoute::location_orders, "/api/location/orders"},
            {ApiRoute::location_order_details, "/api/location/orders/details"},
            {ApiRoute::location_order_complete, "/api/location/orders/complete"},
            {ApiRoute::location_sub_order_create, "/api/location/sub-orders/create"},
        });
    }
};

// Sends the parameters through the whole stack and returns the query that reached the client, so
// the tests check the final form and not an intermediate one.
QJsonObject queryOf(const FetchOrdersParams& params)
{
    Harness h;
    h.dio->answer(ApiRoute::location_orders, listReply());
    const auto page = runTask(h.repository.fetchOrders(params));
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
    // function that returns one. The streamed text is evaluated only on failure, so error() is not
    // touched on a good page.
    EXPECT_TRUE(page.has_value()) << page.error().exception.cause().toStdString();
    const auto* sent = h.dio->last(ApiRoute::location_orders);
    EXPECT_NE(sent, nullptr);
    // With no request recorded the query is empty, and the caller's comparison fails instead of a
    // null pointer being read.
    return sent ? sent->options.queryParams : QJsonObject{};
}

} // namespace

TEST(OrdersListRequest, QueryCarriesTypeStatusesAsJsonListKeysAndOnlyFilledFilters)
{
    FetchOrdersParams p;
    p.type = "order";
    // Covers each treatment of a filter value: the status list, a list under another key, an empty
    // text, a null, an empty list and a plain text.
    p.filters = {
        {"status", QVariantList{"pending", "placed"}},
        {"filters[branch]", QVariantList{3, 4}},
        {"filters[note]", QString()},
        {"filters[driver]", QVariant()},
        {"filters[tags]", QVariantList{}},
        {"filters[city]", "Riyadh"},
    };
    const QJsonObject q = queryOf(p);
    // Comparing the whole object also catches keys that should not be there. Six filters become
    // three entries: the statuses are packed as JSON text into one value, the branch list gains a
    // "[]" suffix and stays an array, the city passes unchanged, and the three empty ones vanish.
    EXPECT_EQ(q, (QJsonObject{{"per_page", 15},
                              {"order_type", "order"},
                              {"status", R"({"status":["pending","placed"]})"},
                              {"filters[branch][]", QJsonArray{3, 4}},
                              {"filters[city]", "Riyadh"}}))
        << QJsonDocument(q).toJson().toStdString();
}

TEST(OrdersListRequest, CursorsAndStatusShapes)
{
    struct Case {
        const char* name;
        FetchOrdersParams params;
        QStringList present;
        QStringList absent;
    };
    // The two optional texts are the order cursor and the sub-order cursor, followed by the search
    // text and the filters.
    FetchOrdersParams all{"all", QString("o-9"), QString("s-4"), "tea", {}};
    FetchOrdersParams first{"all", std::nullopt, std::nullopt, "", {}};
    // Statuses are sent only when given as a non-empty list. A bare text and an empty list both
    // leave the key out, and the request still succeeds.
    FetchOrdersParams statusText{"order", std::nullopt, std::nullopt, "", {{"status", "pending"}}};
    FetchOrdersParams statusEmpty{"order", std::nullopt, std::nullopt, "", {{"status", QVariantList{}}}};
    const std::vector<Case> cases{
        {"both cursors on a later page", all, {"orders_cursor", "sub_orders_cursor", "search"}, {"cursor", "page"}},
        {"none on a first page", first, {"order_type"}, {"orders_cursor", "sub_orders_cursor", "search", "page"}},
        {"a status text adds nothing", statusText, {"order_type"}, {"status", "status[]"}},
        {"an empty status list adds nothing", statusEmpty, {"order_type"}, {"status", "status[]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const net::PageRequest r = toPageRequest(c.params);
        EXPECT_EQ(r.perPage, 15);
        // The list has two cursors, one for orders and one for sub-orders, so neither fits the
        // request's single page, cursor or url. They travel among the filters instead, as the last
        // two checks show.
        EXPECT_FALSE(r.page || r.cursor || r.url);
        const QJsonObject q = queryOf(c.params);
        for (const QString& k : c.present)
            EXPECT_TRUE(q.contains(k)) << k.toStdString();
        // Absent keys are checked as well as present ones, since a cursor sent on a first page, or
        // an empty search, would not show up otherwise.
        for (const QString& k : c.absent)
            EXPECT_FALSE(q.contains(k)) << k.toStdString();
    }
    EXPECT_EQ(toPageRequest(all).filters.value("orders_cursor"), "o-9");
    EXPECT_EQ(toPageRequest(all).filters.value("sub_orders_cursor"), "s-4");
}

// Each operation: its route, method and what it sent.
TEST(OrdersRemoteDataSource, EachOperationSendsItsRouteMethodAndPayload)
{
    Harness h;
    // These eight operations decode the same update model, so one reply serves them all; details
    // and drivers need shapes of their own. The reply names order 12 even for calls about
    // sub-order 31, because this test looks at requests and not at results.
    for (ApiRoute r : {ApiRoute::location_order_item_availability, ApiRoute::location_sub_order_create,
                       ApiRoute::location_order_set_ready, ApiRoute::location_sub_set_ready,
                       ApiRoute::location_order_complete, ApiRoute::location_order_resend_otp,
                       ApiRoute::location_order_return, ApiRoute::location_sub_order_assign})
        h.dio->answer(r, updateReply(12));
    h.dio->answer(ApiRoute::location_order_details, QJsonObject{{"data", mainOrder(12)}});
    h.dio->answer(ApiRoute::location_drivers, driversReply());

    const QJsonArray items{QJsonObject{{"item_id", 1}, {"quantity", 2}}};
    struct Case {
        const char* name;
        // Stored here and run later in the loop, so that the requests made by one call can be
        // counted. The lambdas capture by reference, and what they use is declared before the
        // table and outlives it.
        std::function<bool()> call;
        ApiRoute route;
        net::HttpMethod method;
        QJsonObject payload; // the body of a POST, the query of a GET
    };
    // The calls return different result types. Reducing each to a bool lets them share one
    // std::function signature.
    auto ok = [](const auto& r) { return r.has_value(); };
    // Two drafts that differ in receiver and driver: the first has no driver, the second has
    // driver 9.
    SubOrderDraftParams draft{4, 5, std::nullopt, items};
    SubOrderDraftParams driven{4, 6, 9, items};
    // Details that are easy to break: the drivers request names page 1 itself, unlike the orders
    // list, and the two "ready" calls differ in both route and key, "order_id" against
    // "sub_order_id".
    const std::vector<Case> cases{
        {"detail", [&] { return ok(runTask(h.repository.fetchOrderDetail(12, "sub_order"))); },
         ApiRoute::location_order_details, net::HttpMethod::get, {{"order_id", 12}, {"order_type", "sub_order"}}},
        {"drivers", [&] { return ok(runTask(h.repository.fetchDrivers(net::PageRequest::first({}, 15, "sa")))); },
         ApiRoute::location_drivers, net::HttpMethod::get, {{"per_page", 15}, {"search", "sa"}, {"page", 1}}},
        {"availability",
         [&] { return ok(runTask(h.repository.confirmAvailability({12, "partial_available", items}))); },
         ApiRoute::location_order_item_availability, net::HttpMethod::post,
         {{"order_id", 12}, {"availability", "partial_available"}, {"items", items}}},
        {"split", [&] { return ok(runTask(h.repository.createSubOrders({12, {draft, driven}}))); },
         ApiRoute::location_sub_order_create, net::HttpMethod::post,
         {{"order_id", 12},
          {"sub_orders", QJsonArray{QJsonObject{{"responsible_location_id", 4}, {"receiver_location_id", 5}, {"items", items}},
                                    QJsonObject{{"responsible_location_id", 4}, {"receiver_location_id", 6},
                                                {"driver_id", 9}, {"items", items}}}}}},
        {"ready", [&] { return ok(runTask(h.repository.setOrderReady(12))); }, ApiRoute::location_order_set_ready,
         net::HttpMethod::post, {{"order_id", 12}}},
        {"sub ready", [&] { return ok(runTask(h.repository.setSubOrderReady(31))); }, ApiRoute::location_sub_set_ready,
         net::HttpMethod::post, {{"sub_order_id", 31}}},
        {"complete", [&] { return ok(runTask(h.repository.completeOrder({12, "4821"}))); },
         ApiRoute::location_order_complete, net::HttpMethod::post, {{"order_id", 12}, {"otp", "4821"}}},
        {"resend", [&] { return ok(runTask(h.repository.resendOtp(12))); }, ApiRoute::location_order_resend_otp,
         net::HttpMethod::post, {{"order_id", 12}}},
        {"return", [&] { return ok(runTask(h.repository.returnOrder(12))); }, ApiRoute::location_order_return,
         net::HttpMethod::post, {{"order_id", 12}}},
        {"assign", [&] { return ok(runTask(h.repository.assignSubOrderDriver({{{"sub_order_id", 31}, {"driver_id", 9}}}))); },
         ApiRoute::location_sub_order_assign, net::HttpMethod::post, {{"sub_order_id", 31}, {"driver_id", 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The client keeps its requests across cases, so the count is taken before each call.
        // Exactly one more is required; otherwise back() could be a request of an earlier case and
        // the checks below would judge the wrong one.
        const size_t before = h.dio->requests.size();
        EXPECT_TRUE(c.call()) << (h.dio->requests.empty() ? std::string() : std::to_string(int(h.dio->requests.back().route)));
        ASSERT_EQ(h.dio->requests.size(), before + 1);
        const FakeDio::Request& sent = h.dio->requests.back();
        EXPECT_EQ(sent.route, c.route);
        EXPECT_EQ(sent.method, c.method);
        // A GET carries its values in the query and a POST in the body, so one payload field
        // serves both.
        EXPECT_EQ(c.method == net::HttpMethod::get ? sent.options.queryParams : sent.body, c.payload);
        EXPECT_FALSE(sent.options.url) << "the route's own path";
        // No payload in the table contains the user's own location; the request asks for it
        // through this flag, so an operation that forgets the flag fails here.
        EXPECT_TRUE(sent.options.injectLocationId);
    }
    // The draft without a driver has no "driver_id" at all, not a null.
    const QJsonObject firstDraft = h.dio->last(ApiRoute::location_sub_order_create)->body.value("sub_orders")[0].toObject();
    EXPECT_FALSE(firstDraft.contains("driver_id"));
}

TEST(OrdersRemoteDataSource, AnswersArriveDecoded)
{
    Harness h;
    h.dio->answer(ApiRoute::location_order_set_ready, updateReply(12));
    h.dio->answer(ApiRoute::location_order_details, QJsonObject{{"data", mainOrder(12)}});
    h.dio->answer(ApiRoute::location_orders, listReply());

    const auto update = runTask(h.repository.setOrderReady(12));
    ASSERT_TRUE(update.has_value()) << update.error().toString().toStdString();
    // Checked separately, since an update can succeed without an order and the next lines
    // dereference it.
    ASSERT_TRUE(update->order);
    EXPECT_EQ(update->order->id, 12);
    EXPECT_TRUE(update->order->full);
    // The "order_statuses" object of the reply arrives as typed counts, here 2 pending.
    EXPECT_EQ(update->orderStatusCounts, (StatusCounts{{"pending", 2}}));

    const auto detail = runTask(h.repository.fetchOrderDetail(12, "order"));
    ASSERT_TRUE(detail.has_value());
    ASSERT_TRUE(detail->order);
    EXPECT_TRUE(detail->order->full);

    const auto page = runTask(h.repository.fetchOrders({"order", std::nullopt, std::nullopt, "", {}}));
    ASSERT_TRUE(page.has_value());
    ASSERT_EQ(page->orders.size(), 1u);
    // The list's order is built from the same body as the two above, yet it is not marked full.
    // Orders from an update or a detail call are, so the flag tells a list entry from a completely
    // loaded order.
    EXPECT_FALSE(page->orders[0]->full);
}

TEST(OrdersRepository, FailuresKeepTheirKindAndIcon)
{
    Harness h;
    // Two failures of different kinds: one that never got an answer, and one in which the backend
    // replied 422 with a message of its own.
    const RestClientException offline = RestClientException::connection({"Check your Internet Connection", "تحقق"}, std::nullopt, "timeout");
    const RestClientException refused = RestClientException::customBackend({"Order is closed", "الطلب مغلق"}, 422, parse(R"({"message":"closed"})"));
    h.dio->refuse(ApiRoute::location_order_set_ready, offline);
    h.dio->refuse(ApiRoute::location_order_return, refused);
    // The next three replies arrive as successes at the HTTP level but have the wrong shape, so
    // the failure has to come from decoding.
    h.dio->answer(ApiRoute::location_orders, QJsonArray{mainOrder(1)});
    h.dio->answer(ApiRoute::location_order_resend_otp, QJsonArray{});
    h.dio->answer(ApiRoute::location_drivers, QJsonObject{{"data", QJsonArray{}}}); // no "status"

    const auto a = runTask(h.repository.setOrderReady(1));
    ASSERT_FALSE(a.has_value());
    // The repository's result must equal the failure built directly from the exception, so
    // wrapping may neither lose nor add anything.
    EXPECT_EQ(a.error(), Failure::ofRemoteCall(offline)) << "passes unchanged";
    EXPECT_EQ(a.error().icon, FailureIcon::NetworkCheck);

    const auto b = runTask(h.repository.returnOrder(1));
    ASSERT_FALSE(b.has_value());
    // The backend's own text survives in both languages, and the icon differs from the offline
    // case above.
    EXPECT_EQ(b.error().exception.kind(), Kind::CustomBackend);
    EXPECT_EQ(b.error().exception.message().ar, "الطلب مغلق");
    EXPECT_EQ(b.error().icon, FailureIcon::ErrorOutline);

    // A list where an object belongs, or a body that breaks its model: a Failure, not a throw.
    const std::vector<std::pair<const char*, std::optional<Failure>>> shapes{
        {"list for a page", [&] { auto r = runTask(h.repository.fetchOrders({"all", {}, {}, "", {}})); return r ? std::nullopt : std::optional(r.error()); }()},
        {"list for an update", [&] { auto r = runTask(h.repository.resendOtp(1)); return r ? std::nullopt : std::optional(r.error()); }()},
        {"drivers without status", [&] { auto r = runTask(h.repository.fetchDrivers({})); return r ? std::nullopt : std::optional(r.error()); }()},
    };
    // The lambdas were called while the vector was being built, so each entry already holds its
    // outcome. An empty optional means the call succeeded by mistake, and the ASSERT stops there
    // before reading it.
    for (const auto& [name, failure] : shapes) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(failure.has_value());
        // A reply that cannot be decoded gets one kind whichever model it was meant for, while the
        // cause keeps the detail.
        EXPECT_EQ(failure->exception.kind(), Kind::WrongResponseType);
        EXPECT_EQ(failure->icon, FailureIcon::ErrorOutline);
        EXPECT_FALSE(failure->exception.cause().isEmpty()) << "the decoder's detail";
    }
}

TEST(OrdersRemoteDataSource, TracesCallsAndShowsTheCompletionCodeByLengthOnly)
{
    Harness h;
    h.dio->answer(ApiRoute::location_order_complete, updateReply(12));
    // Created before the first call, because the slices below count lines from the start: two for
    // the successful call, then two for the failed one.
    DevLogCapture log;
    ASSERT_TRUE(runTask(h.repository.completeOrder({12, "4821"})).has_value());
    // Scripting the same route again replaces the earlier answer, so the second call fails. The
    // refusal repeats the code in its message and in its body, two more ways it could reach the
    // log.
    h.dio->refuse(ApiRoute::location_order_complete,
                  RestClientException::customBackend({"Wrong code 4821", "رمز خاطئ"}, 422, parse(R"({"otp":"4821"})")));
    ASSERT_FALSE(runTask(h.repository.completeOrder({12, "4821"})).has_value());

    // The code "4821" has four characters and is shown as "4ch". The label also names the method,
    // path and order, and is the same on the request line and the result line.
    const QString label = "POST /api/location/orders/complete #12 otp=4ch";
    EXPECT_EQ(log.lines().mid(0, 2), (QStringList{"[] → " + label, "[] ← OK " + label}));
    // mid(2) takes everything that is left, so an unexpected fifth line would fail the comparison
    // too.
    EXPECT_EQ(log.lines().mid(2), (QStringList{"[] → " + label, "[] ✗ " + label + " failed"}));
    EXPECT_EQ(h.dio->last(ApiRoute::location_order_complete)->body.value("otp"), "4821") << "the code still goes to the backend";
    // Besides the exact lines, the code's digits are searched for in the whole output, which still
    // holds if the wording of the lines changes.
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains("4821")) << line.toStdString();
}

TEST(OrdersRemoteDataSource, AFailureQuotingTheCompletionCodeIsMaskedInTheTrace)
{
    Harness h;
    h.dio->refuse(ApiRoute::location_order_complete,
                  RestClientException::customBackend({"Code 4821 is wrong", "الرمز 4821 خاطئ"}, 422, QJsonObject{}));
    // Turns the development log on. The sink set below then takes the lines instead, because this
    // test needs the separate error argument and not the formatted text.
    DevLogCapture on;
    QStringList errors;
    DevLog::setSink([&](const QString&, const QString&, const std::optional<QString>& error, const std::optional<QString>&) {
        // A line without an error is stored as an empty text, so the list keeps one entry per
        // line: "" for the request, then the text of the failure.
        errors << error.value_or(QString());
    });
    const auto r = runTask(h.repository.completeOrder({12, "4821"}));
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().exception.message().en, "Code 4821 is wrong") << "the caller's failure is untouched";
    // The code is replaced inside the backend's sentence and the rest stays readable. Only the
    // trace is masked; the caller's message, checked just above, still quotes the code.
    EXPECT_EQ(errors, (QStringList{"", "Code **** is wrong"}));
}

TEST(OrdersRemoteDataSource, TraceLabelsNameTheRequest)
{
    Harness h;
    h.dio->answer(ApiRoute::location_orders, listReply());
    h.dio->answer(ApiRoute::location_order_details, QJsonObject{{"data", mainOrder(12)}});
    h.dio->answer(ApiRoute::location_sub_order_create, updateReply(12));
    DevLogCapture log;
    // Used in both drafts of the split call below. The results of the three calls are discarded,
    // since only their trace lines matter.
    const QJsonArray items{QJsonObject{{"item_id", 1}, {"quantity", 2}}};
    (void)runTask(h.repository.fetchOrders({"sub_order", {}, {}, "a&b", {{"status", QVariantList{"x"}}, {"k", 1}}}));
    (void)runTask(h.repository.fetchOrderDetail(12, "order"));
    (void)runTask(h.repository.createSubOrders({12, {{4, 5, std::nullopt, items}, {4, 6, 9, items}}}));
    // The right arrow selects the request lines and leaves out the result lines. The search text
    // is quoted and shows its "&" as typed, filters=2 counts the status and "k" entries, and
    // drivers=1 counts the drafts that name a driver, one of two.
    EXPECT_EQ(log.containing("→ "),
              (QStringList{R"([] → GET /api/location/orders type=sub_order search="a&b" filters=2)",
                           "[] → GET /api/location/orders/details #12 (order)",
                           "[] → POST /api/location/sub-orders/create #12 subs=2 drivers=1"}));
}

TEST(OrdersRemoteDataSource, NothingIsWrittenWithDevelopmentLoggingOff)
{
    Harness h;
    h.dio->answer(ApiRoute::location_order_complete, updateReply(12));
    // The capture still listens but logging is switched off, so an empty list means that nothing
    // was written. The same successful call writes two lines when logging is on.
    DevLogCapture log(false);
    ASSERT_TRUE(runTask(h.repository.completeOrder({12, "4821"})).has_value());
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST(OrdersConfigRepository, ReadsTheConfigurationAndFailsWithoutStatus)
{
    auto dio = std::make_shared<FakeDio>();
    OrdersConfigRepositoryImpl repository(std::make_shared<OrdersConfigRemoteDataSourceImpl>(dio));
    // A single field whose request key is the order status filter, with one option. That option is
    // the one status expected from orderStatuses().
    const QJsonArray fields{QJsonObject{{"meta", QJsonObject{{"req_key", "filters[order_status]"}}},
                                        {"options", QJsonArray{QJsonObject{{"value", "pending"}}}}}};
    // The configuration sits one level deeper than the other replies: the outer "data" holds an
    // object with its own "status" and "data".
    dio->answer(ApiRoute::location_order_config, QJsonObject{{"data", QJsonObject{{"status", "ok"}, {"data", fields}}}});
    const auto config = runTask(repository.getConfig());
    ASSERT_TRUE(config.has_value()) << config.error().toString().toStdString();
    EXPECT_EQ(config->orderStatuses().size(), 1);
    ASSERT_EQ(dio->requests.size(), 1u);
    EXPECT_EQ(dio->requests[0].method, net::HttpMethod::get);
    // The location is injected as in the orders calls, and no access token is set on the request
    // itself.
    EXPECT_TRUE(dio->requests[0].options.injectLocationId);
    EXPECT_FALSE(dio->requests[0].options.accessToken);

    // Two broken shapes: the fields directly under "data" with no status beside them, and a list
    // where an object belongs. Both must end as a Failure with the decoding kind, not as an empty
    // configuration.
    for (const QJsonValue& body : {QJsonValue(QJsonObject{{"data", fields}}), QJsonValue(QJsonArray{})}) {
        dio->answer(ApiRoute::location_order_config, body);
        const auto broken = runTask(repository.getConfig());
        ASSERT_FALSE(broken.has_value());
        EXPECT_EQ(broken.error().exception.kind(), Kind::WrongResponseType);
        EXPECT_EQ(broken.error().icon, FailureIcon::ErrorOutline);
    }
    // A lost connection keeps its own icon here too, so the screen can tell it from a reply that
    // could not be decoded.
    dio->refuse(ApiRoute::location_order_config, RestClientException::connection({"offline", "offline"}, std::nullopt, "x"));
    EXPECT_EQ(runTask(repository.getConfig()).error().icon, FailureIcon::NetworkCheck);
}
