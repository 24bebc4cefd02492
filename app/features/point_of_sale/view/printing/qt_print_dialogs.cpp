/*
 * Prints PDF bytes through the platform's print dialog and uses the same dialog to let the user
 * pick a printer. For a job, the first page's height is read, the printer gets the job's name and
 * page format, and the pages are painted once the dialog is accepted. Both coroutines run the
 * dialog modally and contain no suspension point, so they finish before control returns to the
 * caller.
 */
#include "features/point_of_sale/view/printing/qt_print_dialogs.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

namespace tavrin::pos {

namespace {

constexpr double kMaxRenderDpi = 300;

QWidget* parentWidget(const QPointer<QObject>& context)
{
    auto* w = qobject_cast<QWidget*>(context.data());
    return w ? w->window() : nullptr;
}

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

void QtPrintDialogs::preparePrinter(QPrinter& printer, const PrintJob& job, double documentHeightPt)
{
    printer.setDocName(job.documentName);
    // An unbounded page takes its height from the document: a roll 226 pt wide with a 600 pt first
    // page becomes 226 x 600. The floor of 1 pt covers a PDF without a readable page, whose height
    // arrives as 0.
    const double height = job.page.unbounded() ? std::max(documentHeightPt, 1.0) : job.page.size.height();
    printer.setPageSize(QPageSize(QSizeF(job.page.size.width(), height), QPageSize::Point, QString(),
                                  QPageSize::FuzzyMatch));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    // Full page puts the painter's origin at the paper's corner, which the target rectangle in
    // paintPdf relies on.
    printer.setFullPage(true);
}

bool QtPrintDialogs::paintPdf(QPrinter& printer, const QByteArray& pdf)
{
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument doc;
    doc.load(&buffer);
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
        // Printer pixels per point; the smaller ratio keeps the whole page on the sheet in
        // proportion. A 595 x 842 pt page on a matching 600 dpi sheet gives 600 / 72 = 8.33, while
        // its picture is rendered at 4.17, about 2479 x 3508 pixels.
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

QCoro::Task<bool> QtPrintDialogs::printWithDialog(PrintJob job, QPointer<QObject> context)
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, job, firstPageHeightPt(job.pdf));
    QPrintDialog dialog(&printer, parentWidget(context));
    dialog.setWindowTitle(job.documentName);
    if (dialog.exec() != QDialog::Accepted)
        co_return false;
    co_return paintPdf(printer, job.pdf);
}

QCoro::Task<std::optional<PlatformPrinter>> QtPrintDialogs::choosePrinter(QString title, std::optional<QRect> anchor,
                                                                          QPointer<QObject> context)
{
    QPrinter printer;
    QPrintDialog dialog(&printer, parentWidget(context));
    dialog.setWindowTitle(title);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (anchor)
        dialog.move(anchor->bottomLeft());
    if (dialog.exec() != QDialog::Accepted || printer.printerName().isEmpty())
        co_return std::nullopt;
    co_return PlatformPrinter::fromSaved(printer.printerName(), printer.printerName());
}

} // namespace tavrin::pos
