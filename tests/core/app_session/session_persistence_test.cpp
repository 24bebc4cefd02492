/*
 * Checks how a session is written to and read back from its three places: database rows, the clear
 * preference file and the secure store. Store joins the real local data source, preferences and
 * repository over in-memory versions of these, with a fake REST client for the permission refresh.
 * Tests write through the repository or straight into the stores, then read a snapshot or look at
 * what is left. Reading is not passive: it can create the device id, undo a broken binding and
 * record that the setup is complete. The last test covers a read that is still waiting when its
 * owners let go.
 */
#include "core/app_session/data/app_session_repository_impl.h"
#include "core/app_session/data/session_mappers.h"
#include "core/storage/secure_store.h"
#include "support/fake_dio.h"
#include "support/session/session_fixtures.h"

#include <QFuture>
#include <QPromise>
#include <gtest/gtest.h>
#include <qcoro/qcorofuture.h>

using namespace tavrin;
using namespace tavrin::session;
using namespace tavrin::session::testing;
using tavrin::testing::FakeDio;
using tavrin::net::ApiRoute;

namespace {

// Members are initialized in the order they are declared, and later ones are built from earlier
// ones: the stores, then prefs, then local, then repo. Keep that order when adding one.
struct Store {
    std::shared_ptr<InMemoryPreferenceStore> prefsStore = std::make_shared<InMemoryPreferenceStore>();
    std::shared_ptr<InMemorySecureStore> secure = std::make_shared<InMemorySecureStore>();
    std::shared_ptr<InMemorySessionRows> rows = std::make_shared<InMemorySessionRows>();
    std::shared_ptr<AppSessionPrefs> prefs = std::make_shared<AppSessionPrefs>(prefsStore, secure);
    std::shared_ptr<AppSessionLocalDataSource> local = std::make_shared<AppSessionLocalDataSource>(rows, prefs);
    std::shared_ptr<FakeDio> rest = std::make_shared<FakeDio>();
    AppSessionRepositoryImpl repo{local, std::make_shared<AppSessionRemoteDataSourceImpl>(rest)};

    // Writes the tenants and the user as a sign-in would. No token and no active tenant id are
    // stored by it; tests that need them add them.
    void signedIn(std::vector<TenantEntity> tenants = {tenant(QStringLiteral("acme"))})
    {
        QCoro::waitFor(local->persistAuthenticatedUser(std::move(tenants), user()));
    }
    // Writes under the raw key, past the typed preference entries, so a test can plant values such
    // as unknown ids or a mode in the wrong letter case.
    void entry(const char* key, QJsonValue v) { ASSERT_TRUE(prefsStore->setValue(QString::fromLatin1(key), v)); }
    void secret(const char* key, const QString& v) { ASSERT_TRUE(QCoro::waitFor(secure->write(QString::fromLatin1(key), v))); }
    // Looks in the clear file only. A token in the secure store is found with hasSecret().
    [[nodiscard]] bool has(const char* key) const { return prefsStore->contains(QString::fromLatin1(key)); }
    [[nodiscard]] bool hasSecret(const char* key) const { return secure->contents().contains(QString::fromLatin1(key)); }
    SnapshotPtr read() { return QCoro::waitFor(local->readSnapshot()); }
    // Signs in as the usual user first, then binds the computer to location 3 with a separate
    // location user, 900. The location token is written last and separately, as
    // persistLocationBinding does not take it; without it the next read would undo the binding.
    void bind(DeviceMode mode)
    {
        signedIn();
        QCoro::waitFor(local->persistLocationBinding({QStringLiteral("dev-1"), QStringLiteral("Till 1"), mode == DeviceMode::store,
                                                      location(3), QStringLiteral("loc@acme.example"), 900,
                                                      tenant(QStringLiteral("acme")), user(900)}));
        secret("session.location_token", QStringLiteral("loc-tok"));
    }
};

} // namespace

