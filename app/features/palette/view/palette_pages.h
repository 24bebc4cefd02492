#pragma once

#include <QWidget>

#include <functional>

namespace tavrin {
class Navigator;
class ServiceLocator;
} // namespace tavrin

namespace tavrin::ui {
class KitEnvironment;
}

namespace tavrin::palette {

// What opens the palette from a widget (the app-wide shortcut, the app bar's search field): its
// container and checks from the locator, the commands for the session the navigator stands under,
// and that navigator for the jumps. The palette has no route of its own.
[[nodiscard]] std::function<void(QWidget* from)> paletteOpener(Navigator& navigator, ServiceLocator& sl);

// Puts that opener behind the kit's command-palette hook; the hook stays as it was while the
// palette area is not registered.
void bindPaletteToKit(ui::KitEnvironment& env, Navigator& navigator, ServiceLocator& sl);

} // namespace tavrin::palette
