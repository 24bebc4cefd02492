#pragma once

#include "core/constant/session_view.h"
#include "core/app_session/domain/sign_in_entities.h"

#include <memory>
#include <optional>
#include <vector>

namespace tavrin::session {

// The immutable picture of the session. Built only by the session's local data source; shared
// by pointer, and two snapshots are "equal" only when they are the same object.
struct AppSessionSnapshot {
    UserInfo user;
    std::vector<TenantEntity> tenants;
    std::optional<TenantEntity> activeTenant;
    std::optional<LocationEntity> boundLocation;
    bool hasCompletedInitialSetup = false;
    bool shouldShowModeChoiceAfterDeactivation = false;
    DeviceMode deviceMode = DeviceMode::unClaimed;
    std::optional<QString> deviceName;
    std::optional<QString> deviceId;
    QString deviceUuid;
    std::optional<QString> locationToken;

    // Leaves the location token out, and names tenants by id only to keep log lines short.
    [[nodiscard]] QString toString() const;
};

using SnapshotPtr = std::shared_ptr<const AppSessionSnapshot>;

// What networking, the router and the kit read of a snapshot.
[[nodiscard]] SessionView sessionViewOf(const AppSessionSnapshot& snapshot);

// The one place that decides access from permission keys, solutions, function-type features
// and the device mode.
class AppSessionSnapshotExt {
public:
    explicit AppSessionSnapshotExt(const AppSessionSnapshot& s) : m_s(s) {}

    [[nodiscard]] bool hasPermission(KavPermission p) const;
    [[nodiscard]] bool hasAnyPermission(std::initializer_list<KavPermission> ps) const;
    [[nodiscard]] bool hasSolution(KavSolution s) const;
    [[nodiscard]] bool hasAnySolution(std::initializer_list<KavSolution> ss) const;
    [[nodiscard]] bool isDeviceBound() const;
    [[nodiscard]] bool isPersonalBounded() const;
    [[nodiscard]] bool canChangeDeviceLocation() const;
    [[nodiscard]] bool isAdminBySession() const;
    [[nodiscard]] bool canSeeAdminEntry() const;
    [[nodiscard]] bool canDeliverOrders() const;
    [[nodiscard]] bool allowOrderDelivery() const;
    [[nodiscard]] bool canAccessOrderDelivery() const;
    [[nodiscard]] bool canViewTasks() const;
    [[nodiscard]] bool canAccessTasks() const;
    [[nodiscard]] bool canAccessScanner() const;
    [[nodiscard]] bool canViewInventory() const;
    [[nodiscard]] bool canAccessInventoryTab() const;
    [[nodiscard]] bool canAddLocationStock() const;
    [[nodiscard]] bool canCreateMovingStockOrder() const;
    [[nodiscard]] bool canAccessPos() const;
    [[nodiscard]] bool allowFulfillingOrder() const;
    [[nodiscard]] bool canAccessOrdersManagement() const;
    [[nodiscard]] bool canCreateTickets() const;
    [[nodiscard]] bool canQuickCreateTicket() const;
    [[nodiscard]] bool isDriver() const;
    [[nodiscard]] std::optional<QString> displayName() const;
    [[nodiscard]] QString displayRole() const;
    [[nodiscard]] HeaderIdentity headerIdentity(bool isEnglish) const;

private:
    [[nodiscard]] const FunctionTypeFeatures* features() const;
    const AppSessionSnapshot& m_s;
};

} // namespace tavrin::session
