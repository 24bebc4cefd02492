#pragma once

#include <QString>
#include <optional>

namespace tavrin {

// How the computer is used. Stored by its name under "session.device_mode".
enum class DeviceMode { unClaimed, personal, locationPersonal, store };

[[nodiscard]] QString deviceModeName(DeviceMode mode);
// Exact, case-sensitive: "Store" is no mode.
[[nodiscard]] std::optional<DeviceMode> deviceModeFromName(const QString& name);
[[nodiscard]] std::optional<DeviceMode> deviceModeFromName(const std::optional<QString>& name);

} // namespace tavrin
