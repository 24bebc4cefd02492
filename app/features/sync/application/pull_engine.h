#pragma once

#include "features/sync/domain/sync_types.h"

#include <QJsonArray>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace tavrin::db {
class AppDatabase;
class Executor;
class SyncDao;
class SessionDao;
} // namespace tavrin::db

namespace tavrin::sync {

class SyncRemoteDataSource;

// Applies the server's change feed page by page from the stored cursor, and single changes
// that arrive outside it (realtime stock frames).
class PullEngine {
public:
    PullEngine(db::AppDatabase& db, db::SyncDao& sync, db::SessionDao& sessions, SyncRemoteDataSource& remote,
               std::shared_ptr<ItemImageCache> images = nullptr);
    ~PullEngine();

    // Never fails; a pull already running makes this return at once.
    QCoro::Task<void> pull();
    QCoro::Task<Result<void>> applyRealtimeChange(ChangeEntry entry);

    [[nodiscard]] bool isPulling() const { return m_busy; }
    // While halted, a running pull ends after the page it is applying and no new pull starts.
    void halt(bool on) { m_life->halting = on; }
    // Called each time a pull ends.
    void setIdleListener(std::function<void()> listener) { m_onIdle = std::move(listener); }
    // Records of the last pull that could not be applied (each logged with its entity and id).
    [[nodiscard]] int skippedRecords() const { return m_skipped; }

private:
    struct PageCounts {
        int skipped = 0;
    };
    QCoro::Task<Result<bool>> pullPage(std::optional<QString>& cursor);
    void preWarmItemImages(const QJsonArray& items);

    db::AppDatabase& m_db;
    db::SyncDao& m_sync;
    db::SessionDao& m_sessions;
    SyncRemoteDataSource& m_remote;
    std::shared_ptr<ItemImageCache> m_images;
    std::function<void()> m_onIdle;
    std::shared_ptr<EngineLife> m_life = std::make_shared<EngineLife>();
    bool m_busy = false;
    int m_skipped = 0;
};

} // namespace tavrin::sync
