/*
 * Runs the REST client, the base URL resolver, the token holder and the delegate against fake
 * backends, and checks both what goes out and which failure comes back. A typical test sets a
 * session and tokens, registers a backend route, runs the coroutine with runTask, then reads the
 * recorded requests or the error. DioManager chooses the token and reports 401 answers,
 * RestClientDio adds tenant and location, and DioDelegateImpl turns a route into a path and
 * decodes the answer. BearerTokens keeps the manager and the secure store in step. The route table
 * is static, so delegate tests install it before they call.
 */
#include "core/failures/api_response.h"
#include "core/failures/failure.h"
#include "core/networking/api_pagination_params.h"
#include "core/networking/bearer_tokens.h"
#include "core/networking/dio_delegate.h"
#include "core/storage/preference_store.h"
#include "net_test_support.h"
#include "support/fake_backend/run_task.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTimer>
#include <qcoro/qcorotimer.h>

using namespace tavrin;
using namespace tavrin::net;
using namespace tavrin::testing;

namespace {

FakeResponse okEcho(const RecordedRequest&) { return FakeResponse::json(QJsonObject{{QStringLiteral("ok"), true}}); }

// Runs a request to completion and returns the exception of its failure, if any.
std::optional<RestClientException> failureOf(QCoro::Task<Result<RestResponse>> task)
{
    const Result<RestResponse> r = runTask(std::move(task));
    // nullopt stands for success, so a test asserts that the result is filled before it reads the
    // exception.
    if (r)
        return std::nullopt;
    return r.error().exception;
}

QJsonObject obj(std::initializer_list<std::pair<QString, QJsonValue>> items)
{
    QJsonObject o;
    // QJsonObject::insert replaces, so a key listed twice keeps its last value.
    for (const auto& [k, v] : items)
        o.insert(k, v);
    return o;
}

} // namespace

TEST(RestClientDio, TenantAndLocationInjection)
{
    struct Case {
        const char* name;
        std::optional<SessionView> session;
        QString method;
        QString url;
        RequestOptions options;
        QByteArray expectedHost;
        QJsonObject expectedBody;
    };
    // Builds the options inside a table row, so a row names just the settings it changes and the
    // rest keep their defaults.
    auto opts = [](auto&& f) {
        RequestOptions o;
        f(o);
        return o;
    };
    const auto tenantT = sessionView(QStringLiteral("t1"), 12);
    // The host comes from the override first, then the body's tenant, then the session's. The body
    // gains the keys it lacks and keeps those it has. Traced for the override row: the body says
    // b2, the override a1 and the session t1, so the request goes to the a1 host, the body still
    // says b2, and the missing location 12 is added. A central call skips all of this and needs no
    // session.
    const std::vector<Case> cases = {
        {"own key plus tenant and numeric location", tenantT, "POST", "/orders",
         opts([](RequestOptions& o) { o.body = obj({{"k", "v"}}); }), "t1.tenant.test",
         obj({{"k", "v"}, {"tenant", "t1"}, {"location_id", 12}})},
        {"location switched off", tenantT, "POST", "/orders",
         opts([](RequestOptions& o) {
             o.body = obj({{"k", "v"}});
             o.injectLocationId = false;
         }),
         "t1.tenant.test", obj({{"k", "v"}, {"tenant", "t1"}})},
        {"own tenant and location kept; own tenant picks the host", tenantT, "POST", "orders",
         opts([](RequestOptions& o) { o.body = obj({{"tenant", "b2"}, {"location_id", 5}}); }), "b2.tenant.test",
         obj({{"tenant", "b2"}, {"location_id", 5}})},
        {"override picks the host, body keeps its tenant", tenantT, "POST", "/orders",
         opts([](RequestOptions& o) {
             o.body = obj({{"tenant", "b2"}});
             o.tenantOverride = QStringLiteral("a1");
         }),
         "a1.tenant.test", obj({{"tenant", "b2"}, {"location_id", 12}})},
        {"central goes unchanged, without a session", std::nullopt, "POST", "/login",
         opts([](RequestOptions& o) {
             o.body = obj({{"email", "x@y"}});
             o.isCentral = true;
         }),
         "central.test", obj({{"email", "x@y"}})},
        {"GET without a bound location", sessionView(QStringLiteral("t1"), std::nullopt), "GET", "/profile",
         RequestOptions{}, "t1.tenant.test", obj({{"tenant", "t1"}, {"location_id", ""}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each row keeps the request count at one and stops one row's session
        // from reaching the next.
        RestFixture f;
        f.session.set(c.session);
        f.backend.routePrefix("GET", "/", okEcho);
        f.backend.routePrefix("POST", "/", okEcho);
        const RestResponse r = runTask(f.client->sendRequest(c.method, c.url, c.options)).value();
        EXPECT_EQ(r.statusCode, 200);
        ASSERT_EQ(f.backend.requests().size(), 1);
        const RecordedRequest& got = f.backend.requests().front();
        EXPECT_EQ(got.method, c.method.toLatin1());
        EXPECT_EQ(got.header("host"), c.expectedHost);
        // The whole body is compared, so an unwanted extra key fails too. Even the GET carries the
        // injected keys in a JSON body, and an unbound location is sent as an empty text, not left
        // out.
        EXPECT_EQ(got.json(), c.expectedBody) << got.body.toStdString();
        EXPECT_EQ(got.header("accept"), "application/json");
        EXPECT_EQ(got.header("x-requested-with"), "XMLHttpRequest");
    }
}

TEST(RestClientDio, LocationIdIsANumberNotText)
{
    RestFixture f;
    f.session.set(sessionView(QStringLiteral("t1"), 12));
    f.backend.routePrefix("POST", "/", okEcho);
    runTask(post(*f.client, QStringLiteral("/x")));
    // QJsonValue reports a JSON number as a double, so the text "12" would fail here. The request
    // had no body of its own, which shows that injection creates one.
    EXPECT_TRUE(f.backend.requests().front().json().value(QLatin1String("location_id")).isDouble());
}

TEST(RestClientDio, MultipartGetsTextFieldsAppendedOnce)
{
    RestFixture f;
    f.session.set(sessionView(QStringLiteral("t1"), 12));
    f.backend.routePrefix("POST", "/", okEcho);

    MultipartBody plain;
    plain.fields = {{QStringLiteral("note"), QStringLiteral("hi")}};
    plain.files = {{QStringLiteral("photo"), QStringLiteral("p.jpg"), QStringLiteral("image/jpeg"), QByteArray("JPEG")}};
    RequestOptions o;
    o.body = plain;
    runTask(post(*f.client, QStringLiteral("/pod"), o));

    MultipartBody own;
    // Both injected names are already among these fields, so nothing may be appended: a second
    // "tenant" or "location_id" would leave the backend to pick one of two values.
    own.fields = {{QStringLiteral("tenant"), QStringLiteral("mine")}, {QStringLiteral("location_id"), QStringLiteral("3")}};
    o.body = own;
    runTask(post(*f.client, QStringLiteral("/pod"), o));

    ASSERT_EQ(f.backend.requests().size(), 2);
    using Fields = QList<std::pair<QString, QString>>;
    // Form fields are text, so location 12 goes out as "12", unlike in a JSON body. The list is
    // compared in order: the caller's fields come first, then the injected ones.
    EXPECT_EQ(f.backend.requests()[0].multipartFields(),
              (Fields{{"note", "hi"}, {"tenant", "t1"}, {"location_id", "12"}}));
    EXPECT_TRUE(f.backend.requests()[0].body.contains("JPEG"));
    EXPECT_EQ(f.backend.requests()[1].multipartFields(), (Fields{{"tenant", "mine"}, {"location_id", "3"}}));
    // A multipart body does not choose the host: the session's tenant does.
    EXPECT_EQ(f.backend.requests()[1].header("host"), "t1.tenant.test");
}

TEST(RestClientDio, AbsoluteUrlIsUsedUnchangedAndStillInjected)
{
    RestFixture f;
    f.session.set(sessionView(QStringLiteral("t1"), 12));
    f.backend.routePrefix("POST", "/", okEcho);
    // The session's tenant is t1 but the address names t9. The address decides the host, path and
    // query, while the body is still filled from the session.
    runTask(post(*f.client, QStringLiteral("https://t9.tenant.test/api/v1/next?page=2")));
    const RecordedRequest& got = f.backend.requests().front();
    EXPECT_EQ(got.header("host"), "t9.tenant.test");
    EXPECT_EQ(got.path, QStringLiteral("/api/v1/next"));
    EXPECT_EQ(got.rawQuery, "page=2");
    EXPECT_EQ(got.json(), obj({{"tenant", "t1"}, {"location_id", 12}}));
}

TEST(RestClientDio, UpperCaseSchemeIsAnAbsoluteUrlUnderTheHostRule)
{
    RestFixture f;
    f.session.set(sessionView(QStringLiteral("t1"), 12));
    f.backend.routePrefix("POST", "/", okEcho);
    // URL schemes ignore case. A check for a lower-case prefix alone would take this address for a
    // path and join it to the tenant's host.
    ASSERT_TRUE(runTask(post(*f.client, QStringLiteral("HTTPS://t9.tenant.test/api/v1/next?page=2"))));
    ASSERT_EQ(f.backend.requests().size(), 1);
    EXPECT_EQ(f.backend.requests().front().header("host"), "t9.tenant.test");
    EXPECT_EQ(f.backend.requests().front().path, QStringLiteral("/api/v1/next"));
    // A foreign host is refused whatever the scheme's case.
    const auto e = failureOf(post(*f.client, QStringLiteral("HtTpS://evil.example/x")));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->message(), getFailure(FailureStrings::SERVER_ERROR));
    // The count is still one, from the first call: the refused call did not reach this backend
    // under another host name.
    EXPECT_EQ(f.backend.requests().size(), 1);
}

TEST(RestClientDio, TenantRequestWithoutTenantFailsBeforeSending)
{
    RestFixture f;
    // A session exists but holds no active tenant, and the request offers neither an override nor
    // a tenant in its body, so no host can be formed.
    f.session.set(sessionView(std::nullopt, std::nullopt));
    const auto e = failureOf(post(*f.client, QStringLiteral("/x")));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), RestClientException::Kind::Client);
    EXPECT_EQ(e->message(), getFailure(FailureStrings::SERVER_ERROR));
    EXPECT_TRUE(f.backend.requests().isEmpty());
}

