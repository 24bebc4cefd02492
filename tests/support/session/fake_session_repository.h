/*
 * Keeps the session storage and the token holder in memory, so session logic can be tested against
 * delays, refusals and change notices. Repository operations first pass through step(), which
 * records, waits and may throw, and only then change the snapshot; the public overrides turn what
 * was thrown into a failed Result. The state moves between `stored`, for a signed-in session, and
 * `keptWithoutUser`, for a claimed computer after sign-out. The token link is separate: it shares
 * no state with the repository and throws its refusals directly.
 */
#pragma once

#include "core/app_session/domain/app_session_repository.h"
#include "core/app_session/domain/session_token_link.h"
#include "core/failures/guarded.h"
#include "core/time/clock.h"

#include <QHash>
#include <QStringList>
#include <functional>

namespace tavrin::session::testing {

// Lets a coroutine give the event loop one turn, so tests can watch what a constructor starts.
inline QCoro::Task<> yieldOnce()
{
    // Lives in the coroutine frame, so the factory is still there when the zero delay resumes.
    QtTimerFactory timers;
    co_await delay(timers, 0);
}

// The session storage as a single optional snapshot; operations change it the way the real
// local data source would and fire the watchers. Calls are recorded by name.
class FakeSessionRepository final : public AppSessionRepository {
public:
    // Empty means no session. Tests may fill it directly to start from a given state.
    std::optional<AppSessionSnapshot> stored;
    // What a sign-out leaves of a claimed computer (mode, tenants, binding), as the real store keeps it.
    std::optional<AppSessionSnapshot> keptWithoutUser;
    // Entries may carry an argument after a colon, such as "switchActiveTenant:t2"; the keys of
    // `failures` are the bare operation names.
    QStringList calls;
    QHash<QString, QString> failures; // operation name -> error text
    int refreshCount = 0;
    TimerFactory* timers = nullptr;   // with latencyMs, every operation waits that long
    int latencyMs = 0;

