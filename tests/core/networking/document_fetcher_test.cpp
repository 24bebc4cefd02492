// Server-given document links: which hosts are followed, what reaches the server, and how a
// refusal, a status or a silent server ends.
#include "core/networking/document_fetcher.h"

#include "core/di/service_locator.h"
#include "core/networking/dio_manager.h"
#include "core/networking/networking_registrations.h"
#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/run_task.h"
#include "support/fake_time.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::net;
using tavrin::testing::FakeBackend;
using tavrin::testing::FakeResponse;
using tavrin::testing::RecordedRequest;
using tavrin::testing::runTask;

namespace {

const QByteArray kPdf = "%PDF-1.4\n%waybill\n";

// The app's networking as the registration builds it, over a backend that also stands in for a
// file-storage host. The app's engine holds a session cookie and the client a user token, so
// what the fetcher leaves out is seen.
struct DocumentFixture {
    // Members are destroyed in reverse order, so the fetcher and the locator go before the engine,
    // the clock and the backend they work with.
    FakeBackend backend;
    std::shared_ptr<tavrin::testing::FakeTime> time = std::make_shared<tavrin::testing::FakeTime>();
    std::shared_ptr<QNetworkAccessManager> engine = std::make_shared<QNetworkAccessManager>();
    ServiceLocator sl;
    std::shared_ptr<DocumentFetcher> fetcher;

    DocumentFixture()
    {
        EXPECT_TRUE(backend.listen());
        NetworkConfig config = tavrin::testing::loopbackNetwork(backend.port(), QStringLiteral("tenant.test"));
        // Both names lead to the backend, but only the first is listed as a storage host below. A
        // link to the other one would therefore arrive and be counted if the fetcher let it
        // through.
        config.hostMap.add(QStringLiteral("files.storage.test"), QStringLiteral("127.0.0.1:%1").arg(backend.port()));
        config.hostMap.add(QStringLiteral("evil.test"), QStringLiteral("127.0.0.1:%1").arg(backend.port()));
        config.fileStorageHosts = {QStringLiteral("files.storage.test")};
        const QUrl loopback(QStringLiteral("http://127.0.0.1:%1/").arg(backend.port()));
        // Stored for the loopback address, where the mapped hosts really connect, so this engine
        // would attach the cookie to a request sent there.
        engine->cookieJar()->setCookiesFromUrl({QNetworkCookie("laravel_session", "s3cret")}, loopback);

        // Registered ahead of the networking, which then finds this clock and lets the time-out
        // run on fake time.
        sl.registerSingleton<TimerFactory>(time);
        // The factory returns the engine that holds the cookie.
        registerNetworking(sl, config, {}, [e = engine] { return e; });
        sl.get<DioManager>()->setUserToken(QStringLiteral("user-token-1"));
        fetcher = sl.get<DocumentFetcher>();
        backend.routePrefix("GET", QStringLiteral("/docs/"), [](const RecordedRequest&) {
            return FakeResponse::text(kPdf, 200, "application/pdf");
        });
    }

    Result<FetchedDocument> fetch(const QString& link) { return runTask(fetcher->fetch(QUrl(link))); }
};

} // namespace

TEST(DocumentFetcher, BackendAndStorageLinksArriveBareAndAnswerTheirBytes)
{
    DocumentFixture f;
    // The second value is the Host header expected at the backend. QUrl lowers the host name, so
    // FILES arrives as files, while a port written out stays in the header.
    for (const auto& [link, host] : std::vector<std::pair<QString, QByteArray>>{
             {"https://acme.tenant.test/docs/waybill-7.pdf?signature=abc", "acme.tenant.test"},
             {"https://central.test/docs/terms.pdf", "central.test"},
             {"https://files.storage.test/docs/a4/waybill-8.pdf", "files.storage.test"},
             {"https://FILES.storage.test:443/docs/upper.pdf", "files.storage.test:443"},
         }) {
        // Emptied for each link, so the count of one below belongs to this link alone.
        f.backend.clearRequests();
        const auto bytes = f.fetch(link);
        ASSERT_TRUE(bytes) << link.toStdString() << ": " << bytes.error().toString().toStdString();
        EXPECT_EQ(bytes->bytes, kPdf);
        ASSERT_EQ(f.backend.requests().size(), 1) << link.toStdString();
        const RecordedRequest& r = f.backend.requests().front();
        EXPECT_EQ(r.method, "GET");
        EXPECT_EQ(r.path, QUrl(link).path());
        // The connection goes to loopback, yet the server still sees the name from the link.
        EXPECT_EQ(r.header("host"), host);
        // None of the app's own headers, no token, no cookie.
        for (const QByteArray name : {"authorization", "cookie", "x-requested-with"})
            EXPECT_FALSE(r.hasHeader(name)) << link.toStdString() << " sent " << name.toStdString();
        // The app's usual JSON preference would be wrong for a document.
        EXPECT_NE(r.header("accept"), "application/json");
    }
}

