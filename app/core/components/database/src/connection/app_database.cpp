#include "core/components/database/src/connection/app_database.h"

#include "core/components/database/src/daos/catalog_dao.h"
#include "core/components/database/src/daos/location_dao.h"
#include "core/components/database/src/daos/orders_dao.h"
#include "core/components/database/src/daos/session_dao.h"
#include "core/components/database/src/daos/sync_dao.h"
#include "core/components/database/src/daos/tenant_dao.h"
#include "core/components/database/src/daos/user_dao.h"
#include "core/components/database/src/migrations/migration_manager.h"
#include "core/components/database/src/tables/all_tables.h"

#include "core/time/clock.h"

#include <QDir>
#include <QThread>

#include <SQLiteCpp/Database.h>

#include <condition_variable>
#include <mutex>

namespace tavrin::db {

struct AppDatabase::Worker {
    QThread thread;
    QObject* object = nullptr; // lives on `thread`
    // Touched only on the worker thread:
    std::unique_ptr<Executor> executor;
    std::optional<DbError> openError;
    bool openAttempted = false;
    std::vector<std::shared_ptr<detail::WatchEntry>> watches;
};

AppDatabase::AppDatabase(QString documentsDir, DatabaseServices services)
    : m_documentsDir(std::move(documentsDir)), m_services(std::move(services)), m_worker(std::make_shared<Worker>()),
      m_home(QThread::currentThread()), m_homeContext(std::make_unique<QObject>())
{
    m_worker->thread.setObjectName(QStringLiteral("database"));
    m_worker->object = new QObject;
    m_worker->object->moveToThread(&m_worker->thread);
    m_worker->thread.start();
}

AppDatabase::~AppDatabase()
{
    *m_stopping = true;
    m_worker->thread.quit();
    m_worker->thread.wait();
    for (auto& w : m_worker->watches)
        w->cancelled = true;
    m_worker->watches.clear();
    m_worker->executor.reset();
    delete m_worker->object;
    m_worker->object = nullptr;
}

QString AppDatabase::filePath() const { return QDir(m_documentsDir).filePath(fileName); }

void AppDatabase::post(Job job)
{
    Worker* worker = m_worker.get();
    QMetaObject::invokeMethod(
        worker->object,
        [this, worker, job = std::move(job)] {
            if (!worker->openAttempted) {
                worker->openAttempted = true;
                try {
                    if (!QDir().mkpath(m_documentsDir))
                        throw DbException(DbError::Kind::Open,
                                          QStringLiteral("Cannot create the documents directory ") + m_documentsDir);
                    auto sqlite = std::make_unique<SQLite::Database>(filePath().toStdString(),
                                                                     SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
                    sqlite->exec("PRAGMA journal_mode = WAL;");
                    sqlite->exec("PRAGMA busy_timeout = 5000;");
                    auto executor = std::make_unique<Executor>(std::move(sqlite));
                    if (auto clock = m_services.clock)
                        executor->setClock([clock] { return clock->now(); });
                    MigrationManager(*this).open(*executor);
                    executor->setCommitListener([worker](const QSet<QString>& tables) {
                        // Copy: a watcher's callback may cancel another watch.
                        const auto watches = worker->watches;
                        for (const auto& w : watches)
                            if (!w->cancelled && w->tables.intersects(tables))
                                w->rerun(worker->executor.get(), nullptr);
                    });
                    worker->executor = std::move(executor);
                } catch (const DbException& e) {
                    worker->openError = e.error();
                } catch (const SQLite::Exception& e) {
                    worker->openError = DbError{DbError::Kind::Open, QString::fromUtf8(e.what()), e.getExtendedErrorCode()};
                } catch (const std::exception& e) {
                    worker->openError = DbError{DbError::Kind::Open, QString::fromUtf8(e.what())};
                }
            }
            job(worker->executor.get(), worker->openError ? &*worker->openError : nullptr);
        },
        Qt::QueuedConnection);
}

void AppDatabase::addWatch(std::shared_ptr<detail::WatchEntry> entry)
{
    Worker* worker = m_worker.get();
    post([worker, entry](Executor* ex, const DbError* openError) {
        if (entry->cancelled)
            return;
        if (!openError)
            worker->watches.push_back(entry);
        entry->rerun(ex, openError);
    });
}

std::function<void()> AppDatabase::removal(const std::shared_ptr<detail::WatchEntry>& entry)
{
    std::weak_ptr<Worker> weakWorker = m_worker;
    std::weak_ptr<detail::WatchEntry> weakEntry = entry;
    auto stopping = m_stopping;
    return [weakWorker, weakEntry, stopping] {
        auto worker = weakWorker.lock();
        if (!worker || *stopping || !worker->object)
            return;
        Worker* w = worker.get();
        QMetaObject::invokeMethod(
            w->object,
            [w, weakEntry] {
                auto e = weakEntry.lock();
                std::erase_if(w->watches, [&](const auto& x) { return !e ? x->cancelled.load() : x == e; });
            },
            Qt::QueuedConnection);
    };
}

namespace {
struct HomeCall {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    std::exception_ptr error;
    void finish(std::exception_ptr e)
    {
        std::lock_guard lock(mutex);
        error = e;
        done = true;
        cv.notify_all();
    }
};

QCoro::Task<void> runHome(std::function<QCoro::Task<void>()> work, std::shared_ptr<HomeCall> call)
{
    std::exception_ptr error;
    try {
        co_await work();
    } catch (...) {
        error = std::current_exception();
    }
    call->finish(error);
}
} // namespace

void AppDatabase::callHome(std::function<QCoro::Task<void>()> work)
{
    if (QThread::currentThread() == m_home)
        throw DbException(DbError::Kind::Engine, QStringLiteral("callHome must run on the database worker"));
    auto call = std::make_shared<HomeCall>();
    QMetaObject::invokeMethod(
        m_homeContext.get(), [work = std::move(work), call] { runHome(work, call); }, Qt::QueuedConnection);
    std::unique_lock lock(call->mutex);
    while (!call->done) {
        if (*m_stopping)
            throw DbException(DbError::Kind::Closed, QStringLiteral("The database was closed"));
        call->cv.wait_for(lock, std::chrono::milliseconds(50));
    }
    if (call->error)
        std::rethrow_exception(call->error);
}

CatalogDao& AppDatabase::catalogDao()
{
    if (!m_catalogDao)
        m_catalogDao = std::make_unique<CatalogDao>(*this);
    return *m_catalogDao;
}
OrdersDao& AppDatabase::ordersDao()
{
    if (!m_ordersDao)
        m_ordersDao = std::make_unique<OrdersDao>(*this);
    return *m_ordersDao;
}
SessionDao& AppDatabase::sessionDao()
{
    if (!m_sessionDao)
        m_sessionDao = std::make_unique<SessionDao>(*this);
    return *m_sessionDao;
}
SyncDao& AppDatabase::syncDao()
{
    if (!m_syncDao)
        m_syncDao = std::make_unique<SyncDao>(*this);
    return *m_syncDao;
}
TenantDao& AppDatabase::tenantDao()
{
    if (!m_tenantDao)
        m_tenantDao = std::make_unique<TenantDao>(*this);
    return *m_tenantDao;
}
LocationDao& AppDatabase::locationDao()
{
    if (!m_locationDao)
        m_locationDao = std::make_unique<LocationDao>(*this);
    return *m_locationDao;
}
UserDao& AppDatabase::userDao()
{
    if (!m_userDao)
        m_userDao = std::make_unique<UserDao>(*this);
    return *m_userDao;
}

std::vector<const TableInfo*> AppDatabase::allSchemaEntities()
{
    return {&TenantTable::info(),       &LocationTable::info(),       &UserTable::info(),
            &CategoriesTable::info(),   &ItemsTable::info(),          &CategoryItemsTable::info(),
            &CustomersTable::info(),    &PosSessionsTable::info(),    &OrdersTable::info(),
            &OrderTendersTable::info(), &OrderItemsTable::info(),     &OutboxOpsTable::info(),
            &SyncStateTable::info(),    &BootstrapStateTable::info(), &DatasetSyncProgressTable::info(),
            &IdMapTable::info()};
}

} // namespace tavrin::db
