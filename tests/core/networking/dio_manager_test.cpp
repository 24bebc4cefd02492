// The HTTP engine under the REST client: bodies never sent twice, redirects kept on the
// backend's hosts, 401s that count, the progress time-out and the answer cap.
#include "core/networking/dio_manager.h"
#include "core/networking/rest_client_dio.h"
#include "core/networking/network_config.h"
#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/loopback_network.h"
#include "support/dev_log_capture.h"
#include "support/fake_backend/run_task.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace tavrin;
using namespace tavrin::net;
using namespace tavrin::testing;

namespace {

// A loopback server that reads whole requests and lets the test decide what each connection
// does with them: the fake backend always answers, these faults need a socket of their own.
class ScriptedServer : public QObject {
public:
    using Behaviour = std::function<void(QTcpSocket*, const QByteArray& head, const QByteArray& body)>;

    // Listens on a free loopback port that the system picks, so tests can run side by side; port()
    // tells the configuration where to connect. The behaviour is called for a complete request,
    // not for a connection, and a connection that stays open can bring several.
    explicit ScriptedServer(Behaviour behaviour) : m_behaviour(std::move(behaviour))
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for more than one waiting socket, so the queue is
            // drained until it gives null.
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                ++connections;
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { onRead(s); });
            }
        });
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
    }
    [[nodiscard]] quint16 port() const { return m_server.serverPort(); }

    // Counts accepted sockets, which need not equal the number of requests in heads.
    int connections = 0;
    // Only bodies that are not empty are kept, so an index here does not match the same index in
    // heads.
    QList<QByteArray> bodies;
    QList<QByteArray> heads;

private:
    void onRead(QTcpSocket* s)
    {
        // TCP may cut a request at any byte, so the pieces are gathered per socket and looked at
        // again on each arrival until head and body are complete.
        QByteArray& buf = m_buffers[s];
        buf += s->readAll();
        const qsizetype end = buf.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buf.left(end);
        qsizetype length = 0;
        for (const QByteArray& line : head.split('\n')) {
            // The header name with its colon is 15 characters long, so mid(15) starts at the
            // value. Trimming removes the space before it and the carriage return that splitting
            // at the line feed leaves behind: "Content-Length: 17\r" gives 17. Without this header
            // the length stays 0 and the request ends with its head.
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        // The 4 bytes are the blank line between head and body. With the head ending at 100 and a
        // length of 17, nothing happens until 121 bytes are there.
        if (buf.size() < end + 4 + length)
            return;
        const QByteArray body = buf.mid(end + 4, length);
        // Taken out before the behaviour runs, so the next request on this socket starts at the
        // front of the buffer.
        buf.remove(0, end + 4 + length);
        heads << head;
        if (length > 0)
            bodies << body;
        m_behaviour(s, head, body);
    }

    QTcpServer m_server;
    Behaviour m_behaviour;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

// With this base domain t1.tenant.test is a tenant's host, while the connection itself goes to the
// given loopback port.
NetworkConfig configFor(quint16 port)
{
    return tavrin::testing::loopbackNetwork(port, QStringLiteral("tenant.test"));
}

EngineRequest post(const QString& url, QJsonObject body = {})
{
    EngineRequest r;
    r.method = QStringLiteral("POST");
    r.url = QUrl(url);
    r.body = std::move(body);
    return r;
}

EngineRequest get(const QString& url)
{
    EngineRequest r;
    r.method = QStringLiteral("GET");
    r.url = QUrl(url);
    return r;
}

// Runs the request to its end on the calling thread and turns the outcome into a value: the
// failure inside a DioException, or nullopt when fetch returned normally. Another exception type
// is not caught and fails the test.
std::optional<EngineFailure> failureOf(DioManager& dio, EngineRequest request)
{
    try {
        runTask(dio.fetch(std::move(request)));
    } catch (const DioException& e) {
        return e.failure();
    }
    return std::nullopt;
}

// Heads of the requests with this method and path, e.g. "POST /api/logout".
qsizetype headsFor(const QList<QByteArray>& heads, const QByteArray& requestLine)
{
    // The space after the path makes the match exact: "POST /api/logout" does not count a request
    // to "/api/logout-all".
    qsizetype n = 0;
    for (const QByteArray& h : heads)
        if (h.startsWith(requestLine + ' '))
            ++n;
    return n;
}

// The length is taken from the body, so the client knows where the answer ends although the
// connection stays open.
QByteArray okAnswer(const QByteArray& body = "{}")
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\n\r\n" + body;
}

} // namespace