// Signing out of a bound computer leaves a binding with the mode and tenant, which the next
// sign-in can use. On an unclaimed computer no tenant is kept.
TEST(SessionPersistence, ABoundComputerKeepsItsTenantAcrossASignOut)
{
    struct Case {
        std::optional<DeviceMode> bound; // none: signed in on an unclaimed computer
        DeviceMode mode;
        bool keepsTenant;
    };
    for (const auto& c : std::vector<Case>{{DeviceMode::locationPersonal, DeviceMode::locationPersonal, true},
                                           {DeviceMode::store, DeviceMode::store, true},
                                           {std::nullopt, DeviceMode::unClaimed, false}}) {
        SCOPED_TRACE(deviceModeName(c.mode).toStdString());
        Store s;
        if (c.bound)
            s.bind(*c.bound);
        else
            s.signedIn();
        QCoro::waitFor(s.local->clearAuthenticatedState());
        EXPECT_EQ(s.read(), nullptr); // nobody is signed in
        // The binding can be read although there is no user row, while a snapshot cannot.
        const DeviceBinding binding = QCoro::waitFor(s.repo.storedBinding()).value();
        EXPECT_EQ(binding.mode, c.mode);
        ASSERT_EQ(binding.tenant.has_value(), c.keepsTenant);
        if (c.keepsTenant) {
            EXPECT_EQ(binding.tenant->id, QStringLiteral("acme"));
        }
    }
}

// The user row decides whether there is a session. Without it a read gives null and creates no
// device id; with it even an empty tenant list gives a snapshot.
TEST(SessionPersistence, NoUserRowNoSnapshotAndNoDeviceUuid)
{
    Store s;
    EXPECT_EQ(s.read(), nullptr);
    EXPECT_FALSE(s.has("session.device_uuid"));
    // A user without tenants is a valid session: it has no active tenant and its mode is
    // unClaimed.
    s.signedIn({});
    const auto snap = s.read();
    ASSERT_TRUE(snap);
    EXPECT_TRUE(snap->tenants.empty());
    EXPECT_FALSE(snap->activeTenant);
    EXPECT_EQ(snap->deviceMode, DeviceMode::unClaimed);
    EXPECT_FALSE(snap->deviceUuid.isEmpty());
    EXPECT_EQ(s.read()->deviceUuid, snap->deviceUuid); // created once
    EXPECT_NE(s.read(), s.read());                       // every read is a new object
}

// An unknown active id makes the read use the first tenant, but the stored id is left as it was.
// Should that tenant come back later, the old choice would count again.
TEST(SessionPersistence, ActiveTenantFallsBackToTheFirstWithoutRewritingTheId)
{
    Store s;
    s.signedIn({tenant(QStringLiteral("acme")), tenant(QStringLiteral("beta"))});
    s.entry("session.active_tenant_id", QStringLiteral("ghost"));
    EXPECT_EQ(s.read()->activeTenant->id, QStringLiteral("acme"));
    EXPECT_EQ(s.prefs->activeTenantId().read(), QStringLiteral("ghost"));
    s.entry("session.active_tenant_id", QStringLiteral("beta"));
    const auto snap = s.read();
    ASSERT_TRUE(snap->activeTenant) << snap->toString().toStdString();
    EXPECT_EQ(snap->activeTenant->id, QStringLiteral("beta")) << snap->toString().toStdString();
}

