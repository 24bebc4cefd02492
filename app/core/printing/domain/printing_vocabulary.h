#pragma once

#include "core/l10n/l10n_text.h"

#include <QString>

#include <optional>

namespace tavrin::printing {

enum class PaperFormat { a4, a5, letter, receipt80mm };
enum class RollWidth { mm58, mm72, mm80 };

[[nodiscard]] QString toString(PaperFormat p);
[[nodiscard]] QString toString(RollWidth w);
[[nodiscard]] QString wireWord(PaperFormat p);
[[nodiscard]] QString wireWord(RollWidth w);
// Lenient: anything unknown is the receipt roll.
[[nodiscard]] PaperFormat paperFormatFromWire(const std::optional<QString>& word);
// Exact wire words only; anything else is 80 mm.
[[nodiscard]] RollWidth rollWidthFromWire(const std::optional<QString>& word);
[[nodiscard]] L10nText paperLabel(PaperFormat p);

} // namespace tavrin::printing