// --- No body twice ---------------------------------------------------------------------------

TEST(DioEngine, WriteWhoseAnswerWasLostIsSentOnceAndFails)
{
    // The server takes the request and closes without a word: Qt would send it again.
    for (const auto& [name, request] : std::vector<std::pair<std::string, EngineRequest>>{
             {"json body", post(QStringLiteral("https://central.test/api/locations/set"), QJsonObject{{"name", "Till 1"}})},
             {"no body", post(QStringLiteral("https://central.test/api/logout"))},
         }) {
        // Each connection is closed this way, the marker's too, so neither request gets an answer.
        ScriptedServer server([](QTcpSocket* s, const QByteArray&, const QByteArray&) { s->disconnectFromHost(); });
        DioManager dio(configFor(server.port()), std::make_shared<QNetworkAccessManager>());
        const auto failure = failureOf(dio, request);
        // A marker request on the same engine, made after the failure: a resend of the write
        // would be queued ahead of it.
        const auto marker = failureOf(dio, get(QStringLiteral("https://central.test/api/marker")));
        // The marker is expected to fail as well. It matters only that it arrived, which the next
        // check reads from the server's own list.
        ASSERT_TRUE(marker) << name;
        // A lower bound is enough: a repeated GET does no harm here, while the write below must be
        // counted exactly once.
        ASSERT_GE(headsFor(server.heads, "GET /api/marker"), 1) << name;
        ASSERT_TRUE(failure) << name;
        EXPECT_EQ(failure->kind, EngineFailureKind::connectionError) << name;
        // Built from the request's own path, giving "POST /api/locations/set" or "POST
        // /api/logout".
        const QByteArray line = "POST " + request.url.path().toLatin1();
        EXPECT_EQ(headsFor(server.heads, line), 1) << name << ": the request reached the server more than once";
        EXPECT_EQ(wrapDioException(*failure).kind(), RestClientException::Kind::Connection) << name;
    }
}

TEST(DioEngine, MultipartGoesOutOnceWithQuotedNames)
{
    ScriptedServer server([](QTcpSocket* s, const QByteArray&, const QByteArray&) { s->write(okAnswer()); });
    DioManager dio(configFor(server.port()), std::make_shared<QNetworkAccessManager>());
    EngineRequest r = post(QStringLiteral("https://t1.tenant.test/upload"));
    // The first name tries to close its quotes and add a parameter, the second to start a header
    // line of its own. Both have to arrive as plain parts of a name.
    MultipartBody mp;
    mp.fields = {{QStringLiteral("note\"; evil=\"1"), QStringLiteral("hello")},
                 {QStringLiteral("line\r\nX-Injected: 1"), QStringLiteral("v")}};
    mp.files = {{QStringLiteral("photo"), QStringLiteral("a\"b.png"), QStringLiteral("image/png"), QByteArray("PNG")}};
    r.body = mp;
    runTask(dio.fetch(r));
    ASSERT_EQ(server.bodies.size(), 1);
    const QByteArray body = server.bodies.first();
    // A quote is sent as %22, and below a carriage return and line feed as %0D%0A, so the quoted
    // value ends only where the engine ends it.
    EXPECT_TRUE(body.contains("name=\"note%22; evil=%221\"")) << body.toStdString();
    EXPECT_TRUE(body.contains("name=\"line%0D%0AX-Injected: 1\"")) << body.toStdString();
    EXPECT_FALSE(body.contains("\r\nX-Injected")) << "a field name started a header line";
    // Covers the whole run from the file name through its type and the blank line to the bytes, so
    // the order and the line ends are checked along with the values.
    EXPECT_TRUE(body.contains("filename=\"a%22b.png\"\r\nContent-Type: image/png\r\n\r\nPNG\r\n"));
    EXPECT_TRUE(server.heads.first().toLower().contains("content-type: multipart/form-data; boundary="));
}

