#pragma once

#include "core/components/database/src/daos/dao_support.h"

namespace tavrin::db {

// What the till shows of its outbox: the sales still to be sent and the backend's latest refusal.
struct OutboxSummary {
    qint64 waitingSales = 0; // sale rows in any state, refused ones included
    qint64 refused = 0;      // rows of any type the backend refused
    QString refusalEn, refusalAr; // the latest refusal's message, empty when none
    bool operator==(const OutboxSummary&) const = default;
};

// The sync engine's bookkeeping: outbox, id map, pull cursor, bootstrap phase and progress.
class SyncDao {
public:
    static inline const QStringList bootstrapDatasets{QStringLiteral("categories"), QStringLiteral("items"),
                                                      QStringLiteral("customers")};
    explicit SyncDao(AppDatabase& db) : m_db(db) {}

    // Outbox
    QCoro::Task<DbResult<std::vector<OutboxOp>>> getPendingOps(int limit);
    QCoro::Task<DbResult<void>> markSending(qint64 id);
    // As getPendingOps, leaving out rows whose dependency has no backend id yet, so rows that
    // wait never hide the rest.
    QCoro::Task<DbResult<std::vector<OutboxOp>>> getDueOps(int limit);
    // "pending"/"failed" -> "sending" in one statement; false when another drain took it first.
    QCoro::Task<DbResult<bool>> claimForSending(qint64 id);
    QCoro::Task<DbResult<void>> markAcked(qint64 id);
    QCoro::Task<DbResult<void>> markFailed(qint64 id, QString error);
    // The backend refused the row: it keeps the reason and is not tried again for
    // refusedRetrySeconds, unless the cashier asks (retryRefused).
    QCoro::Task<DbResult<void>> markRefused(qint64 id, int status, QString en, QString ar);
    // Every refused row becomes due now; returns how many.
    QCoro::Task<DbResult<int>> retryRefused();
    WatchHandle watchOutboxSummary(QObject* context, std::function<void(const DbResult<OutboxSummary>&)> onResult);
    // Rows a crash left in "sending" become "pending" again; the sync engine calls it when it
    // starts. Returns how many rows it changed.
    QCoro::Task<DbResult<int>> resetSendingOps();

    // Id map
    QCoro::Task<DbResult<void>> insertIdMapping(QString entityType, QString localId);
    QCoro::Task<DbResult<void>> setBackendId(QString backendId, QString entityType, QString localId);
    QCoro::Task<DbResult<std::optional<QString>>> getBackendId(QString entityType, QString localId);
    QCoro::Task<DbResult<bool>> isDependencyResolved(QString entityType, QString localId);
    // The next temporary id for a local "order" or "customer": one below the lowest id stored
    // in its table and in the id map (never reused), -1 when there is none below 0.
    QCoro::Task<DbResult<qint64>> nextLocalId(QString entityType);

    // Pull cursor and push time
    QCoro::Task<DbResult<std::optional<QString>>> getLastCursor();
    QCoro::Task<DbResult<void>> updateCursor(QString cursor);
    QCoro::Task<DbResult<void>> updateLastPushAt();

    // Bootstrap
    QCoro::Task<DbResult<QString>> getBootstrapPhase();
    WatchHandle watchBootstrapPhase(QObject* context, std::function<void(const DbResult<QString>&)> onResult);
    QCoro::Task<DbResult<void>> setBootstrapPhase(QString phase);
    QCoro::Task<DbResult<bool>> isBootstrapComplete();
    QCoro::Task<DbResult<void>> updateDatasetProgress(QString datasetName, qint64 downloaded, bool complete,
                                                      std::optional<QString> nextCursor, std::optional<qint64> total);
    QCoro::Task<DbResult<std::optional<DatasetSyncProgressData>>> getDatasetProgress(QString datasetName);
    WatchHandle watchAllDatasetProgress(QObject* context,
                                        std::function<void(const DbResult<std::vector<DatasetSyncProgressData>>&)> onResult);

    QCoro::Task<DbResult<void>> resetForReload();
    WatchHandle watchPendingOrderCountForSession(qint64 sessionId, QObject* context,
                                                 std::function<void(const DbResult<qint64>&)> onResult);

    // Worker-side forms, inside the caller's transaction when there is one.
    static std::vector<OutboxOp> getPendingOps(Executor& ex, int limit);
    static void markSending(Executor& ex, qint64 id);
    static std::vector<OutboxOp> getDueOps(Executor& ex, int limit);
    static bool claimForSending(Executor& ex, qint64 id);
    static void markAcked(Executor& ex, qint64 id);
    static void markFailed(Executor& ex, qint64 id, const QString& error);
    static void markRefused(Executor& ex, qint64 id, int status, const QString& en, const QString& ar);
    static int retryRefused(Executor& ex);
    static OutboxSummary outboxSummary(Executor& ex);
    static int resetSendingOps(Executor& ex);
    static void insertIdMapping(Executor& ex, const QString& entityType, const QString& localId);
    static void setBackendId(Executor& ex, const QString& backendId, const QString& entityType, const QString& localId);
    static std::optional<QString> getBackendId(Executor& ex, const QString& entityType, const QString& localId);
    static qint64 nextLocalId(Executor& ex, const QString& entityType);
    static std::optional<QString> getLastCursor(Executor& ex);
    static void updateCursor(Executor& ex, const QString& cursor);
    static void updateLastPushAt(Executor& ex);
    static QString getBootstrapPhase(Executor& ex);
    static void setBootstrapPhase(Executor& ex, const QString& phase);
    static bool isBootstrapComplete(Executor& ex);
    static void updateDatasetProgress(Executor& ex, const QString& datasetName, qint64 downloaded, bool complete,
                                      const std::optional<QString>& nextCursor, std::optional<qint64> total);
    static std::optional<DatasetSyncProgressData> getDatasetProgress(Executor& ex, const QString& datasetName);
    static std::vector<DatasetSyncProgressData> allDatasetProgress(Executor& ex);
    static void resetForReload(Executor& ex);
    static qint64 pendingOrderCountForSession(Executor& ex, qint64 sessionId);

    // Seconds to wait after the n-th failed send: 2^n, at least 1, at most 300.
    static qint64 retryDelaySeconds(qint64 attempts);
    // A refused row is tried again by itself only this long after the refusal (6 hours): often
    // enough to pass once the backend has been put right, never a stream of the same refusal.
    static constexpr qint64 refusedRetrySeconds = 6 * 3600;

private:
    AppDatabase& m_db;
};

} // namespace tavrin::db
