#include "support/fake_backend/route_file.h"

#include "core/config/env.h"
#include "core/config/env_data.h"
#include "core/networking/api_routes.h"

#include <vector>

namespace tavrin::composition {
const std::vector<env_data::ObfuscatedValue>& apiRouteValues(); // generated from the route file
} // namespace tavrin::composition

namespace tavrin::testing {

void installRouteFilePaths()
{
    QHash<net::ApiRoute, QString> routes;
    // The routes the build-time configuration names, as the app reads them.
    for (const net::ApiRouteKey& key : net::apiRouteKeys())
        if (key.source == net::RouteSource::env)
            routes.insert(key.route, Env::value(key.name));
    for (const env_data::ObfuscatedValue& v : composition::apiRouteValues())
        if (const auto route = net::routeNamed(QString::fromUtf8(v.key)))
            routes.insert(*route, env_data::reveal(v));
    net::ApiRoutes::install(routes);
}

} // namespace tavrin::testing
