/*
 * Drives WebSocketManager against a fake Pusher server and a fake HTTP backend that authorises
 * channels, both reached over real local sockets. A test sets the session and tokens, starts the
 * fixture and waits until the expected channels are subscribed; it then changes the session, the
 * server's behaviour or the time. Reconnect delays, pings and time-outs follow the fake time and
 * move only with advance(), while network traffic takes real time and is awaited with waitUntil().
 * Checks that nothing was sent come after quiet(), so that late traffic had its chance to arrive.
 */
#include "support/dev_log_capture.h"
#include "../../networking/net_test_support.h"
#include "ws_test_support.h"

#include "core/networking/network_log.h"

#include <QJsonDocument>
#include <QTcpServer>

using namespace tavrin;
using namespace tavrin::net;
using namespace tavrin::realtime;
using namespace tavrin::testing;

namespace {

// Yields a port on which nothing listens once the probe is gone, so connecting to it fails until a
// test opens a server there.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QString frameText(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

} // namespace

TEST(WebSocketManager, AuthorisesTheChannelsOfTheDeviceMode)
{
    struct Case {
        DeviceMode mode;
        QStringList expected; // channel/token
    };
    // The sessions below carry both 7 and 70. A store device's notification channel ends in 7, the
    // other two modes use 70, and the token changes along with it: LOC-TOKEN for 7, USER-TOKEN for
    // 70. The order within a list counts, as the lists are compared unsorted.
    const std::vector<Case> cases = {
        {DeviceMode::personal, {"presence-user.t1/USER-TOKEN", "private-t1.notifications.70/USER-TOKEN"}},
        {DeviceMode::store,
         {"presence-device.t1/LOC-TOKEN", "presence-t1.location/LOC-TOKEN", "private-t1.notifications.7/LOC-TOKEN"}},
        {DeviceMode::locationPersonal,
         {"presence-device.t1/LOC-TOKEN", "presence-t1.location/LOC-TOKEN", "private-t1.notifications.70/USER-TOKEN"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(deviceModeName(c.mode).toStdString());
        RealtimeFixture f;
        f.session.set(sessionView(QStringLiteral("t1"), 5, c.mode, 7, 70));
        f.start();
        ASSERT_TRUE(f.waitSubscribed(static_cast<int>(c.expected.size())));
        EXPECT_EQ(f.authorisedChannels(), c.expected);
        // The fake server checked each signature: nothing was rejected.
        EXPECT_TRUE(f.pusher.rejected().isEmpty());
        // Looks at the first subscription only, which is for a presence channel in all three
        // modes. keys() returns the names sorted, so the expected list is alphabetical.
        const auto subscribe = f.pusher.receivedEvents(QStringLiteral("pusher:subscribe")).front();
        const QJsonObject data = subscribe.value(QLatin1String("data")).toObject();
        EXPECT_EQ(data.keys(), (QStringList{"auth", "channel", "channel_data"}));
        // The tenant becomes the first label of the host, and the Host header below shows that the
        // authorisation request really went there.
        EXPECT_EQ(f.manager->appUrl(), QStringLiteral("https://t1.rt.test"));
        const auto req = f.backend.requestsTo(QStringLiteral("/api/broadcasting/auth")).front();
        EXPECT_EQ(req.header("host"), "t1.rt.test");
        EXPECT_EQ(req.header("content-type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(req.header("x-requested-with"), "XMLHttpRequest");
        // The signature covers the socket id, so the manager must send the one the server assigned
        // to this very connection.
        EXPECT_EQ(req.form().value(QStringLiteral("socket_id")), f.pusher.lastSocketId());
    }
}

TEST(WebSocketManager, UnclaimedDeviceSubscribesNothing)
{
    RealtimeFixture f;
    f.session.set(sessionView(QStringLiteral("t1"), std::nullopt, DeviceMode::unClaimed));
    f.start();
    // The connection itself is opened, because the tenant is known; it is the device mode that
    // yields no channels.
    ASSERT_TRUE(f.waitConnected());
    ASSERT_TRUE(f.quiet());
    EXPECT_TRUE(f.backend.requests().isEmpty());
    EXPECT_TRUE(f.pusher.receivedEvents(QStringLiteral("pusher:subscribe")).isEmpty());
}

TEST(WebSocketManager, IdleWithoutATenantAndMissingTokensSkipChannels)
{
    RealtimeFixture f;
    f.session.set(sessionView(std::nullopt, std::nullopt));
    f.start();
    // A connection would have been opened by build() itself.
    EXPECT_FALSE(f.manager->isConnecting());
    EXPECT_FALSE(f.manager->isConnected());
    EXPECT_EQ(f.pusher.connectionCount(), 0);

    // With a tenant but without a user token, personal mode authorises nothing.
    f.setTokens(std::nullopt, QStringLiteral("LOC-TOKEN"));
    // Set after start(): the manager follows session changes by itself and connects as soon as
    // there is a tenant.
    f.session.set(sessionView(QStringLiteral("t1"), std::nullopt, DeviceMode::personal));
    ASSERT_TRUE(f.waitConnected());
    ASSERT_TRUE(f.quiet());
    EXPECT_TRUE(f.backend.requests().isEmpty());
}

TEST(WebSocketManager, ConnectionEstablishedWithoutSocketIdSubscribesNothing)
{
    RealtimeFixture f;
    f.pusher.omitSocketId = true;
    f.session.set(sessionView(QStringLiteral("t1"), 5, DeviceMode::store));
    f.start();
    // The manager counts as connected although no socket id came. Authorising needs that id, so
    // not even a request to the backend goes out.
    ASSERT_TRUE(waitUntil([&] { return f.manager->isConnected(); }));
    ASSERT_TRUE(f.quiet());
    EXPECT_TRUE(f.backend.requests().isEmpty());
    EXPECT_TRUE(f.manager->isConnected());
}

TEST(WebSocketManager, AnswerWithoutAuthSubscribesNothing)
{
    // An answer without the auth key and one whose auth is empty must be treated alike.
    for (const QJsonObject& answer : {QJsonObject{}, QJsonObject{{QStringLiteral("auth"), QString()}}}) {
        RealtimeFixture f;
        f.backend.replaceRoute("POST", QStringLiteral("/api/broadcasting/auth"),
                        [answer](const RecordedRequest&) { return FakeResponse::json(answer); });
        f.session.set(sessionView(QStringLiteral("t1"), 5, DeviceMode::personal));
        f.start();
        // Personal mode has two channels, so two requests mean that both answers were of the bad
        // kind.
        ASSERT_TRUE(waitUntil([&] { return f.backend.requests().size() == 2; }));
        ASSERT_TRUE(f.quiet());
        EXPECT_TRUE(f.pusher.receivedEvents(QStringLiteral("pusher:subscribe")).isEmpty());
    }
}

TEST(WebSocketManager, OversizedAuthorisationAnswerSubscribesNothing)
{
    RealtimeFixture f;
    f.backend.replaceRoute("POST", QStringLiteral("/api/broadcasting/auth"), [](const RecordedRequest&) {
        // The answer does contain an auth value, so only the 524288 characters of padding can be
        // the reason for refusing it.
        return FakeResponse::json(QJsonObject{{QStringLiteral("auth"), QStringLiteral("k:sig")},
                                              {QStringLiteral("pad"), QString(512 * 1024, QLatin1Char('z'))}});
    });
    f.session.set(sessionView(QStringLiteral("t1"), 5, DeviceMode::personal));
    f.start();
    ASSERT_TRUE(waitUntil([&] { return f.backend.requests().size() == 2; }));
    ASSERT_TRUE(f.quiet());
    EXPECT_TRUE(f.pusher.receivedEvents(QStringLiteral("pusher:subscribe")).isEmpty());
}

TEST(WebSocketManager, CriticalChannel401UnbindsOncePerManager)
{
    RealtimeFixture f;
    // Store mode uses the location token for all three of its channels, so several are refused
    // with 401, yet the device is unbound only once.
    f.setTokens(QStringLiteral("USER-TOKEN"), QStringLiteral("REVOKED"));
    f.session.set(sessionView(QStringLiteral("t1"), 5, DeviceMode::store));
    f.start();
    ASSERT_TRUE(waitUntil([&] { return f.session.unbindCount == 1; }));
    EXPECT_TRUE(f.manager->isInvalidated());
    EXPECT_FALSE(f.manager->isConnected());
    // No retry is planned, since the same token would only be refused again.
    EXPECT_FALSE(f.manager->pendingReconnectMs());

    // A session change brings the connection back; another 401 does nothing more.
    f.session.set(sessionView(QStringLiteral("t2"), 5, DeviceMode::store));
    // The first session accounts for three requests at most, so five mean that at least two came
    // from the new session.
    ASSERT_TRUE(waitUntil([&] { return f.backend.requests().size() >= 5; }));
    // With no request left open, every refusal has come back and a second unbind would have
    // happened by now.
    ASSERT_TRUE(waitUntil([&] { return f.http->open == 0; }));
    EXPECT_EQ(f.session.unbindCount, 1);
}

TEST(WebSocketManager, NonCriticalChannel401OnlySkipsIt)
{
    RealtimeFixture f;
    // In this mode only the notification channel uses the user token, so one of the three requests
    // is refused and both presence channels stay.
    f.setTokens(QStringLiteral("REVOKED"), QStringLiteral("LOC-TOKEN"));
    f.session.set(sessionView(QStringLiteral("t1"), 5, DeviceMode::locationPersonal));
    f.start();
    ASSERT_TRUE(f.waitSubscribed(2));
    ASSERT_TRUE(waitUntil([&] { return f.backend.requests().size() == 3; }));
    ASSERT_TRUE(f.quiet());
    EXPECT_EQ(f.session.unbindCount, 0);
    EXPECT_TRUE(f.manager->isConnected());
    EXPECT_EQ(f.pusher.subscribed().size(), 2); // the two presence channels, not the notification one
}

TEST(WebSocketManager, ReconnectDelaysGrowToTwelveSecondsAndResetOnSuccess)
{
    RealtimeFixture f;
    const quint16 port = freePort();
    // The manager gets its own URL on a port where nobody listens, so every attempt is refused
    // until the test opens a server there.
    f.pusher.close();
    f.session.set(sessionView(QStringLiteral("t1"), 5, DeviceMode::personal));
    f.start(QStringLiteral("ws://127.0.0.1:%1/app/test-key?protocol=7").arg(port));
    QList<int> delays;
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(waitUntil([&] { return f.manager->pendingReconnectMs().has_value(); })) << "attempt " << i;
        delays << *f.manager->pendingReconnectMs();
        // Moving the time by just the planned delay starts the next attempt. Nothing is pending
        // while it runs, so the next wait picks up the new delay.
        f.time->advance(*f.manager->pendingReconnectMs());
    }
    // Each failure adds 2000 ms up to the limit: the sixth gives 6 * 2000 = 12000, and the seventh
    // stays there instead of reaching 14000.
    EXPECT_EQ(delays, (QList<int>{2000, 4000, 6000, 8000, 10000, 12000, 12000}));

    ASSERT_TRUE(waitUntil([&] { return f.manager->pendingReconnectMs().has_value(); }));
    // Opened while the eighth wait is still pending, so the attempt that follows is the first to
    // succeed.
    FakePusherServer back(kAppKey, kAppSecret);
    ASSERT_TRUE(back.listen(port));
    f.time->advance(12000);
    ASSERT_TRUE(waitUntil([&] { return f.manager->isConnected(); }));
    EXPECT_EQ(f.manager->reconnectAttempt(), 0);
    back.abortAll();
    ASSERT_TRUE(waitUntil([&] { return f.manager->pendingReconnectMs().has_value(); }));
    // Back to the first delay: the success cleared the count of failures.
    EXPECT_EQ(*f.manager->pendingReconnectMs(), 2000);
}

TEST(WebSocketManager, ServerCloseCodes)
{
    struct Case {
        const char* name;
        int code; // 0: drop the connection without a close frame
        // Nothing means that no reconnect is planned, while 0 is a reconnect planned without
        // delay.
        std::optional<int> reconnectIn;
    };
    // The Pusher protocol puts the answer into the range of the close code: 4000 to 4099 do not
    // reconnect unchanged, 4100 to 4199 back off first, 4200 to 4299 reconnect at once.
    for (const Case& c : std::vector<Case>{{"abnormal (1006)", 0, 2000},
                                           {"back off (4100)", 4100, 2000},
                                           {"reconnect (4200)", 4200, 0},
                                           {"do not reconnect unchanged (4009)", 4009, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        RealtimeFixture f;
        f.session.set(sessionView(QStringLiteral("t1"), 5, DeviceMode::personal));
        f.start();
        ASSERT_TRUE(f.waitSubscribed(2));
        if (c.code == 0)
            f.pusher.abortAll();
        else
            f.pusher.closeAll(c.code, QStringLiteral("test"));
        // The reconnect is planned in the same step that marks the connection gone.
        ASSERT_TRUE(waitUntil([&] { return !f.manager->isConnected(); }));
        EXPECT_EQ(f.manager->pendingReconnectMs(), c.reconnectIn);
        // Tests whether there is a value, not the number, so the case with 0 ms takes this branch
        // too.
        if (c.reconnectIn) {
            f.time->advance(*c.reconnectIn);
            // Subscriptions are counted over all connections: two from the first and two from the
            // second.
            ASSERT_TRUE(f.waitSubscribed(4)) << "resubscribed after reconnecting";
            EXPECT_EQ(f.pusher.connectionCount(), 2);
        } else {
            // However long it waits, it does not come back unchanged.
            f.time->advance(60000);
            EXPECT_FALSE(f.manager->isConnecting());
            EXPECT_EQ(f.pusher.connectionCount(), 1);
            // A new identity starts again.
            f.session.set(sessionView(QStringLiteral("t2"), 5, DeviceMode::personal));
            // Coming back takes a changed session; the new tenant lifts the ban that the close
            // code set.
            ASSERT_TRUE(waitUntil([&] { return f.pusher.connectionCount() == 2; }));
        }
    }
}

TEST(WebSocketManager, RebindsOnlyWhenTheIdentityChanges)
{
    RealtimeFixture f;
    f.session.set(sessionView(QStringLiteral("t1"), 5, DeviceMode::personal, 7, 70));
    f.start();
    ASSERT_TRUE(f.waitSubscribed(2));

    // Same tenant, same socket user: the connection is left alone.
    f.session.set(sessionView(QStringLiteral("t1"), 9, DeviceMode::personal, 7, 70));
    // Only the location went from 5 to 9. In personal mode neither the channels nor the socket
    // user depend on it.
    EXPECT_TRUE(f.manager->isConnected());
    ASSERT_TRUE(f.quiet()) << "the open connection still answers";
    EXPECT_EQ(f.pusher.connectionCount(), 1);

    // Another tenant: closed with 1000 and reconnected at once, with the new tenant's channels.
    f.session.set(sessionView(QStringLiteral("t2"), 9, DeviceMode::personal, 7, 71));
    ASSERT_TRUE(f.waitSubscribed(4));
    EXPECT_EQ(f.pusher.connectionCount(), 2);
    // The close of the old connection and the start of the new one travel on separate sockets, so
    // the code may be recorded after the new channels are joined.
    ASSERT_TRUE(waitUntil([&] { return !f.pusher.closeCodes().isEmpty(); }));
    EXPECT_EQ(f.pusher.closeCodes().front(), 1000);
    EXPECT_TRUE(f.pusher.subscribed().contains(QStringLiteral("private-t2.notifications.71")));

    // Signing out removes the tenant: closed, and idle.
    f.session.set(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return f.pusher.openClients() == 0; }));
    EXPECT_FALSE(f.manager->isConnected());
    // A planned reconnect would bring back a connection for a session that no longer exists.
    EXPECT_FALSE(f.manager->pendingReconnectMs());
}

TEST(WebSocketManager, BadFramesAreDroppedWithADebugLine)
{
    RealtimeFixture f;
    f.session.set(sessionView(QStringLiteral("t1"), 5, DeviceMode::personal));
    f.start();
    ASSERT_TRUE(f.waitSubscribed(2));
    QList<QJsonObject> frames;
    QObject::connect(f.manager.get(), &WebSocketManager::frameReceived, [&](const QJsonObject& o) {
        if (!o.value(QLatin1String("event")).toString().startsWith(QLatin1String("pusher"))) // late join answers
            frames.append(o);
    });
    // Capturing starts after the subscriptions, so the counts below cover only the frames sent
    // from here on.
    DevLogCapture log;
    f.pusher.sendToAll(QStringLiteral("not json"));
    f.pusher.sendToAll(QStringLiteral("[1,2]"));
    f.pusher.sendToAll(QStringLiteral(R"({"data":"{}"})"));
    // A channel this connection never asked for is not listened to.
    f.pusher.sendToAll(frameText({{"event", "client-hello"}, {"channel", "private-t9.notifications.1"}, {"data", "{}"}}));
    f.pusher.sendToAll(frameText({{"event", "client-hello"}, {"channel", "private-t1.notifications.70"}, {"data", "{}"}}));
    // All frames travel in order on one connection, so once the last one has arrived the four
    // before it have been handled.
    ASSERT_TRUE(waitUntil([&] { return !frames.isEmpty(); }));
    EXPECT_EQ(frames.size(), 1);
    EXPECT_EQ(frames.front().value(QLatin1String("channel")).toString(), QStringLiteral("private-t1.notifications.70"));
    // Four lines: text that is not JSON, an array instead of an object, an object without an
    // event, and the channel that was not subscribed.
    EXPECT_EQ(log.containing(QStringLiteral("[realtime] dropped frame")).size(), 4);
    EXPECT_EQ(log.containing(QStringLiteral("never subscribed: private-t9.notifications.1")).size(), 1);
    EXPECT_TRUE(f.manager->isConnected());
}

TEST(WebSocketManager, ApplicationFramesGoToTheRouterAndAFailureEndsOnlyThatFrame)
{
    RealtimeFixture f;
    int calls = 0;
    f.router = [&](const QJsonObject& frame) {
        ++calls;
        // The exception must not leave the manager, where it would run into Qt's event loop and
        // end the program.
        if (frame.value(QLatin1String("data")).toString() == QLatin1String("boom"))
            throw std::runtime_error("bad payload");
    };
    f.session.set(sessionView(QStringLiteral("t1"), 5, DeviceMode::personal));
    f.start();
    ASSERT_TRUE(f.waitSubscribed(2));
    QList<QJsonObject> frames;
    QObject::connect(f.manager.get(), &WebSocketManager::frameReceived, [&](const QJsonObject& o) {
        if (!o.value(QLatin1String("event")).toString().startsWith(QLatin1String("pusher"))) // late join answers
            frames.append(o);
    });
    f.pusher.trigger(QStringLiteral("private-t1.notifications.70"), kBroadcastNotificationEvent, QStringLiteral("boom"));
    f.pusher.trigger(QStringLiteral("private-t1.notifications.70"), kBroadcastNotificationEvent, QStringLiteral("{}"));
    // Two router calls but one frame: frameReceived is not emitted for the frame whose handling
    // failed, and the next one is handled as usual.
    ASSERT_TRUE(waitUntil([&] { return calls == 2 && frames.size() == 1; }));
    EXPECT_EQ(frames.front().value(QLatin1String("data")).toString(), QStringLiteral("{}"));
    EXPECT_TRUE(f.manager->isConnected());
}

TEST(WebSocketManager, KeepsTheConnectionAliveWithPings)
{
    RealtimeFixture f;
    // Set before start(), because the server announces this value once, when the connection is
    // established.
    f.pusher.activityTimeoutS = 30;
    f.session.set(sessionView(QStringLiteral("t1"), 5, DeviceMode::personal));
    f.start();
    ASSERT_TRUE(f.waitSubscribed(2));
    f.pusher.sendToAll(frameText({{"event", "pusher:ping"}, {"data", "{}"}}));
    ASSERT_TRUE(waitUntil([&] { return !f.pusher.receivedEvents(QStringLiteral("pusher:pong")).isEmpty(); }));

    // After 30 s without traffic the manager sends a ping of its own, besides answering those of
    // the server.
    f.time->advance(30000);
    ASSERT_TRUE(waitUntil([&] { return !f.pusher.receivedEvents(QStringLiteral("pusher:ping")).isEmpty(); }));
    ASSERT_TRUE(f.pingRoundTrip()); // so the server's pong, sent before, has arrived
    // Had the pong not been taken in, this second interval would close the connection, as the test
    // with answerPings off shows.
    f.time->advance(30000);
    EXPECT_TRUE(f.manager->isConnected()) << "the pong kept it open";
}

TEST(WebSocketManager, ChannelTemplatesReplaceTheFirstOccurrence)
{
    // The placeholders are plain words without marks, so a fixed part of a name can look like one.
    // Replacing only the first match keeps the literal tenant at the end.
    EXPECT_EQ(WebSocketManager::fillTemplate(QStringLiteral("presence-tenant.tenant"), {{QStringLiteral("tenant"), QStringLiteral("t1")}}),
              QStringLiteral("presence-t1.tenant"));
    EXPECT_EQ(WebSocketManager::fillTemplate(QStringLiteral("private-tenant.userId.userId"),
                                             {{QStringLiteral("tenant"), QStringLiteral("t1")}, {QStringLiteral("userId"), QStringLiteral("9")}}),
              QStringLiteral("private-t1.9.userId"));
}

// Personal mode takes the user (70) and store mode the location's own user (7), even when both are
// set. Location-personal mode falls back to 7 when there is no user, and an unclaimed device or no
// session gives nothing.
TEST(WebSocketManager, SocketUserIdByMode)
{
    EXPECT_EQ(WebSocketManager::resolveSocketUserId(std::nullopt), std::nullopt);
    EXPECT_EQ(WebSocketManager::resolveSocketUserId(sessionView(QStringLiteral("t"), 1, DeviceMode::personal, 7, 70)), 70);
    EXPECT_EQ(WebSocketManager::resolveSocketUserId(sessionView(std::nullopt, 1, DeviceMode::locationPersonal, 7)), 7);
    EXPECT_EQ(WebSocketManager::resolveSocketUserId(sessionView(QStringLiteral("t"), 1, DeviceMode::store, 7, 70)), 7);
    EXPECT_EQ(WebSocketManager::resolveSocketUserId(sessionView(QStringLiteral("t"), 1, DeviceMode::unClaimed, 7, 70)),
              std::nullopt);
}

TEST(WebSocketManager, ConnectTimeOutSchedulesAReconnect)
{
    RealtimeFixture f;
    QTcpServer silent; // accepts and never answers the handshake
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    f.session.set(sessionView(QStringLiteral("t1"), 5, DeviceMode::personal));
    f.start(QStringLiteral("ws://127.0.0.1:%1/app/test-key?protocol=7").arg(silent.serverPort()));
    // The TCP connection is up but the websocket handshake stays unanswered, so no socket error
    // will come and only the manager's own time limit can end the attempt.
    ASSERT_TRUE(waitUntil([&] { return silent.hasPendingConnections(); }));
    EXPECT_TRUE(f.manager->isConnecting());
    EXPECT_FALSE(f.manager->pendingReconnectMs());
    f.time->advance(30000);
    EXPECT_FALSE(f.manager->isConnecting());
    // A time-out counts like any other failed attempt and gets the first delay.
    EXPECT_EQ(f.manager->pendingReconnectMs(), 2000);
}

TEST(WebSocketManager, AuthorisationGivesUpAfterTwentySeconds)
{
    RealtimeFixture f;
    f.backend.replaceRoute("POST", QStringLiteral("/api/broadcasting/auth"), [](const RecordedRequest&) {
        FakeResponse r = FakeResponse::json(QJsonObject{{QStringLiteral("auth"), QStringLiteral("k:sig")}});
        // Holds the answer back so long that the manager's limit of 20 s of fake time is reached
        // first.
        r.delayMs = 60000;
        return r;
    });
    f.session.set(sessionView(QStringLiteral("t1"), 5, DeviceMode::personal));
    f.start();
    // Both requests must be under way before the time moves, or their time limits would start only
    // after the jump.
    ASSERT_TRUE(waitUntil([&] { return f.backend.requests().size() == 2; }));
    f.time->advance(20000);
    ASSERT_TRUE(f.quiet());
    EXPECT_TRUE(f.pusher.receivedEvents(QStringLiteral("pusher:subscribe")).isEmpty());
    EXPECT_TRUE(f.manager->isConnected()) << "the other channels and the connection are unaffected";
}

TEST(WebSocketManager, ChannelTokenIsNotSentOutsideTheBackendHosts)
{
    // A channel-authorisation base outside the backend's hosts would receive the bearer token.
    RealtimeFixture f;
    FakeBackend evil;
    ASSERT_TRUE(evil.listen());
    // This backend would grant every channel if it were asked, so the empty subscription list
    // below can only come from the manager not asking.
    evil.enableChannelAuth({kAppKey, kAppSecret, QStringLiteral("/api/broadcasting/auth"), {}});
    // Built by hand because the fixture's configuration always points at its own backend;
    // everything else is borrowed from the fixture, which therefore has to outlive the manager.
    realtime::WebSocketManager::Deps deps;
    deps.config = realtimeConfig(f.backend, f.pusher.url());
    deps.config.wsAppUrl = QStringLiteral("https://tenant.evil.example");
    // Maps the foreign host to a local port, so a request sent there would arrive and be recorded
    // instead of failing in name lookup.
    deps.config.hostMap.add(QStringLiteral("*.evil.example"), QStringLiteral("127.0.0.1:%1").arg(evil.port()));
    deps.session = &f.session;
    deps.secureStore = f.secure;
    deps.http = f.http;
    deps.timers = f.time;
    f.session.set(sessionView(QStringLiteral("t1"), 5, DeviceMode::store));
    realtime::WebSocketManager manager(std::move(deps));
    manager.build();
    // With a socket id at hand nothing else holds back the authorisation, so its absence is due to
    // the host check.
    ASSERT_TRUE(waitUntil([&] { return manager.isConnected() && manager.socketId(); }));
    ASSERT_TRUE(f.quiet());
    EXPECT_TRUE(evil.requests().isEmpty());
    EXPECT_TRUE(f.pusher.receivedEvents(QStringLiteral("pusher:subscribe")).isEmpty());
}

TEST(WebSocketManager, ServerThatStopsAnsweringIsLeftAndRetried)
{
    RealtimeFixture f;
    f.pusher.activityTimeoutS = 30;
    f.pusher.answerPings = false;
    f.session.set(sessionView(QStringLiteral("t1"), 5, DeviceMode::personal));
    f.start();
    ASSERT_TRUE(f.waitSubscribed(2));
    ASSERT_TRUE(f.quiet());
    // The first 30 s of silence bring out a ping. The next 30 s pass without a pong, and the
    // manager then drops the connection itself.
    f.time->advance(30000);
    ASSERT_TRUE(waitUntil([&] { return !f.pusher.receivedEvents(QStringLiteral("pusher:ping")).isEmpty(); }));
    f.time->advance(30000);
    EXPECT_FALSE(f.manager->isConnected());
    EXPECT_EQ(f.manager->pendingReconnectMs(), 2000);
}

TEST(WebSocketManager, LateAuthorisationAnswerOfTheOldSessionHasNoEffect)
{
    RealtimeFixture f;
    // The first session's critical channels are refused, but only after the session changed;
    // the next session's are merely forbidden, which unbinds nothing.
    int answered = 0;
    f.backend.replaceRoute("POST", "/api/broadcasting/auth", [&](const RecordedRequest& r) {
        // 401 would unbind the device and 403 would not, so any unbind seen later can only come
        // from a late answer to the first session.
        FakeResponse out = FakeResponse::json(QJsonObject{{"message", "Unauthenticated."}},
                                              r.header("host").startsWith("t1.") ? 401 : 403);
        out.delayMs = r.header("host").startsWith("t1.") ? 400 : 0;
        ++answered;
        return out;
    });
    f.session.set(sessionView(QStringLiteral("t1"), 5, DeviceMode::store));
    f.start();
    // Both requests of the first session must have reached the backend before the switch, or there
    // would be no late answer to test.
    ASSERT_TRUE(waitUntil([&] { return f.backend.requestsTo(QStringLiteral("/api/broadcasting/auth")).size() >= 2; }));
    f.session.set(sessionView(QStringLiteral("t2"), 5, DeviceMode::store));
    // The old session's answers come back (or their requests end) and are handled.
    ASSERT_TRUE(waitUntil([&] {
        // Counted where the manager receives them, not where the backend sends them, so the old
        // refusals have really come back before the checks.
        const auto old = std::count_if(f.http->answers.begin(), f.http->answers.end(),
                                       [](const CountingAccessManager::Answer& a) { return a.host.startsWith("t1."); });
        return old >= 2 && f.http->open == 0;
    }));
    ASSERT_TRUE(f.quiet());
    EXPECT_GE(answered, 2);
    EXPECT_EQ(f.session.unbindCount, 0);
    EXPECT_FALSE(f.manager->isInvalidated());
}

TEST(WebSocketManager, LateRefusalOfTheReplacedLocationTokenLeavesTheNewBinding)
{
    // A store till of tenant t1 rebound from location 5 to 6 (same tenant, same user), or given
    // a new token at its location: the old token's channels are refused half a second later.
    struct Case {
        const char* name;
        bool locationChanges;
    };
    for (const Case& c : std::vector<Case>{{"rebound to another location", true}, {"new token, same location", false}}) {
        RealtimeFixture f;
        f.backend.replaceRoute("POST", "/api/broadcasting/auth", [](const RecordedRequest& r) {
            // Every token but the new one is refused, and late enough for the test to replace it
            // in the meantime.
            if (r.bearer() != QStringLiteral("LOC-6")) {
                FakeResponse out = FakeResponse::json(QJsonObject{{"message", "Unauthenticated."}}, 401);
                out.delayMs = 500;
                return out;
            }
            const auto form = r.form();
            // The signature covers the socket id, the channel and this exact string, so the same
            // string has to be signed and returned.
            const QString channelData = QStringLiteral(R"({"user_id":"loc-6","user_info":{}})");
            return FakeResponse::json(QJsonObject{
                {"auth", pusherChannelAuth(kAppKey, kAppSecret, form.value("socket_id"), form.value("channel_name"), channelData)},
                {"channel_data", channelData}});
        });
        f.setTokens(QStringLiteral("USER-TOKEN"), QStringLiteral("LOC-5"));
        f.session.set(sessionView(QStringLiteral("t1"), 5, DeviceMode::store));
        f.start();
        ASSERT_TRUE(waitUntil([&] { return f.backend.requestsTo(QStringLiteral("/api/broadcasting/auth")).size() >= 2; }))
            << c.name;

        // The new token is stored before the session changes, because the rebind reads it for its
        // requests. In the second case nothing else changes, so the stored token is the only sign
        // that the refusals are out of date.
        f.setTokens(QStringLiteral("USER-TOKEN"), QStringLiteral("LOC-6"));
        if (c.locationChanges) {
            f.session.set(sessionView(QStringLiteral("t1"), 6, DeviceMode::store));
            ASSERT_TRUE(f.waitSubscribed(2)) << c.name << ": the new binding's channels, with the new token";
        }
        // Every refusal of the old token has come back and been handled.
        ASSERT_TRUE(waitUntil([&] {
            const auto refused = std::count_if(f.http->answers.begin(), f.http->answers.end(),
                                               [](const CountingAccessManager::Answer& a) { return a.status == 401; });
            // At least two refusals received and nothing left open: whatever they could cause has
            // happened before the checks.
            return refused >= 2 && f.http->open == 0;
        })) << c.name;
        ASSERT_TRUE(f.quiet()) << c.name;
        EXPECT_EQ(f.session.unbindCount, 0) << c.name;
        EXPECT_FALSE(f.manager->isInvalidated()) << c.name;
        EXPECT_TRUE(f.manager->isConnected()) << c.name;
        if (c.locationChanges) {
            // The tenant and the socket user are the same as before, so in store mode the location
            // has to be part of what decides on a reconnect, unlike in personal mode.
            EXPECT_EQ(f.pusher.connectionCount(), 2) << c.name << ": a rebind within the tenant reconnects";
            EXPECT_TRUE(f.authorisedChannels().contains(QStringLiteral("presence-device.t1/LOC-6"))) << c.name;
        }
    }
}

TEST(WebSocketManager, HugeActivityTimeoutKeepsTheKeepAlive)
{
    RealtimeFixture f;
    // 3000000 s are 3000000000 ms, more than the 2147483647 a 32-bit int holds; an overflow could
    // leave the keep-alive without a usable interval.
    f.pusher.activityTimeoutS = 3000000; // seconds; in milliseconds past what an int holds
    f.session.set(sessionView(QStringLiteral("t1"), 5, DeviceMode::personal));
    f.start();
    ASSERT_TRUE(f.waitSubscribed(2));
    // A ping is due within 120 s, far earlier than the announced time, so the manager does not
    // take a value of this size as it stands.
    f.time->advance(120000);
    EXPECT_TRUE(waitUntil([&] { return !f.pusher.receivedEvents(QStringLiteral("pusher:ping")).isEmpty(); }));
}

TEST(WebSocketManager, OversizedFramesAreRefused)
{
    RealtimeFixture f;
    f.session.set(sessionView(QStringLiteral("t1"), 5, DeviceMode::personal));
    f.start();
    ASSERT_TRUE(f.waitSubscribed(2));
    QList<QJsonObject> frames;
    QObject::connect(f.manager.get(), &WebSocketManager::frameReceived, [&](const QJsonObject& o) {
        if (o.value(QLatin1String("event")).toString() == QLatin1String("client-big"))
            frames.append(o);
    });
    // The data alone is 2097152 characters long. The channel is one that was subscribed, so only
    // the size can lead to its refusal.
    f.pusher.trigger(QStringLiteral("private-t1.notifications.70"), QStringLiteral("client-big"),
                     QString(2 * 1024 * 1024, QLatin1Char('z')));
    f.pusher.trigger(QStringLiteral("private-t1.notifications.70"), QStringLiteral("client-big"), QStringLiteral("{}"));
    // Either the refused frame ends the connection or the small one after it arrives.
    ASSERT_TRUE(waitUntil([&] {
        return !f.manager->isConnected()
               || std::any_of(frames.begin(), frames.end(),
                              [](const QJsonObject& o) { return o.value(QLatin1String("data")).toString() == "{}"; });
    }));
    // The list may be empty when the connection ended, which is also a correct outcome; what must
    // not be in it is the large frame.
    for (const QJsonObject& frame : frames)
        EXPECT_LT(frame.value(QLatin1String("data")).toString().size(), 1024) << "a 2 MB frame was taken";
}
