/*
 * Reads and writes the till sessions in `pos_sessions` while keeping their two tokens in the
 * secure store. A token read asks the in-memory map m_tokens first, then the store, which is
 * reached through callHome; a write goes to the store and then into the map. m_tokensLock guards
 * the map and is released during store calls. Columns that still hold a token are emptied only
 * after the store has taken it, so a failed store write does not lose it. The public asynchronous
 * methods and watches pass to the forms that take an Executor.
 */
#include "core/components/database/src/daos/session_dao.h"

#include "core/storage/secure_store.h"

namespace tavrin::db {

// Session 12 gives "pos_session.12.personal_access_token". Tokens already stored are found by this
// exact text, so changing the pattern would make them unreachable.
QString SessionDao::tokenKey(qint64 sessionId) { return QStringLiteral("pos_session.%1.personal_access_token").arg(sessionId); }
QString SessionDao::nearpayKey(qint64 sessionId) { return QStringLiteral("pos_session.%1.nearpay_jwt").arg(sessionId); }

// Answers nullopt when the store holds nothing under the key; a missing store or a failed read
// throws, so the two cases cannot be confused.
std::optional<QString> SessionDao::secureRead(const QString& key)
{
    auto store = m_db.services().secureStore;
    if (!store)
        throw DbException(DbError::Kind::SecureStore, QStringLiteral("No secure store for till-session tokens"));
    // The keyring may answer after a close stopped waiting for it: the answer goes into what the
    // home call holds, never into this worker's stack.
    auto result = std::make_shared<SecureResult<std::optional<QString>>>(std::unexpected(QString()));
    // The lambda holds its own references to the result and the store, which keep both alive for a
    // late answer. The result starts as an error, so one that was never filled in does not pass
    // for "no token".
    m_db.callHome([result, store, key]() -> QCoro::Task<void> { *result = co_await store->read(key); });
    if (!*result)
        throw DbException(DbError::Kind::SecureStore, QStringLiteral("Secure store read failed: ") + result->error());
    // The first star opens the shared pointer, the second the result, leaving the optional.
    return **result;
}

// A value is written under the key, nullopt removes the key. Failure throws, which is what stops
// the callers before they touch the columns or the map.
void SessionDao::secureWrite(const QString& key, const std::optional<QString>& value)
{
    auto store = m_db.services().secureStore;
    if (!store)
        throw DbException(DbError::Kind::SecureStore, QStringLiteral("No secure store for till-session tokens"));
    auto result = std::make_shared<SecureResult<void>>();
    m_db.callHome([result, store, key, value]() -> QCoro::Task<void> {
        // Two statements: GCC 12 miscompiles co_await inside a conditional expression.
        if (value)
            *result = co_await store->write(key, *value);
        else
            *result = co_await store->remove(key);
    });
    if (!*result)
        throw DbException(DbError::Kind::SecureStore, QStringLiteral("Secure store write failed: ") + result->error());
}

// The map also remembers nullopt, so a token known to be absent is not asked for again.
std::optional<QString> SessionDao::tokenRead(const QString& key)
{
    {
        std::lock_guard lock(m_tokensLock);
        const auto it = m_tokens.constFind(key);
        if (it != m_tokens.cend())
            return *it;
    }
    // Read without the lock, so other users of the map do not wait for the keyring. A failed read
    // throws before the insert and leaves nothing remembered.
    const auto value = secureRead(key);
    std::lock_guard lock(m_tokensLock);
    m_tokens.insert(key, value);
    return value;
}

void SessionDao::tokenWrite(const QString& key, const std::optional<QString>& value)
{
    {
        // Forgotten first: a write that fails leaves the next read to ask the store.
        std::lock_guard lock(m_tokensLock);
        m_tokens.remove(key);
    }
    // If this throws, the insert below is not reached and the key stays out of the map.
    secureWrite(key, value);
    std::lock_guard lock(m_tokensLock);
    m_tokens.insert(key, value);
}

// Completes a row read from the table with its tokens. After it returns, an empty token means that
// neither the column nor the store had one.
void SessionDao::hydrate(Executor& ex, PosSession& row)
{
    // A token still in its column predates the secure store: move it there.
    if (row.personalAccessToken || row.nearpayJwt) {
        if (row.personalAccessToken)
            tokenWrite(tokenKey(row.id), row.personalAccessToken);
        if (row.nearpayJwt)
            tokenWrite(nearpayKey(row.id), row.nearpayJwt);
        // Reached only when the writes above succeeded; clearing first could lose the token if the
        // store then failed. The next read finds both columns null and skips this block. The row
        // in memory keeps its tokens.
        ex.execute(QStringLiteral("UPDATE pos_sessions SET personal_access_token = NULL, nearpay_jwt = NULL WHERE id = ?"), {row.id});
    }
    if (!row.personalAccessToken)
        row.personalAccessToken = tokenRead(tokenKey(row.id));
    if (!row.nearpayJwt)
        row.nearpayJwt = tokenRead(nearpayKey(row.id));
}

// Answers the personal access token only, though a nearpay token still in its column is moved
// along with it by hydrate.
std::optional<QString> SessionDao::sessionToken(Executor& ex, qint64 sessionId)
{
    auto rows = ex.selectRows(QStringLiteral("SELECT * FROM pos_sessions WHERE id = ?"), {sessionId}, &PosSessionsTable::map);
    if (!rows.empty() && rows.front().personalAccessToken) {
        hydrate(ex, rows.front()); // a token in its column moves to the secure store first
        return rows.front().personalAccessToken;
    }
    // Also when the row is gone while its sales still wait.
    return tokenRead(tokenKey(sessionId));
}

// With several open sessions LIMIT 1 picks one, and without an ORDER BY which one is not fixed. A
// store failure in hydrate throws, so the session is not handed out with a token silently missing.
std::optional<PosSession> SessionDao::getActiveSession(Executor& ex)
{
    auto rows = ex.selectRows(QStringLiteral("SELECT * FROM pos_sessions WHERE status = 'open' LIMIT 1"), {}, &PosSessionsTable::map);
    if (rows.empty())
        return std::nullopt;
    hydrate(ex, rows.front());
    return rows.front();
}

// The same query without hydrate: the secure store is not asked, so this works without one.
std::optional<PosSession> SessionDao::getActiveSessionWithoutTokens(Executor& ex)
{
    auto rows = ex.selectRows(QStringLiteral("SELECT * FROM pos_sessions WHERE status = 'open' LIMIT 1"), {}, &PosSessionsTable::map);
    if (rows.empty())
        return std::nullopt;
    // A token an older file still keeps in its column is not handed out from here either.
    rows.front().personalAccessToken.reset();
    // Only the copy in memory is emptied; the column keeps its token for hydrate to move later.
    rows.front().nearpayJwt.reset();
    return rows.front();
}

// For each token, absent leaves the stored one alone, while present but null removes it.
void SessionDao::upsertRemoteSession(Executor& ex, PosSessionsCompanion session)
{
    const bool carriesToken = session.personalAccessToken.present || session.nearpayJwt.present;
    if (carriesToken) {
        // Checked before anything is written: the store's keys are built from the id, and the
        // updates at the end read it without another check.
        if (!session.id.present || !session.id.value)
            throw DbException(DbError::Kind::InvalidData, QStringLiteral("A till session with tokens needs its id"));
        const qint64 id = *session.id.value;
        if (session.personalAccessToken.present)
            tokenWrite(tokenKey(id), session.personalAccessToken.value);
        if (session.nearpayJwt.present)
            tokenWrite(nearpayKey(id), session.nearpayJwt.value);
    }
    // The companion never writes the token columns.
    ex.upsert(PosSessionsTable::info(), session);
    // A token an earlier version left in its column would replace the stored one when the row
    // is next read: clear it once the store has the new value.
    if (session.personalAccessToken.present)
        ex.execute(QStringLiteral("UPDATE pos_sessions SET personal_access_token = NULL WHERE id = ? AND personal_access_token IS NOT NULL"),
                   {*session.id.value});
    // Each column is cleared only when its own token came with this call. Otherwise an old token
    // there may be the only copy, and hydrate still has to move it.
    if (session.nearpayJwt.present)
        ex.execute(QStringLiteral("UPDATE pos_sessions SET nearpay_jwt = NULL WHERE id = ? AND nearpay_jwt IS NOT NULL"),
                   {*session.id.value});
}

void SessionDao::deleteAllSessions(Executor& ex)
{
    // The ids are collected before the DELETE, since afterwards nothing would tell which keys to
    // remove from the store.
    std::vector<qint64> ids;
    for (const auto& r : ex.select(QStringLiteral("SELECT id FROM pos_sessions")))
        ids.push_back(readInteger(r.value(QStringLiteral("id"))));
    ex.execute(QStringLiteral("DELETE FROM pos_sessions"));
    for (qint64 id : ids) {
        // nullopt removes the key from the store and leaves the map remembering that there is no
        // token.
        tokenWrite(tokenKey(id), std::nullopt);
        tokenWrite(nearpayKey(id), std::nullopt);
    }
}

// Counts a session's orders and adds up their prices: totals of 10 and 4.5 give 2 and 14.5. A
// session without orders gives 0 and 0.0, not nullopt, because COUNT still returns its row.
std::optional<SessionSummary> SessionDao::sessionSummary(Executor& ex, qint64 sessionId)
{
    const auto rows = ex.select(QStringLiteral("SELECT COUNT(orders.id) AS c, SUM(orders.total_price) AS s FROM orders "
                                               "WHERE orders.pos_session_id = ?"),
                                {sessionId});
    if (rows.empty())
        return std::nullopt;
    const SqlValue c = rows.front().value(QStringLiteral("c"));
    const SqlValue s = rows.front().value(QStringLiteral("s"));
    if (std::holds_alternative<std::monostate>(c))
        return std::nullopt;
    return SessionSummary{readInteger(c), std::holds_alternative<std::monostate>(s) ? 0.0 : readReal(s)};
}

// Captures `this` because hydrate uses the token map and the store, so the DAO has to outlive the
// job.
QCoro::Task<DbResult<std::optional<PosSession>>> SessionDao::getActiveSession()
{
    return m_db.run<std::optional<PosSession>>([this](Executor& ex) { return getActiveSession(ex); });
}
QCoro::Task<DbResult<std::optional<PosSession>>> SessionDao::getActiveSessionWithoutTokens()
{
    return m_db.run<std::optional<PosSession>>([](Executor& ex) { return getActiveSessionWithoutTokens(ex); });
}
WatchHandle SessionDao::watchActiveSession(QObject* context,
                                           std::function<void(const DbResult<std::optional<PosSession>>&)> onResult)
{
    return m_db.watch<std::optional<PosSession>>({QStringLiteral("pos_sessions")},
                                                 [this](Executor& ex) { return getActiveSession(ex); }, context, std::move(onResult));
}
// Names `orders` only, as the summary is worked out from that table alone.
WatchHandle SessionDao::watchSessionSummary(qint64 sessionId, QObject* context,
                                            std::function<void(const DbResult<std::optional<SessionSummary>>&)> onResult)
{
    return m_db.watch<std::optional<SessionSummary>>({QStringLiteral("orders")},
                                                     [sessionId](Executor& ex) { return sessionSummary(ex, sessionId); }, context,
                                                     std::move(onResult));
}
// The captured session is const inside the lambda and is copied into the by-value parameter.
QCoro::Task<DbResult<void>> SessionDao::upsertRemoteSession(PosSessionsCompanion session)
{
    return m_db.run<void>([this, s = std::move(session)](Executor& ex) { upsertRemoteSession(ex, s); });
}
QCoro::Task<DbResult<void>> SessionDao::deleteAllSessions()
{
    return m_db.run<void>([this](Executor& ex) { deleteAllSessions(ex); });
}
QCoro::Task<DbResult<std::optional<QString>>> SessionDao::sessionToken(qint64 sessionId)
{
    return m_db.run<std::optional<QString>>([this, sessionId](Executor& ex) { return sessionToken(ex, sessionId); });
}

} // namespace tavrin::db
