#include "core/printing/printing_backend.h"
#include "core/printing/printing_backend_loader.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin::printing {
namespace {

const QString kBin = QStringLiteral(TAVRIN_BINARY_DIR "/bin");

// Each test runs in a process of its own (CTest), so what one loads the next does not see.

TEST(PrintingBackendLoader, AMissingPluginIsAnErrorThatSaysWhereItLooked)
{
    QTemporaryDir empty;
    setPrintingPluginFolder(empty.path());
    const auto backend = printingBackend();
    ASSERT_FALSE(backend.has_value());
    const QString cause = backend.error().exception.cause();
    EXPECT_TRUE(cause.contains(empty.path() + QStringLiteral("/libAppPrinting.so: not found"))) << cause.toStdString();
}

TEST(PrintingBackendLoader, LoadsThePluginOnceAndItAnswersWithoutAScheduler)
{
    setPrintingPluginFolder(kBin);
    const auto first = printingBackend();
    ASSERT_TRUE(first.has_value()) << first.error().toString().toStdString();
    const auto second = printingBackend();
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*first, *second);

    // No scheduler behind this socket: an error as a value, not a print and not a hang.
    QTemporaryDir dir;
    qputenv("CUPS_SERVER", dir.filePath(QStringLiteral("no-cupsd.sock")).toUtf8());
    PrintDocument document;
    document.pdf = "%PDF-1.4";
    document.documentName = QStringLiteral("Receipt");
    const auto sent = (*first)->printToQueue(QStringLiteral("receipts"), document);
    qunsetenv("CUPS_SERVER");
    ASSERT_FALSE(sent.has_value());
    EXPECT_FALSE(sent.error().exception.cause().isEmpty());
}

// The printing stack loads with the first print and QtPdf with the first document shown: the
// application library needs neither.
TEST(PrintingBackendLoader, TheApplicationLibraryNeedsNoneOfThePrintingStack)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), kBin + QStringLiteral("/libApp.so")});
    if (!readelf.waitForFinished(30000) || readelf.exitCode() != 0)
        GTEST_SKIP() << "readelf could not read libApp.so";
    const QString needed = QString::fromUtf8(readelf.readAllStandardOutput());
    ASSERT_TRUE(needed.contains(QStringLiteral("libQt6Widgets"))) << needed.toStdString();
    for (const char* library : {"libcups", "libQt6PrintSupport", "libQt6Pdf"})
        EXPECT_FALSE(needed.contains(QString::fromLatin1(library))) << library;

    QProcess plugin;
    plugin.start(QStringLiteral("readelf"), {QStringLiteral("-d"), kBin + QStringLiteral("/libAppPrinting.so")});
    ASSERT_TRUE(plugin.waitForFinished(30000));
    const QString pluginNeeds = QString::fromUtf8(plugin.readAllStandardOutput());
    for (const char* library : {"libcups", "libQt6PrintSupport", "libQt6Pdf"})
        EXPECT_TRUE(pluginNeeds.contains(QString::fromLatin1(library))) << library;

    // QtPdf's view comes with the first document shown, from a plugin of its own that needs no
    // printing.
    QProcess pdfView;
    pdfView.start(QStringLiteral("readelf"), {QStringLiteral("-d"), kBin + QStringLiteral("/libAppPdfView.so")});
    ASSERT_TRUE(pdfView.waitForFinished(30000));
    ASSERT_EQ(pdfView.exitCode(), 0) << "readelf could not read libAppPdfView.so";
    const QString pdfViewNeeds = QString::fromUtf8(pdfView.readAllStandardOutput());
    for (const char* library : {"libQt6Pdf.so", "libQt6PdfWidgets"})
        EXPECT_TRUE(pdfViewNeeds.contains(QString::fromLatin1(library))) << library;
    for (const char* library : {"libcups", "libQt6PrintSupport", "libApp.so"})
        EXPECT_FALSE(pdfViewNeeds.contains(QString::fromLatin1(library))) << library;
}

} // namespace
} // namespace tavrin::printing
