#pragma once

#include "core/components/database/src/daos/dao_support.h"

#include <QHash>

#include <mutex>

namespace tavrin::db {

struct SessionSummary {
    qint64 orderCount = 0;
    double totalSales = 0.0;
    bool operator==(const SessionSummary&) const = default;
};

// Till sessions. The two tokens of a session live in the secure store, never in the file:
// writes move them there, reads put them back into the returned rows. Once read or written, a
// session's tokens are kept in memory for the run, so a keyring that stops answering mid-shift
// does not stop the till.
class SessionDao {
public:
    explicit SessionDao(AppDatabase& db) : m_db(db) {}

    QCoro::Task<DbResult<std::optional<PosSession>>> getActiveSession();
    // The open session as the file holds it, its tokens left unread (none): for what needs the
    // session but not its tokens (storing a sale), so a locked keyring does not stop it.
    QCoro::Task<DbResult<std::optional<PosSession>>> getActiveSessionWithoutTokens();
    WatchHandle watchActiveSession(QObject* context, std::function<void(const DbResult<std::optional<PosSession>>&)> onResult);
    WatchHandle watchSessionSummary(qint64 sessionId, QObject* context,
                                    std::function<void(const DbResult<std::optional<SessionSummary>>&)> onResult);
    QCoro::Task<DbResult<void>> upsertRemoteSession(PosSessionsCompanion session);
    QCoro::Task<DbResult<void>> deleteAllSessions();
    // The bearer token of the session `sessionId`, whatever its status: none when it has none.
    QCoro::Task<DbResult<std::optional<QString>>> sessionToken(qint64 sessionId);

    // Worker-side forms (the secure store is reached on the thread that built the database).
    std::optional<PosSession> getActiveSession(Executor& ex);
    static std::optional<PosSession> getActiveSessionWithoutTokens(Executor& ex);
    void upsertRemoteSession(Executor& ex, PosSessionsCompanion session);
    void deleteAllSessions(Executor& ex);
    std::optional<QString> sessionToken(Executor& ex, qint64 sessionId);
    static std::optional<SessionSummary> sessionSummary(Executor& ex, qint64 sessionId);

    static QString tokenKey(qint64 sessionId);
    static QString nearpayKey(qint64 sessionId);

private:
    void hydrate(Executor& ex, PosSession& row);
    std::optional<QString> secureRead(const QString& key);
    void secureWrite(const QString& key, const std::optional<QString>& value);
    // The stored value under `key`, read from the secure store only the first time.
    std::optional<QString> tokenRead(const QString& key);
    void tokenWrite(const QString& key, const std::optional<QString>& value);

    AppDatabase& m_db;
    std::mutex m_tokensLock;
    QHash<QString, std::optional<QString>> m_tokens; // secure-store key -> value, as read or written
};

} // namespace tavrin::db
