/*
 * Draws the printer settings dialog, the printer edit form and the printer picker once for each
 * look that looks() returns, and hands each window to an ArtifactWriter. Every picture takes the
 * same path: build a window for the look, fill a Scene or a printer list, open the dialog, settle,
 * capture. The tests make no assertions of their own about what the pictures show. Window, data
 * and dialog are built anew for every picture, so nothing set up for one is reused by the next.
 */
#include "core/printing/view/printer_config_modal.h"
#include "core/printing/view/printer_edit_form.h"
#include "core/printing/view/printer_picker_dialog.h"

#include "core/utils/layout/app_tokens.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "printing_view_fixture.h"
#include "support/artifact_writer.h"
#include "support/fake_time.h"
#include "support/recording_printing.h"
#include "support/start_task.h"

#include <gtest/gtest.h>

namespace tavrin::printing {
namespace {

using tavrin::testing::ArtifactWriter;
using tavrin::testing::Look;
using tavrin::testing::RecordingPrinterService;
using tavrin::testing::settle;
using testing::PrintingWindow;

// What stands behind one picture: settings in memory and a recording printer service. Members are
// initialised in declaration order, so store has to stay above ds, whose initialiser uses it.
struct Scene {
    std::shared_ptr<InMemoryPreferenceStore> store = std::make_shared<InMemoryPreferenceStore>();
    std::shared_ptr<PrinterConfigDatasource> ds = std::make_shared<PrinterConfigDatasource>(store);
    std::shared_ptr<RecordingPrinterService> service = std::make_shared<RecordingPrinterService>();
    std::shared_ptr<tavrin::testing::FakeTime> time = std::make_shared<tavrin::testing::FakeTime>();

