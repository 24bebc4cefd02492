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

// What storage holds of the session: no snapshot before anyone signed in. A struct rather than
// the bare pointer, since g++ 12's std::expected cannot carry a shared_ptr out of a coroutine.
struct StoredSession {
    SnapshotPtr snapshot;
};

// The session container's only way to storage and backend. Every operation answers its value
// or a Failure: a storage error or a refused session rule becomes a local failure with its text.
class AppSessionRepository {
public:
    virtual ~AppSessionRepository() = default;
    virtual QCoro::Task<Result<StoredSession>> bootstrap() = 0;
    virtual QCoro::Task<Result<DeviceBinding>> storedBinding() = 0;
    virtual QCoro::Task<Result<void>> onSignedIn(std::vector<TenantEntity> tenants, UserInfo user) = 0;
    virtual QCoro::Task<Result<void>> refreshAuthenticatedUser(TenantEntity tenant, UserInfo user) = 0;
    virtual QCoro::Task<Result<void>> onLocationBound(LocationBindingRecord binding) = 0;
    virtual QCoro::Task<Result<void>> onPersonalModeChosen(bool markInitialSetupComplete, TenantEntity tenant) = 0;
    virtual QCoro::Task<Result<void>> switchActiveTenant(QString tenantId) = 0;
    virtual QCoro::Task<Result<void>> renameBoundDevice(QString deviceId, QString deviceName) = 0;
    virtual QCoro::Task<Result<void>> downgradeToPersonalMode() = 0;
    virtual QCoro::Task<Result<void>> unbindDevice() = 0;
    virtual QCoro::Task<Result<void>> signOut() = 0;
    virtual QCoro::Task<Result<void>> refreshUserPermissions() = 0;

    // Each emits at subscription and after every change of its table.
    virtual Subscription watchUser(std::function<void(const std::optional<UserInfo>&)> onValue) = 0;
    virtual Subscription watchTenants(std::function<void(const std::vector<TenantEntity>&)> onValue) = 0;
    virtual Subscription watchBoundLocation(std::function<void(const std::optional<LocationEntity>&)> onValue) = 0;
};

} // namespace tavrin::session
