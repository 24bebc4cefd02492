/*
 * Prints through a CUPS scheduler run in a sandbox and reads back the PDF that the queue writes.
 * The main test follows the whole path: list the printers, save one as the default, build a
 * receipt, send it through the printer service and wait for the output file. The other two check
 * that an unknown queue gives an error and how page formats map to CUPS media names. Tests that
 * need the scheduler skip where the sandbox cannot run.
 */
#include "core/printing/data/cups_printing.h"
#include "core/printing/data/thermal_print_service.h"
#include "core/printing/data/thermal_printer_service.h"

#include "core/time/clock.h"
#include "support/cups_sandbox.h"
#include "support/pdf_text.h"
#include "support/start_task.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace tavrin::printing {
namespace {

using tavrin::testing::CupsSandbox;

using tavrin::testing::startTask;
using tavrin::testing::waitUntil;

TEST(CupsPrinting, PrintsAReceiptStraightToACupsPdfQueue)
{
    if (const QString why = CupsSandbox::whyNot(); !why.isEmpty())
        GTEST_SKIP() << "No CUPS sandbox on this machine: " << why.toStdString();
    CupsSandbox cups;
    // An empty string means the queue was added; otherwise it holds the reason.
    const QString failed = cups.addQueue();
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();

    auto platform = std::make_shared<CupsPrinting>();
    auto listed = startTask(platform->listPrinters());
    // Two separate questions follow: whether the task has finished, and only then whether its
    // result is a list or an error. Reading the result before the wait would find nothing there.
    ASSERT_TRUE(waitUntil([&] { return listed->has_value(); }, 15000));
    ASSERT_TRUE(listed->value().has_value()) << listed->value().error().toString().toStdString();
    const auto& printers = listed->value().value();
    // Looked up by id, so the test does not depend on the order or length of the list.
    const auto queue = std::find_if(printers.begin(), printers.end(),
                                    [](const PlatformPrinter& p) { return p.id == CupsSandbox::kQueue; });
    ASSERT_NE(queue, printers.end());
    EXPECT_EQ(queue->name, "Tavrin PDF");
    EXPECT_TRUE(queue->isAvailable);

    auto store = std::make_shared<InMemoryPreferenceStore>();
    auto ds = std::make_shared<PrinterConfigDatasource>(store);
    // Has to be saved before the print: printReceipt is handed only the PDF, so the queue comes
    // from this configuration.
    ds->save(PrinterConfig{queue->name, queue->id, QStringLiteral("system"), true});
    ThermalPrinterServiceImpl service(ds, platform, std::make_shared<QtTimerFactory>(), std::make_shared<SystemClock>());

    ThermalReceiptData ticket;
    ticket.title = QStringLiteral("ORD-0042");
    ticket.subtitle = QStringLiteral("2025-01-01 14:05");
    ticket.itemsTitle = QStringLiteral("Items");
    ticket.itemRows = {{2, QStringLiteral("Green tea")}};
    const auto pdf = ThermalPrintService::buildReceiptPdf(ticket, RollWidth::mm80);
    ASSERT_TRUE(pdf.has_value());

    auto printed = startTask(service.printReceipt(*pdf));
    ASSERT_TRUE(waitUntil([&] { return printed->has_value(); }, 15000));
    // Compared with a result of true because a Result<bool> without an error may still hold false,
    // which is not a print.
    ASSERT_EQ(**printed, Result<bool>(true)) << (printed->value() ? "" : printed->value().error().toString().toStdString());

    // The queue runs the job through its filters and writes it as a PDF named after the job.
    ASSERT_TRUE(waitUntil([&] { return !cups.writtenPdfs().isEmpty(); }, 60000)) << cups.log().toStdString();
    const QString written = cups.writtenPdfs().front();
    EXPECT_TRUE(written.startsWith(QStringLiteral("Receipt"))) << written.toStdString();
    QByteArray bytes;
    // cups-pdf creates the file first and fills it afterwards.
    const bool complete = waitUntil(
        [&] {
            // A file that cannot be opened yet counts as empty, so the wait goes on. The last
            // content read stays in bytes for the checks below.
            QFile out(cups.outPath(written));
            bytes = out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
            // A PDF ends with this marker, so it tells a finished file from one still being
            // written. Trimming allows for a line break after it.
            return bytes.trimmed().endsWith("%%EOF");
        },
        60000);
    ASSERT_TRUE(complete) << cups.log().toStdString();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(tavrin::testing::pdfPageCount(bytes), 1);
}

TEST(CupsPrinting, AQueueThatDoesNotExistIsAnErrorNotAPrint)
{
    if (const QString why = CupsSandbox::whyNot(); !why.isEmpty())
        GTEST_SKIP() << "No CUPS sandbox on this machine: " << why.toStdString();
    CupsSandbox cups;
    const QString failed = cups.addQueue();
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    PrintJob job;
    job.pdf = "%PDF-1.4";
    // The scheduler is up and has a working queue, so the error comes from the unknown name and
    // not from a scheduler that cannot be reached. printNow is called directly and returns its
    // result without a task to wait for.
    const auto sent = CupsPrinting::printNow(PlatformPrinter::fromSaved("no_such_queue", "Nope"), job);
    ASSERT_FALSE(sent.has_value());
    EXPECT_FALSE(sent.error().exception.cause().isEmpty()) << "the scheduler says why";
}

TEST(CupsPrinting, MediaKeywordsOfThePageFormats)
{
    EXPECT_EQ(CupsPrinting::mediaFor(PageFormat::of(PaperFormat::a4)), "A4");
    EXPECT_EQ(CupsPrinting::mediaFor(PageFormat::of(PaperFormat::a5)), "A5");
    EXPECT_EQ(CupsPrinting::mediaFor(PageFormat::of(PaperFormat::letter)), "Letter");
    // The roll has no media name: an empty answer, where the sheet formats each give a keyword.
    EXPECT_EQ(CupsPrinting::mediaFor(PageFormat::of(PaperFormat::receipt80mm)), "");
}

} // namespace
} // namespace tavrin::printing