    void withPrinters(bool arabic)
    {
        service->printers = {DiscoveredPrinter{"front", "EPSON TM-T20III", "system"},
                             DiscoveredPrinter{"office", "HP LaserJet Pro M404", "system"},
                             DiscoveredPrinter{"192.168.1.40", "Network Printer (192.168.1.40)", "network"}};
        // The name comes first here and the id second, the reverse of DiscoveredPrinter above;
        // both are strings, so swapping them would still compile.
        service->saved = PrinterConfig{"EPSON TM-T20III", "front", "system", true};
        ds->setAlias("front", arabic ? QStringLiteral("كاشير ١") : QStringLiteral("Counter 1"));
        ds->setPapers("front", {PaperFormat::receipt80mm});
        // Two papers here, one for "front" and none for the network printer, so the dialog has all
        // three cases to draw.
        ds->setPapers("office", {PaperFormat::a4, PaperFormat::a5});
        ds->bindLocation("KIT", arabic ? QStringLiteral("المطبخ") : QStringLiteral("Kitchen"),
                         PrinterRef{"192.168.1.40", "Network Printer (192.168.1.40)", "network"});
        ds->bindLocation("BAR", arabic ? QStringLiteral("ركن القهوة") : QStringLiteral("Coffee bar"),
                         PrinterRef{"office", "HP LaserJet Pro M404", "system"});
    }
};

class PrintingPictures : public ::testing::Test {};

TEST_F(PrintingPictures, PrinterSettingsDialog)
{
    // The writers live outside the loop, so each gathers its picture from every look. Their
    // heights match those of the windows built below and have to change together with them.
    ArtifactWriter overview(QStringLiteral("printer_settings"), tavrin::testing::atHeight(900));
    ArtifactWriter empty(QStringLiteral("printer_settings_not_connected"), tavrin::testing::atHeight(760));
    ArtifactWriter choose(QStringLiteral("printer_settings_choose"), tavrin::testing::atHeight(760));
    for (const Look& look : tavrin::testing::looks()) {
        {
            // Each block closes its window before the next one opens, because a PrintingWindow
            // sets the locale shared by the whole process and puts English back when it is
            // destroyed.
            PrintingWindow w(look.width, look.dark, look.lang, 900, true);
            Scene s;
            s.withPrinters(look.arabic());
            // The answer has to be in place before testPrint() runs, so that the picture is taken
            // after a test print that failed.
            s.service->testAnswer = fail(Failure::local(look.arabic() ? QStringLiteral("نفد الورق من الطابعة")
                                                                             : QStringLiteral("The printer is out of paper")));
            PrinterConfigModal* m = nullptr;
            PrinterConfigModal::present(&w.window, s.ds, s.service, s.time, &m);
            settle();
            m->testPrint();
            settle();
            overview.capture(w.window, look);
        }
        {
            PrintingWindow w(look.width, look.dark, look.lang, 760, true);
            // No withPrinters() call: the dialog opens on an empty store and a service with
            // nothing seeded.
            Scene s;
            PrinterConfigModal::present(&w.window, s.ds, s.service, s.time);
            settle();
            empty.capture(w.window, look);
        }
        {
            PrintingWindow w(look.width, look.dark, look.lang, 760, true);
            Scene s;
            s.withPrinters(look.arabic());
            PrinterConfigModal* m = nullptr;
            PrinterConfigModal::present(&w.window, s.ds, s.service, s.time, &m);
            settle();
            m->openChooser();
            m->toggleIpField();
            // Only three of the four parts of an address, so addManualIp() is called with
            // incomplete input.
            m->ipText().setText(QStringLiteral("192.168.1"));
            m->addManualIp();
            settle();
            choose.capture(w.window, look);
        }
    }
}

TEST_F(PrintingPictures, PrinterEditForm)
{
    ArtifactWriter writer(QStringLiteral("printer_edit_form"), tavrin::testing::atHeight(640));
    for (const Look& look : tavrin::testing::looks()) {
        PrintingWindow w(look.width, look.dark, look.lang, 640, true);
        Scene s;
        s.ds->setAlias("front", look.arabic() ? QStringLiteral("كاشير ١") : QStringLiteral("Counter 1"));
        s.ds->setPapers("front", {PaperFormat::receipt80mm});
        s.ds->setRollWidth("front", RollWidth::mm58);
        // Nothing answers the form, so it is still open when captured. The started task is held in
        // a local until the end of the pass.
        auto edited = tavrin::testing::startTask(editPrinter(&w.window, s.ds, "front", "EPSON TM-T20III"));
        settle();
        writer.capture(w.window, look);
    }
}

TEST_F(PrintingPictures, PrinterPicker)
{
    ArtifactWriter writer(QStringLiteral("printer_picker"), tavrin::testing::atHeight(640));
    // The rows vary the two optional texts: both given, only the first, and neither.
    const std::vector<PlatformPrinter> printers{
        {"office", "HP LaserJet Pro M404", QStringLiteral("HP LaserJet Pro M404dn"), QStringLiteral("Back office"), false, true},
        {"front", "EPSON TM-T20III", QStringLiteral("Epson TM-T20III Receipt"), std::nullopt, true, true},
        {"kitchen", "Kitchen", std::nullopt, std::nullopt, false, true}};
    for (const Look& look : tavrin::testing::looks()) {
        PrintingWindow w(look.width, look.dark, look.lang, 640, true);
        const QString title = look.arabic() ? QStringLiteral("اختر طابعة...") : QStringLiteral("Select a printer...");
        // Gives a name of its own to "kitchen" alone; the empty result leaves the other two
        // without an alias. The lambda holds look by reference, which lasts as long as the loop
        // pass that shows the dialog.
        const PrinterNameOf alias = [&](const PlatformPrinter& p) -> std::optional<QString> {
            if (p.id == "kitchen")
                return look.arabic() ? QStringLiteral("طابعة المطبخ") : QStringLiteral("Kitchen tickets");
            return std::nullopt;
        };
        auto picked = tavrin::testing::startTask(showPrinterPickerDialog(&w.window, printers, title, std::nullopt, alias));
        settle();
        writer.capture(w.window, look);
    }
}

} // namespace
} // namespace tavrin::printing
