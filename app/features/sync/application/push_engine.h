#pragma once

#include "features/sync/domain/sync_types.h"

#include <QJsonObject>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace tavrin {
class Timer;
class TimerFactory;
} // namespace tavrin
namespace tavrin::db {
class SyncDao;
class SessionDao;
struct OutboxOp;
} // namespace tavrin::db

namespace tavrin::sync {

class SyncRemoteDataSource;
class PayloadBuilder;
class IdReconciler;

// Drains the outbox: due rows one at a time in priority order, each sent with its own
// idempotency key, re-keyed on acceptance, or recorded with back-off on failure.
class PushEngine {
public:
    static constexpr int batchSize = 10;
    static constexpr int drainIntervalMs = 15000;

    // `lockPath` names the file that keeps drains of every copy of the app over one database
    // exclusive (empty: no such file); asked once the database has been opened.
    PushEngine(db::SyncDao& sync, db::SessionDao& sessions, SyncRemoteDataSource& remote, PayloadBuilder& payloads,
               IdReconciler& reconciler, TimerFactory& timers, std::function<QString()> lockPath = {});
    ~PushEngine();

    // Never fails. Asked while a drain runs, it returns at once and the running drain makes
    // one more pass over the outbox before it ends.
    QCoro::Task<void> drain();
    void startPeriodicDrain();
    void stopPeriodicDrain();
    [[nodiscard]] bool isDraining() const { return m_busy; }
    // While halted, a running drain ends after the row it is sending and no new drain starts.
    void halt(bool on) { m_life->halting = on; }
    // Called each time a drain ends.
    void setIdleListener(std::function<void()> listener) { m_onIdle = std::move(listener); }
    // Runs at the start of every drain until it has once given true; no row is sent before.
    void setPreparation(std::function<QCoro::Task<bool>()> prepare) { m_prepare = std::move(prepare); }
    // Runs the preparation now unless it already succeeded; true when it has.
    QCoro::Task<bool> prepare();
    [[nodiscard]] bool isPeriodicDrainRunning() const;

    static QString resolveQueryPath(const QString& type);
    static QJsonObject unwrapResponse(const QJsonObject& body, const QString& type);

private:
    // One look at the outbox: sends the due rows until none is left or a step fails.
    QCoro::Task<void> drainPass();
    // True when the row made progress (sent, acknowledged or failed); none on a database failure.
    QCoro::Task<std::optional<bool>> processOp(db::OutboxOp op);
    QCoro::Task<Result<void>> sendOp(const db::OutboxOp& op);

    db::SyncDao& m_sync;
    db::SessionDao& m_sessions;
    SyncRemoteDataSource& m_remote;
    PayloadBuilder& m_payloads;
    IdReconciler& m_reconciler;
    TimerFactory& m_timers;
    std::function<QString()> m_lockPath;
    std::unique_ptr<Timer> m_timer;
    std::function<void()> m_onIdle;
    std::function<QCoro::Task<bool>()> m_prepare;
    bool m_prepared = false;
    std::shared_ptr<EngineLife> m_life = std::make_shared<EngineLife>();
    bool m_busy = false;
    bool m_again = false; // a drain was asked for while this one ran
};

} // namespace tavrin::sync
