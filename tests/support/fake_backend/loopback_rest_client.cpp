/*
 * Builds a default session view and wires the REST stack in its constructor body, since the client
 * needs the manager and the delegate needs the client.
 */
#include "support/fake_backend/loopback_rest_client.h"

#include "core/networking/base_url_resolver.h"

#include <QNetworkAccessManager>

namespace tavrin::testing {

SessionView loopbackSession(DeviceMode mode, qint64 locationId)
{
    SessionView view;
    view.userId = 1;
    view.activeTenantId = QStringLiteral("t1");
    view.boundLocationId = locationId;
    view.deviceMode = mode;
    return view;
}

LoopbackRestClient::LoopbackRestClient(const net::NetworkConfig& networkConfig, const SessionView& view)
    : config(networkConfig)
{
    dio = std::make_shared<net::DioManager>(config, std::make_shared<QNetworkAccessManager>(), failures);
    // The provider returns the member's address, so a later session.set() reaches the client
    // without rebuilding anything.
    auto* s = &session;
    net::SessionProvider provider = [s]() -> net::NetworkSession* { return s; };
    client = std::make_shared<net::RestClientDio>(dio, std::make_shared<net::BaseUrlResolver>(config, provider), provider);
    session.set(view);
    api = std::make_shared<net::DioDelegateImpl>(client);
}

} // namespace tavrin::testing
