#pragma once

#include "core/app_session/domain/app_session_repository.h"
#include "core/app_session/domain/session_token_link.h"
#include "core/time/clock.h"

#include <QHash>
#include <QStringList>
#include <functional>

namespace tavrin::session::testing {

// Lets a coroutine give the event loop one turn, so tests can watch what a constructor starts.
inline QCoro::Task<> yieldOnce()
{
    QtTimerFactory timers;
    co_await delay(timers, 0);
}

// The session storage as a single optional snapshot; operations change it the way the real
// local data source would and fire the watchers. Calls are recorded by name.
class FakeSessionRepository final : public AppSessionRepository {
public:
    std::optional<AppSessionSnapshot> stored;
    // What a sign-out leaves of a claimed computer (mode, tenants, binding), as the real store keeps it.
    std::optional<AppSessionSnapshot> keptWithoutUser;
    QStringList calls;
    QHash<QString, QString> failures; // operation name -> error text
    int refreshCount = 0;
    TimerFactory* timers = nullptr;   // with latencyMs, every operation waits that long
    int latencyMs = 0;

    QCoro::Task<SnapshotPtr> bootstrap() override
    {
        co_await step(QStringLiteral("bootstrap"));
        co_return stored ? std::make_shared<const AppSessionSnapshot>(*stored) : nullptr;
    }
    QCoro::Task<DeviceBinding> storedBinding() override
    {
        const auto& kept = stored ? stored : keptWithoutUser;
        co_return kept ? DeviceBinding{kept->deviceMode, kept->activeTenant} : DeviceBinding{};
    }
    QCoro::Task<> onSignedIn(std::vector<TenantEntity> tenants, UserInfo user) override
    {
        co_await step(QStringLiteral("onSignedIn"));
        AppSessionSnapshot s = stored.value_or(keptWithoutUser.value_or(AppSessionSnapshot{}));
        keptWithoutUser.reset();
        s.user = user;
        s.tenants = tenants;
        s.activeTenant = tenants.empty() ? std::nullopt : std::optional(tenants.front());
        stored = s;
        fireAll();
    }
    QCoro::Task<> refreshAuthenticatedUser(TenantEntity tenant, UserInfo user) override
    {
        co_await step(QStringLiteral("refreshAuthenticatedUser:") + tenant.id);
        if (!stored)
            stored = std::exchange(keptWithoutUser, std::nullopt);
        stored->user = user;
        fireAll();
    }
    QCoro::Task<> onLocationBound(LocationBindingRecord b) override
    {
        co_await step(QStringLiteral("onLocationBound"));
        AppSessionSnapshot s = stored.value_or(AppSessionSnapshot{});
        if (b.isStoreMode || !stored)
            s.user = b.user;
        s.tenants = {b.tenant};
        s.activeTenant = b.tenant;
        s.boundLocation = b.location;
        s.deviceMode = b.isStoreMode ? DeviceMode::store : DeviceMode::locationPersonal;
        s.deviceId = b.deviceId;
        s.deviceName = b.deviceName;
        s.hasCompletedInitialSetup = true;
        stored = s;
        fireAll();
    }
    QCoro::Task<> onPersonalModeChosen(bool mark, TenantEntity tenant) override
    {
        co_await step(QStringLiteral("onPersonalModeChosen"));
        stored->deviceMode = DeviceMode::personal;
        stored->activeTenant = tenant;
        if (mark)
            stored->hasCompletedInitialSetup = true;
    }
    QCoro::Task<> switchActiveTenant(QString tenantId) override
    {
        co_await step(QStringLiteral("switchActiveTenant:") + tenantId);
        for (const auto& t : stored->tenants)
            if (t.id == tenantId) {
                stored->activeTenant = t;
                co_return;
            }
        throw SessionError(QStringLiteral("switchActiveTenant: tenant %1 is not in local storage").arg(tenantId));
    }
    QCoro::Task<> renameBoundDevice(QString deviceId, QString deviceName) override
    {
        co_await step(QStringLiteral("renameBoundDevice"));
        stored->deviceId = deviceId;
        stored->deviceName = deviceName;
    }
    QCoro::Task<> downgradeToPersonalMode() override
    {
        co_await step(QStringLiteral("downgradeToPersonalMode"));
        stored->deviceMode = DeviceMode::personal;
        stored->boundLocation.reset();
        fireAll();
    }
    QCoro::Task<> unbindDevice() override
    {
        co_await step(QStringLiteral("unbindDevice"));
        stored.reset();
        keptWithoutUser.reset();
        fireAll();
    }
    QCoro::Task<> signOut() override
    {
        co_await step(QStringLiteral("signOut"));
        if (stored && stored->deviceMode != DeviceMode::unClaimed)
            keptWithoutUser = stored;
        stored.reset(); // no user row, no snapshot
        if (m_user)
            m_user(std::nullopt);
    }
    QCoro::Task<Result<void>> refreshUserPermissions() override
    {
        ++refreshCount;
        co_await step(QStringLiteral("refreshUserPermissions"));
        if (m_tenants && stored)
            m_tenants(stored->tenants);
        co_return Result<void>{};
    }

