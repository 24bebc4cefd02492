#include "core/error_tracking/error_tracking_manager.h"
#include "core/error_tracking/sentry_client.h"
#include "core/error_tracking/sentry_dsn.h"
#include "support/fake_time.h"
#include "support/test_dirs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace tavrin;
using tavrin::testing::FakeTime;
using tavrin::testing::waitUntil;

namespace {

// A loopback ingestion endpoint: records each POST (path, headers, body) and answers 200.
class FakeIngest : public QObject {
public:
    struct Request {
        QByteArray requestLine;
        QHash<QByteArray, QByteArray> headers;
        QByteArray body;
    };

    FakeIngest()
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                auto* buf = new QByteArray;
                connect(s, &QTcpSocket::readyRead, this, [this, s, buf] {
                    buf->append(s->readAll());
                    const qsizetype end = buf->indexOf("\r\n\r\n");
                    if (end < 0)
                        return;
                    Request r;
                    const QList<QByteArray> lines = buf->left(end).split('\n');
                    r.requestLine = lines.value(0).trimmed();
                    for (qsizetype i = 1; i < lines.size(); ++i) {
                        const qsizetype colon = lines[i].indexOf(':');
                        if (colon > 0)
                            r.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
                    }
                    const qsizetype length = r.headers.value("content-length").toLongLong();
                    if (buf->size() < end + 4 + length)
                        return;
                    r.body = buf->mid(end + 4, length);
                    requests.push_back(r);
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
                    s->disconnectFromHost();
                    delete buf;
                });
            }
        });
    }
    QString dsn() const { return QStringLiteral("http://pubkey@127.0.0.1:%1/sub/42").arg(server.serverPort()); }

    // The event item of an envelope: header line, item header line, payload.
    static QJsonObject eventOf(const Request& r)
    {
        const QList<QByteArray> parts = r.body.split('\n');
        return parts.size() >= 3 ? QJsonDocument::fromJson(parts[2]).object() : QJsonObject{};
    }

    QTcpServer server;
    std::vector<Request> requests;
};

LogMessage record(LoggerLevel level, QString message, std::optional<QString> error = std::nullopt)
{
    return LogMessage{std::move(message), std::move(error), std::nullopt, level};
}

struct TrackingFixture : ::testing::Test {
    FakeTime time;
    LoggerLogging log;
    FakeIngest ingest;
    SentryClient client{time};
    void SetUp() override
    {
        log.setConsole({});
        log.installMessageHandler();
    }
};

} // namespace

TEST(ErrorTrackingFilter, ShouldReportCases)
{
    const std::vector<std::tuple<const char*, LogMessage, bool>> table{
        {"client status", record(LoggerLevel::warning, "request failed statusCode: 404"), false},
        {"server status", record(LoggerLevel::warning, "request failed statusCode: 503"), true},
        {"edge 499 is client", record(LoggerLevel::error, "x", "statusCode: 499 from server"), false},
        {"edge 500 is server", record(LoggerLevel::error, "statusCode: 500"), true},
        {"no status", record(LoggerLevel::warning, "socket closed"), true},
        {"first match counts", record(LoggerLevel::error, "statusCode: 401 then statusCode: 502"), false},
        {"case-sensitive pattern", record(LoggerLevel::error, "statuscode: 404"), true},
        {"unauthenticated in message", record(LoggerLevel::error, "Unauthenticated. statusCode: 503"), false},
        {"unauthenticated in error", record(LoggerLevel::error, "sign-in", "Unauthenticated"), false},
    };
    for (const auto& [name, message, expected] : table)
        EXPECT_EQ(ErrorTrackingManagerBase::shouldReport(message), expected) << name;
}

TEST(ErrorTrackingFilter, SignatureUsesFirstExceptionOrMessageCutTo80)
{
    SentryEvent a;
    a.exceptions = {{QStringLiteral("String"), QString(80, 'v') + QStringLiteral("-one"), std::nullopt},
                    {QStringLiteral("Other"), QStringLiteral("ignored"), std::nullopt}};
    SentryEvent b = a;
    b.exceptions[0].value = QString(80, 'v') + QStringLiteral("-two");
    EXPECT_EQ(SentryTrackingManager::signatureOf(a), SentryTrackingManager::signatureOf(b));
    EXPECT_EQ(SentryTrackingManager::signatureOf(a), QStringLiteral("String:") + QString(80, 'v'));

    SentryEvent m;
    m.message = QString(100, 'm');
    EXPECT_EQ(SentryTrackingManager::signatureOf(m), QString(80, 'm'));
    EXPECT_EQ(SentryTrackingManager::signatureOf(SentryEvent{}), QStringLiteral("event"));
}

TEST(SentryDsnParse, Cases)
{
    const std::vector<std::tuple<QString, bool, QString>> table{
        {"https://abc@o1.ingest.example.io/77", true, "https://o1.ingest.example.io/api/77/envelope/"},
        {"https://abc:secret@host.example:9000/base/77", true, "https://host.example:9000/base/api/77/envelope/"},
        {"http://abc@127.0.0.1:9/5", true, "http://127.0.0.1:9/api/5/envelope/"},
        {"http://abc@ingest.example.io/5", false, ""}, // clear text only to loopback
        {"https://ingest.example.io/5", false, ""},    // no key
        {"https://abc@ingest.example.io/", false, ""}, // no project
        {"not a url", false, ""},
    };
    for (const auto& [text, ok, endpoint] : table) {
        const auto dsn = SentryDsn::parse(text);
        EXPECT_EQ(dsn.has_value(), ok) << text.toStdString();
        if (dsn && ok) {
            EXPECT_EQ(dsn->envelopeUrl.toString(), endpoint);
        }
    }
}

