/*
 * Brings a database file to the schema version of this build, guided by the user_version stored in
 * it. Version 0 gets the full schema, an older file goes through the step table one version at a
 * time, and a newer one is set back to the current version without any step. open does not repeat
 * the schema test of refuseNewerFile, so that check has to come before it. Version numbers are
 * written in the same transaction as the changes they stand for. Progress and failures go to an
 * optional reporter whose own errors are only logged.
 */
#include "core/components/database/src/migrations/migration_manager.h"

#include "core/components/database/src/migrations/migration_utils.h"
#include "core/components/database/src/migrations/migration_steps.h"

#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSet>

namespace tavrin::db {

Q_LOGGING_CATEGORY(lcDbMigration, "tavrin.db.migration")

void MigrationManager::createLookupIndexes(Executor& ex)
{
    // IF NOT EXISTS lets this run again on a file that has some or all of the indexes, as happens
    // when open completes a file.
    ex.executeScript(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_items_barcode ON items (barcode);"
                                    "CREATE INDEX IF NOT EXISTS idx_category_items_item ON category_items (item_id);"
                                    "CREATE INDEX IF NOT EXISTS idx_outbox_ops_due ON outbox_ops (status, next_retry_at);"));
}

void MigrationManager::create(Executor& ex)
{
    // Opens no transaction of its own; open wraps it together with the file code and the version.
    for (const TableInfo* t : AppDatabase::allSchemaEntities())
        ex.executeScript(t->createStatement());
    createLookupIndexes(ex);
}

bool MigrationManager::hasLookupIndexes(Executor& ex)
{
    // COUNT(*) yields one row even when nothing matches, so front() has a row to read.
    const auto rows = ex.select(QStringLiteral("SELECT COUNT(*) AS n FROM sqlite_master WHERE type = 'index' AND name IN "
                                               "('idx_items_barcode', 'idx_category_items_item', 'idx_outbox_ops_due')"));
    // The 3 is the number of names in the query. A new lookup index has to be added to
    // createLookupIndexes, to this list and count, and to knownIndexes.
    return readInteger(rows.front().value(QStringLiteral("n"))) == 3;
}

namespace {

// Every index a file of this build can hold besides SQLite's own: the lookup indexes and the
// unique ones older steps made.
const QSet<QString>& knownIndexes()
{
    // A newer file with an index not named here is refused, even if its tables match.
    static const QSet<QString> names{QStringLiteral("idx_items_barcode"), QStringLiteral("idx_category_items_item"),
                                     QStringLiteral("idx_outbox_ops_due"), QStringLiteral("idx_customers_uuid"),
                                     QStringLiteral("idx_orders_uuid")};
    return names;
}

// Compares two maps from table name to column names, one from this build's definitions and one
// from the file. Only names count, not column types or constraints. A missing table or column
// fails the test just as an extra one does, while a missing index does not, since open can add it.
bool holdsOnlyThisBuildsSchema(Executor& ex)
{
    std::map<QString, QSet<QString>> expected;
    for (const TableInfo* t : AppDatabase::allSchemaEntities()) {
        QSet<QString>& columns = expected[t->actualTableName()];
        for (const auto& c : t->columns())
            columns.insert(c.sqlName);
    }
    std::map<QString, QSet<QString>> found;
    // The escape makes the underscore literal. Unescaped it would match any character, and a table
    // such as sqliteXdata would be skipped along with SQLite's own objects.
    for (const auto& row : ex.select(QStringLiteral("SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite!_%' "
                                                    "ESCAPE '!'"))) {
        const QString type = readText(row.value(QStringLiteral("type")));
        const QString name = readText(row.value(QStringLiteral("name")));
        if (type == QLatin1String("index")) {
            if (!knownIndexes().contains(name))
                return false;
        } else if (type == QLatin1String("table")) {
            const QStringList columns = ex.tableColumns(name);
            found[name] = QSet<QString>(columns.begin(), columns.end());
        } else {
            return false; // a view or trigger of a later build
        }
    }
    return found == expected;
}

} // namespace

void MigrationManager::refuseNewerFile(Executor& ex)
{
    const qint64 stored = ex.userVersion();
    // The schema is read only for a newer file, because the first test already settles the others.
    // If this build is at 29, a file at 31 passes only when its tables and columns match.
    if (stored <= AppDatabase::schemaVersion || holdsOnlyThisBuildsSchema(ex))
        return;
    throw DbException(DbError::Kind::NewerFile,
                      QStringLiteral("The database file is at version %1, newer than this build's %2, and holds what "
                                     "this build does not know; it was left as it is")
                          .arg(stored)
                          .arg(AppDatabase::schemaVersion));
}

// The upper bound is exclusive, so codes run from 1 to 1073741823. Zero must stay out, as open
// takes it to mean that the file has no code.
qint64 MigrationManager::newFileCode() { return QRandomGenerator::system()->bounded(1, 1 << 30); }

