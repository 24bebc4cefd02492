/*
 * Exercises ThermalPrinterServiceImpl over a PrinterConfigDatasource on an in-memory store, with a
 * recording platform and a clock moved by hand. A test sets the saved config or the platform's
 * answers, starts a task with startTask(), and reads the slot it returns, which stays empty until
 * the task finishes. Holding a gate on the platform keeps an answer back, so advancing the clock
 * can reach a timeout. Jobs that arrive at the platform are read back from directJobs and
 * dialogJobs.
 */
#include "core/printing/data/thermal_printer_service.h"

#include "support/fake_time.h"
#include "support/pdf_geometry.h"
#include "support/pdf_text.h"
#include "support/recording_printing.h"
#include "support/start_task.h"

#include <gtest/gtest.h>

namespace tavrin::printing {
namespace {

using tavrin::testing::FakeTime;
using tavrin::testing::RecordingPrinting;
using tavrin::testing::startTask;

// GoogleTest builds a new fixture for each test, so configs and recorded jobs do not carry over.
// The service shares these objects with the test, which can therefore change the platform's
// answers after the service is built.
class PrinterServiceTest : public ::testing::Test {
protected:
    std::shared_ptr<InMemoryPreferenceStore> store = std::make_shared<InMemoryPreferenceStore>();
    std::shared_ptr<PrinterConfigDatasource> ds = std::make_shared<PrinterConfigDatasource>(store);
    std::shared_ptr<RecordingPrinting> platform = std::make_shared<RecordingPrinting>();
    std::shared_ptr<FakeTime> time = std::make_shared<FakeTime>();

