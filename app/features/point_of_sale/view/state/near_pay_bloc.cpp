/*
 * Drives the card terminal through its service: connect, then set up, each awaited call under a
 * time limit, with a state emitted for the outcome. Initialize stores the connection values that a
 * retry and the quiet reconnection use again, so it has to come before them. A retry also looks
 * for an earlier charge and adds ProcessTender only when it finds none. The handlers are
 * concurrent, so the state can change while one of them waits.
 */
#include "features/point_of_sale/view/state/near_pay_bloc.h"

#include "core/async/with_timeout.h"
#include "features/point_of_sale/view/state/pos_text_form.h"

namespace tavrin::pos {

namespace ev = near_pay_event;
using pos_text::Form;

namespace {

const char* kindName(NearPayState::Kind k)
{
    using K = NearPayState::Kind;
    // Without a default branch a compiler can warn when a new Kind has no name here; the return
    // after the switch covers a value outside the enum.
    switch (k) {
    case K::uninitialized: return "uninitialized";
    case K::initializing: return "initializing";
    case K::initFailed: return "initFailed";
    case K::ready: return "ready";
    case K::processing: return "processing";
    case K::purchaseApproved: return "purchaseApproved";
    case K::purchaseFailed: return "purchaseFailed";
    case K::reversalSucceeded: return "reversalSucceeded";
    case K::reversalFailed: return "reversalFailed";
    case K::reconciling: return "reconciling";
    case K::reconciled: return "reconciled";
    case K::reconcileFailed: return "reconcileFailed";
    }
    return "uninitialized";
}

// One limit for each setup attempt of Initialize, which indexes this array by attempt, so it needs
// as many entries as that loop has rounds.
constexpr int kSetupTimeoutsMs[] = {15000, 20000, 30000};

} // namespace

QString NearPayState::toString() const
{
    using K = Kind;
    // Kept in a named variable because constData() points into it, and the bytes must live while
    // Form reads them.
    const QByteArray head = QByteArrayLiteral("NearPayState.") + kindName(kind);
    Form f(head.constData());
    switch (kind) {
    case K::initFailed:
    case K::reconcileFailed: f.f("message", message); break;
    case K::purchaseApproved: f.f("tenderId", tenderId).f("transactionUuid", transactionUuid); break;
    case K::purchaseFailed:
    case K::reversalFailed: f.f("tenderId", tenderId).f("message", message); break;
    case K::reversalSucceeded: f.f("tenderId", tenderId); break;
    default: break;
    }
    // Printed only when it is true and the kind does not already say so.
    if (terminalReady && kind != K::ready)
        f.f("terminalReady", terminalReady);
    return f.str();
}

// Turns the states that wait on the terminal's connection or on a reconciliation into their failed
// kinds, so that an escaped error ends the wait. Other kinds come back unchanged: an approved
// purchase stays approved.
NearPayState NearPayState::failedWith(const Failure& failure) const
{
    const QString text = failure.exception.message().en;
    switch (kind) {
    case Kind::initializing: return initFailed(text);
    case Kind::reconciling: return reconcileFailed(text).withTerminalReady(terminalReady);
    default: return *this;
    }
}

QString ev::Initialize::toString() const
{
    // authValue is not part of the printed text.
    return Form("NearPayEvent.initialize").f("authType", authType).f("environment", environment).f("locale", locale).str();
}
QString ev::ProcessTender::toString() const
{
    return Form("NearPayEvent.processTender").f("tenderId", tenderId).f("amount", amount).str();
}
QString ev::RetryTender::toString() const
{
    return Form("NearPayEvent.retryTender").f("tenderId", tenderId).f("amount", amount).str();
}
QString ev::ReverseTender::toString() const
{
    return Form("NearPayEvent.reverseTender").f("tenderId", tenderId).f("transactionUuid", transactionUuid).str();
}

NearPayBloc::NearPayBloc(std::shared_ptr<NearPayServiceContract> service, SetTenderStatus setTenderStatus,
                         TimerFactory& timers, QObject* parent)
    : Bloc(NearPayState::uninitialized(), QStringLiteral("NearPayBloc"), parent), m_service(std::move(service)),
      m_setTenderStatus(std::move(setTenderStatus)), m_timers(timers)
{
    on<ev::Initialize>(
        [this](const ev::Initialize& e, Emitter emit) -> QCoro::Task<> {
            emit(NearPayState::initializing());
            // Stored before the connection is tried, so a retry after a failed connection has them
            // too. The locale is not stored, and later reconnections pass none.
            m_authType = e.authType;
            m_authValue = e.authValue;
            m_environment = e.environment;
            auto connectTask = m_service->initialize(e.authType, e.authValue, e.environment, e.locale);
            auto connected = co_await withTimeout<bool>(std::move(connectTask), 15000, m_timers);
            // The answer has two layers: an empty one means the time ran out, a false inside it
            // means the service answered that it did not connect. Each gets its own message.
            if (!connected) {
                emit(NearPayState::initFailed(kInitTimedOut));
                co_return;
            }
            if (!*connected) {
                emit(NearPayState::initFailed(kConnectFailed));
                co_return;
            }
            bool ready = false;
            // At most three attempts with growing limits, and a pause between them but not after
            // the last. If all of them time out, this takes 15 + 2 + 20 + 2 + 30 = 69 seconds.
            for (int attempt = 0; attempt < 3 && !ready; ++attempt) {
                auto setupTask = m_service->setup();
                auto answer = co_await withTimeout<bool>(std::move(setupTask), kSetupTimeoutsMs[attempt], m_timers);
                // A time-out and a false answer count alike here, and both lead to the next
                // attempt.
                ready = answer && *answer;
                if (!ready && attempt < 2)
                    co_await delay(m_timers, 2000);
            }
            emit(ready ? NearPayState::ready() : NearPayState::initFailed(kNfcFailed));
        },
        EventPolicy::Concurrent);
    on<ev::ReInitialize>(
        [this](const ev::ReInitialize&, Emitter) {
            // Initialize stores these values as well, so later retries and reconnections use them
            // in place of the earlier ones.
            add(ev::Initialize{QStringLiteral("userenter"), QString(), QStringLiteral("sandbox"), QStringLiteral("default")});
        },
        EventPolicy::Concurrent);
    on<ev::ProcessTender>(
        [this](const ev::ProcessTender& e, Emitter emit) {
            // No charge is defined for the terminal this platform has: a ready terminal says so
            // for the tender rather than leaving the payment screen waiting.
            if (!emit.state().terminalReady)
                emit(NearPayState::initFailed(kNotInitialized));
            else
                emit(NearPayState::purchaseFailed(e.tenderId, kNoCharging).withTerminalReady(true));
        },
        EventPolicy::Concurrent);
    on<ev::RetryTender>(
        [this](const ev::RetryTender& e, Emitter emit) -> QCoro::Task<> {
            // Done before the reconnection, so the tender is already idle if one of the failures
            // below ends the retry.
            m_setTenderStatus(e.tenderId, TenderStatus::idle);
            emit(NearPayState::initializing());
            co_await delay(m_timers, 1000);
            auto connectTask = m_service->initialize(m_authType, m_authValue, m_environment, std::nullopt);
            auto connected = co_await withTimeout<bool>(std::move(connectTask), 15000, m_timers);
            if (!connected) {
                emit(NearPayState::initFailed(kReinitTimedOut));
                co_return;
            }
            if (!*connected) {
                emit(NearPayState::initFailed(kReconnectFailed));
                co_return;
            }
            auto setupTask = m_service->setup();
            auto ready = co_await withTimeout<bool>(std::move(setupTask), 15000, m_timers);
            if (!ready) {
                emit(NearPayState::initFailed(kNfcTimedOut));
                co_return;
            }
            if (!*ready) {
                emit(NearPayState::initFailed(kNfcFailedAfterReinit));
                co_return;
            }
            // The flag has to be set before the ProcessTender added below is handled, since that
            // handler answers initFailed without it.
            emit(emit.state().withTerminalReady(true));
            const bool found = co_await foundEarlierCharge(e.tenderId, emit);
            // The emitter may have finished during the wait, so it is asked before another event
            // is added.
            if (!found && !emit.isDone())
                add(ev::ProcessTender{e.tenderId, e.amount});
        },
        EventPolicy::Concurrent);
    on<ev::ReverseTender>(
        [this](const ev::ReverseTender& e, Emitter emit) -> QCoro::Task<> {
            // With no transaction to name, the answer comes at once and the terminal is not
            // reconnected.
            if (!e.transactionUuid) {
                emit(NearPayState::reversalFailed(e.tenderId, kNoTransaction).withTerminalReady(emit.state().terminalReady));
                co_return;
            }
            (void)co_await reconnectQuietly();
            // The outcome is the same whether or not the reconnection worked. terminalReady is
            // read after the wait, so a change made meanwhile by another handler is kept.
            emit(NearPayState::reversalFailed(e.tenderId, kCannotReverse).withTerminalReady(emit.state().terminalReady));
        },
        EventPolicy::Concurrent);
    on<ev::Reconcile>(
        [this](const ev::Reconcile&, Emitter emit) -> QCoro::Task<> {
            // Emitted before the wait, which also lets failedWith() turn an escaping error into
            // reconcileFailed.
            emit(NearPayState::reconciling().withTerminalReady(emit.state().terminalReady));
            (void)co_await reconnectQuietly();
            emit(NearPayState::reconcileFailed(kCannotReconcile).withTerminalReady(emit.state().terminalReady));
        },
        EventPolicy::Concurrent);
    on<ev::Dismiss>(
        [this](const ev::Dismiss&, Emitter emit) {
            // The stored connection values are not cleared, so a later retry can still connect
            // with them.
            m_service->close();
            emit(NearPayState::uninitialized());
        },
        EventPolicy::Concurrent);
}

QCoro::Task<bool> NearPayBloc::reconnectQuietly()
{
    // Failures and time-outs of a reconnection before a reversal or a reconciliation are not
    // reported on their own: the outcome's state says what happened.
    try {
        auto connectTask = m_service->initialize(m_authType, m_authValue, m_environment, std::nullopt);
        auto connected = co_await withTimeout<bool>(std::move(connectTask), 15000, m_timers);
        if (!connected || !*connected)
            co_return false;
        auto setupTask = m_service->setup();
        auto ready = co_await withTimeout<bool>(std::move(setupTask), 15000, m_timers);
        co_return ready && *ready;
    } catch (...) {
        // Turned into an answer because an exception let out here would end the caller before it
        // emits its outcome.
        co_return false;
    }
}

// tenderId is taken by value: a coroutine goes on after its caller's expression has ended, and a
// reference could dangle by then.
QCoro::Task<bool> NearPayBloc::foundEarlierCharge(QString tenderId, Emitter emit)
{
    // The outer optional is empty when the search timed out, the inner one when the service had no
    // record; only both filled count as found.
    std::optional<std::optional<NearPayResult>> record;
    try {
        auto lookTask = m_service->findGhostTransaction();
        record = co_await withTimeout<std::optional<NearPayResult>>(std::move(lookTask), 10000, m_timers);
    } catch (...) {
        co_return false;
    }
    if (!record || !*record)
        co_return false;
    // Set before the state is emitted, so whoever reacts to purchaseApproved finds the tender
    // already approved.
    m_setTenderStatus(tenderId, TenderStatus::approved);
    emit(NearPayState::purchaseApproved(tenderId, std::nullopt).withTerminalReady(true));
    co_return true;
}

} // namespace tavrin::pos