TEST(RestClientDio, TokenChoice)
{
    struct Case {
        const char* name;
        DeviceMode mode;
        std::optional<QString> user;
        std::optional<QString> location;
        RequestFlags flags;
        TokenSource expected;
        std::optional<QString> token;
    };
    const QString U = QStringLiteral("user-tok"), L = QStringLiteral("loc-tok"), P = QStringLiteral("pat-tok");
    // The flags are listed as location, user, PAT switch, PAT token. A PAT comes first if it has a
    // token; then an explicit flag decides; then the device mode. An explicit flag is not swapped
    // for another source when its token is missing: the location flag without a location token
    // gives the location source and no token, even though a user token is held. Without flags,
    // store mode takes the location token and falls back to the user's, while personal mode leaves
    // the location token aside.
    const std::vector<Case> cases = {
        {"PAT wins over location flag", DeviceMode::store, U, L, {true, false, true, P}, TokenSource::pat, P},
        {"PAT without a token falls through", DeviceMode::personal, U, L, {false, false, true, std::nullopt},
         TokenSource::user, U},
        {"location flag, token missing", DeviceMode::personal, U, std::nullopt, {true, false, false, {}},
         TokenSource::location, std::nullopt},
        {"user flag in store mode", DeviceMode::store, U, L, {false, true, false, {}}, TokenSource::user, U},
        {"user flag, token missing", DeviceMode::store, std::nullopt, L, {false, true, false, {}}, TokenSource::user,
         std::nullopt},
        {"store prefers location", DeviceMode::store, U, L, {}, TokenSource::location, L},
        {"store falls back to user", DeviceMode::store, U, std::nullopt, {}, TokenSource::user, U},
        {"store with nothing", DeviceMode::store, std::nullopt, std::nullopt, {}, TokenSource::none, std::nullopt},
        {"personal ignores the location token", DeviceMode::personal, std::nullopt, L, {}, TokenSource::none,
         std::nullopt},
        {"locationPersonal takes the user token", DeviceMode::locationPersonal, U, L, {}, TokenSource::user, U},
        {"unClaimed with nothing", DeviceMode::unClaimed, std::nullopt, std::nullopt, {}, TokenSource::none,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // resolveAuth sends nothing, so a bare manager without a backend is enough.
        DioManager dio(NetworkConfig{}, std::make_shared<QNetworkAccessManager>());
        dio.setDeviceMode(c.mode);
        dio.setUserToken(c.user);
        dio.setLocationToken(c.location);
        std::optional<QString> token;
        EXPECT_EQ(dio.resolveAuth(c.flags, &token), c.expected);
        // Source and token are compared apart, since a source can be chosen with no token behind
        // it.
        EXPECT_EQ(token, c.token);
    }
}

TEST(RestClientDio, BearerHeaderFollowsTheChoice)
{
    RestFixture f;
    f.session.set(sessionView(QStringLiteral("t1"), 12, DeviceMode::store));
    // The manager is built without the session, so its device mode is set here as well as in the
    // session view.
    f.dio->setDeviceMode(DeviceMode::store);
    f.dio->setUserToken(QStringLiteral("U1"));
    f.dio->setLocationToken(QStringLiteral("L1"));
    f.backend.routePrefix("POST", "/", okEcho);
    f.backend.routePrefix("GET", "/", okEcho);

    runTask(post(*f.client, QStringLiteral("/a")));
    RequestOptions userFlag;
    userFlag.useUserToken = true;
    runTask(post(*f.client, QStringLiteral("/b"), userFlag));
    f.dio->setLocationToken(QString()); // empty clears
    f.dio->setUserToken(std::nullopt);
    runTask(get(*f.client, QStringLiteral("/c")));

    const auto reqs = f.backend.requests();
    ASSERT_EQ(reqs.size(), 3);
    EXPECT_EQ(reqs[0].header("authorization"), "Bearer L1");
    EXPECT_EQ(reqs[1].header("authorization"), "Bearer U1");
    // With both tokens cleared the header is absent altogether, rather than sent as "Bearer" with
    // nothing after it.
    EXPECT_FALSE(reqs[2].hasHeader("authorization"));
}

TEST(RestClientDio, CallerHeadersLoseToTheInterceptors)
{
    RestFixture f;
    f.session.set(sessionView(QStringLiteral("t1"), 1));
    f.backend.routePrefix("POST", "/", okEcho);
    RequestOptions o;
    // A header the client does not set itself passes through, as Idempotency-Key does. Accept is
    // one the client sets, so the caller's value is replaced.
    o.headers = {{"Idempotency-Key", "abc"}, {"Accept", "text/plain"}};
    runTask(post(*f.client, QStringLiteral("/push"), o));
    EXPECT_EQ(f.backend.requests().front().header("idempotency-key"), "abc");
    EXPECT_EQ(f.backend.requests().front().header("accept"), "application/json");
}

TEST(RestClientDio, ErrorWrapping)
{
    struct Case {
        const char* name;
        FakeResponse response;
        RestClientException::Kind kind;
        L10nText message;
        std::optional<int> status;
    };
    const L10nText serverError = getFailure(FailureStrings::SERVER_ERROR);
    // The body decides the kind: a JSON object gives CustomBackend with the backend's own message,
    // and HTML or empty text gives Connection with the general one. The two 401 rows differ in
    // nothing else. The status is kept either way. A text message fills both languages, a message
    // map fills its halves one by one with "" for a missing or null half, and an absent or null
    // message becomes "Unknown error" with an empty Arabic half.
    const std::vector<Case> cases = {
        {"422 with a bilingual message",
         FakeResponse::json(obj({{"message", obj({{"en", "Bad"}, {"ar", "سيء"}})}, {"errors", obj({{"f", 1}})}}), 422),
         RestClientException::Kind::CustomBackend, {"Bad", "سيء"}, 422},
        {"500 with a text message", FakeResponse::json(obj({{"message", "boom"}}), 500),
         RestClientException::Kind::CustomBackend, {"boom", "boom"}, 500},
        {"500 with an empty object", FakeResponse::json(QJsonObject{}, 500), RestClientException::Kind::CustomBackend,
         {"Unknown error", ""}, 500},
        {"null message is no message", FakeResponse::json(obj({{"message", QJsonValue()}}), 500),
         RestClientException::Kind::CustomBackend, {"Unknown error", ""}, 500},
        {"null halves of a message map", FakeResponse::json(obj({{"message", obj({{"en", QJsonValue()}, {"ar", "ع"}})}}), 422),
         RestClientException::Kind::CustomBackend, {"", "ع"}, 422},
        {"a number past qint64 prints as a double", FakeResponse::json(obj({{"message", 9223372036854775808.0}}), 500),
         RestClientException::Kind::CustomBackend, {"9223372036854776000", "9223372036854776000"}, 500},
        {"message map with only en", FakeResponse::json(obj({{"message", obj({{"en", "E"}})}}), 400),
         RestClientException::Kind::CustomBackend, {"E", ""}, 400},
        {"502 with HTML", FakeResponse::text("<html>bad gateway</html>", 502), RestClientException::Kind::Connection,
         serverError, 502},
        {"401 with a JSON body", FakeResponse::json(obj({{"message", "x"}}), 401),
         RestClientException::Kind::CustomBackend, {"x", "x"}, 401},
        {"401 with HTML", FakeResponse::text("<html>no</html>", 401), RestClientException::Kind::Connection,
         serverError, 401},
        {"199 is rejected", FakeResponse::text("", 199, "text/plain"), RestClientException::Kind::Connection,
         serverError, 199},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestFixture f;
        // The capture must exist before the request runs, or lines logged during the call would be
        // missed and the check for silence would prove nothing.
        WarningCapture log("tavrin.network");
        f.session.set(sessionView(QStringLiteral("t1"), 1));
        // The handler owns a copy of the response, so it does not depend on the loop's case
        // object.
        f.backend.route("POST", "/x", [r = c.response](const RecordedRequest&) { return r; });
        const auto e = failureOf(post(*f.client, QStringLiteral("/x")));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->kind(), c.kind);
        EXPECT_EQ(e->message(), c.message);
        EXPECT_EQ(e->statusCode(), c.status);
        if (c.kind == RestClientException::Kind::CustomBackend) {
            // The failure keeps the backend's whole object, not just its message, so fields such
            // as "errors" can still be read from it.
            EXPECT_EQ(e->error(), std::optional<QJsonObject>(QJsonDocument::fromJson(c.response.body).object()));
        }
        EXPECT_TRUE(log.matching(QStringLiteral("Network failure")).isEmpty()) << "backend errors are not logged";
    }
}

