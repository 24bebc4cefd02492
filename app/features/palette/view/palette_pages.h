#pragma once

#include <QWidget>

#include <functional>

namespace tavrin {
class Navigator;
class ServiceLocator;
} // namespace tavrin

namespace tavrin::palette {

// What opens the palette from a widget (the app-wide shortcut, the app bar's search field): its
// container and checks from the locator, the commands for the session the navigator stands under,
// and that navigator for the jumps. The palette has no route of its own.
[[nodiscard]] std::function<void(QWidget* from)> paletteOpener(Navigator& navigator, ServiceLocator& sl);

} // namespace tavrin::palette