// --- Redirects -------------------------------------------------------------------------------

TEST(DioEngine, RedirectsStayOnTheBackendHosts)
{
    // The location is sent as written, so it may be absolute or, as "/ok", relative to the address
    // that answered.
    struct Case {
        const char* name;
        int status;
        QByteArray location; // empty: none sent
        bool succeeds;
    };
    for (const Case& c : std::vector<Case>{
             {"307 to a foreign host", 307, "https://collector.example/steal", false},
             {"302 to a foreign host", 302, "https://collector.example/", false},
             {"308 to loopback over plain http", 308, "http://127.0.0.1:9/x", false},
             {"302 to a tenant host", 302, "https://t2.tenant.test/ok", true},
             {"301 on the same host", 301, "/ok", true},
             {"3xx without Location", 302, "", false},
         }) {
        // A fresh backend for each case keeps the request counts of one case out of the next.
        FakeBackend backend;
        ASSERT_TRUE(backend.listen());
        // The case is copied into the handler, which the backend keeps and calls later from the
        // event loop.
        backend.route("POST", "/login", [c](const RecordedRequest&) {
            FakeResponse r = FakeResponse::text("", c.status, "text/plain");
            if (!c.location.isEmpty())
                r.headers.append({"Location", c.location});
            return r;
        });
        // The target is registered for GET although the first request is a POST: after a 301 or
        // 302 the customary follow-up is a GET without the body.
        backend.route("GET", "/ok", [](const RecordedRequest&) { return FakeResponse::json(QJsonObject{{"ok", true}}); });
        DioManager dio(configFor(backend.port()), std::make_shared<QNetworkAccessManager>());
        const auto failure = failureOf(dio, post(QStringLiteral("https://central.test/login"), {{"password", "secret"}}));
        EXPECT_EQ(!failure.has_value(), c.succeeds) << c.name;
        if (failure) {
            // Refused redirects and a 3xx that leads nowhere look alike to the caller: both carry
            // the general server error text.
            EXPECT_EQ(wrapDioException(*failure).message(), getFailure(FailureStrings::SERVER_ERROR)) << c.name;
            EXPECT_EQ(backend.requestsTo(QStringLiteral("/steal")).size(), 0) << c.name;
        }
    }
}

TEST(DioEngine, RedirectLoopFailsInsteadOfSucceeding)
{
    FakeBackend backend;
    ASSERT_TRUE(backend.listen());
    // A 307 keeps the method, so each hop comes back to this same POST route and the loop never
    // leaves it.
    backend.route("POST", "/logout", [](const RecordedRequest&) { return FakeResponse::redirect(QStringLiteral("/logout"), 307); });
    DioManager dio(configFor(backend.port()), std::make_shared<QNetworkAccessManager>());
    const auto failure = failureOf(dio, post(QStringLiteral("https://central.test/logout")));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, EngineFailureKind::badResponse);
    // The first request and nine followed redirects make ten; the tenth answer is again a redirect
    // and ends in the failure.
    EXPECT_EQ(backend.requestsTo(QStringLiteral("/logout")).size(), 10);
}

// --- 401 -------------------------------------------------------------------------------------

