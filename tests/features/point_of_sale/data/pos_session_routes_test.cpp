/*
 * Sends session requests through the real REST client to a gateway on the loopback interface, then
 * checks both the answers and the state left on the gateway's side. The fixture shares the session
 * and gateway objects with the installed routes, so a test can read directly what a request
 * changed. The last test uses no network and compares positions in the demo gateway's change feed.
 */
#include "features/point_of_sale/data/datasources/pos_session_remote_data_source.h"

#include "core/networking/api_routes.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/loopback_rest_client.h"
#include "support/fake_backend/pos_session_routes.h"
#include "support/fake_backend/run_task.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

#include <optional>

namespace tavrin::pos {
namespace {

using tavrin::testing::runTask;

// The close-session requests through the real REST client to the loopback gateway.
class PosSessionRoutesTest : public ::testing::Test {
protected:
    // The backend has to listen first, because the client is built from its port. A failed ASSERT
    // here also keeps the test body from running. The token is set on the session before any
    // request, and the tests send the same text.
    void SetUp() override
    {
        ASSERT_TRUE(backend.listen());
        session = tavrin::testing::demoPosSession(*gateway);
        session->sessionToken = QStringLiteral("demo-session-token");
        tavrin::testing::installPosSessionRoutes(*gateway, session);
        tavrin::testing::installSyncGatewayRoutes(backend, gateway);
        rest.emplace(tavrin::testing::loopbackNetwork(backend.port(), QStringLiteral("tenant.test")));
        rest->dio->setLocationToken(QStringLiteral("LOC-TOKEN"));
        // This is a static call, so the paths are set for the process and not for this client
        // alone.
        net::ApiRoutes::install({{net::ApiRoute::posSyncPush, gateway->pushPath}, {net::ApiRoute::posSyncPull, gateway->pullPath}});
        remote = std::make_unique<PosSessionRemoteDataSource>(rest->api);
    }

    // Members are destroyed in reverse order, so the data source and the client go before the
    // gateway and the backend they talk to.
    tavrin::testing::FakeBackend backend;
    std::shared_ptr<tavrin::testing::SyncGatewayBackend> gateway = std::make_shared<tavrin::testing::SyncGatewayBackend>();
    std::shared_ptr<tavrin::testing::PosSessionBackend> session;
    // Optional because the client cannot be built until the backend has a port.
    std::optional<tavrin::testing::LoopbackRestClient> rest;
    std::unique_ptr<PosSessionRemoteDataSource> remote;
};

TEST_F(PosSessionRoutesTest, AWrongPinIsRefusedInBothLanguagesAndTheRightOneClosesTheSession)
{
    const auto token = std::optional<QString>(QStringLiteral("demo-session-token"));
    // Employee 42 tries to close session 31 with a wrong PIN. The empty optional is the reason for
    // a cash difference, and 200 is the counted cash, equal to the opening amount.
    auto wrong = runTask(remote->closeSession(token, 42, QStringLiteral("0000"), 31, std::nullopt, 200));
    ASSERT_FALSE(wrong.has_value());
    EXPECT_EQ(wrong.error().exception.message().en, QStringLiteral("Invalid employee ID or PIN"));
    EXPECT_FALSE(wrong.error().exception.message().ar.isEmpty());
    // A refused attempt must leave the session open, or the second attempt below would have
    // nothing to close.
    EXPECT_EQ(session->session.value("status").toString(), QStringLiteral("open"));

    // The count is now 195 against an opening 200, which is where the reason "short 5" comes from.
    auto closed = runTask(remote->closeSession(token, 42, QStringLiteral("1234"), 31, QStringLiteral("short 5"), 195));
    ASSERT_TRUE(closed.has_value()) << closed.error().toString().toStdString();
    EXPECT_EQ(closed->value("status").toString(), QStringLiteral("closed"));
    // The refused request was recorded as well, so there are two, and the last one is the
    // successful close.
    ASSERT_EQ(session->closeRequests.size(), 2);
    EXPECT_EQ(session->closeRequests.last().value("reason_of_cash_difference").toString(), QStringLiteral("short 5"));
    // The gateway carried the session's own token, and the feed now reports the closed session.
    EXPECT_EQ(gateway->callsTo(QStringLiteral("/closeSession")).last().bearer, QStringLiteral("demo-session-token"));
    EXPECT_EQ(gateway->changes.last().record.value("status").toString(), QStringLiteral("closed"));
}

TEST_F(PosSessionRoutesTest, TheSummaryNeedsTheSessionsToken)
{
    // Two sales the till pushed for this session, one for another.
    gateway->orders.append(QJsonDocument::fromJson(R"({"pos_session_id": 31, "total_price": 23,
        "payments": [{"payment_method": "Cash", "amount": 23}]})").object());
    gateway->orders.append(QJsonDocument::fromJson(R"({"pos_session_id": 31, "total_price": 80,
        "payments": [{"payment_method": "Card", "amount": 50}, {"payment_method": "Cash", "amount": 30}]})").object());
    gateway->orders.append(QJsonDocument::fromJson(R"({"pos_session_id": 30, "total_price": 999})").object());
    // Sales of session 31 add up to 23 + 80 = 103. Cash is 23 + 30 = 53, since the second sale was
    // split, and card is 50. The 999 belongs to session 30 and must not appear, and the opening
    // 200 is not counted as a cash payment.
    auto summary = runTask(remote->fetchSessionSummary(QStringLiteral("demo-session-token")));
    ASSERT_TRUE(summary.has_value()) << summary.error().toString().toStdString();
    EXPECT_EQ(summary->value("opening_cash_amount").toInt(), 200);
    EXPECT_EQ(summary->value("total_sales_count").toInt(), 2);
    EXPECT_DOUBLE_EQ(summary->value("gross_sales_amount").toDouble(), 103);
    EXPECT_DOUBLE_EQ(summary->value("cash_payments_total").toDouble(), 53);
    EXPECT_DOUBLE_EQ(summary->value("card_payments_total").toDouble(), 50);
    // Without a token the request must fail instead of returning a summary.
    EXPECT_FALSE(runTask(remote->fetchSessionSummary(std::nullopt)).has_value());
}

// The demo till session is a change after the catalogue's snapshot: a till that has just
// downloaded the catalogue (which reports the snapshot's position) finds it on its first pull.
TEST(DemoPosSession, ComesAfterTheCatalogueSnapshotInTheFeed)
{
    auto gateway = tavrin::testing::demoSyncGateway();
    auto session = tavrin::testing::demoPosSession(*gateway);
    // Zero stands for "not found", which the assertion after the loop rules out before positions
    // are compared. If the session appears more than once, the last entry counts.
    qint64 sessionChange = 0;
    for (const auto& c : gateway->changes)
        if (c.list == QLatin1String("pos") && c.record.value("id").toInteger() == 31)
            sessionChange = c.syncId;
    ASSERT_GT(sessionChange, 0) << "the session is not in the feed";
    EXPECT_GT(sessionChange, gateway->latestSyncId) << "a freshly loaded till would never pull the session";
    EXPECT_EQ(session->session.value("status").toString(), QStringLiteral("open"));
}

} // namespace
} // namespace tavrin::pos
