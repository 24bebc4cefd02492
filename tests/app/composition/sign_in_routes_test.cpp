/*
 * Makes typed calls through the API delegate to a fake backend on a loopback port and checks both
 * the request that arrives and the result handed back. Client builds the networking stack on the
 * build's own configuration and installs the configured routes, so tests name an ApiRoute while
 * the backend listens on the matching Env path. A backend error comes back here as a value in the
 * result, not as an exception.
 */
#include "app/composition/network_composition.h"
#include "core/config/env.h"
#include "core/failures/api_response.h"
#include "core/networking/base_url_resolver.h"
#include "core/networking/dio_delegate.h"
#include "core/networking/dio_manager.h"
#include "core/networking/rest_client_dio.h"
#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/run_task.h"

#include <QNetworkAccessManager>
#include <gtest/gtest.h>

using namespace tavrin;
using net::ApiRoute;

namespace {

// The one way to the backend over a loopback backend, with the routes as the build configures
// them: the central host is mapped to the backend.
struct Client {
    tavrin::testing::FakeBackend backend;
    std::shared_ptr<net::DioManager> dio;
    std::shared_ptr<net::DioDelegate> api;

    Client()
    {
        // Listening comes first because the host map below needs the port.
        EXPECT_TRUE(backend.listen());
        net::NetworkConfig config = composition::networkConfigFromEnv();
        config.hostMap = net::HostMap::parse(QUrl(config.centralHost).host() + QStringLiteral("=127.0.0.1:")
                                             + QString::number(backend.port()));
        dio = std::make_shared<net::DioManager>(config, std::make_shared<QNetworkAccessManager>());
        auto resolver = std::make_shared<net::BaseUrlResolver>(config, [] { return nullptr; });
        api = std::make_shared<net::DioDelegateImpl>(std::make_shared<net::RestClientDio>(dio, resolver, [] { return nullptr; }));
        // The tests ask for routes by ApiRoute, so the table that gives those their paths is
        // installed before a request is made.
        net::ApiRoutes::install(composition::configuredApiRoutes());
    }
};

// Options for a request to the central host with no location id added, so what reaches the backend
// can be compared with exactly the body passed in.
net::RequestOptions central(QJsonObject body = {})
{
    net::RequestOptions o;
    o.isCentral = true;
    o.injectLocationId = false;
    o.body = std::move(body);
    return o;
}

} // namespace

TEST(SignInRoutes, CentralSignInGoesToItsConfiguredPathUnchanged)
{
    Client c;
    c.backend.route("POST", Env::SSOLogin(), [](const tavrin::testing::RecordedRequest&) {
        return tavrin::testing::FakeResponse::json(QJsonObject{{"message", "ok"}});
    });
    const auto answer = tavrin::testing::runTask(
        c.api->postRequest<ApiResponse>(ApiRoute::SSOLogin, central(QJsonObject{{"email", "sara@example.com"}})));
    // The error is read only when the assertion fails, so a successful answer never has error()
    // called on it.
    ASSERT_TRUE(answer) << answer.error().toString().toStdString();
    const auto seen = c.backend.requestsTo(Env::SSOLogin());
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].json(), (QJsonObject{{"email", "sara@example.com"}})); // no tenant, no location_id
    EXPECT_TRUE(seen[0].bearer().isEmpty());
}

TEST(SignInRoutes, UserTokenAndBackendErrorsComeThrough)
{
    Client c;
    c.dio->setUserToken(QStringLiteral("tok-user"));
    c.backend.route("POST", Env::sign_out(), [](const tavrin::testing::RecordedRequest&) {
        return tavrin::testing::FakeResponse::json(QJsonObject{{"message", QJsonObject{{"en", "Nope"}, {"ar", "لا"}}}}, 422);
    });
    // The body is left empty, since this test looks only at the token and the error.
    net::RequestOptions o = central();
    o.useUserToken = true;
    const auto answer = tavrin::testing::runTask(c.api->postRequest<ApiResponse>(ApiRoute::sign_out, o));
    ASSERT_FALSE(answer);
    // The 422 body holds its message per language, {"en": "Nope", "ar": ...}. It has to come back
    // as a backend-supplied error whose English text is unchanged, rather than as a generic
    // failure.
    EXPECT_EQ(answer.error().exception.kind(), RestClientException::Kind::CustomBackend);
    EXPECT_EQ(answer.error().exception.message().en, QStringLiteral("Nope"));
    const auto seen = c.backend.requestsTo(Env::sign_out());
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].bearer(), "tok-user");
}