TEST(DioEngine, OnlyA401ToTheTokenCounts)
{
    // A case is played in a fixed order: holds sets the tokens, flags changes the request, and
    // meanwhile runs once the backend has the request but has not yet answered.
    struct Case {
        const char* name;
        QString url;
        std::function<void(DioManager&)> holds;
        std::function<void(EngineRequest&)> flags;
        // Done while the request is on the wire.
        std::function<void(DioManager&)> meanwhile;
        // An event with TokenSource::none differs from no event: the first reports a 401 to a
        // request that carried no token, nullopt means that nothing is reported at all.
        std::optional<TokenSource> event;
    };
    FakeBackend backend;
    ASSERT_TRUE(backend.listen());
    // The prefix matches each GET path. The 200 ms hold the answer back so that a token set in
    // meanwhile is in place before the 401 arrives.
    backend.routePrefix("GET", "/", [](const RecordedRequest&) {
        FakeResponse r = FakeResponse::json(QJsonObject{}, 401);
        r.delayMs = 200;
        return r;
    });
    const QString tenantUrl = QStringLiteral("https://t1.tenant.test/me");
    const auto user = [](DioManager& d) { d.setUserToken(QStringLiteral("U1")); };
    const auto nothing = [](DioManager&) {};
    const auto noFlags = [](EngineRequest&) {};
    // Asks for the location token while the case holds just a user token, so the expected source
    // is none and not user: one kind does not stand in for the other.
    const auto locationToken = [](EngineRequest& r) { r.flags.useLocationToken = true; };
    for (const Case& c : std::vector<Case>{
             {"backend host with the token", tenantUrl, user, noFlags, nothing, TokenSource::user},
             {"loopback host the token was withheld from", backend.baseUrl() + QStringLiteral("/me"), user, noFlags, nothing,
              std::nullopt},
             {"backend host, no token held", tenantUrl, nothing, noFlags, nothing, TokenSource::none},
             {"a location-token request while no location token is held", tenantUrl, user, locationToken, nothing,
              TokenSource::none},
             {"a foreign host without any token", backend.baseUrl() + QStringLiteral("/me"), nothing, noFlags, nothing,
              std::nullopt},
             {"signed in while it went without a token", tenantUrl, nothing, noFlags,
              [](DioManager& d) { d.setUserToken(QStringLiteral("U2")); }, std::nullopt},
             {"bound while a location-token request went without one", tenantUrl, user, locationToken,
              [](DioManager& d) { d.setLocationToken(QStringLiteral("L2")); }, std::nullopt},
         }) {
        SCOPED_TRACE(c.name);
        // Declared before the engine that reports into it, so it is destroyed after it.
        AuthFailureStream stream;
        DioManager dio(configFor(backend.port()), std::make_shared<QNetworkAccessManager>(), stream);
        dio.setDeviceMode(DeviceMode::personal);
        c.holds(dio);
        QSignalSpy spy(&stream, &AuthFailureStream::failure);
        // The backend outlives the cases, this object does not. When it goes, the connection goes
        // too; otherwise the next case's request would call a lambda that refers to an engine
        // already destroyed.
        QObject context;
        QObject::connect(&backend, &FakeBackend::requestReceived, &context, [&] { c.meanwhile(dio); });
        EngineRequest request = get(c.url);
        c.flags(request);
        const auto failure = failureOf(dio, request);
        ASSERT_TRUE(failure);
        // A failure without a response counts as 0, so the check reports a mismatch instead of
        // reading an empty optional.
        EXPECT_EQ(failure->response ? failure->response->statusCode : 0, 401);
        // Has to stop the test on a mismatch, since spy.at(0) below needs a recorded signal.
        ASSERT_EQ(spy.count(), c.event ? 1 : 0);
        if (c.event) {
            const auto event = spy.at(0).at(0).value<UnauthorizedFailure>();
            EXPECT_EQ(event.usedToken, *c.event);
            EXPECT_EQ(event.endpoint, c.url);
        }
    }
}

