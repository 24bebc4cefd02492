/*
 * Runs SQL on one SQLite connection and reports which tables were written once the work is
 * committed. SQL text is prepared once and kept in `m_cache`; two further maps lead from the shape
 * of a typed insert or upsert to the same statement, so its text need not be built again. While a
 * statement is prepared, the authorizer notes the tables it writes. Running it adds them to
 * `m_dirty`, and `afterWrite` hands that set to the listener when no transaction is open.
 * Transactions nest through `m_depth`, with savepoints below the outermost one. SQLite exceptions
 * are turned into `DbException` on the way out.
 */
#include "core/components/database/src/connection/executor.h"

#include "core/components/database/src/daos/item_search_index.h"

#include <cstring>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

namespace tavrin::db {

// One cached statement with what was learned when it was prepared. `m_cache` owns it through a
// unique_ptr, so its address holds while that map grows, and the two shape maps can keep plain
// pointers to it.
struct Executor::Prepared {
    std::unique_ptr<SQLite::Statement> statement;
    QSet<QString> writes; // tables the statement writes, seen by the authorizer when it was prepared
    quint64 dirtiedAt = 0; // the connection's dirty round in which `writes` were last added
    QStringList columnNames;
    // Maps a column name to its position. Each row built from the statement shares it, so rows
    // stay readable after the statement cache is cleared.
    std::shared_ptr<const ResultRow::Index> index;
};

namespace {

int authorizer(void* self, int action, const char* a1, const char*, const char*, const char*)
{
    // `self` is the address of `m_capture`, not the set itself, so `prepare` can switch the target
    // without registering again. Outside `prepare` it is null, and a statement SQLite prepares
    // again by itself during a step records nothing.
    auto* capture = *static_cast<QSet<QString>**>(self);
    if (capture && a1 && (action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE)) {
        // For these three actions the first text argument is the table name. SQLite's own tables
        // are left out, so creating a table, which writes to its schema table, does not count as a
        // write.
        const QString table = QString::fromUtf8(a1);
        if (!table.startsWith(QLatin1String("sqlite_")))
            capture->insert(table);
    }
    return SQLITE_OK;
}

// Every written item row reaches the search index, whichever statement wrote it.
void updateHook(void* index, int, const char*, const char* table, sqlite3_int64 rowid)
{
    // SQLite calls this in the middle of a step and forbids the hook to use the connection there,
    // so the row id is passed on and no row is read here.
    if (table && std::strcmp(table, "items") == 0)
        static_cast<ItemSearchIndex*>(index)->touched(rowid);
}

// Whether `haystack` contains `needle` with A to Z folded, as LIKE compares; the needle is
// already lower-case.
bool containsFolded(const unsigned char* haystack, int length, const unsigned char* needle, int needleLength)
{
    // Has to come before the loop, which reads `needle[0]`.
    if (needleLength == 0)
        return true;
    const auto fold = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; };
    // The bound keeps `i + j` inside the haystack. With "xAb" and "ab", i = 0 fails on x, i = 1
    // matches A and then b, j reaches 2 and the result is true. A needle longer than the haystack
    // never enters the loop.
    for (int i = 0; i + needleLength <= length; ++i) {
        if (fold(haystack[i]) != needle[0])
            continue;
        int j = 1;
        while (j < needleLength && fold(haystack[i + j]) == needle[j])
            ++j;
        if (j == needleLength)
            return true;
    }
    return false;
}

// tavrin_contains(needle, text...): 1 when one of the texts holds the needle. A cheap test the
// catalogue search runs before its LIKE terms, so a scan rejects most rows without them.
void containsFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    const auto* needle = sqlite3_value_text(argv[0]);
    // The byte count is asked after the text, because fetching the text may convert the value and
    // change its length.
    const int needleLength = sqlite3_value_bytes(argv[0]);
    // A NULL needle skips the loop and gives 0, not NULL, so the result can be used directly as a
    // condition.
    for (int i = 1; needle && i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            continue;
        const auto* text = sqlite3_value_text(argv[i]);
        if (text && containsFolded(text, sqlite3_value_bytes(argv[i]), needle, needleLength)) {
            sqlite3_result_int(context, 1);
            return;
        }
    }
    sqlite3_result_int(context, 0);
}

