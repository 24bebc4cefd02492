#include "core/services/web_socket/web_socket_manager.h"

#include "core/logging/zone.h"
#include "core/networking/bearer_tokens.h"
#include "core/networking/network_log.h"
#include "core/storage/secure_store.h"
#include "core/time/clock.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QWebSocket>

namespace tavrin::realtime {

using net::TokenSource;
using net::devLine;
using net::realtimeDev;

namespace {

constexpr int kPongTimeoutMs = 30000;

QString formValue(const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); }

} // namespace

WebSocketManager::WebSocketManager(Deps deps, QObject* parent) : QObject(parent), m_deps(std::move(deps))
{
    if (!m_deps.timers)
        m_deps.timers = std::make_shared<QtTimerFactory>();
    if (!m_deps.http)
        m_deps.http = std::make_shared<QNetworkAccessManager>();
    if (!m_deps.sockets)
        m_deps.sockets = [] { return std::make_unique<QWebSocket>(); };
    m_wsUrl = m_deps.config.wsUrl;

    auto makeTimer = [this](std::unique_ptr<Timer>& t, auto slot) {
        t = m_deps.timers->create();
        t->setSingleShot(true);
        connect(t.get(), &Timer::timeout, this, slot);
    };
    makeTimer(m_reconnectTimer, [this] { initWebSocketConnection(); });
    makeTimer(m_connectTimer, [this] {
        realtimeDev([&] { return devLine("connect timed out"); });
        onSocketGone(true);
    });
    makeTimer(m_activityTimer, [this] {
        // Quiet for the server's activity time-out: ask whether the connection is still there.
        sendText(QJsonObject{{QStringLiteral("event"), QStringLiteral("pusher:ping")},
                             {QStringLiteral("data"), QJsonObject{}}});
        m_pongTimer->start(kPongTimeoutMs);
    });
    makeTimer(m_pongTimer, [this] {
        realtimeDev([&] { return devLine("no pong from the server → reconnecting"); });
        cleanupChannel();
        scheduleReconnect();
    });
}

WebSocketManager::~WebSocketManager()
{
    *m_alive = false;
    dispose();
}

std::optional<int> WebSocketManager::pendingReconnectMs() const
{
    return m_reconnectTimer->isActive() ? std::optional<int>(m_reconnectDelayMs) : std::nullopt;
}

std::optional<qint64> WebSocketManager::resolveSocketUserId(const std::optional<SessionView>& s)
{
    if (!s)
        return std::nullopt;
    switch (s->deviceMode) {
    case DeviceMode::personal:
    case DeviceMode::locationPersonal:
        return s->activeTenantId ? s->activeTenantUserId : s->userId;
    case DeviceMode::store:
        return s->userId;
    case DeviceMode::unClaimed:
        return std::nullopt;
    }
    return std::nullopt;
}

QString WebSocketManager::fillTemplate(QString tmpl, const QList<std::pair<QString, QString>>& values)
{
    for (const auto& [placeholder, value] : values) {
        const qsizetype at = tmpl.indexOf(placeholder);
        if (at >= 0)
            tmpl.replace(at, placeholder.size(), value);
    }
    return tmpl;
}

void WebSocketManager::build()
{
    applyIdentity(m_deps.session ? m_deps.session->snapshot() : std::nullopt);
    if (m_deps.session)
        m_sessionSubscription = connect(m_deps.session, &net::NetworkSession::changed, this,
                                        &WebSocketManager::rebindCheck);
    if (m_tenantId)
        initWebSocketConnection();
}

void WebSocketManager::applyIdentity(const std::optional<SessionView>& snapshot)
{
    m_snapshot = snapshot;
    m_tenantId = snapshot ? snapshot->activeTenantId : std::nullopt;
    m_socketUserId = resolveSocketUserId(snapshot);
    if (m_tenantId)
        m_appUrl = QString(m_deps.config.wsAppUrl).replace(QStringLiteral("tenant"), *m_tenantId);
}

