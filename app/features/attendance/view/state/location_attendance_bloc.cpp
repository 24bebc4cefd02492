/*
 * Loads two attendance lists, active and history, page by page through one shared use case. Each
 * event handler hands load a list and a page mode, and load writes every result back through a
 * callback that checks it is still wanted. Each list has a generation counter, raised by a refresh
 * or a reset, which is how late pages are recognised. An error that escapes a handler fails only
 * the list that handler serves.
 */
#include "features/attendance/view/state/location_attendance_bloc.h"

namespace tavrin::attendance {

namespace E = LocationAttendanceEvent;

namespace {

// Where an error escaping a page ends: that list fails, the other keeps its value.
LocationAttendanceState failActive(LocationAttendanceState s, const Failure& f)
{
    s.active = PagedAsync<AttendanceRecordEntity>::error(f);
    return s;
}

LocationAttendanceState failHistory(LocationAttendanceState s, const Failure& f)
{
    s.history = PagedAsync<AttendanceRecordEntity>::error(f);
    return s;
}

} // namespace

size_t qHash(const LocationAttendanceState& s, size_t seed) { return qHashMulti(seed, s.active, s.history); }

LocationAttendanceBloc::LocationAttendanceBloc(std::shared_ptr<AttendanceHistoryUseCase> history, QObject* parent)
    : Bloc({}, QStringLiteral("LocationAttendanceBloc"), parent), m_history(std::move(history))
{
    on<E::GetActiveAttendance>([this](const E::GetActiveAttendance&, Emitter emit) {
        return load(List::active, PageMode::refresh, emit);
    }, std::nullopt, failActive);
    on<E::LoadMoreActive>([this](const E::LoadMoreActive&, Emitter emit) {
        return load(List::active, PageMode::loadMore, emit);
    }, std::nullopt, failActive);
    on<E::GetAttendanceHistory>([this](const E::GetAttendanceHistory&, Emitter emit) {
        return load(List::history, PageMode::refresh, emit);
    }, std::nullopt, failHistory);
    on<E::LoadMoreHistory>([this](const E::LoadMoreHistory&, Emitter emit) {
        return load(List::history, PageMode::loadMore, emit);
    }, std::nullopt, failHistory);
    on<E::Reset>([this](const E::Reset&, Emitter emit) {
        // Both counters move on before the empty state goes out; otherwise a page still loading
        // would pass the check in load and refill a cleared list.
        ++m_activeGeneration;
        ++m_historyGeneration;
        emit(LocationAttendanceState{});
    });
}

QCoro::Task<> LocationAttendanceBloc::load(List list, PageMode mode, Emitter emit)
{
    const bool active = list == List::active;
    // A reference, so the increment below changes the member itself, while mine keeps a copy.
    // Load-more does not increment: its page belongs to the list as last refreshed. Example: a
    // refresh takes 0 to 1 and mine is 1; a reset makes it 2, so that refresh's page is dropped.
    quint64& generation = active ? m_activeGeneration : m_historyGeneration;
    if (mode == PageMode::refresh)
        ++generation;
    const quint64 mine = generation;
    auto* self = this;
    const std::function<void(PagedAsync<AttendanceRecordEntity>)> put = [self, emit, active,
                                                                         mine](PagedAsync<AttendanceRecordEntity> value) {
        if (emit.isDone())
            return;
        const quint64 now = active ? self->m_activeGeneration : self->m_historyGeneration;
        if (now != mine)
            return; // begun before a reset or a newer refresh
        // The state is read at delivery, not when the load began, so a change made to the other
        // list in the meantime is kept.
        const LocationAttendanceState& s = emit.state();
        emit(active ? s.copyWith(std::move(value), std::nullopt) : s.copyWith(std::nullopt, std::move(value)));
    };
    // The lambda holds its own shared pointer, which keeps the use case alive for as long as the
    // fetch exists.
    const PagedFetch<AttendanceRecordEntity> fetch = [use = m_history](PageRequest request) { return (*use)(std::move(request)); };
    const QJsonObject filters{{QStringLiteral("today"), active ? 1 : 0}};
    PagedAsync<AttendanceRecordEntity> current = active ? emit.state().active : emit.state().history;
    co_await PagedFlow::loadPage<AttendanceRecordEntity>(std::move(current), fetch, filters, mode, put,
                                                         active ? kActivePageSize : kHistoryPageSize);
}

} // namespace tavrin::attendance
