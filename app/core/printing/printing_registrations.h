#pragma once

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::printing {

// Printing's services, one instance each: the printer settings, the platform printing (CUPS and
// Qt's print dialog through the plugin loaded with the first print), the till's printer service
// and the print service of the orders screens with the printer picker.
void registerPrinting(ServiceLocator& sl);

} // namespace tavrin::printing
