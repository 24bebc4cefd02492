/*
 * Decides where a logical URL is really sent and which hosts count as the backend's or file
 * storage's. HostMap builds an exact and a suffix table from a text spec, and add accepts loopback
 * targets only. lookup then serves both transportUrl and goesToLoopback. The free functions judge
 * the URL as given, without mapping it; isTrustedBackendUrl adds a scheme rule to isBackendHost
 * and asks the HostMap whether plain traffic stays on this machine.
 */
#include "core/networking/network_config.h"

#include <QRegularExpression>

#include <algorithm>

namespace tavrin::net {

namespace {
// The http prefix is there so that QUrl can split host and port. The port must be explicit and the
// host a literal loopback address: the name localhost fails, because setAddress resolves no names.
std::optional<HostMap::Target> parseTarget(const QString& target)
{
    const QUrl u = QUrl::fromUserInput(QStringLiteral("http://") + target.trimmed());
    if (!u.isValid() || u.port() <= 0)
        return std::nullopt;
    QHostAddress addr;
    if (!addr.setAddress(u.host()) || !addr.isLoopback())
        return std::nullopt;
    return HostMap::Target{addr, static_cast<quint16>(u.port())};
}
} // namespace

bool HostMap::add(const QString& host, const QString& target)
{
    const auto t = parseTarget(target);
    const QString h = host.trimmed().toLower();
    if (!t || h.isEmpty())
        return false;
    if (h.startsWith(QLatin1String("*.")))
        m_suffixes.insert(h.mid(2), *t);
    else
        m_exact.insert(h, *t);
    return true;
}

HostMap HostMap::parse(const QString& spec)
{
    HostMap map;
    for (const QString& entry : spec.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        // An entry without "=" or with nothing before it is skipped. The result of add is ignored,
        // so one bad entry does not stop the others.
        if (eq > 0)
            map.add(entry.left(eq), entry.mid(eq + 1));
    }
    return map;
}

std::optional<HostMap::Target> HostMap::lookup(const QString& host) const
{
    const QString h = host.toLower();
    if (auto it = m_exact.constFind(h); it != m_exact.constEnd())
        return *it;
    // Reached only without an exact match. The added dot keeps matches on label borders: suffix
    // "example" takes "a.example" and "a.b.example", but neither "example" nor "badexample".
    for (auto it = m_suffixes.constBegin(); it != m_suffixes.constEnd(); ++it) {
        if (h.endsWith(QLatin1Char('.') + it.key()))
            return *it;
    }
    return std::nullopt;
}

QUrl HostMap::transportUrl(const QUrl& logical) const
{
    const auto t = lookup(logical.host());
    if (!t)
        return logical;
    QUrl u = logical;
    const QString scheme = logical.scheme().toLower();
    // The loopback leg drops TLS: https becomes http and wss becomes ws, while path and query stay
    // as they were.
    u.setScheme(scheme == QLatin1String("wss") || scheme == QLatin1String("ws") ? QStringLiteral("ws")
                                                                                : QStringLiteral("http"));
    u.setHost(t->address.toString());
    u.setPort(t->port);
    return u;
}

bool HostMap::goesToLoopback(const QUrl& logical) const
{
    if (lookup(logical.host()))
        return true;
    QHostAddress addr;
    if (addr.setAddress(logical.host()))
        return addr.isLoopback();
    return logical.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

QList<std::pair<QString, QString>> HostMap::entries() const
{
    auto target = [](const Target& t) {
        // IPv6 text contains colons itself, so brackets set it apart from the port and parseTarget
        // can read it back.
        const QString address = t.address.protocol() == QAbstractSocket::IPv6Protocol ? QLatin1Char('[') + t.address.toString() + QLatin1Char(']')
                                                                                       : t.address.toString();
        return address + QLatin1Char(':') + QString::number(t.port);
    };
    QList<std::pair<QString, QString>> out;
    for (auto it = m_exact.constBegin(); it != m_exact.constEnd(); ++it)
        out.append({it.key(), target(*it)});
    for (auto it = m_suffixes.constBegin(); it != m_suffixes.constEnd(); ++it)
        out.append({QStringLiteral("*.") + it.key(), target(*it)});
    // The exact hosts were appended first, so their count marks the border; sorting each part
    // alone keeps wildcards last.
    std::ranges::sort(out.begin(), out.begin() + m_exact.size());
    std::ranges::sort(out.begin() + m_exact.size(), out.end());
    return out;
}

bool isValidTenantLabel(const QString& tenant)
{
    // Anchored on the whole text: "$" alone would let a trailing line break through.
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[a-z0-9][a-z0-9-]*")));
    return re.match(tenant).hasMatch();
}

bool isBackendHost(const NetworkConfig& config, const QUrl& url)
{
    const QString host = url.host().toLower();
    if (host.isEmpty())
        return false;
    const QUrl central(config.centralHost);
    // An absent port reads as -1 on both sides, so ports match only when both are absent or both
    // are equal.
    if (!central.host().isEmpty() && host == central.host().toLower()
        && url.port(-1) == central.port(-1))
        return true;
    const QString suffix = config.tenantHostSuffix.toLower();
    if (suffix.isEmpty() || !host.endsWith(QLatin1Char('.') + suffix))
        return false;
    // Tenant hosts are served on the scheme's own port; another port is another server.
    if (url.port(-1) != -1) {
        const QString scheme = url.scheme().toLower();
        const int standard = scheme == QLatin1String("https") || scheme == QLatin1String("wss") ? 443 : 80;
        if (url.port() != standard)
            return false;
    }
    // What precedes the suffix must be a single label: "acme.example" with suffix "example" leaves
    // 12 - 7 - 1 = 4 characters, "acme". A deeper host leaves "a.b", which fails on its dot.
    return isValidTenantLabel(host.left(host.size() - suffix.size() - 1));
}

bool isTrustedBackendUrl(const NetworkConfig& config, const QUrl& url)
{
    if (!url.isValid() || !isBackendHost(config, url))
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https") || scheme == QLatin1String("wss"))
        return true;
    // Unencrypted schemes pass only when the request ends on loopback, by mapping or by its own
    // host.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("ws"))
        return config.hostMap.goesToLoopback(url);
    return false;
}

bool isFileStorageHost(const NetworkConfig& config, const QUrl& url)
{
    const QString host = url.host().toLower();
    if (host.isEmpty() || !config.fileStorageHosts.contains(host, Qt::CaseInsensitive))
        return false;
    const QString scheme = url.scheme().toLower();
    const int standard = scheme == QLatin1String("https") || scheme == QLatin1String("wss") ? 443 : 80;
    return url.port(-1) == -1 || url.port() == standard;
}

} // namespace tavrin::net
