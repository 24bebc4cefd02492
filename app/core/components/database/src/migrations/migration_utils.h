#pragma once

#include "core/components/database/src/migrations/migration_manager.h"

namespace tavrin::db::migration {

// "PRAGMA table_info" then "ALTER TABLE t ADD COLUMN c TEXT" when the column is missing.
void addTextColumnIfMissing(Executor& ex, const QString& table, const QString& column);
// Adds one column of the current table definition when the stored table lacks it.
void addColumnIfMissing(Executor& ex, const TableInfo& table, const QString& column);
// ALTER TABLE ... ADD COLUMN with the column's current definition, no test.
void addColumn(Executor& ex, const TableInfo& table, const QString& column);
void createTable(Executor& ex, const TableInfo& table);

// A table rebuild: rename the old table away, create the current one, insert the carried
// rows (a row lacking a required value is left behind), drop the old table.
void rebuildTable(Executor& ex, const TableInfo& table, const std::vector<ColumnValues>& rows);

// Reads that never fail the step: a failing select counts as no rows.
std::vector<ResultRow> guardedSelect(Executor& ex, const QString& sql);

// Session preference keys of the session layer.
namespace keys {
inline const QString token = QStringLiteral("session.token");                 // secure store
inline const QString locationToken = QStringLiteral("session.location_token"); // secure store
inline const QString savedPass = QStringLiteral("session.saved_pass");         // secure store
inline const QString isLoggedIn = QStringLiteral("session.is_logged_in");
inline const QString savedEmail = QStringLiteral("session.saved_email");
inline const QString activeTenantId = QStringLiteral("session.active_tenant_id");
inline const QString deviceMode = QStringLiteral("session.device_mode");
inline const QString deviceId = QStringLiteral("session.device_id");
inline const QString deviceName = QStringLiteral("session.device_name");
inline const QString deviceUuid = QStringLiteral("session.device_uuid");
} // namespace keys

} // namespace tavrin::db::migration