void WebSocketManager::initWebSocketConnection()
{
    if (m_connected || m_connecting || m_closed)
        return;
    m_connecting = true;
    realtimeDev([&] { return devLine("connecting → " + m_wsUrl); });
    m_socket = m_deps.sockets();
    QWebSocket* s = m_socket.get();
    connect(s, &QWebSocket::connected, this, &WebSocketManager::onConnected);
    connect(s, &QWebSocket::disconnected, this, [this] { onSocketGone(false); });
    connect(s, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this, s](QAbstractSocket::SocketError) {
        realtimeDev([&] { return devLine("socket error:", s->errorString()); });
        onSocketGone(true);
    });
    connect(s, &QWebSocket::textMessageReceived, this, &WebSocketManager::onTextMessage);
    // Notifications are small; a larger message is refused by the socket before it is held.
    s->setMaxAllowedIncomingFrameSize(kMaxIncomingMessageBytes);
    s->setMaxAllowedIncomingMessageSize(kMaxIncomingMessageBytes);
    m_connectTimer->start(m_deps.config.wsConnectTimeoutMs);
    s->open(m_deps.config.hostMap.transportUrl(QUrl(m_wsUrl)));
}

void WebSocketManager::onConnected()
{
    m_connectTimer->stop();
    m_reconnectAttempt = 0;
    m_connected = true;
    m_connecting = false;
    touchActivity();
    Q_EMIT connectedChanged(true);
}

void WebSocketManager::onSocketGone(bool viaError)
{
    if (!m_socket)
        return;
    const bool wasOpen = m_connected;
    const int code = m_socket->closeCode();
    const QString reason = m_socket->closeReason();
    // An error on an open socket is followed by its disconnect; act once, on the disconnect.
    if (viaError && wasOpen && m_socket->state() != QAbstractSocket::UnconnectedState)
        return;
    cleanupChannel();
    if (!wasOpen) {
        scheduleReconnect();
        return;
    }
    realtimeDev([&] { return devLine("closed code=", code, "reason=", reason); });
    if (code >= 4000 && code <= 4099) {
        // The server says not to come back unchanged; a rebind brings a new identity.
        realtimeDev([&] { return devLine("server refused the connection; not reconnecting until the session changes"); });
        return;
    }
    if (code >= 4200 && code <= 4299) {
        reconnectAfter(0);
        return;
    }
    scheduleReconnect();
}

void WebSocketManager::cleanupChannel()
{
    const bool wasConnected = m_connected;
    m_connected = false;
    m_connecting = false;
    m_connectTimer->stop();
    m_activityTimer->stop();
    m_pongTimer->stop();
    ++m_generation;
    m_subscribed.clear();
    if (m_socket) {
        QWebSocket* s = m_socket.release();
        s->disconnect(this);
        s->close(QWebSocketProtocol::CloseCodeNormal, QStringLiteral("Normal closure"));
        s->deleteLater();
    }
    if (wasConnected)
        Q_EMIT connectedChanged(false);
}

void WebSocketManager::scheduleReconnect()
{
    if (m_connected || m_connecting || m_closed)
        return;
    m_reconnectAttempt = std::clamp(m_reconnectAttempt + 1, 1, 6);
    reconnectAfter(m_reconnectAttempt * 2000);
}

void WebSocketManager::reconnectAfter(int ms)
{
    m_reconnectTimer->stop();
    m_reconnectDelayMs = ms;
    m_reconnectTimer->start(ms);
}

void WebSocketManager::touchActivity()
{
    m_pongTimer->stop();
    if (m_connected)
        m_activityTimer->start(m_activityTimeoutMs);
}

void WebSocketManager::sendText(const QJsonObject& frame)
{
    if (m_socket && m_connected)
        m_socket->sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
}

