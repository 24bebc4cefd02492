/*
 * Declares the values that pass through the card payment container: events go in as alternatives
 * of one variant, and states come out as one plain struct with a kind. The state factories fill
 * only the fields their kind needs, and apart from `ready` they leave the terminal flag false, so
 * readiness has to be put back with `withTerminalReady` when an operation ends on a connected
 * terminal. The container holds the connection settings between events, reports tender statuses
 * through a callback and takes its timers from a factory it does not own.
 */
#pragma once

#include "core/state/bloc.h"
#include "core/time/clock.h"
#include "features/point_of_sale/domain/entities/cart_entities.h"
#include "features/point_of_sale/domain/services/near_pay_service.h"

#include <functional>
#include <memory>
#include <variant>

namespace tavrin::pos {

// The card terminal as the payment screens see it: connect, prepare the reader, charge, retry,
// reverse and reconcile, each ending in a state.
struct NearPayState {
    // `processing`, `reversalSucceeded` and `reconciled` have no factory below, so a state of one
    // of these kinds is built by filling the fields directly.
    enum class Kind {
        uninitialized, initializing, initFailed, ready, processing, purchaseApproved, purchaseFailed,
        reversalSucceeded, reversalFailed, reconciling, reconciled, reconcileFailed
    };
    Kind kind = Kind::uninitialized;
    // Filled by the purchase and reversal factories; empty for set-up and reconciliation, which
    // concern no single tender.
    QString tenderId;
    std::optional<QString> transactionUuid; // purchaseApproved
    // Filled by the four failure factories and left empty by the others.
    QString message;
    // The terminal is connected and its reader set up: a tender can go to it. Kept through the
    // outcomes of the operations that follow, cleared when the terminal is set up again or let go.
    bool terminalReady = false;

    static NearPayState uninitialized() { return {}; }
    // The factories fill the struct by position: kind, tender, transaction, message, flag.
    // Swapping two fields of the same type, such as `tenderId` and `message`, would still compile
    // and put the failure text where the tender id belongs.
    static NearPayState initializing() { return {Kind::initializing, {}, {}, {}, false}; }
    static NearPayState initFailed(QString m) { return {Kind::initFailed, {}, {}, std::move(m), false}; }
    // The one factory that sets `terminalReady`.
    static NearPayState ready() { return {Kind::ready, {}, {}, {}, true}; }
    static NearPayState purchaseApproved(QString id, std::optional<QString> uuid) { return {Kind::purchaseApproved, std::move(id), std::move(uuid), {}, false}; }
    static NearPayState purchaseFailed(QString id, QString m) { return {Kind::purchaseFailed, std::move(id), {}, std::move(m), false}; }
    static NearPayState reversalFailed(QString id, QString m) { return {Kind::reversalFailed, std::move(id), {}, std::move(m), false}; }
    static NearPayState reconciling() { return {Kind::reconciling, {}, {}, {}, false}; }
    static NearPayState reconcileFailed(QString m) { return {Kind::reconcileFailed, {}, {}, std::move(m), false}; }

    // Works on a copy, so it can be chained onto a factory: `purchaseFailed(id,
    // text).withTerminalReady(true)` keeps the failure and says the terminal can still take a
    // tender.
    [[nodiscard]] NearPayState withTerminalReady(bool isReady) const
    {
        NearPayState s = *this;
        s.terminalReady = isReady;
        return s;
    }

    // Where an error escaping an operation ends: a set-up or a reconciliation that was running
    // fails with the failure's text; anything else stays as it is.
    [[nodiscard]] NearPayState failedWith(const Failure& failure) const;

