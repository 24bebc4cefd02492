#pragma once

#include "core/components/database/src/table_info.h"

#include <QSet>

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

namespace tavrin::db {

class ItemSearchIndex;

enum class InsertMode { Plain, OrReplace, OrIgnore };

using Args = std::vector<SqlValue>;

// The connection as the database worker sees it: every statement of the application runs
// here, one after another, on the worker thread. DAO operations that take an Executor run
// inside the caller's transaction when there is one.
class Executor {
public:
    using CommitListener = std::function<void(const QSet<QString>& tables)>;

    explicit Executor(std::unique_ptr<SQLite::Database> db);
    ~Executor();
    Executor(const Executor&) = delete;
    Executor& operator=(const Executor&) = delete;

    // A statement without result; returns the number of rows it changed.
    int execute(const QString& sql, const Args& args = {});
    // Several statements in one text, no arguments, not cached (schema work).
    void executeScript(const QString& sql);
    std::vector<ResultRow> select(const QString& sql, const Args& args = {});
    template <class Row>
    std::vector<Row> selectRows(const QString& sql, const Args& args, Row (*map)(const ResultRow&, const QString*))
    {
        std::vector<Row> out;
        forEachRow(sql, args, [&](const ResultRow& r) { out.push_back(map(r, nullptr)); });
        return out;
    }
    void forEachRow(const QString& sql, const Args& args, const std::function<void(const ResultRow&)>& each);

    // Inserts; validates first (the invalid-data error, nothing written). Returns the row id.
    qint64 insert(const TableInfo& table, const ColumnValues& values, InsertMode mode,
                  const std::function<QString()>& companionText);
    // Insert; on a conflict on the primary key, update that row with the same present values.
    qint64 upsert(const TableInfo& table, const ColumnValues& values, const std::function<QString()>& companionText);
    int update(const TableInfo& table, const ColumnValues& values, const QString& where, const Args& whereArgs,
               const std::function<QString()>& companionText);
    int deleteWhere(const TableInfo& table, const QString& where = {}, const Args& whereArgs = {});

    template <class Companion>
    qint64 insert(const TableInfo& table, const Companion& c, InsertMode mode = InsertMode::Plain)
    {
        return insert(table, c.toColumns(), mode, [&c] { return c.toString(); });
    }
    template <class Companion>
    qint64 upsert(const TableInfo& table, const Companion& c)
    {
        return upsert(table, c.toColumns(), [&c] { return c.toString(); });
    }
    template <class Companion>
    int update(const TableInfo& table, const Companion& c, const QString& where, const Args& whereArgs)
    {
        return update(table, c.toColumns(), where, whereArgs, [&c] { return c.toString(); });
    }

    // Runs `work` as one unit: a transaction, or a savepoint inside an open one. Commits when
    // it returns, rolls back and rethrows when it throws.
    template <class F>
    auto transaction(F&& work) -> decltype(work())
    {
        begin();
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                commit();
            } else {
                auto value = work();
                commit();
                return value;
            }
        } catch (...) {
            rollback();
            throw;
        }
    }
    [[nodiscard]] int transactionDepth() const { return m_depth; }

    // "Now" for the DAOs' time stamps and due times: the device clock unless one is given.
    [[nodiscard]] QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    [[nodiscard]] qint64 userVersion();
    void setUserVersion(qint64 version);
    // The random code the file was given when it was made (SQLite's application id field), so
    // what the till numbers in one file never meets what it numbered in another; 0 for a file
    // that has none yet.
    [[nodiscard]] qint64 fileCode();
    void setFileCode(qint64 code);
    [[nodiscard]] QStringList tableColumns(const QString& table);
    [[nodiscard]] bool tableExists(const QString& table);

    // Forgets every prepared statement; a schema change can alter what a cached `SELECT *` returns.
    void clearStatementCache();

    // Tables a raw statement wrote outside the typed helpers; watchers hear of them at commit.
    void markWritten(const QString& table);
    // How many commits of this connection wrote `table`: a reader that kept what it read can
    // tell whether it still holds. Moves on before the watchers hear of the commit.
    [[nodiscard]] quint64 commitsTo(const QString& table) const { return m_commits.value(table); }
    void setCommitListener(CommitListener listener) { m_listener = std::move(listener); }
    // What another connection's commit moves on (PRAGMA data_version); this connection's own
    // commits leave it.
    [[nodiscard]] qint64 dataVersion();
    // State a caller keeps with this connection (what it read, so as to read less next time):
    // made on first use, dropped with the connection.
    template <class T>
    T& kept()
    {
        auto& slot = m_kept[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
    [[nodiscard]] SQLite::Database& database() { return *m_db; }
    // The catalogue search's index; told of every item row this connection writes.
    [[nodiscard]] ItemSearchIndex& itemSearchIndex() { return *m_itemSearch; }

private:
    struct Prepared;
    Prepared& prepare(const QString& sql);
    // The statement the typed helpers build for a table, mode and set of present columns.
    Prepared& prepareWrite(const TableInfo& table, int kind, const ColumnValues& values, std::optional<quint64> set,
                           const std::function<QString()>& build);
    // Throws the invalid-data error; returns the row's set of columns when it is in the table's order.
    std::optional<quint64> validateInsert(const TableInfo& table, const ColumnValues& values,
                                          const std::function<QString()>& companionText);
    // Adds the tables `p` writes to those the next commit reports.
    void dirty(Prepared& p);
    void bindAll(SQLite::Statement& st, const Args& args);
    void bindAll(SQLite::Statement& st, const ColumnValues& values);
    template <class Values>
    void run(Prepared& p, const Values& args);
    void begin();
    void commit();
    void rollback();
    void afterWrite();

    std::unique_ptr<SQLite::Database> m_db;
    std::unordered_map<std::string, std::unique_ptr<Prepared>> m_cache;
    QHash<QString, Prepared*> m_writeCache;
    struct WriteKey {
        QString table;
        int kind;
        quint64 columns;
        bool operator==(const WriteKey&) const = default;
    };
    struct WriteKeyHash {
        size_t operator()(const WriteKey& k) const { return qHash(k.table) ^ (size_t(k.kind) << 56) ^ size_t(k.columns); }
    };
    std::unordered_map<WriteKey, Prepared*, WriteKeyHash> m_shapeCache;
    QSet<QString>* m_capture = nullptr;
    QSet<QString> m_dirty;
    quint64 m_dirtyRound = 1; // moves on whenever m_dirty is emptied
    QHash<QString, quint64> m_commits;
    int m_depth = 0;
    CommitListener m_listener;
    std::function<QDateTime()> m_clock;
    std::unique_ptr<ItemSearchIndex> m_itemSearch;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_kept;
};

} // namespace tavrin::db
