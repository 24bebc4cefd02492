/*
 * Helpers for the migration steps: adding columns, creating tables, reading old rows and
 * rebuilding a table. A rebuild works on rows the caller has already read into memory, for which
 * guardedSelect can be used, and copies nothing from the old table itself. No helper opens a
 * transaction; they rely on the one upgrade puts around each step.
 */
#include "core/components/database/src/migrations/migration_utils.h"

#include <QLoggingCategory>

namespace tavrin::db::migration {

// Same category name as in the migration manager, so one logging rule covers both.
Q_LOGGING_CATEGORY(lcDbRebuild, "tavrin.db.migration")

void addTextColumnIfMissing(Executor& ex, const QString& table, const QString& column)
{
    // SQLite rejects adding a column that exists, hence the test. Rows already present read NULL
    // in the new column.
    if (!ex.tableColumns(table).contains(column))
        ex.execute(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") + column + QStringLiteral(" TEXT"));
}

void addColumn(Executor& ex, const TableInfo& table, const QString& column)
{
    const ColumnDef* c = table.column(column);
    // The column must be part of the current definition. SQLite also refuses to add a NOT NULL
    // column without a default.
    Q_ASSERT(c);
    ex.executeScript(QStringLiteral("ALTER TABLE \"") + table.actualTableName() + QStringLiteral("\" ADD COLUMN ")
                     + table.columnDefinition(*c) + QLatin1Char(';'));
}

void addColumnIfMissing(Executor& ex, const TableInfo& table, const QString& column)
{
    if (!ex.tableColumns(table.actualTableName()).contains(column))
        addColumn(ex, table, column);
}

void createTable(Executor& ex, const TableInfo& table) { ex.executeScript(table.createStatement()); }

std::vector<ResultRow> guardedSelect(Executor& ex, const QString& sql)
{
    // A missing table or column ends up here, and the caller sees the same empty result as for an
    // empty table.
    try {
        return ex.select(sql);
    } catch (const DbException& e) {
        qCInfo(lcDbRebuild) << "no old rows:" << e.error().message;
        return {};
    }
}

void rebuildTable(Executor& ex, const TableInfo& table, const std::vector<ColumnValues>& rows)
{
    const QString name = table.actualTableName();
    const QString old = name + QStringLiteral("_old");
    // A leftover table of this name would make the rename below fail.
    ex.executeScript(QStringLiteral("DROP TABLE IF EXISTS \"%1\";").arg(old));
    if (ex.tableExists(name))
        ex.executeScript(QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\";").arg(name, old));
    createTable(ex, table);
    for (const auto& values : rows) {
        // Only the check for required values skips a row. An error from the insert itself, such as
        // a broken constraint, still fails the step.
        try {
            table.validateInsert(values, nullptr);
        } catch (const DbException&) {
            qCWarning(lcDbRebuild) << "a row of" << name << "lacks a required value and is not carried";
            continue;
        }
        ex.insert(table, values, InsertMode::Plain, nullptr);
    }
    ex.executeScript(QStringLiteral("DROP TABLE IF EXISTS \"%1\";").arg(old));
    // Called even when no row was carried and so no insert ran on the table.
    ex.markWritten(name);
}

} // namespace tavrin::db::migration
