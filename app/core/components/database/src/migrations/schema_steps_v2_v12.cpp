// Upgrade steps for versions 2 to 12.
#include "core/components/database/src/migrations/migration_steps.h"
#include "core/components/database/src/migrations/migration_utils.h"
#include "core/components/database/src/tables/all_tables.h"

#include "core/storage/preferences_dao.h"
#include "core/storage/secure_store.h"

namespace tavrin::db::migration {

// A frozen picture of the table at version 4, used by that step alone. It must not follow later
// changes to TenantTable, because the INSERT in step 4 and the reads in step 19 name its columns,
// telephone_no among them.
const QString kTenantV4Layout = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS tenant (id INTEGER NOT NULL PRIMARY KEY, tenant_id TEXT NOT NULL, "
    "domain TEXT NULL, company_name_ar TEXT NULL, company_name_en TEXT NULL, company_domain TEXT NULL, telephone_no TEXT NULL, "
    "secondary_color TEXT NULL, primary_color TEXT NULL, gradient_start_color TEXT NULL, gradient_end_color TEXT NULL, "
    "logo_ar_path TEXT NULL, logo_ar_local_path TEXT NULL, logo_square_path TEXT NULL, logo_square_local_path TEXT NULL, "
    "logo_en_path TEXT NULL, logo_en_local_path TEXT NULL, "
    "is_user_device INTEGER NOT NULL DEFAULT 0 CHECK (\"is_user_device\" IN (0, 1)));");
// There is no is_location_user column any more, so whatever depends on that flag has to be read
// before the old user table is dropped.
const QString kUserV4Layout = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS user (id INTEGER NOT NULL PRIMARY KEY, user_id INTEGER NOT NULL, "
    "name TEXT NOT NULL, email TEXT NULL, phone_number TEXT NULL, active_tenant TEXT NULL, token TEXT NULL);");

void migrateToV2(MigrationContext& c)
{
    // The rows of version 1 are discarded, not converted. The spelling "permision" is the table's
    // real name in the database, and step 4 drops it under the same spelling.
    for (const char* table : {"location", "tenant", "user", "permision"})
        c.ex.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    addColumn(c.ex, LocationTable::info(), QStringLiteral("location_id"));
}

void migrateToV3(MigrationContext& c)
{
    // The column test lets the step pass over a table that already has the flag; SQLite reports an
    // error when a column is added twice.
    if (!c.ex.tableColumns(QStringLiteral("tenant")).contains(QStringLiteral("is_user_device")))
        addColumn(c.ex, TenantTable::info(), QStringLiteral("is_user_device"));
    // Gives rows without a value a plain 0, so that later tests need not deal with NULL.
    c.ex.execute(QStringLiteral("UPDATE tenant SET is_user_device = 0 WHERE is_user_device IS NULL;"));
}

// Splits the old user table in two: the location user's token, user_id and email move to the
// location row, and ordinary users stay in user. The order matters, because both the tenant copy
// and the location update look up is_location_user in the old user table, which is therefore
// replaced last.
void migrateToV4(MigrationContext& c)
{
    auto& ex = c.ex;
    // The copies below name the columns of version 4, so the tables are made in that layout
    // (the current definitions lack telephone_no, the local logo paths, active_tenant, token);
    // step 19 later rebuilds all three in the current form.
    ex.executeScript(QStringLiteral("ALTER TABLE tenant RENAME TO tenant_old;"));
    ex.executeScript(kTenantV4Layout);
    // The old id becomes tenant_id, and the new id is left for SQLite to assign, so the first
    // copied tenant gets id 1, the row step 19 looks for. EXISTS copies a tenant once even if
    // several location users point to it, where a join would repeat it. Tenants that no location
    // user has active are dropped, and is_user_device starts at its default of 0.
    ex.execute(QStringLiteral(R"(
    INSERT INTO tenant (tenant_id, domain, company_name_ar, company_name_en, company_domain, telephone_no, 
    secondary_color, primary_color, gradient_start_color, gradient_end_color, logo_ar_path, logo_ar_local_path,
     logo_square_path, logo_square_local_path, logo_en_path, logo_en_local_path)
    SELECT t.id, t.domain, t.company_name_ar, t.company_name_en, t.company_domain, t.telephone_no,
    t.secondary_color, t.primary_color, t.gradient_start_color, t.gradient_end_color, t.logo_ar_path, 
    t.logo_ar_local_path, t.logo_square_path, t.logo_square_local_path, t.logo_en_path, t.logo_en_local_path
    FROM tenant_old t
    WHERE EXISTS (
        SELECT 1 FROM user u 
        WHERE u.is_location_user = 1 
        AND u.active_tenant = t.id
    );
  )"));
    ex.executeScript(QStringLiteral("DROP TABLE tenant_old;"));

    // Both columns have to exist before the UPDATE that fills them.
    addColumn(ex, LocationTable::info(), QStringLiteral("email"));
    addColumn(ex, LocationTable::info(), QStringLiteral("location_user_id"));
    // A location that already has a token is left untouched, including its email and user id. If
    // there is no location user, the subqueries find no row and give NULL.
    ex.execute(QStringLiteral(R"(UPDATE location
             SET 
             location_token = (
             SELECT u.token
             FROM user u
             WHERE u.is_location_user = 1
             LIMIT 1
             ),
             location_user_id = (
             SELECT u.user_id
             FROM user u
             WHERE u.is_location_user = 1
             LIMIT 1
             ),
             email = (
             SELECT u.email
             FROM user u
             WHERE u.is_location_user = 1
             LIMIT 1
             )
           WHERE location_token IS NULL ;
           )"));

    ex.executeScript(QStringLiteral("ALTER TABLE user RENAME TO user_old;"));
    ex.executeScript(kUserV4Layout);
    // Only rows with the flag at exactly 0 are kept. The location user's data has already been
    // copied to location by the statement above.
    ex.execute(QStringLiteral(R"(
    INSERT INTO user (user_id, name, email, phone_number, active_tenant, token)
    SELECT u.user_id, u.name, u.email, u.phone_number, u.active_tenant, u.token 
    FROM user_old u
    WHERE u.is_location_user = 0;
  )"));
    ex.executeScript(QStringLiteral("DROP TABLE user_old;"));
    ex.executeScript(QStringLiteral("DROP TABLE permision;"));
    ex.markWritten(QStringLiteral("tenant"));
    ex.markWritten(QStringLiteral("user"));
}

void migrateToV5(MigrationContext& c)
{
    // device_id stands for the pair: where it exists, device_name is taken to exist as well and is
    // not checked on its own.
    if (!c.ex.tableColumns(QStringLiteral("tenant")).contains(QStringLiteral("device_id"))) {
        addColumn(c.ex, TenantTable::info(), QStringLiteral("device_id"));
        addColumn(c.ex, TenantTable::info(), QStringLiteral("device_name"));
    }
}

// Signs the device out while leaving the orders table alone. The rows go first, in one transaction
// that ends before the stores are touched, and they go even when the stores are unavailable. A
// failing removal throws, so the keys listed after it stay in place.
void clearStateExceptPosOrders(MigrationContext& c)
{
    c.ex.transaction([&] {
        c.ex.execute(QStringLiteral("DELETE FROM \"user\""));
        c.ex.execute(QStringLiteral("DELETE FROM tenant"));
        c.ex.execute(QStringLiteral("DELETE FROM location"));
    });
    auto prefs = c.db.services().preferences;
    auto secure = c.db.services().secureStore;
    if (!prefs || !secure)
        return;
    c.db.callHome([prefs, secure]() -> QCoro::Task<void> {
        auto check = [](const auto& result) {
            if (!result)
                throw DbException(DbError::Kind::SecureStore, result.error());
        };
        check(prefs->stringEntry(keys::deviceMode).remove());
        check(prefs->stringEntry(keys::deviceName).remove());
        check(prefs->stringEntry(keys::deviceId).remove());
        check(co_await secure->remove(keys::token));
        check(co_await secure->remove(keys::locationToken));
        check(prefs->boolEntry(keys::isLoggedIn).remove());
        check(prefs->stringEntry(keys::savedEmail).remove());
        check(co_await secure->remove(keys::savedPass));
        check(prefs->stringEntry(keys::activeTenantId).remove());
    });
}

// These tables are made from the current definitions, not from the layout of version 7, so columns
// that later steps introduce may already exist. That is why steps 9, 11, 12 and 16 look at the
// columns before they alter a table.
void migrateToV7(MigrationContext& c)
{
    for (const TableInfo* t : {&OutboxOpsTable::info(), &SyncStateTable::info(), &BootstrapStateTable::info(),
                               &DatasetSyncProgressTable::info(), &CategoriesTable::info(), &ItemsTable::info(),
                               &CategoryItemsTable::info()})
        createTable(c.ex, *t);
    // This table lives only until step 9, which moves its numbers into items and drops it, so its
    // layout is written out here.
    c.ex.executeScript(QStringLiteral(R"(
    CREATE TABLE IF NOT EXISTS item_quantities (
      id INTEGER NOT NULL PRIMARY KEY,
      item_id INTEGER NOT NULL REFERENCES items(id),
      quantity INTEGER NOT NULL DEFAULT 0,
      minimum_quantity INTEGER NOT NULL DEFAULT 0,
      location_id INTEGER NOT NULL DEFAULT 1,
      created_at INTEGER NULL,
      updated_at INTEGER NULL,
      deleted_at INTEGER NULL
    )
  )"));
    for (const TableInfo* t : {&CustomersTable::info(), &PosSessionsTable::info(), &OrdersTable::info()})
        createTable(c.ex, *t);
}

void migrateToV8(MigrationContext& c)
{
    // The recorded sync progress is thrown away, not copied into the new table.
    c.ex.executeScript(QStringLiteral("DROP TABLE IF EXISTS dataset_sync_progress;"));
    createTable(c.ex, DatasetSyncProgressTable::info());
}

void migrateToV9(MigrationContext& c)
{
    const QStringList names = c.ex.tableColumns(QStringLiteral("items"));
    if (!names.contains(QStringLiteral("quantity")))
        addColumn(c.ex, ItemsTable::info(), QStringLiteral("quantity"));
    if (!names.contains(QStringLiteral("minimum_quantity")))
        addColumn(c.ex, ItemsTable::info(), QStringLiteral("minimum_quantity"));
    // A database without item_quantities keeps the quantities it has in items; running the UPDATE
    // there would fail on the missing table. Where the table exists, an item with a stored
    // quantity of 12 gets 12, and an item without a row gets 0 through COALESCE.
    if (!c.ex.select(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name='item_quantities'")).empty())
        c.ex.execute(QStringLiteral(R"(
      UPDATE items
      SET quantity = COALESCE(
        (SELECT iq.quantity FROM item_quantities iq WHERE iq.item_id = items.id),
        0
      ),
      minimum_quantity = COALESCE(
        (SELECT iq.minimum_quantity FROM item_quantities iq WHERE iq.item_id = items.id),
        0
      )
    )"));
    c.ex.executeScript(QStringLiteral("DROP TABLE IF EXISTS item_quantities"));
}

void migrateToV10(MigrationContext& c) { createTable(c.ex, OrderTendersTable::info()); }

// The helper takes an alternate name for a column that was renamed later. If orders already has
// pos_order_qr_code, adding qr_code_data would make the rename in step 16 collide with the
// existing column.
void migrateToV11(MigrationContext& c)
{
    auto addIfMissing = [&](const QString& table, const QString& column, const QString& alternate) {
        const QStringList names = c.ex.tableColumns(table);
        if (names.contains(column) || (!alternate.isEmpty() && names.contains(alternate)))
            return;
        c.ex.execute(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") + column + QStringLiteral(" TEXT"));
    };
    addIfMissing(QStringLiteral("tenant"), QStringLiteral("vat_number"), {});
    addIfMissing(QStringLiteral("tenant"), QStringLiteral("commercial_registration"), {});
    addIfMissing(QStringLiteral("location"), QStringLiteral("address_text"), {});
    addIfMissing(QStringLiteral("orders"), QStringLiteral("qr_code_data"), QStringLiteral("pos_order_qr_code"));
    createTable(c.ex, OrderItemsTable::info());
}

void migrateToV12(MigrationContext& c)
{
    createTable(c.ex, IdMapTable::info());
    auto addIfNotExists = [&](const QString& table, const QString& column, const QString& type) {
        bool found = false;
        for (const auto& r : c.ex.select(QStringLiteral("PRAGMA table_info(") + table + QLatin1Char(')')))
            found = found || readText(r.value(QStringLiteral("name"))) == column;
        if (!found)
            c.ex.execute(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") + column + QLatin1Char(' ') + type);
    };
    addIfNotExists(QStringLiteral("orders"), QStringLiteral("uuid"), QStringLiteral("TEXT"));
    addIfNotExists(QStringLiteral("customers"), QStringLiteral("uuid"), QStringLiteral("TEXT"));
    addIfNotExists(QStringLiteral("outbox_ops"), QStringLiteral("depends_on_type"), QStringLiteral("TEXT"));
    addIfNotExists(QStringLiteral("outbox_ops"), QStringLiteral("depends_on_local_id"), QStringLiteral("TEXT"));
    // SQLite accepts a new NOT NULL column only with a default other than NULL; existing
    // operations read as priority 10.
    addIfNotExists(QStringLiteral("outbox_ops"), QStringLiteral("priority"), QStringLiteral("INTEGER NOT NULL DEFAULT 10"));
    // Builds a random version 4 UUID for each row in groups of 8, 4, 4, 4 and 12 digits. substr
    // from position 2 cuts four hex digits to three, which makes room for the fixed 4 and for the
    // variant digit. That digit comes from '89ab': a remainder of 2 gives position 3, the letter
    // a. hex() writes capitals, hence lower().
    c.ex.execute(QStringLiteral(
        "UPDATE orders SET uuid = lower(hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || "
        "'-' || substr('89ab', abs(random()) % 4 + 1, 1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6))) WHERE uuid "
        "IS NULL OR uuid = ''"));
    c.ex.execute(QStringLiteral(
        "UPDATE customers SET uuid = lower(hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) "
        "|| '-' || substr('89ab', abs(random()) % 4 + 1, 1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6))) WHERE "
        "uuid IS NULL OR uuid = ''"));
    // The indexes have to come after the two updates, since rows sharing an empty uuid would break
    // the uniqueness and the index could not be created.
    c.ex.executeScript(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS idx_orders_uuid ON orders (uuid);"
                                      "CREATE UNIQUE INDEX IF NOT EXISTS idx_customers_uuid ON customers (uuid);"));
}

} // namespace tavrin::db::migration