TEST_F(TrackingFixture, EmptyAddressNeverSubscribesNorSends)
{
    SentryTrackingManager manager(log, QString(), QStringLiteral("production"), std::make_shared<SentryRateLimiter>(),
                                  client, time);
    // Disabled until enabled: nothing listens.
    log.error(QStringLiteral("lost"));
    EXPECT_FALSE(manager.isReporting());
    QCoro::waitFor(manager.enableReporting());
    EXPECT_FALSE(client.isEnabled());
    log.error(QStringLiteral("still lost"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(ingest.requests.empty());
}

TEST_F(TrackingFixture, WarningsAndErrorsArePostedOnceWithBreadcrumbsThroughTheFilter)
{
    SentryTrackingManager manager(log, ingest.dsn(), QStringLiteral("production"),
                                  std::make_shared<SentryRateLimiter>(), client, time);
    QCoro::waitFor(manager.enableReporting());
    QCoro::waitFor(manager.enableReporting()); // a second call adds nothing
    int sent = 0;
    QObject::connect(&client, &SentryClient::eventSent, [&](const QString&, int) { ++sent; });

    log.info(QStringLiteral("opened till 3 with pin: PinWord"));
    log.warning(QStringLiteral("printer offline"));
    log.warning(QStringLiteral("printer offline")); // same signature within 30 s
    log.warning(QStringLiteral("fetch failed statusCode: 404"));
    log.error(QStringLiteral("Launch failed"), QStringLiteral("disk full, token=Sekr1tTok"), QStringLiteral("at \"compose\""));
    ASSERT_TRUE(waitUntil([&] { return sent == 2; }));

    ASSERT_EQ(ingest.requests.size(), 2u);
    const auto& first = ingest.requests[0];
    EXPECT_EQ(first.requestLine, QByteArray("POST /sub/api/42/envelope/ HTTP/1.1"));
    EXPECT_TRUE(first.headers.value("x-sentry-auth").contains("sentry_key=pubkey"));
    EXPECT_EQ(first.headers.value("content-type"), QByteArray("application/x-sentry-envelope"));

    const QJsonObject message = FakeIngest::eventOf(first);
    EXPECT_EQ(message["message"].toObject()["formatted"].toString(), QStringLiteral("printer offline"));
    EXPECT_EQ(message["level"].toString(), QStringLiteral("warning"));
    EXPECT_EQ(message["environment"].toString(), QStringLiteral("production"));
    const QJsonArray crumbs = message["breadcrumbs"].toObject()["values"].toArray();
    ASSERT_FALSE(crumbs.isEmpty());
    EXPECT_EQ(crumbs.last().toObject()["message"].toString(), QStringLiteral("opened till 3 with pin: ****"));

    const QJsonObject exception = FakeIngest::eventOf(ingest.requests[1]);
    const QJsonObject value = exception["exception"].toObject()["values"].toArray().at(0).toObject();
    EXPECT_EQ(value["value"].toString(), QStringLiteral("disk full, token=****"));
    for (const auto& r : ingest.requests)
        EXPECT_FALSE(r.body.contains("Sekr1tTok") || r.body.contains("PinWord"));
}

TEST_F(TrackingFixture, DirectReportsCarryTheirContextAndClientHttpErrorsAreDropped)
{
    SentryTrackingManager manager(log, ingest.dsn(), QStringLiteral("production"),
                                  std::make_shared<SentryRateLimiter>(), client, time);
    QCoro::waitFor(manager.enableReporting());
    int sent = 0;
    QObject::connect(&client, &SentryClient::eventSent, [&](const QString&, int) { ++sent; });

    QCoro::waitFor(client.captureException({QStringLiteral("HttpException"), QStringLiteral("422"), std::nullopt}, {}, 422));
    client.captureException(ExceptionReport{QStringLiteral("String"), QStringLiteral("NTP Server time"), std::nullopt,
                                            QJsonObject{{"extra_info", QJsonObject{{"region", "time.example"}}}}});
    ASSERT_TRUE(waitUntil([&] { return sent == 1; }));
    ASSERT_EQ(ingest.requests.size(), 1u);
    const QJsonObject event = FakeIngest::eventOf(ingest.requests[0]);
    EXPECT_EQ(event["contexts"].toObject()["extra_info"].toObject()["region"].toString(), QStringLiteral("time.example"));
    // A 5xx response context goes to the limiter and out.
    QCoro::waitFor(client.captureException({QStringLiteral("HttpException"), QStringLiteral("503"), std::nullopt}, {}, 503));
    ASSERT_TRUE(waitUntil([&] { return sent == 2; }));
}

TEST_F(TrackingFixture, ReinitialisingTheClientMovesTheFilterToTheLastManager)
{
    auto firstLimiter = std::make_shared<SentryRateLimiter>();
    auto secondLimiter = std::make_shared<SentryRateLimiter>();
    SentryTrackingManager boot(log, ingest.dsn(), QStringLiteral("production"), firstLimiter, client, time);
    SentryTrackingManager composed(log, ingest.dsn(), QStringLiteral("prod"), secondLimiter, client, time);
    QCoro::waitFor(boot.enableReporting());
    QCoro::waitFor(composed.enableReporting());
    int sent = 0;
    QObject::connect(&client, &SentryClient::eventSent, [&](const QString&, int) { ++sent; });

    // Both managers forward the record; the second send has the same signature and is stopped.
    log.error(QStringLiteral("once"));
    ASSERT_TRUE(waitUntil([&] { return sent == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(ingest.requests.size(), 1u);
    EXPECT_EQ(firstLimiter->windowSize(), 0);
    EXPECT_EQ(secondLimiter->windowSize(), 1);
    EXPECT_EQ(FakeIngest::eventOf(ingest.requests[0])["environment"].toString(), QStringLiteral("prod"));
}
