// The websocket manager against a real Pusher-protocol server (soketi from the npm registry,
// installed by scripts/prepare-tests.sh into build/soketi).

#include "../../networking/net_test_support.h"
#include "core/services/web_socket/web_socket_notification_service.h"
#include "ws_test_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QUrlQuery>

using namespace tavrin;
using namespace tavrin::net;
using namespace tavrin::realtime;
using namespace tavrin::testing;

namespace {

// The server's default app and the path and signature in trigger() must name the same id, or the
// server would not find the app.
const QString kAppId = QStringLiteral("tavrin-test");

// Listening on port 0 lets the system choose a free port. The probe closes when it goes out of
// scope, which leaves the port for the caller to bind.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Blocks in a local event loop until the reply has finished. Without an HTTP answer, as with a
// refused connection or after the 3 s limit, the attribute is unset and the result is 0, so
// polling a server that is still starting needs no error handling.
int httpStatus(QNetworkAccessManager& nam, const QByteArray& method, const QUrl& url, const QByteArray& body = {})
{
    QNetworkRequest req(url);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    req.setTransferTimeout(3000);
    QNetworkReply* reply = nam.sendCustomRequest(req, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

// Runs one soketi process on fixed ports. After stop() it can be started again under the same URL,
// which is what lets the manager find it after the restart.
class Soketi {
public:
    Soketi(QString bin, quint16 port, quint16 metricsPort) : m_bin(std::move(bin)), m_port(port), m_metricsPort(metricsPort) {}
    // A failed ASSERT leaves the test early; the destructor still ends the server process then.
    ~Soketi() { stop(); }

    bool start()
    {
        // Starts from the system's environment because the soketi script needs PATH to find node.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SOKETI_HOST"), QStringLiteral("127.0.0.1"));
        env.insert(QStringLiteral("SOKETI_PORT"), QString::number(m_port));
        env.insert(QStringLiteral("SOKETI_METRICS_HOST"), QStringLiteral("127.0.0.1"));
        env.insert(QStringLiteral("SOKETI_METRICS_SERVER_PORT"), QString::number(m_metricsPort));
        env.insert(QStringLiteral("SOKETI_DEFAULT_APP_ID"), kAppId);
        env.insert(QStringLiteral("SOKETI_DEFAULT_APP_KEY"), kAppKey);
        env.insert(QStringLiteral("SOKETI_DEFAULT_APP_SECRET"), kAppSecret);
        env.insert(QStringLiteral("SOKETI_SHUTDOWN_GRACE_PERIOD"), QStringLiteral("200"));
        m_process.setProcessEnvironment(env);
        // Joins stderr to stdout, so output() can show both when a start fails.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(m_bin, {QStringLiteral("start")});
        if (!m_process.waitForStarted(10000))
            return false;
        QNetworkAccessManager nam;
        // A started process does not accept requests yet, so /ready is polled for up to 30 s until
        // it answers 200.
        return waitUntil([&] { return httpStatus(nam, "GET", url(QStringLiteral("/ready"))) == 200; }, 30000);
    }

    void stop()
    {
        // Makes a second call harmless, for example the destructor's after the test has stopped
        // the server itself.
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        // Waiting for the exit matters as much as the signal: the next start() binds the same
        // ports, which the old process must have released.
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    [[nodiscard]] QUrl url(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
    }
    [[nodiscard]] QString wsUrl() const
    {
        return QStringLiteral("ws://127.0.0.1:%1/app/%2?protocol=7&client=tavrin&version=1.0").arg(m_port).arg(kAppKey);
    }
    // readAll() empties the buffer, so each call returns only what was written since the last one.
    [[nodiscard]] QByteArray output() { return m_process.readAll(); }

    // Triggers an event through the HTTP API with a signed request, as a Pusher server library does.
    int trigger(const QString& channel, const QString& event, const QJsonObject& payload)
    {
        // The payload goes in as a JSON string inside the JSON body, as the Pusher protocol has
        // it. The body is built once because body_md5 below must cover exactly the bytes that are
        // sent.
        const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("name"), event},
                                                          {QStringLiteral("channels"), QJsonArray{channel}},
                                                          {QStringLiteral("data"), QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact))}})
                                    .toJson(QJsonDocument::Compact);
        const QString path = QStringLiteral("/apps/%1/events").arg(kAppId);
        // The protocol signs the parameters sorted by name, so auth_key, auth_timestamp,
        // auth_version and body_md5 have to keep this order.
        const QString query = QStringLiteral("auth_key=%1&auth_timestamp=%2&auth_version=1.0&body_md5=%3")
                                  .arg(kAppKey)
                                  .arg(QDateTime::currentSecsSinceEpoch())
                                  .arg(QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex()));
        // Method, path and query, one per line. The signature is appended to the URL afterwards,
        // since it cannot be part of what it signs.
        const QByteArray toSign = "POST\n" + path.toUtf8() + "\n" + query.toUtf8();
        const QByteArray signature =
            QMessageAuthenticationCode::hash(toSign, kAppSecret.toUtf8(), QCryptographicHash::Sha256).toHex();
        QUrl u = url(path);
        u.setQuery(query + QStringLiteral("&auth_signature=") + QString::fromLatin1(signature));
        QNetworkAccessManager nam;
        return httpStatus(nam, "POST", u, body);
    }

