#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace tavrin::net {

// How the device is used; stored by name under "session.device_mode".
enum class DeviceMode { unClaimed, personal, locationPersonal, store };

[[nodiscard]] QString deviceModeName(DeviceMode mode);
[[nodiscard]] std::optional<DeviceMode> deviceModeFromName(const QString& name);

// What the REST client and the websocket read of the app session's current snapshot.
struct NetworkSessionView {
    std::optional<qint64> userId;              // the signed-in user's id
    std::optional<QString> activeTenantId;     // none without an active tenant
    std::optional<qint64> activeTenantUserId;  // the active tenant's userId
    std::optional<qint64> boundLocationId;     // none when no location is bound
    DeviceMode deviceMode = DeviceMode::unClaimed;

    bool operator==(const NetworkSessionView&) const = default;
};

// The session as networking sees it. The app-session container implements it: `snapshot()`
// gives its current snapshot (none before the session is restored), `stateChanged` fires on
// every new state, and `unbindDevice()` adds its unbind event.
class NetworkSession : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    [[nodiscard]] virtual std::optional<NetworkSessionView> snapshot() const = 0;
    virtual void unbindDevice() = 0;

Q_SIGNALS:
    void stateChanged();
};

} // namespace tavrin::net
