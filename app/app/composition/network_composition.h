#pragma once

#include "core/networking/network_config.h"
#include "core/networking/network_session.h"

#include <memory>

namespace tavrin {

class ServiceLocator;

namespace session {
class AppSessionBloc;
}

namespace composition {

// The networking layer's configuration from the build-time values; the host map keeps only
// loopback targets.
[[nodiscard]] net::NetworkConfig networkConfigFromEnv();

// The session as networking reads it, over the app-session container.
class AppSessionNetworkSession final : public net::NetworkSession {
    Q_OBJECT
public:
    explicit AppSessionNetworkSession(std::shared_ptr<session::AppSessionBloc> bloc, QObject* parent = nullptr);
    [[nodiscard]] std::optional<net::NetworkSessionView> snapshot() const override;
    void unbindDevice() override;

private:
    std::shared_ptr<session::AppSessionBloc> m_bloc;
};

// The REST client's rows: its network engine, the interceptor, the base-URL resolver (153)
// and the client (139). Requests read the session from the locator's session container when
// the application has one.
void registerNetworking(ServiceLocator& sl);

} // namespace composition
} // namespace tavrin