[[noreturn]] void rethrowEngine(const SQLite::Exception& e)
{
    // The extended code is kept, since it tells apart cases that the primary code merges, such as
    // the kinds of constraint failure.
    throw DbException(DbError::Kind::Engine, QString::fromUtf8(e.what()), e.getExtendedErrorCode());
}

// Runs `f` and translates SQLite's exceptions. A `DbException` from inside, such as one `prepare`
// has already made, passes through unchanged, so guarded calls can be nested.
template <class F>
auto guarded(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const SQLite::Exception& e) {
        rethrowEngine(e);
    }
}

QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

} // namespace

Executor::Executor(std::unique_ptr<SQLite::Database> db)
    : m_db(std::move(db)), m_itemSearch(std::make_unique<ItemSearchIndex>())
{
    // SQLite keeps these raw pointers to `m_capture` and to the index, so both must stay in place
    // until the destructor takes the callbacks off.
    sqlite3_set_authorizer(m_db->getHandle(), &authorizer, &m_capture);
    sqlite3_update_hook(m_db->getHandle(), &updateHook, m_itemSearch.get());
    // The count of -1 accepts any number of texts after the needle. The deterministic flag lets
    // SQLite reuse a result for equal arguments.
    sqlite3_create_function_v2(m_db->getHandle(), "tavrin_contains", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               &containsFunction, nullptr, nullptr, nullptr);
}

Executor::~Executor()
{
    // Statements are finalized while the connection is still open. The callbacks are then removed,
    // because the index they point to is destroyed before `m_db`, which is declared first.
    m_cache.clear();
    sqlite3_update_hook(m_db->getHandle(), nullptr, nullptr);
    sqlite3_set_authorizer(m_db->getHandle(), nullptr, nullptr);
}

// Finds or makes the statement for exactly this text. The reference holds until
// `clearStatementCache`; a text that fails to prepare is not cached.
Executor::Prepared& Executor::prepare(const QString& sql)
{
    const std::string key = sql.toStdString();
    auto it = m_cache.find(key);
    if (it != m_cache.end())
        return *it->second;
    auto p = std::make_unique<Prepared>();
    // The set lives in the heap object, so moving `p` into the cache later does not move the set.
    m_capture = &p->writes;
    try {
        p->statement = std::make_unique<SQLite::Statement>(*m_db, key);
    } catch (const SQLite::Exception& e) {
        // `p` is destroyed as the exception leaves, so the capture pointer must not go on pointing
        // at its set.
        m_capture = nullptr;
        rethrowEngine(e);
    }
    m_capture = nullptr;
    const int n = p->statement->getColumnCount();
    auto index = std::make_shared<ResultRow::Index>();
    for (int i = 0; i < n; ++i) {
        p->columnNames << QString::fromUtf8(p->statement->getColumnName(i));
        // The first of several equal names wins: for `SELECT a.id, b.id` with both columns named
        // id, the name leads to position 0.
        if (!index->contains(p->columnNames.back()))
            index->insert(p->columnNames.back(), i);
    }
    p->index = std::move(index);
    return *m_cache.emplace(key, std::move(p)).first->second;
}

namespace {
// Binds one value by its held type, with `index` counted from 1 as SQLite does. An empty variant
// becomes NULL, text goes as UTF-8, and a byte array goes as a blob with its length, so zero bytes
// inside it are kept.
void bindValue(SQLite::Statement& st, int index, const SqlValue& value)
{
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                st.bind(index);
            else if constexpr (std::is_same_v<V, qint64>)
                st.bind(index, static_cast<int64_t>(v));
            else if constexpr (std::is_same_v<V, double>)
                st.bind(index, v);
            else if constexpr (std::is_same_v<V, QString>)
                st.bind(index, v.toStdString());
            else
                st.bind(index, v.constData(), int(v.size()));
        },
        value);
}
} // namespace

void Executor::bindAll(SQLite::Statement& st, const Args& args)
{
    for (int i = 0; i < int(args.size()); ++i)
        bindValue(st, i + 1, args[size_t(i)]);
}