TEST(RestClientDio, StatusesThatPass)
{
    RestFixture f;
    f.session.set(sessionView(QStringLiteral("t1"), 1));
    // An empty text body is accepted with a 204, while the same body with a 199 is rejected in the
    // error table: the status makes the difference.
    f.backend.route("POST", "/r", [](const RecordedRequest&) { return FakeResponse::text("", 204, "text/plain"); });
    EXPECT_EQ(runTask(post(*f.client, QStringLiteral("/r"))).value().statusCode, 204);
}

TEST(RestClientDio, UnauthorizedEmitsOneEventPerResponse)
{
    RestFixture f;
    f.session.set(sessionView(QStringLiteral("t1"), 1, DeviceMode::store));
    f.dio->setDeviceMode(DeviceMode::store);
    f.dio->setLocationToken(QStringLiteral("L1"));
    f.backend.route("GET", "/me", [](const RecordedRequest&) { return FakeResponse::json(QJsonObject{}, 401); });
    // The spy must be attached before the requests, because it records just the signals sent after
    // it was made.
    QSignalSpy spy(&f.failures, &AuthFailureStream::failure);
    RequestOptions g;
    g.queryParams = obj({{"a", 1}});
    EXPECT_TRUE(failureOf(get(*f.client, QStringLiteral("/me"), g)));
    // The same request is sent twice on purpose: repeated 401 answers from one endpoint are not
    // merged, so two calls must give two events.
    EXPECT_TRUE(failureOf(get(*f.client, QStringLiteral("/me"), g)));
    ASSERT_EQ(spy.count(), 2);
    const auto event = spy.at(0).at(0).value<UnauthorizedFailure>();
    // The event names the tenant address and the query as requested, not the loopback port that
    // the host map leads to.
    EXPECT_EQ(event.endpoint, QStringLiteral("https://t1.tenant.test/me?a=1"));
    EXPECT_EQ(event.usedToken, TokenSource::location);
    EXPECT_EQ(event.toString(),
              QStringLiteral("UnauthorizedFailure(endpoint: https://t1.tenant.test/me?a=1, usedToken: TokenSource.location)"));
    // The text form may say which kind of token was used but must not hold the token itself, as
    // such text can end up in a log.
    EXPECT_FALSE(event.toString().contains(QLatin1String("L1")));
}

// A half that is missing here is filled from the other one: a map with just "ar":"y" gives "y" in
// both languages. The client's own wrapping, checked in the error table, leaves the missing half
// empty. With no message at all, the session-expired text is used.
TEST(RestClientDio, UnauthorizedAttachesBilingualMessage)
{
    // The interceptor's attached exception reads the message in both languages.
    for (const auto& [body, expected] :
         std::vector<std::pair<QJsonObject, L10nText>>{{obj({{"message", "x"}}), {"x", "x"}},
                                                      {obj({{"message", obj({{"ar", "y"}})}}), {"y", "y"}},
                                                      {QJsonObject{}, {"Session expired", "انتهت صلاحية الجلسة"}}}) {
        RestFixture f;
        f.session.set(sessionView(QStringLiteral("t1"), 1));
        f.backend.route("POST", "/x", [b = body](const RecordedRequest&) { return FakeResponse::json(b, 401); });
        // This goes straight to the manager, below the REST client. The address must therefore be
        // complete, nothing is injected, and a failure arrives as a thrown DioException instead of
        // a Result.
        EngineRequest req;
        req.method = QStringLiteral("POST");
        req.url = QUrl(QStringLiteral("https://t1.tenant.test/x"));
        try {
            runTask(f.dio->fetch(req));
            // FAIL() leaves the test by returning, not by throwing, so the catch below cannot
            // swallow it.
            FAIL() << "401 passed";
        } catch (const DioException& e) {
            ASSERT_TRUE(e.failure().attachedError);
            EXPECT_EQ(e.failure().attachedError->message(), expected);
            EXPECT_EQ(e.failure().attachedError->statusCode(), 401);
        }
    }
}

TEST(RestClientDio, BackendDownIsAConnectionFailureAndLogged)
{
    RestFixture f;
    f.session.set(sessionView(QStringLiteral("t1"), 1));
    // The backend is closed after the fixture has taken its port, so the address is valid but
    // nobody answers there.
    f.backend.close();
    WarningCapture log("tavrin.network");
    const auto e = failureOf(post(*f.client, QStringLiteral("/orders/list")));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), RestClientException::Kind::Connection);
    EXPECT_EQ(e->message(), getFailure(FailureStrings::INTERNET_CONNECTION_FAILUE));
    // No answer came, so there is no status to report. This sets the case apart from a 502 with
    // HTML, which is also a Connection failure but keeps its 502.
    EXPECT_EQ(e->statusCode(), std::nullopt);
    EXPECT_EQ(Failure::fromException(*e).icon, FailureIcon::NetworkCheck);
    const QStringList lines = log.matching(QStringLiteral("Network failure · "));
    ASSERT_EQ(lines.size(), 1);
    // The log line has fixed parts in a fixed order: failure type, method and path, tenant, cause.
    // The cause depends on the network layer, so the check stops in front of it.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Network failure · connectionError · POST /orders/list · tenant=t1 · cause=")))
        << lines[0].toStdString();
}

