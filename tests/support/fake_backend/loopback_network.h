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

// The app key and secret a whole-app test's Pusher-protocol server and the backend's channel
// authorisation share.
inline const QString kLoopbackRealtimeKey = QStringLiteral("e2e-key");
inline const QString kLoopbackRealtimeSecret = QStringLiteral("e2e-secret");

// The realtime side of a loopbackNetwork(...) under "stores.test": the socket's host mapped onto
// the Pusher-protocol server at `pusherPort`, and the channel templates with their placeholders
// ("tenant", "tenantId", "userId") as a deployment configures them.
inline void mapLoopbackRealtime(net::NetworkConfig& config, quint16 pusherPort)
{
    config.hostMap.add(QStringLiteral("ws.stores.test"), QStringLiteral("127.0.0.1:%1").arg(pusherPort));
    config.wsUrl = QStringLiteral("wss://ws.stores.test/app/%1?protocol=7&client=tavrin&version=1.0").arg(kLoopbackRealtimeKey);
    config.wsAppUrl = QStringLiteral("https://tenant.stores.test");
    config.presenceChannel = QStringLiteral("presence-tenant");
    config.devicePresenceChannel = QStringLiteral("presence-device.tenantId");
    config.userPresenceChannel = QStringLiteral("presence-users.tenant");
    config.notificationChannel = QStringLiteral("private-tenant.notifications.userId");
}

} // namespace tavrin::testing
