#pragma once

#include "core/components/database/database.h"

#include <QJsonObject>

#include <memory>

struct sqlite3_stmt;

namespace tavrin::sync {

// Insert-or-update by primary key of many rows of one table inside the caller's transaction, on
// the database worker. One statement is prepared per set of columns and re-bound for every row:
// a bootstrap writes a hundred thousand rows, and the executor's per-row statement lookup,
// argument copies and change bookkeeping cost several times SQLite's own work.
class BulkUpsert {
public:
    BulkUpsert(db::Executor& ex, const db::TableInfo& table);
    ~BulkUpsert();
    BulkUpsert(const BulkUpsert&) = delete;
    BulkUpsert& operator=(const BulkUpsert&) = delete;

    // Validated as the executor validates an insert; fails with the same errors.
    template <class Companion>
    void write(const Companion& row)
    {
        write(row.toColumns(), [&row] { return row.toString(); });
    }
    void write(const db::ColumnValues& values, const std::function<QString()>& companionText);

private:
    void prepare(const db::ColumnValues& values);

    db::Executor& m_ex;
    const db::TableInfo& m_table;
    sqlite3_stmt* m_statement = nullptr;
    QStringList m_columns;
    bool m_written = false;
};

// Binds and steps one prepared statement of plain values, reused for every row (category links).
class BulkStatement {
public:
    // `table` is the table the statement writes, for the watchers.
    BulkStatement(db::Executor& ex, const QString& sql, QString table);
    ~BulkStatement();
    BulkStatement(const BulkStatement&) = delete;
    BulkStatement& operator=(const BulkStatement&) = delete;
    void run(std::initializer_list<qint64> values);

private:
    db::Executor& m_ex;
    sqlite3_stmt* m_statement = nullptr;
    QString m_table;
    bool m_written = false;
};

// One bootstrap commit's rows, inside the caller's transaction: categories, items and customers
// inserted or updated by id, and each item's category links replaced by exactly its ids.
void writeCatalogRows(db::Executor& ex, const std::vector<db::CategoriesCompanion>& categories,
                      const std::vector<db::ItemWithCategories>& items, const std::vector<db::CustomersCompanion>& customers);

// A server record without a uuid keeps the uuid its stored row already has, instead of the fresh
// one its row was built with (a fresh one stays only for a new row). `missing` pairs the ids of
// such rows with their uuid slots. Inside the caller's transaction.
void keepStoredUuids(db::Executor& ex, const QString& table, const std::vector<std::pair<qint64, db::Value<QString>*>>& missing);
// Whether the raw record names its uuid.
bool carriesUuid(const QJsonObject& raw);

} // namespace tavrin::sync