TEST(RestClientDio, SlowPastTheTimeOutIsAConnectionFailure)
{
    // The limit is 150 ms and the answer is held back for 2000 ms, a gap wide enough that a slow
    // test machine does not change the outcome.
    RestFixture f(150);
    f.backend.route("POST", "/login", [](const RecordedRequest&) {
        FakeResponse r = FakeResponse::json(QJsonObject{});
        r.delayMs = 2000;
        return r;
    });
    WarningCapture log("tavrin.network");
    RequestOptions central;
    // A central call needs no tenant, and no session was set. That is why the log line says
    // tenant=unknown instead of the call failing before it is sent.
    central.isCentral = true;
    const auto e = failureOf(post(*f.client, QStringLiteral("/login"), central));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), RestClientException::Kind::Connection);
    EXPECT_EQ(e->message(), getFailure(FailureStrings::INTERNET_CONNECTION_FAILUE));
    const QStringList lines = log.matching(QStringLiteral("Network failure · "));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Timeout · POST /login · tenant=unknown · cause=")))
        << lines[0].toStdString();
}

TEST(RestClientDio, ConnectionClosedMidBodyIsAConnectionFailure)
{
    RestFixture f;
    f.session.set(sessionView(QStringLiteral("t1"), 1));
    f.backend.route("POST", "/big", [](const RecordedRequest&) {
        FakeResponse r = FakeResponse::json(obj({{"items", QJsonArray{1, 2, 3, 4, 5, 6, 7, 8, 9}}}));
        // The JSON is longer than five bytes, so the connection drops inside the body. A truncated
        // answer must count as a connection failure and not be handed on as a body that will not
        // parse.
        r.closeAfterBodyBytes = 5;
        return r;
    });
    const auto e = failureOf(post(*f.client, QStringLiteral("/big")));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), RestClientException::Kind::Connection);
    EXPECT_EQ(e->message(), getFailure(FailureStrings::INTERNET_CONNECTION_FAILUE));
}

// --- What would have leaked without the mends -------------------------------------------------

TEST(RestClientMends, ARefusalThatQuotesWhatWasSentAsSecretNeverShowsIt)
{
    struct Case {
        const char* name;
        RequestBody body;
        QString secret;
    };
    MultipartBody form;
    form.fields = {{QStringLiteral("employee_id"), QStringLiteral("E-77")}, {QStringLiteral("pin"), QStringLiteral("90817")}};
    // The secret is found as a text, as a number, inside a nested object and in a form field. In
    // the number row the request holds 48213 unquoted, and its digits must still be recognised in
    // the backend's text.
    const std::vector<Case> cases = {
        {"a completion code", obj({{"order_id", 1001}, {"otp", "48213"}}), QStringLiteral("48213")},
        {"a code sent as a number", obj({{"order_id", 1001}, {"otp", 48213}}), QStringLiteral("48213")},
        {"a password inside an object", obj({{"user", obj({{"email", "a@b.c"}, {"password", "hunter22"}})}}),
         QStringLiteral("hunter22")},
        {"a PIN in a form", form, QStringLiteral("90817")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestFixture f;
        f.session.set(sessionView(QStringLiteral("t1"), 1));
        // The secret is put in the middle of a sentence and repeated under "message", "errors" and
        // "given". The last name says nothing about secrets, so masking has to go by the value
        // that was sent and not by the answer's key names.
        const QString quoted = QStringLiteral("The code %1 is not correct").arg(c.secret);
        f.backend.route("POST", "/x", [quoted](const RecordedRequest&) {
            return FakeResponse::json(obj({{"message", obj({{"en", quoted}, {"ar", quoted}})},
                                           {"errors", obj({{"otp", QJsonArray{quoted}}})},
                                           {"given", quoted}}),
                                      422);
        });
        RequestOptions o;
        o.body = c.body;
        const Result<RestResponse> r = runTask(post(*f.client, QStringLiteral("/x"), o));
        ASSERT_FALSE(r);
        ASSERT_EQ(f.backend.requests().size(), 1);
        // Masking must touch the answer alone. If the request were masked as well, the backend
        // would be checking the wrong code, and the checks below would pass for the wrong reason.
        EXPECT_TRUE(f.backend.requests()[0].body.contains(c.secret.toUtf8())) << "the backend gets it";
        const Failure& failure = r.error();
        EXPECT_FALSE(failure.toString().contains(c.secret)) << failure.toString().toStdString();
        EXPECT_FALSE(failure.exception.message().en.contains(c.secret));
        EXPECT_FALSE(failure.exception.message().ar.contains(c.secret));
        ASSERT_TRUE(failure.errorBody);
        // Searching the serialized error body covers nested values too, such as the text inside
        // the "otp" array.
        EXPECT_FALSE(QJsonDocument(*failure.errorBody).toJson().contains(c.secret.toUtf8()));
        // The rest of the answer is kept: the screen still says what was wrong.
        EXPECT_EQ(failure.exception.message().en, QStringLiteral("The code **** is not correct"));
        EXPECT_EQ(failure.exception.statusCode(), 422);
    }
}

TEST(RestClientMends, ServerSuppliedUrlToAnotherHostIsNotFollowed)
{
    RestFixture f;
    FakeBackend evil;
    // The foreign backend is up, mapped and ready to answer, so if the client followed the address
    // the request would show up in its list. build() has to come after the mapping and before the
    // token is set.
    ASSERT_TRUE(evil.listen());
    f.config.hostMap.add(QStringLiteral("evil.example"), QStringLiteral("127.0.0.1:%1").arg(evil.port()));
    f.build();
    f.session.set(sessionView(QStringLiteral("t1"), 1));
    f.dio->setUserToken(QStringLiteral("SECRET"));
    evil.routePrefix("GET", "/", okEcho);
    const auto e = failureOf(get(*f.client, QStringLiteral("https://evil.example/page?cursor=2")));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->message(), getFailure(FailureStrings::SERVER_ERROR));
    EXPECT_TRUE(evil.requests().isEmpty());
    // A look-alike host under the suffix with a dotted label is refused as well.
    EXPECT_TRUE(failureOf(get(*f.client, QStringLiteral("https://a.b.tenant.test/x"))));
    EXPECT_TRUE(f.backend.requests().isEmpty());
}

TEST(RestClientMends, ALinkThatIsNeitherAPathNorAnHttpAddressFailsUnsent)
{
    struct Link {
        const char* url;
        const char* sentPath; // null: refused before sending
    };
    // A link is sent if it is a path, with or without a leading slash, or a complete https
    // address. Refused are other schemes, an https scheme without its double slash, and addresses
    // that begin with two slashes, which would take the scheme but name their own host. The rows
    // with a leading blank or with backslashes cover spellings that a lenient URL parser might
    // turn into such an address.
    for (const Link& link : std::vector<Link>{{"wss://t1.tenant.test/api/next?page=2", nullptr},
                                              {"ws://t1.tenant.test/api/next", nullptr},
                                              {"file:///etc/passwd", nullptr},
                                              {"file:api/next", nullptr},
                                              {"https:t1.tenant.test/api/next", nullptr},
                                              {"https:/api/next", nullptr},
                                              {"HTTPS:api/next", nullptr},
                                              {"//t1.tenant.test/api/next", nullptr},
                                              {"//evil.example/api/next", nullptr},
                                              {" //evil.example/api/next", nullptr},
                                              {"\\\\evil.example\\api", nullptr},
                                              {" wss://t1.tenant.test/api/next", nullptr},
                                              {"ftp://t1.tenant.test/api/next", nullptr},
                                              {"javascript:alert(1)", nullptr},
                                              {"data:text/plain,x", nullptr},
                                              {"/api/next?page=2", "/api/next"},
                                              {"api/next?page=2", "/api/next"},
                                              {"https://t1.tenant.test/api/next?page=2", "/api/next"}}) {
        SCOPED_TRACE(link.url);
        RestFixture f;
        f.session.set(sessionView(QStringLiteral("t1"), 1));
        f.dio->setUserToken(QStringLiteral("SECRET"));
        f.backend.routePrefix("GET", "/", okEcho);
        const auto r = runTask(get(*f.client, QString::fromUtf8(link.url)));
        if (!link.sentPath) {
            ASSERT_FALSE(r.has_value());
            // The caller sees the general server error, and the empty request list shows that the
            // refusal came before any traffic.
            EXPECT_EQ(r.error().exception.message(), getFailure(FailureStrings::SERVER_ERROR));
            EXPECT_TRUE(f.backend.requests().isEmpty());
            continue;
        }
        ASSERT_TRUE(r.has_value());
        ASSERT_EQ(f.backend.requests().size(), 1);
        EXPECT_EQ(f.backend.requests().front().path, QString::fromUtf8(link.sentPath));
        EXPECT_EQ(f.backend.requests().front().header("host"), "t1.tenant.test");
        EXPECT_EQ(f.backend.requests().front().header("authorization"), "Bearer SECRET");
    }
}

