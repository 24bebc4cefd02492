#pragma once

class QObject;

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::ui {
class KitEnvironment;
}

namespace tavrin::printing {

// The settings menu's and drawer's printer entries: the saved printer's label and the printer
// settings dialog, from `locator`, while `owner` lives.
void bindPrintingToKit(ui::KitEnvironment& env, ServiceLocator& locator, QObject* owner);

} // namespace tavrin::printing
