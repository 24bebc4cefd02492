/*
 * Talks to the CUPS scheduler to list print queues and submit PDF jobs. Each blocking exchange
 * runs on a pool thread through offThread and opens and closes its own connection, so no
 * connection is shared between calls. The coroutines at the end await those results, while the two
 * dialog methods hand their work to whatever dialogs() returns. Scheduler failures come back as
 * text in the expected's error.
 */
#include "features/point_of_sale/data/printing/cups_printing.h"

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <qcoro/qcorofuture.h>

#include <cups/cups.h>

#include <cmath>

namespace tavrin::pos {

namespace {

// Bounds the wait for a connection in listPrintersNow and printNow; it does not limit the transfer
// that follows.
constexpr int kConnectTimeoutMs = 10000;

// Runs `work` on the global pool and hands its value back as a future the UI thread can await.
template <class F>
QFuture<std::invoke_result_t<F>> offThread(F work)
{
    using T = std::invoke_result_t<F>;
    // QPromise is move-only, so it is held through a shared pointer: the lambda stays copyable and
    // the promise lives until the worker has finished with it.
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    // Started before the work is queued, so the returned future already counts as running when the
    // caller begins to wait.
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
        promise->addResult(work());
        promise->finish();
    });
    return future;
}

// A missing option and an empty one both give nullopt, so callers can use value_or. The text is
// copied, so it outlives cupsFreeDests.
std::optional<QString> option(const cups_dest_t& dest, const char* name)
{
    const char* value = cupsGetOption(name, dest.num_options, dest.options);
    if (!value || !*value)
        return std::nullopt;
    return QString::fromUtf8(value).trimmed();
}

// CUPS keeps its last error per thread: call this on the thread that made the failing call, before
// another CUPS call replaces the text.
QString lastError() { return QString::fromUtf8(cupsLastErrorString()); }

} // namespace

// Sizes are in points, 72 to the inch: the 80 mm roll is 80 / 25.4 * 72 = 226.77 wide. Its height
// is 0 because a roll has no fixed length.
PageFormat PageFormat::of(PaperFormat paper)
{
    switch (paper) {
    case PaperFormat::a4: return {QSizeF(595.28, 841.89), 56.69};
    case PaperFormat::a5: return {QSizeF(419.53, 595.28), 56.69};
    case PaperFormat::letter: return {QSizeF(612, 792), 72};
    case PaperFormat::receipt80mm: return {QSizeF(226.77, 0), 14.17};
    }
    // Reached only by a value outside the enumerators, which is treated as A4.
    return {QSizeF(595.28, 841.89), 56.69};
}

PrintingCapabilities CupsPrinting::capabilities()
{
    // libcups is always there; a scheduler that is down shows as a failed print, which falls
    // back to the dialog, rather than as a blocking probe here.
    return PrintingCapabilities{true, true, true};
}

// Blocks, so it belongs on a worker thread. No queues gives an empty list, not an error. An option
// that a queue does not report compares unequal to "5" and "false", so such a queue counts as
// available.
std::expected<std::vector<PlatformPrinter>, QString> CupsPrinting::listPrintersNow()
{
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs,
                                nullptr);
    if (!http)
        return std::unexpected(QStringLiteral("The print scheduler is not reachable"));
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(http, &dests);
    std::vector<PlatformPrinter> printers;
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& d = dests[i];
        if (d.instance)
            continue; // an instance is the same queue with other options
        PlatformPrinter p;
        p.id = QString::fromUtf8(d.name);
        p.name = option(d, "printer-info").value_or(p.id);
        p.model = option(d, "printer-make-and-model");
        p.location = option(d, "printer-location");
        p.isDefault = d.is_default != 0;
        // 5 is "stopped"; a queue that refuses jobs cannot print either.
        p.isAvailable = option(d, "printer-state") != QStringLiteral("5")
                        && option(d, "printer-is-accepting-jobs") != QStringLiteral("false");
        printers.push_back(std::move(p));
    }
    // The entries above hold copies of the strings, so the CUPS array can be released before they
    // are returned.
    cupsFreeDests(count, dests);
    httpClose(http);
    return printers;
}

