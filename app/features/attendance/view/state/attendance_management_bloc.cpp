/*
 * Turns the manager's events into states: searching and paging employees, loading an opened
 * employee's month, and starting, ending or pausing attendance on their behalf. A handler usually
 * emits a loading state, awaits a use case, then reads the state again and changes only its own
 * part, since other handlers may have emitted meanwhile. Search and paging share
 * m_searchGeneration to drop late answers, while history answers are matched by the employee's
 * user id. A start is remembered in m_lastStart so that the ad hoc event can repeat it, and
 * selecting an employee forgets it.
 */
#include "features/attendance/view/state/attendance_management_bloc.h"

#include <QUrl>

namespace tavrin::attendance {

namespace E = AttendanceManagementEvent;

namespace {

// Both languages are kept, so the view can choose one when it shows the message.
QVariantMap messageMap(const L10nText& t) { return {{QStringLiteral("en"), t.en}, {QStringLiteral("ar"), t.ar}}; }

QJsonObject monthQuery(const QString& query) { return {{QStringLiteral("query"), query}}; }

QString optNumber(const std::optional<int>& n) { return n ? QString::number(*n) : QStringLiteral("null"); }

// The four fail helpers are handed to `on` beside their handlers. Each takes the state as a copy
// and replaces one flow, so a failed start, for example, leaves the search list and the opened
// month as they were.
AttendanceManagementState failStart(AttendanceManagementState s, const Failure& f)
{
    s.startFlow = ActionFlow::failure(f);
    return s;
}

AttendanceManagementState failAction(AttendanceManagementState s, const Failure& f)
{
    s.actionFlow = ActionFlow::failure(f);
    return s;
}

AttendanceManagementState failHistory(AttendanceManagementState s, const Failure& f)
{
    s.historyFlow = LoadFlow<EmpAttendanceHist>::error(f);
    return s;
}

AttendanceManagementState failSearch(AttendanceManagementState s, const Failure& f)
{
    s.employees = PagedAsync<EmployeeEntity>::error(f);
    return s;
}

} // namespace

// The words are percent-encoded so that a space or an ampersand can't break the query apart: "a&b"
// with 20 per page gives "?search=a%26b&per_page=20".
QString employeeSearchQuery(const QString& words, int perPage)
{
    return QStringLiteral("?search=") + QString::fromUtf8(QUrl::toPercentEncoding(words)) + QStringLiteral("&per_page=")
           + QString::number(perPage);
}

QString E::EmployeeAttendanceHistory::toString() const
{
    // An absent part is printed as null: month 3 without a year reads "month: 3, year: null".
    return QStringLiteral("AttendanceManagementEvent.employeeAttendanceHistory(month: %1, year: %2)")
        .arg(optNumber(month), optNumber(year));
}

size_t qHash(const AttendanceManagementState& s, size_t seed)
{
    // Each step feeds its result into the next as the seed, so all seven fields reach the hash,
    // the optional ones through optionalHash.
    seed = qHashMulti(seed, s.employees, s.query);
    seed = optionalHash(s.selectedEmployee, seed);
    seed = optionalHash(s.currentMonthSnapshot, qHash(s.historyFlow, seed));
    return qHashMulti(seed, s.startFlow, s.actionFlow);
}

QString AttendanceManagementState::toString() const
{
    // The employees in their paged form, except the next page's address, which carries the search.
    QString list = employees.toString();
    // Only a loaded list has items and a next address; the other forms keep their own text from
    // above.
    if (const auto* l = employees.loadedValue()) {
        QString meta = QStringLiteral("null");
        if (l->meta) {
            const auto next = l->meta->nextPageUrl();
            meta = QStringLiteral("_UrlMeta(url: %1)").arg(next ? hiddenText(*next) : QStringLiteral("null"));
        }
        list = QStringLiteral("PagedAsync<EmployeeEntity>.loaded(items: %1, meta: %2, isLoadingMore: %3)")
                   .arg(describeItems(l->items), meta, l->isLoadingMore ? QStringLiteral("true") : QStringLiteral("false"));
    }
    return QStringLiteral("AttendanceManagementState(employees: %1, query: %2, selectedEmployee: %3, historyFlow: %4, "
                          "currentMonthSnapshot: %5, startFlow: %6, actionFlow: %7)")
        .arg(list, hiddenText(query), selectedEmployee ? selectedEmployee->toString() : QStringLiteral("null"),
             historyFlow.toString(), currentMonthSnapshot ? currentMonthSnapshot->toString() : QStringLiteral("null"),
             startFlow.toString(), actionFlow.toString());
}

AttendanceManagementBloc::AttendanceManagementBloc(AttendanceManagementUseCases useCases, std::function<QDate()> today,
                                                   QObject* parent)
    : Bloc({}, QStringLiteral("AttendanceManagementBloc"), parent), m_useCases(std::move(useCases)), m_today(std::move(today))
{
    on<E::Search>(
        [this](const E::Search& e, Emitter emit) -> QCoro::Task<> {
            // Raised even for empty words, so a page still on its way for the older search is
            // dropped. If search 4 is waiting when search 5 begins, 4 returns to find the counter
            // at 5 and emits nothing.
            const quint64 mine = ++m_searchGeneration;
            const QString words = e.query.trimmed();
            AttendanceManagementState s = emit.state();
            // Blank input, or spaces alone, empties the list without asking the backend.
            if (words.isEmpty()) {
                s.employees = PagedAsync<EmployeeEntity>::idle();
                s.query.clear();
                emit(s);
                co_return;
            }
            s.employees = PagedAsync<EmployeeEntity>::loading();
            s.query = words;
            emit(s);
            // A first page is asked for by its query and has no address; LoadMore does the
            // reverse.
            const EmployeeSearchRequest first{employeeSearchQuery(words, kPageSize), std::nullopt};
            Result<EmployeeSearchResult> page = co_await (*m_useCases.search)(first);
            // After an await the emitter may be done, and nothing may be emitted through it then.
            if (emit.isDone())
                co_return;
            if (mine != m_searchGeneration)
                co_return;
            // Read again, because an employee may have been selected or an action finished during
            // the await.
            s = emit.state();
            // The answer's next address is stored with the items; when it is absent, LoadMore
            // finds no address and stops.
            s.employees = page ? PagedAsync<EmployeeEntity>::loaded(page->employees,
                                                                    std::make_shared<net::UrlMeta>(page->nextPageUrl), false)
                               : PagedAsync<EmployeeEntity>::error(page.error());
            emit(s);
        },
        EventPolicy::Restartable, failSearch);
    on<E::LoadMore>(
        [this](const E::LoadMore&, Emitter emit) -> QCoro::Task<> {
            // Copied, so the items the next page is appended to are those present when it was
            // asked for.
            const PagedAsync<EmployeeEntity> list = emit.state().employees;
            const auto url = list.meta() ? list.meta()->nextPageUrl() : std::nullopt;
            // Asks nothing when the list can't take more or the last page gave no address, so the
            // view may send this event freely while scrolling.
            if (!list.canLoadMore() || !url)
                co_return;
            // A page begun before a newer search never lands on that search's list.
            const quint64 mine = m_searchGeneration;
            AttendanceManagementState s = emit.state();
            // The items stay visible with a loading mark, in place of the full loading state a new
            // search shows.
            s.employees = list.withLoadingMore(true);
            emit(s);
            const EmployeeSearchRequest following{QString(), url};
            Result<EmployeeSearchResult> page = co_await (*m_useCases.search)(following);
            if (emit.isDone())
                co_return;
            if (mine != m_searchGeneration)
                co_return;
            s = emit.state();
            // The new page goes behind the old items: 20 shown and 5 received give 25, with the
            // address taken from the newest page.
            s.employees = page ? PagedAsync<EmployeeEntity>::loaded(list.itemsOrEmpty() + page->employees,
                                                                    std::make_shared<net::UrlMeta>(page->nextPageUrl), false)
                               : PagedAsync<EmployeeEntity>::error(page.error());
            emit(s);
        },
        EventPolicy::Droppable, failSearch);
    on<E::ClearSearch>([this](const E::ClearSearch&, Emitter emit) {
        // An answer still under way would otherwise fill the list again after it was cleared.
        ++m_searchGeneration;
        AttendanceManagementState s = emit.state();
        s.employees = PagedAsync<EmployeeEntity>::idle();
        s.query.clear();
        emit(s);
    });
    on<E::GetLocalEmployees>([](const E::GetLocalEmployees&, Emitter emit) {
        AttendanceManagementState s = emit.state();
        // Without a loaded list there is no loading mark to take off, and nothing is emitted.
        if (!s.employees.isLoaded())
            return;
        s.employees = s.employees.withLoadingMore(false);
        emit(s);
    });
    on<E::SelectEmployee>([this](const E::SelectEmployee& e, Emitter emit) {
        // The remembered start belongs to the employee it was sent for.
        m_lastStart.reset();
        AttendanceManagementState s = emit.state();
        s.selectedEmployee = e.employee;
        // The previous employee's month and action result are dropped in the same emit, so no
        // state pairs the new employee with the old one's data.
        s.historyFlow = LoadFlow<EmpAttendanceHist>::initial();
        s.currentMonthSnapshot.reset();
        s.actionFlow = ActionFlow::idle();
        emit(s);
    });
    on<E::EmployeeAttendanceHistory>(
        [this](const E::EmployeeAttendanceHistory& e, Emitter emit) -> QCoro::Task<> {
            // A copy is kept across the await to compare with whoever is selected when the answer
            // comes.
            const auto employee = emit.state().selectedEmployee;
            if (!employee)
                co_return;
            AttendanceManagementState s = emit.state();
            s.historyFlow = LoadFlow<EmpAttendanceHist>::loading();
            emit(s);
            const QDate today = m_today();
            // Missing parts are filled from today, so a month given without a year is read in the
            // current year.
            const int m = e.month.value_or(today.month());
            const int y = e.year.value_or(today.year());
            // Asking for this month by number counts as current too: with today in March, month 3
            // of this year does, month 2 does not.
            const bool current = !e.month || (m == today.month() && y == today.year());
            // No conditional expression over texts here: g++ 12 frees its temporaries twice in a coroutine.
            QString query;
            // The current month is asked for by user alone; another one names its month and year,
            // such as "?month=2&year=2024&user_id=7".
            if (current)
                query = QStringLiteral("?user_id=%1").arg(employee->userId);
            else
                query = QStringLiteral("?month=%1&year=%2&user_id=%3").arg(m).arg(y).arg(employee->userId);
            const QJsonObject params = monthQuery(query);
            Result<EmpAttendanceHist> month = co_await (*m_useCases.history)(params);
            if (emit.isDone())
                co_return;
            s = emit.state();
            if (!s.selectedEmployee || s.selectedEmployee->userId != employee->userId)
                co_return; // another employee was opened meanwhile
            if (month) {
                s.historyFlow = LoadFlow<EmpAttendanceHist>::loaded(*month);
                // Browsing to another month leaves the snapshot alone, so the current month stays
                // at hand while an older one is shown.
                if (current)
                    s.currentMonthSnapshot = *month;
            } else {
                // The snapshot survives a failed load; only the shown history turns into the
                // error.
                s.historyFlow = LoadFlow<EmpAttendanceHist>::error(month.error());
            }
            emit(s);
        },
        std::nullopt, failHistory);
    // A quiet reload of the current month: no loading state is emitted, and a failure leaves what
    // is shown in place. On success it replaces both the shown history and the snapshot, even if
    // another month was open.
    on<E::UpdateLastAttendance>([this](const E::UpdateLastAttendance&, Emitter emit) -> QCoro::Task<> {
        const auto employee = emit.state().selectedEmployee;
        if (!employee)
            co_return;
        // Built before the await: g++ 12 mishandles string literals inside a co_await expression.
        const QJsonObject query = monthQuery(QString::fromLatin1("?user_id=") + QString::number(employee->userId));
        Result<EmpAttendanceHist> month = co_await (*m_useCases.history)(query);
        if (emit.isDone())
            co_return;
        AttendanceManagementState s = emit.state();
        // The user id is compared, not the whole employee, so the answer is dropped only when
        // someone else, or no one, is selected by now.
        if (!month || !s.selectedEmployee || s.selectedEmployee->userId != employee->userId)
            co_return;
        s.historyFlow = LoadFlow<EmpAttendanceHist>::loaded(*month);
        s.currentMonthSnapshot = *month;
        emit(s);
    });
    on<E::StartOnBehalf>(
        [this](const E::StartOnBehalf& e, Emitter emit) {
            // Stored before sending and kept whatever the answer, because the repeat as ad hoc is
            // asked for after this start has been answered.
            m_lastStart = e.params;
            return start(e.params, emit);
        },
        std::nullopt, failStart);
    on<E::StartAdHoc>(
        [this](const E::StartAdHoc&, Emitter emit) -> QCoro::Task<> {
            const auto& selected = emit.state().selectedEmployee;
            // Only the opened employee's own last start is repeated.
            if (!m_lastStart || !selected || selected->userId != m_lastStart->userId)
                co_return;
            // Only the copy is marked ad hoc; the remembered parameters stay as they were first
            // sent.
            EmployeeStartParams adhoc = *m_lastStart;
            adhoc.allowAdhoc = true;
            co_await start(std::move(adhoc), emit);
        },
        std::nullopt, failStart);
    on<E::EndEmployeeAttendance>(
        [this](const E::EndEmployeeAttendance& e, Emitter emit) { return act((*m_useCases.end)(e.params), emit); }, std::nullopt,
        failAction);
    on<E::StartEmployeeBreak>(
        [this](const E::StartEmployeeBreak& e, Emitter emit) { return act((*m_useCases.startBreak)(e.params), emit); },
        std::nullopt, failAction);
    on<E::EndEmployeeBreak>(
        [this](const E::EndEmployeeBreak& e, Emitter emit) { return act((*m_useCases.endBreak)(e.params), emit); }, std::nullopt,
        failAction);
    // Back to idle once the view has dealt with the result, so that an old success or failure is
    // not taken for a new one.
    on<E::ResetStartFlow>([](const E::ResetStartFlow&, Emitter emit) {
        AttendanceManagementState s = emit.state();
        s.startFlow = ActionFlow::idle();
        emit(s);
    });
    on<E::ResetActionFlow>([](const E::ResetActionFlow&, Emitter emit) {
        AttendanceManagementState s = emit.state();
        s.actionFlow = ActionFlow::idle();
        emit(s);
    });
}

// Shared by the plain and the ad hoc start. It takes its parameters by value, so they live in the
// coroutine's own frame and do not depend on the event.
QCoro::Task<> AttendanceManagementBloc::start(EmployeeStartParams params, Emitter emit)
{
    AttendanceManagementState s = emit.state();
    s.startFlow = ActionFlow::loading();
    emit(s);
    Result<L10nText> answer = co_await (*m_useCases.start)(std::move(params));
    if (emit.isDone())
        co_return;
    // The state from before the await would bring back old values of whatever changed in between.
    s = emit.state();
    // A success carries the backend's message in both languages, a failure the error itself.
    s.startFlow = answer ? ActionFlow::success(messageMap(*answer)) : ActionFlow::failure(answer.error());
    emit(s);
}

// Takes the use case's task rather than the parameters, which lets one function serve three calls
// with different parameter types.
QCoro::Task<> AttendanceManagementBloc::act(QCoro::Task<Result<L10nText>> call, Emitter emit)
{
    AttendanceManagementState s = emit.state();
    s.actionFlow = ActionFlow::loading();
    emit(s);
    // A task can't be copied, so it is moved into the await.
    Result<L10nText> answer = co_await std::move(call);
    if (emit.isDone())
        co_return;
    s = emit.state();
    // Writes actionFlow alone; the month on screen changes only through a history event or
    // UpdateLastAttendance.
    s.actionFlow = answer ? ActionFlow::success(messageMap(*answer)) : ActionFlow::failure(answer.error());
    emit(s);
}

} // namespace tavrin::attendance
