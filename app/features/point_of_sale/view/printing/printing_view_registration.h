#pragma once

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::pos {

// The widget side of printing: the platform print dialog and the printer picker.
void registerPointOfSaleView(ServiceLocator& sl);

} // namespace tavrin::pos
