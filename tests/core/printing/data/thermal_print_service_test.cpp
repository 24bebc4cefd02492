/*
 * Checks which route the print service takes, using a platform that records its jobs, a scripted
 * picker and a raw transport that refuses. A printer handed in comes before the saved one, and
 * with neither the user is asked and the choice saved. The system dialog takes over when a direct
 * print is impossible or fails, whereas closing the picker ends the print. The ticket tests build
 * receipt PDFs and measure their text, size and positions. The fakes answer at once, so a started
 * task has finished by the time it is checked.
 */
#include "core/printing/data/thermal_print_service.h"

#include "support/dev_log_capture.h"
#include "support/pdf_geometry.h"
#include "support/pdf_text.h"
#include "support/recording_printing.h"
#include "support/start_task.h"

#include <QObject>
#include <gtest/gtest.h>

namespace tavrin::printing {
namespace {

using tavrin::testing::RecordingPrinting;
using tavrin::testing::startTask;
using tavrin::testing::pdfText;

// Available and not the default unless the test says so. The service drops unavailable printers
// before it shows the picker.
PlatformPrinter printer(const QString& id, const QString& name, bool isDefault = false, bool available = true)
{
    return PlatformPrinter{id, name, std::nullopt, std::nullopt, isDefault, available};
}

// Member order matters: ds is built from store, and service from ds and platform. Being last,
// service is also destroyed first, before the members its callbacks write to.
class PrintServiceTest : public ::testing::Test {
protected:
    std::shared_ptr<InMemoryPreferenceStore> store = std::make_shared<InMemoryPreferenceStore>();
    std::shared_ptr<PrinterConfigDatasource> ds = std::make_shared<PrinterConfigDatasource>(store);
    std::shared_ptr<RecordingPrinting> platform = std::make_shared<RecordingPrinting>();
    // Stands for the screen that asks for the print. Passing null in its place plays a screen that
    // has gone.
    QObject screen;
    std::vector<std::vector<PlatformPrinter>> pickerShown;
    // Empty plays a picker that was closed without a choice.
    std::optional<PlatformPrinter> pickerAnswer;
    int rawTries = 0;
    ThermalPrintService service{ds, platform,
                                [this](QPointer<QObject>, std::vector<PlatformPrinter> printers,
                                       QString) -> QCoro::Task<std::optional<PlatformPrinter>> {
                                    // A coroutine lambda keeps its captures in the closure and not
                                    // in its own frame, so this is valid only while the closure
                                    // lives. With no co_await inside, it finishes without waiting.
                                    pickerShown.push_back(printers);
                                    co_return pickerAnswer;
                                },
                                [this](const QByteArray&) {
                                    // Counts the attempt and refuses, so that a test can see the
                                    // raw transport being tried and the dialog still coming after
                                    // it.
                                    ++rawTries;
                                    return false;
                                }};

