#pragma once

#include "core/networking/api_routes.h"
#include "core/networking/network_config.h"

#include <QHash>

#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::net {

// The HTTP engine the REST client sends on; the seam where tests put their own.
using NetworkAccessFactory = std::function<std::shared_ptr<QNetworkAccessManager>()>;

// The REST side of networking, each a lazy singleton: QNetworkAccessManager (from `engine`, a
// plain one when none is given), DioManager, BaseUrlResolver, RestClientDio, DioDelegate and
// BearerTokens. Installs the route values. Requests read net::NetworkSession from the locator;
// it needs TimerFactory, SecureStore and PreferenceStore there too.
void registerNetworking(ServiceLocator& sl, NetworkConfig config, QHash<ApiRoute, QString> routes,
                        NetworkAccessFactory engine = {});

} // namespace tavrin::net