void Executor::bindAll(SQLite::Statement& st, const ColumnValues& values)
{
    // Binds by position and ignores the names, so the values must come in the order in which the
    // statement's marks were built. The keys in `prepareWrite` ensure this.
    for (int i = 0; i < int(values.size()); ++i)
        bindValue(st, i + 1, values[size_t(i)].second);
}

namespace {
// SQLite's reset reports the failure of the statement's last step again, and SQLiteCpp throws
// it: a failed use would poison the next. The outcome of a step is reported where it happens,
// so the reset's code is not wanted.
void rewind(SQLite::Statement& st)
{
    (void)st.tryReset();
    // A reset alone keeps old bindings. Clearing them makes a mark without an argument NULL
    // instead of the previous call's value.
    st.clearBindings();
}

// Runs `steps` and leaves the statement reset when they throw, so it holds no lock or read
// snapshot and the next use starts clean.
template <class F>
void stepping(SQLite::Statement& st, F&& steps)
{
    try {
        steps();
    } catch (...) {
        (void)st.tryReset();
        throw;
    }
}
} // namespace

template <class Values>
void Executor::run(Prepared& p, const Values& args)
{
    auto& st = *p.statement;
    rewind(st);
    bindAll(st, args);
    stepping(st, [&] {
        // Stepping to the end completes the statement; rows it may return are dropped.
        while (st.executeStep()) {
        }
    });
    // The set was fixed at preparation, so an UPDATE that matches no row still reports its table.
    if (!p.writes.isEmpty()) {
        dirty(p);
        afterWrite();
    }
}

void Executor::dirty(Prepared& p)
{
    // A transaction's rows mostly go through a few statements again and again: each one's
    // tables are added once a round.
    if (p.dirtiedAt == m_dirtyRound && !m_dirty.isEmpty())
        return;
    // `dirtiedAt` starts at 0 and the round at 1, so a new statement always gets here on its first
    // write.
    m_dirty.unite(p.writes);
    p.dirtiedAt = m_dirtyRound;
}

void Executor::afterWrite()
{
    // Inside a transaction the tables keep gathering until the outermost commit brings the depth
    // to 0.
    if (m_depth == 0 && !m_dirty.isEmpty()) {
        ++m_dirtyRound;
        // The set is emptied before the listener runs, so a listener that writes through this
        // executor starts a fresh set. The commit counters move first, so it already sees the new
        // values.
        const QSet<QString> tables = std::exchange(m_dirty, {});
        for (const QString& table : tables)
            ++m_commits[table];
        if (m_listener)
            m_listener(tables);
    }
}

int Executor::execute(const QString& sql, const Args& args)
{
    return guarded([&] {
        run(prepare(sql), args);
        return m_db->getChanges();
    });
}

void Executor::executeScript(const QString& sql)
{
    // No capture is active here, so tables written by a script do not enter `m_dirty`;
    // `markWritten` is the way to report them.
    guarded([&] { m_db->exec(sql.toStdString()); });
}

void Executor::forEachRow(const QString& sql, const Args& args, const std::function<void(const ResultRow&)>& each)
{
    guarded([&] {
        // The callback runs while this cached statement is being stepped. It must not run the same
        // SQL text here, which would rewind the statement, nor clear the statement cache.
        Prepared& p = prepare(sql);
        auto& st = *p.statement;
        rewind(st);
        bindAll(st, args);
        const int n = int(p.columnNames.size());
        stepping(st, [&] {
            while (st.executeStep()) {
                std::vector<SqlValue> values;
                values.reserve(size_t(n));
                for (int i = 0; i < n; ++i) {
                    const SQLite::Column col = st.getColumn(i);
                    SqlValue v;
                    switch (col.getType()) {
                    case SQLITE_INTEGER:
                        v = qint64(col.getInt64());
                        break;
                    case SQLITE_FLOAT:
                        v = col.getDouble();
                        break;
                    case SQLITE_TEXT:
                        v = QString::fromUtf8(col.getText(), col.getBytes());
                        break;
                    case SQLITE_BLOB:
                        v = QByteArray(static_cast<const char*>(col.getBlob()), col.getBytes());
                        break;
                    // NULL leaves `v` in its default state, the empty variant that `bindValue`
                    // turns back into NULL.
                    default:
                        break;
                    }
                    values.push_back(std::move(v));
                }
                each(ResultRow(p.index, std::move(values)));
            }
        });
        (void)st.tryReset();
        // A statement that both writes and returns rows, such as INSERT with RETURNING, is
        // reported too. This comes after the reset, so the listener does not run while the
        // statement is still open.
        if (!p.writes.isEmpty()) {
            dirty(p);
            afterWrite();
        }
    });
}

