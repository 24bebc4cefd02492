/*
 * Translates the deployment's values into what the networking layer takes: one configuration
 * object and one table of route paths. The configuration is copied from Env, with the host map
 * expanded on the way. The route table is filled from Env first and from the route file's values
 * second, and a key's declared source decides which of the two may supply it.
 */
#include "app/composition/network_composition.h"

#include "core/config/env.h"
#include "core/config/env_data.h"
#include "core/logging/log.h"
#include "core/networking/api_routes.h"


namespace tavrin::composition {

namespace {

QString targetText(const HostMapEntry& e)
{
    const QString host = e.address.protocol() == QAbstractSocket::IPv6Protocol
        ? QLatin1Char('[') + e.address.toString() + QLatin1Char(']')
        : e.address.toString();
    return host + QLatin1Char(':') + QString::number(e.port);
}

} // namespace

net::NetworkConfig networkConfigFromEnv()
{
    net::NetworkConfig c;
    c.centralHost = Env::central_host();
    c.tenantHostSuffix = Env::tenant_host_suffex();
    c.wsUrl = Env::wsUrl();
    c.wsAppUrl = Env::wsAppUrl();
    c.presenceChannel = Env::presenceChannel();
    c.devicePresenceChannel = Env::devicePresenceChannel();
    c.userPresenceChannel = Env::userPresenceChannel();
    c.notificationChannel = Env::notificationChannel();
    for (const HostMapEntry& e : Env::hostMap()) {
        // A key stands for the host and every host below it.
        c.hostMap.add(e.host, targetText(e));
        // A key shop.test is stored as shop.test and *.shop.test, both with the same target.
        c.hostMap.add(QStringLiteral("*.") + e.host, targetText(e));
    }
    c.fileStorageHosts = Env::fileStorageHosts();
    return c;
}

const std::vector<env_data::ObfuscatedValue>& apiRouteValues(); // generated from the route file

QHash<net::ApiRoute, QString> configuredApiRoutes()
{
    QHash<net::ApiRoute, QString> routes;
    for (const net::ApiRouteKey& key : net::apiRouteKeys())
        if (key.source == net::RouteSource::env)
            routes.insert(key.route, Env::value(key.name));
    for (const env_data::ObfuscatedValue& v : apiRouteValues()) {
        const QString name = QString::fromUtf8(v.key);
        const auto route = net::routeNamed(name);
        // The route's enum value is the index into the key table, so the table must stay in enum
        // order. A known key whose source is env is refused here too, so the route file cannot
        // replace a path taken from Env.
        if (!route || net::apiRouteKeys()[static_cast<std::size_t>(*route)].source != net::RouteSource::routeFile) {
            qCWarning(lcApp).noquote() << "route file: unknown route key ignored:" << name;
            continue;
        }
        routes.insert(*route, env_data::reveal(v));
    }
    return routes;
}

} // namespace tavrin::composition
