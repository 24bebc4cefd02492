#pragma once

#include "core/networking/network_config.h"

#include <QString>

namespace tavrin::testing {

// The app's network with the central host and every tenant host under `tenantSuffix` mapped
// onto the loopback backend at `port`.
inline net::NetworkConfig loopbackNetwork(quint16 port, const QString& tenantSuffix = QStringLiteral("stores.test"))
{
    net::NetworkConfig config;
    config.centralHost = QStringLiteral("https://central.test/");
    config.tenantHostSuffix = tenantSuffix;
    const QString target = QStringLiteral("127.0.0.1:%1").arg(port);
    config.hostMap.add(QStringLiteral("central.test"), target);
    config.hostMap.add(QStringLiteral("*.") + tenantSuffix, target);
    return config;
}

} // namespace tavrin::testing
