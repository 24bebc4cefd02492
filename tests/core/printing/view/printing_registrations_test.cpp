/*
 * Checks how registerPrinting() connects the print services, the settings and the platform, by
 * taking services from a locator and following their jobs to a recording platform. PrintingLocator
 * first supplies the preferences, clock and timers, then registers printing, then swaps the
 * platform. One test prints with a saved printer and needs no dialog; the other has none saved, so
 * its print waits until the picker is answered.
 */
#include "core/printing/printing_registrations.h"

#include "core/di/service_locator.h"
#include "core/printing/data/printer_config_datasource.h"
#include "core/printing/data/thermal_print_service.h"
#include "core/printing/data/thermal_printer_service.h"
#include "core/printing/view/printer_picker_dialog.h"
#include "core/printing/view/printing_widgets.h"
#include "core/storage/preference_store.h"
#include "printing_view_fixture.h"
#include "support/fake_time.h"
#include "support/recording_printing.h"
#include "support/start_task.h"

#include <gtest/gtest.h>

namespace tavrin::printing {
namespace {

using tavrin::testing::FakeTime;
using tavrin::testing::RecordingPrinting;
using tavrin::testing::settle;
using tavrin::testing::startTask;

// The rows printing takes from the rest of the app, and the platform replaced by a recording one.
struct PrintingLocator {
    ServiceLocator sl;
    std::shared_ptr<FakeTime> time = std::make_shared<FakeTime>();
    std::shared_ptr<InMemoryPreferenceStore> store = std::make_shared<InMemoryPreferenceStore>();
    std::shared_ptr<RecordingPrinting> platform = std::make_shared<RecordingPrinting>();
    PrintingLocator()
    {
        sl.registerSingleton<PreferenceStore>(store);
        // One FakeTime serves as both the clock and the timer factory, so the two cannot drift
        // apart.
        sl.registerSingleton<Clock>(time);
        sl.registerSingleton<TimerFactory>(time);
        registerPrinting(sl);
        // Comes after registerPrinting(), since it replaces the platform for rows that are already
        // there, and before any test asks for a service.
        sl.overrideForTest<PlatformPrinting>(platform);
    }
};

TEST(PrintingRegistrations, BothServicesPrintOnTheSavedPrinterOfTheLocatorsSettings)
{
    PrintingLocator l;
    l.sl.get<PrinterConfigDatasource>()->save(PrinterConfig{"Front", "front", "system", true});
    // Reads through a second datasource on the same store, so a value merely held inside the
    // locator's own instance would not pass.
    EXPECT_EQ(PrinterConfigDatasource(l.store).load()->url, "front") << "the settings are the app's preferences";

    // A plain QObject will do as the asking screen, because with a saved printer no dialog has to
    // be placed over it.
    QObject screen;
    auto orders = startTask(l.sl.get<ThermalPrintServiceContract>()->printPdfBytes(
        "%PDF-orders", PrintContext{&screen, {}}, QStringLiteral("Select a printer...")));
    // There is no settle() before this check, so the print has to finish within the call. The
    // outer optional says whether the task is done; the value inside is the service's answer.
    ASSERT_TRUE(orders->has_value());
    EXPECT_EQ(**orders, PrintOutcome::printed);

    auto till = startTask(l.sl.get<ThermalPrinterServiceContract>()->printReceipt("%PDF-till"));
    ASSERT_TRUE(till->has_value());
    EXPECT_EQ(**till, Result<bool>(true));

    ASSERT_EQ(l.platform->directJobs.size(), 2u);
    EXPECT_EQ(l.platform->directJobs[0].printer.id, "front");
    EXPECT_EQ(l.platform->directJobs[0].job.pdf, "%PDF-orders");
    EXPECT_EQ(l.platform->directJobs[1].printer.id, "front");
    EXPECT_EQ(l.platform->directJobs[1].job.pdf, "%PDF-till");
    EXPECT_EQ(l.sl.get<ThermalPrintServiceContract>(), l.sl.get<ThermalPrintServiceContract>()) << "one instance";
}

TEST(PrintingRegistrations, WithNothingSavedTheOrdersPrintOpensThePickerOverTheScreenAndSavesTheChoice)
{
    PrintingLocator l;
    l.platform->printers = std::vector<PlatformPrinter>{{"k", "Kitchen", std::nullopt, std::nullopt, true, true}};
    testing::PrintingWindow w(1280);
    auto printed = startTask(l.sl.get<ThermalPrintServiceContract>()->printPdfBytes(
        "%PDF", PrintContext{&w.window, {}}, QStringLiteral("Select a printer...")));
    // The picker has to be on the window before findChild() can see it.
    settle();
    auto* picker = w.window.findChild<PrinterPickerContent*>();
    ASSERT_NE(picker, nullptr) << "the registered service shows the kit's picker over the screen that asked";
    ASSERT_EQ(picker->entries().size(), 1u);
    // The print is still waiting at this point; the click gives it a printer, and the settle()
    // after it lets the task run to its end.
    picker->entries()[0]->click();
    settle();
    ASSERT_TRUE(printed->has_value());
    EXPECT_EQ(**printed, PrintOutcome::printed);
    // The choice is also stored, so load() now returns the printer that was clicked.
    EXPECT_EQ(l.sl.get<PrinterConfigDatasource>()->load()->url, "k");
    ASSERT_EQ(l.platform->directJobs.size(), 1u);
    EXPECT_EQ(l.platform->directJobs[0].printer.id, "k");
}

} // namespace
} // namespace tavrin::printing
