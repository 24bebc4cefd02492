#pragma once

#include "core/printing/data/cups_printing.h"

namespace tavrin::printing {

// The platform print dialog over PDF bytes (core's printing plugin, loaded with the first
// dialog): the pages are rendered at the printer's resolution and painted onto the printer the
// user picked, on the job's page format. A plugin that cannot load prints nothing and chooses
// nothing.
class QtPrintDialogs final : public PrintDialogs {
public:
    QCoro::Task<bool> printWithDialog(PrintJob job, QPointer<QObject> context) override;
    QCoro::Task<std::optional<PlatformPrinter>> choosePrinter(QString title, std::optional<QRect> anchor,
                                                              QPointer<QObject> context) override;
};

} // namespace tavrin::printing