private:
    QString m_bin;
    quint16 m_port;
    quint16 m_metricsPort;
    QProcess m_process;
};

// Keeps only the ids of inserts, which is all the test triggers; the other overrides are empty
// because the interface asks for them.
struct TaskRecorder final : TasksRealtimeSink {
    QList<std::optional<qint64>> inserted;
    void taskInsert(std::optional<qint64> taskId, const QJsonObject&, const QJsonValue&) override { inserted << taskId; }
    void taskUpdate(std::optional<qint64>, const QJsonObject&, const QJsonValue&, const QJsonValue&) override {}
    void taskDelete(std::optional<qint64>, const QJsonValue&, const QJsonValue&) override {}
    void receiveComment(const QJsonValue&, std::optional<qint64>, const std::optional<QJsonObject>&, const QString&,
                        const QJsonValue&) override {}
};

struct StockRecorder final : RealtimeChangeSink {
    QList<RealtimeChange> changes;
    void applyRealtimeChange(const RealtimeChange& c) override { changes << c; }
};

// Returns an empty string unless both the installed script and a node to run it are there, which
// the test takes as not installed.
QString soketiBinary()
{
    const QString bin = QStringLiteral(TAVRIN_BINARY_DIR "/soketi/node_modules/.bin/soketi");
    return QFileInfo::exists(bin) && !QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty() ? bin : QString();
}

} // namespace

