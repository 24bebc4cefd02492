#include "core/networking/api_routes.h"

#include "core/networking/network_log.h"

#include <array>

namespace tavrin::net {

namespace {

constexpr std::array kRoutes{
#define TAVRIN_ENV_ROUTE(name) ApiRouteKey{ApiRoute::name, #name, RouteSource::env},
#define TAVRIN_FILE_ROUTE(name) ApiRouteKey{ApiRoute::name, #name, RouteSource::routeFile},
    TAVRIN_ENV_ROUTE_KEYS(TAVRIN_ENV_ROUTE) TAVRIN_API_ROUTE_KEYS(TAVRIN_FILE_ROUTE)
#undef TAVRIN_FILE_ROUTE
#undef TAVRIN_ENV_ROUTE
};

constexpr bool declaredInOrder()
{
    for (std::size_t i = 0; i < kRoutes.size(); ++i)
        if (static_cast<std::size_t>(kRoutes[i].route) != i)
            return false;
    return true;
}
static_assert(declaredInOrder());

QHash<ApiRoute, QString>& table()
{
    static QHash<ApiRoute, QString> routes;
    return routes;
}

} // namespace

std::span<const ApiRouteKey> apiRouteKeys() { return kRoutes; }

QString routeName(ApiRoute route)
{
    // The enum is declared in the table's order.
    return QString::fromLatin1(kRoutes[static_cast<std::size_t>(route)].name);
}

std::optional<ApiRoute> routeNamed(const QString& name)
{
    for (const ApiRouteKey& k : kRoutes)
        if (name == QLatin1String(k.name))
            return k.route;
    return std::nullopt;
}

void ApiRoutes::install(const QHash<ApiRoute, QString>& values) { table() = values; }

QString ApiRoutes::path(ApiRoute route)
{
    const auto it = table().constFind(route);
    if (it == table().constEnd()) {
        qCWarning(lcNetwork) << "ApiRoutes: no route configured for" << routeName(route);
        return {};
    }
    return *it;
}

QStringList ApiRoutes::keys()
{
    QStringList k;
    for (const ApiRouteKey& r : kRoutes)
        k << QString::fromLatin1(r.name);
    return k;
}

} // namespace tavrin::net
