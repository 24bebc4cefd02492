#pragma once

#include "core/networking/bearer_tokens.h"
#include "core/services/web_socket/web_socket_manager.h"
#include "core/storage/secure_store.h"
#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/fake_network_session.h"
#include "support/fake_backend/fake_pusher_server.h"
#include "support/fake_backend/run_task.h"
#include "support/fake_time.h"
#include "support/test_dirs.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <gtest/gtest.h>

namespace tavrin::testing {

inline const QString kAppKey = QStringLiteral("test-key");
inline const QString kAppSecret = QStringLiteral("test-secret");

// Channel templates with their placeholders, as a deployment would configure them.
inline net::NetworkConfig realtimeConfig(const FakeBackend& backend, const QString& wsUrl)
{
    net::NetworkConfig c;
    c.centralHost = QStringLiteral("https://central.rt.test");
    c.tenantHostSuffix = QStringLiteral("rt.test");
    c.hostMap.add(QStringLiteral("*.rt.test"), QStringLiteral("127.0.0.1:%1").arg(backend.port()));
    c.wsUrl = wsUrl;
    c.wsAppUrl = QStringLiteral("https://tenant.rt.test");
    c.presenceChannel = QStringLiteral("presence-tenant.location");
    c.devicePresenceChannel = QStringLiteral("presence-device.tenantId");
    c.userPresenceChannel = QStringLiteral("presence-user.tenant");
    c.notificationChannel = QStringLiteral("private-tenant.notifications.userId");
    return c;
}

// The channel-authorisation client, counting the requests still open and the answers that came
// back, so a test waits for them instead of for time.
class CountingAccessManager : public QNetworkAccessManager {
public:
    struct Answer {
        QString host;
        int status; // 0: aborted or no HTTP answer
    };
    int open = 0;
    QList<Answer> answers;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override
    {
        QNetworkReply* reply = QNetworkAccessManager::createRequest(op, request, data);
        ++open;
        // A mapped host goes to the loopback address with its name in the Host header.
        const QString host = request.hasRawHeader("Host") ? QString::fromLatin1(request.rawHeader("Host")) : request.url().host();
        // Connected before the caller awaits the reply, so this runs before the caller resumes.
        connect(reply, &QNetworkReply::finished, this, [this, reply, host] {
            --open;
            answers.append({host, reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()});
        });
        return reply;
    }
};

struct RealtimeFixture {
    FakeBackend backend;
    FakePusherServer pusher{kAppKey, kAppSecret};
    FakeNetworkSession session;
    std::shared_ptr<InMemorySecureStore> secure = std::make_shared<InMemorySecureStore>();
    std::shared_ptr<FakeTime> time = std::make_shared<FakeTime>();
    std::shared_ptr<CountingAccessManager> http = std::make_shared<CountingAccessManager>();
    std::unique_ptr<realtime::WebSocketManager> manager;
    QList<QJsonObject> routed;
    std::function<void(const QJsonObject&)> router = [this](const QJsonObject& f) { routed.append(f); };

    RealtimeFixture()
    {
        EXPECT_TRUE(backend.listen());
        EXPECT_TRUE(pusher.listen());
        backend.enableChannelAuth({kAppKey, kAppSecret, QStringLiteral("/api/broadcasting/auth"),
                                   {{QStringLiteral("USER-TOKEN"), QStringLiteral("70")},
                                    {QStringLiteral("LOC-TOKEN"), QStringLiteral("loc-5")}}});
        setTokens(QStringLiteral("USER-TOKEN"), QStringLiteral("LOC-TOKEN"));
    }

    void setTokens(const std::optional<QString>& user, const std::optional<QString>& location)
    {
        if (user)
            EXPECT_TRUE(runTask(secure->write(net::kUserTokenKey, *user)));
        else
            EXPECT_TRUE(runTask(secure->remove(net::kUserTokenKey)));
        if (location)
            EXPECT_TRUE(runTask(secure->write(net::kLocationTokenKey, *location)));
        else
            EXPECT_TRUE(runTask(secure->remove(net::kLocationTokenKey)));
    }

    void start(const QString& wsUrl = {})
    {
        realtime::WebSocketManager::Deps deps;
        deps.config = realtimeConfig(backend, wsUrl.isEmpty() ? pusher.url() : wsUrl);
        deps.session = &session;
        deps.secureStore = secure;
        deps.http = http;
        deps.timers = time;
        deps.router = [this](const QJsonObject& f) { router(f); };
        manager = std::make_unique<realtime::WebSocketManager>(std::move(deps));
        manager->build();
    }

    bool waitSubscribed(int count, int timeoutMs = 5000)
    {
        return waitUntil([&] { return pusher.subscribed().size() >= count; }, timeoutMs);
    }
    bool waitConnected() { return waitUntil([&] { return manager->isConnected() && manager->socketId(); }); }
    // The server pings now and waits for the client's pong: the client has handled every frame
    // the server sent before it, and the server has every frame the client sent before it.
    bool pingRoundTrip()
    {
        const qsizetype pongs = pusher.receivedEvents(QStringLiteral("pusher:pong")).size();
        pusher.sendToAll(QStringLiteral(R"({"event":"pusher:ping","data":"{}"})"));
        return waitUntil([&] { return pusher.receivedEvents(QStringLiteral("pusher:pong")).size() > pongs; });
    }
    // Nothing is on its way on an open connection: every authorisation asked for was answered and
    // handled, and what the client sent after them has reached the server.
    bool quiet()
    {
        for (int round = 0; round < 5; ++round) {
            if (!waitUntil([&] { return http->open == 0; }) || !pingRoundTrip())
                return false;
            if (http->open == 0)
                return true;
        }
        return false;
    }
    QStringList authorisedChannels() const
    {
        QStringList out;
        for (const auto& r : backend.requestsTo(QStringLiteral("/api/broadcasting/auth")))
            out << r.form().value(QStringLiteral("channel_name")) + QLatin1Char('/') + r.bearer();
        out.sort();
        return out;
    }
};

} // namespace tavrin::testing
