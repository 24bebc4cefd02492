/*
 * Builds database files as they stood at older schema versions, opens them with the current
 * database code and checks the schema, the carried rows, the session entries and the migration
 * reports. Fixtures start from a hand-written version-2 layout and climb through the real
 * migration steps on a worker thread, with rows seeded at stops on the way. Fixture steps and the
 * later open share the same in-memory stores, so entries written by one are seen by the other. The
 * tests close `db` before they touch the file directly, and the next open() starts whatever
 * upgrade is due.
 */
#include "database_test_support.h"

#include "core/error_tracking/sentry_client.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <QRegularExpression>

#include <thread>

namespace tavrin::db::testing {
namespace {

// The layout of a version-2 file, as the later steps read it.
const char* kVersion2Layout = R"(
CREATE TABLE tenant (id TEXT NOT NULL PRIMARY KEY, domain TEXT, company_name_ar TEXT, company_name_en TEXT,
  company_domain TEXT, telephone_no TEXT, secondary_color TEXT, primary_color TEXT, gradient_start_color TEXT,
  gradient_end_color TEXT, logo_ar_path TEXT, logo_ar_local_path TEXT, logo_square_path TEXT,
  logo_square_local_path TEXT, logo_en_path TEXT, logo_en_local_path TEXT);
CREATE TABLE user (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL, name TEXT NOT NULL, email TEXT,
  phone_number TEXT, active_tenant TEXT, token TEXT, is_location_user INTEGER NOT NULL DEFAULT 0);
CREATE TABLE location (id INTEGER NOT NULL PRIMARY KEY DEFAULT 1, location_id INTEGER NOT NULL, name_ar TEXT NOT NULL,
  name_en TEXT NOT NULL, store_code TEXT, telephone TEXT, city_id INTEGER, latitude REAL, longitude REAL,
  district_id INTEGER, street_id INTEGER, is_active INTEGER NOT NULL, type TEXT, code TEXT NOT NULL, location_token TEXT);
CREATE TABLE permision (id INTEGER PRIMARY KEY, name TEXT);
INSERT INTO tenant (id, domain, company_name_ar, company_name_en, company_domain, secondary_color, primary_color,
  gradient_start_color, gradient_end_color, logo_square_path) VALUES ('t0', 'd', 'ع', 'Old', 'cd', '#1', '#2', '#3', '#4', 'l');
INSERT INTO user (user_id, name, active_tenant, token, is_location_user) VALUES (3, 'Store login', 't0', 'loc-token', 1);
INSERT INTO user (user_id, name, active_tenant, token, is_location_user) VALUES (4, 'Person', 't0', 'user-token', 0);
INSERT INTO location (location_id, name_ar, name_en, is_active, code) VALUES (30, 'م', 'Main', 1, 'M1');
INSERT INTO permision (name) VALUES ('x');
PRAGMA user_version = 2;
)";

// An orders table from before step 12 and before the QR column: the current columns
// without uuid and pos_order_qr_code.
QString legacyOrdersLayout()
{
    // The definitions come from the current table info, so a column added to OrdersTable later
    // also turns up in this old layout unless its name is excluded here. The DROP has no IF
    // EXISTS: the file must already have an orders table, as the fixtures at version 10 do.
    QStringList defs;
    for (const auto& c : OrdersTable::info().columns())
        if (c.sqlName != QLatin1String("uuid") && c.sqlName != QLatin1String("pos_order_qr_code"))
            defs << OrdersTable::info().columnDefinition(c);
    return QStringLiteral("DROP TABLE orders; CREATE TABLE orders (") + defs.join(QStringLiteral(", ")) + QStringLiteral(");");
}

// Leaves `db` empty after SetUp. A test first writes the file through buildFixture() and sql(),
// then calls open() itself; opening earlier would create a file at the current version and leave
// nothing to upgrade.
class MigrationsTest : public DatabaseTest {
protected:
    void SetUp() override {} // the database opens once the fixture file is written

    // Has to name the file that AppDatabase opens in its directory. With another name the fixture
    // would be ignored and open() would start from a new file.
    QString path() const { return QDir(dir.path()).filePath(QStringLiteral("db.sqlite")); }

