#pragma once

#include "core/app_session/domain/app_session_snapshot.h"
#include "features/location/domain/entities/location_entity.h"

#include <vector>

namespace tavrin::location {

using authenticate::TenantEntity;

using session::AppSessionSnapshot;

// Display values of the binding steps, in the current language.
struct SetupTenant {
    QString id;
    QString name;
    std::optional<QString> logoUrl;
    // Two letters of the name, "KA" when it has none; upper-cased.
    [[nodiscard]] QString initials() const;
    bool operator==(const SetupTenant&) const = default;
};

struct SetupLocation {
    QString id;
    QString name;
    QString subtitle;
    bool operator==(const SetupLocation&) const = default;
};

struct SetupDevice {
    QString id; // the registration's numeric id, not the device identifier
    QString name;
    bool operator==(const SetupDevice&) const = default;
};

[[nodiscard]] SetupTenant toSetupTenant(const TenantEntity& tenant, const QString& languageCode);
[[nodiscard]] SetupLocation toSetupLocation(const SelectLocationEntity& location, const QString& languageCode);
[[nodiscard]] SetupDevice toSetupDevice(const Device& device, const QString& languageCode);

// Whether the typed name is taken at the location. The typed side is trimmed, the registered
// side is not; with `sameLocation` the computer's own current name is never taken. The screen
// passes the current snapshot (none before a user is known).
[[nodiscard]] bool isDeviceNameDuplicate(const QString& typed, const std::vector<SetupDevice>& devices,
                                         const AppSessionSnapshot* snapshot, bool sameLocation = false);

} // namespace tavrin::location
