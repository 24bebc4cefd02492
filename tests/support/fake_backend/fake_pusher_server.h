#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class QWebSocket;
class QWebSocketServer;

namespace tavrin::testing {

// A Pusher-protocol (version 7) websocket server on 127.0.0.1: announces each connection with
// pusher:connection_established, checks the signature of private and presence subscriptions
// with the app secret, answers pusher:ping, and lets a test send frames or close connections.
class FakePusherServer : public QObject {
    Q_OBJECT
public:
    FakePusherServer(QString appKey, QString appSecret, QObject* parent = nullptr);
    ~FakePusherServer() override;

    bool listen(quint16 port = 0);
    [[nodiscard]] quint16 port() const;
    [[nodiscard]] QString url() const; // ws://127.0.0.1:<port>/app/<key>?protocol=7
    void close();

    // What connection_established carries; `socketIdOverride` empty leaves socket_id out when
    // `omitSocketId` is set.
    bool omitSocketId = false;
    int activityTimeoutS = 120;
    bool answerPings = true;

    [[nodiscard]] int connectionCount() const { return m_connectionCount; }
    [[nodiscard]] int openClients() const { return static_cast<int>(m_clients.size()); }
    [[nodiscard]] const QList<QJsonObject>& received() const { return m_received; }
    [[nodiscard]] QList<QJsonObject> receivedEvents(const QString& event) const;
    // Channels whose subscription was accepted, over all connections, in order.
    [[nodiscard]] const QStringList& subscribed() const { return m_subscribed; }
    [[nodiscard]] const QStringList& rejected() const { return m_rejected; }
    [[nodiscard]] QString lastSocketId() const { return m_lastSocketId; }
    // Close codes the clients sent, in order of disconnection.
    [[nodiscard]] const QList<int>& closeCodes() const { return m_closeCodes; }

    void sendToAll(const QString& text);
    // Sends an event to the clients subscribed to `channel`; data is sent as a JSON text.
    void trigger(const QString& channel, const QString& event, const QString& data);
    void closeAll(int code, const QString& reason = {});
    void abortAll(); // drops the TCP connections without a close frame (1006 on the client)

Q_SIGNALS:
    void frameReceived(const QJsonObject& frame);

private:
    void onNewConnection();
    void onText(QWebSocket* client, const QString& text);

    QString m_key;
    QString m_secret;
    QWebSocketServer* m_server;
    QList<QWebSocket*> m_clients;
    QHash<QWebSocket*, QString> m_socketIds;
    QHash<QWebSocket*, QSet<QString>> m_channels;
    QList<QJsonObject> m_received;
    QStringList m_subscribed;
    QStringList m_rejected;
    QString m_lastSocketId;
    QList<int> m_closeCodes;
    int m_connectionCount = 0;
};

} // namespace tavrin::testing
