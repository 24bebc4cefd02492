#include "features/sync/application/push_engine.h"

#include "core/components/database/database.h"
#include "core/time/clock.h"
#include "features/sync/data/id_reconciler.h"
#include "features/sync/data/payload_builder.h"
#include "features/sync/data/sync_remote_data_source.h"

#include <QJsonArray>
#include <QLockFile>

namespace tavrin::sync {

namespace {

// {"payload": [{"operation", "entity", ...the payload's keys}]}; kept out of the coroutine,
// where g++ 12 mishandles brace-list temporaries.
QJsonObject pushBody(const db::OutboxOp& op, const QJsonObject& payload)
{
    QJsonObject element;
    element.insert(QStringLiteral("operation"), op.operation);
    element.insert(QStringLiteral("entity"), op.type);
    for (auto it = payload.begin(); it != payload.end(); ++it)
        element.insert(it.key(), it.value());
    QJsonArray list;
    list.append(element);
    QJsonObject body;
    body.insert(QStringLiteral("payload"), list);
    return body;
}

// The backend answered and refused the row itself (a validation answer): sending the same body
// again gets the same answer. 401, 408 and 429 are about the moment, not the row.
std::optional<int> refusalStatus(const Failure& f)
{
    const std::optional<int> status = f.exception.statusCode();
    if (!status || *status < 400 || *status > 499 || *status == 401 || *status == 408 || *status == 429)
        return std::nullopt;
    return status;
}

} // namespace

PushEngine::PushEngine(db::SyncDao& sync, db::SessionDao& sessions, SyncRemoteDataSource& remote, PayloadBuilder& payloads,
                       IdReconciler& reconciler, TimerFactory& timers, std::function<QString()> lockPath)
    : m_sync(sync), m_sessions(sessions), m_remote(remote), m_payloads(payloads), m_reconciler(reconciler), m_timers(timers),
      m_lockPath(std::move(lockPath))
{
}

PushEngine::~PushEngine() { m_life->alive = false; }

void PushEngine::startPeriodicDrain()
{
    stopPeriodicDrain();
    m_timer = m_timers.create();
    QObject::connect(m_timer.get(), &Timer::timeout, m_timer.get(), [this] { (void)drain(); });
    m_timer->start(drainIntervalMs);
}

void PushEngine::stopPeriodicDrain()
{
    if (m_timer)
        m_timer->stop();
    m_timer.reset();
}

bool PushEngine::isPeriodicDrainRunning() const { return m_timer && m_timer->isActive(); }

QString PushEngine::resolveQueryPath(const QString& type)
{
    return type == QLatin1String("customer") ? QStringLiteral("/syncCustomers") : QStringLiteral("/syncOrders");
}

QJsonObject PushEngine::unwrapResponse(const QJsonObject& body, const QString& type)
{
    if (body.contains(QLatin1String("id")))
        return body;
    const QJsonArray results = body.value(QLatin1String("results")).toArray();
    if (!results.isEmpty() && results.first().isObject()) {
        const QJsonObject first = results.first().toObject();
        const QJsonValue nested = first.value(type);
        return nested.isObject() ? nested.toObject() : first;
    }
    if (body.value(QLatin1String("data")).isObject())
        return body.value(QLatin1String("data")).toObject();
    if (body.value(type).isObject())
        return body.value(type).toObject();
    return body;
}

QCoro::Task<bool> PushEngine::prepare()
{
    if (m_prepared || !m_prepare)
        co_return true;
    const auto life = m_life;
    auto run = m_prepare;
    const bool done = co_await run();
    if (life->alive && done)
        m_prepared = true;
    co_return done;
}

QCoro::Task<void> PushEngine::drain()
{
    const auto life = m_life;
    if (life->halting)
        co_return;
    if (m_busy) {
        // A sale stored after the running pass last looked at the outbox goes in another pass
        // now, not at the next tick.
        m_again = true;
        co_return;
    }
    m_busy = true;
    do {
        m_again = false;
        co_await drainPass();
        if (!life->alive)
            co_return;
    } while (m_again && !life->halting);
    m_busy = false;
    if (m_onIdle)
        m_onIdle();
}

QCoro::Task<void> PushEngine::drainPass()
{
    const auto life = m_life;
    int processed = 0;
    bool failed = false;
    // A second copy of the app over the same file never drains alongside this one.
    std::unique_ptr<QLockFile> lock;
    bool locked = true;
    const bool prepared = co_await prepare();
    if (!life->alive)
        co_return;
    const auto first = co_await m_sync.getDueOps(batchSize);
    if (!life->alive)
        co_return;
    if (first && !first->empty() && m_lockPath) {
        if (const QString path = m_lockPath(); !path.isEmpty()) {
            lock = std::make_unique<QLockFile>(path);
            lock->setStaleLockTime(0);
            locked = lock->tryLock(0);
        }
    }
    if (!prepared || !first || first->empty() || !locked)
        failed = true;
    while (!failed && !life->halting) {
        const auto due = co_await m_sync.getDueOps(batchSize);
        if (!life->alive)
            co_return;
        if (!due || due->empty()) {
            failed = !due;
            break;
        }
        bool progress = false;
        for (const auto& op : *due) {
            if (life->halting)
                break;
            const auto made = co_await processOp(op);
            if (!life->alive)
                co_return;
            if (!made) {
                failed = true;
                break;
            }
            if (*made) {
                progress = true;
                ++processed;
            }
        }
        if (!progress)
            break;
    }
    if (processed > 0 && !failed) {
        (void)co_await m_sync.updateLastPushAt();
        if (!life->alive)
            co_return;
    }
}

QCoro::Task<std::optional<bool>> PushEngine::processOp(db::OutboxOp op)
{
    const auto life = m_life;
    if (op.dependsOnType && op.dependsOnLocalId) {
        const auto resolved = co_await m_sync.isDependencyResolved(*op.dependsOnType, *op.dependsOnLocalId);
        if (!life->alive || !resolved)
            co_return std::nullopt;
        if (!*resolved)
            co_return false;
    }
    // Claimed in one statement: a second drain over the same file never sends this row too.
    const auto claimed = co_await m_sync.claimForSending(op.id);
    if (!life->alive || !claimed)
        co_return std::nullopt;
    if (!*claimed)
        co_return false;
    const auto sent = co_await sendOp(op);
    // Gone while the row was out: it stays "sending" and goes back to "pending" at the next
    // start, to be sent again under the same key.
    if (!life->alive)
        co_return std::nullopt;
    if (!sent) {
        db::DbResult<void> recorded;
        if (const auto status = refusalStatus(sent.error())) {
            // The backend's own message when it sent one, else the failure's text.
            const RestClientException& e = sent.error().exception;
            const bool backendSaid = e.kind() == RestClientException::Kind::CustomBackend;
            const QString text = failureText(sent.error());
            const QString en = backendSaid && !e.message().en.isEmpty() ? e.message().en : text;
            const QString ar = backendSaid && !e.message().ar.isEmpty() ? e.message().ar : en;
            recorded = co_await m_sync.markRefused(op.id, *status, en, ar);
        } else {
            recorded = co_await m_sync.markFailed(op.id, failureText(sent.error()));
        }
        if (!life->alive || !recorded)
            co_return std::nullopt;
    }
    co_return true;
}

QCoro::Task<Result<void>> PushEngine::sendOp(const db::OutboxOp& op)
{
    const auto life = m_life;
    const auto gone = [] { return syncError(QStringLiteral("The sync engine stopped")); };
    const auto payload = co_await m_payloads.build(op.entityId, op.type);
    if (!life->alive)
        co_return gone();
    if (!payload)
        co_return fail(payload.error());
    if (!*payload) {
        const auto acked = co_await m_sync.markAcked(op.id);
        if (!life->alive)
            co_return gone();
        if (!acked)
            co_return syncError(acked.error().toString());
        co_return {};
    }
    const QJsonObject body = pushBody(op, **payload);

    // A sale goes with the token of the till session it was sold under while that token is held;
    // otherwise (and a customer always) with the open session's; the location token only when no
    // session is open. A token that cannot be read, or an open session without one, fails the row
    // (it is sent again later) rather than sending it with another token.
    std::optional<QString> token;
    const QJsonValue soldUnder = (*payload)->value(QLatin1String("order")).toObject().value(QLatin1String("pos_session_id"));
    if (op.type != QLatin1String("customer") && soldUnder.isDouble()) {
        const auto read = co_await m_sessions.sessionToken(soldUnder.toInteger());
        if (!life->alive)
            co_return gone();
        if (!read)
            co_return syncError(read.error().toString());
        token = *read;
    }
    if (!token) {
        const auto session = co_await m_sessions.getActiveSession();
        if (!life->alive)
            co_return gone();
        if (!session)
            co_return syncError(session.error().toString());
        if (*session && !(*session)->personalAccessToken)
            co_return syncError(QStringLiteral("The open till session's token is not held yet"));
        if (*session)
            token = (*session)->personalAccessToken;
    }

    const auto answer = co_await m_remote.pushOperation(token, op.idempotencyKey, body, resolveQueryPath(op.type));
    if (!life->alive)
        co_return gone();
    if (!answer)
        co_return fail(answer.error());
    const QJsonObject unwrapped = unwrapResponse(*answer, op.type);

    bool ok = false;
    const qint64 localId = op.entityId.toLongLong(&ok);
    if (!ok)
        co_return syncError(QStringLiteral("The entity id \"%1\" is not an integer").arg(op.entityId));
    Result<qint64> reconciled = syncError(QString());
    if (op.type == QLatin1String("customer"))
        reconciled = co_await m_reconciler.reconcileCustomer(localId, op.id, unwrapped);
    else
        reconciled = co_await m_reconciler.reconcileOrder(localId, op.id, unwrapped);
    if (!reconciled)
        co_return fail(reconciled.error());
    co_return {};
}

} // namespace tavrin::sync
