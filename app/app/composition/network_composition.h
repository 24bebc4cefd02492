#pragma once

#include "core/networking/network_config.h"

#include <QHash>
#include <QString>

#include <memory>

namespace tavrin {

class ServiceLocator;

namespace composition {

// The networking layer's configuration from the build-time values; the host map keeps only
// loopback targets.
[[nodiscard]] net::NetworkConfig networkConfigFromEnv();

// The REST client's rows: its network engine, the interceptor, the base-URL resolver (153)
// and the client (139), and the bearer tokens the session sets. Requests read the session's network view from the
// locator when the application has one.
void registerNetworking(ServiceLocator& sl);

// The REST route paths by key from the build-time route file; registerNetworking installs them.
[[nodiscard]] QHash<QString, QString> configuredApiRoutes();

} // namespace composition
} // namespace tavrin
