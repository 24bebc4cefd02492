#pragma once

#include "core/state/bloc.h"
#include "features/palette/view/state/global_search_state.h"

namespace tavrin {
class TimerFactory;
}

namespace tavrin::palette {

// What the command palette shows: the filtered command list, or the text of one chosen command
// and its check. One for the whole app; every opening of the palette starts with a reset.
class GlobalSearchBloc final : public Bloc<GlobalSearchEvent, GlobalSearchState> {
public:
    static constexpr int kVerifyLimitMs = 12'000;

    explicit GlobalSearchBloc(TimerFactory& timers, QObject* parent = nullptr);

private:
    void onReset(const GlobalSearchReset& e, const Emitter& emit);
    void onBack(const Emitter& emit);
    void onFilterChanged(const GlobalSearchFilterChanged& e, const Emitter& emit);
    void onFocusMoved(const GlobalSearchFocusMoved& e, const Emitter& emit);
    void onCommandSelected(const GlobalSearchCommandSelected& e, const Emitter& emit);
    void onInputChanged(const GlobalSearchInputChanged& e, const Emitter& emit);
    void onCommandsChanged(const GlobalSearchCommandsChanged& e, const Emitter& emit);
    [[nodiscard]] SearchCommands matching(const QString& query) const;
    QCoro::Task<> onSubmitted(Emitter emit);

    TimerFactory& m_timers;
    SearchCommands m_allCommands; // the full list of the current opening
};

} // namespace tavrin::palette
