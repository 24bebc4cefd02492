#pragma once

#include "core/printing/plugin/cups_qt_printing_backend.h"

#include <QObject>

namespace tavrin::printing {

// The one class of libAppPrinting.so: the printing stack as a Qt plugin.
class PrintingPlugin final : public QObject, public CupsQtPrintingBackend {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TAVRIN_PRINTING_BACKEND_IID)
    Q_INTERFACES(tavrin::printing::PrintingBackend)
};

} // namespace tavrin::printing
