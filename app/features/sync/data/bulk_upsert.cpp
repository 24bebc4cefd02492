/*
 * Writes batches of catalogue rows through SQLite's C interface, reusing prepared statements from
 * row to row. writeCatalogRows() stores categories, then items with their category links, then
 * customers. BulkUpsert builds its SQL from the columns of the row at hand, while BulkStatement
 * runs a fixed SQL text with integer values; both report their table as written once, on
 * destruction. keepStoredUuids() reads in the other direction and fills the caller's uuid slots
 * from stored rows.
 */
#include "features/sync/data/bulk_upsert.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <algorithm>

namespace tavrin::sync {

namespace {

// The message belongs to the connection's latest error, so this has to run before another SQLite
// call replaces it.
[[noreturn]] void fail(sqlite3* handle, const QString& what)
{
    throw db::DbException(db::DbError::Kind::Engine,
                          what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(handle)));
}

// The caller owns the returned statement and must finalize it.
sqlite3_stmt* prepareStatement(db::Executor& ex, const QString& sql)
{
    sqlite3* handle = ex.database().getHandle();
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        fail(handle, QStringLiteral("Could not prepare a bulk write"));
    return statement;
}

void step(sqlite3* handle, sqlite3_stmt* statement)
{
    // Reset and unbound before the result is judged, so the statement is ready for another row
    // even when this one throws. sqlite3_reset repeats the failed step's error, so fail() still
    // finds its message.
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE)
        fail(handle, QStringLiteral("A bulk write failed"));
}

QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

} // namespace

BulkUpsert::BulkUpsert(db::Executor& ex, const db::TableInfo& table) : m_ex(ex), m_table(table) {}

BulkUpsert::~BulkUpsert()
{
    // Once for the batch: watchers hear of the table at the commit.
    if (m_written)
        m_ex.markWritten(m_table.actualTableName());
    if (m_statement)
        sqlite3_finalize(m_statement);
}

// For columns id and name with the key id, this gives INSERT ... ("id", "name") VALUES (?, ?) ON
// CONFLICT ("id") DO UPDATE SET "name" = excluded."name". A column the row does not carry is in
// neither list, so a conflict leaves its stored value alone.
void BulkUpsert::prepare(const db::ColumnValues& values)
{
    QStringList names, marks, sets, keys;
    m_columns.clear();
    for (const auto& [name, v] : values) {
        m_columns << name;
        names << quoted(name);
        marks << QStringLiteral("?");
        // Key columns stay out of the SET list; a row of key columns alone leaves it empty, and
        // the statement then ends in DO NOTHING.
        if (!m_table.primaryKey().contains(name))
            sets << quoted(name) + QStringLiteral(" = excluded.") + quoted(name);
    }
    for (const auto& k : m_table.primaryKey())
        keys << quoted(k);
    const QString sql = QStringLiteral("INSERT INTO ") + quoted(m_table.actualTableName()) + QStringLiteral(" (")
        + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", "))
        + QStringLiteral(") ON CONFLICT (") + keys.join(QStringLiteral(", ")) + QStringLiteral(") DO ")
        + (sets.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + sets.join(QStringLiteral(", ")));
    if (m_statement)
        sqlite3_finalize(m_statement);
    // Nulled before preparing: if that throws, the destructor would otherwise finalize the old
    // statement a second time.
    m_statement = nullptr;
    m_statement = prepareStatement(m_ex, sql);
}