    // Compares the flag too: two `purchaseFailed` states with the same tender and text are unequal
    // when only one has the terminal ready.
    bool operator==(const NearPayState&) const = default;
    [[nodiscard]] QString toString() const;
};

namespace near_pay_event {
struct Initialize {
    QString authType, authValue, environment, locale;
    bool operator==(const Initialize&) const = default;
    [[nodiscard]] QString toString() const; // never the auth value
};
// Carries no settings of its own, unlike `Initialize`; the container's members are where the
// earlier ones can be held.
struct ReInitialize {
    bool operator==(const ReInitialize&) const = default;
    [[nodiscard]] QString toString() const { return QStringLiteral("NearPayEvent.reInitialize()"); }
};
struct ProcessTender {
    QString tenderId;
    double amount = 0;
    bool operator==(const ProcessTender&) const = default;
    [[nodiscard]] QString toString() const;
};
// Same fields as `ProcessTender`, but a type of its own, so the variant can tell a second attempt
// from a first one.
struct RetryTender {
    QString tenderId;
    double amount = 0;
    bool operator==(const RetryTender&) const = default;
    [[nodiscard]] QString toString() const;
};
struct ReverseTender {
    QString tenderId;
    // May be empty, as an approval can arrive without an identifier; `kNoTransaction` is the text
    // for a reversal that has none.
    std::optional<QString> transactionUuid;
    bool operator==(const ReverseTender&) const = default;
    [[nodiscard]] QString toString() const;
};
struct Reconcile {
    std::optional<QString> adminPin;
    bool operator==(const Reconcile&) const = default;
    [[nodiscard]] QString toString() const { return QStringLiteral("NearPayEvent.reconcile()"); } // never the PIN
};
struct Dismiss {
    bool operator==(const Dismiss&) const = default;
    [[nodiscard]] QString toString() const { return QStringLiteral("NearPayEvent.dismiss()"); }
};
} // namespace near_pay_event

using NearPayEvent = std::variant<near_pay_event::Initialize, near_pay_event::ReInitialize, near_pay_event::ProcessTender,
                                  near_pay_event::RetryTender, near_pay_event::ReverseTender, near_pay_event::Reconcile,
                                  near_pay_event::Dismiss>;

class NearPayBloc : public Bloc<NearPayEvent, NearPayState> {
public:
    // `setTenderStatus` tells the cart container a tender's new status.
    using SetTenderStatus = std::function<void(const QString& tenderId, TenderStatus status)>;
    // `timers` is kept as a reference, so the factory must outlive the container; the service is
    // shared and stays alive with it.
    NearPayBloc(std::shared_ptr<NearPayServiceContract> service, SetTenderStatus setTenderStatus, TimerFactory& timers,
                QObject* parent = nullptr);

    static inline const QString kInitTimedOut = QStringLiteral("Terminal initialization timed out. Please retry.");
    static inline const QString kConnectFailed = QStringLiteral("Failed to connect to NearPay terminal");
    static inline const QString kNfcFailed =
        QStringLiteral("NFC setup failed — card reader not available. Check network and retry.");
    static inline const QString kNotInitialized = QStringLiteral("Terminal not initialized. Please initialize first.");
    static inline const QString kReinitTimedOut = QStringLiteral("Terminal re-initialization timed out. Please retry.");
    static inline const QString kReconnectFailed = QStringLiteral("Failed to re-connect to terminal.");
    static inline const QString kNfcTimedOut = QStringLiteral("NFC setup timed out. Please retry.");
    static inline const QString kNfcFailedAfterReinit =
        QStringLiteral("NFC setup failed after re-initialization. Please retry.");
    static inline const QString kNoTransaction = QStringLiteral("No transaction UUID — cannot reverse.");
    static inline const QString kCannotReverse = QStringLiteral("Terminal not initialized. Cannot reverse payment.");
    static inline const QString kCannotReconcile = QStringLiteral("Terminal not initialized. Cannot reconcile.");
    static inline const QString kNoCharging = QStringLiteral("Card charging is not available on this terminal.");

private:
    // Takes no emitter: the outcome comes back as the bool, and publishing a state for it is left
    // to the caller.
    QCoro::Task<bool> reconnectQuietly();
    // The id is taken by value because a coroutine copies such parameters into its frame; a
    // reference could dangle once the task is suspended.
    QCoro::Task<bool> foundEarlierCharge(QString tenderId, Emitter emit);

    std::shared_ptr<NearPayServiceContract> m_service;
    SetTenderStatus m_setTenderStatus;
    TimerFactory& m_timers;
    // These three start with the values given here, so the type and environment are set even
    // before an `Initialize` arrives. The event's locale has no member to keep it.
    QString m_authType = QStringLiteral("userenter");
    QString m_authValue;
    QString m_environment = QStringLiteral("sandbox");
};

} // namespace tavrin::pos
