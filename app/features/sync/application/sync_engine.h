#pragma once

#include "features/sync/domain/sync_types.h"

#include <QObject>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace tavrin {
class Timer;
class TimerFactory;
} // namespace tavrin
namespace tavrin::db {
class AppDatabase;
class WatchHandle;
} // namespace tavrin::db

namespace tavrin::sync {

class SyncRemoteDataSource;
class PayloadBuilder;
class IdReconciler;
class PushEngine;
class PullEngine;
class BootstrapEngine;

// The one entry point of the offline sync: owns the engines, runs the 15 s drain and the
// 120 s pull, offers the triggers and the single-flight full reload.
class SyncEngine : public QObject {
    Q_OBJECT
public:
    static constexpr int pullIntervalMs = 120000;

    SyncEngine(db::AppDatabase& db, std::shared_ptr<SyncRemoteDataSource> remote, TimerFactory& timers,
               std::shared_ptr<ItemImageCache> images = nullptr);
    ~SyncEngine() override;

    void start();
    void stop();
    QCoro::Task<void> triggerPush();
    QCoro::Task<void> triggerPull();
    // The cashier asks: every sale the backend refused is due again now, and a drain starts.
    QCoro::Task<void> sendRefusedAgain();
    // One reload at a time: a caller during a running one waits for that same reload.
    QCoro::Task<Result<void>> reloadAll();
    // A till that starts bound: rows a crash left in "sending" go back to "pending", then the
    // loops resume when the catalogue is in, or the full reload runs when it is not.
    QCoro::Task<void> resume();

    // Sign-out and quit: stops both schedules, lets a running drain finish the row it is sending,
    // a running pull the page it is applying and a running download the page it is writing, then
    // returns rows left "sending" to "pending". The engine can start again afterwards. A drain or
    // pull asked for meanwhile does not start. (Destroying the engine instead abandons the work
    // at its next step; what it leaves "sending" goes back to "pending" at the next resume.)
    QCoro::Task<void> shutdown();
    [[nodiscard]] bool isShuttingDown() const { return m_shuttingDown; }

    // "not_started", "in_progress" or "completed", again on every change of the phase.
    db::WatchHandle watchBootstrapPhase(QObject* context, std::function<void(const QString&)> onPhase);

    [[nodiscard]] PullEngine& pullEngine() { return *m_pull; }
    [[nodiscard]] PushEngine& pushEngine() { return *m_push; }
    [[nodiscard]] BootstrapEngine& bootstrapEngine() { return *m_bootstrap; }
    [[nodiscard]] bool isPullTimerRunning() const;
    [[nodiscard]] bool isReloading() const { return m_reload != nullptr; }
    // A drain, a pull, a reload or a resume is on its way.
    [[nodiscard]] bool isBusy() const;

Q_SIGNALS:
    void reloadEnded();
    // A drain, a pull, a reload or a resume ended.
    void workEnded();

private:
    struct Reload {
        bool done = false;
        Result<void> result;
    };
    QCoro::Task<Result<void>> reloadBody(int generation);

    db::AppDatabase& m_db;
    std::shared_ptr<SyncRemoteDataSource> m_remote;
    TimerFactory& m_timers;
    std::unique_ptr<PayloadBuilder> m_payloads;
    std::unique_ptr<IdReconciler> m_reconciler;
    std::unique_ptr<PushEngine> m_push;
    std::unique_ptr<PullEngine> m_pull;
    std::unique_ptr<BootstrapEngine> m_bootstrap;
    std::unique_ptr<Timer> m_pullTimer;
    std::shared_ptr<Reload> m_reload;
    int m_generation = 0;
    bool m_resuming = false;
    bool m_shuttingDown = false;
    std::shared_ptr<EngineLife> m_life = std::make_shared<EngineLife>();
};

} // namespace tavrin::sync
