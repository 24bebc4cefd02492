#pragma once

#include "core/utils/widgets/kit_env/kit_icons.h"

#include <QString>

#include <optional>

class QWidget;

namespace tavrin::ui {
class KitIconButton;
class KitPillButton;
} // namespace tavrin::ui

namespace tavrin::notifications {

// The notification screens' round icon button: an outlined circle with a glyph in the primary
// colour (the cards' chevrons, the list's refresh).
[[nodiscard]] ui::KitIconButton* roundIconButton(QWidget* parent, ui::Glyph glyph, int size = 28, int iconSize = 16);
// A text button in the primary colour without a fill, with an optional glyph before its label.
[[nodiscard]] ui::KitPillButton* textButton(QWidget* parent, const QString& text, std::optional<ui::Glyph> glyph = std::nullopt);

} // namespace tavrin::notifications