// A bound mode needs its location token. When the token is gone, reading clears the binding from
// the snapshot and from storage: store falls back to unClaimed, locationPersonal to personal.
TEST(SessionPersistence, BindingWithoutLocationTokenIsUndoneOnRead)
{
    {
        Store s;
        s.bind(DeviceMode::store);
        s.secret("session.location_token", QString()); // empty counts as lost
        const auto snap = s.read();
        // Mode, location, name and id all go together, so no half of a binding stays behind in the
        // preferences or the rows.
        EXPECT_EQ(snap->deviceMode, DeviceMode::unClaimed);
        EXPECT_FALSE(snap->boundLocation);
        EXPECT_FALSE(snap->deviceName);
        EXPECT_FALSE(snap->deviceId);
        EXPECT_FALSE(snap->locationToken);
        EXPECT_FALSE(s.has("session.device_mode"));
        EXPECT_FALSE(s.has("session.device_name"));
        EXPECT_FALSE(s.has("session.device_id"));
        EXPECT_FALSE(s.rows->locationRow);
    }
    {
        Store s;
        s.bind(DeviceMode::locationPersonal);
        ASSERT_TRUE(QCoro::waitFor(s.secure->remove(QStringLiteral("session.location_token"))));
        // Set to true beforehand so that the false expected below shows that the downgrade wrote
        // it.
        s.entry("session.show_mode_choice_after_deactivation", true);
        const auto snap = s.read();
        EXPECT_EQ(snap->deviceMode, DeviceMode::personal);
        EXPECT_EQ(s.prefs->deviceMode().read(), QStringLiteral("personal"));
        EXPECT_EQ(s.prefs->shouldShowModeChoiceAfterDeactivation().read(), false);
        // Falling back to personal keeps the user's tenants; just the tie to the location is lost.
        EXPECT_EQ(snap->activeTenant->id, QStringLiteral("acme"));
        EXPECT_EQ(snap->tenants.size(), 1u);
    }
    {
        Store s; // a mode name in another letter case is no mode at all
        s.signedIn();
        s.entry("session.device_mode", QStringLiteral("Store"));
        EXPECT_EQ(s.read()->deviceMode, DeviceMode::unClaimed);
    }
}

// Personal mode counts as set up when the tenant carries the permission to change the device
// location. Without it, or on an unclaimed computer even with it, the setup is still open.
TEST(SessionPersistence, InitialSetupIsImpliedByTheMode)
{
    struct Case {
        const char* mode;
        QStringList permissions;
        bool expected;
    };
    const std::vector<Case> cases = {{"personal", {"change device location"}, true},
                                     {"personal", {}, false},
                                     {"unClaimed", {"change device location"}, false}};
    for (const auto& c : cases) {
        Store s;
        s.signedIn({tenant(QStringLiteral("acme"), c.permissions)});
        s.entry("session.device_mode", QString::fromLatin1(c.mode));
        EXPECT_EQ(s.read()->hasCompletedInitialSetup, c.expected) << c.mode;
        // The read also stores what it worked out. A missing entry counts as false, so a case that
        // expects false passes with nothing written.
        EXPECT_EQ(s.prefs->hasCompletedInitialSetup().read().value_or(false), c.expected);
    }
    // A bound computer counts as set up without that permission; its tenant has none.
    Store bound;
    bound.bind(DeviceMode::store);
    EXPECT_TRUE(bound.read()->hasCompletedInitialSetup);
}