TEST(DioEngine, ARefusalCountsOnlyForTheTokenStillHeld)
{
    // A request goes out with location token L1; while it is on the wire the till is rebound
    // (or only the user token changes); the 401 comes back 400 ms later.
    struct Case {
        const char* name;
        std::function<void(DioManager&)> meanwhile;
        // The number of failures expected on the stream. The 401 is for L1, so it counts while L1
        // is held: replacing it by L2 or clearing it gives 0, changing only U1 to U2 leaves it at
        // 1.
        int events;
    };
    FakeBackend backend;
    ASSERT_TRUE(backend.listen());
    backend.routePrefix("GET", "/", [](const RecordedRequest&) {
        FakeResponse r = FakeResponse::json(QJsonObject{{"message", "Unauthenticated."}}, 401);
        r.delayMs = 400;
        return r;
    });
    for (const Case& c : std::vector<Case>{
             {"rebound: the location token was replaced", [](DioManager& d) { d.setLocationToken(QStringLiteral("L2")); }, 0},
             {"location token taken away", [](DioManager& d) { d.setLocationToken(std::nullopt); }, 0},
             {"only the user token changed", [](DioManager& d) { d.setUserToken(QStringLiteral("U2")); }, 1},
             {"nothing changed", [](DioManager&) {}, 1},
         }) {
        // Stream and engine are new in each case, so neither a token nor an event is carried over
        // from the case before.
        AuthFailureStream stream;
        DioManager dio(configFor(backend.port()), std::make_shared<QNetworkAccessManager>(), stream);
        // Both tokens are held in this mode, and the bearer check below shows that the location
        // token is the one that goes out.
        dio.setDeviceMode(DeviceMode::store);
        dio.setUserToken(QStringLiteral("U1"));
        dio.setLocationToken(QStringLiteral("L1"));
        QSignalSpy spy(&stream, &AuthFailureStream::failure);
        // One backend serves the four cases and keeps its list of requests, so the new one is
        // found by comparing with the size before it.
        const qsizetype before = backend.requests().size();
        QObject context;
        // Tied to context, which ends with the case, because the lambda refers to this round's
        // engine.
        QObject::connect(&backend, &FakeBackend::requestReceived, &context, [&] { c.meanwhile(dio); });
        const auto failure = failureOf(dio, get(QStringLiteral("https://t1.tenant.test/api/orders")));
        // Exactly one more request: the 401 did not make the engine try again with the new token.
        ASSERT_EQ(backend.requests().size(), before + 1) << c.name;
        EXPECT_EQ(backend.requests().back().bearer(), QStringLiteral("L1")) << c.name;
        ASSERT_TRUE(failure) << c.name;
        EXPECT_EQ(failure->response ? failure->response->statusCode : 0, 401) << c.name << ": the caller still sees it";
        EXPECT_EQ(spy.count(), c.events) << c.name;
    }
}

// --- Time-out and size -----------------------------------------------------------------------

TEST(DioEngine, TimeOutCountsSilenceNotTheWholeTransfer)
{
    // An answer that trickles for longer than the time-out still arrives; silence fails.
    for (const auto& [name, gapMs, succeeds] : std::vector<std::tuple<std::string, int, bool>>{
             {"steady trickle", 60, true},
             {"stalls", 700, false},
         }) {
        // The head leaves at once and the body in pieces of four bytes, one per gap. A gap of 60
        // ms stays well under the time-out, one of 700 ms exceeds it before the first piece.
        ScriptedServer server([gap = gapMs](QTcpSocket* s, const QByteArray&, const QByteArray&) {
            const QByteArray body = "{\"items\":[1,2,3,4,5,6,7,8,9,10]}";
            s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                     + QByteArray::number(body.size()) + "\r\n\r\n");
            for (int i = 0; i < body.size(); i += 4) {
                // The delays count from now, not from the piece before, hence the growing factor.
                // The 32 bytes make eight pieces, so at 60 ms the last one leaves after 480 ms,
                // almost twice the time-out. The socket is the timer's context: if it is destroyed
                // first, the remaining writes are dropped.
                QTimer::singleShot(gap * (i / 4 + 1), s, [s, part = body.mid(i, 4)] { s->write(part); });
            }
        });
        NetworkConfig config = configFor(server.port());
        config.transferTimeoutMs = 250; // the whole answer takes 9 gaps
        DioManager dio(config, std::make_shared<QNetworkAccessManager>());
        const auto failure = failureOf(dio, get(QStringLiteral("https://central.test/items")));
        EXPECT_EQ(!failure.has_value(), succeeds) << name;
        if (failure) {
            // A stall is reported as a connection problem, although the status line had already
            // arrived with a 200.
            EXPECT_EQ(wrapDioException(*failure).kind(), RestClientException::Kind::Connection) << name;
        }
    }
}

