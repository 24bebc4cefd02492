/*
 * Answers what the session allows and shows, working only from one snapshot. Permissions,
 * solutions and feature switches come from the active tenant, so those checks are false without
 * one; the can... methods combine them. Answers shared with networking, the router and the kit go
 * through sessionViewOf, which flattens the snapshot into a SessionView. That function in turn
 * asks AppSessionSnapshotExt for one permission, so the two depend on each other.
 */
#include "core/app_session/domain/app_session_snapshot.h"

#include "core/app_session/support/value_text.h"

namespace tavrin::session {

QString AppSessionSnapshot::toString() const
{
    // The text form carries ids in place of whole tenants, user and location, which keeps names
    // and contact data of those rows out of it.
    QStringList tenantIds;
    for (const auto& t : tenants)
        tenantIds << t.id;
    return text::Form(QStringLiteral("AppSessionSnapshot"))
        .f("user", user.id)
        .f("tenants", tenantIds)
        .f("activeTenant", activeTenant ? std::optional<QString>(activeTenant->id) : std::nullopt)
        .f("boundLocation", boundLocation ? std::optional<qint64>(boundLocation->id) : std::nullopt)
        .f("hasCompletedInitialSetup", hasCompletedInitialSetup)
        .f("shouldShowModeChoiceAfterDeactivation", shouldShowModeChoiceAfterDeactivation)
        .f("deviceMode", deviceModeName(deviceMode))
        .f("deviceName", deviceName)
        .f("deviceId", deviceId)
        .f("deviceUuid", deviceUuid)
        .str();
}

// Null when there is no active tenant or it has no function type, so callers test the pointer
// first. It points into m_s and must not be kept longer than that.
const FunctionTypeFeatures* AppSessionSnapshotExt::features() const
{
    if (!m_s.activeTenant || !m_s.activeTenant->functionType)
        return nullptr;
    return &m_s.activeTenant->functionType->features;
}

bool AppSessionSnapshotExt::hasPermission(KavPermission p) const
{
    return m_s.activeTenant && m_s.activeTenant->hasPermission(p);
}

// One match is enough; an empty list gives false.
bool AppSessionSnapshotExt::hasAnyPermission(std::initializer_list<KavPermission> ps) const
{
    for (auto p : ps)
        if (hasPermission(p))
            return true;
    return false;
}

bool AppSessionSnapshotExt::hasSolution(KavSolution s) const
{
    if (!m_s.activeTenant)
        return false;
    // Solutions are matched by id; their names are texts by language and play no part.
    const qint64 id = solutionId(s);
    for (const auto& sol : m_s.activeTenant->solutions)
        if (sol.id == id)
            return true;
    return false;
}

bool AppSessionSnapshotExt::hasAnySolution(std::initializer_list<KavSolution> ss) const
{
    for (auto s : ss)
        if (hasSolution(s))
            return true;
    return false;
}

bool AppSessionSnapshotExt::isDeviceBound() const { return sessionViewOf(m_s).isDeviceBound(); }

bool AppSessionSnapshotExt::isPersonalBounded() const { return m_s.deviceMode == DeviceMode::locationPersonal; }

bool AppSessionSnapshotExt::canChangeDeviceLocation() const { return hasPermission(KavPermission::changeDeviceLocation); }

// Needs both the mode and the permission: in a mode other than these two the answer is false even
// for a user who may change the location.
bool AppSessionSnapshotExt::isAdminBySession() const
{
    return (m_s.deviceMode == DeviceMode::personal || m_s.deviceMode == DeviceMode::locationPersonal)
        && canChangeDeviceLocation();
}

bool AppSessionSnapshotExt::canSeeAdminEntry() const { return sessionViewOf(m_s).canSeeAdminEntry(); }

bool AppSessionSnapshotExt::canDeliverOrders() const { return hasPermission(KavPermission::deliverOrders); }

bool AppSessionSnapshotExt::allowOrderDelivery() const
{
    const auto* f = features();
    // A switch that was not sent counts as off.
    return f && f->allowOrderDelivery.value_or(false);
}

// Example: the user holds deliverOrders, but the function type lacks allow_order_delivery. The
// answer is false, because the permission is not asked. With no function type at all the same user
// gets true.
bool AppSessionSnapshotExt::canAccessOrderDelivery() const
{
    // A function type decides alone; without one the permission key does.
    if (m_s.activeTenant && m_s.activeTenant->functionType)
        return allowOrderDelivery();
    return canDeliverOrders();
}

bool AppSessionSnapshotExt::canViewTasks() const { return hasPermission(KavPermission::viewTasks); }
bool AppSessionSnapshotExt::canAccessTasks() const { return hasSolution(KavSolution::tasks) && canViewTasks(); }
bool AppSessionSnapshotExt::canAccessScanner() const { return hasPermission(KavPermission::scanCodes); }
bool AppSessionSnapshotExt::canViewInventory() const { return hasPermission(KavPermission::viewLocationStock); }

// Either of the two solutions will do, but the permission is needed in both cases.
bool AppSessionSnapshotExt::canAccessInventoryTab() const
{
    return hasAnySolution({KavSolution::inventorySync, KavSolution::realTimeInventoryTracking}) && canViewInventory();
}

bool AppSessionSnapshotExt::canAddLocationStock() const { return hasPermission(KavPermission::addLocationStock); }

bool AppSessionSnapshotExt::canCreateMovingStockOrder() const
{
    return hasPermission(KavPermission::createMovingStockOrder);
}

// Unlike order delivery, this has no fallback to a permission: a tenant without a function type
// gets false even when it holds the solution.
bool AppSessionSnapshotExt::canAccessPos() const
{
    const auto* f = features();
    return hasSolution(KavSolution::pos) && f && f->posEnabled.value_or(false);
}

bool AppSessionSnapshotExt::allowFulfillingOrder() const
{
    const auto* f = features();
    return f && f->allowFulfillingOrder.value_or(false);
}

bool AppSessionSnapshotExt::canAccessOrdersManagement() const
{
    return hasSolution(KavSolution::orders) && allowFulfillingOrder();
}

bool AppSessionSnapshotExt::canCreateTickets() const { return hasPermission(KavPermission::createTickets); }
bool AppSessionSnapshotExt::canQuickCreateTicket() const { return hasSolution(KavSolution::tickets) && canCreateTickets(); }

bool AppSessionSnapshotExt::isDriver() const
{
    // Compares the exact key, so Driver with a capital does not match.
    return m_s.activeTenant && m_s.activeTenant->functionType
        && m_s.activeTenant->functionType->key == QLatin1String("driver");
}

// Only the personal mode shows the user's name. The other modes, locationPersonal included, show
// the English name of the bound location, or nothing when none is bound.
std::optional<QString> AppSessionSnapshotExt::displayName() const
{
    if (m_s.deviceMode == DeviceMode::personal)
        return m_s.user.name;
    if (!m_s.boundLocation)
        return std::nullopt;
    return m_s.boundLocation->nameEn;
}

QString AppSessionSnapshotExt::displayRole() const { return sessionViewOf(m_s).displayRole(); }

HeaderIdentity AppSessionSnapshotExt::headerIdentity(bool isEnglish) const
{
    return sessionViewOf(m_s).headerIdentity(isEnglish);
}

// Without an active tenant or a bound location the matching fields keep the defaults of
// SessionView.
SessionView sessionViewOf(const AppSessionSnapshot& s)
{
    SessionView v;
    v.userId = s.user.id;
    v.userName = s.user.name;
    if (s.activeTenant) {
        v.activeTenantId = s.activeTenant->id;
        v.activeTenantUserId = s.activeTenant->userId;
        v.companyNameEn = s.activeTenant->companyNameEn;
        v.companyNameAr = s.activeTenant->companyNameAr;
        v.logoSquarePath = s.activeTenant->logoSquarePath;
        // The view has no absent role: a missing one becomes an empty text.
        v.role = s.activeTenant->role.value_or(QString());
    }
    if (s.boundLocation) {
        v.boundLocationId = s.boundLocation->id;
        v.locationNameEn = s.boundLocation->nameEn;
        v.locationNameAr = s.boundLocation->nameAr;
    }
    v.deviceMode = s.deviceMode;
    v.hasCompletedInitialSetup = s.hasCompletedInitialSetup;
    v.shouldShowModeChoiceAfterDeactivation = s.shouldShowModeChoiceAfterDeactivation;
    // canChangeDeviceLocation must keep reading the snapshot directly. If it went through
    // sessionViewOf, as isDeviceBound and canSeeAdminEntry do, the two would call each other
    // without end.
    v.canChangeDeviceLocation = AppSessionSnapshotExt(s).canChangeDeviceLocation();
    return v;
}

} // namespace tavrin::session