// Each part of a tenant row is read by itself, so a column that cannot be parsed loses its own
// value and leaves the others alone.
TEST(SessionPersistence, TenantRowColumnsFallBackOneByOne)
{
    TenantRow row = tenantEntityToRow(tenant(QStringLiteral("acme")));
    row.role = QStringLiteral("Row role");
    row.employeId = QStringLiteral("E-row");
    // The JSON has no role, so the role comes from the row's own column. It does have an employee
    // number, so E-9 wins over the column's E-row.
    row.userJson = QStringLiteral(R"({"user_id": 12, "employee_id_number": "E-9"})");
    auto t = tenantRowToEntity(row);
    EXPECT_EQ(t.userId, 12);
    EXPECT_EQ(t.role, QStringLiteral("Row role"));
    EXPECT_EQ(t.employeId, QStringLiteral("E-9"));

    // A missing text and a user_id that is not a number both give 0 and not an error.
    row.userJson = QString();
    EXPECT_EQ(tenantRowToEntity(row).userId, 0);
    row.userJson = QStringLiteral(R"({"user_id": "x"})");
    EXPECT_EQ(tenantRowToEntity(row).userId, 0);

    row.permissionJson = QStringLiteral("not json");
    // An element that is not an object is skipped: of three entries the 5 is dropped and two
    // departments remain. The missing is_leader reads as false.
    row.departmentsJson = QStringLiteral(R"([{"id": 1, "name": "Ops"}, 5, {"id": 2, "name": "HR", "is_leader": true}])");
    row.solutionsJson = QStringLiteral(R"([{"id": 65}, {"name": {}}])");
    // The label is there but is not usable without a key, so there is no function type at all.
    row.functionTypeJson = QStringLiteral(R"({"label": {}})");
    t = tenantRowToEntity(row);
    EXPECT_TRUE(t.permissions.isEmpty());
    ASSERT_EQ(t.departments.size(), 2u);
    EXPECT_FALSE(t.departments[0].isLeader);
    EXPECT_TRUE(t.departments[1].isLeader);
    EXPECT_TRUE(t.solutions.empty()); // one bad element empties the list
    EXPECT_FALSE(t.functionType);

    struct LocCase {
        const char* json;
        bool present;
        bool active;
        QString code;
    };
    // A location is taken whole or not at all. A latitude given as text or a missing nameAr drops
    // it, while a missing isActive reads as true and a missing code stays empty.
    for (const auto& c : std::vector<LocCase>{
             {R"({"id": 3, "nameAr": "أ", "nameEn": "A", "latitude": "24.7"})", false, false, {}},
             {R"({"id": 3, "nameAr": "أ", "nameEn": "A"})", true, true, QString()},
             {R"({"id": 3, "nameAr": "أ", "nameEn": "A", "isActive": false, "code": "C1", "latitude": 24.7})", true, false, QStringLiteral("C1")},
             {R"({"id": 3, "nameEn": "A"})", false, false, {}}}) {
        row.locationJson = QString::fromUtf8(c.json);
        const auto l = tenantRowToEntity(row).location;
        ASSERT_EQ(l.has_value(), c.present) << c.json;
        if (l) {
            EXPECT_EQ(l->isActive, c.active);
            EXPECT_EQ(l->code, c.code);
            // A location read from a tenant row carries no location user; the binding tests find
            // that id in the separate location row.
            EXPECT_FALSE(l->locationUserId);
        }
    }

    // A full tenant survives the row form.
    auto full = tenant(QStringLiteral("acme"), {"view tasks"}, {65, 208},
                       FunctionTypeOption{QStringLiteral("cashier"), QJsonObject{{"en", "Cashier"}}, {}});
    full.role = QStringLiteral("Manager");
    full.employeId = QStringLiteral("E-1");
    full.departments = {{4, QStringLiteral("Ops"), true}};
    full.location = location(3);
    full.location->latitude = 24.7;
    EXPECT_EQ(tenantRowToEntity(tenantEntityToRow(full)), full);
}

