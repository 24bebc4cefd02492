#include "core/networking/base_url_resolver.h"

#include "core/failures/rest_client_exception.h"
#include "core/utils/scalar_text.h"

#include <QJsonValue>

namespace tavrin::net {

BaseUrlResolver::BaseUrlResolver(NetworkConfig config, SessionProvider session)
    : m_config(std::move(config)), m_session(std::move(session))
{
}

QString BaseUrlResolver::join(const QString& base, const QString& path)
{
    QString b = base;
    if (b.endsWith(QLatin1Char('/')))
        b.chop(1);
    return path.startsWith(QLatin1Char('/')) ? b + path : b + QLatin1Char('/') + path;
}

QString BaseUrlResolver::resolve(const std::optional<QJsonObject>& body, bool isCentral, const QString& path,
                                 const std::optional<QString>& tenantOverride) const
{
    if (isCentral)
        return join(m_config.centralHost, path);

    QString tenant = tenantOverride.value_or(QString());
    if (tenant.isEmpty() && body)
        tenant = scalarText(body->value(QLatin1String("tenant")));
    if (tenant.isEmpty() && m_session) {
        if (NetworkSession* s = m_session()) {
            if (const auto snap = s->snapshot(); snap && snap->activeTenantId)
                tenant = *snap->activeTenantId;
        }
    }
    if (tenant.isEmpty())
        throw StateError(QStringLiteral(
            "BaseUrlResolver: no tenant for non-central call. Either pass `tenantOverride`, include `tenant` in the "
            "body, or ensure an active tenant exists in the AppSession snapshot."));
    // The tenant becomes part of a host name: only a plain label may, or a crafted id could
    // send the user's token to a host of its choosing.
    if (!isValidTenantLabel(tenant))
        throw RestClientException::connection(getFailure(FailureStrings::SERVER_ERROR), std::nullopt,
                                              QStringLiteral("tenant id is not a valid host label"));
    return join(QStringLiteral("https://") + tenant + QLatin1Char('.') + m_config.tenantHostSuffix, path);
}

} // namespace tavrin::net
