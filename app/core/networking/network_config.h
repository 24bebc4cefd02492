#pragma once

#include <QHash>
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace tavrin::net {

// Development and test backends listen on loopback while requests keep their real host names.
// A host maps to a loopback port; anything else is refused, so a production build cannot be
// pointed elsewhere through the map.
class HostMap {
public:
    struct Target {
        QHostAddress address;
        quint16 port = 0;
        bool operator==(const Target&) const = default;
    };

    // host is a name or "*.suffix"; target is "127.0.0.1:port" or "[::1]:port".
    bool add(const QString& host, const QString& target);
    // "host=127.0.0.1:8787,*.example.test=127.0.0.1:8787"; entries that are not loopback are skipped.
    static HostMap parse(const QString& spec);

    [[nodiscard]] bool isEmpty() const { return m_exact.isEmpty() && m_suffixes.isEmpty(); }
    [[nodiscard]] std::optional<Target> lookup(const QString& host) const;

    // Where a connection for `logical` actually goes: the loopback target over plain http/ws
    // when mapped, else the URL itself.
    [[nodiscard]] QUrl transportUrl(const QUrl& logical) const;
    // True when the connection for `logical` ends on this machine.
    [[nodiscard]] bool goesToLoopback(const QUrl& logical) const;
    // Every mapping as (host or "*.suffix", "address:port"), exact hosts first, for a client that
    // is handed the map in plain terms (the web view).
    [[nodiscard]] QList<std::pair<QString, QString>> entries() const;

private:
    QHash<QString, Target> m_exact;
    QHash<QString, Target> m_suffixes; // key without the "*."
};

// What the networking layer takes from the build-time configuration.
struct NetworkConfig {
    QString centralHost;       // base URL, scheme included
    QString tenantHostSuffix;  // tenant hosts are https://<tenant>.<suffix>
    QString wsUrl;             // websocket endpoint
    QString wsAppUrl;          // base of the channel-authorisation endpoint; "tenant" placeholder
    QString presenceChannel;        // "tenant"
    QString devicePresenceChannel;  // "tenantId"
    QString userPresenceChannel;    // "tenant"
    QString notificationChannel;    // "tenant", "userId"
    QString channelAuthPath = QStringLiteral("/api/broadcasting/auth");
    HostMap hostMap;
    int transferTimeoutMs = 30000;   // without progress; every byte sent or received restarts it
    qint64 maxResponseBytes = 32LL * 1024 * 1024; // a larger answer is a failure, never read whole
    int wsConnectTimeoutMs = 30000;
    int channelAuthTimeoutMs = 20000;
    qint64 maxChannelAuthBytes = 64 * 1024; // an authorisation answer is a few hundred bytes
    // Hosts besides the backend's that document and attachment links may point at; fetched over
    // https without the app's headers or a token. Lower-case names, no wildcards.
    QStringList fileStorageHosts;
};

// A tenant id may become a host label only in this form.
[[nodiscard]] bool isValidTenantLabel(const QString& tenant);

// The host checks of the bearer-token rule: the configured central host, or <tenant>.<suffix>
// with a valid tenant label.
[[nodiscard]] bool isBackendHost(const NetworkConfig& config, const QUrl& url);
// A URL the clients may follow: a backend host, reached over https or over a loopback
// connection.
[[nodiscard]] bool isTrustedBackendUrl(const NetworkConfig& config, const QUrl& url);
// One of the configured file-storage hosts, on the scheme's own port.
[[nodiscard]] bool isFileStorageHost(const NetworkConfig& config, const QUrl& url);

} // namespace tavrin::net
