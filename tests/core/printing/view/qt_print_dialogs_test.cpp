/*
 * Tests painting a PDF through QPrinter without a dialog or a device, by letting the printer write
 * a PDF file. A receipt is built, preparePrinter() sets up the page, paintPdf() draws on it, and
 * QPdfDocument reads the file back to check page count and size. The second test feeds paintPdf()
 * bytes that are not a PDF.
 */
#include "core/printing/view/qt_print_dialogs.h"

#include "core/printing/data/thermal_print_service.h"
#include "core/printing/plugin/cups_qt_printing_backend.h"

#include <QFile>
#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin::printing {
namespace {

// What the print dialog does once the user confirms: the document's pages painted onto the
// chosen printer, here a PDF file printer so the result can be read back.
TEST(QtPrintDialogs, PaintsEveryPageOfTheDocumentOnThePrintersPage)
{
    ThermalReceiptData ticket;
    ticket.title = QStringLiteral("ORD-7");
    ticket.subtitle = QStringLiteral("today");
    ticket.itemsTitle = QStringLiteral("Items");
    // Forty rows make a long ticket, which still has to come out as a single page on both papers.
    for (int i = 0; i < 40; ++i)
        ticket.itemRows.emplace_back(1, QStringLiteral("Item %1").arg(i));
    const auto pdf = ThermalPrintService::buildReceiptPdf(ticket, RollWidth::mm80);
    ASSERT_TRUE(pdf.has_value());

    struct Case {
        PaperFormat paper;
        QSizeF expectedPt; // height 0: the document's own roll length
    };
    // Sizes are in points, 72 to the inch: 210 mm / 25.4 * 72 = 595.28 for the width of A4, and 80
    // mm gives 226.77.
    for (const Case& c : {Case{PaperFormat::a4, QSizeF(595.28, 841.89)}, Case{PaperFormat::receipt80mm, QSizeF(226.77, 0)}}) {
        QTemporaryDir dir;
        const QString out = dir.filePath("printed.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        PrintJob job;
        job.pdf = *pdf;
        job.page = PageFormat::of(c.paper);
        job.documentName = QStringLiteral("Receipt");
        // Has to run before paintPdf(), as it sets the page that is painted on. The 900 is the
        // roll length in points: the receipt case must come back that high, while A4 keeps its
        // 841.89.
        printing::CupsQtPrintingBackend::preparePrinter(printer, CupsPrinting::documentOf(job), 900);
        ASSERT_TRUE(printing::CupsQtPrintingBackend::paintPdf(printer, job.pdf));

        QPdfDocument printed;
        ASSERT_EQ(printed.load(out), QPdfDocument::Error::None);
        EXPECT_EQ(printed.pageCount(), 1);
        const QSizeF size = printed.pagePointSize(0);
        EXPECT_NEAR(size.width(), c.expectedPt.width(), 2);
        // An expected height of 0 selects the 900 passed to preparePrinter(). The tolerance of 2
        // points is about 0.7 mm.
        EXPECT_NEAR(size.height(), c.expectedPt.height() > 0 ? c.expectedPt.height() : 900, 2);
    }
}

TEST(QtPrintDialogs, BytesThatAreNoPdfPrintNothing)
{
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("x.pdf"));
    EXPECT_FALSE(printing::CupsQtPrintingBackend::paintPdf(printer, "not a pdf"));
}

} // namespace
} // namespace tavrin::printing
