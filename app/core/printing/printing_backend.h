#pragma once

#include "core/failures/failure.h"

#include <QByteArray>
#include <QPoint>
#include <QSizeF>
#include <QString>
#include <QtPlugin>

#include <optional>
#include <vector>

class QWidget;

namespace tavrin::printing {

// A print queue as the platform lists it.
struct PrinterQueue {
    QString id; // the queue's name: what a document is sent to
    QString name;
    std::optional<QString> model;
    std::optional<QString> location;
    bool isDefault = false;
    bool isAvailable = true;
    bool operator==(const PrinterQueue&) const = default;
};

// A PDF and the page it is printed on, in points; a height of 0 is an unbounded roll.
struct PrintDocument {
    QByteArray pdf;
    QSizeF pageSize;
    QString documentName;
    // The IPP "media" keyword sent with a direct print; empty leaves the printer's own paper.
    QString media;
    // Print as laid out; false lets the platform scale the document to the printer's page.
    bool fixedLayout = true;
};

// The platform's printing stack (CUPS, Qt's print dialog and Qt's PDF renderer). It lives in a
// plugin of its own (libAppPrinting.so) so that the stack loads with the first print, not with the
// application. Errors cross as the app's `Failure`, like every other contract's.
class PrintingBackend {
public:
    virtual ~PrintingBackend() = default;
    // Blocking calls to the scheduler, for a worker thread; errors come back as values.
    virtual Result<std::vector<PrinterQueue>> listQueues() = 0;
    // True when the queue accepted the job.
    virtual Result<bool> printToQueue(const QString& queue, const PrintDocument& document) = 0;
    // The modal print dialog over the document, on the UI thread; true when the user printed.
    virtual bool printWithDialog(const PrintDocument& document, QWidget* parent) = 0;
    // The platform's printer chooser, moved to `at` (global coordinates) when given; the queue
    // chosen, or nothing.
    virtual std::optional<QString> choosePrinter(const QString& title, std::optional<QPoint> at, QWidget* parent) = 0;
};

} // namespace tavrin::printing

#define TAVRIN_PRINTING_BACKEND_IID "tavrin.core.PrintingBackend/1"
Q_DECLARE_INTERFACE(tavrin::printing::PrintingBackend, TAVRIN_PRINTING_BACKEND_IID)
