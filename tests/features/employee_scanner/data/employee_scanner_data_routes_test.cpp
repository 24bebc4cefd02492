// The scanner's calls through the real REST client to the loopback backend's scanner routes.
#include "features/employee_scanner/data/repositories/employee_scanner_repository_impl.h"

#include "core/networking/api_routes.h"
#include "support/fake_backend/employee_scanner_routes.h"
#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/loopback_rest_client.h"
#include "support/fake_backend/run_task.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavrin::employee_scanner {
namespace {

using tavrin::testing::EmployeeScannerBackendState;
using tavrin::testing::runTask;
using Answer = EmployeeScannerBackendState::Answer;

// Gives each test a fresh backend, client and repository, joined over a real loopback connection.
// Tests script the answers through the state and then read from it what the backend received.
class ScannerDataRoutes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Listening comes first because the client is built from the port, which is read from the
        // running backend. A failure here ends the set-up before anything uses that port.
        ASSERT_TRUE(backend.listen());
        net::ApiRoutes::install({{net::ApiRoute::scanner_resolve, QStringLiteral("/api/employee/scanner/resolve")},
                                 {net::ApiRoute::code_action_url, QStringLiteral("/api/employee/scanner/action-url")}});
        tavrin::testing::installEmployeeScannerRoutes(backend, state);
        rest.emplace(tavrin::testing::loopbackNetwork(backend.port(), QStringLiteral("tenant.test")),
                     tavrin::testing::loopbackSession(DeviceMode::personal));
        rest->dio->setUserToken(QStringLiteral("USER-TOKEN"));
        repo.emplace(std::make_shared<ScannerRemoteDataSource>(rest->api));
    }

    // Sends a value as a keyboard scan without a time and waits for the answer, so tests can read
    // the result directly.
    Result<ScanEntry> resolve(const QString& value)
    {
        return runTask(repo->resolveScan(ResolveScanParams{{value, scanning::ScannerSource::keyboardEmulation, {}}}));
    }

    tavrin::testing::FakeBackend backend;
    // Tests fill this after the routes are installed and still expect an effect, so the routes
    // must keep working on this very object.
    EmployeeScannerBackendState state;
    // Optional because neither this nor the repository can be built until SetUp has a listening
    // backend.
    std::optional<tavrin::testing::LoopbackRestClient> rest;
    std::optional<EmployeeScannerRepositoryImpl> repo;
};

TEST_F(ScannerDataRoutes, BareAndEnvelopedAnswersGiveTheSameCard)
{
    const QJsonObject card{{"version", 1}, {"type", "loyalty_pass"}, {"id", 11}, {"header", QJsonObject{{"title", "Mona"}}}};
    // The same card is served both plain and wrapped, so any difference between the results comes
    // from unwrapping.
    state.codes.insert(QStringLiteral("BARE"), {Answer::bare, card});
    state.codes.insert(QStringLiteral("WRAP"), {Answer::enveloped, card});
    const Result<ScanEntry> bare = resolve(QStringLiteral("BARE"));
    const Result<ScanEntry> wrapped = resolve(QStringLiteral("WRAP"));
    ASSERT_TRUE(bare && wrapped);
    EXPECT_EQ(bare->id, wrapped->id);
    EXPECT_EQ(bare->head().title, wrapped->head().title);
    EXPECT_EQ(state.resolved, (QList<QString>{QStringLiteral("BARE"), QStringLiteral("WRAP")}));
    ASSERT_EQ(backend.requests().size(), 2);
    EXPECT_EQ(backend.requests()[0].json().value(QStringLiteral("value")).toString(), QStringLiteral("BARE"));
}

TEST_F(ScannerDataRoutes, ANotFoundWithJsonIsTheBackendsAndWithHtmlAConnectionFailure)
{
    state.codes.insert(QStringLiteral("HTML"), {Answer::notFoundHtml, {}});
    // This value was never given an answer, so the backend replies with its own JSON 404.
    const Result<ScanEntry> json = resolve(QStringLiteral("UNKNOWN"));
    ASSERT_FALSE(json);
    EXPECT_EQ(json.error().exception.kind(), RestClientException::Kind::CustomBackend);
    EXPECT_EQ(json.error().exception.statusCode(), 404);
    const Result<ScanEntry> html = resolve(QStringLiteral("HTML"));
    ASSERT_FALSE(html);
    // The status is 404 in both cases; only the body's format separates a refusal by the backend
    // from an answer that did not come from it.
    EXPECT_EQ(html.error().exception.kind(), RestClientException::Kind::Connection);
    EXPECT_EQ(html.error().exception.statusCode(), 404);
}

TEST_F(ScannerDataRoutes, SignedAddressesAreNumberedAndAnHttpOneIsRefused)
{
    const Result<QUrl> first = runTask(repo->actionUrl(CodeActionParams{QStringLiteral("loyalty_pass"), 11}));
    const Result<QUrl> second = runTask(repo->actionUrl(CodeActionParams{QStringLiteral("loyalty_pass"), 11}));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->scheme(), QStringLiteral("https"));
    // Identical requests must give different addresses, which also shows that the second was not
    // served from a stored first answer.
    EXPECT_NE(*first, *second);
    state.malformedSignedUrls = true;
    const Result<QUrl> http = runTask(repo->actionUrl(CodeActionParams{QStringLiteral("loyalty_pass"), 11}));
    ASSERT_FALSE(http);
    EXPECT_EQ(http.error().exception.message().en, QStringLiteral("Malformed signed URL"));
    // The refused address counts too: the backend was asked and did answer, and the repository
    // turned the answer down afterwards.
    EXPECT_EQ(state.actionUrls.size(), 3);
}

} // namespace
} // namespace tavrin::employee_scanner