TEST(DocumentFetcher, OtherHostsAndPlainLinksAreRefusedUnsent)
{
    DocumentFixture f;
    // The links fail on scheme, port, host, user info or for lack of a host; the empty one is
    // refused like the others instead of being an error of its own.
    for (const QString link : {
             "https://evil.test/docs/x.pdf",                    // mapped, but neither backend nor storage
             "http://acme.tenant.test/docs/x.pdf",              // plain http, even to a loopback-mapped host
             "http://files.storage.test/docs/x.pdf",
             "https://files.storage.test:8443/docs/x.pdf",      // another port is another server
             "https://x.files.storage.test/docs/x.pdf",         // storage hosts are exact names
             "https://acme.tenant.test.evil.test/docs/x.pdf",
             "https://Bad_Tenant.tenant.test/docs/x.pdf",
             "https://user:pw@central.test/docs/x.pdf",
             "ftp://central.test/docs/x.pdf",
             "/docs/x.pdf",
             "",
         }) {
        const auto bytes = f.fetch(link);
        ASSERT_FALSE(bytes) << link.toStdString();
        // A refusal has no status to report, so it takes the kind of a connection problem but the
        // text of a server error; a time-out shares the kind and has another text.
        EXPECT_EQ(bytes.error().exception.kind(), RestClientException::Kind::Connection);
        EXPECT_EQ(bytes.error().exception.message(), getFailure(FailureStrings::SERVER_ERROR)) << link.toStdString();
    }
    // Checked once after the loop: none of the eleven links caused a request.
    EXPECT_TRUE(f.backend.requests().isEmpty());
}

TEST(DocumentFetcher, AnyStatusButOkIsAFailureAndRedirectsAreNotFollowed)
{
    DocumentFixture f;
    f.backend.route("GET", "/gone.pdf", [](const RecordedRequest&) { return FakeResponse::text("not found", 404); });
    f.backend.route("GET", "/empty.pdf", [](const RecordedRequest&) { return FakeResponse::text("", 204); });
    f.backend.route("GET", "/moved.pdf", [](const RecordedRequest&) {
        return FakeResponse::redirect(QStringLiteral("https://files.storage.test/docs/elsewhere.pdf"));
    });
    // A 204 is a failure too, although it is in the success range: there is no document in it. The
    // 302 points to an allowed storage host and is still reported as 302.
    for (const auto& [path, status] : std::vector<std::pair<QString, int>>{{"/gone.pdf", 404}, {"/empty.pdf", 204}, {"/moved.pdf", 302}}) {
        f.backend.clearRequests();
        const auto bytes = f.fetch(QStringLiteral("https://acme.tenant.test") + path);
        ASSERT_FALSE(bytes) << path.toStdString();
        EXPECT_EQ(bytes.error().exception.statusCode(), status);
        // One request per path shows that the redirect target was not asked for.
        EXPECT_EQ(f.backend.requests().size(), 1) << path.toStdString();
    }
}

TEST(DocumentFetcher, AServerThatNeverAnswersFailsAfterTheTransferTimeOut)
{
    DocumentFixture f;
    f.backend.route("GET", "/silent.pdf", [](const RecordedRequest&) {
        FakeResponse r = FakeResponse::text(kPdf, 200, "application/pdf");
        // Ten minutes of delay, far longer than the test runs, so the fetch can end only through
        // its time-out.
        r.delayMs = 10 * 60 * 1000;
        return r;
    });
    std::optional<Result<FetchedDocument>> outcome;
    // The lambda has a name because its captures live in it: the coroutine uses them after it
    // resumes, so run must outlive the task.
    auto run = [&]() -> QCoro::Task<> { outcome = co_await f.fetcher->fetch(QUrl(QStringLiteral("https://acme.tenant.test/silent.pdf"))); };
    auto task = run();

    QElapsedTimer wall;
    wall.start();
    // Sockets need real time, so the wait is bounded by a wall clock while the fake one stands
    // still.
    while (f.backend.requests().isEmpty() && wall.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(f.backend.requests().size(), 1);

    // One millisecond short of 30 seconds; the single step below reaches it exactly, so the limit
    // is checked from both sides.
    f.time->advance(29'999);
    QCoreApplication::processEvents();
    EXPECT_FALSE(outcome) << "ended before the time-out";
    f.time->advance(1);
    // The timer only starts the ending. The aborted reply and the waiting coroutine may need some
    // turns of the event loop, up to 20 here.
    for (int i = 0; i < 20 && !outcome; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(outcome);
    ASSERT_FALSE(*outcome);
    EXPECT_EQ(outcome->error().exception.kind(), RestClientException::Kind::Connection);
    EXPECT_EQ(outcome->error().exception.message(), getFailure(FailureStrings::INTERNET_CONNECTION_FAILUE));
    // The time-out's timer is gone with the request, so nothing is left to fire later.
    EXPECT_EQ(f.time->activeTimers(), 0);
}