std::vector<ResultRow> Executor::select(const QString& sql, const Args& args)
{
    std::vector<ResultRow> out;
    forEachRow(sql, args, [&](const ResultRow& r) { out.push_back(r); });
    return out;
}

namespace {
// The present columns as a set of the table's columns, when every name is one of them and they
// come in the table's order, as a companion gives them; nullopt otherwise.
std::optional<quint64> columnSet(const TableInfo& table, const ColumnValues& values)
{
    const auto& columns = table.columns();
    // Each column takes one bit of a 64-bit number; a wider table goes through the text key in
    // `prepareWrite`.
    if (columns.size() > 64)
        return std::nullopt;
    quint64 set = 0;
    size_t c = 0;
    for (const auto& [name, v] : values) {
        // `c` moves only forward. With columns id, name, price, the values id, price set bits 0
        // and 2, giving 5. For price, id the search for id starts past the end and gives nullopt,
        // as does a repeated name.
        while (c < columns.size() && columns[c].sqlName != name)
            ++c;
        if (c == columns.size())
            return std::nullopt;
        set |= quint64(1) << c++;
    }
    return set;
}

// Whether an insert of `values` (in the table's order, `set`) would pass the table's checks.
bool passesInsertChecks(const TableInfo& table, const ColumnValues& values, quint64 set)
{
    const auto& columns = table.columns();
    // `at` follows the set bits: for set 5 the first value belongs to column 0 and the second to
    // column 2. This holds only for a set that `columnSet` made from the same values.
    size_t at = 0;
    for (size_t c = 0; c < columns.size(); ++c) {
        if (set & (quint64(1) << c)) {
            if (!columns[c].nullable && std::holds_alternative<std::monostate>(values[at].second))
                return false;
            ++at;
        } else if (columns[c].requiredOnInsert) {
            return false;
        }
    }
    return true;
}
} // namespace

Executor::Prepared& Executor::prepareWrite(const TableInfo& table, int kind, const ColumnValues& values,
                                           std::optional<quint64> set, const std::function<QString()>& build)
{
    // A row in the table's column order, as every companion gives it, finds its statement by
    // its set of columns, without a text built per row.
    if (set) {
        // `kind` must differ wherever `build` would give different SQL for the same columns,
        // because a hit returns the statement without calling `build`.
        const WriteKey key{table.actualTableName(), kind, *set};
        if (auto it = m_shapeCache.find(key); it != m_shapeCache.end())
            return *it->second;
        Prepared& p = prepare(build());
        m_shapeCache.emplace(key, &p);
        return p;
    }
    // Keyed by table, statement kind and the present columns in their order, so a page of
    // rows builds its SQL once.
    QString key = table.actualTableName();
    // The kind's character lies between the ranges used for names and columns: a plain insert
    // gives 0x100, an upsert 0x164, and columns start at 0x200. The order of columns is part of
    // the key because binding goes by position.
    key += QChar(0x100 + kind);
    const auto& columns = table.columns();
    for (const auto& [name, v] : values) {
        int index = -1;
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].sqlName == name) {
                index = int(i);
                break;
            }
        key += index < 0 ? QLatin1Char('?') + name : QString(QChar(0x200 + index));
    }
    auto it = m_writeCache.constFind(key);
    if (it != m_writeCache.constEnd())
        return *it.value();
    Prepared& p = prepare(build());
    m_writeCache.insert(key, &p);
    return p;
}

std::optional<quint64> Executor::validateInsert(const TableInfo& table, const ColumnValues& values,
                                                const std::function<QString()>& companionText)
{
    // The full check (and its message) only when the quick one fails.
    const std::optional<quint64> set = columnSet(table, values);
    // Values out of table order have no set and always take the full check, which may still accept
    // them.
    if (!set || !passesInsertChecks(table, values, *set))
        table.validateInsert(values, companionText);
    return set;
}