// What a sign-out removes depends on the mode. The user always goes, but tenants, mode and active
// id stay on a store or personal computer so that the next sign-in finds them.
TEST(SessionPersistence, SignOutKeepsABindingAndClearsAnUnclaimedComputer)
{
    {
        Store s;
        s.bind(DeviceMode::store);
        // The binding does not write the user's token or login flag, so they are planted here for
        // the sign-out to remove.
        s.secret("session.token", QStringLiteral("user-tok"));
        s.entry("session.is_logged_in", true);
        QCoro::waitFor(s.repo.signOut());
        EXPECT_FALSE(s.rows->userRow);
        EXPECT_EQ(s.rows->tenantRows.size(), 1u);
        EXPECT_TRUE(s.rows->locationRow);
        EXPECT_FALSE(s.hasSecret("session.token"));
        EXPECT_FALSE(s.has("session.is_logged_in"));
        EXPECT_TRUE(s.hasSecret("session.location_token"));
        for (const char* k : {"session.device_mode", "session.device_id", "session.device_name", "session.active_tenant_id"})
            EXPECT_TRUE(s.has(k)) << k;
        EXPECT_EQ(s.read(), nullptr);
    }
    {
        Store s;
        s.signedIn();
        s.entry("session.active_tenant_id", QStringLiteral("acme"));
        // A location token without a binding is of no use, so on an unclaimed computer the
        // sign-out removes it as well.
        s.secret("session.location_token", QStringLiteral("stale"));
        QCoro::waitFor(s.repo.signOut());
        EXPECT_TRUE(s.rows->tenantRows.empty());
        EXPECT_FALSE(s.has("session.active_tenant_id"));
        EXPECT_FALSE(s.hasSecret("session.location_token"));
    }
    {
        Store s; // personal keeps its tenants and mode
        s.signedIn();
        QCoro::waitFor(s.local->persistPersonalMode(true, tenant(QStringLiteral("acme"))));
        QCoro::waitFor(s.repo.signOut());
        EXPECT_EQ(s.rows->tenantRows.size(), 1u);
        EXPECT_EQ(s.prefs->deviceMode().read(), QStringLiteral("personal"));
        EXPECT_EQ(s.prefs->activeTenantId().read(), QStringLiteral("acme"));
    }
}

// Unbinding goes further than a sign-out: rows, tokens, saved credentials, mode and active tenant
// all go. Three preferences remain, and the device id among them keeps its value.
TEST(SessionPersistence, UnbindingClearsAllButTheDeviceIdentityAndSetupFlags)
{
    Store s;
    s.bind(DeviceMode::store);
    s.secret("session.token", QStringLiteral("user-tok"));
    s.secret("session.saved_pass", QStringLiteral("pw"));
    s.entry("session.saved_email", QStringLiteral("a@b.co"));
    s.entry("session.is_logged_in", true);
    // This read comes before the unbinding because the device id is created by reading a snapshot;
    // without it there would be nothing to compare.
    const QString uuid = s.read()->deviceUuid;
    QCoro::waitFor(s.repo.unbindDevice());
    EXPECT_FALSE(s.rows->userRow);
    EXPECT_TRUE(s.rows->tenantRows.empty());
    EXPECT_FALSE(s.rows->locationRow);
    EXPECT_TRUE(s.secure->contents().isEmpty());
    // Compares the full list of keys, so a new preference that unbinding forgets to clear fails
    // here. It is sorted first, so the store's own order does not matter.
    QStringList left = s.prefsStore->keys();
    left.sort();
    EXPECT_EQ(left, (QStringList{QStringLiteral("session.device_uuid"), QStringLiteral("session.has_completed_initial_setup"),
                                 QStringLiteral("session.show_mode_choice_after_deactivation")}));
    // Set by the unbinding, so that the mode choice is shown afterwards.
    EXPECT_EQ(s.prefs->shouldShowModeChoiceAfterDeactivation().read(), true);
    EXPECT_EQ(s.prefs->deviceUuid().read(), uuid);
}

TEST(SessionPersistence, BindingStoresRowsAndEntries)
{
    Store s;
    s.bind(DeviceMode::locationPersonal);
    EXPECT_EQ(s.rows->userRow->id, 42); // a personal binding keeps the signed-in user
    ASSERT_TRUE(s.rows->locationRow);
    // The email and user id in the row are those of the location user given in the binding, not
    // those of the signed-in user.
    EXPECT_EQ(s.rows->locationRow->email, QStringLiteral("loc@acme.example"));
    EXPECT_EQ(s.rows->locationRow->locationUserId, 900);
    const auto snap = s.read();
    EXPECT_EQ(snap->deviceMode, DeviceMode::locationPersonal);
    EXPECT_EQ(snap->deviceId, QStringLiteral("dev-1"));
    EXPECT_EQ(snap->deviceName, QStringLiteral("Till 1"));
    EXPECT_EQ(snap->boundLocation->id, 3);
    EXPECT_EQ(snap->locationToken, QStringLiteral("loc-tok"));
    EXPECT_FALSE(s.has("session.location_token")); // never in the clear file

    // The downgrade drops the location, the device id and the location token together. Since a
    // read undoes a bound mode that has lost its token, the mode must change along with it.
    QCoro::waitFor(s.repo.downgradeToPersonalMode());
    const auto down = s.read();
    EXPECT_EQ(down->deviceMode, DeviceMode::personal);
    EXPECT_FALSE(down->boundLocation);
    EXPECT_FALSE(down->deviceId);
    EXPECT_FALSE(s.hasSecret("session.location_token"));
}

