#pragma once

#include "core/components/database/database.h"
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
        // Rows gathered before they are committed together with their last page's progress. A
        // customer's random uuid lands anywhere in its index, so larger commits write each index
        // page to the log fewer times.
        size_t rowsPerCommit;
    };
    static const std::vector<Dataset>& datasets();

    // What a run ended with: ran now, was already complete, or was cancelled.
    enum class Outcome { ran, alreadyComplete, cancelled };

    BootstrapEngine(db::AppDatabase& db, db::SyncDao& sync, SyncRemoteDataSource& remote,
                    std::shared_ptr<ItemImageCache> images = nullptr);
    ~BootstrapEngine();

    QCoro::Task<Result<Outcome>> run(std::function<bool()> cancelled);
    [[nodiscard]] std::optional<QString> syncCursorSeed() const;

    
private:
    struct Envelope {
        QString status;
        QString errorType;
        QString errorMessage;
        std::optional<qint64> latestSyncId;
        QJsonObject data;
        QJsonArray records;
        std::optional<QString> nextCursor;
        bool hasMore = false;
        std::optional<qint64> total;
    };
    struct Decoded {
        std::vector<db::CategoriesCompanion> categories;
        std::vector<db::ItemWithCategories> items;
        std::vector<db::CustomersCompanion> customers;
        std::vector<char> customerUuidGiven; // per customer: its record named a uuid
        QList<std::pair<qint64, std::optional<QString>>> images;
        std::optional<Failure> error; // set when the page does not decode
    };
    struct Progress {
        qint64 downloaded = 0;
        bool complete = false;
        std::optional<QString> cursor;
        std::optional<qint64> total;
    };
    struct Batch {
        explicit Batch(QString name) : dataset(std::move(name)) {}
        QString dataset;
        std::vector<db::CategoriesCompanion> categories;
        std::vector<db::ItemWithCategories> items;
        std::vector<db::CustomersCompanion> customers;
        std::vector<char> customerUuidGiven;
        QList<std::pair<qint64, std::optional<QString>>> images;
        std::optional<Progress> progress; // none while no page is gathered
        void append(Decoded&& page);
        [[nodiscard]] size_t rows() const;
        [[nodiscard]] bool empty() const;
    };
    struct Pipeline {
        Batch batch;
        std::optional<QCoro::Task<Result<void>>> writing; // the commit in flight
    };

    // False when cancelled.
    QCoro::Task<Result<bool>> download(const Dataset& set, const std::function<bool()>& cancelled);
    static Result<Envelope> readEnvelope(const Dataset& set, const QJsonObject& page);
    static Decoded decodePage(const QString& dataset, const QJsonArray& records);
    static void writeRows(db::Executor& ex, Batch& batch);
    QCoro::Task<Result<void>> writeBatch(Batch batch);
    QCoro::Task<Result<void>> settle(Pipeline& pipe);
    QCoro::Task<Result<void>> flushAll(Pipeline& pipe);
    QCoro::Task<Result<bool>> failAfterFlush(Pipeline& pipe, Failure error);

    db::AppDatabase& m_db;
    db::SyncDao& m_sync;
    SyncRemoteDataSource& m_remote;
    std::shared_ptr<ItemImageCache> m_images;
    std::optional<qint64> m_startSyncId;
    std::optional<qint64> m_endSyncId;
    std::shared_ptr<EngineLife> m_life = std::make_shared<EngineLife>();
};

} // namespace tavrin::sync
