#pragma once

#include "core/networking/auth_failure_stream.h"
#include "core/networking/network_config.h"
#include "core/networking/network_session.h"

#include <QJsonObject>
#include <QMetaObject>
#include <QObject>
#include <QSet>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QNetworkAccessManager;
class QWebSocket;

namespace tavrin {
class SecureStore;
class Timer;
class TimerFactory;
} // namespace tavrin

namespace tavrin::realtime {

inline const QString kBroadcastNotificationEvent =
    QStringLiteral("Illuminate\\Notifications\\Events\\BroadcastNotificationCreated");

// The one realtime connection: connects to the Pusher-protocol endpoint, has the session's
// channels authorised and subscribes them, hands application frames to the router, follows
// the session's identity and reconnects on a growing delay.
class WebSocketManager final : public QObject {
    Q_OBJECT
public:
    using SocketFactory = std::function<std::unique_ptr<QWebSocket>()>;
    using FrameRouter = std::function<void(const QJsonObject&)>;

    struct Deps {
        net::NetworkConfig config;
        net::NetworkSession* session = nullptr;
        std::shared_ptr<SecureStore> secureStore;          // the stored user and location tokens
        std::shared_ptr<QNetworkAccessManager> http;       // plain client for channel authorisation
        SocketFactory sockets;                             // null: a plain QWebSocket
        std::shared_ptr<TimerFactory> timers;              // null: Qt timers
        FrameRouter router;                                // WebSocketNotificationService
    };

    explicit WebSocketManager(Deps deps, QObject* parent = nullptr);
    ~WebSocketManager() override;

    // Applies the session's identity, follows its changes and connects when a tenant is known.
    void build();
    void dispose();
    void initWebSocketConnection();

    [[nodiscard]] bool isConnected() const { return m_connected; }
    [[nodiscard]] bool isConnecting() const { return m_connecting; }
    [[nodiscard]] int reconnectAttempt() const { return m_reconnectAttempt; }
    [[nodiscard]] std::optional<int> pendingReconnectMs() const;
    [[nodiscard]] const std::optional<QString>& socketId() const { return m_socketId; }
    [[nodiscard]] bool isInvalidated() const { return m_invalidated; }
    [[nodiscard]] const QString& appUrl() const { return m_appUrl; }
    [[nodiscard]] const std::optional<QString>& tenantId() const { return m_tenantId; }
    [[nodiscard]] const std::optional<qint64>& socketUserId() const { return m_socketUserId; }

    [[nodiscard]] static std::optional<qint64> resolveSocketUserId(const std::optional<SessionView>& s);
    // Replaces the first occurrence of each placeholder.
    // The device's binding as the channels see it: its mode and, when bound, its location. A
    // change of it is a rebind, even within one tenant and user.
    [[nodiscard]] static std::pair<DeviceMode, std::optional<qint64>> bindingOf(const std::optional<SessionView>& s);
    [[nodiscard]] static QString fillTemplate(QString tmpl, const QList<std::pair<QString, QString>>& values);

Q_SIGNALS:
    // Every decoded frame, in arrival order.
    void frameReceived(const QJsonObject& frame);
    void connectedChanged(bool connected);

private:
    void applyIdentity(const std::optional<SessionView>& snapshot);
    void scheduleReconnect();
    void reconnectAfter(int ms);
    void cleanupChannel();
    void onConnected();
    void onSocketGone(bool viaError);
    void onTextMessage(const QString& text);
    void onConnectionEstablished(const QJsonObject& frame);
    void touchActivity();
    void sendText(const QJsonObject& frame);
    void subscribeToChannel(const QJsonObject& authAnswer, const QString& channel);
    void invalidateAuth();
    void rebindCheck();
    void rebind(const std::optional<SessionView>& snapshot);

    QCoro::Task<> authenticateAndSubscribe(QString channel, bool eligible, net::TokenSource kind, bool critical);
    QCoro::Task<QJsonObject> broadcastAuthentication(QString baseUrl, QString channel, bool critical, QString token,
                                                     QString socketId, net::TokenSource kind);
    QCoro::Task<std::optional<QString>> readToken(net::TokenSource kind);

    Deps m_deps;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::unique_ptr<QWebSocket> m_socket;
    QMetaObject::Connection m_sessionSubscription;
    std::optional<SessionView> m_snapshot;
    std::optional<QString> m_tenantId;
    std::optional<qint64> m_socketUserId;
    bool m_invalidated = false;
    bool m_closed = false;
    QString m_wsUrl;
    QString m_appUrl;
    std::optional<QString> m_socketId;
    bool m_connected = false;
    bool m_connecting = false;
    int m_reconnectAttempt = 0;
    int m_reconnectDelayMs = 0;
    int m_generation = 0;
    static constexpr int kDefaultActivityTimeoutMs = 120000;
    static constexpr qint64 kMaxIncomingMessageBytes = 1024 * 1024;
    int m_activityTimeoutMs = kDefaultActivityTimeoutMs;
    QSet<QString> m_subscribed; // channels asked for on this connection
    std::unique_ptr<Timer> m_reconnectTimer;
    std::unique_ptr<Timer> m_connectTimer;
    std::unique_ptr<Timer> m_activityTimer;
    std::unique_ptr<Timer> m_pongTimer;
};

} // namespace tavrin::realtime
