/*
 * Lists CUPS queues, sends PDFs to them, and offers the Qt print dialog for printing or just
 * choosing a printer. Direct printing hands the PDF bytes to the scheduler unchanged, while the
 * dialog path renders the pages to images and paints them on a QPrinter. Listing and direct
 * printing open their own scheduler connection per call and release it before returning. On the
 * dialog path the printer is prepared first, then the user confirms, and only then are pages
 * painted.
 */
#include "core/printing/plugin/cups_qt_printing_backend.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <cups/cups.h>

namespace tavrin::printing {

namespace {

constexpr int kConnectTimeoutMs = 10000;
constexpr double kMaxRenderDpi = 300;

// A missing option and an empty one both give nullopt. In listQueues a queue that does not report
// its state or whether it accepts jobs therefore counts as available.
std::optional<QString> option(const cups_dest_t& dest, const char* name)
{
    const char* value = cupsGetOption(name, dest.num_options, dest.options);
    if (!value || !*value)
        return std::nullopt;
    return QString::fromUtf8(value).trimmed();
}

QString lastError() { return QString::fromUtf8(cupsLastErrorString()); }

// Connects in blocking mode and gives up after 10 s with null. The caller owns the connection and
// must close it with httpClose.
http_t* connectToScheduler()
{
    return httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs, nullptr);
}

// Gives 0 for a PDF that cannot be read or has no pages; preparePrinter raises that to a usable
// height.
double firstPageHeightPt(const QByteArray& pdf)
{
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument doc;
    doc.load(&buffer);
    return doc.pageCount() > 0 ? doc.pagePointSize(0).height() : 0;
}

} // namespace

Result<std::vector<PrinterQueue>> CupsQtPrintingBackend::listQueues()
{
    http_t* http = connectToScheduler();
    if (!http)
        return std::unexpected(Failure::local(QStringLiteral("The print scheduler is not reachable")));
    cups_dest_t* dests = nullptr;
    // No queues at all is a success with an empty list; only an unreachable scheduler is a
    // failure.
    const int count = cupsGetDests2(http, &dests);
    std::vector<PrinterQueue> queues;
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& d = dests[i];
        if (d.instance)
            continue; // an instance is the same queue with other options
        PrinterQueue q;
        q.id = QString::fromUtf8(d.name);
        // The description is optional, so the queue name stands in for it. The texts are copied
        // into QStrings, which lets the result outlive cupsFreeDests.
        q.name = option(d, "printer-info").value_or(q.id);
        q.model = option(d, "printer-make-and-model");
        q.location = option(d, "printer-location");
        q.isDefault = d.is_default != 0;
        // 5 is "stopped"; a queue that refuses jobs cannot print either.
        q.isAvailable = option(d, "printer-state") != QStringLiteral("5")
                        && option(d, "printer-is-accepting-jobs") != QStringLiteral("false");
        queues.push_back(std::move(q));
    }
    cupsFreeDests(count, dests);
    httpClose(http);
    return queues;
}

Result<bool> CupsQtPrintingBackend::printToQueue(const QString& queueName, const PrintDocument& document)
{
    http_t* http = connectToScheduler();
    if (!http)
        return std::unexpected(Failure::local(QStringLiteral("The print scheduler is not reachable")));
    // These byte arrays are named so that the pointers passed to CUPS stay valid through all the
    // calls below.
    const QByteArray queue = queueName.toUtf8();
    const QByteArray title = document.documentName.toUtf8();
    cups_option_t* options = nullptr;
    int n = 0;
    const QByteArray media = document.media.toUtf8();
    // Without a media name the option is left out and the paper is up to the queue.
    if (!media.isEmpty())
        n = cupsAddOption("media", media.constData(), n, &options);
    n = cupsAddOption("print-scaling", document.fixedLayout ? "none" : "fit", n, &options);

    // Each outcome is put in result instead of returned at once, so the options and the connection
    // are released on one common path.
    Result<bool> result = false;
    const int id = cupsCreateJob(http, queue.constData(), title.constData(), n, options);
    if (id <= 0) {
        result = std::unexpected(Failure::local(lastError()));
    } else if (cupsStartDocument(http, queue.constData(), id, title.constData(), CUPS_FORMAT_PDF, 1)
               != HTTP_STATUS_CONTINUE) {
        result = std::unexpected(Failure::local(lastError()));
    } else {
        // Finishing is attempted even after a failed write, because it ends the request and reads
        // the scheduler's answer. Success needs both steps.
        const bool written = cupsWriteRequestData(http, document.pdf.constData(), size_t(document.pdf.size()))
                             == HTTP_STATUS_CONTINUE;
        const bool finished = cupsFinishDocument(http, queue.constData()) == IPP_STATUS_OK;
        result = written && finished;
        // The CUPS error text is the one of the latest operation, so it is read before the
        // clean-up.
        if (!result.value())
            result = std::unexpected(Failure::local(lastError()));
    }
    cupsFreeOptions(n, options);
    httpClose(http);
    return result;
}

