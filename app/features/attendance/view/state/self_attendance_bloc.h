#pragma once

#include "core/failures/failure_ref.h"
#include "core/state/bloc.h"
#include "features/attendance/view/state/event_hash.h"
#include "features/attendance/application/attendance_use_cases.h"
#include "features/attendance/application/request_device_reset_use_case.h"

#include <functional>
#include <variant>

namespace tavrin::attendance {

namespace SelfAttendanceEvent {
struct Reset {
    QString toString() const { return QStringLiteral("SelfAttendanceEvent.reset()"); }
    bool operator==(const Reset&) const = default;
};
// A month of the own history; without month and year, the month of now.
struct GetEmployeeAttendanceHistory {
    std::optional<int> month;
    std::optional<int> year;
    QString toString() const;
    bool operator==(const GetEmployeeAttendanceHistory&) const = default;
};
// The own actions. None carries a time: the backend stamps it.
struct CheckIn {
    bool allowAdhoc = false;
    QString toString() const;
    bool operator==(const CheckIn&) const = default;
};
struct CheckOut {
    QString toString() const { return QStringLiteral("SelfAttendanceEvent.checkOut()"); }
    bool operator==(const CheckOut&) const = default;
};
struct StartBreak {
    QString toString() const { return QStringLiteral("SelfAttendanceEvent.startBreak()"); }
    bool operator==(const StartBreak&) const = default;
};
struct EndBreak {
    QString toString() const { return QStringLiteral("SelfAttendanceEvent.endBreak()"); }
    bool operator==(const EndBreak&) const = default;
};
using Variant = std::variant<Reset, GetEmployeeAttendanceHistory, CheckIn, CheckOut, StartBreak, EndBreak>;
[[nodiscard]] inline size_t qHash(const Variant& e, size_t seed = 0) { return eventHash(e, seed); }
} // namespace SelfAttendanceEvent

enum class SelfAction { none, checkIn, checkOut, startBreak, endBreak };

// The own screen: the month shown with its history, and the one action that runs or last ended.
struct SelfAttendanceState {
    enum class Load { idle, loading, loaded, failed };
    Load historyStatus = Load::idle;
    std::optional<EmpAttendanceHist> history;
    session::FailureRef historyFailure;
    int month = 0;
    int year = 0;

    SelfAction running = SelfAction::none; // the action in flight
    SelfAction lastAction = SelfAction::none;
    std::optional<L10nText> actionMessage; // the backend's answer to the last action
    session::FailureRef actionFailure;

    [[nodiscard]] bool isBusy() const { return running != SelfAction::none; }
    // An escaped error fails the history load.
    [[nodiscard]] SelfAttendanceState failedWith(Failure f) const;
    [[nodiscard]] QString toString() const;
    bool operator==(const SelfAttendanceState&) const = default;
};

// Agrees with ==: every part takes part, a failure by the object shared.
[[nodiscard]] size_t qHash(const SelfAttendanceState& s, size_t seed = 0);

struct SelfAttendanceUseCases {
    std::shared_ptr<EmployeeAttendanceHistoryUseCase> history;
    std::shared_ptr<StartAttendanceUseCase> start;
    std::shared_ptr<EndSelfAttendanceUseCase> end;
    std::shared_ptr<StartBreakUseCase> startBreak;
    std::shared_ptr<EndBreakUseCase> endBreak;
    std::shared_ptr<RequestDeviceResetUseCase> deviceReset;
};

class SelfAttendanceBloc final : public Bloc<SelfAttendanceEvent::Variant, SelfAttendanceState> {
public:
    // `deviceUuid` reads the session's device at each action; `now` is the trusted time.
    SelfAttendanceBloc(SelfAttendanceUseCases useCases, std::function<QString()> deviceUuid,
                       std::function<QDateTime()> now, QObject* parent = nullptr);

private:
    QCoro::Task<> loadHistory(int month, int year, Emitter emit);
    QCoro::Task<> act(SelfAction action, bool allowAdhoc, Emitter emit);

    SelfAttendanceUseCases m_useCases;
    std::function<QString()> m_deviceUuid;
    std::function<QDateTime()> m_now;
};

} // namespace tavrin::attendance