    // Runs `work` on a worker thread with a connection to the fixture file, the way the
    // database's worker runs the steps (the preference steps reach the stores on this thread).
    void onFile(const std::function<void(Executor&, MigrationManager&)>& work)
    {
        // The fixture's own steps report nowhere; the stores are the ones the test opens with.
        AppDatabase services(helperDir.path(), DatabaseServices{secure, prefs, nullptr, nullptr});
        // This thread must stay free while the worker runs, because the preference steps need it.
        // Joining straight away would block it and leave such a step waiting, so the join comes
        // only after `done` is set.
        std::atomic<bool> done = false;
        std::exception_ptr error;
        std::thread worker([&] {
            // An exception that left the thread function would end the whole process, so it is
            // stored and thrown again on the calling thread. The connection lives inside the try
            // block and is closed before `done` is set, so the caller can open the file as soon as
            // this helper returns.
            try {
                Executor ex(std::make_unique<SQLite::Database>(path().toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE));
                MigrationManager manager(services);
                work(ex, manager);
            } catch (...) {
                error = std::current_exception();
            }
            done = true;
        });
        ASSERT_TRUE(tavrin::testing::waitUntil([&] { return done.load(); }, 20000));
        worker.join();
        if (error)
            std::rethrow_exception(error);
    }
    void upgradeFixture(qint64 from, qint64 to)
    {
        // Calls the steps directly instead of opening the database, so the test's reporter gets no
        // breadcrumb from building a fixture and the tests can count those of the real open.
        onFile([&](Executor& ex, MigrationManager& m) { m.upgrade(ex, from, to); });
    }
    void sql(const QString& script)
    {
        onFile([&](Executor& ex, MigrationManager&) { ex.executeScript(script); });
    }

    // Builds a file at `version` from the version-2 layout with the steps, seeding rows at 6, 12 and 17.
    void buildFixture(int version)
    {
        // The script sets user_version to 2 itself; from there on the steps move the stored
        // version.
        sql(QString::fromUtf8(kVersion2Layout));
        if (version <= 3) {
            if (version == 3)
                upgradeFixture(2, 3);
            return;
        }
        // Each stretch stops at the wanted version or at the next seed point, whichever is lower.
        // For version 8 this runs 2 to 6, seeds the rows below, runs 6 to 8 and returns.
        upgradeFixture(2, std::min(version, 6));
        if (version < 6)
            return;
        // The rows of the version-2 script do not survive the way to 6, so the tenant, user and
        // location that the tests expect to find after the upgrade are put in here.
        sql(QStringLiteral(
            "INSERT INTO tenant (tenant_id, domain, company_name_ar, company_name_en, company_domain, telephone_no, secondary_color, "
            "primary_color, gradient_start_color, gradient_end_color, logo_square_path, device_id, device_name, is_user_device) "
            "VALUES ('t1', 'shop', 'متجر', 'Shop', 'shop.example', '011', '#a', '#b', '#c', '#d', NULL, 'dev-1', 'Till 1', 0);"
            "INSERT INTO user (user_id, name, email, token) VALUES (7, 'Sara', 's@x', 'user-token');"
            "INSERT INTO location (id, location_id, name_ar, name_en, is_active, code, latitude, location_token, email, location_user_id) "
            "VALUES (1, 30, 'م', 'Main', 1, 'M1', 24.5, 'loc-token', 'loc@x', 99);"));
        if (version == 6)
            return;
        // Files at 10 or 11 end in this block. For 12 and above the stretch stops at 10, where the
        // orders table is replaced before steps 11 and 12 run on it.
        upgradeFixture(6, std::min(version, 10));
        if (version < 12) {
            if (version > 10)
                upgradeFixture(10, version);
            return;
        }
        // An orders table of before step 11, with a sale that has no uuid yet.
        sql(legacyOrdersLayout() + QStringLiteral(" INSERT INTO orders (id, status, pos_session_id, total_price) VALUES (-1, 'completed', 4, 12.5);"));
        // The sale is in place before step 12 and has no uuid, so the finished file shows whether
        // the upgrade gave it one.
        upgradeFixture(10, 11);
        // Written between steps 11 and 12, so the value has to come through all the later steps;
        // the test reads `QR1` back at the end.
        sql(QStringLiteral("UPDATE orders SET qr_code_data = 'QR1' WHERE id = -1;"));
        upgradeFixture(11, 12);
        // The rows refer to each other by id: the line, the tender and the outbox entry belong to
        // order -1, and session 4 is the one that order names. Customer -1 is linked to no order.
        sql(QStringLiteral(
            "INSERT INTO customers (id, uuid, global_id, full_name, phone_number) VALUES (-1, 'cu-1', 'local-pos-1', 'Nora', '05');"
            "INSERT INTO items (id, name, barcode) VALUES (1, 'Tea', '111');"
            "INSERT INTO order_items (order_id, item_id, quantity) VALUES (-1, 1, 2);"
            "INSERT INTO order_tenders (order_id, method, amount, status) VALUES (-1, 'Cash', 12.5, 'idle');"
            "INSERT INTO outbox_ops (type, entity_id, operation, payload_json, idempotency_key, priority) "
            "VALUES ('order', '-1', 'create', '{}', 'k-1', 20);"
            "INSERT INTO pos_sessions (id, opened_at, status) VALUES (4, 0, 'open');"));
        if (version == 12)
            return;
        // The rows added next need the tender's meta column and the session's
        // personal_access_token, so they are seeded only for fixtures that reach 17.
        upgradeFixture(12, std::min(version, 17));
        if (version >= 17)
            sql(QStringLiteral("INSERT INTO order_tenders (order_id, method, amount, status, meta) VALUES (-1, 'Card', 1, 'approved', '{}');"
                               "UPDATE pos_sessions SET personal_access_token = 'old-token' WHERE id = 4;"));
        if (version == 17)
            return;
        // A second tenant joins at 21, too late for the steps up to there. Fixtures from 21 on
        // therefore end with two tenants, and the test checks that the second one's departments
        // read `[]`.
        upgradeFixture(17, std::min(version, 21));
        if (version >= 21)
            sql(QStringLiteral("INSERT INTO tenant (tenant_id, domain, company_name_ar, company_name_en, company_domain, secondary_color, "
                               "primary_color, gradient_start_color, gradient_end_color, logo_square_path, departments_json) "
                               "VALUES ('t2', 'd2', 'ب', 'Second', 'cd2', '#1', '#2', '#3', '#4', 'sq2', '');"));
        if (version == 21)
            return;
        upgradeFixture(21, version);
        // Inserted after the steps have run, so a fixture at 28 holds two users. Both are still
        // there after the final open only if the rebuild does not run again.
        sql(QStringLiteral("INSERT INTO user (user_id, name) VALUES (8, 'Later');")); // the user rebuild keeps one row
    }