    Subscription watchUser(std::function<void(const std::optional<UserInfo>&)> f) override
    {
        m_user = std::move(f);
        m_user(stored ? std::optional(stored->user) : std::nullopt);
        return Subscription([this] { m_user = {}; });
    }
    Subscription watchTenants(std::function<void(const std::vector<TenantEntity>&)> f) override
    {
        m_tenants = std::move(f);
        m_tenants(stored ? stored->tenants : std::vector<TenantEntity>{});
        return Subscription([this] { m_tenants = {}; });
    }
    Subscription watchBoundLocation(std::function<void(const std::optional<LocationEntity>&)> f) override
    {
        m_location = std::move(f);
        m_location(stored ? stored->boundLocation : std::nullopt);
        return Subscription([this] { m_location = {}; });
    }

    [[nodiscard]] bool watched() const { return m_user || m_tenants || m_location; }

private:
    QCoro::Task<> step(QString name)
    {
        calls << name;
        if (timers && latencyMs > 0)
            co_await delay(*timers, latencyMs);
        const QString op = name.section(QLatin1Char(':'), 0, 0);
        if (failures.contains(op))
            throw SessionError(failures.value(op));
    }
    void fireAll()
    {
        if (m_user)
            m_user(stored ? std::optional(stored->user) : std::nullopt);
        if (m_tenants)
            m_tenants(stored ? stored->tenants : std::vector<TenantEntity>{});
        if (m_location)
            m_location(stored ? stored->boundLocation : std::nullopt);
    }
    std::function<void(const std::optional<UserInfo>&)> m_user;
    std::function<void(const std::vector<TenantEntity>&)> m_tenants;
    std::function<void(const std::optional<LocationEntity>&)> m_location;
};

// Records the token holder calls; hydration yields to the loop once like a real store read.
class FakeTokenLink final : public SessionTokenLink {
public:
    QStringList calls;
    std::optional<QString> userToken;
    std::optional<QString> locationToken;
    DeviceMode mode = DeviceMode::unClaimed;
    bool yieldOnHydrate = true;
    bool refuseWrites = false; // a secure store that says no, as the real link reports it
    bool refuseReads = false;
    std::function<void()> onUserToken; // called once a user token is held

    QCoro::Task<> setUserToken(std::optional<QString> token) override
    {
        calls << QStringLiteral("setUserToken:") + token.value_or(QStringLiteral("none"));
        if (refuseWrites)
            throw std::runtime_error("secure store: the keyring refused the write");
        userToken = token;
        if (onUserToken)
            onUserToken();
        co_return;
    }
    QCoro::Task<> setLocationToken(std::optional<QString> token) override
    {
        calls << QStringLiteral("setLocationToken:") + token.value_or(QStringLiteral("none"));
        if (refuseWrites)
            throw std::runtime_error("secure store: the keyring refused the write");
        locationToken = token;
        co_return;
    }
    QCoro::Task<> hydrateTokensFromStorage() override
    {
        calls << QStringLiteral("hydrate");
        if (yieldOnHydrate)
            co_await yieldOnce();
        if (refuseReads)
            throw std::runtime_error("secure store: the keyring refused the read");
    }
    void setDeviceMode(DeviceMode m) override
    {
        calls << QStringLiteral("setDeviceMode:") + deviceModeName(m);
        mode = m;
    }
};

} // namespace tavrin::session::testing