    // One FakeTime fills both of the last two constructor parameters, so a single advance() moves
    // everything the service does with time. Services built by separate calls share the
    // datasource.
    std::unique_ptr<ThermalPrinterServiceImpl> service()
    {
        return std::make_unique<ThermalPrinterServiceImpl>(ds, platform, time, time);
    }
};

TEST_F(PrinterServiceTest, TheCacheFollowsItsOwnWritesAndOthersOnlyAtTheNextLoad)
{
    ds->save(PrinterConfig{"Front", "front", "usb", true});
    auto s = service();
    EXPECT_EQ(s->config()->url, "front");
    ds->save(PrinterConfig{"Other", "other", "system", true}); // written behind the service's back
    EXPECT_EQ(s->config()->url, "front");
    s->loadConfig();
    EXPECT_EQ(s->config()->url, "other");
    // A write through the service updates its cache and the datasource together, so no
    // loadConfig() is needed before reading either.
    s->saveConfig(PrinterConfig{"Bar", "bar", "network", false});
    EXPECT_EQ(s->config(), (PrinterConfig{"Bar", "bar", "network", false}));
    EXPECT_EQ(ds->load(), s->config());
    s->clearConfig();
    EXPECT_EQ(s->config(), std::nullopt);
    EXPECT_EQ(ds->load(), std::nullopt);
}

TEST_F(PrinterServiceTest, ListsTheAvailablePrintersAsSystemPrintersInTheirOrder)
{
    // The last flag marks a printer as available: "x" has it false and is dropped. Alpha is the
    // default yet stays behind Bravo, because the platform's order is kept.
    platform->printers = std::vector<PlatformPrinter>{{"b", "Bravo", "Zebra", std::nullopt, false, true},
                                                      {"x", "Off", std::nullopt, std::nullopt, false, false},
                                                      {"a", "Alpha", std::nullopt, std::nullopt, true, true}};
    // The service here is a temporary that dies with this statement; that is enough because no
    // gate is held and the task finishes at once. Tests that hold a gate keep the service in a
    // variable.
    auto listed = startTask(service()->listAvailablePrinters());
    ASSERT_TRUE(listed->has_value());
    EXPECT_EQ(**listed, (std::vector<DiscoveredPrinter>{{"b", "Bravo", "system"}, {"a", "Alpha", "system"}}));

    // A platform failure comes out as an empty list, so the caller cannot tell it from having no
    // printers.
    platform->printers = fail(Failure::local(QStringLiteral("scheduler down")));
    listed = startTask(service()->listAvailablePrinters());
    ASSERT_TRUE(listed->has_value());
    EXPECT_TRUE((*listed)->empty());
}

TEST_F(PrinterServiceTest, ListingGivesUpAfterFiveSecondsAndIgnoresTheLateAnswer)
{
    platform->printers = std::vector<PlatformPrinter>{{"a", "Alpha", std::nullopt, std::nullopt, true, true}};
    platform->listGate.hold();
    auto s = service();
    auto listed = startTask(s->listAvailablePrinters());
    // The limit is 5000 ms: at 4999 the task is still waiting, and one more millisecond ends it
    // with an empty list.
    time->advance(4999);
    EXPECT_FALSE(listed->has_value());
    time->advance(1);
    ASSERT_TRUE(listed->has_value());
    EXPECT_TRUE((*listed)->empty());
    platform->listGate.release(); // the late answer changes nothing
    EXPECT_TRUE((*listed)->empty());
}

TEST_F(PrinterServiceTest, PrintReceiptNeedsAnEnabledPrinter)
{
    // Two cases must give the same answer: nothing saved, and a printer saved with its switch off.
    for (const auto& saved : {std::optional<PrinterConfig>(), std::optional(PrinterConfig{"F", "f", "usb", false})}) {
        ds->clear();
        if (saved)
            ds->save(*saved);
        auto r = startTask(service()->printReceipt("%PDF"));
        ASSERT_TRUE(r->has_value());
        EXPECT_EQ(**r, Result<bool>(fail(Failure::local(QStringLiteral("No printer configured")))));
    }
    // Both refusals happen before the platform is asked to print.
    EXPECT_TRUE(platform->directJobs.empty());
}

TEST_F(PrinterServiceTest, PrintReceiptSendsAnA4ReceiptJobAndReportsTheOutcome)
{
    ds->save(PrinterConfig{"Front", "front", "usb", true});
    auto s = service();
    auto ok = startTask(s->printReceipt("%PDF-a"));
    ASSERT_TRUE(ok->has_value());
    EXPECT_EQ(**ok, Result<bool>(true));
    ASSERT_EQ(platform->directJobs.size(), 1u);
    const auto& job = platform->directJobs[0];
    EXPECT_EQ(job.printer.id, "front");
    EXPECT_EQ(job.job.documentName, "Receipt");
    EXPECT_EQ(job.job.page, PageFormat::of(PaperFormat::a4));
    EXPECT_FALSE(job.job.fixedLayout);
    EXPECT_EQ(job.job.pdf, "%PDF-a");

    // Unlike in listing, the platform's failure is passed on with its own message.
    platform->directAnswer = fail(Failure::local(QStringLiteral("queue stopped")));
    auto failed = startTask(s->printReceipt("%PDF-a"));
    EXPECT_EQ(**failed, Result<bool>(fail(Failure::local(QStringLiteral("queue stopped")))));
}

TEST_F(PrinterServiceTest, PrintReceiptWithoutAnAnswerInTenSecondsFailsWithoutAMessage)
{
    ds->save(PrinterConfig{"Front", "front", "usb", true});
    platform->printGate.hold();
    auto s = service();
    auto r = startTask(s->printReceipt("%PDF"));
    time->advance(9999);
    EXPECT_FALSE(r->has_value());
    time->advance(1);
    ASSERT_TRUE(r->has_value());
    // A timeout at 9999 + 1 = 10000 ms gives the value false, not a Failure, so a caller that
    // checks only for an error would take it for a finished print.
    EXPECT_EQ(**r, Result<bool>(false));
    platform->printGate.release();
    EXPECT_EQ(**r, Result<bool>(false));
}

TEST_F(PrinterServiceTest, TestPrintIgnoresTheSwitchAndFallsBackToTheDialog)
{
    auto none = startTask(service()->testPrint());
    EXPECT_EQ(**none, Result<bool>(fail(Failure::local(QStringLiteral("No printer configured")))));

    // With the switch off, printReceipt() would refuse this config; testPrint() needs just a saved
    // printer.
    ds->save(PrinterConfig{"Front", "front", "usb", false});
    auto s = service();
    auto direct = startTask(s->testPrint());
    ASSERT_TRUE(direct->has_value());
    EXPECT_EQ(**direct, Result<bool>(true));
    ASSERT_EQ(platform->directJobs.size(), 1u);
    const QByteArray page = platform->directJobs[0].job.pdf;
    const QString text = tavrin::testing::pdfText(page);
    for (const char* expected : {"Test Print", "Printer: Front", "Connection: usb", "2026-01-15T", "If you see this, printing works!"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // At 72 points to the inch, 80 mm is 80 / 25.4 * 72 = 226.77 pt and 120 mm is 340.16 pt. The
    // page is therefore 80 by 120 mm, with about 0.2 mm of tolerance.
    EXPECT_NEAR(testing::pdfPageWidthPt(page), 226.77, 0.6);
    EXPECT_NEAR(tavrin::testing::pdfPageHeightPt(page), 340.16, 0.6);
    tavrin::testing::saveArtifact(page, "printer_test_page");

    // A direct answer of false sends the page on to the dialog, and the dialog's answer then
    // becomes the result.
    platform->directAnswer = false;
    platform->dialogPrints = false;
    auto viaDialog = startTask(s->testPrint());
    EXPECT_EQ(**viaDialog, Result<bool>(false));
    ASSERT_EQ(platform->dialogJobs.size(), 1u);
    // The dialog gets the same bytes as the direct attempt just before it, which is the last entry
    // in directJobs.
    EXPECT_EQ(platform->dialogJobs[0].pdf, platform->directJobs.back().job.pdf);
    EXPECT_EQ(platform->dialogJobs[0].documentName, "Receipt");
    platform->dialogPrints = true;
    auto printed = startTask(s->testPrint());
    EXPECT_EQ(**printed, Result<bool>(true));
}

} // namespace
} // namespace tavrin::printing