TEST(SoketiIntegration, SubscribesReceivesAndComesBackAfterARestart)
{
    const QString bin = soketiBinary();
    if (bin.isEmpty()) {
        const char* why = "soketi is not installed (needs node and `scripts/prepare-tests.sh`, which runs npm ci into "
                          "build/soketi)";
        // On CI a server that is not installed fails the test, so the integration cannot drop out
        // unnoticed; elsewhere the test is skipped.
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << why;
        GTEST_SKIP() << why;
    }

    Soketi soketi(bin, freePort(), freePort());
    ASSERT_TRUE(soketi.start()) << soketi.output().toStdString();

    RealtimeFixture f; // fake authorisation endpoint signing with the same app key and secret
    TaskRecorder tasks;
    StockRecorder stock;
    // The targets are given by position. Only the task and stock sinks are filled in; the empty
    // ones are for features this test does not trigger.
    WebSocketNotificationService router(RealtimeTargets{{}, [&]() -> TasksRealtimeSink* { return &tasks; }, {}, {}, {},
                                                        [&]() -> RealtimeChangeSink* { return &stock; }},
                                        *f.time);
    f.router = [&](const QJsonObject& frame) { router.handleNotification(frame); };

    QStringList joined;
    auto watchJoins = [&] {
        QObject::connect(f.manager.get(), &WebSocketManager::frameReceived, [&](const QJsonObject& frame) {
            if (frame.value(QLatin1String("event")).toString() == QLatin1String("pusher_internal:subscription_succeeded"))
                joined << frame.value(QLatin1String("channel")).toString();
        });
    };

    // A device bound to a location: two presence channels and the private notification channel.
    f.session.set(sessionView(QStringLiteral("t1"), 5, DeviceMode::locationPersonal, 7, 70));
    f.start(soketi.wsUrl());
    // Joins arrive through the event loop, which has not run since start(), so connecting the
    // watcher only now misses none.
    watchJoins();
    const QStringList expected{QStringLiteral("presence-device.t1"), QStringLiteral("presence-t1.location"),
                               QStringLiteral("private-t1.notifications.70")};
    ASSERT_TRUE(waitUntil([&] { return joined.size() == 3; }, 15000)) << joined.join(',').toStdString();
    // The channels are authorised and joined independently, so the order of the answers is not
    // fixed and the list is sorted before comparing.
    QStringList sorted = joined;
    sorted.sort();
    EXPECT_EQ(sorted, expected);

    // task_id is sent as text, as the backend event carries it here, and has to reach the sink as
    // the number 42.
    EXPECT_EQ(soketi.trigger(QStringLiteral("private-t1.notifications.70"), kBroadcastNotificationEvent,
                             QJsonObject{{QStringLiteral("feature_type"), QStringLiteral("task-info")},
                                         {QStringLiteral("opt"), QStringLiteral("insert")},
                                         {QStringLiteral("task_id"), QStringLiteral("42")},
                                         {QStringLiteral("task"), QJsonObject{}}}),
              200);
    EXPECT_EQ(soketi.trigger(QStringLiteral("presence-t1.location"), kBroadcastNotificationEvent,
                             QJsonObject{{QStringLiteral("feature_type"), QStringLiteral("item-quantity")},
                                         {QStringLiteral("type"), QStringLiteral("item-quantity-updated")},
                                         {QStringLiteral("item"), QJsonObject{{QStringLiteral("id"), 9}, {QStringLiteral("quantity"), 3}}}}),
              200);
    ASSERT_TRUE(waitUntil([&] { return tasks.inserted.size() == 1 && stock.changes.size() == 1; }, 10000));
    EXPECT_EQ(tasks.inserted.front(), 42);
    EXPECT_EQ(stock.changes.front().entityId, 9);

    // The server goes away: the manager waits to reconnect and, once it is back, subscribes again.
    soketi.stop();
    // The fake time stands still, so the planned reconnect stays pending however long the real
    // server takes to restart.
    ASSERT_TRUE(waitUntil([&] { return !f.manager->isConnected() && f.manager->pendingReconnectMs(); }, 10000));
    ASSERT_TRUE(soketi.start()) << soketi.output().toStdString();
    // No new join can be lost here: the reconnect waits for the fake time, which moves only in the
    // loop below.
    joined.clear();
    ASSERT_TRUE(waitUntil(
        [&] {
            // Each poll moves the time by just the planned delay, which starts the attempt. If
            // that attempt fails, a new delay is planned and a later poll handles it the same way.
            if (const auto pending = f.manager->pendingReconnectMs())
                f.time->advance(*pending);
            return joined.size() == 3;
        },
        20000))
        << joined.join(',').toStdString();
    EXPECT_TRUE(f.manager->socketId().has_value());

    // The join answers alone do not prove delivery, so a second event has to make the whole way to
    // the sink over the new connection.
    EXPECT_EQ(soketi.trigger(QStringLiteral("private-t1.notifications.70"), kBroadcastNotificationEvent,
                             QJsonObject{{QStringLiteral("feature_type"), QStringLiteral("task-info")},
                                         {QStringLiteral("opt"), QStringLiteral("insert")},
                                         {QStringLiteral("task_id"), QStringLiteral("43")},
                                         {QStringLiteral("task"), QJsonObject{}}}),
              200);
    ASSERT_TRUE(waitUntil([&] { return tasks.inserted.size() == 2; }, 10000));
    EXPECT_EQ(tasks.inserted.back(), 43);
}