// Empty for an unbounded page, which makes printNow leave the media option out and the queue use
// its own paper. Other sizes become a custom name in whole points: 300.4 by 500.6 gives
// "Custom.300x501".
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
    return QStringLiteral("Custom.%1x%2").arg(std::lround(page.size.width())).arg(std::lround(page.size.height()));
}

// Creates the job, opens its one document, sends the bytes and closes it, in the order CUPS
// requires. The result is either true or an error. True means the scheduler took the whole PDF,
// not that paper came out.
std::expected<bool, QString> CupsPrinting::printNow(const PlatformPrinter& printer, const PrintJob& job)
{
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs,
                                nullptr);
    if (!http)
        return std::unexpected(QStringLiteral("The print scheduler is not reachable"));
    const QByteArray queue = printer.id.toUtf8();
    const QByteArray title = job.documentName.toUtf8();
    cups_option_t* options = nullptr;
    // cupsAddOption may move the array and returns the new count, so both n and options must be
    // carried from call to call.
    int n = 0;
    const QByteArray media = mediaFor(job.page).toUtf8();
    if (!job.usePrinterPaper && !media.isEmpty())
        n = cupsAddOption("media", media.constData(), n, &options);
    n = cupsAddOption("print-scaling", job.fixedLayout ? "none" : "fit", n, &options);

    std::expected<bool, QString> result = false;
    // Job ids start at 1; zero or less means that no job was created.
    const int id = cupsCreateJob(http, queue.constData(), title.constData(), n, options);
    if (id <= 0) {
        result = std::unexpected(lastError());
    } else if (cupsStartDocument(http, queue.constData(), id, title.constData(), CUPS_FORMAT_PDF, 1)
               != HTTP_STATUS_CONTINUE) {
        result = std::unexpected(lastError());
    } else {
        const bool written = cupsWriteRequestData(http, job.pdf.constData(), size_t(job.pdf.size())) == HTTP_STATUS_CONTINUE;
        // Called even after a failed write, since it ends the request and collects the scheduler's
        // answer.
        const bool finished = cupsFinishDocument(http, queue.constData()) == IPP_STATUS_OK;
        result = written && finished;
        if (!result.value())
            result = std::unexpected(lastError());
    }
    // Reached on success and failure alike, after lastError has been copied, so that cleaning up
    // cannot change the reported message.
    cupsFreeOptions(n, options);
    httpClose(http);
    return result;
}

QCoro::Task<std::expected<std::vector<PlatformPrinter>, QString>> CupsPrinting::listPrinters()
{
    auto work = [] { return listPrintersNow(); };
    auto future = offThread(std::move(work));
    co_return co_await future;
}

QCoro::Task<std::expected<bool, QString>> CupsPrinting::directPrint(PlatformPrinter printer, PrintJob job)
{
    // The job and printer move into the closure, so the worker does not depend on this coroutine's
    // frame while it prints.
    auto work = [printer = std::move(printer), job = std::move(job)] { return printNow(printer, job); };
    auto future = offThread(std::move(work));
    co_return co_await future;
}

// False also when there is no dialog object to ask.
QCoro::Task<bool> CupsPrinting::printWithDialog(PrintJob job, QPointer<QObject> context)
{
    auto d = dialogs();
    if (!d)
        co_return false;
    co_return co_await d->printWithDialog(std::move(job), std::move(context));
}

// An empty result can mean that no dialog object exists, as well as whatever empty answer the
// dialog itself gives.
QCoro::Task<std::optional<PlatformPrinter>> CupsPrinting::choosePrinter(QString title, std::optional<QRect> anchor,
                                                                        QPointer<QObject> context)
{
    auto d = dialogs();
    if (!d)
        co_return std::nullopt;
    co_return co_await d->choosePrinter(std::move(title), anchor, std::move(context));
}

} // namespace tavrin::pos