    QCoro::Task<SnapshotPtr> do_bootstrap()
    {
        co_await step(QStringLiteral("bootstrap"));
        co_return stored ? std::make_shared<const AppSessionSnapshot>(*stored) : nullptr;
    }
    QCoro::Task<DeviceBinding> do_storedBinding()
    {
        // Prefers the live session and falls back to what a sign-out kept, so the binding can
        // still be read with nobody signed in. This read skips step(), so it is not recorded,
        // delayed or made to fail.
        const auto& kept = stored ? stored : keptWithoutUser;
        co_return kept ? DeviceBinding{kept->deviceMode, kept->activeTenant} : DeviceBinding{};
    }
    QCoro::Task<> do_onSignedIn(std::vector<TenantEntity> tenants, UserInfo user)
    {
        co_await step(QStringLiteral("onSignedIn"));
        // The new session builds on the live snapshot, else on the kept one, else on a blank one.
        // A computer signed out in store mode therefore keeps its mode and bound location for the
        // next user, while user, tenants and active tenant are replaced below.
        AppSessionSnapshot s = stored.value_or(keptWithoutUser.value_or(AppSessionSnapshot{}));
        keptWithoutUser.reset();
        s.user = user;
        s.tenants = tenants;
        // The first tenant becomes active: for t1 and t2 it is t1. An empty list leaves no active
        // tenant, even if the kept snapshot had one.
        s.activeTenant = tenants.empty() ? std::nullopt : std::optional(tenants.front());
        stored = s;
        fireAll();
    }
    QCoro::Task<> do_refreshAuthenticatedUser(TenantEntity tenant, UserInfo user)
    {
        co_await step(QStringLiteral("refreshAuthenticatedUser:") + tenant.id);
        // After a sign-out the kept snapshot becomes the live one again. The exchange empties
        // `keptWithoutUser` in the same move, so the session is never held in both places.
        if (!stored)
            stored = std::exchange(keptWithoutUser, std::nullopt);
        stored->user = user;
        fireAll();
    }
    QCoro::Task<> do_onLocationBound(LocationBindingRecord b)
    {
        co_await step(QStringLiteral("onLocationBound"));
        AppSessionSnapshot s = stored.value_or(AppSessionSnapshot{});
        // Store mode replaces the user with the one in the record. A personal binding keeps the
        // user already signed in and takes the record's only when there is no snapshot.
        if (b.isStoreMode || !stored)
            s.user = b.user;
        // The tenant list shrinks to the bound tenant, so a later switch to another tenant throws
        // until a sign-in brings the full list back.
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
    // Needs a snapshot in `stored`. `mark` can only set the setup flag; false leaves an earlier
    // true in place. The watchers are not called.
    QCoro::Task<> do_onPersonalModeChosen(bool mark, TenantEntity tenant)
    {
        co_await step(QStringLiteral("onPersonalModeChosen"));
        stored->deviceMode = DeviceMode::personal;
        stored->activeTenant = tenant;
        if (mark)
            stored->hasCompletedInitialSetup = true;
    }
    QCoro::Task<> do_switchActiveTenant(QString tenantId)
    {
        co_await step(QStringLiteral("switchActiveTenant:") + tenantId);
        // The active tenant is copied from the stored list, so it carries that entry's
        // permissions. An unknown id throws and leaves the active tenant as it was.
        for (const auto& t : stored->tenants)
            if (t.id == tenantId) {
                stored->activeTenant = t;
                co_return;
            }
        throw SessionError(QStringLiteral("switchActiveTenant: tenant %1 is not in local storage").arg(tenantId));
    }
    QCoro::Task<> do_renameBoundDevice(QString deviceId, QString deviceName)
    {
        co_await step(QStringLiteral("renameBoundDevice"));
        stored->deviceId = deviceId;
        stored->deviceName = deviceName;
    }
    QCoro::Task<> do_downgradeToPersonalMode()
    {
        co_await step(QStringLiteral("downgradeToPersonalMode"));
        stored->deviceMode = DeviceMode::personal;
        // The location goes but the active tenant, tenant list and device name stay, so the user
        // carries on in personal mode.
        stored->boundLocation.reset();
        fireAll();
    }
    QCoro::Task<> do_unbindDevice()
    {
        co_await step(QStringLiteral("unbindDevice"));
        // Both copies go, unlike in a sign-out: storedBinding() then answers the default binding
        // and the next sign-in starts from a blank snapshot.
        stored.reset();
        keptWithoutUser.reset();
        fireAll();
    }
    QCoro::Task<> do_signOut()
    {
        co_await step(QStringLiteral("signOut"));
        // Only a claimed computer leaves something behind. A second sign-out finds `stored` empty
        // and does not disturb the copy the first one kept.
        if (stored && stored->deviceMode != DeviceMode::unClaimed)
            keptWithoutUser = stored;
        stored.reset(); // no user row, no snapshot
        // Only the user watcher hears of a sign-out; the tenant and location watchers are not
        // called.
        if (m_user)
            m_user(std::nullopt);
    }
    QCoro::Task<Result<StoredSession>> bootstrap() override
    {
        std::optional<QString> error;
        try {
            SnapshotPtr read = co_await do_bootstrap(); // named: g++ 12 mishandles a brace list around co_await
            co_return StoredSession{std::move(read)};
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        co_return fail(Failure::local(*error));
    }
    // These overrides wrap the throwing do_ tasks, so an error set in `failures` reaches the
    // caller as a failed Result and not as an exception.
    QCoro::Task<Result<DeviceBinding>> storedBinding() override { return guarded(do_storedBinding()); }
    QCoro::Task<Result<void>> onSignedIn(std::vector<TenantEntity> tenants, UserInfo user) override { return guarded(do_onSignedIn(std::move(tenants), std::move(user))); }
    QCoro::Task<Result<void>> refreshAuthenticatedUser(TenantEntity tenant, UserInfo user) override { return guarded(do_refreshAuthenticatedUser(std::move(tenant), std::move(user))); }
    QCoro::Task<Result<void>> onLocationBound(LocationBindingRecord b) override { return guarded(do_onLocationBound(std::move(b))); }
    QCoro::Task<Result<void>> onPersonalModeChosen(bool mark, TenantEntity tenant) override { return guarded(do_onPersonalModeChosen(mark, std::move(tenant))); }
    QCoro::Task<Result<void>> switchActiveTenant(QString tenantId) override { return guarded(do_switchActiveTenant(std::move(tenantId))); }
    QCoro::Task<Result<void>> renameBoundDevice(QString deviceId, QString deviceName) override { return guarded(do_renameBoundDevice(std::move(deviceId), std::move(deviceName))); }
    QCoro::Task<Result<void>> downgradeToPersonalMode() override { return guarded(do_downgradeToPersonalMode()); }
    QCoro::Task<Result<void>> unbindDevice() override { return guarded(do_unbindDevice()); }
    QCoro::Task<Result<void>> signOut() override { return guarded(do_signOut()); }

    QCoro::Task<Result<void>> refreshUserPermissions() override
    {
        // Counted before the step, so refreshes that are still waiting or that fail are included.
        ++refreshCount;
        auto stepped = guarded(step(QStringLiteral("refreshUserPermissions")));
        const Result<void> ok = co_await std::move(stepped);
        if (!ok)
            co_return ok;
        // Changes nothing itself: it announces the tenants as they stand in `stored`. To play a
        // change of permissions, edit `stored` before the refresh. A failed step returns earlier
        // and announces nothing.
        if (m_tenants && stored)
            m_tenants(stored->tenants);
        co_return Result<void>{};
    }

    // Calls the watcher at once with the current value, then again on changes. There is one slot
    // per kind of watcher, so a second watchUser() replaces the first. The subscription's callback
    // captures `this`, so the repository must outlive it.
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

    // True while at least one slot is filled, which lets a test check that its subject let go of
    // its subscriptions.
    [[nodiscard]] bool watched() const { return m_user || m_tenants || m_location; }

private:
    // The order matters: a failing operation is still recorded and still takes its latency.
    // Callers change the snapshot only after awaiting this, so a failure leaves the state
    // untouched.
    QCoro::Task<> step(QString name)
    {
        calls << name;
        if (timers && latencyMs > 0)
            co_await delay(*timers, latencyMs);
        // Cuts the argument off, so "switchActiveTenant:t2" is looked up as "switchActiveTenant"
        // and one entry fails the operation for every tenant.
        const QString op = name.section(QLatin1Char(':'), 0, 0);
        if (failures.contains(op))
            throw SessionError(failures.value(op));
    }
    // Without a snapshot the watchers get no user, an empty tenant list and no location.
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
    // When false, hydration finishes without suspending, for tests that need it done in one go.
    bool yieldOnHydrate = true;
    // A secure store that says no, as the real link reports it: a refused write keeps the token
    // held before; a refused removal still forgets the token and reports the refusal.
    bool refuseWrites = false;
    bool refuseReads = false;
    std::function<void()> onUserToken; // called once a user token is held

    QCoro::Task<> setUserToken(std::optional<QString> token) override
    {
        calls << QStringLiteral("setUserToken:") + token.value_or(QStringLiteral("none"));
        if (refuseWrites) {
            // With "a" held, a refused write of "b" leaves "a", while a refused removal leaves
            // nothing. Both throw, so the caller learns of the refusal either way.
            if (!token)
                userToken.reset();
            throw std::runtime_error("secure store: the keyring refused the write");
        }
        userToken = token;
        // Runs after the assignment, so the callback sees the new state through holdsUserToken().
        // An accepted removal triggers it too.
        if (onUserToken)
            onUserToken();
        co_return;
    }
    QCoro::Task<> setLocationToken(std::optional<QString> token) override
    {
        calls << QStringLiteral("setLocationToken:") + token.value_or(QStringLiteral("none"));
        if (refuseWrites) {
            if (!token)
                locationToken.reset();
            throw std::runtime_error("secure store: the keyring refused the write");
        }
        locationToken = token;
        co_return;
    }
    [[nodiscard]] bool holdsUserToken() const override { return userToken.has_value(); }
    QCoro::Task<> hydrateTokensFromStorage() override
    {
        calls << QStringLiteral("hydrate");
        if (yieldOnHydrate)
            co_await yieldOnce();
        // Hydration never fills the tokens; they are what the test put there. A refusal comes
        // after the yield, so by default the caller has already been suspended once.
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