// Holds a reply back from its deferred deletion, as a busy event loop does.
class HoldsDeletion final : public QObject {
public:
    // Returning true swallows the event, so deleteLater() has no effect on a watched object and it
    // has to be deleted by hand.
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::DeferredDelete; }
};

TEST(DioEngine, AReplyWaitingForDeletionReachesNothingOfTheRequestThatEnded)
{
    FakeBackend backend;
    ASSERT_TRUE(backend.listen());
    backend.route("GET", "/items", [](const RecordedRequest&) { return FakeResponse::json(QJsonObject{{"ok", true}}); });
    // Shared with the test, so it and the replies it owns outlive the DioManager of the inner
    // block.
    auto engine = std::make_shared<QNetworkAccessManager>();
    HoldsDeletion hold;
    QPointer<QNetworkReply> kept;
    // The filter is in place when the reply finishes, before the event loop can deliver a deferred
    // deletion.
    QObject::connect(engine.get(), &QNetworkAccessManager::finished, &hold, [&](QNetworkReply* r) {
        kept = r;
        r->installEventFilter(&hold);
    });
    NetworkConfig config = configFor(backend.port());
    {
        DioManager dio(config, engine);
        EXPECT_EQ(runTask(dio.fetch(get(QStringLiteral("https://central.test/items")))).statusCode, 200);
    }
    // A QPointer turns null when its object is destroyed, so this proves that the reply outlived
    // the request and the DioManager.
    ASSERT_TRUE(kept);
    // The request's time-out and its size flag went with it; what the reply still says reaches neither.
    Q_EMIT kept->metaDataChanged();
    // The signals are raised by hand while the DioManager is gone; a slot still connected would
    // work on state that has ended. The last one reports one byte more than the cap, the value
    // that would set the size flag.
    Q_EMIT kept->uploadProgress(10, 10);
    Q_EMIT kept->downloadProgress(10, 10);
    Q_EMIT kept->downloadProgress(config.maxResponseBytes + 1, config.maxResponseBytes + 1);
    // Its deferred deletion was filtered out, so nothing else would free it before the engine
    // goes.
    delete kept.data();
}

TEST(DioEngine, ProgressOfAnyKindRestartsTheTimeOut)
{
    // A 400 ms time-out. Five redirects answered in 300 ms each: every hop has the whole budget.
    // Headers after 300 ms and the body 300 ms later: the headers were progress.
    {
        FakeBackend backend;
        ASSERT_TRUE(backend.listen());
        // A chain from /hop1 to /hop5 and on to /done: the fourth hop points to /hop5, the fifth
        // to /done.
        for (int i = 1; i <= 5; ++i) {
            backend.route("GET", QStringLiteral("/hop%1").arg(i), [i](const RecordedRequest&) {
                FakeResponse r = FakeResponse::redirect(i < 5 ? QStringLiteral("/hop%1").arg(i + 1) : QStringLiteral("/done"));
                r.delayMs = 300;
                return r;
            });
        }
        backend.route("GET", "/done", [](const RecordedRequest&) {
            FakeResponse r = FakeResponse::json(QJsonObject{{"ok", true}});
            r.delayMs = 300;
            return r;
        });
        NetworkConfig config = configFor(backend.port());
        // Six answers of 300 ms take at least 1800 ms together, so a single budget of 400 ms for
        // the whole chain would fail at the second.
        config.transferTimeoutMs = 400;
        DioManager dio(config, std::make_shared<QNetworkAccessManager>());
        const RestResponse answer = runTask(dio.fetch(get(QStringLiteral("https://central.test/hop1"))));
        EXPECT_EQ(answer.statusCode, 200);
        EXPECT_EQ(answer.url.path(), QStringLiteral("/done"));
        // Five redirects and the final page, each asked for once.
        EXPECT_EQ(backend.requests().size(), 6);
    }
    {
        ScriptedServer server([](QTcpSocket* s, const QByteArray&, const QByteArray&) {
            const QByteArray body = R"({"ok":true})";
            // Both timers start when the request arrives, at 300 and 600 ms. The body is past the
            // 400 ms unless the headers restart the count, which leaves it a wait of 300 ms.
            QTimer::singleShot(300, s, [s, n = body.size()] {
                s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(n)
                         + "\r\n\r\n");
            });
            QTimer::singleShot(600, s, [s, body] { s->write(body); });
        });
        NetworkConfig config = configFor(server.port());
        config.transferTimeoutMs = 400;
        DioManager dio(config, std::make_shared<QNetworkAccessManager>());
        const auto failure = failureOf(dio, get(QStringLiteral("https://central.test/slow-body")));
        EXPECT_FALSE(failure) << (failure ? failure->message.toStdString() : std::string());
    }
}

