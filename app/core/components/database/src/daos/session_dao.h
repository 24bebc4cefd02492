#pragma once

#include "core/components/database/src/daos/dao_support.h"

namespace tavrin::db {

struct SessionSummary {
    qint64 orderCount = 0;
    double totalSales = 0.0;
    bool operator==(const SessionSummary&) const = default;
};

// Till sessions. The two tokens of a session live in the secure store, never in the file:
// writes move them there, reads put them back into the returned rows.
class SessionDao {
public:
    explicit SessionDao(AppDatabase& db) : m_db(db) {}

    QCoro::Task<DbResult<std::optional<PosSession>>> getActiveSession();
    WatchHandle watchActiveSession(QObject* context, std::function<void(const DbResult<std::optional<PosSession>>&)> onResult);
    WatchHandle watchSessionSummary(qint64 sessionId, QObject* context,
                                    std::function<void(const DbResult<std::optional<SessionSummary>>&)> onResult);
    QCoro::Task<DbResult<void>> upsertRemoteSession(PosSessionsCompanion session);
    QCoro::Task<DbResult<void>> deleteAllSessions();

    // Worker-side forms (the secure store is reached on the thread that built the database).
    std::optional<PosSession> getActiveSession(Executor& ex);
    void upsertRemoteSession(Executor& ex, PosSessionsCompanion session);
    void deleteAllSessions(Executor& ex);
    static std::optional<SessionSummary> sessionSummary(Executor& ex, qint64 sessionId);

    static QString tokenKey(qint64 sessionId);
    static QString nearpayKey(qint64 sessionId);

private:
    void hydrate(Executor& ex, PosSession& row);
    std::optional<QString> secureRead(const QString& key);
    void secureWrite(const QString& key, const std::optional<QString>& value);

    AppDatabase& m_db;
};

} // namespace tavrin::db
