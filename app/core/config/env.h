#pragma once

#include <QHostAddress>
#include <QList>
#include <QStringList>
#include <QString>
#include <optional>

namespace tavrin {

// A configured host name sent to a loopback address (development and tests). A key matches
// the host itself and every host below it ("tavrin.test" matches "acme.tavrin.test").
struct HostMapEntry {
    QString host;
    QHostAddress address;
    quint16 port = 0;
    bool operator==(const HostMapEntry&) const = default;
};

// The build-time configuration. Each value is de-obfuscated on its first read and kept.
class Env {
public:
    static const QString& central_host();
    static const QString& tenant_host_suffex();
    static const QString& wsUrl();
    static const QString& wsAppUrl();
    static const QString& presenceChannel();
    static const QString& devicePresenceChannel();
    static const QString& userPresenceChannel();
    static const QString& notificationChannel();
    static const QString& posSyncPush();
    static const QString& posSyncPull();
    static const QString& SSOLogin();
    static const QString& sign_out();
    static const QString& verify_otp();
    static const QString& create_password();
    static const QString& request_password_reset();
    static const QString& ticket();
    static const QString& employee_list();
    static const QString& getNotifications();
    static const QString& markAsRead();
    static const QString& get_uploaded_files_urls();
    static const QString& sentryDSN();

    // Any key by its name; empty when the build has no such key.
    static const QString& value(const char* key);

    static const QList<HostMapEntry>& hostMap();
    // Where a connection to `host` really goes, when the map sends it to loopback.
    static std::optional<HostMapEntry> mappedTarget(const QString& host);

    // "host=127.0.0.1:8787;..." -> entries; a target that is not loopback is left out.
    static QList<HostMapEntry> parseHostMap(const QString& text, QStringList* rejected = nullptr);
    static std::optional<HostMapEntry> match(const QList<HostMapEntry>& map, const QString& host);

    // The hosts document and attachment links may point at besides the backend's (lower case).
    static const QStringList& fileStorageHosts();
    // "files.example.com;cdn.example.net;" -> host names; anything that is not a plain host name
    // (a scheme, a port, a path, a wildcard) is left out.
    static QStringList parseHostList(const QString& text, QStringList* rejected = nullptr);
};

enum class Environment { prod };

[[nodiscard]] QString toString(Environment e);        // "Environment.prod"
[[nodiscard]] QString environmentName(Environment e); // what error tracking reports

struct Config {
    [[nodiscard]] static bool enableSentry() { return !Env::sentryDSN().isEmpty(); }
    [[nodiscard]] static Environment environment() { return Environment::prod; }
};

} // namespace tavrin