    qint64 storedVersion()
    {
        // Reads the number over a plain connection, so asking for it does not start an upgrade as
        // open() would. A result of -1 means that the read never took place.
        qint64 v = -1;
        onFile([&](Executor& ex, MigrationManager&) { v = ex.userVersion(); });
        return v;
    }

    void expectCurrentSchema()
    {
        // Compares column names only, not their types or defaults. Both lists are sorted because
        // an upgraded table may have its columns in another order than the table info.
        for (const TableInfo* t : AppDatabase::allSchemaEntities()) {
            QStringList expected;
            for (const auto& c : t->columns())
                expected << c.sqlName;
            QStringList actual;
            for (const auto& r : rows(QStringLiteral("PRAGMA table_info('%1')").arg(t->actualTableName())))
                actual << readText(r.value(QStringLiteral("name")));
            std::sort(expected.begin(), expected.end());
            std::sort(actual.begin(), actual.end());
            EXPECT_EQ(actual, expected) << t->actualTableName().toStdString();
        }
        // The current version is written out here and in the breadcrumb texts and failure contexts
        // below, so a new migration step means raising 29 in all those places.
        EXPECT_EQ(readInteger(rows(QStringLiteral("PRAGMA user_version")).front().first()), 29);
        // count() puts its argument straight after FROM, so a WHERE clause can be passed along
        // with the table name. None of these working or retired tables may remain.
        EXPECT_EQ(count(QStringLiteral("sqlite_master WHERE name IN ('tenant_old', 'user_old', 'location_old', 'permision', 'item_quantities')")), 0);
    }