// The tenant becomes the first label of the host name, so its characters decide where the token
// goes. A slash would end the host early and push the real suffix into the path, "@" would turn
// what stands before it into user information, and a dot would add a label. "Upper" and "-lead"
// fix the label's form: no capitals and no hyphen in front.
TEST(RestClientMends, TenantThatIsNotAHostLabelIsRefused)
{
    for (const QString& tenant : {QStringLiteral("evil.example/"), QStringLiteral("a.evil"), QStringLiteral("Upper"),
                                 QStringLiteral("-lead"), QStringLiteral("x@evil.example")}) {
        SCOPED_TRACE(tenant.toStdString());
        RestFixture f;
        f.session.set(sessionView(tenant, 1));
        f.dio->setUserToken(QStringLiteral("SECRET"));
        const auto e = failureOf(post(*f.client, QStringLiteral("/x")));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->message(), getFailure(FailureStrings::SERVER_ERROR));
        EXPECT_TRUE(f.backend.requests().isEmpty());
    }
}

TEST(RestClientMends, RedirectOffTheBackendHostsIsRefusedAndSameHostKeepsTheToken)
{
    RestFixture f;
    FakeBackend other;
    ASSERT_TRUE(other.listen());
    // The map makes this host reachable but does not make it one of the backend's hosts. The
    // redirect must therefore be refused by the host rule, not by a failed connection.
    f.config.hostMap.add(QStringLiteral("files.example"), QStringLiteral("127.0.0.1:%1").arg(other.port()));
    f.build();
    f.session.set(sessionView(QStringLiteral("t1"), 1));
    f.dio->setUserToken(QStringLiteral("SECRET"));
    f.backend.route("GET", "/doc", [](const RecordedRequest&) {
        return FakeResponse::redirect(QStringLiteral("https://files.example/blob"));
    });
    f.backend.route("GET", "/same", [](const RecordedRequest&) { return FakeResponse::redirect(QStringLiteral("/doc2")); });
    f.backend.route("GET", "/doc2", okEcho);
    other.route("GET", "/blob", okEcho);

    const auto e = failureOf(get(*f.client, QStringLiteral("/doc")));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->message(), getFailure(FailureStrings::SERVER_ERROR));
    // The first request did go out and was answered with a redirect. What must not happen is the
    // second one, which would take the bearer token along.
    EXPECT_TRUE(other.requests().isEmpty());

    // A redirect on the same host keeps it.
    runTask(get(*f.client, QStringLiteral("/same")));
    // This reads the request that followed the redirect, not the first one. If the redirect were
    // not followed, the list would have no entry for this path.
    EXPECT_EQ(f.backend.requestsTo(QStringLiteral("/doc2")).front().header("authorization"), "Bearer SECRET");
}

TEST(RestClientMends, PlainHttpToARemoteHostIsRefused)
{
    // No fixture is used, because its config points at the loopback backend, while this case needs
    // a plain http host elsewhere. The call is central, so its address needs no tenant and the
    // empty session provider is enough.
    NetworkConfig config;
    config.centralHost = QStringLiteral("http://central.example");
    config.tenantHostSuffix = QStringLiteral("tenant.test");
    auto dio = std::make_shared<DioManager>(config, std::make_shared<QNetworkAccessManager>());
    dio->setUserToken(QStringLiteral("SECRET"));
    RestClientDio client(dio, std::make_shared<BaseUrlResolver>(config, SessionProvider{}), SessionProvider{});
    RequestOptions central;
    central.isCentral = true;
    const auto e = failureOf(post(client, QStringLiteral("/login"), central));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->message(), getFailure(FailureStrings::SERVER_ERROR));
}

TEST(RestClientMends, QueryValuesArePercentEncoded)
{
    RestFixture f;
    f.session.set(sessionView(QStringLiteral("t1"), 1));
    f.backend.routePrefix("GET", "/", okEcho);
    RequestOptions g;
    // Pasted in raw, the search value would break the query: "&page=9 b+c" would begin a second
    // parameter and "#d" would start a fragment. Encoded, it stays one value and no "page"
    // appears. An array repeats its key, so ids goes out as 1 and then 2, and a null leaves its
    // key out.
    g.queryParams = obj({{"search", "a&page=9 b+c#d"}, {"ids", QJsonArray{1, 2}}, {"n", 3}, {"skip", QJsonValue()}});
    runTask(get(*f.client, QStringLiteral("/items"), g));
    const RecordedRequest got = f.backend.requests().front();
    const QUrlQuery q = got.query();
    EXPECT_EQ(q.allQueryItemValues(QStringLiteral("search"), QUrl::FullyDecoded), QStringList{"a&page=9 b+c#d"});
    EXPECT_FALSE(q.hasQueryItem(QStringLiteral("page")));
    EXPECT_EQ(q.allQueryItemValues(QStringLiteral("ids")), (QStringList{"1", "2"}));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("n")), QStringLiteral("3"));
    EXPECT_FALSE(q.hasQueryItem(QStringLiteral("skip")));
    // A bare "+" in a query is read as a space by form decoding, so "b+c" would reach many servers
    // as "b c". That is why it has to be sent as %2B.
    EXPECT_TRUE(got.rawQuery.contains("%2B")) << got.rawQuery.toStdString();
}

TEST(RestClientMends, ReadyQueryStringIsParsedAndEncodedAgain)
{
    struct Case {
        QString route;
        QString query;
        QString expected;
    };
    // The text is decoded once and encoded again. "tea+cup" is read as "tea cup" and leaves as
    // tea%20cup, while 1%2B1 is a real plus and stays %2B. %26admin%3D1 remains a single value
    // instead of becoming an "admin" parameter. A leading "?" is dropped, "&" joins the query to a
    // route that already has one, and an empty query adds nothing.
    for (const Case& c : std::vector<Case>{
             {"/stock", "?page=2&search=a b", "/stock?page=2&search=a%20b"},
             {"/stock?x=1", "search=%26admin%3D1", "/stock?x=1&search=%26admin%3D1"},
             {"/stock", "q=tea#frag", "/stock?q=tea%23frag"},
             {"/stock", "", "/stock"},
             {"/stock", "search=tea+cup&x=1%2B1", "/stock?search=tea%20cup&x=1%2B1"},
         }) {
        EXPECT_EQ(ApiPaginationParams{c.query}.appendTo(c.route), c.expected) << c.query.toStdString();
    }
}

// --- Base URLs -------------------------------------------------------------------------------

