#pragma once

#include "core/failures/failure.h"
#include "core/printing/domain/printing_vocabulary.h"

#include <QByteArray>
#include <QPointer>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QObject;

namespace tavrin::printing {

// A printer as the platform printing service reports it.
struct PlatformPrinter {
    QString id; // the platform's identifier: a CUPS queue name here
    QString name;
    std::optional<QString> model;
    std::optional<QString> location;
    bool isDefault = false;
    bool isAvailable = true;
    // A printer rebuilt from saved settings: never the default, assumed available.
    [[nodiscard]] static PlatformPrinter fromSaved(const QString& url, const QString& name)
    {
        return PlatformPrinter{url, name, std::nullopt, std::nullopt, false, true};
    }
    bool operator==(const PlatformPrinter&) const = default;
};

// The page a document is printed on, in points. A height of 0 is an unbounded roll.
struct PageFormat {
    QSizeF size;
    double margin = 0;
    [[nodiscard]] bool unbounded() const { return size.height() <= 0; }
    [[nodiscard]] static PageFormat of(PaperFormat paper);
    bool operator==(const PageFormat&) const = default;
};

struct PrintJob {
    QByteArray pdf;
    PageFormat page;
    QString documentName = QStringLiteral("Document");
    // Let the printer keep its own paper settings instead of the document's page size.
    bool usePrinterPaper = false;
    // Print as laid out; false lets the platform scale the document to the printer's page.
    bool fixedLayout = true;
};

struct PrintingCapabilities {
    bool canPrint = false;      // something can print: at least the print dialog
    bool directPrint = false;   // bytes can go straight to a named printer
    bool listPrinters = false;  // the printers can be enumerated
};

// The platform printing service. Listing and direct printing answer errors as values; the
// dialogs answer whether the user printed or chose. `context` is the screen that asked: when it
// is gone the dialogs open without a parent.
class PlatformPrinting {
public:
    virtual ~PlatformPrinting() = default;
    [[nodiscard]] virtual PrintingCapabilities capabilities() = 0;
    virtual QCoro::Task<Result<std::vector<PlatformPrinter>>> listPrinters() = 0;
    // True when the printer accepted the job.
    virtual QCoro::Task<Result<bool>> directPrint(PlatformPrinter printer, PrintJob job) = 0;
    // The platform print dialog over the document; true when the user printed.
    virtual QCoro::Task<bool> printWithDialog(PrintJob job, QPointer<QObject> context) = 0;
    // The platform's own printer chooser, anchored at `anchor` (global coordinates) when given.
    virtual QCoro::Task<std::optional<PlatformPrinter>> choosePrinter(QString title, std::optional<QRect> anchor,
                                                                      QPointer<QObject> context) = 0;
};

} // namespace tavrin::printing
