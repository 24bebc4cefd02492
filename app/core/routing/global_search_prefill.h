#pragma once

#include <QString>

#include <any>
#include <optional>

namespace tavrin {

// What the command palette hands the screen it jumps to: the text the user entered, trimmed,
// and what the palette's check found (empty when it found nothing to hand over).
struct GlobalSearchPrefill {
    QString query;
    std::any entity;
};

// The initial search a screen's route argument carries: a plain text, or the palette's query.
[[nodiscard]] inline std::optional<QString> initialSearchText(const std::any& extra)
{
    if (const auto* text = std::any_cast<QString>(&extra))
        return *text;
    if (const auto* prefill = std::any_cast<GlobalSearchPrefill>(&extra))
        return prefill->query;
    return std::nullopt;
}

} // namespace tavrin
