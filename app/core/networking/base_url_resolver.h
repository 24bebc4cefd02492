#pragma once

#include "core/networking/network_config.h"
#include "core/networking/network_session.h"

#include <QJsonObject>
#include <functional>
#include <optional>
#include <stdexcept>

namespace tavrin::net {

// A programming or state error that is not a transport failure (it reaches callers unchanged).
class StateError : public std::logic_error {
public:
    explicit StateError(const QString& message) : std::logic_error(message.toStdString()) {}
    [[nodiscard]] QString message() const { return QString::fromStdString(what()); }
};

// Reads the session at the moment of a request; returns null while none exists.
using SessionProvider = std::function<NetworkSession*()>;

// Turns a route into a full URL on the central host or the tenant's host.
class BaseUrlResolver {
public:
    BaseUrlResolver(NetworkConfig config, SessionProvider session);

    // Throws StateError when a tenant request knows no tenant, and RestClientException
    // (server error) when the tenant text is not a valid host label.
    [[nodiscard]] QString resolve(const std::optional<QJsonObject>& body, bool isCentral, const QString& path,
                                  const std::optional<QString>& tenantOverride) const;

    [[nodiscard]] static QString join(const QString& base, const QString& path);

private:
    NetworkConfig m_config;
    SessionProvider m_session;
};

} // namespace tavrin::net
