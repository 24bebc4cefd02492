/*
 * Wires the push, pull and bootstrap engines over one database and decides when each may run.
 * resume() clears up after an earlier run, then starts both timers or goes into reloadAll(), which
 * stops them, refills the catalogue and starts them again. shutdown() raises a flag, halts push
 * and pull, and waits until isBusy() is false. Coroutines such as resume() keep their own pointer
 * to m_life and look at alive after a wait, because the engine may have been destroyed meanwhile.
 */
#include "features/sync/application/sync_engine.h"

#include "core/components/database/database.h"
#include "core/logging/dev_log.h"
#include "core/logging/log.h"
#include "core/time/clock.h"
#include "features/sync/application/bootstrap_engine.h"
#include "features/sync/application/pull_engine.h"
#include "features/sync/application/push_engine.h"
#include "features/sync/data/id_reconciler.h"
#include "features/sync/data/local_child_ids.h"
#include "features/sync/data/payload_builder.h"
#include "features/sync/data/sync_remote_data_source.h"

#include <qcoro/qcorosignal.h>

namespace tavrin::sync {

namespace {

// An older file's unsent sales may hold positive line and tender ids, which the server's copy of
// another sale can take: they move below zero before the first row is sent.
QCoro::Task<bool> moveUnsentChildRows(db::AppDatabase& db)
{
    auto moving = db.transaction<int>([](db::Executor& ex) { return LocalChildIds::moveUnsentRowsBelowZero(ex); });
    const auto moved = co_await std::move(moving);
    if (!moved)
        qCWarning(lcApp) << "sync: the lines of unsent sales could not be renumbered; nothing is sent until they are";
    // False leaves PushEngine unprepared: that pass sends nothing and the next drain tries the
    // move again.
    co_return moved.has_value();
}

} // namespace

SyncEngine::SyncEngine(db::AppDatabase& db, std::shared_ptr<SyncRemoteDataSource> remote, TimerFactory& timers,
                       std::shared_ptr<ItemImageCache> images)
    : m_db(db), m_remote(std::move(remote)), m_timers(timers)
{
    // Built before the push engine, which keeps references to both, and declared before it, so
    // they also outlive it.
    m_payloads = std::make_unique<PayloadBuilder>(db);
    m_reconciler = std::make_unique<IdReconciler>(db);
    // Asked during a drain pass, not here, when the database is open. A file "till.db" gives
    // "till.db.drain.lock"; an empty path stays empty and no lock is taken.
    auto lockPath = [&db] { return db.filePath().isEmpty() ? QString() : db.filePath() + QStringLiteral(".drain.lock"); };
    m_push = std::make_unique<PushEngine>(db.syncDao(), db.sessionDao(), *m_remote, *m_payloads, *m_reconciler, timers, lockPath);
    m_pull = std::make_unique<PullEngine>(db, db.syncDao(), db.sessionDao(), *m_remote, images);
    m_bootstrap = std::make_unique<BootstrapEngine>(db, db.syncDao(), *m_remote, images);
    // Queued: a listener runs inside the ending coroutine, which must not be resumed from here.
    m_push->setIdleListener([this] { QMetaObject::invokeMethod(this, &SyncEngine::workEnded, Qt::QueuedConnection); });
    m_pull->setIdleListener([this] { QMetaObject::invokeMethod(this, &SyncEngine::workEnded, Qt::QueuedConnection); });
    m_push->setPreparation([&db] { return moveUnsentChildRows(db); });
}

SyncEngine::~SyncEngine()
{
    // Cleared first: a coroutine that resumes later reads it through its own pointer and returns
    // before touching a member.
    m_life->alive = false;
    stop();
}

// A repeated call still leaves one timer of each kind, as the old ones are replaced. Nothing runs
// at once; the first pull comes after a full interval.
void SyncEngine::start()
{
    m_push->startPeriodicDrain();
    if (m_pullTimer)
        m_pullTimer->stop();
    m_pullTimer = m_timers.create();
    connect(m_pullTimer.get(), &Timer::timeout, this, [this] { (void)triggerPull(); });
    m_pullTimer->start(pullIntervalMs);
}

// Ends the schedules only. A drain or pull already running goes on, which is why shutdown() also
// halts both engines.
void SyncEngine::stop()
{
    m_push->stopPeriodicDrain();
    if (m_pullTimer)
        m_pullTimer->stop();
    m_pullTimer.reset();
}

bool SyncEngine::isPullTimerRunning() const { return m_pullTimer && m_pullTimer->isActive(); }

QCoro::Task<void> SyncEngine::triggerPush() { co_await m_push->drain(); }

QCoro::Task<void> SyncEngine::triggerPull() { co_await m_pull->pull(); }

QCoro::Task<void> SyncEngine::sendRefusedAgain()
{
    const auto life = m_life;
    const auto made = co_await m_db.syncDao().retryRefused();
    if (!life->alive)
        co_return;
    if (!made)
        qCWarning(lcApp) << "sync: refused sales could not be made due again:" << made.error().message;
    // Runs even when the refused rows could not be reset, since other rows may be due.
    co_await m_push->drain();
}

QCoro::Task<Result<void>> SyncEngine::reloadAll()
{
    const auto life = m_life;
    if (auto running = m_reload) {
        DevLog::channel(QStringLiteral("pos-sync"))([] { return QStringLiteral("reloadAll joins the reload in flight"); });
        // done and result are set before reloadEnded goes out, and the local pointer keeps them
        // readable after m_reload is reset.
        while (!running->done)
            co_await qCoro(this, &SyncEngine::reloadEnded);
        co_return running->result;
    }
    // Comes after the join, so a caller during shutdown still gets the running reload's result,
    // but no new reload begins.
    if (m_shuttingDown)
        co_return syncError(QStringLiteral("The sync engine is stopping"));
    auto reload = std::make_shared<Reload>();
    m_reload = reload;
    reload->result = co_await reloadBody(++m_generation);
    if (!life->alive)
        co_return reload->result;
    reload->done = true;
    // Reset before the signals, because shutdown() wakes on workEnded and isBusy() reads m_reload.
    m_reload.reset();
    Q_EMIT reloadEnded();
    Q_EMIT workEnded();
    co_return reload->result;
}

QCoro::Task<Result<void>> SyncEngine::reloadBody(int generation)
{
    const auto life = m_life;
    const auto gone = [] { return syncError(QStringLiteral("The sync engine stopped")); };
    stop();
    auto& sync = m_db.syncDao();
    Result<BootstrapEngine::Outcome> outcome = syncError(QString());
    const auto phase = co_await sync.getBootstrapPhase();
    if (!life->alive)
        co_return gone();
    if (!phase) {
        outcome = syncError(phase.error().toString());
    } else {
        bool cleared = true;
        // A download left "in_progress" keeps the rows it has already stored; from any other
        // phase, "completed" included, the catalogue is emptied first.
        if (*phase != QLatin1String("in_progress")) {
            db::DbResult<void> reset = co_await m_db.catalogDao().clearCatalog();
            if (!life->alive)
                co_return gone();
            if (reset)
                reset = co_await sync.resetForReload();
            if (!life->alive)
                co_return gone();
            if (!reset) {
                outcome = syncError(reset.error().toString());
                cleared = false;
            }
        }
        if (cleared)
        {
            // True once m_generation has moved on: a run numbered 4 is cancelled when shutdown()
            // raises the counter to 5.
            std::function<bool()> cancelled = [this, generation] { return m_generation != generation; };
            outcome = co_await m_bootstrap->run(std::move(cancelled));
            if (!life->alive)
                co_return gone();
        }
    }
    if (!outcome) {
        // After a failure only the drain timer returns, so sales still go out while scheduled
        // pulls stay off until start() runs again.
        if (!m_shuttingDown)
            m_push->startPeriodicDrain();
        co_return fail(outcome.error());
    }
    // Cancellation is reported as success and leaves both timers stopped.
    if (*outcome == BootstrapEngine::Outcome::cancelled) {
        DevLog::channel(QStringLiteral("pos-sync"))([] { return QStringLiteral("reloadAll cancelled by a newer reload"); });
        co_return {};
    }
    if (*outcome == BootstrapEngine::Outcome::ran) {
        co_await m_pull->pull();
        if (!life->alive)
            co_return gone();
    }
    // shutdown() may have begun during the waits above, and starting the timers now would undo its
    // stop().
    if (!m_shuttingDown)
        start();
    co_return {};
}

// Whatever is tested here must emit workEnded when it clears, or shutdown() would go on waiting.
// The two engines do so through their idle listeners.
bool SyncEngine::isBusy() const { return m_resuming || m_reload || m_push->isDraining() || m_pull->isPulling(); }

QCoro::Task<void> SyncEngine::resume()
{
    const auto life = m_life;
    if (m_shuttingDown || m_resuming)
        co_return;
    m_resuming = true;
    auto& sync = m_db.syncDao();
    (void)co_await sync.resetSendingOps();
    if (!life->alive)
        co_return;
    (void)co_await m_push->prepare();
    if (!life->alive)
        co_return;
    const auto phase = co_await sync.getBootstrapPhase();
    if (!life->alive)
        co_return;
    const auto complete = co_await sync.isBootstrapComplete();
    if (!life->alive)
        co_return;
    // Dropped before the signal, so that a waiting shutdown() finds isBusy() changed.
    m_resuming = false;
    Q_EMIT workEnded();
    if (m_shuttingDown)
        co_return;
    // Both reads must succeed and agree; otherwise the full reload runs.
    if (phase && *phase == QLatin1String("completed") && complete && *complete) {
        start();
        co_return;
    }
    const auto reloaded = co_await reloadAll();
    if (!reloaded && life->alive && !m_shuttingDown)
        qCWarning(lcApp) << "sync: the catalogue download failed; it resumes with the next reload";
}

QCoro::Task<void> SyncEngine::shutdown()
{
    const auto life = m_life;
    // A second call returns at once, without waiting for the first to finish.
    if (m_shuttingDown)
        co_return;
    // Raised before the waits, as resume() and reloadBody() read it before they start any timer.
    m_shuttingDown = true;
    stop();
    m_push->halt(true);
    m_pull->halt(true);
    ++m_generation; // a running download stops after the page it is writing
    // One signal may not be enough: with a drain and a pull both out, the first to end leaves
    // isBusy() true.
    while (isBusy()) {
        co_await qCoro(this, &SyncEngine::workEnded);
        if (!life->alive)
            co_return;
    }
    // Nothing is out any more: a row still "sending" was left by an earlier run that ended mid-send.
    const auto reset = co_await m_db.syncDao().resetSendingOps();
    if (!life->alive)
        co_return;
    if (!reset)
        qCWarning(lcApp) << "sync: rows left in sending could not be returned to pending; the next start does it";
    // Lifted only after the reset: a drain started earlier could claim a row that the reset would
    // then return to "pending".
    m_push->halt(false);
    m_pull->halt(false);
    m_shuttingDown = false;
}

db::WatchHandle SyncEngine::watchBootstrapPhase(QObject* context, std::function<void(const QString&)> onPhase)
{
    return m_db.syncDao().watchBootstrapPhase(context, [onPhase = std::move(onPhase)](const db::DbResult<QString>& phase) {
        if (phase)
            onPhase(*phase);
    });
}

} // namespace tavrin::sync