void CupsQtPrintingBackend::preparePrinter(QPrinter& printer, const PrintDocument& document, double documentHeightPt)
{
    printer.setDocName(document.documentName);
    const bool unbounded = document.pageSize.height() <= 0;
    // A roll takes the height of the document's first page: 226.77 pt wide with a 400 pt page
    // gives 226.77 x 400. The minimum of 1 keeps the page size valid when that height is 0.
    const double height = unbounded ? std::max(documentHeightPt, 1.0) : document.pageSize.height();
    printer.setPageSize(QPageSize(QSizeF(document.pageSize.width(), height), QPageSize::Point, QString(),
                                  QPageSize::FuzzyMatch));
    // Zero margins and full-page mode put the origin at the paper's corner, matching the full
    // rectangle paintPdf draws into.
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    printer.setFullPage(true);
}

bool CupsQtPrintingBackend::paintPdf(QPrinter& printer, const QByteArray& pdf)
{
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument doc;
    doc.load(&buffer);
    // Checked before the painter begins, so an unreadable or empty PDF starts no print job.
    if (doc.status() != QPdfDocument::Status::Ready || doc.pageCount() == 0)
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF target = printer.pageLayout().fullRectPixels(printer.resolution());
    for (int i = 0; i < doc.pageCount(); ++i) {
        if (i > 0)
            printer.newPage();
        const QSizeF pagePt = doc.pagePointSize(i);
        // Printer pixels per point; the smaller ratio fits the whole page without distorting it. A
        // 595 x 842 pt page on paper of that size at 1200 dpi gives about 16.67. The cap below is
        // 300 / 72 = 4.17, so the picture is about 2479 x 3508 pixels and is drawn four times
        // larger.
        const double scale = std::min(target.width() / pagePt.width(), target.height() / pagePt.height());
        // Rendered at 300 dpi at most: a 1200 dpi printer would otherwise ask for a picture of
        // hundreds of megabytes; the painter scales it onto the page.
        const double renderScale = std::min(scale, kMaxRenderDpi / 72.0);
        const QImage image = doc.render(i, (pagePt * renderScale).toSize());
        painter.drawImage(QRectF(target.topLeft(), pagePt * scale), image);
    }
    painter.end();
    return true;
}

bool CupsQtPrintingBackend::printWithDialog(const PrintDocument& document, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog so that it opens with the document's size; paintPdf reads the page
    // layout afterwards, so a paper chosen there counts.
    preparePrinter(printer, document, firstPageHeightPt(document.pdf));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(document.documentName);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return paintPdf(printer, document.pdf);
}

std::optional<QString> CupsQtPrintingBackend::choosePrinter(const QString& title, std::optional<QPoint> at, QWidget* parent)
{
    // This printer only receives the user's choice. No painter begins on it, so accepting the
    // dialog prints nothing.
    QPrinter printer;
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (at)
        dialog.move(*at);
    // An accepted dialog without a printer name counts as no choice, the same as a cancelled one.
    if (dialog.exec() != QDialog::Accepted || printer.printerName().isEmpty())
        return std::nullopt;
    return printer.printerName();
}

} // namespace tavrin::printing
