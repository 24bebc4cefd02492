#pragma once

#include "core/app_session/data/app_session_prefs.h"
#include "core/app_session/data/session_rows.h"
#include "core/app_session/domain/app_session_repository.h"

namespace tavrin::session {

// The decoded answer of the permissions call.
struct PermissionsPayload {
    std::optional<QStringList> permissions;
    std::vector<TenantSolution> solutions;
    std::optional<FunctionTypeOption> functionTypeOption;
};

// The only writer of the session's rows and entries for session transitions, and the only
// builder of snapshots. Reading the snapshot repairs what an interrupted binding or a lost
// location token leaves behind.
// Each coroutine holds the data source (and so its rows and entries) until it ends: a read
// still on the database worker when the app is torn down resumes afterwards.
class AppSessionLocalDataSource : public std::enable_shared_from_this<AppSessionLocalDataSource> {
public:
    AppSessionLocalDataSource(std::shared_ptr<SessionRows> rows, std::shared_ptr<AppSessionPrefs> prefs);

    QCoro::Task<SnapshotPtr> readSnapshot();
    // The device mode and active tenant, with or without a signed-in user.
    QCoro::Task<DeviceBinding> readDeviceBinding();
    QCoro::Task<QString> getOrCreateDeviceUuid();
    QCoro::Task<std::vector<TenantEntity>> listTenants();
    void setActiveTenantId(const QString& tenantId);
    QCoro::Task<> persistAuthenticatedUser(std::vector<TenantEntity> tenants, UserInfo user);
    QCoro::Task<> upsertUser(TenantEntity tenant, UserInfo user);
    QCoro::Task<> persistLocationBinding(LocationBindingRecord binding);
    QCoro::Task<> persistPersonalMode(bool markInitialSetupComplete, TenantEntity tenant);
    QCoro::Task<> downgradeToPersonalMode();
    QCoro::Task<> clearAllDeviceState();
    QCoro::Task<> clearAuthenticatedState();
    QCoro::Task<> clearStateExceptPosOrders();
    QCoro::Task<> renameBoundDevice(QString deviceId, QString deviceName);
    QCoro::Task<> persistActiveTenantAccessProfile(PermissionsPayload payload);

    Subscription watchUser(std::function<void(const std::optional<UserInfo>&)> onValue);
    Subscription watchTenants(std::function<void(const std::vector<TenantEntity>&)> onValue);
    Subscription watchBoundLocation(std::function<void(const std::optional<LocationEntity>&)> onValue);

    [[nodiscard]] AppSessionPrefs& prefs() { return *m_prefs; }

private:
    std::shared_ptr<SessionRows> m_rows;
    std::shared_ptr<AppSessionPrefs> m_prefs;
};

} // namespace tavrin::session