// Reading is what moves the token: it is found in the clear file, returned, written to the secure
// store and removed from the clear file.
TEST(SessionPersistence, TokensMoveFromTheClearFileToTheSecureStore)
{
    Store s;
    s.entry("session.token", QStringLiteral("legacy-token"));
    EXPECT_EQ(QCoro::waitFor(s.prefs->token().read()), QStringLiteral("legacy-token"));
    EXPECT_FALSE(s.has("session.token"));
    EXPECT_EQ(s.secure->contents().value(QStringLiteral("session.token")), QStringLiteral("legacy-token"));
}

TEST(SessionPersistence, RenameAndTenantSwitchRules)
{
    Store s;
    s.signedIn({tenant(QStringLiteral("acme")), tenant(QStringLiteral("beta"))});
    // Signing in stored no active tenant id, and rename goes by that stored id. It does not use
    // the fallback to the first tenant that a snapshot read has, so it fails and writes no name.
    EXPECT_EQ(failureCause(s.repo.renameBoundDevice(QStringLiteral("d"), QStringLiteral("n"))),
              QStringLiteral("renameBoundDevice: no active tenant \u2014 device is not bound"));
    EXPECT_FALSE(s.has("session.device_name"));
    EXPECT_EQ(failureCause(s.repo.switchActiveTenant(QStringLiteral("ghost"))),
              QStringLiteral("switchActiveTenant: tenant ghost is not in local storage"));
    EXPECT_FALSE(s.has("session.active_tenant_id"));
    QCoro::waitFor(s.repo.switchActiveTenant(QStringLiteral("beta")));
    // Switching to the tenant that is already active is allowed and changes nothing.
    QCoro::waitFor(s.repo.switchActiveTenant(QStringLiteral("beta")));
    EXPECT_EQ(s.prefs->activeTenantId().read(), QStringLiteral("beta"));
    // The same call that failed above works now, because the switch has stored an active tenant
    // id.
    QCoro::waitFor(s.repo.renameBoundDevice(QStringLiteral("dev-9"), QStringLiteral("Till 9")));
    EXPECT_EQ(s.read()->deviceName, QStringLiteral("Till 9"));
}

