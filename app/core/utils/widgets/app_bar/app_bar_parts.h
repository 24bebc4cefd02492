#pragma once

#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_theme.h"

class QWidget;

namespace tavrin::ui {

// What the app bars share: the look of their square icon buttons and their entrance motion.
[[nodiscard]] KitIconButton::Look barButtonLook(const Theme& t, bool glassy, bool compact);
// Fades a widget in (and, for rows, slides it up from 12 % of its height) over `ms`.
void fadeIn(QWidget* w, int ms, bool slide);

} // namespace tavrin::ui
