/*
 * Answers whether a till session is stored and carries out its closing. A close passes a fixed
 * chain: read the session, refuse on an open card payment, refuse on unsynced orders, close at the
 * backend, then delete the local rows. A step that fails emits an error and ends the handler, so
 * later steps run only on the success of the earlier ones. The local delete comes last because the
 * stored session holds the token and id the backend call needs.
 */
#include "features/point_of_sale/view/state/pos_session_gate_bloc.h"

#include "core/components/database/src/daos/session_dao.h"
#include "core/components/database/src/daos/sync_dao.h"
#include "features/point_of_sale/view/state/pos_text_form.h"

namespace tavrin::pos {

namespace ev = gate_event;

QString PosSessionGateState::toString() const
{
    switch (kind) {
    case Kind::initial: return QStringLiteral("PosSessionGateState.initial()");
    case Kind::loading: return QStringLiteral("PosSessionGateState.loading()");
    case Kind::noSession: return QStringLiteral("PosSessionGateState.noSession()");
    case Kind::hasSession: return QStringLiteral("PosSessionGateState.hasSession()");
    case Kind::error: return QStringLiteral("PosSessionGateState.error(message: ") + message.toString() + QLatin1Char(')');
    }
    return {};
}

QString ev::CloseSession::toString() const
{
    // The id is turned into text here because pos_text has no overload for qint64, and the call
    // would be ambiguous between bool, int and double. An unset reason prints as null.
    return pos_text::Form("PosSessionGateEvent.closeSession")
        .f("userId", QString::number(userId))
        .f("closingCashAmount", closingCashAmount)
        .f("reasonOfCashDifference", reasonOfCashDifference)
        .str();
}

PosSessionGateBloc::PosSessionGateBloc(std::shared_ptr<PosSessionRemoteDataSource> remote, db::AppDatabase& database,
                                       std::function<bool()> hasOpenCardPayment, QObject* parent)
    : Bloc(PosSessionGateState::initial(), QStringLiteral("PosSessionGateBloc"), parent), m_remote(std::move(remote)),
      m_db(database), m_hasOpenCardPayment(std::move(hasOpenCardPayment))
{
    on<ev::CheckSession>([this](const ev::CheckSession&, Emitter emit) -> QCoro::Task<> {
        // Whether a session is open is in the file; a locked keyring does not close the till.
        auto task = m_db.sessionDao().getActiveSessionWithoutTokens();
        const auto open = co_await std::move(task);
        // Two layers are tested: the read must succeed and must hold a session. Anything else ends
        // as noSession.
        emit(open && *open ? PosSessionGateState::hasSession() : PosSessionGateState::noSession());
    }, EventPolicy::Sequential);
    on<ev::CloseSession>([this](const ev::CloseSession& e, Emitter emit) -> QCoro::Task<> {
        emit(PosSessionGateState::loading());
        // Unlike the check above, this read includes the tokens, since closeSession sends the
        // access token.
        auto readTask = m_db.sessionDao().getActiveSession();
        const auto open = co_await std::move(readTask);
        if (!open) {
            emit(PosSessionGateState::error({open.error().toString(), open.error().toString()}));
            co_return;
        }
        if (!*open) {
            emit(PosSessionGateState::error(kNoActiveSession));
            co_return;
        }
        const db::PosSession session = **open;
        // The shift's money must be settled on this till before the backend closes it: a card
        // charge still running or approved for an unstored sale would be lost with the session.
        if (m_hasOpenCardPayment && m_hasOpenCardPayment()) {
            // Nothing was sent or deleted up to here, so the stored session is untouched and the
            // close can be asked for again. An empty callback skips this test instead of being
            // called, which would throw.
            emit(PosSessionGateState::error(kOpenCardPayment));
            co_return;
        }
        // Only a count read now and found 0 lets the close go on; an unknown count does not.
        const qint64 id = session.id;
        // Captures the id by value, so the query does not depend on this handler's locals when the
        // database runs it.
        std::function<qint64(db::Executor&)> count = [id](db::Executor& ex) {
            return db::SyncDao::pendingOrderCountForSession(ex, id);
        };
        auto countTask = m_db.run<qint64>(std::move(count));
        const auto pending = co_await std::move(countTask);
        // A failed count and a count of 2 give the same refusal; the failure test comes first
        // because there is no value to read then.
        if (!pending || *pending != 0) {
            emit(PosSessionGateState::error(kOrdersNotSynced));
            co_return;
        }
        auto closeTask = m_remote->closeSession(session.personalAccessToken, e.userId, e.pin, session.id,
                                                e.reasonOfCashDifference, e.closingCashAmount);
        const auto closed = co_await std::move(closeTask);
        if (!closed) {
            // Returning before the delete keeps the session and its token on the till, so a
            // refused close, say for a wrong PIN, can be repeated.
            emit(PosSessionGateState::error(closed.error().exception.message()));
            co_return;
        }
        auto deleteTask = m_db.sessionDao().deleteAllSessions();
        const auto deleted = co_await std::move(deleteTask);
        if (!deleted) {
            emit(PosSessionGateState::error({deleted.error().toString(), deleted.error().toString()}));
            co_return;
        }
        emit(PosSessionGateState::noSession());
    }, EventPolicy::Sequential);
}

} // namespace tavrin::pos