// The answer replaces the permissions, solutions and function type of one tenant row. A field
// missing from the answer is cleared, not kept: the old permission is gone even when no
// permissions were sent.
TEST(PermissionRefresh, AnswersUpdateOnlyTheActiveTenantRow)
{
    struct Case {
        QJsonValue body;
        QStringList permissions;
        std::size_t solutions;
        bool functionType;
    };
    const QJsonObject ft{{"key", "cashier"}, {"features", QJsonObject{{"pos_enabled", true}}}};
    // In the first row the 5 is dropped from the permissions. In the second, a solution without an
    // id empties the whole list, so 0 is expected although id 65 is fine. In the third, the 3 is
    // not an object and is skipped, which leaves 1, and an option without a key gives no function
    // type. An answer that is no object at all clears everything.
    const std::vector<Case> cases = {
        {QJsonObject{{"permissions", QJsonArray{"view tasks", 5}}}, {"view tasks"}, 0, false},
        {QJsonObject{{"permissions", QJsonArray{"scan codes"}}, {"solutions", QJsonArray{QJsonObject{{"id", 65}}, QJsonObject{{"name", "x"}}}},
                     {"function_type_option", ft}},
         {"scan codes"}, 0, true},
        {QJsonObject{{"solutions", QJsonArray{QJsonObject{{"id", 65}}, 3}}, {"function_type_option", QJsonObject{{"label", "x"}}}}, {}, 1, false},
        {QJsonValue(QJsonArray{}), {}, 0, false},
    };
    for (const auto& c : cases) {
        Store s;
        s.signedIn({tenant(QStringLiteral("acme"), {"old"}), tenant(QStringLiteral("beta"), {"old"})});
        // The active tenant is the second row, so an update that simply took the first would show
        // in the check on acme below.
        s.entry("session.active_tenant_id", QStringLiteral("beta"));
        s.rest->answer(ApiRoute::user_permissions_v2, c.body);
        QCoro::waitFor(s.repo.refreshUserPermissions());
        const auto beta = tenantRowToEntity(s.rows->tenantRows[1]);
        EXPECT_EQ(beta.permissions, c.permissions);
        EXPECT_EQ(beta.solutions.size(), c.solutions);
        EXPECT_EQ(beta.functionType.has_value(), c.functionType);
        if (c.functionType) { // stored with its keys in the order of the fields, not sorted
            EXPECT_EQ(s.rows->tenantRows[1].functionTypeJson, QStringLiteral(R"({"key":"cashier","label":{},"features":{"pos_enabled":true}})"));
        }
        EXPECT_EQ(tenantRowToEntity(s.rows->tenantRows[0]).permissions, QStringList{QStringLiteral("old")});
        // The request must go out without a location id added to it.
        EXPECT_FALSE(s.rest->last(ApiRoute::user_permissions_v2)->options.injectLocationId);
    }
    // With an active id that matches no tenant, the answer goes to the first one, the same
    // fallback a snapshot read uses.
    Store stale;
    stale.signedIn({tenant(QStringLiteral("acme"), {"old"})});
    stale.entry("session.active_tenant_id", QStringLiteral("gone"));
    stale.rest->answer(ApiRoute::user_permissions_v2, QJsonObject{{"permissions", QJsonArray{"scan codes"}}});
    QCoro::waitFor(stale.repo.refreshUserPermissions());
    EXPECT_EQ(tenantRowToEntity(stale.rows->tenantRows[0]).permissions, QStringList{QStringLiteral("scan codes")});

    // With no tenants stored the request is still sent, but there is no row to write to and none
    // is created.
    Store empty;
    empty.rest->answer(ApiRoute::user_permissions_v2, QJsonObject{{"permissions", QJsonArray{"scan codes"}}});
    QCoro::waitFor(empty.repo.refreshUserPermissions());
    EXPECT_EQ(empty.rest->requests.size(), 1u);
    EXPECT_TRUE(empty.rows->tenantRows.empty());

    // A failed request returns the failure to the caller and leaves the stored permissions as they
    // were.
    Store offline;
    offline.signedIn({tenant(QStringLiteral("acme"), {"old"})});
    offline.rest->refuse(ApiRoute::user_permissions_v2,
                         RestClientException::connection(getFailure(FailureStrings::INTERNET_CONNECTION_FAILUE), std::nullopt, {}));
    const auto refreshed = QCoro::waitFor(offline.repo.refreshUserPermissions());
    ASSERT_FALSE(refreshed);
    EXPECT_EQ(refreshed.error().icon, FailureIcon::NetworkCheck);
    EXPECT_EQ(tenantRowToEntity(offline.rows->tenantRows[0]).permissions, QStringList{QStringLiteral("old")});
}

namespace {

// Rows whose location read waits until the test lets it finish, as a read still on the
// database worker does while the app is torn down.
class GatedLocationRows final : public SessionRows {
public:
    // The promise is started here so that its future counts as running, and a read waits on it
    // until open() finishes it.
    explicit GatedLocationRows(std::shared_ptr<InMemorySessionRows> inner) : m_inner(std::move(inner)) { m_gate->start(); }
    void open() { m_gate->finish(); }