void MigrationManager::open(Executor& ex)
{
    const qint64 stored = ex.userVersion();
    // SQLite reports user_version 0 for a file where it was never set, which is how a new file is
    // recognized.
    if (stored == 0) {
        // Schema, code and version commit together. A failure part way leaves version 0, and the
        // next open takes this branch again.
        ex.transaction([&] {
            create(ex);
            ex.setFileCode(newFileCode());
            ex.setUserVersion(AppDatabase::schemaVersion);
        });
        return;
    }
    // For a newer file the loop in upgrade has nothing to run: from 30 to 29 it would start at 31.
    // The breadcrumb is still sent.
    if (stored != AppDatabase::schemaVersion)
        upgrade(ex, stored, AppDatabase::schemaVersion);
    // A file an earlier build brought to the current version without every index gets them
    // now; from a newer version (one refuseNewerFile let through: nothing in it this build does
    // not know) it is stored at the current one, as no step runs.
    if (stored > AppDatabase::schemaVersion || !hasLookupIndexes(ex)) {
        // stored is the version read before any upgrade. A file just upgraded skips this block,
        // since its last step has already created the indexes.
        ex.transaction([&] {
            createLookupIndexes(ex);
            if (stored > AppDatabase::schemaVersion)
                ex.setUserVersion(AppDatabase::schemaVersion);
        });
        ex.clearStatementCache();
    }
    // A file an older build made has no code yet. One that cannot be written (read-only) opens
    // without it: it can store no sale either, and the next open tries again.
    if (ex.fileCode() == 0) {
        try {
            ex.transaction([&] { ex.setFileCode(newFileCode()); });
        } catch (const DbException& e) {
            qCWarning(lcDbMigration) << "the file's code could not be written:" << e.error().message;
        }
    }
}

void MigrationManager::report(const std::function<QCoro::Task<void>(MigrationReporter&)>& call)
{
    auto reporter = m_db.services().reporter;
    // Reporting is optional; without a reporter the upgrade runs the same way.
    if (!reporter)
        return;
    // Nothing derived from std::exception leaves this method. Otherwise an error in reporting
    // could stop the upgrade, or replace the step's own error before upgrade rethrows it.
    try {
        m_db.callHome([call, reporter]() -> QCoro::Task<void> { co_await call(*reporter); });
    } catch (const std::exception& e) {
        qCWarning(lcDbMigration) << "error tracking failed:" << e.what();
    }
}

void MigrationManager::upgrade(Executor& ex, qint64 from, qint64 to)
{
    const QString message = QStringLiteral("DB migration starting: v%1 \u2192 v%2").arg(from).arg(to);
    report([message](MigrationReporter& r) { return r.addBreadcrumb(QStringLiteral("db.migration"), message); });
    MigrationContext context{ex, m_db};
    // Each version has its own transaction. Going from 12 to 15 runs 13, 14 and 15; if 15 fails,
    // the file stays at 14 and the next open resumes with 15.
    for (qint64 v = from + 1; v <= to; ++v) {
        // A version without an entry in the table still gets its number stored, with no step run.
        auto it = steps().find(int(v));
        try {
            ex.transaction([&] {
                if (it != steps().end())
                    it->second(context);
                // The last step leaves the file complete: its indexes commit with its version.
                if (v == AppDatabase::schemaVersion)
                    createLookupIndexes(ex);
                // Written inside the transaction, so a rollback takes the version back along with
                // the step's changes.
                ex.setUserVersion(v);
            });
            // Statements prepared against the layout before this step must not serve the next one.
            ex.clearStatementCache();
        } catch (const DbException& e) {
            // The rollback restored the old layout, so statements cached during the failed step
            // are dropped as well.
            ex.clearStatementCache();
            const QMap<QString, qint64> ctx{{QStringLiteral("from_version"), from},
                                            {QStringLiteral("to_version"), to},
                                            {QStringLiteral("failed_at_version"), v}};
            const QString error = e.error().message;
            qCWarning(lcDbMigration) << "step" << v << "failed:" << error;
            // The lambda holds copies of the message and the versions, independent of the
            // exception object.
            report([error, ctx](MigrationReporter& r) { return r.captureError(error, ctx); });
            throw;
        }
    }
    ex.clearStatementCache();
}

const std::map<int, MigrationStep>& MigrationManager::steps()
{
    // Keys are the version a step leads to, not the one it starts from. Entries 13 and 24 change
    // nothing but the stored version.
    static const std::map<int, MigrationStep> table{
        {2, &migration::migrateToV2},
        {3, &migration::migrateToV3},
        {4, &migration::migrateToV4},
        {5, &migration::migrateToV5},
        {6, &migration::clearStateExceptPosOrders},
        {7, &migration::migrateToV7},
        {8, &migration::migrateToV8},
        {9, &migration::migrateToV9},
        {10, &migration::migrateToV10},
        {11, &migration::migrateToV11},
        {12, &migration::migrateToV12},
        {13, [](MigrationContext&) {}},
        {14, [](MigrationContext& c) { migration::addTextColumnIfMissing(c.ex, QStringLiteral("pos_sessions"), QStringLiteral("personal_access_token")); }},
        {15, [](MigrationContext& c) {
             // Each column is tested on its own, so a table that already has some of the four gets
             // just the rest.
             for (const char* column : {"nearpay_jwt", "cashier_info", "vat_number", "cr_number"})
                 migration::addTextColumnIfMissing(c.ex, QStringLiteral("pos_sessions"), QString::fromLatin1(column));
         }},
        {16, &migration::migrateToV16},
        {17, [](MigrationContext& c) { migration::addTextColumnIfMissing(c.ex, QStringLiteral("order_tenders"), QStringLiteral("meta")); }},
        {18, [](MigrationContext& c) { migration::addTextColumnIfMissing(c.ex, QStringLiteral("pos_sessions"), QStringLiteral("pos_configuration")); }},
        {19, &migration::migrateToV19},
        {20, &migration::migrateToV20},
        {21, &migration::migrateToV21},
        {22, &migration::migrateToV22},
        {23, &migration::migrateToV23},
        {24, [](MigrationContext&) {}},
        {25, &migration::migrateToV25},
        {26, &migration::v26TenantDepartments},
        {27, &migration::v27DropCanChangeLocation},
        {28, &migration::v28DropCanSetLocation},
        {29, &migration::v29TenantAccessProfile},
    };
    return table;
}

} // namespace tavrin::db