TEST(DioEngine, SuccessStatusWithABodyTheEngineCannotDecodeIsAFailure)
{
    // A 200 that says gzip and is not: the engine reports the error, the status line still says 200.
    for (const auto& [name, encoding, succeeds] : std::vector<std::tuple<std::string, QByteArray, bool>>{
             {"garbage said to be gzip", "gzip", false},
             {"garbage said to be deflate", "deflate", false},
             {"plain", "", true},
         }) {
        // The name bound by the loop is copied into the lambda under a new name, so the server
        // holds its own value.
        ScriptedServer server([enc = encoding](QTcpSocket* s, const QByteArray&, const QByteArray&) {
            // The length is given because the fourth byte is zero: built from the text alone, the
            // array would stop after three bytes. The four leading bytes and the 27 letters and
            // hyphens make 31.
            const QByteArray body = enc.isEmpty() ? QByteArray(R"({"ok":true})")
                                                  : QByteArray("\x1f\x8b\x08\x00garbage-that-is-not-deflate", 31);
            QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                + QByteArray::number(body.size()) + "\r\n";
            // Without this header the body is taken as it stands, which is the control case that
            // succeeds.
            if (!enc.isEmpty())
                head += "Content-Encoding: " + enc + "\r\n";
            s->write(head + "\r\n" + body);
        });
        DioManager dio(configFor(server.port()), std::make_shared<QNetworkAccessManager>());
        const auto failure = failureOf(dio, get(QStringLiteral("https://central.test/items")));
        EXPECT_EQ(!failure.has_value(), succeeds) << name;
        if (failure) {
            // The kind is that of a bad answer and not of a lost connection: the whole response
            // arrived and only its content could not be used.
            EXPECT_EQ(failure->kind, EngineFailureKind::badResponse) << name;
            EXPECT_EQ(wrapDioException(*failure).message(), getFailure(FailureStrings::SERVER_ERROR)) << name;
        }
    }
}

TEST(DioEngine, AnswerPastTheCapIsAFailure)
{
    for (const auto& [size, succeeds] : std::vector<std::pair<int, bool>>{{900, true}, {5000, false}}) {
        FakeBackend backend;
        ASSERT_TRUE(backend.listen());
        backend.route("GET", "/big", [n = size](const RecordedRequest&) {
            return FakeResponse::text(QByteArray(n, 'x'), 200, "text/plain");
        });
        NetworkConfig config = configFor(backend.port());
        // Lies between the two sizes: 900 bytes pass, 5000 do not, though both come with a 200.
        config.maxResponseBytes = 1000;
        DioManager dio(config, std::make_shared<QNetworkAccessManager>());
        const auto failure = failureOf(dio, get(QStringLiteral("https://central.test/big")));
        EXPECT_EQ(!failure.has_value(), succeeds) << size;
        if (failure) {
            // The caller sees the same text as for a broken answer, not a word about size.
            EXPECT_EQ(wrapDioException(*failure).message(), getFailure(FailureStrings::SERVER_ERROR)) << size;
        }
    }
}

// --- Host checks -----------------------------------------------------------------------------

