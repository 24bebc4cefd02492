/*
 * Sends session requests through the real networking classes to a fake backend on a loopback port
 * and checks what arrives there. Client starts the backend, points the configured central host at
 * its port and stacks the request manager, the REST client and the session link on top. Each test
 * registers a route, posts a request by its route key, then reads the recorded request back from
 * the backend.
 */
#include "app/composition/network_composition.h"
#include "core/app_session/data/session_network_links.h"
#include "core/config/env.h"
#include "core/networking/base_url_resolver.h"
#include "core/networking/dio_manager.h"
#include "core/networking/rest_client_dio.h"
#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/run_task.h"

#include <QNetworkAccessManager>
#include <gtest/gtest.h>

using namespace tavrin;

namespace {

// The session's REST client over a loopback backend: the central host is mapped to it.
struct Client {
    tavrin::testing::FakeBackend backend;
    std::shared_ptr<net::DioManager> dio;
    std::shared_ptr<session::RestClientSessionLink> client;

    Client()
    {
        // The backend has to be listening before its port is read for the host map below.
        EXPECT_TRUE(backend.listen());
        net::NetworkConfig config = composition::networkConfigFromEnv();
        config.hostMap = net::HostMap::parse(QUrl(config.centralHost).host() + QStringLiteral("=127.0.0.1:")
                                             + QString::number(backend.port()));
        dio = std::make_shared<net::DioManager>(config, std::make_shared<QNetworkAccessManager>());
        auto resolver = std::make_shared<net::BaseUrlResolver>(config, [] { return nullptr; });
        auto rest = std::make_shared<net::RestClientDio>(dio, resolver, [] { return nullptr; });
        client = std::make_shared<session::RestClientSessionLink>(rest);
    }
};

} // namespace

TEST(SessionRestClient, CentralSignInGoesToItsConfiguredPathUnchanged)
{
    Client c;
    c.backend.route("POST", Env::SSOLogin(), [](const tavrin::testing::RecordedRequest&) {
        return tavrin::testing::FakeResponse::json(QJsonObject{{"status", "success"}});
    });
    session::SessionRequest r;
    r.routeKey = QStringLiteral("SSOLogin");
    r.isCentral = true;
    // With this off, the body check below can demand exact equality: a field added on the way
    // would fail it.
    r.injectLocationId = false;
    r.body = QJsonObject{{"email", "sara@example.com"}};
    const QJsonValue answer = tavrin::testing::runTask(c.client->post(r));
    EXPECT_EQ(answer.toObject().value("status").toString(), "success");
    const auto seen = c.backend.requestsTo(Env::SSOLogin());
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].json(), (QJsonObject{{"email", "sara@example.com"}})); // no tenant, no location_id
    // No token was set on dio in this test, so the request must carry none.
    EXPECT_TRUE(seen[0].bearer().isEmpty());
}

TEST(SessionRestClient, UserTokenAndBackendErrorsComeThrough)
{
    Client c;
    c.dio->setUserToken(QStringLiteral("tok-user"));
    c.backend.route("POST", Env::sign_out(), [](const tavrin::testing::RecordedRequest&) {
        return tavrin::testing::FakeResponse::json(QJsonObject{{"message", QJsonObject{{"en", "Nope"}, {"ar", "لا"}}}}, 422);
    });
    session::SessionRequest r;
    r.routeKey = QStringLiteral("sign_out");
    r.isCentral = true;
    r.useUserToken = true;
    // The 422 answer surfaces as an exception on this path. The cast only discards the value that
    // post would have returned.
    EXPECT_THROW((void)tavrin::testing::runTask(c.client->post(r)), RestClientException);
    // The backend records the request even though the call threw, so the token can still be
    // checked afterwards.
    const auto seen = c.backend.requestsTo(Env::sign_out());
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].bearer(), "tok-user");
}
