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

#include "core/logging/zone.h"
#include "core/time/clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QThread>

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <mutex>

namespace tavrin::db {

struct AppDatabase::Worker {
    QThread thread;
    QObject* object = nullptr; // lives on `thread`
    // Jobs not yet run, in arrival order; each posted event runs the first. What is left when
    // the database closes is answered with the closed error, so nobody waits on it for ever.
    std::mutex queueMutex;
    std::deque<std::function<void(Executor*, const DbError*)>> queue;
    bool closed = false; // guarded by queueMutex
    // Touched only on the worker thread:
    std::unique_ptr<Executor> executor;
    std::optional<DbError> openError; // why the last open failed
    bool openFinal = false;           // a schema step failed: later statements get the same error
    std::optional<OpenNotice> notice; // what the open found that the person must be told
    std::vector<std::shared_ptr<detail::WatchEntry>> watches;
};

namespace {

Q_LOGGING_CATEGORY(lcDbOpen, "tavrin.db.open")

DbError closedError() { return DbError{DbError::Kind::Closed, QStringLiteral("The database was closed")}; }

bool isBusy(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Moves "db.sqlite" of an earlier build into the documents directory. The write-ahead log and
// its index go first and the file itself last, so an interrupted move is finished by the next
// start and no committed write is left behind. A file already in the documents directory wins;
// the old one then stays where it is.
void moveLegacyFile(const QString& legacyDir, const QString& documentsDir)
{
    if (legacyDir.isEmpty() || QDir(legacyDir) == QDir(documentsDir))
        return;
    const QString from = QDir(legacyDir).filePath(AppDatabase::fileName);
    const QString to = QDir(documentsDir).filePath(AppDatabase::fileName);
    if (!QFile::exists(from))
        return;
    if (QFile::exists(to)) {
        qCWarning(lcDbOpen) << "a database file is in both" << legacyDir << "and" << documentsDir << "; the older one is left";
        return;
    }
    auto move = [](const QString& source, const QString& target) {
        QFile::remove(target); // a log without its database belongs to nothing
        if (!QFile::rename(source, target))
            throw DbException(DbError::Kind::Open, QStringLiteral("Cannot move %1 to %2").arg(source, target));
    };
    for (const char* suffix : {"-wal", "-shm"})
        if (QFile::exists(from + QLatin1String(suffix)))
            move(from + QLatin1String(suffix), to + QLatin1String(suffix));
    move(from, to);
    qCInfo(lcDbOpen) << "moved the database file from" << legacyDir << "to" << documentsDir;
}

// A file SQLite cannot read as a database at all, or whose pages are broken.
bool isDamaged(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Whether the file starts as every SQLite database does; an absent or empty file is a new one.
// Checked before SQLite opens it: SQLite drops a log it cannot read beside such a file.
bool hasDatabaseHeader(const QString& path)
{
    QFile file(path);
    if (!file.exists() || file.size() == 0 || !file.open(QIODevice::ReadOnly))
        return true; // a file that cannot be opened fails in SQLite with its own reason
    return file.read(16) == QByteArray("SQLite format 3", 16);
}

// Renames a damaged file, with its write-ahead log and index, to "<file>.damaged-<time>" beside it,
// so nothing of it is overwritten and a new file can start. Returns the new path.
QString setAsideDamagedFile(const QString& path, const QDateTime& now)
{
    QString keptAs = path + QStringLiteral(".damaged-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 2; QFile::exists(keptAs); ++n)
        keptAs = path + QStringLiteral(".damaged-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QLatin1Char('-')
            + QString::number(n);
    // The file first: a log left behind without it belongs to nothing and cannot touch the new file.
    if (!QFile::rename(path, keptAs))
        throw DbException(DbError::Kind::Open, QStringLiteral("Cannot set the damaged database file aside as ") + keptAs);
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString part = path + QLatin1String(suffix);
        if (QFile::exists(part) && !QFile::rename(part, keptAs + QLatin1String(suffix)))
            throw DbException(DbError::Kind::Open, QStringLiteral("Cannot set aside ") + part);
    }
    return keptAs;
}

} // namespace

L10nText OpenNotice::text() const
{
    if (kind == Kind::NewerFile)
        return {QStringLiteral("The data on this computer was saved by a newer version of Tavrin (data version %1; this "
                               "version knows %2). It was left as it is. Update Tavrin to go on.")
                    .arg(fileVersion)
                    .arg(AppDatabase::schemaVersion),
                QStringLiteral("البيانات على هذا الجهاز حفظها إصدار أحدث من Tavrin (إصدار البيانات %1، وهذا الإصدار "
                               "يعرف %2). تُركت كما هي. حدّث Tavrin للمتابعة.")
                    .arg(fileVersion)
                    .arg(AppDatabase::schemaVersion)};
    const QString name = QFileInfo(keptAs).fileName();
    return {QStringLiteral("The data file on this computer was damaged and could not be read. It was kept as \"%1\" "
                           "beside the new one, and Tavrin started with a new file: sign in again and the catalogue "
                           "downloads afresh. Sales that had not been sent are in the kept file; keep it and contact "
                           "support.")
                .arg(name),
            QStringLiteral("ملف البيانات على هذا الجهاز تالف وتعذّرت قراءته. حُفظ باسم \"%1\" بجانب الملف الجديد، "
                           "وبدأ Tavrin بملف جديد: سجّل الدخول مرة أخرى وسيُنزَّل الكتالوج من جديد. المبيعات التي لم "
                           "تُرسل موجودة في الملف المحفوظ؛ احتفظ به وتواصل مع الدعم.")
                .arg(name)};
}

AppDatabase::AppDatabase(DatabaseLocation location, DatabaseServices services)
    : m_location(std::move(location)), m_services(std::move(services)), m_worker(std::make_shared<Worker>()),
      m_home(QThread::currentThread()), m_homeContext(std::make_unique<QObject>())
{
    m_worker->thread.setObjectName(QStringLiteral("database"));
    m_worker->object = new QObject;
    m_worker->object->moveToThread(&m_worker->thread);
    m_worker->thread.start();
}

AppDatabase::AppDatabase(QString documentsDir, DatabaseServices services)
    : AppDatabase(DatabaseLocation{}, std::move(services))
{
    m_documentsDir = std::move(documentsDir);
}

AppDatabase::~AppDatabase() { shutDown(); }

void AppDatabase::shutDown()
{
    {
        std::lock_guard lock(m_worker->queueMutex);
        if (m_worker->closed)
            return;
        m_worker->closed = true;
    }
    *m_stopping = true;
    m_worker->thread.quit();
    m_worker->thread.wait();
    for (auto& w : m_worker->watches)
        w->cancelled = true;
    m_worker->watches.clear();
    m_worker->executor.reset();
    delete m_worker->object;
    m_worker->object = nullptr;
    // Home calls the worker no longer waits for are not run at all.
    m_homeContext.reset();
    std::deque<Job> left;
    {
        std::lock_guard lock(m_worker->queueMutex);
        left.swap(m_worker->queue);
    }
    const DbError closed = closedError();
    for (Job& job : left)
        job(nullptr, &closed);
}

QString AppDatabase::filePath() const
{
    std::lock_guard lock(m_dirMutex);
    return m_documentsDir.isEmpty() ? QString() : QDir(m_documentsDir).filePath(fileName);
}

QString AppDatabase::resolveDocumentsDir()
{
    {
        std::lock_guard lock(m_dirMutex);
        if (!m_documentsDir.isEmpty())
            return m_documentsDir;
    }
    if (!m_location.documentsDir)
        throw DbException(DbError::Kind::Open, QStringLiteral("No documents directory for the database"));
    // The home thread's coroutine may still run after a close gave up waiting for it: it writes
    // into what it holds itself, never into this worker's stack.
    auto answer = std::make_shared<QString>();
    callHome([answer, ask = m_location.documentsDir]() -> QCoro::Task<void> { *answer = co_await ask(); });
    const QString dir = *answer;
    if (dir.isEmpty())
        throw DbException(DbError::Kind::Open, QStringLiteral("The documents directory could not be resolved"));
    std::lock_guard lock(m_dirMutex);
    m_documentsDir = dir;
    return dir;
}

std::unique_ptr<Executor> AppDatabase::connect(const QString& path, Worker& worker)
{
    // The busy handler is in place before the first statement, pragmas included: a lock
    // another process holds is waited for, not a failed open.
    auto sqlite = std::make_unique<SQLite::Database>(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX,
                                                     busyTimeoutMs);
    sqlite->exec("PRAGMA busy_timeout = 5000;");
    // The catalogue's pages stay in memory (up to 64 MB, taken as they are read): browsing a
    // category reads rows from all over the items table, and with SQLite's 2 MB default every
    // chip read the file again through the kernel.
    sqlite->exec("PRAGMA cache_size = -65536;");
    auto executor = std::make_unique<Executor>(std::move(sqlite));
    if (auto clock = m_services.clock)
        executor->setClock([clock] { return clock->now(); });
    try {
        // Before anything is written, the journal mode included: a file this build must not
        // change stays as it was.
        MigrationManager::refuseNewerFile(*executor);
        executor->executeScript(QStringLiteral("PRAGMA journal_mode = WAL;"));
        MigrationManager(*this).open(*executor);
    } catch (const DbException& e) {
        // A step that failed on its data fails again; one that met a lock may pass later.
        worker.openFinal = !isBusy(e.error().code) && !isDamaged(e.error().code);
        if (e.error().kind == DbError::Kind::NewerFile)
            worker.notice = OpenNotice{OpenNotice::Kind::NewerFile, {}, executor->userVersion()};
        throw;
    }
    return executor;
}

void AppDatabase::open(Worker& worker)
{
    if (worker.executor || worker.openFinal)
        return;
    worker.openError.reset();
    try {
        const QString dir = resolveDocumentsDir();
        if (!QDir().mkpath(dir))
            throw DbException(DbError::Kind::Open, QStringLiteral("Cannot create the documents directory ") + dir);
        moveLegacyFile(m_location.legacyDir, dir);
        const QString path = QDir(dir).filePath(fileName);
        std::unique_ptr<Executor> executor;
        std::optional<QString> damage;
        try {
            if (!hasDatabaseHeader(path))
                damage = QStringLiteral("file is not a database");
            else
                executor = connect(path, worker);
        } catch (const DbException& e) {
            if (!isDamaged(e.error().code))
                throw;
            damage = e.error().message;
        } catch (const SQLite::Exception& e) {
            if (!isDamaged(e.getExtendedErrorCode()))
                throw;
            damage = QString::fromUtf8(e.what());
        }
        if (damage) {
            // The connection is closed by now. A store goes on selling on a new file; the old one
            // is kept for whoever can recover its unsent sales.
            const QDateTime now = m_services.clock ? m_services.clock->now() : QDateTime::currentDateTime();
            const QString keptAs = setAsideDamagedFile(path, now);
            qCWarning(lcDbOpen) << "the database file could not be read:" << *damage << "- kept as" << keptAs;
            worker.notice = OpenNotice{OpenNotice::Kind::DamagedFileSetAside, keptAs, 0};
            executor = connect(path, worker);
        }
        Worker* w = &worker;
        executor->setCommitListener([w](const QSet<QString>& tables) {
            // Copy: a watcher's callback may cancel another watch.
            const auto watches = w->watches;
            for (const auto& entry : watches)
                if (!entry->cancelled && entry->tables.intersects(tables))
                    entry->rerun(w->executor.get(), nullptr);
        });
        worker.executor = std::move(executor);
    } catch (const DbException& e) {
        worker.openError = e.error();
    } catch (const SQLite::Exception& e) {
        worker.openError = DbError{DbError::Kind::Open, QString::fromUtf8(e.what()), e.getExtendedErrorCode()};
    } catch (const std::exception& e) {
        worker.openError = DbError{DbError::Kind::Open, QString::fromUtf8(e.what())};
    }
    if (worker.openError)
        qCWarning(lcDbOpen) << "opening the database failed:" << worker.openError->message;
}

QCoro::Task<std::optional<OpenNotice>> AppDatabase::openNotice()
{
    auto result = std::make_shared<std::optional<OpenNotice>>();
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> future = promise->future();
    promise->start();
    Worker* worker = m_worker.get();
    post([worker, result, promise](Executor*, const DbError*) {
        *result = worker->notice;
        promise->finish();
    });
    co_await future;
    co_return *result;
}

void AppDatabase::post(Job job)
{
    Worker* worker = m_worker.get();
    {
        std::unique_lock lock(worker->queueMutex);
        if (worker->closed) {
            lock.unlock();
            const DbError closed = closedError();
            job(nullptr, &closed);
            return;
        }
        worker->queue.push_back(std::move(job));
    }
    QMetaObject::invokeMethod(
        worker->object,
        [this, worker] {
            Job next;
            {
                // A close that began while an earlier job ran answers the rest itself: events
                // posted before its quit are still delivered, and must run nothing.
                std::lock_guard lock(worker->queueMutex);
                if (worker->queue.empty() || worker->closed)
                    return;
                next = std::move(worker->queue.front());
                worker->queue.pop_front();
            }
            open(*worker);
            next(worker->executor.get(), worker->executor ? nullptr : &*worker->openError);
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
        m_homeContext.get(), [work = std::move(work), call] { runDetached(runHome(work, call)); }, Qt::QueuedConnection);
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
