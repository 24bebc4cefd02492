/*
 * Declares the events, state and bloc for searching employees, paging through the results, viewing
 * one employee's attendance and starting, ending or pausing it for them. An event arrives as one
 * alternative of the Variant, and the work it sets off shows up as a new AttendanceManagementState
 * handed to an Emitter. The private members keep what must last between events but is not for the
 * view: the use cases, the date source, the last start and the search generation.
 */
#pragma once

#include "core/state/action_flow.h"
#include "core/state/bloc.h"
#include "features/attendance/view/state/event_hash.h"
#include "core/state/hidden_text.h"
#include "core/state/load_flow.h"
#include "core/state/request/paged_async.h"
#include "features/attendance/application/attendance_use_cases.h"

#include <functional>
#include <variant>

namespace tavrin {
// A specialization has to be declared before anything instantiates FlowTypeName for this type, so
// it stands ahead of the state that holds a LoadFlow of it. It also has to sit in the enclosing
// namespace tavrin, which is why the attendance namespace opens only afterwards.
template <>
struct FlowTypeName<attendance::EmpAttendanceHist> {
    static QString get() { return QStringLiteral("EmpAttendanceHist"); }
};
} // namespace tavrin

namespace tavrin::attendance {

namespace AttendanceManagementEvent {
struct Search {
    QString query;
    // The typed words pass through hiddenText, so the event's text does not repeat them as they
    // are.
    QString toString() const { return QStringLiteral("AttendanceManagementEvent.search(query: %1)").arg(hiddenText(query)); }
    bool operator==(const Search&) const = default;
};
struct LoadMore {
    QString toString() const { return QStringLiteral("AttendanceManagementEvent.loadMore()"); }
    bool operator==(const LoadMore&) const = default;
};
struct ClearSearch {
    QString toString() const { return QStringLiteral("AttendanceManagementEvent.clearSearch()"); }
    bool operator==(const ClearSearch&) const = default;
};
struct GetLocalEmployees {
    QString toString() const { return QStringLiteral("AttendanceManagementEvent.getLocalEmployees()"); }
    bool operator==(const GetLocalEmployees&) const = default;
};
struct SelectEmployee {
    EmployeeEntity employee;
    QString toString() const
    {
        return QStringLiteral("AttendanceManagementEvent.selectEmployee(employee: %1)").arg(employee.toString());
    }
    bool operator==(const SelectEmployee&) const = default;
};
// Either part may be absent. The hash maps an absent part to 0 and a present one to its value plus
// 1, so no month gives 0 while month 3 gives 4.
struct EmployeeAttendanceHistory {
    std::optional<int> month;
    std::optional<int> year;
    QString toString() const;
    bool operator==(const EmployeeAttendanceHistory&) const = default;
};
struct UpdateLastAttendance {
    QString toString() const { return QStringLiteral("AttendanceManagementEvent.updateLastAttendance()"); }
    bool operator==(const UpdateLastAttendance&) const = default;
};
struct StartOnBehalf {
    EmployeeStartParams params;
    QString toString() const
    {
        // Prints the type's name, not its values: two starts with different params give the same
        // text, so tell events apart with ==.
        return QStringLiteral("AttendanceManagementEvent.startOnBehalf(params: EmployeeStartParams)");
    }
    bool operator==(const StartOnBehalf&) const = default;
};
// Has no params of its own; the ad-hoc start relies on m_lastStart, which is empty until a start
// has been sent.
struct StartAdHoc {
    QString toString() const { return QStringLiteral("AttendanceManagementEvent.startAdHoc()"); }
    bool operator==(const StartAdHoc&) const = default;
};
struct EndEmployeeAttendance {
    EmployeeAttendanceParams params;
    QString toString() const
    {
        return QStringLiteral("AttendanceManagementEvent.endEmployeeAttendance(params: EmployeeAttendanceParams)");
    }
    bool operator==(const EndEmployeeAttendance&) const = default;
};
struct StartEmployeeBreak {
    EmployeeAttendanceParams params;
    QString toString() const
    {
        return QStringLiteral("AttendanceManagementEvent.startEmployeeBreak(params: EmployeeAttendanceParams)");
    }
    bool operator==(const StartEmployeeBreak&) const = default;
};
struct EndEmployeeBreak {
    EmployeeAttendanceParams params;
    QString toString() const
    {
        return QStringLiteral("AttendanceManagementEvent.endEmployeeBreak(params: EmployeeAttendanceParams)");
    }
    bool operator==(const EndEmployeeBreak&) const = default;
};
struct ResetStartFlow {
    QString toString() const { return QStringLiteral("AttendanceManagementEvent.resetStartFlow()"); }
    bool operator==(const ResetStartFlow&) const = default;
};
struct ResetActionFlow {
    QString toString() const { return QStringLiteral("AttendanceManagementEvent.resetActionFlow()"); }
    bool operator==(const ResetActionFlow&) const = default;
};
using Variant = std::variant<Search, LoadMore, ClearSearch, GetLocalEmployees, SelectEmployee, EmployeeAttendanceHistory,
                             UpdateLastAttendance, StartOnBehalf, StartAdHoc, EndEmployeeAttendance, StartEmployeeBreak,
                             EndEmployeeBreak, ResetStartFlow, ResetActionFlow>;
// Mixes in the alternative's index first, so LoadMore (1) and ClearSearch (2) hash from different
// input though neither has fields. Reordering the Variant therefore changes the hashes.
[[nodiscard]] inline size_t qHash(const Variant& e, size_t seed = 0) { return eventHash(e, seed); }
} // namespace AttendanceManagementEvent

struct AttendanceManagementState {
    PagedAsync<EmployeeEntity> employees;
    QString query;
    std::optional<EmployeeEntity> selectedEmployee;
    LoadFlow<EmpAttendanceHist> historyFlow = LoadFlow<EmpAttendanceHist>::initial();
    std::optional<EmpAttendanceHist> currentMonthSnapshot;
    // Starts have a flow of their own beside actionFlow, so either can be reset while the other
    // keeps its outcome.
    ActionFlow startFlow = ActionFlow::idle();
    ActionFlow actionFlow = ActionFlow::idle();