    // Gives the helper AppDatabase in onFile() a directory of its own, so that it does not open
    // the fixture file and upgrade it before the work has run.
    QTemporaryDir helperDir;
};

// Runs its test once for each start version in the list below, each time with a new fixture object
// and so with its own directory and stores.
class MigrationFixtureTest : public MigrationsTest, public ::testing::WithParamInterface<int> {};

// What is checked grows with the start version: below 6 only the clearing of the session, from 6
// the tenant, user and location, from 12 the sale and its rows, from 17 the session token and from
// 21 the second tenant.
TEST_P(MigrationFixtureTest, AnOlderFileReachesVersion29WithItsRowsCarried)
{
    const int version = GetParam();
    buildFixture(version);
    // Makes sure the fixture really is at the start version; otherwise the test could pass on a
    // file that skipped the steps in question.
    ASSERT_EQ(storedVersion(), version);
    // These entries are set after the fixture steps and before open(), so only the upgrade under
    // test can move or remove them.
    ASSERT_TRUE(secure->write(QStringLiteral("token"), QStringLiteral("legacy")).isReady()); // in-memory: done at once
    ASSERT_TRUE(secure->write(QStringLiteral("session.location_token"), QStringLiteral("lt")).isReady());
    ASSERT_TRUE(prefs->stringEntry(QStringLiteral("session.device_name")).set(QStringLiteral("Old till")));
    open();
    expectCurrentSchema();
    // The whole upgrade leaves one breadcrumb, not one for each step: a file at 6 reports `v6 →
    // v29`.
    EXPECT_EQ(reporter->breadcrumbs.size(), 1);
    EXPECT_EQ(reporter->breadcrumbs.value(0), QStringLiteral("db.migration|DB migration starting: v%1 \u2192 v29").arg(version));
    EXPECT_TRUE(reporter->errors.isEmpty());

    const auto tenants = *await(db->tenantDao().list());
    const auto user = *await(db->userDao().get());
    const auto location = *await(db->locationDao().get());
    if (version < 6) {
        // Step 6 clears the stored session of files at version 5 or below.
        EXPECT_TRUE(tenants.empty());
        EXPECT_FALSE(user.has_value());
        EXPECT_FALSE(location.has_value());
        // ... and its session entries, secure ones included.
        EXPECT_FALSE(secure->contents().contains(QStringLiteral("session.location_token")));
        EXPECT_FALSE(prefs->stringEntry(QStringLiteral("session.device_name")).read().has_value());
        return;
    }
    ASSERT_FALSE(tenants.empty());
    const TenantData& t1 = tenants.front();
    // Of the versions run here this covers 6, 12 and 17. The JSON is made from the seeded location
    // row: is_active 1 becomes true, latitude stays 24.5, and columns without a value appear as
    // null. The location's token and e-mail are not part of it.
    if (version < 19) {
        EXPECT_EQ(t1.tenantId, QStringLiteral("t1"));
        EXPECT_EQ(t1.companyTelephone, QStringLiteral("011"));
        EXPECT_EQ(t1.logoSquarePath, QString());
        EXPECT_EQ(t1.deviceId, QStringLiteral("dev-1"));
        EXPECT_FALSE(t1.isUserDevice);
        EXPECT_EQ(t1.locationJson,
                  QStringLiteral("{\"id\":30,\"nameAr\":\"م\",\"nameEn\":\"Main\",\"storeCode\":null,\"telephone\":null,\"cityId\":null,"
                                 "\"latitude\":24.5,\"longitude\":null,\"districtId\":null,\"streetId\":null,\"isActive\":true,"
                                 "\"type\":null,\"code\":\"M1\",\"addressText\":null}"));
        EXPECT_EQ(t1.departmentsJson, QStringLiteral("[]"));
    }
    // Only fixtures from 21 on were given the second tenant.
    EXPECT_EQ(tenants.size(), version >= 21 ? 2u : 1u);
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(user->userId, 7);
    EXPECT_EQ(user->email, QStringLiteral("s@x"));
    ASSERT_TRUE(location.has_value());
    EXPECT_EQ(location->locationId, 30);
    EXPECT_EQ(location->email, QStringLiteral("loc@x"));
    EXPECT_EQ(location->locationUserId, 99);

    if (version == 6) {
        // The session preferences came from the tenant row and the legacy keys.
        EXPECT_EQ(prefs->stringEntry(QStringLiteral("session.active_tenant_id")).read(), QStringLiteral("t1"));
        EXPECT_EQ(prefs->stringEntry(QStringLiteral("session.device_mode")).read(), QStringLiteral("store"));
        EXPECT_EQ(prefs->stringEntry(QStringLiteral("session.device_name")).read(), QStringLiteral("Till 1"));
        // A store-mode device keeps no user token (step 23); the legacy keys are gone (step 22).
        EXPECT_FALSE(secure->contents().contains(QStringLiteral("session.token")));
        EXPECT_FALSE(secure->contents().contains(QStringLiteral("token")));
        EXPECT_EQ(prefs->boolEntry(QStringLiteral("session.is_logged_in")).read(), false);
    }
    if (version < 12)
        return;
    const auto order = await(db->run<std::optional<OrderWithCustomer>>([](Executor& ex) { return OrdersDao::orderWithCustomer(ex, -1); }));
    ASSERT_TRUE(order && order->has_value());
    const Order& o = (*order)->order;
    // Accepts a random, version-4 uuid in lower case: the third group starts with 4 and the fourth
    // with 8, 9, a or b.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"))
                    .match(o.uuid).hasMatch())
        << o.uuid.toStdString();
    EXPECT_EQ(o.qrCodeData, QStringLiteral("QR1"));
    EXPECT_EQ(o.totalPrice, 12.5);
    // Order -1 and customer -1 share a number, but the sale names no customer, so the lookup must
    // not pair them.
    EXPECT_EQ((*order)->customer.has_value(), false);
    EXPECT_EQ(count(QStringLiteral("customers WHERE id = -1")), 1);
    EXPECT_EQ(count(QStringLiteral("order_items WHERE order_id = -1")), 1);
    EXPECT_EQ(count(QStringLiteral("outbox_ops WHERE priority = 20")), 1);
    EXPECT_EQ(count(QStringLiteral("sqlite_master WHERE name IN ('idx_orders_uuid', 'idx_customers_uuid')")), 2);
    // Session 4 has at least the cash tender of 12.5, so its totals must differ from a default
    // TenderTotals.
    EXPECT_EQ(*await(db->ordersDao().getTenderTotalsByMethod(4)) == TenderTotals{}, false);
    if (version >= 17) {
        EXPECT_EQ(count(QStringLiteral("order_tenders WHERE meta = '{}'")), 1);
        const auto session = *await(db->sessionDao().getActiveSession());
        ASSERT_TRUE(session.has_value());
        EXPECT_EQ(session->personalAccessToken, QStringLiteral("old-token"));
    }
    if (version >= 21) {
        // Relies on the list giving `t1` before `t2`.
        EXPECT_EQ(tenants[1].tenantId, QStringLiteral("t2"));
        EXPECT_EQ(tenants[1].departmentsJson, QStringLiteral("[]"));
    }
    if (version == 28) {
        EXPECT_EQ(count(QStringLiteral("\"user\"")), 2); // step 29 alone ran; no rebuild
    }
}