TEST(BaseUrlResolver, ResolvesHostsAndJoinsPaths)
{
    FakeNetworkSession session;
    NetworkConfig config;
    config.centralHost = QStringLiteral("https://central.test/");
    config.tenantHostSuffix = QStringLiteral("tenant.test");
    // The provider refers to the session declared above, so a later session.set() changes the
    // result without a new resolver.
    BaseUrlResolver r(config, [&]() -> NetworkSession* { return &session; });
    session.set(sessionView(QStringLiteral("s1"), 1));

    // A central call ignores the override a1. The host ends in a slash and the path has none, yet
    // exactly one stands between them.
    EXPECT_EQ(r.resolve(std::nullopt, true, QStringLiteral("login"), QStringLiteral("a1")),
              QStringLiteral("https://central.test/login"));
    EXPECT_EQ(BaseUrlResolver::join(QStringLiteral("https://h/"), QStringLiteral("p")), QStringLiteral("https://h/p"));
    EXPECT_EQ(BaseUrlResolver::join(QStringLiteral("https://h"), QStringLiteral("/p")), QStringLiteral("https://h/p"));
    // join takes off one slash at the seam, not a run of them: a host that ends in two keeps one,
    // and the path brings its own.
    EXPECT_EQ(BaseUrlResolver::join(QStringLiteral("https://h//"), QStringLiteral("/p")), QStringLiteral("https://h//p"));
    // An empty override counts as none, so the body's b2 is used. With a1 it would win over the
    // body, and an empty tenant in the body falls through to the session's s1 in the same way.
    EXPECT_EQ(r.resolve(obj({{"tenant", "b2"}}), false, QStringLiteral("/x"), QString()),
              QStringLiteral("https://b2.tenant.test/x"));
    EXPECT_EQ(r.resolve(obj({{"tenant", "b2"}}), false, QStringLiteral("/x"), QStringLiteral("a1")),
              QStringLiteral("https://a1.tenant.test/x"));
    EXPECT_EQ(r.resolve(obj({{"tenant", ""}}), false, QStringLiteral("x"), std::nullopt),
              QStringLiteral("https://s1.tenant.test/x"));

    // The tenant is present but empty here. It must count as missing, or the host would begin with
    // a dot.
    session.set(sessionView(QString(), 1));
    try {
        (void)r.resolve(std::nullopt, false, QStringLiteral("/x"), std::nullopt);
        FAIL() << "no tenant resolved";
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("BaseUrlResolver: no tenant for non-central call. Either pass `tenantOverride`, "
                                 "include `tenant` in the body, or ensure an active tenant exists in the AppSession "
                                 "snapshot."));
    }
}

// --- Tokens in the secure store ---------------------------------------------------------------

TEST(BearerTokens, SetClearAndHydrate)
{
    auto dio = std::make_shared<DioManager>(NetworkConfig{}, std::make_shared<QNetworkAccessManager>());
    auto secure = std::make_shared<InMemorySecureStore>();
    auto prefs = std::make_shared<InMemoryPreferenceStore>();
    // The setters change two places, the manager that signs requests and the secure store that
    // outlives the process. The preference store gets no token.
    BearerTokens tokens(dio, secure, prefs);

    ASSERT_TRUE(runTask(tokens.setUserToken(QStringLiteral("U1"))));
    ASSERT_TRUE(runTask(tokens.setLocationToken(QStringLiteral("L1"))));
    EXPECT_EQ(secure->contents().value(kUserTokenKey), QStringLiteral("U1"));
    EXPECT_TRUE(prefs->keys().isEmpty()) << "tokens never reach the preference store";

    // An empty text is a removal: the token leaves the manager, and its entry is deleted from the
    // store instead of being kept with an empty value.
    ASSERT_TRUE(runTask(tokens.setUserToken(QString())));
    EXPECT_FALSE(dio->hasUserToken());
    EXPECT_FALSE(secure->contents().contains(kUserTokenKey));

    // A fresh process restores what the store holds, and the mode by name.
    auto dio2 = std::make_shared<DioManager>(NetworkConfig{}, std::make_shared<QNetworkAccessManager>());
    ASSERT_TRUE(prefs->setValue(kDeviceModeKey, QStringLiteral("store")));
    BearerTokens restored(dio2, secure, prefs);
    ASSERT_TRUE(runTask(restored.hydrateTokensFromStorage()));
    EXPECT_EQ(dio2->deviceMode(), DeviceMode::store);
    std::optional<QString> t;
    // No flag is passed, so the restored mode decides. Store mode prefers the location token, and
    // L1 is also the one token left after the user's was cleared.
    EXPECT_EQ(dio2->resolveAuth({}, &t), TokenSource::location);
    EXPECT_EQ(t, std::optional<QString>(QStringLiteral("L1")));

    // A stored name that matches no mode gives unClaimed. The manager was in store mode before
    // this call, so the result also shows that the earlier mode is not kept.
    ASSERT_TRUE(prefs->setValue(kDeviceModeKey, QStringLiteral("kiosk")));
    ASSERT_TRUE(runTask(restored.hydrateTokensFromStorage()));
    EXPECT_EQ(dio2->deviceMode(), DeviceMode::unClaimed);
}

namespace {

// A keyring that may refuse writes and removals while it still reads.
class RefusingSecureStore final : public SecureStore {
public:
    // Tests read and fill this inner store directly, which bypasses the refusals and shows what is
    // really held.
    InMemorySecureStore held;
    bool refuseWrites = false;
    bool refuseRemovals = false;

    QCoro::Task<SecureResult<std::optional<QString>>> read(QString key) override { co_return co_await held.read(key); }
    QCoro::Task<SecureResult<void>> write(QString key, QString value) override
    {
        // The refusal returns before the inner store is touched, so a refused write leaves the
        // earlier value in place.
        if (refuseWrites)
            co_return std::unexpected(QStringLiteral("the keyring refused the write"));
        co_return co_await held.write(key, value);
    }
    QCoro::Task<SecureResult<void>> remove(QString key) override
    {
        if (refuseRemovals)
            co_return std::unexpected(QStringLiteral("the keyring refused the removal"));
        co_return co_await held.remove(key);
    }
};

std::optional<QString> heldToken(DioManager& dio, bool location)
{
    // One explicit flag is set, so the answer does not depend on the device mode, and a missing
    // token gives nullopt instead of the other token.
    RequestFlags flags;
    flags.useLocationToken = location;
    flags.useUserToken = !location;
    std::optional<QString> token;
    (void)dio.resolveAuth(flags, &token);
    return token;
}

} // namespace

TEST(BearerTokens, ARefusedWriteLeavesMemoryAndStoreAsTheyWere)
{
    // Both kinds of token go through the same steps, since each has its own setter and its own
    // entry in the store.
    for (const bool location : {false, true}) {
        auto dio = std::make_shared<DioManager>(NetworkConfig{}, std::make_shared<QNetworkAccessManager>());
        auto secure = std::make_shared<RefusingSecureStore>();
        BearerTokens tokens(dio, secure, std::make_shared<InMemoryPreferenceStore>());
        auto set = [&](std::optional<QString> t) {
            return runTask(location ? tokens.setLocationToken(std::move(t)) : tokens.setUserToken(std::move(t)));
        };
        ASSERT_TRUE(set(QStringLiteral("OLD")));
        secure->refuseWrites = true;
        const auto r = set(QStringLiteral("NEW"));
        ASSERT_FALSE(r) << location;
        EXPECT_EQ(r.error(), QStringLiteral("the keyring refused the write"));
        // Memory and store must agree after a failure. If the manager had taken NEW while the
        // store kept OLD, the running client and the next start would use different tokens.
        EXPECT_EQ(heldToken(*dio, location), std::optional<QString>(QStringLiteral("OLD"))) << location;
        EXPECT_EQ(secure->held.contents().value(location ? kLocationTokenKey : kUserTokenKey), QStringLiteral("OLD"));
    }
}