    // Every part in order; names and what was typed show their lengths only.
    [[nodiscard]] QString toString() const;
    // Being defaulted, it takes in a new member at once; qHash is written by hand and has to be
    // extended with it.
    bool operator==(const AttendanceManagementState&) const = default;
};

// Agrees with ==: every part takes part.
[[nodiscard]] size_t qHash(const AttendanceManagementState& s, size_t seed = 0);

// Copying this struct copies shared pointers, so the copies work with the same use case objects.
struct AttendanceManagementUseCases {
    std::shared_ptr<EmployeeSearchUseCase> search;
    std::shared_ptr<ManagerStartAttendanceUseCase> start;
    std::shared_ptr<ManagerEndAttendanceUseCase> end;
    std::shared_ptr<ManagerStartBreakUseCase> startBreak;
    std::shared_ptr<ManagerEndBreakUseCase> endBreak;
    std::shared_ptr<ManagerAttendanceHistoryUseCase> history;
};

class AttendanceManagementBloc final : public Bloc<AttendanceManagementEvent::Variant, AttendanceManagementState> {
public:
    static constexpr int kPageSize = 10;
    // `today` is the trusted time's date.
    AttendanceManagementBloc(AttendanceManagementUseCases useCases, std::function<QDate()> today, QObject* parent = nullptr);

private:
    // The params are taken by value because a coroutine keeps its own copy across suspensions; a
    // reference could outlive the event it came from.
    QCoro::Task<> start(EmployeeStartParams params, Emitter emit);
    // Takes a call that is already made. A QCoro task starts running when it is created, so the
    // request may be under way before this body begins. Any use case answering with a
    // Result<L10nText> can be passed.
    QCoro::Task<> act(QCoro::Task<Result<L10nText>> call, Emitter emit);

    AttendanceManagementUseCases m_useCases;
    // A function instead of a stored date, so that an app left open past midnight can get the new
    // day.
    std::function<QDate()> m_today;
    // The last start sent, for the ad-hoc start of the same employee.
    std::optional<EmployeeStartParams> m_lastStart;
    // Each search begins a generation; a page of an older one is dropped.
    quint64 m_searchGeneration = 0;
};

// The first search page's query text: "?search=<encoded>&per_page=10".
[[nodiscard]] QString employeeSearchQuery(const QString& words, int perPage);

} // namespace tavrin::attendance
