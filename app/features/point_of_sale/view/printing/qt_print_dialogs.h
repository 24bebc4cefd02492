#pragma once

#include "features/point_of_sale/data/printing/cups_printing.h"

class QPrinter;

namespace tavrin::pos {

// The platform print dialog over PDF bytes: the pages are rendered at the printer's resolution
// and painted onto the printer the user picked, on the job's page format.
class QtPrintDialogs final : public PrintDialogs {
public:
    QCoro::Task<bool> printWithDialog(PrintJob job, QPointer<QObject> context) override;
    QCoro::Task<std::optional<PlatformPrinter>> choosePrinter(QString title, std::optional<QRect> anchor,
                                                              QPointer<QObject> context) override;

    // Sets the printer up for the job's page (an unbounded roll keeps the document's page height).
    static void preparePrinter(QPrinter& printer, const PrintJob& job, double documentHeightPt);
    // Paints every page of the PDF onto a prepared printer; false when the bytes are no PDF.
    static bool paintPdf(QPrinter& printer, const QByteArray& pdf);
};

} // namespace tavrin::pos