TEST(DioEngine, BackendHostChecks)
{
    // The port is only a number for the configuration here; nothing is sent, so nothing needs to
    // listen on it.
    NetworkConfig c = configFor(8787);
    struct Case {
        const char* url;
        bool backend;
    };
    for (const Case& k : std::vector<Case>{
             {"https://demo.tenant.test/x", true},
             {"https://demo.tenant.test:443/x", true},
             {"https://demo.tenant.test:8443/x", false},
             {"https://central.test/x", true},
             {"https://central.test:8443/x", false},
             {"https://-demo.tenant.test/x", false},
         }) {
        // Port 443 written out equals the https default and is accepted, while 8443 makes the same
        // name a different server. A label that starts with a hyphen is no tenant, even under the
        // right domain.
        EXPECT_EQ(isBackendHost(c, QUrl(QString::fromLatin1(k.url))), k.backend) << k.url;
    }
    EXPECT_TRUE(isValidTenantLabel(QStringLiteral("demo")));
    // The newline at the very end is tested apart from the one in the middle, because a pattern
    // closed with $ can match just before a final newline.
    EXPECT_FALSE(isValidTenantLabel(QStringLiteral("demo\n")));
    EXPECT_FALSE(isValidTenantLabel(QStringLiteral("demo\nx")));
}

TEST(DioEngine, HugeQueryNumbersAreNotCast)
{
    // The largest signed 64-bit integer is about 9.2e18, so 1e19 does not fit and a cast would be
    // undefined. It stays in exponent form, while 42 is written as an integer. The plus goes out
    // as %2B since a bare one is often read as a space, and the keys come in the sorted order of
    // QJsonObject.
    const QUrl u = withQuery(QUrl(QStringLiteral("https://central.test/x")),
                             QJsonObject{{"big", 1e19}, {"small", -1e19}, {"id", 42}});
    EXPECT_EQ(u.query(QUrl::FullyEncoded).toStdString(), "big=1e%2B19&id=42&small=-1e%2B19");
}

// --- Development lines -----------------------------------------------------------------------

namespace {
// Global because a Qt message handler is a plain function pointer and cannot carry captured state.
QStringList g_printed;
void collectEverything(QtMsgType, const QMessageLogContext&, const QString& msg) { g_printed << msg; }
} // namespace

TEST(DioEngine, RequestLinesPrintOnlyWithDevelopmentLoggingAndNeverTheBody)
{
    FakeBackend backend;
    ASSERT_TRUE(backend.listen());
    backend.route("POST", "/customers", [](const RecordedRequest&) {
        return FakeResponse::json(QJsonObject{{"phone", "0550000001"}});
    });
    DioManager dio(configFor(backend.port()), std::make_shared<QNetworkAccessManager>());
    // Opens the debug level of the logging categories, so a line printed past the channels would
    // be seen and an empty list is not owed to a filter.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    for (const bool on : {false, true}) {
        g_printed.clear();
        // In place only around the request; the earlier handler is back before the checks run.
        const QtMessageHandler previous = qInstallMessageHandler(collectEverything);
        DevLogCapture dev(on);
        runTask(dio.fetch(post(QStringLiteral("https://t1.tenant.test/customers"), {{"name", "Huda Saleh"}})));
        qInstallMessageHandler(previous);
        EXPECT_TRUE(g_printed.filter(QStringLiteral("customers")).isEmpty()) << "printed outside the channels";
        if (on) {
            // Exactly one line per direction, with method and path; the answer's line has the
            // status as well.
            EXPECT_EQ(dev.containing(QStringLiteral("[network] REQ POST /customers")).size(), 1);
            EXPECT_EQ(dev.containing(QStringLiteral("[network] RES 200 POST /customers")).size(), 1);
        } else {
            EXPECT_TRUE(dev.lines().isEmpty());
        }
        // Holds with logging on and off: neither the name sent in the request body nor the number
        // in the answer may show up in a line.
        EXPECT_TRUE(dev.containing(QStringLiteral("Huda")).isEmpty());
        EXPECT_TRUE(dev.containing(QStringLiteral("0550000001")).isEmpty());
    }
    // An empty rule string drops the rule set above, so it does not reach later tests of this
    // process.
    QLoggingCategory::setFilterRules(QString());
}