qint64 Executor::insert(const TableInfo& table, const ColumnValues& values, InsertMode mode,
                        const std::function<QString()>& companionText)
{
    const std::optional<quint64> set = validateInsert(table, values, companionText);
    return guarded([&] {
        // The modes give kinds 0 to 2, so the three insert forms never share a statement with each
        // other or with upsert's 100.
        Prepared& p = prepareWrite(table, int(mode), values, set, [&] {
            QString verb = QStringLiteral("INSERT");
            if (mode == InsertMode::OrReplace)
                verb += QStringLiteral(" OR REPLACE");
            else if (mode == InsertMode::OrIgnore)
                verb += QStringLiteral(" OR IGNORE");
            QString sql = verb + QStringLiteral(" INTO ") + quoted(table.actualTableName());
            // SQL has no insert with an empty column list, so a row without values needs this
            // form.
            if (values.empty())
                return sql + QStringLiteral(" DEFAULT VALUES");
            QStringList names, marks;
            for (const auto& [name, v] : values) {
                names << quoted(name);
                marks << QStringLiteral("?");
            }
            return sql + QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        });
        run(p, values);
        return qint64(m_db->getLastInsertRowid());
    });
}

qint64 Executor::upsert(const TableInfo& table, const ColumnValues& values, const std::function<QString()>& companionText)
{
    const std::optional<quint64> set = validateInsert(table, values, companionText);
    return guarded([&] {
        Prepared& p = prepareWrite(table, 100, values, set, [&] {
            QStringList names, marks, sets, keys;
            const TableInfo excluded = table.createAlias(QStringLiteral("excluded"));
            for (const auto& [name, v] : values) {
                names << quoted(name);
                marks << QStringLiteral("?");
                // Key columns are what matched, so they are not set again. The others take their
                // value from `excluded`, SQLite's name for the row that could not be inserted, so
                // each value is bound once. Columns not given keep what the existing row holds.
                if (!table.primaryKey().contains(name))
                    sets << quoted(name) + QStringLiteral(" = ") + excluded.aliasedName() + QLatin1Char('.') + quoted(name);
            }
            for (const auto& k : table.primaryKey())
                keys << quoted(k);
            QString sql = QStringLiteral("INSERT INTO ") + quoted(table.actualTableName());
            if (values.empty())
                sql += QStringLiteral(" DEFAULT VALUES");
            else
                sql += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                    + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
            sql += QStringLiteral(" ON CONFLICT (") + keys.join(QStringLiteral(", ")) + QStringLiteral(") DO ");
            // When only key columns are given there is nothing to update, and a conflicting row is
            // left as it is.
            return sql + (sets.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + sets.join(QStringLiteral(", ")));
        });
        run(p, values);
        return qint64(m_db->getLastInsertRowid());
    });
}

int Executor::update(const TableInfo& table, const ColumnValues& values, const QString& where, const Args& whereArgs,
                     const std::function<QString()>& companionText)
{
    table.validateUpdate(values, companionText);
    // An UPDATE needs at least one assignment, so nothing is run and no row counts as changed.
    if (values.empty())
        return 0;
    QStringList sets;
    Args args;
    for (const auto& [name, v] : values) {
        sets << quoted(name) + QStringLiteral(" = ?");
        args.push_back(v);
    }
    QString sql = QStringLiteral("UPDATE ") + quoted(table.actualTableName()) + QStringLiteral(" SET ")
        + sets.join(QStringLiteral(", "));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    // The marks are filled by position, SET first: with two values and one condition argument, the
    // condition's `?` is the third. `where` should therefore use plain `?` marks, not numbered
    // ones.
    args.insert(args.end(), whereArgs.begin(), whereArgs.end());
    return execute(sql, args);
}

int Executor::deleteWhere(const TableInfo& table, const QString& where, const Args& whereArgs)
{
    QString sql = QStringLiteral("DELETE FROM ") + quoted(table.actualTableName());
    // An empty condition deletes all rows of the table.
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return execute(sql, whereArgs);
}