void BulkUpsert::write(const db::ColumnValues& values, const std::function<QString()>& companionText)
{
    m_table.validateInsert(values, companionText);
    // Values are bound by position, so names must match in order too. Two rows of (id, name) share
    // one statement; (name, id) or (id, price) prepares a new one.
    bool same = m_statement && int(values.size()) == m_columns.size();
    for (int i = 0; same && i < int(values.size()); ++i)
        same = values[size_t(i)].first == m_columns[i];
    if (!same)
        prepare(values);
    int index = 0;
    for (const auto& [name, v] : values) {
        // SQLite numbers its parameters from 1.
        ++index;
        if (const auto* n = std::get_if<qint64>(&v)) {
            sqlite3_bind_int64(m_statement, index, *n);
        } else if (const auto* d = std::get_if<double>(&v)) {
            sqlite3_bind_double(m_statement, index, *d);
        } else if (const auto* t = std::get_if<QString>(&v)) {
            const QByteArray utf8 = t->toUtf8();
            // SQLITE_TRANSIENT makes SQLite take its own copy, as utf8 is gone before the step
            // runs.
            sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        } else if (const auto* b = std::get_if<QByteArray>(&v)) {
            sqlite3_bind_blob(m_statement, index, b->constData(), int(b->size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_null(m_statement, index);
        }
    }
    step(m_ex.database().getHandle(), m_statement);
    // Set only after a successful step, so a batch that fails on its first row does not report the
    // table.
    m_written = true;
}

BulkStatement::BulkStatement(db::Executor& ex, const QString& sql, QString table)
    : m_ex(ex), m_statement(prepareStatement(ex, sql)), m_table(std::move(table))
{
}

BulkStatement::~BulkStatement()
{
    if (m_written)
        m_ex.markWritten(m_table);
    sqlite3_finalize(m_statement);
}

// The first value goes to the first "?". A parameter without a value is NULL, since step() cleared
// the earlier bindings.
void BulkStatement::run(std::initializer_list<qint64> values)
{
    int index = 0;
    for (qint64 v : values)
        sqlite3_bind_int64(m_statement, ++index, v);
    step(m_ex.database().getHandle(), m_statement);
    m_written = true;
}

void writeCatalogRows(db::Executor& ex, const std::vector<db::CategoriesCompanion>& categories,
                      const std::vector<db::ItemWithCategories>& items, const std::vector<db::CustomersCompanion>& customers)
{
    if (!categories.empty()) {
        BulkUpsert upsert(ex, db::CategoriesTable::info());
        for (const auto& row : categories)
            upsert.write(row);
    }
    if (!items.empty()) {
        {
            BulkUpsert upsert(ex, db::ItemsTable::info());
            for (const auto& entry : items) {
                // Checked here because the link code below dereferences the id without another
                // look.
                if (!entry.item.id.present || !entry.item.id.value)
                    throw db::DbException(db::DbError::Kind::InvalidData, QStringLiteral("An item to upsert needs its id"));
                upsert.write(entry.item);
            }
        }
        // Each item's links are replaced by exactly its ids; the new ones go in key order, so
        // the insertions walk the index instead of scattering over its leaves.
        std::vector<std::pair<qint64, qint64>> links;
        {
            // All deletes run before the first insert. An item listed twice, once with category 1
            // and once with 2, therefore ends with both links.
            BulkStatement drop(ex, QStringLiteral("DELETE FROM category_items WHERE item_id = ?"), QStringLiteral("category_items"));
            for (const auto& entry : items) {
                drop.run({*entry.item.id.value});
                for (qint64 category : entry.categoryIds)
                    links.emplace_back(category, *entry.item.id.value);
            }
        }
        std::sort(links.begin(), links.end());
        // unique() drops only neighbouring equals and so relies on the sort: (2,7), (1,9), (2,7)
        // becomes (1,9), (2,7).
        links.erase(std::unique(links.begin(), links.end()), links.end());
        BulkStatement link(ex,
                           QStringLiteral("INSERT INTO category_items (category_id, item_id) VALUES (?, ?) "
                                          "ON CONFLICT (category_id, item_id) DO NOTHING"),
                           QStringLiteral("category_items"));
        for (const auto& [category, item] : links)
            link.run({category, item});
    }
    if (!customers.empty()) {
        BulkUpsert upsert(ex, db::CustomersTable::info());
        for (const auto& row : customers)
            upsert.write(row);
    }
}

// A missing key and an explicit null both count as no uuid; an empty string counts as one.
bool carriesUuid(const QJsonObject& raw)
{
    const QJsonValue v = raw.value(QLatin1String("uuid"));
    return !v.isUndefined() && !v.isNull();
}

// The slots are borrowed pointers and must stay valid during the call. A slot whose row is not
// stored keeps its value.
void keepStoredUuids(db::Executor& ex, const QString& table, const std::vector<std::pair<qint64, db::Value<QString>*>>& missing)
{
    constexpr size_t chunk = 64;
    QStringList marks;
    for (size_t i = 0; i < chunk; ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("SELECT id, uuid FROM \"%1\" WHERE id IN (%2)").arg(table, marks.join(QLatin1Char(',')));
    for (size_t at = 0; at < missing.size(); at += chunk) {
        // The SQL has 64 marks for every chunk. With 100 entries the loop runs twice: 64 ids, then
        // 36 with the other 28 places left at the default value.
        db::Args args(chunk, db::SqlValue{});
        QHash<qint64, db::Value<QString>*> slots;
        for (size_t i = 0; i < chunk && at + i < missing.size(); ++i) {
            args[i] = missing[at + i].first;
            slots.insert(missing[at + i].first, missing[at + i].second);
        }
        ex.forEachRow(sql, args, [&](const db::ResultRow& r) {
            const db::SqlValue uuid = r.value(QStringLiteral("uuid"));
            // Only a non-empty text is copied, so a stored null or empty uuid leaves the slot as
            // it was.
            if (const auto* text = std::get_if<QString>(&uuid); text && !text->isEmpty())
                if (auto* slot = slots.value(db::readInteger(r.value(QStringLiteral("id")))))
                    *slot = *text;
        });
    }
}

} // namespace tavrin::sync
