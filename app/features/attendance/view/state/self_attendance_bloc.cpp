/*
 * Runs the user's own attendance: loads a month of history and carries out check-in, check-out and
 * breaks. An action finds the open attendance in the loaded history, marks itself as running,
 * awaits its use case, publishes the message or failure and, on success, loads the month again.
 * The running field of the state lets one action through at a time. After every await the code
 * checks the emitter and reads the state afresh, since other events may have changed it.
 */
#include "features/attendance/view/state/self_attendance_bloc.h"

namespace tavrin::attendance {

namespace E = SelfAttendanceEvent;

namespace {

QString optNumber(const std::optional<int>& n) { return n ? QString::number(*n) : QStringLiteral("null"); }

QString actionName(SelfAction a)
{
    switch (a) {
    case SelfAction::none:
        return QStringLiteral("none");
    case SelfAction::checkIn:
        return QStringLiteral("checkIn");
    case SelfAction::checkOut:
        return QStringLiteral("checkOut");
    case SelfAction::startBreak:
        return QStringLiteral("startBreak");
    case SelfAction::endBreak:
        return QStringLiteral("endBreak");
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new action lacks a name.
    return {};
}

SelfAttendanceState failAction(SelfAttendanceState s, const Failure& f)
{
    // Without this, isBusy would stay true after an escaped error and act would turn away every
    // later action.
    s.running = SelfAction::none;
    s.actionFailure = session::share(f);
    return s;
}

} // namespace

QString E::GetEmployeeAttendanceHistory::toString() const
{
    return QStringLiteral("SelfAttendanceEvent.getEmployeeAttendanceHistory(month: %1, year: %2)")
        .arg(optNumber(month), optNumber(year));
}

QString E::CheckIn::toString() const
{
    return QStringLiteral("SelfAttendanceEvent.checkIn(allowAdhoc: %1)").arg(allowAdhoc ? u"true" : u"false");
}

// Works on a copy and touches only the load status and its failure; the history already loaded,
// the month and any running action stay.
SelfAttendanceState SelfAttendanceState::failedWith(Failure f) const
{
    SelfAttendanceState s = *this;
    s.historyStatus = Load::failed;
    s.historyFailure = session::share(std::move(f));
    return s;
}

size_t qHash(const SelfAttendanceState& s, size_t seed)
{
    // Hashes the address of the shared failure, not its contents: two failures with equal text but
    // separate objects hash from different values, and no failure gives 0.
    const auto failure = [](const session::FailureRef& f) { return reinterpret_cast<quintptr>(f.get()); };
    seed = optionalHash(s.history, qHashMulti(seed, int(s.historyStatus)));
    // Whether a message exists is hashed before its texts, so no message and a message with empty
    // texts differ.
    seed = qHashMulti(seed, failure(s.historyFailure), s.month, s.year, int(s.running), int(s.lastAction), s.actionMessage.has_value());
    if (s.actionMessage)
        seed = qHashMulti(seed, s.actionMessage->en, s.actionMessage->ar);
    return qHashMulti(seed, failure(s.actionFailure));
}

QString SelfAttendanceState::toString() const
{
    // Indexed by the Load value, so the order must match the enum: idle 0 to failed 3. A new
    // enumerator needs its name at the same position, or the lookup shifts or runs past the end.
    static const char* const loads[] = {"idle", "loading", "loaded", "failed"};
    return QStringLiteral("SelfAttendanceState(history: %1, days: %2, month: %3, year: %4, running: %5, last: %6, failed: %7)")
        .arg(QLatin1String(loads[static_cast<int>(historyStatus)]))
        .arg(history ? static_cast<qsizetype>(history->days.size()) : 0)
        .arg(month)
        .arg(year)
        .arg(actionName(running), actionName(lastAction), actionFailure ? u"true" : u"false");
}

SelfAttendanceBloc::SelfAttendanceBloc(SelfAttendanceUseCases useCases, std::function<QString()> deviceUuid,
                                       std::function<QDateTime()> now, QObject* parent)
    : Bloc({}, QStringLiteral("SelfAttendanceBloc"), parent), m_useCases(std::move(useCases)),
      m_deviceUuid(std::move(deviceUuid)), m_now(std::move(now))
{
    // Month and year return to 0, so a history load still waiting no longer matches them and drops
    // its answer.
    on<E::Reset>([](const E::Reset&, Emitter emit) { emit(SelfAttendanceState{}); });
    // A newer month asked for replaces the one loading.
    on<E::GetEmployeeAttendanceHistory>(
        [this](const E::GetEmployeeAttendanceHistory& e, Emitter emit) {
            // Read once, so that month and year come from the same moment even at the turn of a
            // year. Each is filled in separately: month 3 without a year means March of the
            // current year.
            const QDate today = m_now().date();
            return loadHistory(e.month.value_or(today.month()), e.year.value_or(today.year()), emit);
        },
        EventPolicy::Restartable);
    // One action at a time: a second tap while one runs is ignored.
    on<E::CheckIn>([this](const E::CheckIn& e, Emitter emit) { return act(SelfAction::checkIn, e.allowAdhoc, emit); },
                   EventPolicy::Droppable, failAction);
    on<E::CheckOut>([this](const E::CheckOut&, Emitter emit) { return act(SelfAction::checkOut, false, emit); },
                    EventPolicy::Droppable, failAction);
    on<E::StartBreak>([this](const E::StartBreak&, Emitter emit) { return act(SelfAction::startBreak, false, emit); },
                      EventPolicy::Droppable, failAction);
    on<E::EndBreak>([this](const E::EndBreak&, Emitter emit) { return act(SelfAction::endBreak, false, emit); },
                    EventPolicy::Droppable, failAction);
}

QCoro::Task<> SelfAttendanceBloc::loadHistory(int month, int year, Emitter emit)
{
    // Starts from the current state and leaves history in place, so the earlier days remain while
    // the new month loads.
    SelfAttendanceState s = emit.state();
    s.historyStatus = SelfAttendanceState::Load::loading;
    s.historyFailure.reset();
    s.month = month;
    s.year = year;
    emit(s);
    const QJsonObject query{{QStringLiteral("month"), month}, {QStringLiteral("year"), year}};
    Result<EmpAttendanceHist> answer = co_await (*m_useCases.history)(query);
    if (emit.isDone())
        co_return;
    s = emit.state();
    // The month shown has moved on, so this answer is out of date. Restartable does not cover the
    // reload that act makes itself: if that one waits for March and the user opens April, March's
    // answer ends here.
    if (s.month != month || s.year != year)
        co_return;
    if (answer) {
        s.historyStatus = SelfAttendanceState::Load::loaded;
        s.history = std::move(*answer);
    } else {
        s.historyStatus = SelfAttendanceState::Load::failed;
        s.historyFailure = session::share(answer.error());
    }
    emit(s);
}

QCoro::Task<> SelfAttendanceBloc::act(SelfAction action, bool allowAdhoc, Emitter emit)
{
    SelfAttendanceState s = emit.state();
    // Covers all four actions, since they share the running field: a break requested while a
    // check-in is waiting returns here. No await lies between this check and the emit that sets
    // running, so no other action can slip in between on the same thread.
    if (s.isBusy())
        co_return;
    // Check-out and breaks act on the open attendance of the history shown.
    std::optional<qint64> attendanceId;
    // The id is copied out because the pointer leads into s.history, and s is overwritten after
    // the await. A null pointer means no open shift, which leaves attendanceId empty.
    if (s.history)
        if (const BaseAttendanceRecord* open = s.history->openShiftBaseAtt(m_now()))
            attendanceId = open->attendance.id;
    // Only check-in can go ahead without an open attendance. The others fail here with nothing
    // sent, and running stays none, so the next action is not blocked.
    if (action != SelfAction::checkIn && !attendanceId) {
        s.lastAction = action;
        s.actionMessage.reset();
        s.actionFailure = session::share(Failure::local(QStringLiteral("no open attendance")));
        emit(s);
        co_return;
    }
    s.running = action;
    s.lastAction = action;
    s.actionMessage.reset();
    s.actionFailure.reset();
    emit(s);

    UserAttendanceParams params;
    // Calling an empty std::function would throw, so a missing callback gives an empty id instead.
    params.deviceUuid = m_deviceUuid ? m_deviceUuid() : QString();
    params.allowAdhoc = allowAdhoc;
    params.attendanceId = attendanceId;
    // Only a starting value; each of the four real actions replaces it with its own answer.
    Result<L10nText> answer = fail(Failure::serverError());
    switch (action) {
    case SelfAction::checkIn:
        params.attendanceId.reset();
        answer = co_await (*m_useCases.start)(params);
        if (emit.isDone())
            co_return;
        break;
    case SelfAction::checkOut:
        answer = co_await (*m_useCases.end)(params);
        if (emit.isDone())
            co_return;
        break;
    case SelfAction::startBreak:
        // The id is present here: the check above has already returned for every action but
        // check-in that lacked one.
        answer = co_await (*m_useCases.startBreak)(*attendanceId);
        if (emit.isDone())
            co_return;
        break;
    case SelfAction::endBreak:
        answer = co_await (*m_useCases.endBreak)(*attendanceId);
        if (emit.isDone())
            co_return;
        break;
    case SelfAction::none:
        co_return;
    }
    // The user may have changed month during the await, so writing back the old copy would undo
    // that; only the action's own fields are set on the fresh state.
    s = emit.state();
    s.running = SelfAction::none;
    if (answer)
        s.actionMessage = *answer;
    else
        s.actionFailure = session::share(answer.error());
    emit(s);
    // The result is already out and running is none, so the message shows while the history
    // reloads. Month or year 0 means no month has been loaded yet, and today's is used; a month
    // already chosen, such as 3, is kept.
    if (answer) // the backend stamped the time: read the shift back
        co_await loadHistory(s.month ? s.month : m_now().date().month(), s.year ? s.year : m_now().date().year(), emit);
}

} // namespace tavrin::attendance
