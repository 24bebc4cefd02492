/*
 * Converts a DeviceMode to its name and back; parsing compares against the same switch that writes
 * the names, so the two spellings cannot drift apart.
 */
#include "core/constant/enums/device_mode.h"

namespace tavrin {

QString deviceModeName(DeviceMode mode)
{
    switch (mode) {
    case DeviceMode::unClaimed:
        return QStringLiteral("unClaimed");
    case DeviceMode::personal:
        return QStringLiteral("personal");
    case DeviceMode::locationPersonal:
        return QStringLiteral("locationPersonal");
    case DeviceMode::store:
        return QStringLiteral("store");
    }
    return {};
}

std::optional<DeviceMode> deviceModeFromName(const QString& name)
{
    // A mode left out of this list is not recognised when read back, even if the switch above
    // names it.
    for (DeviceMode m : {DeviceMode::unClaimed, DeviceMode::personal, DeviceMode::locationPersonal, DeviceMode::store})
        if (deviceModeName(m) == name)
            return m;
    return std::nullopt;
}

std::optional<DeviceMode> deviceModeFromName(const std::optional<QString>& name)
{
    return name ? deviceModeFromName(*name) : std::nullopt;
}

} // namespace tavrin
