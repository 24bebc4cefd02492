/*
 * Declares the events, state and bloc for two separately paged attendance lists. Each list has a
 * refresh event and a load-more event, and Reset clears both. The handlers share one load method,
 * told apart by list and page mode, and publish through copyWith so that changing one list leaves
 * the other as it was.
 */
#pragma once

#include "core/state/bloc.h"
#include "features/attendance/view/state/event_hash.h"
#include "core/state/request/paged_async.h"
#include "features/attendance/application/attendance_use_cases.h"

#include <variant>

namespace tavrin::attendance {

namespace LocationAttendanceEvent {
struct GetActiveAttendance {
    QString toString() const { return QStringLiteral("LocationAttendanceEvent.getActiveAttendance()"); }
    bool operator==(const GetActiveAttendance&) const = default;
};
struct LoadMoreActive {
    QString toString() const { return QStringLiteral("LocationAttendanceEvent.loadMoreActive()"); }
    bool operator==(const LoadMoreActive&) const = default;
};
struct GetAttendanceHistory {
    QString toString() const { return QStringLiteral("LocationAttendanceEvent.getAttendanceHistory()"); }
    bool operator==(const GetAttendanceHistory&) const = default;
};
struct LoadMoreHistory {
    QString toString() const { return QStringLiteral("LocationAttendanceEvent.loadMoreHistory()"); }
    bool operator==(const LoadMoreHistory&) const = default;
};
struct Reset {
    QString toString() const { return QStringLiteral("LocationAttendanceEvent.reset()"); }
    bool operator==(const Reset&) const = default;
};
using Variant = std::variant<GetActiveAttendance, LoadMoreActive, GetAttendanceHistory, LoadMoreHistory, Reset>;
// None of these events has fields, so the hash comes down to the seed and the alternative's index.
[[nodiscard]] inline size_t qHash(const Variant& e, size_t seed = 0) { return eventHash(e, seed); }
} // namespace LocationAttendanceEvent

// Who is at the location now (the active list) and its history, each paged on its own.
struct LocationAttendanceState {
    PagedAsync<AttendanceRecordEntity> active;
    PagedAsync<AttendanceRecordEntity> history;

    // An absent argument means "keep the current list", so nullopt cannot empty one; pass an empty
    // PagedAsync for that.
    [[nodiscard]] LocationAttendanceState copyWith(std::optional<PagedAsync<AttendanceRecordEntity>> newActive,
                                                   std::optional<PagedAsync<AttendanceRecordEntity>> newHistory) const
    {
        // Filled by position. Both members have the same type, so swapping their declarations
        // would still compile but exchange the lists.
        return {newActive.value_or(active), newHistory.value_or(history)};
    }
    [[nodiscard]] QString toString() const
    {
        return QStringLiteral("LocationAttendanceState(active: ") + active.toString() + QStringLiteral(", history: ")
               + history.toString() + QStringLiteral(")");
    }
    bool operator==(const LocationAttendanceState&) const = default;
};

// Agrees with ==: every part takes part.
[[nodiscard]] size_t qHash(const LocationAttendanceState& s, size_t seed = 0);

class LocationAttendanceBloc final : public Bloc<LocationAttendanceEvent::Variant, LocationAttendanceState> {
public:
    // Refresh and load-more of a list use the same size, so page boundaries stay in place: with 10
    // per page, the second page begins at the eleventh record.
    static constexpr int kActivePageSize = 10;
    static constexpr int kHistoryPageSize = 12;

    explicit LocationAttendanceBloc(std::shared_ptr<AttendanceHistoryUseCase> history, QObject* parent = nullptr);

private:
    // Picks the counter, the page size, the filter value and the state member together in load, so
    // these cannot get mixed between lists.
    enum class List { active, history };
    QCoro::Task<> load(List list, PageMode mode, Emitter emit);

    std::shared_ptr<AttendanceHistoryUseCase> m_history;
    // A refresh or a reset begins a new generation of a list; a page of an older one is dropped.
    quint64 m_activeGeneration = 0;
    // Separate from the active counter, so refreshing one list does not discard pages of the
    // other.
    quint64 m_historyGeneration = 0;
};

} // namespace tavrin::attendance
