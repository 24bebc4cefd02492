#pragma once

#include <QString>
#include <optional>

namespace tavrin::session {

// How the computer is used. Stored by its name.
enum class DeviceMode { unClaimed, personal, locationPersonal, store };

[[nodiscard]] QString deviceModeName(DeviceMode mode);
// Exact, case-sensitive: "Store" is no mode.
[[nodiscard]] std::optional<DeviceMode> deviceModeFromName(const std::optional<QString>& name);

} // namespace tavrin::session