TEST(BearerTokens, ARefusedRemovalForgetsTheTokenAndTheNextStartRestoresNothingRevoked)
{
    // The two stores are shared by the three holders below, and each holder gets a new manager.
    // That stands for a restart of the process: what was stored survives, what was in memory does
    // not.
    auto secure = std::make_shared<RefusingSecureStore>();
    auto prefs = std::make_shared<InMemoryPreferenceStore>();
    auto dio = std::make_shared<DioManager>(NetworkConfig{}, std::make_shared<QNetworkAccessManager>());
    BearerTokens tokens(dio, secure, prefs);
    ASSERT_TRUE(runTask(tokens.setUserToken(QStringLiteral("U1"))));
    ASSERT_TRUE(runTask(tokens.setLocationToken(QStringLiteral("L1"))));

    // Sign-out: the keyring refuses to remove the user token. The client forgets it at once.
    secure->refuseRemovals = true;
    // The setter reports success although the keyring still holds U1, because a note that the
    // entry is revoked went to the preference store. The next start reads that note.
    EXPECT_TRUE(runTask(tokens.setUserToken(std::nullopt)));
    EXPECT_FALSE(dio->hasUserToken());
    EXPECT_EQ(secure->held.contents().value(kUserTokenKey), QStringLiteral("U1")) << "still in the keyring";
    EXPECT_FALSE(prefs->getString(kRevokedTokenEntriesKey).value_or(QString()).contains(QStringLiteral("U1")))
        << "the preference store holds the entry's name, never the token";

    // The next start, with the keyring still refusing: the revoked token is not restored.
    {
        auto dio2 = std::make_shared<DioManager>(NetworkConfig{}, std::make_shared<QNetworkAccessManager>());
        BearerTokens restarted(dio2, secure, prefs);
        // Hydration succeeds even though the stale entry still cannot be removed. It skips the
        // revoked entry and goes on, so one stuck entry does not cost the user the location token.
        ASSERT_TRUE(runTask(restarted.hydrateTokensFromStorage()));
        EXPECT_FALSE(dio2->hasUserToken());
        EXPECT_EQ(heldToken(*dio2, true), std::optional<QString>(QStringLiteral("L1"))) << "what was not revoked comes back";
    }
    // The start after, with the keyring willing: the stale entry goes before anything is restored.
    secure->refuseRemovals = false;
    {
        auto dio3 = std::make_shared<DioManager>(NetworkConfig{}, std::make_shared<QNetworkAccessManager>());
        BearerTokens restarted(dio3, secure, prefs);
        ASSERT_TRUE(runTask(restarted.hydrateTokensFromStorage()));
        EXPECT_FALSE(dio3->hasUserToken());
        EXPECT_FALSE(secure->held.contents().contains(kUserTokenKey));
        // Once the entry is gone, the note has to go too. If it stayed, a later token under the
        // same entry could be taken for a revoked one.
        EXPECT_FALSE(prefs->contains(kRevokedTokenEntriesKey));
    }
}

TEST(BearerTokens, ASignInAfterARefusedRemovalIsRestoredAgain)
{
    auto secure = std::make_shared<RefusingSecureStore>();
    auto prefs = std::make_shared<InMemoryPreferenceStore>();
    auto dio = std::make_shared<DioManager>(NetworkConfig{}, std::make_shared<QNetworkAccessManager>());
    BearerTokens tokens(dio, secure, prefs);
    ASSERT_TRUE(runTask(tokens.setUserToken(QStringLiteral("U1"))));
    secure->refuseRemovals = true;
    // Removals stay refused until the end of the test, so U1 is marked as revoked and not deleted.
    // Writing U2 must lift that mark by itself; otherwise the next start would throw away a valid
    // sign-in.
    ASSERT_TRUE(runTask(tokens.setUserToken(std::nullopt)));
    ASSERT_TRUE(runTask(tokens.setUserToken(QStringLiteral("U2")))); // the entry holds the new token now

    auto dio2 = std::make_shared<DioManager>(NetworkConfig{}, std::make_shared<QNetworkAccessManager>());
    BearerTokens restarted(dio2, secure, prefs);
    ASSERT_TRUE(runTask(restarted.hydrateTokensFromStorage()));
    EXPECT_EQ(heldToken(*dio2, false), std::optional<QString>(QStringLiteral("U2")));
}

TEST(BearerTokens, ARefusedRemovalThatCannotBeRecordedIsReportedAndStillForgotten)
{
    auto secure = std::make_shared<RefusingSecureStore>();
    auto prefs = std::make_shared<InMemoryPreferenceStore>();
    auto dio = std::make_shared<DioManager>(NetworkConfig{}, std::make_shared<QNetworkAccessManager>());
    BearerTokens tokens(dio, secure, prefs);
    ASSERT_TRUE(runTask(tokens.setUserToken(QStringLiteral("U1"))));
    secure->refuseRemovals = true;
    // Now neither the removal nor the note about it can be stored, so the next start would have no
    // way to know that U1 was revoked. The setter reports that as a failure, and the manager still
    // drops the token, so the running client stops using it at once.
    prefs->failWritesWith(QStringLiteral("disk full"));
    EXPECT_FALSE(runTask(tokens.setUserToken(std::nullopt)));
    EXPECT_FALSE(dio->hasUserToken());
}

namespace {

// A keyring that answers a read only when the test opens the gate, as a locked keyring does once
// its owner types the password.
class GatedSecureStore final : public SecureStore {
public:
    InMemorySecureStore held;
    QTimer gate;
    // Counts the reads that have begun. It is not lowered when a read is answered, so a test can
    // also use it to show that no further read took place.
    int readsWaiting = 0;

    GatedSecureStore() { gate.setSingleShot(true); }
    QCoro::Task<SecureResult<std::optional<QString>>> read(QString key) override
    {
        ++readsWaiting;
        // The timer has to run before it is awaited, since QCoro does not suspend on an inactive
        // one. A minute is far longer than the test needs; restarting the timer with 0 opens the
        // gate early.
        gate.start(60000);
        co_await qCoro(gate).waitForTimeout();
        co_return co_await held.read(key);
    }
    QCoro::Task<SecureResult<void>> write(QString key, QString value) override { co_return co_await held.write(key, value); }
    QCoro::Task<SecureResult<void>> remove(QString key) override { co_return co_await held.remove(key); }
};

} // namespace

TEST(BearerTokens, AHolderDestroyedWhileTheKeyringAnswersHoldsNothingAndTouchesNothing)
{
    auto secure = std::make_shared<GatedSecureStore>();
    // The token is put straight into the inner store, so hydration would have something to restore
    // if it went on.
    ASSERT_TRUE(runTask(secure->held.write(kUserTokenKey, QStringLiteral("U1"))));
    auto prefs = std::make_shared<InMemoryPreferenceStore>();
    ASSERT_TRUE(prefs->setValue(kDeviceModeKey, QStringLiteral("store")));
    auto dio = std::make_shared<DioManager>(NetworkConfig{}, std::make_shared<QNetworkAccessManager>());

    auto tokens = std::make_unique<BearerTokens>(dio, secure, prefs);
    // A QCoro task starts at once and runs up to its first suspension. The read is therefore
    // already waiting when the next line checks the count, before any event loop turns.
    auto hydration = tokens->hydrateTokensFromStorage();
    ASSERT_EQ(secure->readsWaiting, 1) << "the hydration waits on the keyring";
    tokens.reset(); // the owner goes while the keyring has not answered
    // Zero makes the timer fire on the next pass of the event loop, which runTask drives. The
    // coroutine then resumes after its holder is gone and must notice that before it touches the
    // manager.
    secure->gate.start(0);
    const auto r = runTask(std::move(hydration));

    EXPECT_FALSE(r) << "work whose owner is gone does not report success";
    EXPECT_FALSE(dio->hasUserToken()) << "nothing is held for a holder that no longer exists";
    // The stored mode is "store", so unClaimed shows that the mode was not applied either.
    EXPECT_EQ(dio->deviceMode(), DeviceMode::unClaimed);
    EXPECT_EQ(secure->readsWaiting, 1) << "the second entry is never read";
}

// --- The one call shape: DioDelegate over the REST client --------------------------------------