void WebSocketManager::onTextMessage(const QString& text)
{
    touchActivity();
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &err);
    if (!doc.isObject()) {
        realtimeDev([&] { return devLine("dropped frame: not a JSON object:", text.left(200)); });
        return;
    }
    const QJsonObject frame = doc.object();
    const QJsonValue eventValue = frame.value(QLatin1String("event"));
    if (!eventValue.isString()) {
        realtimeDev([&] { return devLine("dropped frame without an event:", text.left(200)); });
        return;
    }
    const QString event = eventValue.toString();
    const QJsonValue channelValue = frame.value(QLatin1String("channel"));
    if (!channelValue.isUndefined() && !m_subscribed.contains(channelValue.toString())) {
        realtimeDev([&] { return devLine("dropped frame on a channel never subscribed:", channelValue.toString()); });
        return;
    }
    if (event == kBroadcastNotificationEvent && m_deps.router) {
        try {
            m_deps.router(frame);
        } catch (const std::exception& e) {
            realtimeDev([&] { return devLine("frame not handled:", e.what()); });
            return;
        } catch (...) {
            realtimeDev([&] { return devLine("frame not handled"); });
            return;
        }
    }
    if (event == QLatin1String("pusher:connection_established"))
        onConnectionEstablished(frame);
    else if (event == QLatin1String("pusher:ping"))
        sendText(QJsonObject{{QStringLiteral("event"), QStringLiteral("pusher:pong")}, {QStringLiteral("data"), QJsonObject{}}});
    if (event == QLatin1String("pusher_internal:subscription_succeeded") || event == QLatin1String("pusher:subscription_succeeded"))
        realtimeDev([&] { return devLine("✓ JOINED channel=" + frame.value(QLatin1String("channel")).toString()); });
    if (event == QLatin1String("pusher:subscription_error") || event == QLatin1String("pusher_internal:subscription_error")) {
        const QJsonValue data = frame.value(QLatin1String("data"));
        const QString dataText = data.isString() ? data.toString()
                                                 : QString::fromUtf8(QJsonDocument(data.toObject()).toJson(QJsonDocument::Compact));
        realtimeDev([&] { return devLine("✕ JOIN FAILED channel=" + frame.value(QLatin1String("channel")).toString()
                + " data=" + dataText); });
    }
    if (!m_closed)
        Q_EMIT frameReceived(frame);
}

void WebSocketManager::onConnectionEstablished(const QJsonObject& frame)
{
    const QJsonObject data = QJsonDocument::fromJson(frame.value(QLatin1String("data")).toString().toUtf8()).object();
    const QJsonValue sid = data.value(QLatin1String("socket_id"));
    m_socketId = sid.isString() && !sid.toString().isEmpty() ? std::optional<QString>(sid.toString()) : std::nullopt;
    if (!m_socketId)
        realtimeDev([&] { return devLine("connection established without a socket_id: nothing will be subscribed"); });
    const QJsonValue activity = data.value(QLatin1String("activity_timeout"));
    // The lower of the server's figure and our own, so a huge value cannot switch the
    // keep-alive off.
    if (activity.isDouble() && activity.toDouble() >= 1)
        m_activityTimeoutMs = static_cast<int>(std::min<double>(activity.toDouble(), kDefaultActivityTimeoutMs / 1000) * 1000);
    touchActivity();

    const QString tenant = m_tenantId.value_or(QString());
    const auto snap = m_deps.session ? m_deps.session->snapshot() : std::nullopt;
    const DeviceMode mode = snap ? snap->deviceMode : DeviceMode::unClaimed;
    const bool bound = mode == DeviceMode::locationPersonal || mode == DeviceMode::store;
    const auto& cfg = m_deps.config;

    runDetached(authenticateAndSubscribe(fillTemplate(cfg.presenceChannel, {{QStringLiteral("tenant"), tenant}}), bound,
                             TokenSource::location, true));
    runDetached(authenticateAndSubscribe(fillTemplate(cfg.devicePresenceChannel, {{QStringLiteral("tenantId"), tenant}}), bound,
                             TokenSource::location, true));
    runDetached(authenticateAndSubscribe(fillTemplate(cfg.userPresenceChannel, {{QStringLiteral("tenant"), tenant}}),
                             mode == DeviceMode::personal, TokenSource::user, false));
    if (m_socketUserId) {
        runDetached(authenticateAndSubscribe(fillTemplate(cfg.notificationChannel, {{QStringLiteral("tenant"), tenant},
                                                                         {QStringLiteral("userId"), QString::number(*m_socketUserId)}}),
                                 true, mode == DeviceMode::store ? TokenSource::location : TokenSource::user, false));
    }
}

QCoro::Task<std::optional<QString>> WebSocketManager::readToken(TokenSource kind)
{
    auto store = m_deps.secureStore;
    if (!store)
        co_return std::nullopt;
    const auto r = co_await store->read(kind == TokenSource::location ? net::kLocationTokenKey : net::kUserTokenKey);
    if (!r || !*r || (*r)->isEmpty())
        co_return std::nullopt;
    co_return **r;
}

