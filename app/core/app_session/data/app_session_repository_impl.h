/*
 * Declares the session repository and the remote source it draws permissions from. Most repository
 * calls go straight to the local data source, wrapped so that the caller receives a Result.
 * Loading the snapshot, switching tenant and refreshing permissions take more steps and are
 * defined out of line. Watches pass directly to the local source.
 */
#pragma once

#include "core/app_session/data/app_session_local_data_source.h"
#include "core/failures/guarded.h"
#include "core/networking/dio_delegate.h"

namespace tavrin::session {

// The repository depends on this interface alone for permissions, so another source can stand in
// without the network delegate.
class AppSessionRemoteDataSource {
public:
    virtual ~AppSessionRemoteDataSource() = default;
    virtual QCoro::Task<Result<PermissionsPayload>> getUserPermissions() = 0;
};

class AppSessionRemoteDataSourceImpl final : public AppSessionRemoteDataSource {
public:
    explicit AppSessionRemoteDataSourceImpl(std::shared_ptr<net::DioDelegate> api) : m_api(std::move(api)) {}
    QCoro::Task<Result<PermissionsPayload>> getUserPermissions() override;
    // The payload of a permissions answer; a body that is not an object is an empty profile.
    static PermissionsPayload decodePermissions(const QJsonValue& body);

private:
    // Shared with whoever built the data source; getUserPermissions dereferences it without a null
    // check.
    std::shared_ptr<net::DioDelegate> m_api;
};

// Both sources are dereferenced without a null check, so the constructor must be given non-null
// pointers.
class AppSessionRepositoryImpl final : public AppSessionRepository {
public:
    AppSessionRepositoryImpl(std::shared_ptr<AppSessionLocalDataSource> local, std::shared_ptr<AppSessionRemoteDataSource> remote)
        : m_local(std::move(local)), m_remote(std::move(remote))
    {
    }

    QCoro::Task<Result<StoredSession>> bootstrap() override;
    // Like the other one-line forwarders, this is not a coroutine: m_local is read before the task
    // is returned, and the repository is not touched afterwards. guarded turns the data source's
    // task into one that yields a Result.
    QCoro::Task<Result<DeviceBinding>> storedBinding() override { return guarded(m_local->readDeviceBinding()); }
    QCoro::Task<Result<void>> onSignedIn(std::vector<TenantEntity> tenants, UserInfo user) override
    {
        // The arguments are taken by value and moved on, so the caller's own objects need not
        // outlive the call.
        return guarded(m_local->persistAuthenticatedUser(std::move(tenants), std::move(user)));
    }
    QCoro::Task<Result<void>> refreshAuthenticatedUser(TenantEntity tenant, UserInfo user) override
    {
        return guarded(m_local->upsertUser(std::move(tenant), std::move(user)));
    }
    QCoro::Task<Result<void>> onLocationBound(LocationBindingRecord binding) override
    {
        return guarded(m_local->persistLocationBinding(std::move(binding)));
    }
    QCoro::Task<Result<void>> onPersonalModeChosen(bool mark, TenantEntity tenant) override
    {
        return guarded(m_local->persistPersonalMode(mark, std::move(tenant)));
    }
    QCoro::Task<Result<void>> switchActiveTenant(QString tenantId) override;
    QCoro::Task<Result<void>> renameBoundDevice(QString deviceId, QString deviceName) override
    {
        return guarded(m_local->renameBoundDevice(std::move(deviceId), std::move(deviceName)));
    }
    QCoro::Task<Result<void>> downgradeToPersonalMode() override { return guarded(m_local->downgradeToPersonalMode()); }
    QCoro::Task<Result<void>> unbindDevice() override { return guarded(m_local->clearAllDeviceState()); }
    QCoro::Task<Result<void>> signOut() override { return guarded(m_local->clearAuthenticatedState()); }
    QCoro::Task<Result<void>> refreshUserPermissions() override;

    // The three watches return a Subscription rather than a Result, so nothing here converts an
    // exception thrown while subscribing.
    Subscription watchUser(std::function<void(const std::optional<UserInfo>&)> f) override { return m_local->watchUser(std::move(f)); }
    Subscription watchTenants(std::function<void(const std::vector<TenantEntity>&)> f) override
    {
        return m_local->watchTenants(std::move(f));
    }
    Subscription watchBoundLocation(std::function<void(const std::optional<LocationEntity>&)> f) override
    {
        return m_local->watchBoundLocation(std::move(f));
    }

private:
    // Copied by the coroutines that need it after a suspension, since this member goes away with
    // the repository.
    std::shared_ptr<AppSessionLocalDataSource> m_local;
    std::shared_ptr<AppSessionRemoteDataSource> m_remote;
};

} // namespace tavrin::session
