#pragma once

#include "core/networking/api_routes.h"
#include "core/networking/network_config.h"

#include <QHash>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QWebSocket;

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::net {

// The HTTP engine the REST client sends on; the seam where tests put their own.
using NetworkAccessFactory = std::function<std::shared_ptr<QNetworkAccessManager>()>;

// The REST side of networking, each a lazy singleton: QNetworkAccessManager (from `engine`, a
// plain one when none is given), DioManager, BaseUrlResolver, RestClientDio, DioDelegate,
// BearerTokens and DocumentFetcher (server-given document links). Installs the route values.
// Requests read net::NetworkSession from the locator; it needs TimerFactory, SecureStore and
// PreferenceStore there too.
void registerNetworking(ServiceLocator& sl, NetworkConfig config, QHash<ApiRoute, QString> routes,
                        NetworkAccessFactory engine = {});

// The websocket the realtime connection opens; the seam where tests put their own.
using WebSocketFactory = std::function<std::unique_ptr<QWebSocket>()>;

// The realtime side, each a lazy singleton: realtime::RealtimeTargets (empty until each area that
// takes frames fills its own sink in its registration; the router reads them on every frame, so
// the order of registrations does not matter), WebSocketNotificationService and
// WebSocketManagerProvider, whose first
// read creates the one manager; it then follows the session and connects once a tenant is known.
// Needs what registerNetworking registers, Clock and net::NetworkSession.
void registerRealtime(ServiceLocator& sl, NetworkConfig config, WebSocketFactory sockets = {});

} // namespace tavrin::net
