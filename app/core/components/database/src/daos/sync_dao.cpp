#include "core/components/database/src/daos/sync_dao.h"

namespace tavrin::db {

qint64 SyncDao::retryDelaySeconds(qint64 attempts)
{
    if (attempts >= 9)
        return 300;
    return std::clamp<qint64>(qint64(1) << std::max<qint64>(attempts, 0), 1, 300);
}

std::vector<OutboxOp> SyncDao::getPendingOps(Executor& ex, int limit)
{
    return ex.selectRows(QStringLiteral("SELECT * FROM outbox_ops WHERE status IN ('pending', 'failed', 'refused') AND next_retry_at <= ? "
                                        "ORDER BY priority ASC, created_at ASC LIMIT ?"),
                         {toSql(ex.now()), qint64(limit)}, &OutboxOpsTable::map);
}

std::vector<OutboxOp> SyncDao::getDueOps(Executor& ex, int limit)
{
    return ex.selectRows(
        QStringLiteral("SELECT o.* FROM outbox_ops o WHERE o.status IN ('pending', 'failed', 'refused') AND o.next_retry_at <= ? "
                       "AND (o.depends_on_type IS NULL OR o.depends_on_local_id IS NULL OR EXISTS ("
                       "SELECT 1 FROM id_map m WHERE m.entity_type = o.depends_on_type AND m.local_id = o.depends_on_local_id "
                       "AND m.backend_id IS NOT NULL)) "
                       "ORDER BY o.priority ASC, o.created_at ASC, o.id ASC LIMIT ?"),
        {toSql(ex.now()), qint64(limit)}, &OutboxOpsTable::map);
}

bool SyncDao::claimForSending(Executor& ex, qint64 id)
{
    return ex.execute(QStringLiteral("UPDATE outbox_ops SET status = 'sending' WHERE id = ? AND status IN ('pending', 'failed', 'refused')"),
                      {id}) == 1;
}

void SyncDao::markSending(Executor& ex, qint64 id)
{
    ex.execute(QStringLiteral("UPDATE outbox_ops SET status = 'sending' WHERE id = ?"), {id});
}

void SyncDao::markAcked(Executor& ex, qint64 id)
{
    ex.execute(QStringLiteral("DELETE FROM outbox_ops WHERE id = ?"), {id});
}

void SyncDao::markFailed(Executor& ex, qint64 id, const QString& error)
{
    auto rows = ex.selectRows(QStringLiteral("SELECT * FROM outbox_ops WHERE id = ?"), {id}, &OutboxOpsTable::map);
    if (rows.size() != 1)
        throw DbException(DbError::Kind::NotFound, QStringLiteral("No outbox row with that id"));
    const qint64 attempts = rows.front().attempts + 1;
    const QDateTime next = ex.now().addSecs(retryDelaySeconds(attempts));
    ex.execute(QStringLiteral("UPDATE outbox_ops SET status = 'failed', attempts = ?, next_retry_at = ?, last_error = ? "
                              "WHERE id = ?"),
               {attempts, toSql(next), error, id});
}

void SyncDao::markRefused(Executor& ex, qint64 id, int status, const QString& en, const QString& ar)
{
    auto rows = ex.selectRows(QStringLiteral("SELECT * FROM outbox_ops WHERE id = ?"), {id}, &OutboxOpsTable::map);
    if (rows.size() != 1)
        throw DbException(DbError::Kind::NotFound, QStringLiteral("No outbox row with that id"));
    // The reason in both languages, in the row's error column as one small JSON object.
    QJsonObject reason;
    reason.insert(QStringLiteral("status"), status);
    reason.insert(QStringLiteral("en"), en);
    reason.insert(QStringLiteral("ar"), ar.isEmpty() ? en : ar);
    const QString text = QString::fromUtf8(QJsonDocument(reason).toJson(QJsonDocument::Compact));
    ex.execute(QStringLiteral("UPDATE outbox_ops SET status = 'refused', attempts = ?, next_retry_at = ?, last_error = ? WHERE id = ?"),
               {rows.front().attempts + 1, toSql(ex.now().addSecs(refusedRetrySeconds)), text, id});
}

int SyncDao::retryRefused(Executor& ex)
{
    return ex.execute(QStringLiteral("UPDATE outbox_ops SET status = 'pending', next_retry_at = ? WHERE status = 'refused'"),
                      {toSql(ex.now())});
}

OutboxSummary SyncDao::outboxSummary(Executor& ex)
{
    OutboxSummary out;
    out.waitingSales = readInteger(ex.select(QStringLiteral("SELECT COUNT(*) AS c FROM outbox_ops WHERE type = 'order'"))
                                       .front().value(QStringLiteral("c")));
    const auto refused = ex.selectRows(QStringLiteral("SELECT * FROM outbox_ops WHERE status = 'refused' ORDER BY id DESC"), {},
                                       &OutboxOpsTable::map);
    out.refused = qint64(refused.size());
    if (!refused.empty()) {
        const QString text = refused.front().lastError.value_or(QString());
        const QJsonObject reason = QJsonDocument::fromJson(text.toUtf8()).object();
        out.refusalEn = reason.isEmpty() ? text : reason.value(QLatin1String("en")).toString();
        out.refusalAr = reason.isEmpty() ? text : reason.value(QLatin1String("ar")).toString();
    }
    return out;
}

int SyncDao::resetSendingOps(Executor& ex)
{
    return ex.execute(QStringLiteral("UPDATE outbox_ops SET status = 'pending' WHERE status = 'sending'"));
}

void SyncDao::insertIdMapping(Executor& ex, const QString& entityType, const QString& localId)
{
    ex.insert(IdMapTable::info(), IdMapCompanion::insert(entityType, localId), InsertMode::OrIgnore);
}

void SyncDao::setBackendId(Executor& ex, const QString& backendId, const QString& entityType, const QString& localId)
{
    ex.execute(QStringLiteral("UPDATE id_map SET backend_id = ? WHERE entity_type = ? AND local_id = ?"),
               {backendId, entityType, localId});
}

std::optional<QString> SyncDao::getBackendId(Executor& ex, const QString& entityType, const QString& localId)
{
    const auto rows = ex.selectRows(QStringLiteral("SELECT * FROM id_map WHERE entity_type = ? AND local_id = ?"),
                                    {entityType, localId}, &IdMapTable::map);
    if (rows.empty())
        return std::nullopt;
    return rows.front().backendId;
}

qint64 SyncDao::nextLocalId(Executor& ex, const QString& entityType)
{
    QString table;
    if (entityType == QLatin1String("order"))
        table = QStringLiteral("orders");
    else if (entityType == QLatin1String("customer"))
        table = QStringLiteral("customers");
    else
        throw DbException(DbError::Kind::InvalidData, QStringLiteral("No local ids for ") + entityType);
    const auto rows = ex.select(QStringLiteral("SELECT MIN(COALESCE((SELECT MIN(id) FROM %1), 0), "
                                               "COALESCE((SELECT MIN(CAST(local_id AS INTEGER)) FROM id_map WHERE entity_type = ?), 0), "
                                               "0) AS low")
                                    .arg(table),
                                {entityType});
    return readInteger(rows.front().value(QStringLiteral("low"))) - 1;
}

std::optional<QString> SyncDao::getLastCursor(Executor& ex)
{
    auto rows = ex.selectRows(QStringLiteral("SELECT * FROM sync_state WHERE id = 1"), {}, &SyncStateTable::map);
    if (rows.empty())
        return std::nullopt;
    return rows.front().lastCursor;
}

void SyncDao::updateCursor(Executor& ex, const QString& cursor)
{
    SyncStateCompanion c;
    c.id = qint64(1);
    c.lastCursor = cursor;
    c.lastPullAt = ex.now();
    ex.upsert(SyncStateTable::info(), c);
}

void SyncDao::updateLastPushAt(Executor& ex)
{
    SyncStateCompanion c;
    c.id = qint64(1);
    c.lastPushAt = ex.now();
    ex.upsert(SyncStateTable::info(), c);
}

QString SyncDao::getBootstrapPhase(Executor& ex)
{
    auto rows = ex.selectRows(QStringLiteral("SELECT * FROM bootstrap_state WHERE id = 1"), {}, &BootstrapStateTable::map);
    return rows.empty() ? QStringLiteral("not_started") : rows.front().phase;
}

void SyncDao::setBootstrapPhase(Executor& ex, const QString& phase)
{
    BootstrapStateCompanion c;
    c.id = qint64(1);
    c.phase = phase;
    if (phase == QLatin1String("in_progress"))
        c.startedAt = ex.now();
    if (phase == QLatin1String("completed"))
        c.completedAt = ex.now();
    ex.upsert(BootstrapStateTable::info(), c);
}

bool SyncDao::isBootstrapComplete(Executor& ex)
{
    const auto rows = ex.selectRows(QStringLiteral("SELECT * FROM dataset_sync_progress WHERE dataset_name IN (?, ?, ?)"),
                                    {bootstrapDatasets[0], bootstrapDatasets[1], bootstrapDatasets[2]},
                                    &DatasetSyncProgressTable::map);
    return rows.size() == 3 && std::all_of(rows.begin(), rows.end(), [](const auto& r) { return r.isComplete; });
}

void SyncDao::updateDatasetProgress(Executor& ex, const QString& datasetName, qint64 downloaded, bool complete,
                                    const std::optional<QString>& nextCursor, std::optional<qint64> total)
{
    DatasetSyncProgressCompanion c;
    c.datasetName = datasetName;
    c.lastCursor = nextCursor;
    c.totalRecords = total;
    c.downloadedRecords = downloaded;
    c.isComplete = complete;
    c.updatedAt = ex.now();
    ex.upsert(DatasetSyncProgressTable::info(), c);
}

std::optional<DatasetSyncProgressData> SyncDao::getDatasetProgress(Executor& ex, const QString& datasetName)
{
    return singleOrNone(ex.selectRows(QStringLiteral("SELECT * FROM dataset_sync_progress WHERE dataset_name = ?"),
                                      {datasetName}, &DatasetSyncProgressTable::map));
}

std::vector<DatasetSyncProgressData> SyncDao::allDatasetProgress(Executor& ex)
{
    return ex.selectRows(QStringLiteral("SELECT * FROM dataset_sync_progress"), {}, &DatasetSyncProgressTable::map);
}

void SyncDao::resetForReload(Executor& ex)
{
    ex.transaction([&] {
        ex.execute(QStringLiteral("DELETE FROM dataset_sync_progress"));
        ex.execute(QStringLiteral("DELETE FROM bootstrap_state"));
        ex.execute(QStringLiteral("DELETE FROM sync_state"));
        ex.execute(QStringLiteral("DELETE FROM customers WHERE id > 0"));
    });
}

qint64 SyncDao::pendingOrderCountForSession(Executor& ex, qint64 sessionId)
{
    const auto rows = ex.select(QStringLiteral("SELECT COUNT(*) AS c FROM outbox_ops INNER JOIN orders "
                                               "ON outbox_ops.entity_id = CAST(orders.id AS TEXT) "
                                               "WHERE outbox_ops.type = ? AND outbox_ops.status IN (?, ?, ?, ?) "
                                               "AND orders.pos_session_id = ?"),
                                {QStringLiteral("order"), QStringLiteral("pending"), QStringLiteral("failed"),
                                 QStringLiteral("sending"), QStringLiteral("refused"), sessionId});
    return readInteger(rows.front().value(QStringLiteral("c")));
}

QCoro::Task<DbResult<std::vector<OutboxOp>>> SyncDao::getPendingOps(int limit)
{
    return m_db.run<std::vector<OutboxOp>>([limit](Executor& ex) { return getPendingOps(ex, limit); });
}
QCoro::Task<DbResult<void>> SyncDao::markSending(qint64 id)
{
    return m_db.run<void>([id](Executor& ex) { markSending(ex, id); });
}
QCoro::Task<DbResult<std::vector<OutboxOp>>> SyncDao::getDueOps(int limit)
{
    return m_db.run<std::vector<OutboxOp>>([limit](Executor& ex) { return getDueOps(ex, limit); });
}
QCoro::Task<DbResult<bool>> SyncDao::claimForSending(qint64 id)
{
    return m_db.run<bool>([id](Executor& ex) { return claimForSending(ex, id); });
}
QCoro::Task<DbResult<void>> SyncDao::markAcked(qint64 id)
{
    return m_db.run<void>([id](Executor& ex) { markAcked(ex, id); });
}
QCoro::Task<DbResult<void>> SyncDao::markFailed(qint64 id, QString error)
{
    return m_db.run<void>([id, error](Executor& ex) { markFailed(ex, id, error); });
}
QCoro::Task<DbResult<void>> SyncDao::markRefused(qint64 id, int status, QString en, QString ar)
{
    return m_db.run<void>([=](Executor& ex) { markRefused(ex, id, status, en, ar); });
}
QCoro::Task<DbResult<int>> SyncDao::retryRefused()
{
    return m_db.run<int>([](Executor& ex) { return retryRefused(ex); });
}
WatchHandle SyncDao::watchOutboxSummary(QObject* context, std::function<void(const DbResult<OutboxSummary>&)> onResult)
{
    return m_db.watch<OutboxSummary>({QStringLiteral("outbox_ops")}, [](Executor& ex) { return outboxSummary(ex); }, context,
                                     std::move(onResult));
}
QCoro::Task<DbResult<int>> SyncDao::resetSendingOps()
{
    return m_db.run<int>([](Executor& ex) { return resetSendingOps(ex); });
}
QCoro::Task<DbResult<void>> SyncDao::insertIdMapping(QString entityType, QString localId)
{
    return m_db.run<void>([=](Executor& ex) { insertIdMapping(ex, entityType, localId); });
}
QCoro::Task<DbResult<void>> SyncDao::setBackendId(QString backendId, QString entityType, QString localId)
{
    return m_db.run<void>([=](Executor& ex) { setBackendId(ex, backendId, entityType, localId); });
}
QCoro::Task<DbResult<std::optional<QString>>> SyncDao::getBackendId(QString entityType, QString localId)
{
    return m_db.run<std::optional<QString>>([=](Executor& ex) { return getBackendId(ex, entityType, localId); });
}
QCoro::Task<DbResult<bool>> SyncDao::isDependencyResolved(QString entityType, QString localId)
{
    return m_db.run<bool>([=](Executor& ex) { return getBackendId(ex, entityType, localId).has_value(); });
}
QCoro::Task<DbResult<qint64>> SyncDao::nextLocalId(QString entityType)
{
    return m_db.run<qint64>([=](Executor& ex) { return nextLocalId(ex, entityType); });
}
QCoro::Task<DbResult<std::optional<QString>>> SyncDao::getLastCursor()
{
    return m_db.run<std::optional<QString>>([](Executor& ex) { return getLastCursor(ex); });
}
QCoro::Task<DbResult<void>> SyncDao::updateCursor(QString cursor)
{
    return m_db.run<void>([=](Executor& ex) { updateCursor(ex, cursor); });
}
QCoro::Task<DbResult<void>> SyncDao::updateLastPushAt()
{
    return m_db.run<void>([](Executor& ex) { updateLastPushAt(ex); });
}
QCoro::Task<DbResult<QString>> SyncDao::getBootstrapPhase()
{
    return m_db.run<QString>([](Executor& ex) { return getBootstrapPhase(ex); });
}
WatchHandle SyncDao::watchBootstrapPhase(QObject* context, std::function<void(const DbResult<QString>&)> onResult)
{
    return m_db.watch<QString>({QStringLiteral("bootstrap_state")}, [](Executor& ex) { return getBootstrapPhase(ex); },
                               context, std::move(onResult));
}
QCoro::Task<DbResult<void>> SyncDao::setBootstrapPhase(QString phase)
{
    return m_db.run<void>([=](Executor& ex) { setBootstrapPhase(ex, phase); });
}
QCoro::Task<DbResult<bool>> SyncDao::isBootstrapComplete()
{
    return m_db.run<bool>([](Executor& ex) { return isBootstrapComplete(ex); });
}
QCoro::Task<DbResult<void>> SyncDao::updateDatasetProgress(QString datasetName, qint64 downloaded, bool complete,
                                                           std::optional<QString> nextCursor, std::optional<qint64> total)
{
    return m_db.run<void>([=](Executor& ex) { updateDatasetProgress(ex, datasetName, downloaded, complete, nextCursor, total); });
}
QCoro::Task<DbResult<std::optional<DatasetSyncProgressData>>> SyncDao::getDatasetProgress(QString datasetName)
{
    return m_db.run<std::optional<DatasetSyncProgressData>>([=](Executor& ex) { return getDatasetProgress(ex, datasetName); });
}
WatchHandle SyncDao::watchAllDatasetProgress(QObject* context,
                                             std::function<void(const DbResult<std::vector<DatasetSyncProgressData>>&)> onResult)
{
    return m_db.watch<std::vector<DatasetSyncProgressData>>({QStringLiteral("dataset_sync_progress")},
                                                            [](Executor& ex) { return allDatasetProgress(ex); }, context,
                                                            std::move(onResult));
}
QCoro::Task<DbResult<void>> SyncDao::resetForReload()
{
    return m_db.run<void>([](Executor& ex) { resetForReload(ex); });
}
WatchHandle SyncDao::watchPendingOrderCountForSession(qint64 sessionId, QObject* context,
                                                      std::function<void(const DbResult<qint64>&)> onResult)
{
    return m_db.watch<qint64>({QStringLiteral("outbox_ops"), QStringLiteral("orders")},
                              [sessionId](Executor& ex) { return pendingOrderCountForSession(ex, sessionId); }, context,
                              std::move(onResult));
}

} // namespace tavrin::db
