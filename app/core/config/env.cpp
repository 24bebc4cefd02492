#include "core/config/env.h"
#include "core/config/env_data.h"
#include "core/logging/log.h"

#include <QRegularExpression>

#include <mutex>
#include <string>
#include <unordered_map>

namespace tavrin {

QString env_data::reveal(const ObfuscatedValue& v)
{
    QByteArray bytes(static_cast<qsizetype>(v.data.size()), '\0');
    for (std::size_t i = 0; i < v.data.size(); ++i)
        bytes[static_cast<qsizetype>(i)] = static_cast<char>(v.data[i] ^ v.mask[i]);
    return QString::fromUtf8(bytes);
}

namespace {
struct Cache {
    std::mutex mutex;
    std::unordered_map<std::string, QString> decoded; // node-based: references stay valid
};
Cache& cache()
{
    static Cache c;
    return c;
}
} // namespace

const QString& Env::value(const char* key)
{
    auto& c = cache();
    std::lock_guard lock(c.mutex);
    const std::string k(key);
    if (auto it = c.decoded.find(k); it != c.decoded.end())
        return it->second;
    QString text;
    for (const auto& v : env_data::values())
        if (k == v.key) {
            text = env_data::reveal(v);
            break;
        }
    return c.decoded.emplace(k, text).first->second;
}

#define TAVRIN_ENV_KEY(name) \
    const QString& Env::name() { return value(#name); }
TAVRIN_ENV_KEY(central_host)
TAVRIN_ENV_KEY(tenant_host_suffex)
TAVRIN_ENV_KEY(wsUrl)
TAVRIN_ENV_KEY(wsAppUrl)
TAVRIN_ENV_KEY(presenceChannel)
TAVRIN_ENV_KEY(devicePresenceChannel)
TAVRIN_ENV_KEY(userPresenceChannel)
TAVRIN_ENV_KEY(notificationChannel)
TAVRIN_ENV_KEY(posSyncPush)
TAVRIN_ENV_KEY(posSyncPull)
TAVRIN_ENV_KEY(SSOLogin)
TAVRIN_ENV_KEY(sign_out)
TAVRIN_ENV_KEY(verify_otp)
TAVRIN_ENV_KEY(create_password)
TAVRIN_ENV_KEY(request_password_reset)
TAVRIN_ENV_KEY(ticket)
TAVRIN_ENV_KEY(employee_list)
TAVRIN_ENV_KEY(getNotifications)
TAVRIN_ENV_KEY(markAsRead)
TAVRIN_ENV_KEY(get_uploaded_files_urls)
TAVRIN_ENV_KEY(sentryDSN)
#undef TAVRIN_ENV_KEY

QList<HostMapEntry> Env::parseHostMap(const QString& text, QStringList* rejected)
{
    QList<HostMapEntry> out;
    for (const QString& item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        const qsizetype colon = item.lastIndexOf(QLatin1Char(':'));
        HostMapEntry e;
        bool portOk = false;
        if (eq > 0 && colon > eq) {
            e.host = item.left(eq).trimmed().toLower();
            QString address = item.mid(eq + 1, colon - eq - 1).trimmed();
            if (address.startsWith(QLatin1Char('[')) && address.endsWith(QLatin1Char(']')))
                address = address.mid(1, address.size() - 2);
            e.address = QHostAddress(address);
            e.port = item.mid(colon + 1).toUShort(&portOk);
        }
        if (!portOk || e.host.isEmpty() || !e.address.isLoopback()) {
            if (rejected)
                *rejected << item;
            continue;
        }
        out << e;
    }
    return out;
}

const QList<HostMapEntry>& Env::hostMap()
{
    static const QList<HostMapEntry> map = [] {
        QStringList rejected;
        auto m = parseHostMap(value("host_map"), &rejected);
        for (const auto& r : rejected)
            qCWarning(lcApp).noquote() << "host map entry ignored (only loopback targets are allowed):" << r;
        return m;
    }();
    return map;
}

std::optional<HostMapEntry> Env::match(const QList<HostMapEntry>& map, const QString& host)
{
    const QString h = host.toLower();
    std::optional<HostMapEntry> best; // the most specific key wins
    for (const auto& e : map)
        if ((h == e.host || h.endsWith(QLatin1Char('.') + e.host)) && (!best || e.host.size() > best->host.size()))
            best = e;
    return best;
}

std::optional<HostMapEntry> Env::mappedTarget(const QString& host) { return match(hostMap(), host); }

QStringList Env::parseHostList(const QString& text, QStringList* rejected)
{
    static const QRegularExpression hostName(QRegularExpression::anchoredPattern(
        QStringLiteral("[a-z0-9]([a-z0-9-]*[a-z0-9])?(\\.[a-z0-9]([a-z0-9-]*[a-z0-9])?)*")));
    QStringList out;
    for (const QString& item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString host = item.trimmed().toLower();
        if (host.isEmpty())
            continue;
        if (!hostName.match(host).hasMatch()) {
            if (rejected)
                *rejected << item;
            continue;
        }
        if (!out.contains(host))
            out << host;
    }
    return out;
}

const QStringList& Env::fileStorageHosts()
{
    static const QStringList hosts = [] {
        QStringList rejected;
        auto list = parseHostList(value("file_storage_hosts"), &rejected);
        for (const auto& r : rejected)
            qCWarning(lcApp).noquote() << "file-storage host ignored (a plain host name is expected):" << r;
        return list;
    }();
    return hosts;
}

QString toString(Environment e)
{
    switch (e) {
    case Environment::prod: return QStringLiteral("Environment.prod");
    }
    return {};
}

QString environmentName(Environment e)
{
    switch (e) {
    case Environment::prod: return QStringLiteral("production");
    }
    return {};
}

} // namespace tavrin
