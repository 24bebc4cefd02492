/*
 * Plays the server side of the Pusher protocol over a local websocket for tests. A new connection
 * gets a socket id and a greeting; from then on incoming texts go through onText, which records
 * them and answers pings and subscriptions. A subscription is checked against the signature that
 * pusherChannelAuth computes, the function the fake HTTP backend signs with, so the two must share
 * key and secret. Accepted channels are kept per client and decide who receives a triggered event.
 */
#include "support/fake_backend/fake_pusher_server.h"

#include "support/fake_backend/fake_backend.h"

#include <QJsonDocument>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>

namespace tavrin::testing {

namespace {
// Also used for the inner data field, which the protocol carries as JSON text inside a JSON frame,
// not as a nested object.
QString compact(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }
} // namespace

FakePusherServer::FakePusherServer(QString appKey, QString appSecret, QObject* parent)
    : QObject(parent), m_key(std::move(appKey)), m_secret(std::move(appSecret)),
      m_server(new QWebSocketServer(QStringLiteral("fake-pusher"), QWebSocketServer::NonSecureMode, this))
{
    connect(m_server, &QWebSocketServer::newConnection, this, &FakePusherServer::onNewConnection);
}

// Closing here cuts the signal links while the lists that the disconnect handler changes still
// exist.
FakePusherServer::~FakePusherServer() { close(); }

bool FakePusherServer::listen(quint16 port) { return m_server->listen(QHostAddress::LocalHost, port); }

quint16 FakePusherServer::port() const { return m_server->serverPort(); }

QString FakePusherServer::url() const
{
    return QStringLiteral("ws://127.0.0.1:%1/app/%2?protocol=7&client=tavrin&version=1.0").arg(port()).arg(m_key);
}

void FakePusherServer::close()
{
    for (QWebSocket* c : std::as_const(m_clients)) {
        // The link is cut before the abort because abort() emits disconnected, whose handler would
        // remove the client from the list this loop is walking. Clients dropped this way therefore
        // add no close code.
        c->disconnect(this);
        c->abort();
        c->deleteLater();
    }
    m_clients.clear();
    m_server->close();
}

QList<QJsonObject> FakePusherServer::receivedEvents(const QString& event) const
{
    QList<QJsonObject> out;
    for (const QJsonObject& f : m_received) {
        if (f.value(QLatin1String("event")).toString() == event)
            out.append(f);
    }
    return out;
}

void FakePusherServer::onNewConnection()
{
    while (QWebSocket* c = m_server->nextPendingConnection()) {
        ++m_connectionCount;
        m_clients.append(c);
        // Ids follow the connection count: the first client gets 1001.424243, the second
        // 1002.424244. The count does not go down, so a reconnecting client gets a new id and
        // needs a new signature.
        const QString socketId = QStringLiteral("%1.%2").arg(1000 + m_connectionCount).arg(424242 + m_connectionCount);
        m_socketIds.insert(c, socketId);
        m_lastSocketId = socketId;
        connect(c, &QWebSocket::textMessageReceived, this, [this, c](const QString& t) { onText(c, t); });
        // The close code is read while the socket still exists; deletion is deferred because the
        // socket is emitting this signal.
        connect(c, &QWebSocket::disconnected, this, [this, c] {
            m_closeCodes.append(c->closeCode());
            m_clients.removeAll(c);
            m_channels.remove(c);
            m_socketIds.remove(c);
            c->deleteLater();
        });
        QJsonObject data{{QStringLiteral("activity_timeout"), activityTimeoutS}};
        // Only the greeting leaves the id out. It is still stored, and signatures are still
        // checked against it.
        if (!omitSocketId)
            data.insert(QStringLiteral("socket_id"), socketId);
        c->sendTextMessage(compact(QJsonObject{{QStringLiteral("event"), QStringLiteral("pusher:connection_established")},
                                               {QStringLiteral("data"), compact(data)}}));
    }
}

void FakePusherServer::onText(QWebSocket* client, const QString& text)
{
    // Text that is not a JSON object becomes an empty frame; it is recorded and announced too,
    // then ignored for want of an event name.
    const QJsonObject frame = QJsonDocument::fromJson(text.toUtf8()).object();
    m_received.append(frame);
    Q_EMIT frameReceived(frame);
    const QString event = frame.value(QLatin1String("event")).toString();
    if (event == QLatin1String("pusher:ping")) {
        if (answerPings)
            client->sendTextMessage(compact(QJsonObject{{QStringLiteral("event"), QStringLiteral("pusher:pong")},
                                                    {QStringLiteral("data"), QStringLiteral("{}")}}));
        return;
    }
    // Other events, unsubscribing included, are only recorded and change no state.
    if (event != QLatin1String("pusher:subscribe"))
        return;
    const QJsonObject data = frame.value(QLatin1String("data")).toObject();
    const QString channel = data.value(QLatin1String("channel")).toString();
    const QJsonValue channelData = data.value(QLatin1String("channel_data"));
    // The signature is computed with this client's own socket id, so one issued for another
    // connection is rejected. The channel data is used as the text received, since parsing and
    // rewriting it could change the signed bytes.
    const QString expected = pusherChannelAuth(m_key, m_secret, m_socketIds.value(client), channel,
                                               channelData.isString() ? channelData.toString() : QString());
    // Channels without these prefixes are public and are accepted whatever auth says.
    const bool needsAuth = channel.startsWith(QLatin1String("private-")) || channel.startsWith(QLatin1String("presence-"));
    if (needsAuth && data.value(QLatin1String("auth")).toString() != expected) {
        m_rejected.append(channel);
        client->sendTextMessage(compact(QJsonObject{
            {QStringLiteral("event"), QStringLiteral("pusher:subscription_error")},
            {QStringLiteral("channel"), channel},
            {QStringLiteral("data"), compact(QJsonObject{{QStringLiteral("type"), QStringLiteral("AuthError")},
                                                          {QStringLiteral("status"), 401}})}}));
        return;
    }
    // The set holds a channel once per client, while the list of accepted subscriptions grows with
    // each repeat.
    m_channels[client].insert(channel);
    m_subscribed.append(channel);
    client->sendTextMessage(compact(QJsonObject{{QStringLiteral("event"), QStringLiteral("pusher_internal:subscription_succeeded")},
                                                {QStringLiteral("channel"), channel},
                                                {QStringLiteral("data"), QStringLiteral("{}")}}));
}

void FakePusherServer::sendToAll(const QString& text)
{
    // The text goes out as given, without regard to subscriptions, so a test can also send
    // malformed frames.
    for (QWebSocket* c : std::as_const(m_clients))
        c->sendTextMessage(text);
}

void FakePusherServer::trigger(const QString& channel, const QString& event, const QString& data)
{
    const QString text = compact(QJsonObject{{QStringLiteral("event"), event},
                                             {QStringLiteral("channel"), channel},
                                             {QStringLiteral("data"), data}});
    for (QWebSocket* c : std::as_const(m_clients)) {
        // value() yields an empty set for a client with no subscriptions and adds no entry for it.
        if (m_channels.value(c).contains(channel))
            c->sendTextMessage(text);
    }
}

void FakePusherServer::closeAll(int code, const QString& reason)
{
    // The loop walks a copy because a client that disconnects meanwhile is removed from m_clients
    // by the disconnected handler.
    const auto clients = m_clients;
    for (QWebSocket* c : clients)
        c->close(static_cast<QWebSocketProtocol::CloseCode>(code), reason);
}

void FakePusherServer::abortAll()
{
    // A copy again: abort() emits disconnected at once, so the member list shrinks during the
    // loop.
    const auto clients = m_clients;
    for (QWebSocket* c : clients)
        c->abort();
}

} // namespace tavrin::testing