void Executor::begin()
{
    // IMMEDIATE takes the write lock at once, so a busy database fails here and not at a later
    // write. The depth rises only after success; `transaction` calls this outside its try block,
    // so a failed begin is not rolled back.
    if (m_depth == 0)
        execute(QStringLiteral("BEGIN IMMEDIATE"));
    else
        execute(QStringLiteral("SAVEPOINT sp%1").arg(m_depth));
    ++m_depth;
}

void Executor::commit()
{
    // Savepoints carry the depth at which they were opened: the second level opens sp1 at depth 1
    // and releases sp1 at depth 2.
    if (m_depth == 1)
        execute(QStringLiteral("COMMIT"));
    else
        execute(QStringLiteral("RELEASE sp%1").arg(m_depth - 1));
    // Lowered only after the statement succeeded, so when COMMIT fails, `rollback` still finds the
    // transaction open.
    --m_depth;
    afterWrite();
}

void Executor::rollback()
{
    try {
        if (m_depth == 1) {
            // Some errors make SQLite end the transaction by itself. Autocommit is then on again,
            // and a ROLLBACK would fail.
            if (!sqlite3_get_autocommit(m_db->getHandle()))
                execute(QStringLiteral("ROLLBACK"));
            m_dirty.clear();
            // The set was emptied, so the round must move on; otherwise a statement from the
            // undone transaction would be taken as already added.
            ++m_dirtyRound;
        } else if (m_depth > 1) {
            // ROLLBACK TO undoes the changes but leaves the savepoint open, so it is released as
            // well. `m_dirty` is kept, since it also holds the outer levels' tables; a table may
            // thus be reported although its inner write was undone.
            execute(QStringLiteral("ROLLBACK TO sp%1").arg(m_depth - 1));
            execute(QStringLiteral("RELEASE sp%1").arg(m_depth - 1));
        }
    } catch (const DbException&) {
        // the original failure is what the caller needs to see
    }
    // The depth can already be 0, when the listener throws after a successful COMMIT; then nothing
    // is undone here.
    if (m_depth > 0)
        --m_depth;
}

qint64 Executor::userVersion()
{
    const auto rows = select(QStringLiteral("PRAGMA user_version"));
    return rows.empty() ? 0 : readInteger(rows.front().first());
}

void Executor::setUserVersion(qint64 version)
{
    executeScript(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

qint64 Executor::fileCode()
{
    const auto rows = select(QStringLiteral("PRAGMA application_id"));
    return rows.empty() ? 0 : readInteger(rows.front().first());
}

void Executor::setFileCode(qint64 code)
{
    executeScript(QStringLiteral("PRAGMA application_id = %1").arg(code));
}

QStringList Executor::tableColumns(const QString& table)
{
    QStringList names;
    // A table that does not exist gives no rows and so an empty list, not an error.
    for (const auto& r : select(QStringLiteral("PRAGMA table_info('") + table + QStringLiteral("')")))
        names << readText(r.value(QStringLiteral("name")));
    return names;
}

bool Executor::tableExists(const QString& table)
{
    return !select(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=?"), {table}).empty();
}

void Executor::clearStatementCache()
{
    // The first two maps point into `m_cache`, so all three must be emptied together; a pointer
    // left behind would lead to a destroyed statement.
    m_shapeCache.clear();
    m_writeCache.clear();
    m_cache.clear();
}

qint64 Executor::dataVersion()
{
    // Asked before every sale and chip: the statement is stepped as it is, with no row built.
    static const QString sql = QStringLiteral("PRAGMA data_version");
    return guarded([&] {
        auto& st = *prepare(sql).statement;
        rewind(st);
        qint64 version = 0;
        stepping(st, [&] {
            // The statement is reset afterwards, so it holds no read snapshot between calls.
            if (st.executeStep())
                version = st.getColumn(0).getInt64();
        });
        (void)st.tryReset();
        return version;
    });
}

void Executor::markWritten(const QString& table)
{
    // The name must be the table's real name, as the authorizer reports it, to fall together with
    // captured writes. Outside a transaction the listener hears of it at once.
    m_dirty.insert(table);
    afterWrite();
}

} // namespace tavrin::db
