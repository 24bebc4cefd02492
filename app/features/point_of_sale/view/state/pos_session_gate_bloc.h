#pragma once

#include "core/components/database/src/connection/app_database.h"
#include "core/l10n/l10n_text.h"
#include "core/state/bloc.h"
#include "features/point_of_sale/data/datasources/pos_session_remote_data_source.h"

#include <functional>
#include <memory>
#include <variant>

namespace tavrin::pos {

// Whether a till session is open, and its closing.
struct PosSessionGateState {
    enum class Kind { initial, loading, noSession, hasSession, error };
    Kind kind = Kind::initial;
    L10nText message; // error only

    static PosSessionGateState initial() { return {}; }
    static PosSessionGateState loading() { return {Kind::loading, {}}; }
    static PosSessionGateState noSession() { return {Kind::noSession, {}}; }
    static PosSessionGateState hasSession() { return {Kind::hasSession, {}}; }
    static PosSessionGateState error(L10nText m) { return {Kind::error, std::move(m)}; }
    // Where an error escaping a check or a close ends: the failure's bilingual text where the
    // closing page shows its errors, nothing left loading.
    [[nodiscard]] PosSessionGateState failedWith(Failure f) const { return error(f.exception.message()); }

    bool operator==(const PosSessionGateState&) const = default;
    [[nodiscard]] QString toString() const;
};

namespace gate_event {
struct CheckSession {
    bool operator==(const CheckSession&) const = default;
    [[nodiscard]] QString toString() const { return QStringLiteral("PosSessionGateEvent.check()"); }
};
struct CloseSession {
    qint64 userId = 0;
    QString pin;
    double closingCashAmount = 0;
    std::optional<QString> reasonOfCashDifference;
    bool operator==(const CloseSession&) const = default;
    // Never the PIN: every event's text form reaches the log.
    [[nodiscard]] QString toString() const;
};
} // namespace gate_event

using PosSessionGateEvent = std::variant<gate_event::CheckSession, gate_event::CloseSession>;

class PosSessionGateBloc : public Bloc<PosSessionGateEvent, PosSessionGateState> {
public:
    // `hasOpenCardPayment` tells whether a card payment of the cart is charging, or was approved
    // for a sale that is not stored yet.
    PosSessionGateBloc(std::shared_ptr<PosSessionRemoteDataSource> remote, db::AppDatabase& database,
                       std::function<bool()> hasOpenCardPayment, QObject* parent = nullptr);

    static inline const L10nText kNoActiveSession{QStringLiteral("No active session found."),
                                                  QStringLiteral("لا توجد جلسة متاحة")};
    static inline const L10nText kOrdersNotSynced{
        QStringLiteral("Some orders of this session are not synced yet. Close the session once every order is synced."),
        QStringLiteral("بعض طلبات هذه الجلسة لم تتم مزامنتها بعد. أغلق الجلسة بعد مزامنة جميع الطلبات.")};
    static inline const L10nText kOpenCardPayment{
        QStringLiteral("A card payment is still open. Finish or cancel it before closing the session."),
        QStringLiteral("يوجد دفع بالبطاقة لم يكتمل. أكمله أو ألغه قبل إغلاق الجلسة.")};

private:
    std::shared_ptr<PosSessionRemoteDataSource> m_remote;
    db::AppDatabase& m_db;
    std::function<bool()> m_hasOpenCardPayment;
};

} // namespace tavrin::pos
