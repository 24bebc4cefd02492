#include "core/error_tracking/sentry_dsn.h"

#include <QHostAddress>

namespace tavrin {

namespace {
bool isLoopbackHost(const QString& host)
{
    if (host == QLatin1String("localhost"))
        return true;
    QHostAddress a;
    return a.setAddress(host) && a.isLoopback();
}
} // namespace

std::optional<SentryDsn> SentryDsn::parse(const QString& dsn, QString* error)
{
    auto failWith = [&](const QString& why) -> std::optional<SentryDsn> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QUrl url(dsn.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return failWith(QStringLiteral("malformed error-tracking address"));
    if (url.scheme() != QLatin1String("https")
        && !(url.scheme() == QLatin1String("http") && isLoopbackHost(url.host())))
        return failWith(QStringLiteral("error-tracking address must use https"));
    if (url.userName().isEmpty())
        return failWith(QStringLiteral("error-tracking address has no public key"));
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString projectId = path.mid(slash + 1);
    if (projectId.isEmpty())
        return failWith(QStringLiteral("error-tracking address has no project id"));
    const QString prefix = slash > 0 ? path.left(slash) : QString();

    SentryDsn out;
    out.publicKey = url.userName();
    out.projectId = projectId;
    out.text = dsn.trimmed();
    QUrl endpoint;
    endpoint.setScheme(url.scheme());
    endpoint.setHost(url.host());
    if (url.port() != -1)
        endpoint.setPort(url.port());
    endpoint.setPath(prefix + QStringLiteral("/api/") + projectId + QStringLiteral("/envelope/"));
    out.envelopeUrl = endpoint;
    return out;
}

QByteArray SentryDsn::authHeader(const QString& clientName) const
{
    return QStringLiteral("Sentry sentry_version=7, sentry_client=%1, sentry_key=%2").arg(clientName, publicKey).toUtf8();
}

} // namespace tavrin