namespace {

struct DelegateFixture : RestFixture {
    // Members are initialized after the base class, so the client already exists when the delegate
    // is built from it.
    DioDelegateImpl api{client};
    DelegateFixture()
    {
        session.set(sessionView(QStringLiteral("t1"), 1));
        // This fills the shared static table anew for each fixture. A test that needs other routes
        // installs its own after the fixture is made, as the last delegate test does.
        ApiRoutes::install({{ApiRoute::verify_otp, QStringLiteral("/verify")}, {ApiRoute::set_location, QStringLiteral("/bind")}});
    }
    Result<ApiResponse> post(RequestOptions o = {}) { return runTask(api.postRequest<ApiResponse>(ApiRoute::set_location, std::move(o))); }
};

} // namespace

TEST(DioDelegate, SendsToTheRoutesPathAndDecodesTheAnswer)
{
    DelegateFixture f;
    f.backend.route("POST", "/bind", [](const RecordedRequest&) { return FakeResponse::json(obj({{"message", "done"}})); });
    RequestOptions o;
    o.body = obj({{"id", 8}});
    const auto ok = f.post(o);
    ASSERT_TRUE(ok) << ok.error().toString().toStdString();
    EXPECT_EQ(ok->message, (L10nText{"done", "done"}));
    ASSERT_EQ(f.backend.requestsTo(QStringLiteral("/bind")).size(), 1);
    // The body given by the caller passes through the delegate, and the REST client below it still
    // adds tenant and location, as for a direct call.
    EXPECT_EQ(f.backend.requestsTo(QStringLiteral("/bind")).front().json(), obj({{"id", 8}, {"tenant", "t1"}, {"location_id", 1}}));

    // A server-given address replaces the route's path.
    f.backend.route("POST", "/next", [](const RecordedRequest&) { return FakeResponse::json(obj({{"message", "n"}})); });
    o.url = QStringLiteral("https://t1.tenant.test/next");
    ASSERT_TRUE(f.post(o));
    EXPECT_EQ(f.backend.requestsTo(QStringLiteral("/next")).size(), 1);
}

// A good HTTP exchange is not enough: an array, an HTML page and an empty body cannot be read as
// an ApiResponse. The user gets the general server error, while the decoder's own words stay in
// the cause for whoever looks into it.
TEST(DioDelegate, AnswersThatDoNotDecodeBecomeTheWrongResponseTypeFailure)
{
    for (const FakeResponse& answer : {FakeResponse::json(QJsonArray{1}), FakeResponse::text("<p>ok</p>"),
                                       FakeResponse::text("", 200, "text/plain")}) {
        DelegateFixture f;
        f.backend.route("POST", "/bind", [answer](const RecordedRequest&) { return answer; });
        const auto r = f.post();
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().exception.kind(), RestClientException::Kind::WrongResponseType);
        EXPECT_EQ(r.error().exception.message(), getFailure(FailureStrings::SERVER_ERROR));
        EXPECT_FALSE(r.error().exception.cause().isEmpty()) << "the decoder's detail is kept";
        EXPECT_EQ(r.error().icon, FailureIcon::ErrorOutline);
    }
    // A decoder of the caller's own is held to the same rule.
    DelegateFixture f;
    f.backend.route("GET", "/verify", [](const RecordedRequest&) { return FakeResponse::json(obj({{"n", 1}})); });
    // The caller's decoder throws DecodeError because "n" is a number and not a text. The delegate
    // must catch it and return a failure whose cause is the thrown text; otherwise the exception
    // would escape into the screen's code.
    const auto r = runTask(f.api.getRequest<int>(ApiRoute::verify_otp, {}, [](const QJsonValue& v) -> int {
        if (!v.toObject().value("n").isString())
            throw DecodeError(QStringLiteral("n is not a text"));
        return 0;
    }));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().exception.cause(), QStringLiteral("n is not a text"));
}

TEST(DioDelegate, BackendAndTransportFailuresKeepTheirFailure)
{
    DelegateFixture f;
    const QJsonObject refusal = obj({{"message", obj({{"en", "Name taken"}, {"ar", "الاسم مستخدم"}})}});
    f.backend.route("POST", "/bind", [refusal](const RecordedRequest&) { return FakeResponse::json(refusal, 422); });
    const auto backend = f.post();
    ASSERT_FALSE(backend);
    EXPECT_EQ(backend.error().exception.kind(), RestClientException::Kind::CustomBackend);
    EXPECT_EQ(backend.error().exception.statusCode(), 422);
    EXPECT_EQ(backend.error().exception.message(), (L10nText{"Name taken", "الاسم مستخدم"}));
    // The backend's object passes through the delegate unchanged, so a form can still read its
    // details.
    EXPECT_EQ(backend.error().errorBody, refusal);
    EXPECT_EQ(backend.error().icon, FailureIcon::ErrorOutline);

    // The same fixture is used with its backend closed, so the different kind, message and icon
    // come from the transport and not from the route or the body.
    f.backend.close();
    const auto down = f.post();
    ASSERT_FALSE(down);
    EXPECT_EQ(down.error().exception.kind(), RestClientException::Kind::Connection);
    EXPECT_EQ(down.error().exception.message(), getFailure(FailureStrings::INTERNET_CONNECTION_FAILUE));
    EXPECT_EQ(down.error().icon, FailureIcon::NetworkCheck);

    // Refused before sending: a tenant call without a tenant.
    DelegateFixture none;
    // This replaces the session that the fixture's constructor set, which had t1 as its tenant.
    none.session.set(sessionView(std::nullopt, std::nullopt));
    const auto refused = none.post();
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().exception.kind(), RestClientException::Kind::Client);
    EXPECT_TRUE(none.backend.requests().isEmpty());
}

TEST(DioDelegate, UnconfiguredRouteFailsWithoutSending)
{
    DelegateFixture f;
    // The catch-all route would answer a call to the host's root. Without it, a request sent with
    // an empty path could fail for another reason and hide the mistake this test looks for.
    f.backend.routePrefix("POST", "/", [](const RecordedRequest&) { return FakeResponse::json(obj({{"message", "root"}})); });
    ApiRoutes::install({{ApiRoute::verify_otp, QStringLiteral("/verify")}, {ApiRoute::set_location, QString()}});
    // The first route is installed with an empty path and the second is not installed at all. Both
    // count as unconfigured, and the cause names the route so that the gap in the table can be
    // found.
    for (const ApiRoute route : {ApiRoute::set_location, ApiRoute::location_list}) {
        SCOPED_TRACE(routeName(route).toStdString());
        const auto r = runTask(f.api.postRequest<ApiResponse>(route, {}));
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().exception.kind(), RestClientException::Kind::Client);
        EXPECT_EQ(r.error().exception.message(), getFailure(FailureStrings::SERVER_ERROR));
        EXPECT_TRUE(r.error().exception.cause().contains(routeName(route)));
    }
    EXPECT_TRUE(f.backend.requests().isEmpty()) << "nothing reaches the host's root";
}

TEST(ApiRoutes, EveryKeyHasOneNameAndTheTableIsInOrder)
{
    QStringList names;
    for (const ApiRouteKey& k : apiRouteKeys()) {
        // Name and route are looked up in both directions, so a key with a wrong name or a name
        // that leads to another route fails here.
        EXPECT_EQ(routeName(k.route), QString::fromLatin1(k.name));
        EXPECT_EQ(routeNamed(QString::fromLatin1(k.name)), k.route);
        names << QString::fromLatin1(k.name);
    }
    // removeDuplicates returns how many entries it took out, so 0 means that no name occurs twice.
    EXPECT_EQ(names.removeDuplicates(), 0);
    EXPECT_EQ(routeNamed(QStringLiteral("no_such_route")), std::nullopt);
    // The table is indexed by the enum's value, so its rows must stand in the enum's order. A row
    // added in the wrong place would shift those after it and give a route its neighbour's source.
    EXPECT_EQ(apiRouteKeys()[static_cast<std::size_t>(ApiRoute::SSOLogin)].source, RouteSource::env);
    EXPECT_EQ(apiRouteKeys()[static_cast<std::size_t>(ApiRoute::set_location)].source, RouteSource::routeFile);
}
