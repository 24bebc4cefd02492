#pragma once

#include "features/sync/domain/sync_types.h"

#include <QJsonArray>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace tavrin::db {
class AppDatabase;
class SyncDao;
} // namespace tavrin::db

namespace tavrin::sync {

class SyncRemoteDataSource;

// Downloads categories, items and customers in pages with a resumable cursor per dataset, and
// seeds the change-feed cursor from the backend's sync id at the start of the download.
class BootstrapEngine {
public:
    struct Dataset {
        QString name;
        QString listKey;
        QString path;
        QString totalKey;
        int pageSize;
    };
    static const std::vector<Dataset>& datasets();

    // What a run ended with: ran now, was already complete, or was cancelled.
    enum class Outcome { ran, alreadyComplete, cancelled };

    BootstrapEngine(db::AppDatabase& db, db::SyncDao& sync, SyncRemoteDataSource& remote,
                    std::shared_ptr<ItemImageCache> images = nullptr);
    ~BootstrapEngine();

    QCoro::Task<SyncResult<Outcome>> run(std::function<bool()> cancelled);
    [[nodiscard]] std::optional<QString> syncCursorSeed() const;

private:
    // False when cancelled.
    QCoro::Task<SyncResult<bool>> download(const Dataset& set, const std::function<bool()>& cancelled);
    QCoro::Task<SyncResult<void>> writePage(const Dataset& set, QJsonArray records);

    db::AppDatabase& m_db;
    db::SyncDao& m_sync;
    SyncRemoteDataSource& m_remote;
    std::shared_ptr<ItemImageCache> m_images;
    std::optional<qint64> m_startSyncId;
    std::optional<qint64> m_endSyncId;
    std::shared_ptr<EngineLife> m_life = std::make_shared<EngineLife>();
};

} // namespace tavrin::sync
