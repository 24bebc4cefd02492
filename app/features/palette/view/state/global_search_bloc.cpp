/*
 * Holds the palette's state machine, which is either a command list with a query and a focused
 * index, or an input step for one chosen command. Events replace the whole state, while the
 * unfiltered commands stay in a member from which each filtered list is rebuilt. Submitting is the
 * one asynchronous path: it emits a verifying state, awaits the command's verifier under a time
 * limit, then applies the answer if the same step is still waiting for it.
 */
#include "features/palette/view/state/global_search_bloc.h"

#include "core/logging/dev_log.h"
#include "core/async/with_timeout.h"
#include "core/time/clock.h"

#include <algorithm>

namespace tavrin::palette {

namespace {

// The list must not be empty: the upper bound would be -1, below the lower one, which std::clamp
// does not allow. Callers test for that first. With 3 commands, 5 becomes 2 and -1 becomes 0.
int clampTo(int n, const SearchCommands& list)
{
    return std::clamp(n, 0, static_cast<int>(list.size()) - 1);
}

// The verifier's answer, with a throw taken as an error without a failure.
QCoro::Task<std::optional<SearchVerification>> guarded(SearchVerifier verifier, QString text)
{
    try {
        co_return co_await verifier(std::move(text));
    } catch (...) {
        // Ending in an empty optional keeps the exception out of onSubmitted, which would
        // otherwise leave the step in its verifying state.
        co_return std::nullopt;
    }
}

} // namespace

GlobalSearchBloc::GlobalSearchBloc(TimerFactory& timers, QObject* parent)
    : Bloc(GlobalSearchState{}, QStringLiteral("GlobalSearchBloc"), parent), m_timers(timers)
{
    on<GlobalSearchReset>([this](const GlobalSearchReset& e, Emitter emit) { onReset(e, emit); });
    on<GlobalSearchBack>([this](const GlobalSearchBack&, Emitter emit) { onBack(emit); });
    on<GlobalSearchFilterChanged>([this](const GlobalSearchFilterChanged& e, Emitter emit) { onFilterChanged(e, emit); });
    on<GlobalSearchFocusMoved>([this](const GlobalSearchFocusMoved& e, Emitter emit) { onFocusMoved(e, emit); });
    on<GlobalSearchCommandSelected>(
        [this](const GlobalSearchCommandSelected& e, Emitter emit) { onCommandSelected(e, emit); });
    on<GlobalSearchInputChanged>([this](const GlobalSearchInputChanged& e, Emitter emit) { onInputChanged(e, emit); });
    on<GlobalSearchCommandsChanged>(
        [this](const GlobalSearchCommandsChanged& e, Emitter emit) { onCommandsChanged(e, emit); });
    // This handler returns a coroutine, so other events can be handled while it waits; onSubmitted
    // therefore reads the state again after its await.
    on<GlobalSearchSubmitted>([this](const GlobalSearchSubmitted&, Emitter emit) { return onSubmitted(emit); },
                              EventPolicy::Droppable);
}

void GlobalSearchBloc::onReset(const GlobalSearchReset& e, const Emitter& emit)
{
    m_allCommands = e.commands;
    emit(GlobalSearchState(CommandListStep{QString(), 0, m_allCommands}));
}

void GlobalSearchBloc::onBack(const Emitter& emit)
{
    // Going back drops the query and the typed text, and lists m_allCommands, which includes
    // changes that arrived during the input step.
    emit(GlobalSearchState(CommandListStep{QString(), 0, m_allCommands}));
}

SearchCommands GlobalSearchBloc::matching(const QString& query) const
{
    // A query of spaces alone counts as empty and lists everything. Matching is by substring of
    // the title, ignoring case, and keeps the commands' order.
    const QString needle = query.toLower().trimmed();
    if (needle.isEmpty())
        return m_allCommands;
    SearchCommands matches;
    for (const SearchCommand& c : m_allCommands)
        if (c.title.toLower().contains(needle))
            matches.push_back(c);
    return matches;
}

void GlobalSearchBloc::onFilterChanged(const GlobalSearchFilterChanged& e, const Emitter& emit)
{
    SearchCommands matches = matching(e.query);
    const CommandListStep* current = state().list();
    int focus = current ? current->focusedIndex : 0;
    // The focus is kept by position, not by command: index 4 with 2 matches left becomes 1. An
    // empty result takes 0, as clampTo cannot handle it.
    focus = matches.isEmpty() ? 0 : clampTo(focus, matches);
    // The query is stored as typed, untrimmed, since it is the text of the step and not just the
    // search key.
    emit(GlobalSearchState(CommandListStep{e.query, focus, std::move(matches)}));
}

void GlobalSearchBloc::onFocusMoved(const GlobalSearchFocusMoved& e, const Emitter& emit)
{
    const CommandListStep* current = state().list();
    if (!current || current->commands.isEmpty())
        return;
    CommandListStep next = *current;
    // Focus stops at the ends instead of wrapping: moving by -1 from index 0 stays at 0.
    next.focusedIndex = clampTo(current->focusedIndex + e.delta, current->commands);
    emit(GlobalSearchState(std::move(next)));
}

void GlobalSearchBloc::onCommandSelected(const GlobalSearchCommandSelected& e, const Emitter& emit)
{
    emit(GlobalSearchState(CommandInputStep{e.command, QString(), SubmitIdle{}}));
}

void GlobalSearchBloc::onInputChanged(const GlobalSearchInputChanged& e, const Emitter& emit)
{
    const CommandInputStep* current = state().input();
    if (!current)
        return;
    // The copy carries the submit status along, so typing changes the text and leaves a running
    // check or an earlier result in place.
    CommandInputStep next = *current;
    next.input = e.input;
    emit(GlobalSearchState(std::move(next)));
}

void GlobalSearchBloc::onCommandsChanged(const GlobalSearchCommandsChanged& e, const Emitter& emit)
{
    // Must come before matching() below, which filters this member.
    m_allCommands = e.commands;
    if (const CommandInputStep* input = state().input()) {
        // A chosen command the session still offers keeps its text; one it no longer offers
        // cannot be run, so the palette goes back to what it offers now.
        const bool offered = std::ranges::any_of(m_allCommands, [&](const SearchCommand& c) { return c.id == input->command.id; });
        if (!offered)
            emit(GlobalSearchState(CommandListStep{QString(), 0, m_allCommands}));
        return;
    }
    const CommandListStep* current = state().list();
    const QString query = current ? current->query : QString();
    SearchCommands matches = matching(query);
    // The highlight stays on its command while that is still listed.
    int focus = current ? current->focusedIndex : 0;
    // The index is checked against the old list before the id is read from it. With A, B, C and
    // the focus on C at 2, losing B moves the focus to 1, still on C. If C itself goes, index 2 is
    // clamped to 1, which is B.
    if (current && focus >= 0 && focus < current->commands.size()) {
        const QString focusedId = current->commands.at(focus).id;
        const auto at = std::ranges::find_if(matches, [&](const SearchCommand& c) { return c.id == focusedId; });
        if (at != matches.end())
            focus = int(at - matches.begin());
    }
    focus = matches.isEmpty() ? 0 : clampTo(focus, matches);
    emit(GlobalSearchState(CommandListStep{query, focus, std::move(matches)}));
}

QCoro::Task<> GlobalSearchBloc::onSubmitted(Emitter emit)
{
    const CommandInputStep* current = emit.state().input();
    if (!current || std::holds_alternative<SubmitVerifying>(current->submit))
        co_return;
    // Text and command are copied because `current` points into a state that the emits below
    // replace, and both are needed after the await.
    const QString text = current->input.trimmed();
    const SearchCommand command = current->command;
    // With nothing to check, or nothing to check with, the step succeeds at once with the trimmed
    // text and no entity.
    if (!command.verifier || text.isEmpty()) {
        CommandInputStep next = *current;
        next.submit = SubmitSuccess{text, {}};
        emit(GlobalSearchState(std::move(next)));
        co_return;
    }
    {
        CommandInputStep next = *current;
        // Emitted before the await, this status also marks the step as waiting; the test after the
        // await relies on it.
        next.submit = SubmitVerifying{};
        emit(GlobalSearchState(std::move(next)));
    }

    // The outer optional is empty when the time limit passes, the inner one when the verifier
    // threw. Both leave `result` as an error without a failure.
    std::optional<std::optional<SearchVerification>> answer =
        co_await withTimeout(guarded(command.verifier, text), kVerifyLimitMs, m_timers);
    SearchVerification result = SearchVerificationError{};
    if (answer && *answer) {
        result = std::move(**answer);
    } else {
        DevLog::channel(QStringLiteral("GlobalSearchBloc"))(
            [&] { return QStringLiteral("verification failed for \"%1\"").arg(command.id); });
    }

    // The user may have gone back, reopened the palette or chosen another command meanwhile.
    if (emit.isDone())
        co_return;
    // The state is fetched afresh since other events may have replaced it during the await.
    // Another command fails the id test; the same command chosen again is back at idle and fails
    // the status test, so a late answer is dropped in both cases.
    const CommandInputStep* now = emit.state().input();
    if (!now || now->command.id != command.id || !std::holds_alternative<SubmitVerifying>(now->submit))
        co_return;
    CommandInputStep next = *now;
    // The success carries the text that was checked, which can differ from now->input if the user
    // typed during the check.
    if (auto* found = std::get_if<SearchVerificationFound>(&result))
        next.submit = SubmitSuccess{text, std::move(found->entity)};
    else if (std::holds_alternative<SearchVerificationNotFound>(result))
        next.submit = SubmitFailure{true, std::nullopt};
    else
        next.submit = SubmitFailure{false, std::get<SearchVerificationError>(result).failure};
    // The step is emitted with the user's latest input and the new status; the last branch above
    // uses std::get, which throws for any alternative but the error, so a new kind of answer needs
    // its own branch.
    emit(GlobalSearchState(std::move(next)));
}

} // namespace tavrin::palette