    QCoro::Task<std::optional<UserInfo>> user() override { return m_inner->user(); }
    QCoro::Task<std::vector<TenantRow>> tenants() override { return m_inner->tenants(); }
    QCoro::Task<std::optional<LocationEntity>> location() override
    {
        // Both are copied into the coroutine's own frame before it waits. After the wait nothing
        // is read through this object, so the read can finish even if the rows object has gone
        // meanwhile.
        const std::shared_ptr<InMemorySessionRows> inner = m_inner;
        QFuture<void> gate = m_gate->future();
        co_await gate;
        co_return std::optional<LocationEntity>(inner->locationRow);
    }
    QCoro::Task<> write(SessionRowChange change) override { return m_inner->write(std::move(change)); }
    Subscription watchUser(std::function<void(const std::optional<UserInfo>&)> f) override { return m_inner->watchUser(std::move(f)); }
    Subscription watchTenants(std::function<void(const std::vector<TenantRow>&)> f) override
    {
        return m_inner->watchTenants(std::move(f));
    }
    Subscription watchLocation(std::function<void(const std::optional<LocationEntity>&)> f) override
    {
        return m_inner->watchLocation(std::move(f));
    }

private:
    std::shared_ptr<InMemorySessionRows> m_inner;
    std::shared_ptr<QPromise<void>> m_gate = std::make_shared<QPromise<void>>();
};

} // namespace

// Whoever started a read may be gone before the rows answer. The read must itself keep the data
// source and its preferences alive until it ends, and must let go of them then.
TEST(SessionPersistence, ASnapshotReadInFlightOutlivesTheDataSource)
{
    auto prefsStore = std::make_shared<InMemoryPreferenceStore>();
    auto inner = std::make_shared<InMemorySessionRows>();
    inner->userRow = user();
    inner->tenantRows = {tenantEntityToRow(tenant(QStringLiteral("acme")))};
    // Planted so that the read finds a known id and does not create one of its own.
    ASSERT_TRUE(prefsStore->setValue(QStringLiteral("session.device_uuid"), QStringLiteral("uuid-1")));
    auto gated = std::make_shared<GatedLocationRows>(inner);
    auto prefs = std::make_shared<AppSessionPrefs>(prefsStore, std::make_shared<InMemorySecureStore>());
    auto local = std::make_shared<AppSessionLocalDataSource>(gated, prefs);
    // Weak pointers watch the two objects without keeping them alive, so they show whether the
    // read alone holds them.
    const std::weak_ptr<AppSessionPrefs> prefsSeen = prefs;
    const std::weak_ptr<AppSessionLocalDataSource> localSeen = local;

    QCoro::Task<SnapshotPtr> reading = local->readSnapshot();
    ASSERT_FALSE(reading.isReady()) << "the read waits on the location row";
    // The app goes: every owner but the read lets go.
    local.reset();
    prefs.reset();
    if (prefsSeen.expired() || localSeen.expired()) {
        // Never opened: the read would resume on destroyed entries.
        static std::shared_ptr<GatedLocationRows> keptShut;
        // Destroying an unfinished QPromise cancels and finishes its future, which would wake the
        // read. The static keeps the gate shut until the process ends.
        keptShut = gated;
        FAIL() << "the read in flight does not hold the data source and its entries";
    }

    gated->open();
    // The task is moved in, so its frame is gone once the wait returns. The checks for expired
    // pointers below depend on that, because the frame holds the last references.
    const SnapshotPtr snap = QCoro::waitFor(std::move(reading));
    ASSERT_TRUE(snap);
    EXPECT_EQ(snap->deviceUuid, QStringLiteral("uuid-1"));
    EXPECT_EQ(snap->user.id, user().id);
    EXPECT_TRUE(localSeen.expired()) << "nothing is kept once the read is done";
    EXPECT_TRUE(prefsSeen.expired());
}