QCoro::Task<> WebSocketManager::authenticateAndSubscribe(QString channel, bool eligible, TokenSource kind, bool critical)
{
    if (!m_snapshot || !m_snapshot->activeTenantId || !eligible)
        co_return;
    auto alive = m_alive;
    const int generation = m_generation;
    const std::optional<QString> token = co_await readToken(kind);
    if (!*alive || generation != m_generation)
        co_return;
    if (!token) {
        realtimeDev([&] { return devLine("skip " + channel + " — no " + net::tokenSourceName(kind) + " token"); });
        co_return;
    }
    if (!m_socketId)
        co_return;
    realtimeDev([&] { return devLine("→ authenticating " + channel + " (" + net::tokenSourceName(kind) + ")"); });
    const QJsonObject answer = co_await broadcastAuthentication(m_appUrl, channel, critical, *token, *m_socketId, kind);
    if (!*alive || generation != m_generation)
        co_return;
    const QJsonValue auth = answer.value(QLatin1String("auth"));
    if (auth.isString() && !auth.toString().isEmpty())
        subscribeToChannel(answer, channel);
}

QCoro::Task<QJsonObject> WebSocketManager::broadcastAuthentication(QString baseUrl, QString channel, bool critical,
                                                                   QString token, QString socketId, TokenSource kind)
{
    auto alive = m_alive;
    const int generation = m_generation;
    // This frame may end up holding the last reference to the client when the manager is gone;
    // the client must then die on a later turn of the loop, never inside its own reply's signal.
    struct ReleaseLater {
        std::shared_ptr<QNetworkAccessManager> client;
        ~ReleaseLater()
        {
            if (client && client.use_count() == 1 && QCoreApplication::instance())
                QMetaObject::invokeMethod(QCoreApplication::instance(), [keep = std::move(client)] {}, Qt::QueuedConnection);
        }
    } held{m_deps.http};
    QNetworkAccessManager* http = held.client.get();
    auto timers = m_deps.timers;
    const net::NetworkConfig config = m_deps.config;
    QString base = baseUrl;
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl logical(base + config.channelAuthPath);
    // The bearer token goes only to the backend's own hosts.
    if (!net::isTrustedBackendUrl(config, logical)) {
        realtimeDev([&] { return devLine("auth error " + channel + " (authorisation URL outside the backend hosts)"); });
        co_return QJsonObject();
    }
    const QUrl transport = config.hostMap.transportUrl(logical);
    QNetworkRequest req(transport);
    if (transport != logical)
        req.setRawHeader("Host", logical.port(-1) > 0 ? (logical.host() + QLatin1Char(':') + QString::number(logical.port())).toUtf8()
                                                     : logical.host().toUtf8());
    req.setRawHeader("Accept", "application/json");
    req.setRawHeader("X-Requested-With", "XMLHttpRequest");
    req.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const QByteArray form = (QStringLiteral("socket_id=") + formValue(socketId) + QStringLiteral("&channel_name=")
                             + formValue(channel))
                                .toUtf8();
    QNetworkReply* reply = http->post(req, form);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> guard(reply, [](QNetworkReply* r) { r->deleteLater(); });
    auto timer = timers->create();
    timer->setSingleShot(true);
    QPointer<QNetworkReply> weak(reply);
    QObject::connect(timer.get(), &Timer::timeout, reply, [weak] {
        if (weak)
            weak->abort();
    });
    // The answer is read whole, so it is held to a small size: past it the channel is skipped.
    bool tooLarge = false;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [weak, &tooLarge, cap = config.maxChannelAuthBytes](qint64 received, qint64 total) {
                         if ((received > cap || total > cap) && weak) {
                             tooLarge = true;
                             weak->abort();
                         }
                     });
    timer->start(config.channelAuthTimeoutMs);
    if (!reply->isFinished())
        co_await reply;
    timer->stop();
    if (tooLarge) {
        realtimeDev([&] { return devLine("auth error " + channel + " (answer past the size cap)"); });
        co_return QJsonObject();
    }
    // An answer to an earlier connection or session has no say over the current one.
    if (!*alive || generation != m_generation) {
        realtimeDev([&] { return devLine("auth answer for " + channel + " dropped: the connection changed meanwhile"); });
        co_return QJsonObject();
    }

    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QByteArray body = reply->readAll();
    if (!statusAttr.isValid()) {
        realtimeDev([&] { return devLine("auth error " + channel); });
        co_return QJsonObject();
    }
    const int status = statusAttr.toInt();
    if (status == 200) {
        realtimeDev([&] { return devLine("auth 200 OK " + channel); });
        const QJsonDocument doc = QJsonDocument::fromJson(body);
        co_return doc.isObject() ? doc.object() : QJsonObject();
    }
    if (status == 401) {
        const QString description = channel + QStringLiteral(" (") + net::tokenSourceName(kind) + QStringLiteral(", user=")
            + (m_socketUserId ? QString::number(*m_socketUserId) : QStringLiteral("null")) + QStringLiteral(", tenant=")
            + m_tenantId.value_or(QStringLiteral("null")) + QStringLiteral(")");
        // A refusal of a token that a rebind has replaced meanwhile says nothing of the current one.
        const std::optional<QString> currentToken = co_await readToken(kind);
        if (!*alive || generation != m_generation || currentToken != token) {
            realtimeDev([&] { return devLine("auth 401 " + description + " dropped: the token changed meanwhile"); });
            co_return QJsonObject();
        }
        if (critical) {
            realtimeDev([&] { return devLine("auth 401 " + description + " → invalidating session"); });
            invalidateAuth();
        } else {
            realtimeDev([&] { return devLine("auth 401 " + description + " → non-critical, skipping channel"); });
        }
        co_return QJsonObject();
    }
    realtimeDev([&] { return devLine("auth " + QString::number(status) + QLatin1Char(' ') + channel + " → "
            + QString::fromUtf8(body.left(500))); });
    co_return QJsonObject();
}

