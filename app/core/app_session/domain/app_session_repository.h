#pragma once

#include "core/app_session/domain/app_session_snapshot.h"
#include "core/app_session/support/subscription.h"
#include "core/failures/failure.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <stdexcept>

namespace tavrin::session {

// A session rule refused the operation (for example a tenant switch to a tenant not stored).
class SessionError : public std::runtime_error {
public:
    explicit SessionError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Everything a binding stores.
struct LocationBindingRecord {
    QString deviceId;
    QString deviceName;
    bool isStoreMode = false;
    LocationEntity location;
    std::optional<QString> email;
    qint64 locationUserId = 0;
    TenantEntity tenant;
    UserInfo user;
};

// How the computer is bound, read from storage whether or not anyone is signed in: a
// location-bound computer keeps its tenant across sign-outs.
struct DeviceBinding {
    DeviceMode mode = DeviceMode::unClaimed;
    std::optional<TenantEntity> tenant; // the active tenant; none on an unclaimed computer
};

// The session container's only way to storage and backend. Storage operations throw on failure
// (SessionError, DecodeError or a storage error); the backend call answers its Failure.
class AppSessionRepository {
public:
    virtual ~AppSessionRepository() = default;
    virtual QCoro::Task<SnapshotPtr> bootstrap() = 0;
    virtual QCoro::Task<DeviceBinding> storedBinding() = 0;
    virtual QCoro::Task<> onSignedIn(std::vector<TenantEntity> tenants, UserInfo user) = 0;
    virtual QCoro::Task<> refreshAuthenticatedUser(TenantEntity tenant, UserInfo user) = 0;
    virtual QCoro::Task<> onLocationBound(LocationBindingRecord binding) = 0;
    virtual QCoro::Task<> onPersonalModeChosen(bool markInitialSetupComplete, TenantEntity tenant) = 0;
    virtual QCoro::Task<> switchActiveTenant(QString tenantId) = 0;
    virtual QCoro::Task<> renameBoundDevice(QString deviceId, QString deviceName) = 0;
    virtual QCoro::Task<> downgradeToPersonalMode() = 0;
    virtual QCoro::Task<> unbindDevice() = 0;
    virtual QCoro::Task<> signOut() = 0;
    virtual QCoro::Task<Result<void>> refreshUserPermissions() = 0;

    // Each emits at subscription and after every change of its table.
    virtual Subscription watchUser(std::function<void(const std::optional<UserInfo>&)> onValue) = 0;
    virtual Subscription watchTenants(std::function<void(const std::vector<TenantEntity>&)> onValue) = 0;
    virtual Subscription watchBoundLocation(std::function<void(const std::optional<LocationEntity>&)> onValue) = 0;
};

} // namespace tavrin::session
