/*
 * Lets the engine reach mapped hosts on this machine in two steps: resolver rules in the engine's
 * flags send the name to a loopback port, and the interceptor turns https requests for it into
 * http. Both accept only entries that pass isLoopbackRule().
 */
#include "core/utils/widgets/web/engine/loopback_hosts.h"

#include <QHostAddress>
#include <QUrl>

#include <algorithm>

namespace tavrin::ui {

namespace {

bool matches(const QString& host, const QString& pattern)
{
    return pattern.startsWith(QLatin1String("*.")) ? host.endsWith(pattern.mid(1), Qt::CaseInsensitive)
                                                   : host.compare(pattern, Qt::CaseInsensitive) == 0;
}

// Only what the host map itself admits: a name or "*.suffix" without spaces or commas onto a
// loopback address with a port.
bool isLoopbackRule(const QString& pattern, const QString& target)
{
    const QUrl t = QUrl::fromUserInput(QStringLiteral("http://") + target);
    const QHostAddress address(t.host());
    static const QString forbidden = QStringLiteral(" ,\"\t\r\n");
    const bool plainPattern = !pattern.isEmpty()
        && std::none_of(pattern.begin(), pattern.end(), [](QChar c) { return forbidden.contains(c); });
    return plainPattern && t.port() > 0 && !address.isNull() && address.isLoopback();
}

} // namespace

void mapHostsOntoLoopback(const LoopbackHostList& hosts)
{
    static bool mapped = false;
    QStringList rules;
    for (const auto& [pattern, target] : hosts)
        if (isLoopbackRule(pattern, target))
            rules << QStringLiteral("MAP %1 %2").arg(pattern, target);
    // A call without usable rules does not set `mapped`, so a later one can still add them.
    if (mapped || rules.isEmpty())
        return;
    mapped = true;
    // The engine takes its switches from this variable, a quoted value as one switch.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // Flags already in the environment are kept, with the new switch after them.
    if (!flags.isEmpty())
        flags += ' ';
    flags += "--host-resolver-rules=\"" + rules.join(QLatin1Char(',')).toLatin1() + '"';
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

LoopbackHostInterceptor::LoopbackHostInterceptor(LoopbackHostList hosts, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent), m_hosts(std::move(hosts))
{
}

void LoopbackHostInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    QUrl url = info.requestUrl();
    if (url.scheme() != QLatin1String("https"))
        return;
    for (const auto& entry : m_hosts)
        if (matches(url.host(), entry.first) && isLoopbackRule(entry.first, entry.second)) {
            // Only the scheme changes. The redirected request comes back as http and leaves at the
            // check above, so it cannot loop.
            url.setScheme(QStringLiteral("http"));
            info.redirect(url);
            return;
        }
}

} // namespace tavrin::ui
