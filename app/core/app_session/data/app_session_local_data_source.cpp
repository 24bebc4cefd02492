/*
 * Moves session state between database rows, preference entries and the secure tokens, and
 * assembles it into snapshots. Most transitions put their row changes into one SessionRowChange,
 * await its write and only then touch the entries, so a row write that throws leaves the entries
 * as they were. The device mode entry decides how the rest is read: it selects what a sign-out
 * keeps and whether a missing location token means a broken binding. readSnapshot() is therefore
 * not a pure read, since it may write repairs before it returns.
 */
#include "core/app_session/data/app_session_local_data_source.h"

#include "core/app_session/data/session_mappers.h"

#include <QUuid>

namespace tavrin::session {

namespace {
// Turns a failed preference write into an exception, so a transition stops at the first entry that
// could not be stored; entries written before it stay written.
void store(StoreResult r, const QString& key) { checkStored(r, key); }

// Plain functions: g++ 12 mishandles locals declared in conditions inside coroutine bodies.
std::optional<TenantEntity> chooseActive(const std::vector<TenantEntity>& tenants, const std::optional<QString>& activeId)
{
    // No tenants means no active one. Otherwise the saved id wins while a tenant with that id
    // exists, and the first tenant is the fallback: with tenants A and B, a saved B gives B, while
    // a saved C or no saved id gives A.
    if (tenants.empty())
        return std::nullopt;
    if (activeId)
        for (const auto& t : tenants)
            if (t.id == *activeId)
                return t;
    return tenants.front();
}

// The same choice as chooseActive(), made on raw rows and giving only the id. The rows must not be
// empty, because front() is taken unchecked; persistActiveTenantAccessProfile() returns early in
// that case.
QString chooseProfileTarget(const std::vector<TenantRow>& rows, const std::optional<QString>& activeId)
{
    if (activeId)
        for (const auto& r : rows)
            if (r.tenantId == *activeId)
                return r.tenantId;
    return rows.front().tenantId;
}
} // namespace

AppSessionLocalDataSource::AppSessionLocalDataSource(std::shared_ptr<SessionRows> rows, std::shared_ptr<AppSessionPrefs> prefs)
    : m_rows(std::move(rows)), m_prefs(std::move(prefs))
{
}

QCoro::Task<QString> AppSessionLocalDataSource::getOrCreateDeviceUuid()
{
    // shared_from_this() throws std::bad_weak_ptr unless a shared_ptr already owns the object, so
    // the data source has to be created through one.
    const auto self = shared_from_this();
    auto entry = m_prefs->deviceUuid();
    const auto stored = entry.read();
    // An empty stored value counts as missing. The fresh id is stored before it is returned, so a
    // failed write throws instead of handing out an id that the next call would not find.
    if (stored && !stored->isEmpty())
        co_return *stored;
    const QString fresh = QUuid::createUuid().toString(QUuid::WithoutBraces);
    store(entry.set(fresh), entry.key());
    co_return fresh;
}

QCoro::Task<std::vector<TenantEntity>> AppSessionLocalDataSource::listTenants()
{
    const auto self = shared_from_this();
    const std::vector<TenantRow> rows = co_await m_rows->tenants();
    std::vector<TenantEntity> out;
    for (const auto& r : rows)
        out.push_back(tenantRowToEntity(r));
    co_return out;
}

void AppSessionLocalDataSource::setActiveTenantId(const QString& tenantId)
{
    store(m_prefs->activeTenantId().set(tenantId), m_prefs->activeTenantId().key());
}

// Collects rows and entries into locals, repairs a broken binding and the setup flag, and corrects
// the locals together with the storage, so that the snapshot matches what was just written.
// Without a user row the result is a null pointer and no repair is made.
QCoro::Task<SnapshotPtr> AppSessionLocalDataSource::readSnapshot()
{
    const auto self = shared_from_this();
    const std::optional<UserInfo> userRow = co_await m_rows->user();
    if (!userRow)
        co_return SnapshotPtr{};
    // A missing or unknown mode name counts as unClaimed.
    DeviceMode mode = deviceModeFromName(m_prefs->deviceMode().read()).value_or(DeviceMode::unClaimed);
    std::vector<TenantEntity> tenants = co_await listTenants();

    std::optional<TenantEntity> active = chooseActive(tenants, m_prefs->activeTenantId().read());

    const std::optional<LocationEntity> locationRow = co_await m_rows->location();
    std::optional<LocationEntity> location = locationRow;
    const QString uuid = co_await getOrCreateDeviceUuid();
    std::optional<QString> deviceName = m_prefs->deviceName().read();
    std::optional<QString> deviceId = m_prefs->deviceId().read();
    std::optional<QString> locationToken = co_await m_prefs->locationToken().read();

    // A binding that lost its location token cannot work: undo it.
    const bool bound = mode == DeviceMode::locationPersonal || mode == DeviceMode::store;
    if (bound && (!locationToken || locationToken->isEmpty())) {
        // The mode entry is changed only after the location, token and device entries are gone. If
        // a step before it throws, the mode still says bound and the token is still missing, so
        // the next read starts the undo again.
        SessionRowChange change;
        change.clearLocation = true;
        co_await m_rows->write(std::move(change));
        co_await m_prefs->locationToken().remove();
        store(m_prefs->deviceName().remove(), m_prefs->deviceName().key());
        store(m_prefs->deviceId().remove(), m_prefs->deviceId().key());
        // A locationPersonal computer falls back to personal mode, while a store computer loses
        // its mode entry and reads as unClaimed from then on.
        if (mode == DeviceMode::locationPersonal) {
            store(m_prefs->deviceMode().set(deviceModeName(DeviceMode::personal)), m_prefs->deviceMode().key());
            store(m_prefs->shouldShowModeChoiceAfterDeactivation().set(false),
                  m_prefs->shouldShowModeChoiceAfterDeactivation().key());
            mode = DeviceMode::personal;
        } else {
            store(m_prefs->deviceMode().remove(), m_prefs->deviceMode().key());
            mode = DeviceMode::unClaimed;
        }
        // These locals were filled before the undo; left alone, they would put the removed binding
        // into the snapshot.
        location.reset();
        deviceName.reset();
        deviceId.reset();
        locationToken.reset();
    }

    bool setupDone = m_prefs->hasCompletedInitialSetup().read().value_or(false);
    // An unset flag is worked out from the mode as it stands after the undo. Both bound modes
    // imply a finished setup; personal mode does so only when the active tenant has
    // changeDeviceLocation; unClaimed never does. An implied result is stored, so later reads find
    // the flag set.
    if (!setupDone) {
        bool implied = false;
        switch (mode) {
        case DeviceMode::store:
        case DeviceMode::locationPersonal:
            implied = true;
            break;
        case DeviceMode::personal:
            implied = active && active->hasPermission(KavPermission::changeDeviceLocation);
            break;
        case DeviceMode::unClaimed:
            break;
        }
        if (implied) {
            store(m_prefs->hasCompletedInitialSetup().set(true), m_prefs->hasCompletedInitialSetup().key());
            setupDone = true;
        }
    }

    auto snap = std::make_shared<AppSessionSnapshot>();
    snap->user = *userRow;
    // The active tenant is a copy and not a reference into this list, so moving the list leaves it
    // intact.
    snap->tenants = std::move(tenants);
    snap->activeTenant = std::move(active);
    snap->boundLocation = std::move(location);
    snap->hasCompletedInitialSetup = setupDone;
    // Read after the undo, which may just have stored false here.
    snap->shouldShowModeChoiceAfterDeactivation = m_prefs->shouldShowModeChoiceAfterDeactivation().read().value_or(false);
    snap->deviceMode = mode;
    snap->deviceName = std::move(deviceName);
    snap->deviceId = std::move(deviceId);
    snap->deviceUuid = uuid;
    snap->locationToken = std::move(locationToken);
    co_return snap;
}

QCoro::Task<DeviceBinding> AppSessionLocalDataSource::readDeviceBinding()
{
    const auto self = shared_from_this();
    DeviceBinding binding;
    binding.mode = deviceModeFromName(m_prefs->deviceMode().read()).value_or(DeviceMode::unClaimed);
    // An unclaimed computer reports no tenant, even if tenant rows exist.
    if (binding.mode == DeviceMode::unClaimed)
        co_return binding;
    // A sign-out keeps the tenant rows and the active tenant of a claimed computer.
    const std::vector<TenantEntity> tenants = co_await listTenants();
    binding.tenant = chooseActive(tenants, m_prefs->activeTenantId().read());
    co_return binding;
}

// Hands the user and the full tenant list to one write and leaves the active tenant id alone. If
// the new list lacks that id, chooseActive() falls back to the first tenant.
QCoro::Task<> AppSessionLocalDataSource::persistAuthenticatedUser(std::vector<TenantEntity> tenants, UserInfo user)
{
    const auto self = shared_from_this();
    SessionRowChange change;
    change.user = user;
    std::vector<TenantRow> rows;
    for (const auto& t : tenants)
        rows.push_back(tenantEntityToRow(t));
    change.tenants = std::move(rows);
    co_await m_rows->write(std::move(change));
}

QCoro::Task<> AppSessionLocalDataSource::upsertUser(TenantEntity tenant, UserInfo user)
{
    const auto self = shared_from_this();
    // Fills mutableTenant and leaves the tenants list unset, unlike persistAuthenticatedUser(),
    // which supplies the whole list.
    SessionRowChange change;
    change.mutableTenant = tenantEntityToRow(tenant);
    change.user = user;
    co_await m_rows->write(std::move(change));
}

QCoro::Task<> AppSessionLocalDataSource::persistLocationBinding(LocationBindingRecord b)
{
    const auto self = shared_from_this();
    SessionRowChange change;
    // Only a store binding brings its own user; a locationPersonal binding leaves the user out of
    // the change.
    if (b.isStoreMode)
        change.user = b.user;
    change.tenants = std::vector<TenantRow>{tenantEntityToRow(b.tenant)};
    // The clear and the new location travel in one change, so a single write carries the whole
    // replacement.
    change.clearLocation = true;
    change.location = withBinding(b.location, b.email, b.locationUserId);
    co_await m_rows->write(std::move(change));
    // The location token was stored by the binding flow beforehand.
    setActiveTenantId(b.tenant.id);
    // The mode is stored once the rows are written, so a row write that throws leaves the previous
    // mode in force.
    store(m_prefs->deviceMode().set(deviceModeName(b.isStoreMode ? DeviceMode::store : DeviceMode::locationPersonal)),
          m_prefs->deviceMode().key());
    store(m_prefs->deviceName().set(b.deviceName), m_prefs->deviceName().key());
    store(m_prefs->deviceId().set(b.deviceId), m_prefs->deviceId().key());
    store(m_prefs->hasCompletedInitialSetup().set(true), m_prefs->hasCompletedInitialSetup().key());
    store(m_prefs->shouldShowModeChoiceAfterDeactivation().set(false), m_prefs->shouldShowModeChoiceAfterDeactivation().key());
}

// Writes entries only: the tenant serves just for its id, and its row is not stored here. When
// markInitialSetupComplete is false the setup flag keeps its value and is not reset.
QCoro::Task<> AppSessionLocalDataSource::persistPersonalMode(bool markInitialSetupComplete, TenantEntity tenant)
{
    const auto self = shared_from_this();
    setActiveTenantId(tenant.id);
    store(m_prefs->deviceMode().set(deviceModeName(DeviceMode::personal)), m_prefs->deviceMode().key());
    if (markInitialSetupComplete)
        store(m_prefs->hasCompletedInitialSetup().set(true), m_prefs->hasCompletedInitialSetup().key());
    store(m_prefs->shouldShowModeChoiceAfterDeactivation().set(false), m_prefs->shouldShowModeChoiceAfterDeactivation().key());
    co_return;
}

// Drops the location binding but keeps the user, the tenant rows and the active tenant id. The
// mode changes after the token is removed, so if this stops in between, a bound mode without a
// token remains, which readSnapshot() undoes when a user row is present.
QCoro::Task<> AppSessionLocalDataSource::downgradeToPersonalMode()
{
    const auto self = shared_from_this();
    SessionRowChange change;
    change.clearLocation = true;
    co_await m_rows->write(std::move(change));
    co_await m_prefs->locationToken().remove();
    store(m_prefs->deviceName().remove(), m_prefs->deviceName().key());
    store(m_prefs->deviceId().remove(), m_prefs->deviceId().key());
    store(m_prefs->deviceMode().set(deviceModeName(DeviceMode::personal)), m_prefs->deviceMode().key());
    store(m_prefs->shouldShowModeChoiceAfterDeactivation().set(false), m_prefs->shouldShowModeChoiceAfterDeactivation().key());
}

// Empties the user, tenant and location rows first, then the entries listed in clearAll(). The
// device uuid and the setup flag are not among those, so they survive.
QCoro::Task<> AppSessionLocalDataSource::clearStateExceptPosOrders()
{
    const auto self = shared_from_this();
    SessionRowChange change;
    change.clearUser = true;
    change.clearTenants = true;
    change.clearLocation = true;
    co_await m_rows->write(std::move(change));
    co_await m_prefs->clearAll();
}

QCoro::Task<> AppSessionLocalDataSource::clearAllDeviceState()
{
    const auto self = shared_from_this();
    co_await clearStateExceptPosOrders();
    // Stored last, so a clear that throws does not raise the flag.
    store(m_prefs->shouldShowModeChoiceAfterDeactivation().set(true), m_prefs->shouldShowModeChoiceAfterDeactivation().key());
}

QCoro::Task<> AppSessionLocalDataSource::clearAuthenticatedState()
{
    const auto self = shared_from_this();
    // Read once, before anything is removed, because the mode steers both the row change and the
    // entries. UnClaimed loses the user, tenants, active tenant id and location token; personal
    // loses the user and location token but keeps its tenants; the two bound modes lose only the
    // user and the login entries.
    const DeviceMode mode = deviceModeFromName(m_prefs->deviceMode().read()).value_or(DeviceMode::unClaimed);
    SessionRowChange change;
    change.clearUser = true;
    if (mode == DeviceMode::unClaimed)
        change.clearTenants = true;
    co_await m_rows->write(std::move(change));
    co_await m_prefs->token().remove();
    store(m_prefs->isLoggedIn().remove(), m_prefs->isLoggedIn().key());
    // A bound computer keeps its binding and location token across sign-outs.
    if (mode != DeviceMode::locationPersonal && mode != DeviceMode::store)
        co_await m_prefs->locationToken().remove();
    if (mode == DeviceMode::unClaimed) {
        store(m_prefs->activeTenantId().remove(), m_prefs->activeTenantId().key());
        // This also drops an unknown mode name, since such a value was read as unClaimed.
        store(m_prefs->deviceMode().remove(), m_prefs->deviceMode().key());
    }
}

QCoro::Task<> AppSessionLocalDataSource::renameBoundDevice(QString deviceId, QString deviceName)
{
    const auto self = shared_from_this();
    // Checked before either entry is written, so a refused rename changes nothing.
    if (!m_prefs->activeTenantId().read())
        throw SessionError(QStringLiteral("renameBoundDevice: no active tenant \u2014 device is not bound"));
    store(m_prefs->deviceName().set(deviceName), m_prefs->deviceName().key());
    store(m_prefs->deviceId().set(deviceId), m_prefs->deviceId().key());
    co_return;
}

QCoro::Task<> AppSessionLocalDataSource::persistActiveTenantAccessProfile(PermissionsPayload payload)
{
    const auto self = shared_from_this();
    const std::vector<TenantRow> rows = co_await m_rows->tenants();
    // With no tenant rows there is nothing to attach the profile to, and chooseProfileTarget()
    // needs at least one.
    if (rows.empty())
        co_return;
    AccessProfileUpdate update;
    update.tenantId = chooseProfileTarget(rows, m_prefs->activeTenantId().read());
    // An answer without permissions is stored as an empty list, whereas a missing function type
    // leaves functionTypeJson at its default.
    update.permissions = payload.permissions.value_or(QStringList{});
    for (const auto& s : payload.solutions)
        update.solutions.append(s.toJson());
    if (payload.functionTypeOption)
        update.functionTypeJson = payload.functionTypeOption->toJsonText();
    SessionRowChange change;
    change.accessProfile = std::move(update);
    co_await m_rows->write(std::move(change));
}

Subscription AppSessionLocalDataSource::watchUser(std::function<void(const std::optional<UserInfo>&)> onValue)
{
    return m_rows->watchUser(std::move(onValue));
}

Subscription AppSessionLocalDataSource::watchTenants(std::function<void(const std::vector<TenantEntity>&)> onValue)
{
    // Converts the rows before each callback. The lambda captures a copy of onValue and not this,
    // so it does not rely on the data source still existing.
    return m_rows->watchTenants([onValue](const std::vector<TenantRow>& rows) {
        std::vector<TenantEntity> out;
        for (const auto& r : rows)
            out.push_back(tenantRowToEntity(r));
        onValue(out);
    });
}

Subscription AppSessionLocalDataSource::watchBoundLocation(std::function<void(const std::optional<LocationEntity>&)> onValue)
{
    return m_rows->watchLocation(std::move(onValue));
}

} // namespace tavrin::session
