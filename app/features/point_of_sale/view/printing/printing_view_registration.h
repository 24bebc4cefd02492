#pragma once

class QObject;

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::ui {
class KitEnvironment;
}

namespace tavrin::pos {

// The widget side of printing: the platform print dialog and the printer picker.
void registerPointOfSaleView(ServiceLocator& sl);

// The settings menu's and drawer's printer entries: the saved printer's label and the printer
// settings dialog, from `locator`, while `owner` lives.
void bindPrintingToKit(ui::KitEnvironment& env, ServiceLocator& locator, QObject* owner);

} // namespace tavrin::pos
