/*
 * Runs the blocking scheduler calls on the global thread pool and translates between the app's
 * printers and jobs and the backend's own types. A listing or a direct print first asks for the
 * backend on the calling thread, then queues `listPrintersNow` or `printNow` and awaits the
 * future. The dialog steps bypass the backend altogether: they ask the dialogs source for an
 * object and pass the request on to it.
 */
#include "core/printing/data/cups_printing.h"

#include "core/printing/printing_backend.h"
#include "core/printing/printing_backend_loader.h"

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <qcoro/qcorofuture.h>

#include <cmath>

namespace tavrin::printing {

namespace {

// Runs `work` on the global pool and hands its value back as a future the UI thread can await.
template <class F>
QFuture<std::invoke_result_t<F>> offThread(F work)
{
    using T = std::invoke_result_t<F>;
    // QPromise is move-only; behind a shared pointer the closure stays copyable, and the promise
    // lives until the worker is done with it.
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    // Started before the work is queued, so the awaiting side holds a running future from the
    // outset.
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
        promise->addResult(work());
        promise->finish();
    });
    return future;
}

} // namespace

// Sizes are in points: A4's 210 mm is 210 / 25.4 * 72 = 595.28. The receipt has a width only (80
// mm is 226.77); its height is 0.
PageFormat PageFormat::of(PaperFormat paper)
{
    switch (paper) {
    case PaperFormat::a4: return {QSizeF(595.28, 841.89), 56.69};
    case PaperFormat::a5: return {QSizeF(419.53, 595.28), 56.69};
    case PaperFormat::letter: return {QSizeF(612, 792), 72};
    case PaperFormat::receipt80mm: return {QSizeF(226.77, 0), 14.17};
    }
    // Reached only by a value outside the enum's listed ones, which then gets the A4 format.
    return {QSizeF(595.28, 841.89), 56.69};
}

PrintingCapabilities CupsPrinting::capabilities()
{
    // Answered without loading the plugin: a scheduler that is down (or a plugin that cannot
    // load) shows as a failed print, which falls back to the dialog, rather than as a blocking
    // probe here.
    return PrintingCapabilities{true, true, true};
}

Result<std::vector<PlatformPrinter>> CupsPrinting::listPrintersNow()
{
    auto backend = printing::printingBackend();
    if (!backend)
        return fail(backend.error());
    auto queues = (*backend)->listQueues();
    if (!queues)
        return fail(queues.error());
    std::vector<PlatformPrinter> printers;
    printers.reserve(queues->size());
    // Taken by non-const reference because the strings are moved out of the backend's list.
    for (printing::PrinterQueue& q : *queues)
        printers.push_back(PlatformPrinter{std::move(q.id), std::move(q.name), std::move(q.model), std::move(q.location),
                                           q.isDefault, q.isAvailable});
    return printers;
}

QString CupsPrinting::mediaFor(const PageFormat& page)
{
    if (page.unbounded())
        return {};
    if (page == PageFormat::of(PaperFormat::a4))
        return QStringLiteral("A4");
    if (page == PageFormat::of(PaperFormat::a5))
        return QStringLiteral("A5");
    if (page == PageFormat::of(PaperFormat::letter))
        return QStringLiteral("Letter");
    // Whole points, rounded: a page of 283.46 by 425.2 gives "Custom.283x425".
    return QStringLiteral("Custom.%1x%2").arg(std::lround(page.size.width())).arg(std::lround(page.size.height()));
}

printing::PrintDocument CupsPrinting::documentOf(const PrintJob& job)
{
    printing::PrintDocument document;
    document.pdf = job.pdf;
    // Whatever height an unbounded page carries, the backend sees 0.
    document.pageSize = job.page.unbounded() ? QSizeF(job.page.size.width(), 0) : job.page.size;
    document.documentName = job.documentName;
    // A job on the printer's own paper names no media; `pageSize` above still tells the backend
    // the page's dimensions.
    if (!job.usePrinterPaper)
        document.media = mediaFor(job.page);
    document.fixedLayout = job.fixedLayout;
    return document;
}

Result<bool> CupsPrinting::printNow(const PlatformPrinter& printer, const PrintJob& job)
{
    auto backend = printing::printingBackend();
    if (!backend)
        return fail(backend.error());
    auto sent = (*backend)->printToQueue(printer.id, documentOf(job));
    if (!sent)
        return fail(sent.error());
    // The backend's own yes or no, kept apart from a failure to reach it.
    return *sent;
}

QCoro::Task<Result<std::vector<PlatformPrinter>>> CupsPrinting::listPrinters()
{
    (void)printing::printingBackend(); // the plugin loads on the calling thread; the worker finds it
    auto work = [] { return listPrintersNow(); };
    auto future = offThread(std::move(work));
    co_return co_await future;
}

QCoro::Task<Result<bool>> CupsPrinting::directPrint(PlatformPrinter printer, PrintJob job)
{
    (void)printing::printingBackend();
    // The closure owns the printer and the job, so the worker refers to nothing in the coroutine's
    // frame.
    auto work = [printer = std::move(printer), job = std::move(job)] { return printNow(printer, job); };
    auto future = offThread(std::move(work));
    co_return co_await future;
}

QCoro::Task<bool> CupsPrinting::printWithDialog(PrintJob job, QPointer<QObject> context)
{
    auto d = dialogs();
    if (!d)
        co_return false;
    co_return co_await d->printWithDialog(std::move(job), std::move(context));
}

QCoro::Task<std::optional<PlatformPrinter>> CupsPrinting::choosePrinter(QString title, std::optional<QRect> anchor,
                                                                        QPointer<QObject> context)
{
    auto d = dialogs();
    if (!d)
        co_return std::nullopt;
    co_return co_await d->choosePrinter(std::move(title), anchor, std::move(context));
}

} // namespace tavrin::printing
