#pragma once

#include "core/networking/api_routes.h"
#include "core/networking/network_config.h"

#include <QHash>
#include <QString>

namespace tavrin::composition {

// The networking layer's configuration from the build-time values; the host map keeps only
// loopback targets.
[[nodiscard]] net::NetworkConfig networkConfigFromEnv();

// Every route's path from where the deployment configures it: the build-time configuration
// (Env) for its keys, the REST route file for the others. A route missing from both is left out.
[[nodiscard]] QHash<net::ApiRoute, QString> configuredApiRoutes();

} // namespace tavrin::composition
