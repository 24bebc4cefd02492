#pragma once

#include "core/components/database/src/connection/executor.h"
#include "core/l10n/l10n_text.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <atomic>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>

class QThread;

namespace tavrin {
class SecureStore;
class PreferencesDao;
class Clock;
} // namespace tavrin

namespace tavrin::db {

template <class T>
using DbResult = std::expected<T, DbError>;

class CatalogDao;
class OrdersDao;
class SessionDao;
class SyncDao;
class TenantDao;
class LocationDao;
class UserDao;
class MigrationReporter;
class AppDatabase;

namespace detail {
struct WatchEntry {
    QSet<QString> tables;
    std::function<void(Executor*, const DbError*)> rerun;
    std::atomic<bool> cancelled{false};
};
} // namespace detail

// A live watch query. Results arrive on the subscriber's thread until the handle is reset or
// destroyed.
class WatchHandle {
public:
    WatchHandle() = default;
    WatchHandle(std::shared_ptr<detail::WatchEntry> entry, std::function<void()> cancel)
        : m_entry(std::move(entry)), m_cancel(std::move(cancel))
    {
    }
    WatchHandle(WatchHandle&& o) noexcept = default;
    WatchHandle& operator=(WatchHandle&& o) noexcept
    {
        if (this != &o) {
            reset();
            m_entry = std::move(o.m_entry);
            m_cancel = std::move(o.m_cancel);
        }
        return *this;
    }
    ~WatchHandle() { reset(); }
    void reset()
    {
        if (m_entry) {
            m_entry->cancelled = true;
            if (m_cancel)
                m_cancel();
        }
        m_entry.reset();
        m_cancel = nullptr;
    }
    [[nodiscard]] bool isActive() const { return m_entry != nullptr; }

private:
    std::shared_ptr<detail::WatchEntry> m_entry;
    std::function<void()> m_cancel;
};

// What the migrations and the till-session DAO need beyond SQLite.
struct DatabaseServices {
    std::shared_ptr<SecureStore> secureStore;       // till-session tokens; legacy keys for the upgrade
    std::shared_ptr<PreferencesDao> preferences;    // session preferences for the upgrade
    std::shared_ptr<MigrationReporter> reporter;    // error tracking; may be null
    std::shared_ptr<Clock> clock;                   // the device clock for time stamps; system time when null
};

// Where the file lives.
struct DatabaseLocation {
    // The documents directory; asked once, when the first statement opens the file, on the
    // thread that built the database.
    std::function<QCoro::Task<QString>()> documentsDir;
    // Where an earlier build kept "db.sqlite"; a file there is moved into the documents
    // directory (with its write-ahead log) before the file is opened. Empty: none.
    QString legacyDir;
};

// What opening the file has to tell the person at start.
struct OpenNotice {
    enum class Kind {
        DamagedFileSetAside, // unreadable: renamed to `keptAs` beside it, and a new file started
        NewerFile,           // from a newer version of the app: left as it is, the app needs updating
    };
    Kind kind = Kind::DamagedFileSetAside;
    QString keptAs;          // the damaged file's new path
    qint64 fileVersion = 0;  // the newer file's schema version

    [[nodiscard]] L10nText text() const;
    bool operator==(const OpenNotice&) const = default;
};

// The one local database. Owns a worker thread with the single SQLite connection; every
// statement runs there in arrival order. The file is opened on the first statement; an open
// that failed is tried again by the next statement, except after a failed schema step.
class AppDatabase {
public:
    static constexpr qint64 schemaVersion = 29;
    static constexpr int busyTimeoutMs = 5000;
    static inline const QString fileName = QStringLiteral("db.sqlite");

    AppDatabase(DatabaseLocation location, DatabaseServices services);
    // "db.sqlite" in `documentsDir`, known up front.
    AppDatabase(QString documentsDir, DatabaseServices services);
    ~AppDatabase();
    AppDatabase(const AppDatabase&) = delete;
    AppDatabase& operator=(const AppDatabase&) = delete;

    // The file's path; empty while the documents directory has not been asked for yet.
    [[nodiscard]] QString filePath() const;
    [[nodiscard]] const DatabaseServices& services() const { return m_services; }