// 2 and 3 lie below the step that clears the session, 6, 12, 17 and 21 are the points where
// buildFixture() seeds rows, and 28 is one step short of the current version. buildFixture()
// cannot build 18, 19 or 20 by itself.
INSTANTIATE_TEST_SUITE_P(Versions, MigrationFixtureTest, ::testing::Values(2, 3, 6, 12, 17, 21, 28));

TEST_F(MigrationsTest, SessionEntriesComeFromLegacyKeysOnlyWhileUnset)
{
    // An expectation of nullopt means that the entry must be absent after the upgrade, not merely
    // blank.
    struct Case {
        const char* name;
        QHash<QString, QString> legacy;   // secure store before the upgrade
        QHash<QString, QString> modeAndToken; // "mode" and "session.token" before the upgrade
        std::optional<QString> token;     // session.token afterwards
        std::optional<bool> loggedIn;     // session.is_logged_in afterwards
        std::optional<QString> email;     // session.saved_email afterwards
    };
    // Only a legacy login of `true` sets the logged-in entry; `yes` leaves it unset. When the user
    // token is dropped for a location-personal device, the entry becomes false.
    const std::vector<Case> cases{
        {"empty token, odd login, empty e-mail", {{"token", ""}, {"login", "yes"}, {"email", ""}}, {}, std::nullopt, std::nullopt, QString()},
        {"legacy values, no device mode", {{"token", "t"}, {"login", "true"}, {"email", "a@b"}}, {}, QStringLiteral("t"), true, QStringLiteral("a@b")},
        {"a location-personal device drops the user token", {}, {{"mode", "locationPersonal"}, {"session.token", "t"}}, std::nullopt, false, std::nullopt},
        {"a personal device keeps it", {}, {{"mode", "personal"}, {"session.token", "t"}}, QStringLiteral("t"), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir fresh;
        // After the swap `fresh` holds the previous directory and deletes it at the end of this
        // round. The database of the previous case must be closed by then, which the reset at the
        // end of the loop does.
        std::swap(dir, fresh); // each case on its own file
        // New stores keep the entries of one case out of the next. `prefs` is built again after
        // `prefStore` because it works on the store it was given.
        secure = std::make_shared<InMemorySecureStore>();
        prefStore = std::make_shared<InMemoryPreferenceStore>();
        prefs = std::make_shared<PreferencesDaoImpl>(prefStore);
        // Version 12 lies before steps 22 and 23, so both run during the open() below and meet the
        // entries set here.
        buildFixture(12);
        sql(QStringLiteral("UPDATE tenant SET device_id = NULL;")); // no tenant names a device mode
        for (auto it = c.legacy.begin(); it != c.legacy.end(); ++it)
            (void)secure->write(it.key(), it.value());
        if (c.modeAndToken.contains(QStringLiteral("mode")))
            (void)prefs->stringEntry(QStringLiteral("session.device_mode")).set(c.modeAndToken.value(QStringLiteral("mode")));
        if (c.modeAndToken.contains(QStringLiteral("session.token")))
            (void)secure->write(QStringLiteral("session.token"), c.modeAndToken.value(QStringLiteral("session.token")));
        open();
        // A failed upgrade shows up in a query's result, not in open(). Waiting for this one
        // ensures that the steps are done before the stores are read.
        ASSERT_TRUE(await(db->run<qint64>([](Executor& ex) { return ex.userVersion(); })));
        EXPECT_EQ(secure->contents().contains(QStringLiteral("session.token")) ? std::optional(secure->contents().value(QStringLiteral("session.token"))) : std::nullopt, c.token);
        EXPECT_EQ(prefs->boolEntry(QStringLiteral("session.is_logged_in")).read(), c.loggedIn);
        EXPECT_EQ(prefs->stringEntry(QStringLiteral("session.saved_email")).read(), c.email);
        for (const char* key : {"token", "login", "email"})
            EXPECT_FALSE(secure->contents().contains(QString::fromLatin1(key))) << key; // step 22 removed them
        db.reset();
    }
}

TEST_F(MigrationsTest, StockOfVersion8MovesIntoItems)
{
    // Item 1 starts with 1 and 1 of its own but has a stock row with 5 and 2, and item 2 has 7 and
    // 3 but no stock row. The figures differ so that the result shows which source counts: the
    // stock row wins, even where there is none.
    buildFixture(8);
    sql(QStringLiteral("INSERT INTO items (id, name, quantity, minimum_quantity) VALUES (1, 'Tea', 1, 1), (2, 'Cups', 7, 3);"
                       "INSERT INTO item_quantities (id, item_id, quantity, minimum_quantity) VALUES (1, 1, 5, 2);"));
    open();
    const auto items = run<std::vector<Item>>([](Executor& ex) {
        return ex.selectRows(QStringLiteral("SELECT * FROM items ORDER BY id"), {}, &ItemsTable::map);
    });
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(std::pair(items[0].quantity, items[0].minimumQuantity), std::pair(qint64(5), qint64(2)));
    EXPECT_EQ(std::pair(items[1].quantity, items[1].minimumQuantity), std::pair(qint64(0), qint64(0))); // no stock row: 0 and 0
    EXPECT_EQ(count(QStringLiteral("sqlite_master WHERE name = 'item_quantities'")), 0);
}

TEST_F(MigrationsTest, AFailingStepLeavesTheFileAtTheVersionBeforeIt)
{
    // Version 10 leaves two steps to tell apart: step 11 can succeed on this table and must be
    // kept, while step 12 fails and must be undone.
    buildFixture(10);
    // Two sales that share a uuid: step 12 fails at its unique index.
    sql(legacyOrdersLayout() + QStringLiteral(" ALTER TABLE orders ADD COLUMN uuid TEXT;"
                                              " INSERT INTO orders (id, status, uuid) VALUES (1, 'completed', 'same');"
                                              " INSERT INTO orders (id, status, uuid) VALUES (2, 'completed', 'same');"));
    open();
    auto r = await(db->run<qint64>([](Executor& ex) { return ex.userVersion(); }));
    ASSERT_FALSE(r);
    // The message must carry SQLite's own text for the broken constraint, not just a general
    // failure.
    EXPECT_NE(r.error().message.indexOf(QStringLiteral("UNIQUE")), -1);
    ASSERT_EQ(reporter->contexts.size(), 1);
    // from_version stays at the 10 found on opening although step 11 has gone through;
    // failed_at_version names the step that broke.
    EXPECT_EQ(reporter->contexts[0], (QMap<QString, qint64>{{"from_version", 10}, {"to_version", 29}, {"failed_at_version", 12}}));
    // Later statements fail with the same error instead of running on a half-open file.
    EXPECT_FALSE(await(db->run<qint64>([](Executor& ex) { return ex.userVersion(); })));
    // Closes the database before the file is read directly below.
    db.reset();

    EXPECT_EQ(storedVersion(), 11); // step 11 is kept, step 12 left nothing behind
    onFile([](Executor& ex, MigrationManager&) {
        EXPECT_TRUE(ex.tableColumns(QStringLiteral("orders")).contains(QStringLiteral("qr_code_data")));
        // Traces of step 12 to look for: any of them in the file would mean that the step was not
        // rolled back as a whole.
        EXPECT_FALSE(ex.tableExists(QStringLiteral("id_map")));
        EXPECT_EQ(ex.select(QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'idx_orders_uuid'")).size(), 0u);
    });

    // Once the data is mended the next start goes on from 11.
    sql(QStringLiteral("UPDATE orders SET uuid = 'other' WHERE id = 2;"));
    open();
    EXPECT_EQ(*await(db->run<qint64>([](Executor& ex) { return ex.userVersion(); })), 29);
    // last() is needed because the failed open already left a breadcrumb in the same reporter;
    // this one starts at v11, not v10.
    EXPECT_EQ(reporter->breadcrumbs.last(), QStringLiteral("db.migration|DB migration starting: v11 \u2192 v29"));
}

TEST_F(MigrationsTest, AFileAt29WithoutALookupIndexGetsItAtStart)
{
    // The first open creates a file at the current version. The stored user shows later that
    // adding the indexes left the data alone.
    open();
    ASSERT_TRUE(await(db->userDao().upsert(UserCompanion::insert(7, QStringLiteral("Sara")))));
    db.reset();
    sql(QStringLiteral("DROP INDEX idx_items_barcode; DROP INDEX idx_outbox_ops_due;"));
    open();
    // Two of the three indexes were dropped and one was left in place, so a count of 3 covers both
    // the repair and the index that already existed.
    EXPECT_EQ(count(QStringLiteral("sqlite_master WHERE type = 'index' AND name IN "
                                   "('idx_items_barcode', 'idx_category_items_item', 'idx_outbox_ops_due')")),
              3);
    EXPECT_TRUE(reporter->breadcrumbs.isEmpty()); // no step ran
    EXPECT_TRUE(await(db->userDao().get())->has_value());
}

TEST_F(MigrationsTest, TheLookupIndexesCommitWithTheLastStep)
{
    // Tables and indexes share one set of names in SQLite, so a table that takes an index's name
    // makes creating that index fail.
    buildFixture(28);
    // Something that makes one of the indexes impossible: the last step fails with it.
    sql(QStringLiteral("CREATE TABLE idx_outbox_ops_due (x);"));
    open();
    EXPECT_FALSE(await(db->run<qint64>([](Executor& ex) { return ex.userVersion(); })));
    ASSERT_EQ(reporter->contexts.size(), 1);
    EXPECT_EQ(reporter->contexts[0].value(QStringLiteral("failed_at_version")), 29);
    db.reset();
    EXPECT_EQ(storedVersion(), 28); // the step and its indexes went together
    onFile([](Executor& ex, MigrationManager&) {
        // Nothing stands in the way of this index by itself. Finding it here would mean that the
        // indexes are committed apart from the step.
        EXPECT_EQ(ex.select(QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'idx_items_barcode'")).size(), 0u);
    });
}

// Records the SQL that step 21 runs and looks for the query on the tenant table. It must appear
// when neither an active tenant nor a device mode is set, and must not when either one is.
TEST_F(MigrationsTest, Step21ReadsTheTenantTableOnlyForASessionWithoutTenantOrMode)
{
    struct Case {
        const char* name;
        const char* presetKey; // a session entry set before the upgrade, or none
        bool readsTenants;
    };
    for (const Case& c : {Case{"no tenant, no mode", nullptr, true}, Case{"an active tenant", "session.active_tenant_id", false},
                          Case{"a device mode", "session.device_mode", false}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir fresh;
        std::swap(dir, fresh);
        prefStore = std::make_shared<InMemoryPreferenceStore>();
        prefs = std::make_shared<PreferencesDaoImpl>(prefStore);
        buildFixture(17);
        // buildFixture() has no stop between 17 and 21, so the last stretch up to 20 is run here.
        upgradeFixture(17, 20);
        // Set only now, after the fixture steps, so that step 21 is the first to see it.
        if (c.presetKey) {
            ASSERT_TRUE(prefs->stringEntry(QString::fromLatin1(c.presetKey)).set(QStringLiteral("preset")));
        }
        QStringList statements;
        onFile([&](Executor& ex, MigrationManager& m) {
            // Calls back as each statement starts and hands over the address of `statements`, so
            // the trace has to be switched off before that list goes away.
            sqlite3_trace_v2(
                ex.database().getHandle(), SQLITE_TRACE_STMT,
                [](unsigned, void* out, void* statement, void*) {
                    // SQLite allocates this text for the caller, so it has to be released with
                    // sqlite3_free once it is copied.
                    char* text = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
                    *static_cast<QStringList*>(out) << QString::fromUtf8(text);
                    sqlite3_free(text);
                    return 0;
                },
                &statements);
            m.upgrade(ex, 20, 21);
            sqlite3_trace_v2(ex.database().getHandle(), 0, nullptr, nullptr);
        });
        // Matches the exact text of a whole statement. If the step's query is reworded, the two
        // cases that expect no read would pass regardless; the first case fails then and shows
        // that this string must follow.
        EXPECT_EQ(statements.contains(QStringLiteral("SELECT * FROM tenant")), c.readsTenants) << statements.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(storedVersion(), 21);
    }
}

TEST_F(MigrationsTest, TheUpgradeReachesErrorTrackingWithItsBreadcrumbAndTheMigrationContext)
{
    // The same failure as in the uuid test above, but reported through the real error-tracking
    // classes instead of the recording reporter.
    buildFixture(10);
    sql(legacyOrdersLayout() + QStringLiteral(" ALTER TABLE orders ADD COLUMN uuid TEXT;"
                                              " INSERT INTO orders (id, status, uuid) VALUES (1, 'completed', 'same');"
                                              " INSERT INTO orders (id, status, uuid) VALUES (2, 'completed', 'same');"));
    SystemClock time;
    SentryClient client(time);
    std::vector<SentryEvent> sent;
    client.init(SentryOptions{QStringLiteral("http://key@127.0.0.1:9/1"), QStringLiteral("test"), 0.0,
                              [&](SentryEvent e) -> std::optional<SentryEvent> {
                                  // Keeps the finished event for the checks below; the empty
                                  // result stops it from being sent.
                                  sent.push_back(std::move(e));
                                  return std::nullopt; // kept here, never posted
                              }});
    // Built here instead of through open(), because services() would supply the recording
    // reporter.
    db = std::make_unique<AppDatabase>(dir.path(), DatabaseServices{secure, prefs,
                                                                    std::make_shared<ErrorTrackingMigrationReporter>(client), nullptr});
    EXPECT_FALSE(await(db->run<qint64>([](Executor& ex) { return ex.userVersion(); })));
    // The report is not tied to the query's result and may arrive later, so the test waits for it.
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return !sent.empty(); }, 5000));
    ASSERT_FALSE(client.breadcrumbs().isEmpty());
    EXPECT_EQ(client.breadcrumbs().front().category, QStringLiteral("db.migration"));
    EXPECT_EQ(client.breadcrumbs().front().message, QStringLiteral("DB migration starting: v10 \u2192 v29"));
    const SentryEvent& event = sent.front();
    EXPECT_EQ(event.contexts.value(QStringLiteral("migration")).toObject(),
              (QJsonObject{{"from_version", 10}, {"to_version", 29}, {"failed_at_version", 12}}));
    ASSERT_EQ(event.exceptions.size(), 1);
    EXPECT_NE(event.exceptions.front().value.indexOf(QStringLiteral("UNIQUE")), -1);
    EXPECT_EQ(event.breadcrumbs.size(), 1); // the breadcrumb travels with the report
}

TEST_F(MigrationsTest, AFileAboveVersion29RunsNoStepAndIsStoredAt29)
{
    open();
    ASSERT_TRUE(await(db->userDao().upsert(UserCompanion::insert(7, QStringLiteral("Sara")))));
    db.reset();
    // Only the number is raised; the tables are still those this build knows. That is why this
    // file is accepted and set back to 29, unlike those in the next test.
    sql(QStringLiteral("PRAGMA user_version = 31;"));
    open();
    EXPECT_EQ(*await(db->run<qint64>([](Executor& ex) { return ex.userVersion(); })), 29);
    // A breadcrumb is left because the versions differ, even though no step runs.
    EXPECT_EQ(reporter->breadcrumbs, (QStringList{QStringLiteral("db.migration|DB migration starting: v31 \u2192 v29")}));
    EXPECT_TRUE(await(db->userDao().get())->has_value());

    // At 29 the next open runs nothing.
    db.reset();
    open();
    EXPECT_TRUE(await(db->userDao().get())->has_value());
    EXPECT_EQ(reporter->breadcrumbs.size(), 1);
}

TEST_F(MigrationsTest, AFileFromANewerVersionWithWhatThisBuildDoesNotKnowIsLeftAsItIs)
{
    // What a later build's step may have added.
    for (const char* later : {"ALTER TABLE orders ADD COLUMN device_code TEXT;",
                              "CREATE TABLE later_things (x INTEGER);",
                              "CREATE INDEX idx_later ON items (name);",
                              "CREATE VIEW later_view AS SELECT id FROM items;",
                              "ALTER TABLE user DROP COLUMN phone_number;"}) {
        // Four entries add something and the last takes a column away. The refusal must cover
        // both, as either gives a schema this build does not expect.
        SCOPED_TRACE(later);
        reporter->breadcrumbs.clear();
        // Each round starts from a new file, so that the changes do not pile up. The database is
        // closed at this point.
        QFile::remove(path());
        open();
        ASSERT_TRUE(await(db->userDao().upsert(UserCompanion::insert(7, QStringLiteral("Sara")))));
        db.reset();
        sql(QString::fromLatin1(later) + QStringLiteral("PRAGMA user_version = 30;"));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The whole content is kept so that any write to the file, even one that leaves the
        // version alone, is noticed.
        const QByteArray before = file.readAll();
        file.close();

        open();
        const auto read = await(db->userDao().get());
        ASSERT_FALSE(read.has_value());
        EXPECT_EQ(read.error().kind, DbError::Kind::NewerFile);
        const auto notice = await(db->openNotice());
        ASSERT_TRUE(notice.has_value());
        EXPECT_EQ(notice->kind, OpenNotice::Kind::NewerFile);
        EXPECT_EQ(notice->fileVersion, 30);
        EXPECT_TRUE(notice->text().en.contains(QStringLiteral("Update Tavrin"))) << notice->text().en.toStdString();
        EXPECT_TRUE(notice->text().ar.contains(QStringLiteral("حدّث"))) << notice->text().ar.toStdString();
        // Every later statement meets the same refusal; no step ran, nothing was written.
        EXPECT_EQ(await(db->run<qint64>([](Executor& ex) { return ex.userVersion(); })).error().kind, DbError::Kind::NewerFile);
        // Closed before the bytes are compared, so that anything written on closing would show as
        // well.
        db.reset();
        EXPECT_TRUE(reporter->breadcrumbs.isEmpty());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        file.close();
        // Comes after the comparison because it opens the file with write access.
        EXPECT_EQ(storedVersion(), 30);
    }
}

} // namespace
} // namespace tavrin::db::testing
