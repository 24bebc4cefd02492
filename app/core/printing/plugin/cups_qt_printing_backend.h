#pragma once

#include "core/printing/printing_backend.h"

class QPrinter;

namespace tavrin::printing {

// The printing stack behind PrintingBackend: queues are listed and PDF bytes sent through the local
// CUPS scheduler (libcups); the dialogs are Qt's, and a document is painted onto the printer the
// user picked from its pages rendered by QtPdf.
class CupsQtPrintingBackend : public PrintingBackend {
public:
    Result<std::vector<PrinterQueue>> listQueues() override;
    Result<bool> printToQueue(const QString& queue, const PrintDocument& document) override;
    bool printWithDialog(const PrintDocument& document, QWidget* parent) override;
    std::optional<QString> choosePrinter(const QString& title, std::optional<QPoint> at, QWidget* parent) override;

    // Sets the printer up for the document's page (an unbounded roll keeps the document's page height).
    static void preparePrinter(QPrinter& printer, const PrintDocument& document, double documentHeightPt);
    // Paints every page of the PDF onto a prepared printer; false when the bytes are no PDF.
    static bool paintPdf(QPrinter& printer, const QByteArray& pdf);
};

} // namespace tavrin::printing