    // Stops the worker and closes the file; statements waiting or asked for later end with the
    // closed error. What made the database calls it when it goes, as the destructor does: a
    // coroutine still waiting on a statement holds the database, and its worker must not run on
    // past the app's teardown. Not named close(): a page scope closes what it read by that name
    // when it ends, and the database outlives every page.
    void shutDown();

    // Opens the file when no statement has yet, and tells what the open found that the person
    // must know; none for a file that opened as it should.
    QCoro::Task<std::optional<OpenNotice>> openNotice();

    // Runs `work` on the worker; the caller's coroutine resumes on its own thread.
    template <class T>
    QCoro::Task<DbResult<T>> run(std::function<T(Executor&)> work)
    {
        auto result = std::make_shared<std::optional<DbResult<T>>>();
        auto promise = std::make_shared<QPromise<void>>();
        QFuture<void> future = promise->future();
        promise->start();
        post([work = std::move(work), result, promise](Executor* ex, const DbError* openError) {
            *result = invoke<T>(work, ex, openError);
            promise->finish();
        });
        co_await future;
        if (!result->has_value())
            co_return std::unexpected(DbError{DbError::Kind::Closed, QStringLiteral("The database was closed")});
        co_return std::move(**result);
    }

    // As run, inside one transaction (committed when `work` returns, rolled back when it throws).
    template <class T>
    QCoro::Task<DbResult<T>> transaction(std::function<T(Executor&)> work)
    {
        return run<T>([work = std::move(work)](Executor& ex) { return ex.transaction([&] { return work(ex); }); });
    }

    // A watch query: `query` runs on the worker now and after every committed write to one
    // of `tables`; `onResult` runs on `context`'s thread with the first result and with each
    // result that differs from the one before.
    template <class T>
    WatchHandle watch(QStringList tables, std::function<T(Executor&)> query, QObject* context,
                      std::function<void(const DbResult<T>&)> onResult)
    {
        // The result kept for the comparison is the one delivered: read on both threads, changed on none.
        auto last = std::make_shared<std::shared_ptr<const DbResult<T>>>();
        return start<T>(std::move(tables), context, std::move(onResult),
                        [query = std::move(query), last](Executor* ex, const DbError* openError) -> std::shared_ptr<const DbResult<T>> {
                            auto value = std::make_shared<const DbResult<T>>(invoke<T>(query, ex, openError));
                            if (*last && **last == *value)
                                return nullptr;
                            *last = value;
                            return value;
                        });
    }

    // A result the worker shares with the subscriber's thread.
    template <class T>
    using SharedResult = std::shared_ptr<DbResult<T>>;
    // Whether the worker is the only holder of `result` left, and so may change it in place.
    template <class T>
    static bool soleHolder(const std::shared_ptr<T>& result)
    {
        if (result.use_count() != 1)
            return false;
        // Pairs with the release of the last other holder: its reads are over.
        std::atomic_thread_fence(std::memory_order_acquire);
        return true;
    }

    // As watch, for a query that knows what a write changed and keeps its result: it answers
    // null when the result the subscriber holds still stands, so a large result is neither
    // compared nor copied. What it answers is shared with the subscriber's thread; it may change
    // it later only while soleHolder says so. `held` tells the query whether the subscriber
    // holds its last result (not at first, nor after a failure).
    template <class T>
    WatchHandle watchChanges(QStringList tables, std::function<SharedResult<T>(Executor&, bool held)> query,
                             QObject* context, std::function<void(const DbResult<T>&)> onResult)
    {
        auto held = std::make_shared<bool>(false);
        auto lastError = std::make_shared<std::optional<DbError>>();
        return start<T>(std::move(tables), context, std::move(onResult),
                        [query = std::move(query), held, lastError](Executor* ex,
                                                                    const DbError* openError) -> std::shared_ptr<const DbResult<T>> {
                            const std::function<SharedResult<T>(Executor&)> once = [&](Executor& e) { return query(e, *held); };
                            DbResult<SharedResult<T>> value = invoke<SharedResult<T>>(once, ex, openError);
                            if (!value) {
                                *held = false;
                                if (*lastError == value.error())
                                    return nullptr;
                                *lastError = value.error();
                                return std::make_shared<const DbResult<T>>(std::unexpected(value.error()));
                            }
                            if (!*value)
                                return nullptr;
                            *held = true;
                            lastError->reset();
                            return std::move(*value);
                        });
    }