    PrintOutcome print(std::optional<PrinterRef> ref = std::nullopt, PaperFormat paper = PaperFormat::receipt80mm,
                       bool mounted = true)
    {
        PrintContext context{mounted ? &screen : nullptr, std::nullopt};
        auto done = startTask(service.printPdfBytes(QByteArray("%PDF-1.4 x"), context, QStringLiteral("Select a printer..."), ref, paper));
        EXPECT_TRUE(done->has_value()) << "the fake answers at once, so the print must have finished";
        // A task that has not finished reads as failed, so the test goes on with a failure instead
        // of an exception.
        return done->value_or(PrintOutcome::failed);
    }
};

TEST_F(PrintServiceTest, NoSavedPrinterPicksFromTheAvailableDefaultFirstAndSavesTheChoice)
{
    // Has to exist before the print so that it catches the lines checked below.
    tavrin::testing::DevLogCapture log;
    // Off is unavailable, so two of the three printers reach the picker.
    platform->printers = std::vector{printer("b", "Bravo"), printer("off", "Off", false, false), printer("a", "Alpha", true)};
    pickerAnswer = printer("b", "Bravo");
    EXPECT_EQ(print(), PrintOutcome::printed);
    ASSERT_EQ(pickerShown.size(), 1u);
    // The service hands over the available ones; the picker sorts them (default first).
    EXPECT_EQ(pickerShown[0].size(), 2u);
    // A picked printer is saved as enabled and of type "system", with its id in the place of the
    // url.
    EXPECT_EQ(ds->load(), (PrinterConfig{"Bravo", "b", "system", true}));
    ASSERT_EQ(platform->directJobs.size(), 1u);
    EXPECT_EQ(platform->directJobs[0].printer.id, "b");
    EXPECT_TRUE(platform->directJobs[0].job.usePrinterPaper);
    EXPECT_EQ(platform->directJobs[0].job.page, PageFormat::of(PaperFormat::receipt80mm));
    EXPECT_EQ(log.containing("default printer → Bravo").size(), 1);
    EXPECT_EQ(log.containing("direct → Bravo (receipt_80mm)").size(), 1);
    EXPECT_TRUE(platform->dialogJobs.empty());
}

TEST_F(PrintServiceTest, ClosingThePickerIsDismissedAndSavesNothing)
{
    platform->printers = std::vector{printer("a", "Alpha")};
    // No answer was set, so the picker counts as closed. That ends the print: the dialog must not
    // open as a substitute.
    EXPECT_EQ(print(), PrintOutcome::dismissed);
    EXPECT_EQ(ds->load(), std::nullopt);
    EXPECT_TRUE(platform->directJobs.empty());
    EXPECT_TRUE(platform->dialogJobs.empty());
}

TEST_F(PrintServiceTest, OnlyUnavailablePrintersOpenTheDialogAtOnce)
{
    platform->printers = std::vector{printer("off", "Off", true, false)};
    EXPECT_EQ(print(), PrintOutcome::printed);
    EXPECT_TRUE(pickerShown.empty());
    ASSERT_EQ(platform->dialogJobs.size(), 1u);
    // The user's answer in the dialog becomes the outcome: printed before this change, dismissed
    // after it.
    platform->dialogPrints = false;
    EXPECT_EQ(print(), PrintOutcome::dismissed);
}

TEST_F(PrintServiceTest, ASavedDisabledPrinterGoesToTheDialogButAHandedInPrinterIsUsed)
{
    // The last field is the enabled flag. Switched off, it rules out a direct print, and the
    // dialog takes the job.
    ds->save(PrinterConfig{"Front", "front", "usb", false});
    EXPECT_EQ(print(), PrintOutcome::printed);
    EXPECT_TRUE(platform->directJobs.empty());
    EXPECT_EQ(platform->dialogJobs.size(), 1u);

    // The disabled flag belongs to the saved printer and does not hold back one that is handed in.
    // No direct job was recorded before, so the single one below comes from this call.
    EXPECT_EQ(print(PrinterRef{"kitchen", "Kitchen", "system"}, PaperFormat::a4), PrintOutcome::printed);
    ASSERT_EQ(platform->directJobs.size(), 1u);
    EXPECT_EQ(platform->directJobs[0].printer.id, "kitchen");
    EXPECT_EQ(platform->directJobs[0].job.page, PageFormat::of(PaperFormat::a4));
    EXPECT_FALSE(platform->directJobs[0].job.usePrinterPaper); // only the roll keeps the printer's paper
}

TEST_F(PrintServiceTest, AFailedDirectPrintFallsBackToTheDialogOnThePapersPage)
{
    ds->save(PrinterConfig{"Front", "front", "usb", true});
    // A platform that answers false and one that returns an error must both end in the same
    // fallback.
    for (const auto& answer : {Result<bool>(false), Result<bool>(fail(Failure::local(QStringLiteral("down"))))}) {
        platform->directAnswer = answer;
        // Each pass prints twice and so adds two dialog jobs. Without clearing them, the count of
        // one below would fail in the second pass.
        platform->dialogJobs.clear();
        platform->dialogPrints = true;
        EXPECT_EQ(print(std::nullopt, PaperFormat::a5), PrintOutcome::printed);
        ASSERT_EQ(platform->dialogJobs.size(), 1u);
        // The dialog gets the page of the paper asked for, A5, so the fallback does not switch to
        // the roll.
        EXPECT_EQ(platform->dialogJobs[0].page, PageFormat::of(PaperFormat::a5));
        platform->dialogPrints = false;
        EXPECT_EQ(print(std::nullopt, PaperFormat::a5), PrintOutcome::dismissed);
    }
}

TEST_F(PrintServiceTest, WithoutDirectPrintingTheRollTriesTheRawTransportThenTheDialog)
{
    // The second flag is direct printing and the third is listing printers; both are off here.
    platform->caps = PrintingCapabilities{true, false, false};
    EXPECT_EQ(print(std::nullopt, PaperFormat::a4), PrintOutcome::printed);
    // The raw transport is for the roll alone, so an A4 print goes to the dialog without trying
    // it.
    EXPECT_EQ(rawTries, 0);
    ASSERT_EQ(platform->dialogJobs.size(), 1u);
    EXPECT_EQ(platform->dialogJobs[0].page, PageFormat::of(PaperFormat::a4));
    EXPECT_EQ(print(std::nullopt, PaperFormat::receipt80mm), PrintOutcome::printed);
    // The roll was tried there once and refused, after which the dialog received it as its second
    // job.
    EXPECT_EQ(rawTries, 1);
    EXPECT_EQ(platform->dialogJobs.back().page, PageFormat::of(PaperFormat::receipt80mm));
}

TEST_F(PrintServiceTest, APlatformThatCannotListUsesItsOwnChooserAnchoredAtTheControl)
{
    // Direct printing is on but listing is off. As nothing is saved, a choice is needed, and the
    // platform's chooser stands in for the picker.
    platform->caps = PrintingCapabilities{true, true, false};
    platform->chooserAnswer = printer("c", "Counter");
    PrintContext context{&screen, QRect(10, 20, 30, 40)};
    auto done = startTask(service.printPdfBytes("%PDF", context, QStringLiteral("Select a printer...")));
    ASSERT_TRUE(done->has_value());
    EXPECT_EQ(**done, PrintOutcome::printed);
    ASSERT_EQ(platform->chooserTitles.size(), 1u);
    EXPECT_EQ(platform->chooserTitles[0], "Select a printer...");
    // The rectangle of the control is passed on unchanged, so the chooser can open beside it.
    EXPECT_EQ(platform->chooserAnchors[0], QRect(10, 20, 30, 40));
    // A choice made in the platform's chooser is saved just like one from the picker.
    EXPECT_EQ(ds->load()->url, "c");
}

TEST_F(PrintServiceTest, AScreenGoneWithNoSavedPrinterGoesStraightToTheDialog)
{
    platform->printers = std::vector{printer("a", "Alpha")};
    EXPECT_EQ(print(std::nullopt, PaperFormat::receipt80mm, /*mounted=*/false), PrintOutcome::printed);
    // Without a screen there is nowhere to show a picker, so the printers are not even listed.
    EXPECT_EQ(platform->listCalls, 0);
    EXPECT_TRUE(pickerShown.empty());
    EXPECT_EQ(platform->dialogJobs.size(), 1u);
}

TEST_F(PrintServiceTest, WithoutAPickerAChoiceAmongListedPrintersGoesToTheDialogAndSavesNothing)
{
    // Picker and raw transport are optional. This service has neither, while sharing settings and
    // platform with the fixture's own.
    ThermalPrintService bare(ds, platform);
    platform->printers = std::vector{printer("a", "Alpha")};
    auto done = startTask(bare.printPdfBytes("%PDF", PrintContext{&screen, {}}, QStringLiteral("Select a printer...")));
    ASSERT_TRUE(done->has_value());
    EXPECT_EQ(**done, PrintOutcome::printed);
    EXPECT_EQ(platform->dialogJobs.size(), 1u);
    EXPECT_TRUE(platform->directJobs.empty());
    EXPECT_EQ(ds->load(), std::nullopt);
}

TEST_F(PrintServiceTest, TwoServicesOverOneSettingsShareTheSavedChoice)
{
    // The saved printer lives in the settings, not in the service: a second instance sees it.
    platform->printers = std::vector{printer("a", "Alpha")};
    pickerAnswer = printer("a", "Alpha");
    EXPECT_EQ(print(), PrintOutcome::printed);
    // Has no picker, so if it did not find the saved printer it would open the dialog, and the
    // second direct job expected below would be missing.
    ThermalPrintService other(ds, platform);
    EXPECT_EQ(other.configuredPrinterLabel(), "Alpha");
    auto done = startTask(other.printPdfBytes("%PDF", PrintContext{&screen, {}}, QStringLiteral("Select a printer...")));
    ASSERT_TRUE(done->has_value());
    ASSERT_EQ(platform->directJobs.size(), 2u);
    EXPECT_EQ(platform->directJobs[1].printer.id, "a");
    EXPECT_EQ(pickerShown.size(), 1u) << "the second print goes to the saved printer without asking";
}

TEST_F(PrintServiceTest, RollWidthAndLabelFollowTheSavedPrinter)
{
    // Widths are stored by printer id. With no printer saved, asking without one gives 80 mm; once
    // b is saved, the same question gives its 72 mm.
    ds->setRollWidth("a", RollWidth::mm58);
    ds->setRollWidth("b", RollWidth::mm72);
    EXPECT_EQ(service.rollWidthFor(PrinterRef{"a", "A", "system"}), RollWidth::mm58);
    EXPECT_EQ(service.rollWidthFor(std::nullopt), RollWidth::mm80);
    ds->save(PrinterConfig{"Bee", "b", "system", true});
    EXPECT_EQ(service.rollWidthFor(std::nullopt), RollWidth::mm72);
    EXPECT_EQ(service.configuredPrinterLabel(), "Bee");
    // An alias takes precedence over the name saved with the printer.
    ds->setAlias("b", "Counter 1");
    EXPECT_EQ(service.configuredPrinterLabel(), "Counter 1");
}

// A ticket with all its optional parts: store name, detail rows, item rows, QR code and caption.
// The bare ticket test uses it as the measure for height.
ThermalReceiptData ticket()
{
    ThermalReceiptData d;
    d.storeName = QStringLiteral("Rayhan Store");
    d.title = QStringLiteral("ORD-0042");
    d.subtitle = QStringLiteral("2025-01-01 14:05");
    d.detailRows = {{"Customer", "Huda"}, {"Destination", "Olaya St"}};
    d.itemsTitle = QStringLiteral("Items");
    d.itemRows = {{2, "Green tea"}, {1, "Mint"}};
    d.qrData = QStringLiteral("PICKUP-42");
    d.qrCaption = QStringLiteral("Scan to pickup order");
    return d;
}

TEST_F(PrintServiceTest, TheRollTicketShowsItsContentAtTheSavedWidth)
{
    auto pdf = ThermalPrintService::buildReceiptPdf(ticket(), RollWidth::mm80);
    ASSERT_TRUE(pdf.has_value()) << pdf.error().toString().toStdString();
    tavrin::testing::saveArtifact(*pdf, "roll_ticket");
    const QString text = pdfText(*pdf);
    // Quantities are printed with an x, so 2 becomes "2x". The heading was given as "Items" and is
    // looked for in capitals.
    for (const char* expected : {"Rayhan Store", "ORD-0042", "2025-01-01 14:05", "Customer", "Huda", "ITEMS", "2x",
                                 "Green tea", "1x", "Mint", "Scan to pickup order"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("Items")) << "the heading prints in capitals";

    auto narrow = ThermalPrintService::buildReceiptPdf(ticket(), RollWidth::mm58);
    auto mid = ThermalPrintService::buildReceiptPdf(ticket(), RollWidth::mm72);
    ASSERT_TRUE(narrow && mid);
    // Points are 1/72 inch, so 161.57 * 25.4 / 72 is 57 mm and 226.77 is 80 mm. The 58 mm roll is
    // laid out on a page of 57 mm, while the 72 mm roll has the same page width as the 80 mm one.
    // The tolerance of 0.6 points is about 0.2 mm.
    EXPECT_NEAR(testing::pdfPageWidthPt(*narrow), 161.57, 0.6);
    EXPECT_NEAR(testing::pdfPageWidthPt(*mid), 226.77, 0.6);
    EXPECT_NEAR(testing::pdfPageWidthPt(*pdf), 226.77, 0.6);
}

TEST_F(PrintServiceTest, ABareTicketStillHasTitleSubtitleAndItemsHeading)
{
    ThermalReceiptData d;
    d.title = QStringLiteral("ORD-1");
    d.subtitle = QStringLiteral("today");
    d.itemsTitle = QStringLiteral("Items");
    auto pdf = ThermalPrintService::buildReceiptPdf(d, RollWidth::mm80);
    ASSERT_TRUE(pdf.has_value());
    const QString text = pdfText(*pdf);
    EXPECT_TRUE(text.contains("ORD-1") && text.contains("today") && text.contains("ITEMS")) << text.toStdString();
    // Title, subtitle, one divider, the heading and the closing space: far shorter than the full ticket.
    auto full = ThermalPrintService::buildReceiptPdf(ticket(), RollWidth::mm80);
    // 110 points are about 39 mm. The full ticket must be at least 92 points, about 32 mm, taller,
    // which leaves room for its rows and QR code.
    EXPECT_LT(tavrin::testing::pdfPageHeightPt(*pdf), 110);
    EXPECT_GT(tavrin::testing::pdfPageHeightPt(*full), tavrin::testing::pdfPageHeightPt(*pdf) + 92);
}

TEST_F(PrintServiceTest, ARightToLeftTicketPutsDetailValuesAtTheLeftEdge)
{
    // The same ticket is built twice with only isRtl changed. The value is a Latin word in both,
    // so that it can be found by the same search in either PDF.
    ThermalReceiptData d = ticket();
    d.isRtl = true;
    d.detailRows = {{QStringLiteral("العميل"), QStringLiteral("VALUE42")}};
    auto rtl = ThermalPrintService::buildReceiptPdf(d, RollWidth::mm80);
    d.isRtl = false;
    auto ltr = ThermalPrintService::buildReceiptPdf(d, RollWidth::mm80);
    ASSERT_TRUE(rtl && ltr);
    tavrin::testing::saveArtifact(*rtl, "roll_ticket_rtl");
    const auto rtlBox = testing::pdfWordBox(*rtl, QStringLiteral("VALUE42"));
    const auto ltrBox = testing::pdfWordBox(*ltr, QStringLiteral("VALUE42"));
    ASSERT_TRUE(rtlBox && ltrBox);
    // The value must lie near the margin: its left side within 30 points, about 10.6 mm, of the
    // left edge here, and its right side beyond 226.77 - 30 = 196.77 in the other PDF.
    EXPECT_LT(rtlBox->left(), 30) << "right to left: the value ends at the left margin";
    EXPECT_GT(ltrBox->right(), 226.77 - 30) << "left to right: the value ends at the right margin";
}

TEST_F(PrintServiceTest, PrintReceiptLaysTheTicketOutAtTheSavedWidthAndPrintsOnTheRoll)
{
    ds->save(PrinterConfig{"Front", "front", "usb", true});
    // Stored under the id "front", the printer saved just above. No printer is passed to
    // printReceipt, so the width has to be found through the saved one.
    ds->setRollWidth("front", RollWidth::mm58);
    auto done = startTask(service.printReceipt(ticket(), PrintContext{&screen, {}}, "Select a printer..."));
    ASSERT_TRUE(done->has_value());
    EXPECT_EQ(**done, PrintOutcome::printed);
    ASSERT_EQ(platform->directJobs.size(), 1u);
    EXPECT_NEAR(testing::pdfPageWidthPt(platform->directJobs[0].job.pdf), 161.57, 0.6);
    // The job's page is the 80 mm receipt format even on a 58 mm roll; the narrower width shows in
    // the PDF itself, checked just above.
    EXPECT_EQ(platform->directJobs[0].job.page, PageFormat::of(PaperFormat::receipt80mm));
}

TEST(PrintOutcome, TextForm)
{
    EXPECT_EQ(toString(PrintOutcome::printed), "PrintOutcome.printed");
    EXPECT_EQ(toString(PrintOutcome::dismissed), "PrintOutcome.dismissed");
    EXPECT_EQ(toString(PrintOutcome::failed), "PrintOutcome.failed");
}

} // namespace
} // namespace tavrin::printing
