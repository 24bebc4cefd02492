#pragma once

#include <functional>

class QWidget;

namespace tavrin::ui {
class EndDrawerHost;
}

namespace tavrin::pos::history {

// The top bar of the history and details pages: back, tenant logo, device-mode pill and
// settings; below 920 the kit's compact settings drawer at the end side.
QWidget* historyTopBar(ui::EndDrawerHost* page, std::function<void()> onBack);
void syncCompactDrawer(ui::EndDrawerHost* page);

} // namespace tavrin::pos::history