void WebSocketManager::subscribeToChannel(const QJsonObject& answer, const QString& channel)
{
    realtimeDev([&] { return devLine("→ pusher:subscribe " + channel); });
    if (!m_socket || !m_connected)
        return;
    const QJsonValue channelData = answer.value(QLatin1String("channel_data"));
    QJsonObject data{{QStringLiteral("auth"), answer.value(QLatin1String("auth"))},
                     {QStringLiteral("channel"), channel},
                     {QStringLiteral("channel_data"), channelData.isUndefined() ? QJsonValue() : channelData}};
    const QByteArray text =
        QJsonDocument(QJsonObject{{QStringLiteral("event"), QStringLiteral("pusher:subscribe")}, {QStringLiteral("data"), data}})
            .toJson(QJsonDocument::Compact);
    m_subscribed.insert(channel);
    const qint64 sent = m_socket->sendTextMessage(QString::fromUtf8(text));
    if (sent <= 0 && !channel.contains(QLatin1String("presence"))) {
        cleanupChannel();
        scheduleReconnect();
    }
}

void WebSocketManager::invalidateAuth()
{
    if (m_invalidated)
        return;
    m_invalidated = true;
    m_reconnectTimer->stop();
    cleanupChannel();
    if (m_deps.session)
        m_deps.session->unbindDevice();
}

void WebSocketManager::rebindCheck()
{
    const auto snap = m_deps.session ? m_deps.session->snapshot() : std::nullopt;
    const std::optional<QString> tenant = snap ? snap->activeTenantId : std::nullopt;
    if (tenant != m_tenantId || resolveSocketUserId(snap) != m_socketUserId || bindingOf(snap) != bindingOf(m_snapshot))
        rebind(snap);
}

std::pair<DeviceMode, std::optional<qint64>> WebSocketManager::bindingOf(const std::optional<SessionView>& s)
{
    if (!s)
        return {DeviceMode::unClaimed, std::nullopt};
    return {s->deviceMode, s->isDeviceBound() ? s->boundLocationId : std::nullopt};
}

void WebSocketManager::rebind(const std::optional<SessionView>& snapshot)
{
    m_reconnectTimer->stop();
    m_reconnectAttempt = 0;
    cleanupChannel();
    m_socketId.reset();
    applyIdentity(snapshot);
    if (m_tenantId)
        initWebSocketConnection();
}

void WebSocketManager::dispose()
{
    disconnect(m_sessionSubscription);
    if (m_reconnectTimer)
        m_reconnectTimer->stop();
    if (m_connectTimer)
        cleanupChannel();
    m_closed = true;
}

} // namespace tavrin::realtime