    // Runs a coroutine on the thread that built the database and blocks the worker until it
    // ends. For the credential and preference stores, which live on that thread.
    void callHome(std::function<QCoro::Task<void>()> work);

    CatalogDao& catalogDao();
    OrdersDao& ordersDao();
    SessionDao& sessionDao();
    SyncDao& syncDao();
    TenantDao& tenantDao();
    LocationDao& locationDao();
    UserDao& userDao();

    // The sixteen tables in schema order.
    static std::vector<const TableInfo*> allSchemaEntities();

private:
    using Job = std::function<void(Executor*, const DbError*)>;
    template <class T>
    static DbResult<T> invoke(const std::function<T(Executor&)>& work, Executor* ex, const DbError* openError)
    {
        if (openError)
            return std::unexpected(*openError);
        try {
            if constexpr (std::is_void_v<T>) {
                work(*ex);
                return {};
            } else {
                return work(*ex);
            }
        } catch (const DbException& e) {
            return std::unexpected(e.error());
        } catch (const std::exception& e) {
            return std::unexpected(DbError{DbError::Kind::Engine, QString::fromUtf8(e.what())});
        }
    }

    // Registers a watch whose `produce` gives what to deliver after each run (null: nothing).
    template <class T>
    WatchHandle start(QStringList tables, QObject* context, std::function<void(const DbResult<T>&)> onResult,
                      std::function<std::shared_ptr<const DbResult<T>>(Executor*, const DbError*)> produce)
    {
        auto entry = std::make_shared<detail::WatchEntry>();
        entry->tables = QSet<QString>(tables.begin(), tables.end());
        QPointer<QObject> target(context);
        std::weak_ptr<detail::WatchEntry> weak = entry;
        entry->rerun = [produce = std::move(produce), target, onResult = std::move(onResult), weak](Executor* ex,
                                                                                                      const DbError* openError) {
            std::shared_ptr<const DbResult<T>> value = produce(ex, openError);
            if (!value || !target)
                return;
            QMetaObject::invokeMethod(
                target.data(),
                [value = std::move(value), onResult, weak] {
                    auto e = weak.lock();
                    if (e && !e->cancelled)
                        onResult(*value);
                },
                Qt::QueuedConnection);
        };
        addWatch(entry);
        return WatchHandle(entry, removal(entry));
    }

    void post(Job job);
    void addWatch(std::shared_ptr<detail::WatchEntry> entry);
    std::function<void()> removal(const std::shared_ptr<detail::WatchEntry>& entry);

    struct Worker;
    // On the worker: the file opened, upgraded and ready, or the reason it is not.
    void open(Worker& worker);
    // The connection to `path`, checked and brought to the schema version.
    std::unique_ptr<Executor> connect(const QString& path, Worker& worker);
    QString resolveDocumentsDir();

    DatabaseLocation m_location;
    mutable std::mutex m_dirMutex;
    QString m_documentsDir; // guarded by m_dirMutex; empty until known
    DatabaseServices m_services;
    std::shared_ptr<Worker> m_worker;
    QThread* m_home = nullptr;
    std::unique_ptr<QObject> m_homeContext;
    std::shared_ptr<std::atomic<bool>> m_stopping = std::make_shared<std::atomic<bool>>(false);

    std::unique_ptr<CatalogDao> m_catalogDao;
    std::unique_ptr<OrdersDao> m_ordersDao;
    std::unique_ptr<SessionDao> m_sessionDao;
    std::unique_ptr<SyncDao> m_syncDao;
    std::unique_ptr<TenantDao> m_tenantDao;
    std::unique_ptr<LocationDao> m_locationDao;
    std::unique_ptr<UserDao> m_userDao;
};

} // namespace tavrin::db
