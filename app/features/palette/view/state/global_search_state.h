#pragma once

#include "core/failures/failure.h"
#include "features/palette/domain/search_command.h"

#include <QString>

#include <any>
#include <cstdint>
#include <optional>
#include <variant>

namespace tavrin::palette {

struct SubmitIdle {};
struct SubmitVerifying {};
struct SubmitSuccess {
    QString text;
    std::any entity;
};
struct SubmitFailure {
    bool notFound = false;
    std::optional<Failure> failure;
};
using SubmitState = std::variant<SubmitIdle, SubmitVerifying, SubmitSuccess, SubmitFailure>;

struct CommandListStep {
    QString query; // as typed
    int focusedIndex = 0;
    SearchCommands commands;
};

struct CommandInputStep {
    SearchCommand command;
    QString input; // as typed
    SubmitState submit;
};

using GlobalSearchStep = std::variant<CommandListStep, CommandInputStep>;

// Every state the container emits is new to its listeners, even one that reads the same: only a
// copy of one state equals it.
class GlobalSearchState {
public:
    GlobalSearchState() : GlobalSearchState(CommandListStep{}) {}
    explicit GlobalSearchState(GlobalSearchStep step) : m_step(std::move(step)), m_serial(nextSerial()) {}

    [[nodiscard]] const GlobalSearchStep& step() const { return m_step; }
    [[nodiscard]] const CommandListStep* list() const { return std::get_if<CommandListStep>(&m_step); }
    [[nodiscard]] const CommandInputStep* input() const { return std::get_if<CommandInputStep>(&m_step); }

    friend bool operator==(const GlobalSearchState& a, const GlobalSearchState& b) { return a.m_serial == b.m_serial; }

private:
    static std::uint64_t nextSerial();
    GlobalSearchStep m_step;
    std::uint64_t m_serial;
};

struct GlobalSearchReset {
    SearchCommands commands;
};
struct GlobalSearchFilterChanged {
    QString query;
};
struct GlobalSearchFocusMoved {
    int delta = 0;
};
struct GlobalSearchCommandSelected {
    SearchCommand command;
};
struct GlobalSearchInputChanged {
    QString input;
};
struct GlobalSearchSubmitted {};
struct GlobalSearchBack {};
// The session's commands while the palette is open (a grant came or went): the full list
// changes under the filter as typed.
struct GlobalSearchCommandsChanged {
    SearchCommands commands;
};

using GlobalSearchEvent = std::variant<GlobalSearchReset, GlobalSearchFilterChanged, GlobalSearchFocusMoved,
                                       GlobalSearchCommandSelected, GlobalSearchInputChanged, GlobalSearchSubmitted,
                                       GlobalSearchBack, GlobalSearchCommandsChanged>;

} // namespace tavrin::palette
