/*
 * Drives the printer configuration dialog, its edit form and the printer picker in a test window,
 * with a recording printer service and a clock moved by hand. A test sets up saved data, listed
 * printers and gates, opens the dialog, presses widgets or calls methods, and lets settle() run
 * pending work before it reads state() or the visible texts. The dialog takes the current printer
 * from the service, but aliases, papers and location bindings from the datasource, so a test has
 * to prepare the right one of the two. The form and the picker are also tested without the dialog.
 */
#include "core/printing/view/printer_config_modal.h"
#include "core/printing/view/printer_edit_form.h"
#include "core/printing/view/printer_picker_dialog.h"
#include "core/printing/view/printing_widgets.h"

#include "core/di/service_locator.h"
#include "core/failures/failure_text.h"
#include "core/failures/local_failure.h"
#include "core/printing/view/printing_kit_binding.h"
#include "core/time/clock.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "printing_view_fixture.h"
#include "support/fake_time.h"
#include "support/recording_printing.h"
#include "support/start_task.h"
#include "support/wait.h"
#include "support/warning_capture.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace tavrin::printing {
namespace {

using tavrin::testing::FakeTime;
using tavrin::testing::RecordingPrinterService;
using tavrin::testing::settle;
using testing::PrintingWindow;
using testing::shows;

// The arguments are url first, then name. Inside this namespace the function hides the C library's
// system().
DiscoveredPrinter system(const QString& url, const QString& name) { return DiscoveredPrinter{url, name, "system"}; }

// modal and route are plain pointers filled in by open() and own nothing. The window is declared
// after the fakes, so it is destroyed before the fixture lets go of them.
class PrinterDialogTest : public ::testing::Test {
protected:
    std::shared_ptr<InMemoryPreferenceStore> store = std::make_shared<InMemoryPreferenceStore>();
    std::shared_ptr<PrinterConfigDatasource> ds = std::make_shared<PrinterConfigDatasource>(store);
    std::shared_ptr<RecordingPrinterService> service = std::make_shared<RecordingPrinterService>();
    std::shared_ptr<FakeTime> time = std::make_shared<FakeTime>();
    std::unique_ptr<PrintingWindow> w = std::make_unique<PrintingWindow>(1280);
    PrinterConfigModal* modal = nullptr;
    ui::ModalRoute* route = nullptr;

    // Discovery starts with the dialog and is done when settle() returns, unless a test holds
    // listGate; then the dialog comes back still loading.
    PrinterConfigModal& open()
    {
        route = PrinterConfigModal::present(&w->window, ds, service, time, &modal);
        settle();
        return *modal;
    }
    // The first settle() lets the old dialog finish closing before a new one is presented. Service
    // and datasource stay the same, so the new dialog shows what the old one saved. Afterwards use
    // modal, since a reference from the earlier open() belongs to the popped dialog.
    void reopen()
    {
        if (auto* nav = ui::ModalNavigator::of(&w->window); nav && nav->canPop())
            nav->pop();
        settle();
        open();
    }
};

TEST_F(PrinterDialogTest, NothingFoundAndNothingSavedOpensTheIpRow)
{
    PrinterConfigModal& m = open();
    EXPECT_FALSE(m.state().loading);
    EXPECT_TRUE(shows(&m, "Not connected"));
    EXPECT_TRUE(shows(&m, "Select a printer..."));
    m.openChooser();
    EXPECT_TRUE(shows(&m, "No printers detected"));
    // With nothing listed and nothing saved, the address field opens by itself. The next test has
    // printers to choose from and ends with the field hidden.
    EXPECT_TRUE(m.state().showIpField);
    EXPECT_TRUE(m.ipInput()->isVisibleTo(&m));
}

TEST_F(PrinterDialogTest, ShowsSkeletonsWhileDiscoveringAndTheSavedPrinterLastWhenNotFound)
{
    service->listGate.hold();
    // The second "a" is dropped and the first name for that url wins. The saved "gone" is not
    // among the results, so it is appended, giving three lines: a, b, gone.
    service->printers = {system("a", "Alpha"), system("b", "Bravo"), system("a", "Alpha again")};
    service->saved = PrinterConfig{"Gone", "gone", "usb", false};
    PrinterConfigModal& m = open();
    EXPECT_TRUE(m.state().loading);
    m.openChooser();
    EXPECT_TRUE(shows(&m, "Searching for printers..."));
    service->listGate.release();
    settle();
    ASSERT_FALSE(m.state().loading);
    const auto tiles = m.discoveryTiles();
    ASSERT_EQ(tiles.size(), 3u) << "one line per url, the saved printer appended";
    EXPECT_EQ(m.printerOf(tiles[0])->url, "a");
    EXPECT_EQ(m.printerOf(tiles[0])->name, "Alpha");
    // PrinterConfig starts with name and url, DiscoveredPrinter with url and name. Swapped
    // arguments still compile, so check the order when adding cases.
    EXPECT_EQ(m.printerOf(tiles[2]), (DiscoveredPrinter{"gone", "Gone", "usb"}));
    EXPECT_TRUE(tiles[2]->highlighted());
    EXPECT_FALSE(tiles[0]->highlighted());
    // The switch follows the saved config, whose last field is false, and not the true that a
    // first choice gets.
    EXPECT_FALSE(m.state().autoPrint);
    EXPECT_FALSE(m.state().showIpField);
}

TEST_F(PrinterDialogTest, ChoosingATileSavesItWithTheSwitchAndReturnsToTheOverview)
{
    service->printers = {system("a", "Alpha")};
    // The alias is kept by url in the datasource, so it can be set before the printer has been
    // discovered.
    ds->setAlias("a", "Counter 1");
    PrinterConfigModal& m = open();
    m.openChooser();
    ASSERT_EQ(m.discoveryTiles().size(), 1u);
    EXPECT_EQ(m.discoveryTiles()[0]->title(), "Counter 1");
    m.discoveryTiles()[0]->click();
    settle();
    EXPECT_FALSE(m.state().choosing);
    ASSERT_EQ(service->saves.size(), 1u);
    // The config keeps the printer's own name "Alpha"; the alias is for display alone. With
    // nothing saved before, the switch starts as true.
    EXPECT_EQ(service->saves[0], (PrinterConfig{"Alpha", "a", "system", true}));
    EXPECT_TRUE(shows(&m, "Counter 1"));
    EXPECT_TRUE(shows(&m, "Alpha · System"));
}

TEST_F(PrinterDialogTest, ManualAddressesAreCheckedBeforeAnythingIsSaved)
{
    const std::vector<std::pair<const char*, bool>> cases{
        {"192.168.1.100", true}, {"0.0.0.0", true},     {" 10.0.0.1 ", true}, {"192.168.1.256", false},
        {"192.168.01.1", false}, {"192.168.1", false}, {"1.2.3.4.5", false}, {"", false}};
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(PrinterConfigModal::isValidIpv4(QString::fromLatin1(text)), valid) << text;

    PrinterConfigModal& m = open();
    m.openChooser();
    m.ipText().setText("192.168.1.256");
    m.addManualIp();
    EXPECT_EQ(m.state().ipError, "Invalid IP address");
    EXPECT_TRUE(shows(&m, "Invalid IP address"));
    // The check comes before the save, so a bad address leaves the service untouched.
    EXPECT_TRUE(service->saves.empty());
}

TEST_F(PrinterDialogTest, AnAddressAlreadyListedIsSelectedWithoutASecondLine)
{
    service->printers = {DiscoveredPrinter{"10.0.0.7", "Kitchen", "system"}};
    PrinterConfigModal& m = open();
    m.openChooser();
    m.ipText().setText("10.0.0.7");
    m.addManualIp();
    settle();
    EXPECT_EQ(m.state().discovered.size(), 1u);
    ASSERT_EQ(service->saves.size(), 1u);
    // The saved config is the one built from the typed address, with its generated name and the
    // kind "network", even though the matching line is called "Kitchen" and is a system printer.
    EXPECT_EQ(service->saves[0], (PrinterConfig{"Network Printer (10.0.0.7)", "10.0.0.7", "network", true}));
    EXPECT_EQ(m.state().selected->url, "10.0.0.7");
    EXPECT_FALSE(m.state().showIpField);
    EXPECT_TRUE(m.ipText().text().isEmpty());
    m.openChooser();
    ASSERT_EQ(m.discoveryTiles().size(), 1u);
    EXPECT_TRUE(m.discoveryTiles()[0]->highlighted());
}

TEST_F(PrinterDialogTest, TheIpFieldTakesDigitsAndDotsOnlyAndAddIpWaitsForText)
{
    PrinterConfigModal& m = open();
    m.openChooser();
    EXPECT_FALSE(m.addIpButton()->isEnabled());
    QLineEdit* edit = m.ipInput()->lineEdit();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // Typed characters other than digits and dots are dropped one by one: from "1a9 2.x1" the a,
    // the blank and the x go, leaving "192.1".
    QTest::keyClicks(edit, "1a9 2.x1");
    settle();
    EXPECT_EQ(m.ipText().text(), "192.1");
    EXPECT_TRUE(m.addIpButton()->isEnabled());
    // Text made of blanks alone counts as empty, so the button is disabled again.
    m.ipText().setText("   ");
    EXPECT_FALSE(m.addIpButton()->isEnabled());
}

TEST_F(PrinterDialogTest, TheSwitchSavesAtOnceAndTheNextOpeningShowsIt)
{
    service->printers = {system("a", "Alpha")};
    service->saved = PrinterConfig{"Alpha", "a", "system", true};
    PrinterConfigModal& m = open();
    ASSERT_NE(m.autoPrintSwitch(), nullptr);
    EXPECT_TRUE(m.autoPrintSwitch()->isChecked());
    m.autoPrintSwitch()->click();
    settle();
    ASSERT_FALSE(service->saves.empty());
    // The switch saves the whole config again with just its last field changed; there is no
    // separate confirm step.
    EXPECT_EQ(service->saves.back(), (PrinterConfig{"Alpha", "a", "system", false}));
    reopen();
    ASSERT_NE(modal->autoPrintSwitch(), nullptr);
    EXPECT_FALSE(modal->autoPrintSwitch()->isChecked());
}

TEST_F(PrinterDialogTest, TestPrintShowsItsOutcomeThenReturnsToIdle)
{
    service->printers = {system("a", "Alpha")};
    service->saved = PrinterConfig{"Alpha", "a", "system", true};
    // Holding the gate keeps the test print running, so the busy state can be seen before the
    // outcome arrives.
    service->testGate.hold();
    PrinterConfigModal& m = open();
    m.testButton()->click();
    settle();
    EXPECT_EQ(m.state().testStatus, TestPrintStatus::printing);
    EXPECT_FALSE(m.testButton()->isEnabled());
    EXPECT_TRUE(m.testButton()->isBusy());
    m.testButton()->click(); // cannot be pressed while printing
    EXPECT_EQ(service->tests, 1);
    service->testGate.release();
    settle();
    EXPECT_EQ(m.state().testStatus, TestPrintStatus::success);
    EXPECT_EQ(m.testButton()->accessibleName(), "Done!");
    // Success stays for 2000 ms: still there at 1999, idle one millisecond later.
    time->advance(1999);
    EXPECT_EQ(m.state().testStatus, TestPrintStatus::success);
    time->advance(1);
    EXPECT_EQ(m.state().testStatus, TestPrintStatus::idle);
    EXPECT_EQ(m.testButton()->accessibleName(), "Test Print");

    // The printer service's own words show as it gave them; any other failure shows its message,
    // never its record (that goes to the log); a page the printer refused says "Print failed".
    const std::vector<std::pair<std::optional<Failure>, QString>> failures{
        {Failure::local("Paper out"), "Paper out"},
        {Failure::undecodable("spooler answer cut short"), "Something Went Wrong!"},
        {std::nullopt, "Print failed"}};
    for (const auto& [failure, shown] : failures) {
        SCOPED_TRACE(shown.toStdString());
        service->testAnswer = failure ? Result<bool>(fail(*failure)) : Result<bool>(false);
        // A new capture in each round keeps a line logged in an earlier round from satisfying this
        // round's check.
        const tavrin::testing::WarningCapture log;
        m.testButton()->click();
        settle();
        if (failure) {
            // For a local failure the cause is the very text on show, so its absence can be
            // checked just for the other kinds.
            if (!isLocalFailure(*failure)) {
                EXPECT_FALSE(shows(&m, failure->exception.cause()));
            }
            // Both kinds of failure are logged in full, including the one whose details the dialog
            // keeps back.
            EXPECT_FALSE(log.containing(failureText(*failure)).isEmpty()) << log.all().toStdString();
        }
        EXPECT_EQ(m.state().testStatus, TestPrintStatus::failed);
        EXPECT_EQ(m.testButton()->accessibleName(), "Failed");
        EXPECT_TRUE(shows(&m, shown));
        // A failure stays for 4000 ms, twice as long as a success, and its message goes away
        // together with the status.
        time->advance(3999);
        EXPECT_TRUE(shows(&m, shown));
        time->advance(1);
        EXPECT_EQ(m.state().testStatus, TestPrintStatus::idle);
        EXPECT_FALSE(shows(&m, shown));
    }
}

TEST_F(PrinterDialogTest, AFailedTestPrintSaysTheFailuresMessageInArabic)
{
    // Replace the window before open(), because the dialog is presented on the window that w holds
    // at that moment.
    w = std::make_unique<PrintingWindow>(1280, false, "ar");
    service->printers = {system("a", "Alpha")};
    service->saved = PrinterConfig{"Alpha", "a", "system", true};
    service->testAnswer = Result<bool>(fail(Failure::undecodable("spooler answer cut short")));
    PrinterConfigModal& m = open();
    m.testButton()->click();
    settle();
    ASSERT_EQ(m.state().testStatus, TestPrintStatus::failed);
    EXPECT_TRUE(shows(&m, QStringLiteral("حدث خطأ ما !!")));
    EXPECT_FALSE(shows(&m, "spooler answer cut short"));
}

TEST_F(PrinterDialogTest, ASecondPressDropsThePendingReturnOfTheFirst)
{
    service->printers = {system("a", "Alpha")};
    service->saved = PrinterConfig{"Alpha", "a", "system", true};
    PrinterConfigModal& m = open();
    m.testButton()->click(); // success at once
    settle();
    // This leaves 500 ms of the first press's 2000 ms. If its timer survived the second press, it
    // would clear the new failure too early.
    time->advance(1500);
    service->testAnswer = fail(Failure::local(QStringLiteral("Jammed")));
    m.testButton()->click();
    settle();
    EXPECT_EQ(m.state().testStatus, TestPrintStatus::failed);
    time->advance(600); // the first press's 2 s have passed
    EXPECT_EQ(m.state().testStatus, TestPrintStatus::failed);
    EXPECT_EQ(m.state().testError, "Jammed");
    // The 4000 ms count from the second press: 600 + 3400.
    time->advance(3400);
    EXPECT_EQ(m.state().testStatus, TestPrintStatus::idle);
}

TEST_F(PrinterDialogTest, ClearShowsNotConnectedAndTheNextChoiceAutoPrints)
{
    service->printers = {system("a", "Alpha"), system("b", "Bravo")};
    service->saved = PrinterConfig{"Alpha", "a", "system", false};
    // The test print must still be running when the printer is cleared, so that its answer arrives
    // late.
    service->testGate.hold();
    PrinterConfigModal& m = open();
    m.testButton()->click();
    settle();
    m.clearPrinter();
    EXPECT_EQ(service->clears, 1);
    EXPECT_TRUE(shows(&m, "Not connected"));
    EXPECT_EQ(m.state().testStatus, TestPrintStatus::idle);
    // A failure is used because it would be visible if the dialog still accepted the answer.
    service->testAnswer = fail(Failure::local(QStringLiteral("late")));
    service->testGate.release(); // the cleared printer's test print changes nothing
    settle();
    EXPECT_EQ(m.state().testStatus, TestPrintStatus::idle);
    // Clearing forgets the chosen printer but keeps the discovered list, so the next choice needs
    // no new search.
    EXPECT_EQ(m.state().discovered.size(), 2u);
    m.openChooser();
    m.discoveryTiles()[1]->click();
    settle();
    // The cleared config had its switch off, yet the new choice is saved with true: clearing also
    // resets the switch.
    EXPECT_EQ(service->saves.back(), (PrinterConfig{"Bravo", "b", "system", true}));
}

TEST_F(PrinterDialogTest, LocationPrintersAreSortedByNameAndCanBeRemoved)
{
    // A binding takes a location code, an optional location name and the printer. The code is the
    // key for lookup, as locationPrinter("B") shows below.
    ds->bindLocation("K", QString("kitchen"), PrinterRef{"k", "Kitchen printer", "network"});
    ds->bindLocation("B", QString("Bar"), PrinterRef{"b", "Bar printer", "system"});
    ds->bindLocation("Z", std::nullopt, PrinterRef{"z", "Zed", "usb"});
    ds->setAlias("b", "Bar counter");
    ds->setPapers("k", {PaperFormat::a4, PaperFormat::receipt80mm});
    PrinterConfigModal& m = open();
    std::vector<PrinterRow*> rows;
    // The dialog may hold other rows too; a visible row with a remove button is taken as a
    // location row.
    for (auto* r : m.findChildren<PrinterRow*>())
        if (r->isVisibleTo(&m) && r->removeButton())
            rows.push_back(r);
    // findChildren() follows the object tree, which need not match the layout, so the rows are put
    // in the order seen on screen.
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y(); });
    ASSERT_EQ(rows.size(), 3u);
    // No name counts as empty text: it sorts first and shows its code.
    EXPECT_EQ(rows[0]->spec().title, "Z");
    EXPECT_EQ(rows[1]->spec().title, "Bar");
    // The caption prefers the printer's alias; the kitchen printer has none and shows the name
    // stored in its binding.
    EXPECT_EQ(rows[1]->spec().caption, "Bar counter");
    EXPECT_EQ(rows[2]->spec().title, "kitchen");
    EXPECT_EQ(rows[2]->spec().caption, "Kitchen printer");
    EXPECT_EQ(rows[2]->spec().papers, (std::vector<PaperFormat>{PaperFormat::a4, PaperFormat::receipt80mm}));
    ASSERT_NE(rows[2]->paperChip(), nullptr);
    EXPECT_TRUE(shows(&m, "A4 · 80mm roll"));
    EXPECT_TRUE(shows(&m, "3"));
    rows[1]->removeButton()->click();
    settle();
    EXPECT_FALSE(ds->locationPrinter("B").has_value());
    EXPECT_EQ(m.state().locations.size(), 2u);
    EXPECT_TRUE(shows(&m, "2"));
}

TEST_F(PrinterDialogTest, TheSettingsEntriesShowTheSavedPrinterAndOpenTheDialog)
{
    ServiceLocator locator;
    locator.registerSingleton<PrinterConfigDatasource>(ds);
    locator.registerSingleton<ThermalPrinterServiceContract>(service);
    locator.registerSingleton<TimerFactory>(time);
    // This object sets how long the bindings live: the entries answer until it is destroyed.
    auto owner = std::make_unique<QObject>();
    bindPrintingToKit(w->env, locator, owner.get());
    // This label reads the datasource, not the service's saved field, which is why the test saves
    // through ds.
    EXPECT_EQ(w->env.configuredPrinterLabel(), std::nullopt);
    ds->save(PrinterConfig{"EPSON", "front", "system", true});
    ds->setAlias("front", "Counter 1");
    EXPECT_EQ(w->env.configuredPrinterLabel(), "Counter 1");
    std::optional<QString> loaded;
    w->env.loadPrinterName([&](std::optional<QString> name) { loaded = name; });
    // The callback has already run when loadPrinterName() returns, so no settle() is needed here.
    EXPECT_EQ(loaded, "Counter 1");

    bool closed = false;
    w->env.openPrinterConfig(&w->window, [&] { closed = true; });
    settle();
    auto* opened = w->window.findChild<PrinterConfigModal*>();
    ASSERT_NE(opened, nullptr);
    // The callback reports the end of the dialog, not its opening, so it must stay silent until
    // the pop below.
    EXPECT_FALSE(closed);
    ui::ModalNavigator::of(&w->window)->pop();
    settle();
    EXPECT_TRUE(closed);

    owner.reset(); // the root is gone: the entries fall silent
    // The datasource still holds the EPSON config; the entry gives nothing because its owner is
    // gone.
    EXPECT_EQ(w->env.configuredPrinterLabel(), std::nullopt);
}

// --- the edit form

TEST(PrinterEditForm, OfferedPapers)
{
    using P = PaperFormat;
    // Two empty lists offer all four papers. Otherwise the two lists are joined and put in the
    // fixed order A4, A5, letter, 80 mm roll, so {80 mm, A5} comes back as A5, 80 mm.
    EXPECT_EQ(PrinterEditForm::offeredPapers({}, {}), (std::vector<P>{P::a4, P::a5, P::letter, P::receipt80mm}));
    EXPECT_EQ(PrinterEditForm::offeredPapers({P::a4}, {P::letter}), (std::vector<P>{P::a4, P::letter}));
    EXPECT_EQ(PrinterEditForm::offeredPapers({P::receipt80mm, P::a5}, {}), (std::vector<P>{P::a5, P::receipt80mm}));
}

// Adds nothing to the fixture; it gives the form's tests a suite name of their own.
class PrinterEditFormTest : public PrinterDialogTest {};

TEST_F(PrinterEditFormTest, APrinterWithoutSettingsOpensEmptyAndSavesWhatIsChosen)
{
    // The form is built here without a dialog around it, so its end can be seen only through the
    // closed signal.
    PrinterEditForm form(ui::themeOf(&w->window), ds, "ipp://a", "Alpha");
    EXPECT_TRUE(form.alias().text().isEmpty());
    EXPECT_TRUE(form.papers().empty());
    EXPECT_EQ(form.roll(), RollWidth::mm80);
    auto* on = qobject_cast<ui::AppStatusChip*>(form.rollChip(RollWidth::mm80));
    auto* off = qobject_cast<ui::AppStatusChip*>(form.rollChip(RollWidth::mm58));
    // qobject_cast gives null for another widget type; stopping here avoids a null dereference
    // below.
    ASSERT_TRUE(on && off);
    const ui::ColorScheme& cs = ui::themeOf(&w->window).scheme;
    EXPECT_EQ(on->toneColor(), cs.primary);
    EXPECT_EQ(off->toneColor(), cs.outline);

    // An empty value means that no signal has come yet, which a plain bool could not tell from
    // closed(false).
    std::optional<bool> closed;
    QObject::connect(&form, &PrinterEditForm::closed, [&](bool saved) { closed = saved; });
    form.alias().setText("  Counter 1 ");
    // The papers are chosen roll first and A4 second but are stored as A4, then roll: the order of
    // pressing does not matter. The alias is stored without its surrounding blanks.
    form.togglePaper(PaperFormat::receipt80mm);
    form.togglePaper(PaperFormat::a4);
    form.selectRoll(RollWidth::mm58);
    EXPECT_EQ(qobject_cast<ui::AppStatusChip*>(form.paperChip(PaperFormat::a4))->toneColor(), cs.primary);
    form.save();
    EXPECT_EQ(closed, true);
    EXPECT_EQ(ds->displayName("ipp://a", "Alpha"), "Counter 1");
    EXPECT_EQ(ds->papersFor("ipp://a"), (std::vector<PaperFormat>{PaperFormat::a4, PaperFormat::receipt80mm}));
    EXPECT_EQ(ds->rollWidth(QString("ipp://a")), RollWidth::mm58);
    form.save(); // closed already: nothing twice
    EXPECT_EQ(closed, true);
}

TEST_F(PrinterEditFormTest, ClearingTheNameAndEveryPaperRemovesThem)
{
    ds->setAlias("ipp://a", "Old");
    ds->setPapers("ipp://a", {PaperFormat::letter});
    ds->rememberSupportedPapers({"a4"});
    PrinterEditForm form(ui::themeOf(&w->window), ds, "ipp://a", "Alpha");
    EXPECT_EQ(form.alias().text(), "Old");
    // Letter is offered although only A4 is remembered as supported, because this printer already
    // has it chosen. Without that, the user could not turn it off.
    EXPECT_EQ(form.offered(), (std::vector<PaperFormat>{PaperFormat::a4, PaperFormat::letter}));
    form.alias().clear();
    form.togglePaper(PaperFormat::letter);
    form.save();
    // Saving an empty name removes the alias entry; it does not store an empty one.
    EXPECT_TRUE(ds->aliases().empty());
    EXPECT_TRUE(ds->papersFor("ipp://a").empty());
    // papersFor() would also return nothing for a stored empty list, so the raw stored value is
    // searched to prove that the printer's key is gone.
    EXPECT_FALSE(store->value(PrinterConfigDatasource::kPapers)->toString().contains("ipp://a"));
}

TEST_F(PrinterEditFormTest, CancelLeavesTheSettingsAndTheDialogUnchanged)
{
    ds->setAlias("ipp://a", "Old");
    service->saved = PrinterConfig{"Alpha", "ipp://a", "system", true};
    service->printers = {system("ipp://a", "Alpha")};
    PrinterConfigModal& m = open();
    int renders = 0;
    // Connected after open(), so the renders caused by opening are not counted.
    QObject::connect(&m, &PrinterConfigModal::rendered, [&] { ++renders; });
    // rename() opens the edit form and finishes once the form has closed, so the flag behind
    // renamed is checked after cancel().
    auto renamed = tavrin::testing::startTask(m.rename("Alpha", "ipp://a"));
    settle();
    // The form is looked up from the window, since it is shown as a dialog of its own.
    auto* form = w->window.findChild<PrinterEditForm*>();
    ASSERT_NE(form, nullptr);
    form->alias().setText("New");
    form->togglePaper(PaperFormat::a5);
    form->cancel();
    settle();
    ASSERT_TRUE(*renamed);
    EXPECT_EQ(renders, 0);
    EXPECT_EQ(ds->displayName("ipp://a", "Alpha"), "Old");
    EXPECT_TRUE(ds->papersFor("ipp://a").empty());
}

TEST_F(PrinterEditFormTest, SavingRebuildsTheRowsWithTheNewName)
{
    service->saved = PrinterConfig{"Alpha", "ipp://a", "system", true};
    service->printers = {system("ipp://a", "Alpha")};
    PrinterConfigModal& m = open();
    auto renamed = tavrin::testing::startTask(m.rename("Alpha", "ipp://a"));
    settle();
    auto* form = w->window.findChild<PrinterEditForm*>();
    ASSERT_NE(form, nullptr);
    form->alias().setText("Front desk");
    form->togglePaper(PaperFormat::a4);
    form->save();
    settle();
    ASSERT_TRUE(*renamed);
    // The open dialog already shows the new name and paper; it does not have to be reopened.
    EXPECT_TRUE(shows(&m, "Front desk"));
    EXPECT_TRUE(shows(&m, "A4"));
}

// --- the picker

PlatformPrinter printer(const QString& id, const QString& name, bool isDefault = false,
                        std::optional<QString> model = {}, std::optional<QString> location = {})
{
    // The last flag is fixed to true, so all printers built here count as available. Model and
    // location are both optional strings and easy to swap.
    return PlatformPrinter{id, name, model, location, isDefault, true};
}

TEST(PrinterPicker, DefaultFirstThenByNameWithoutCase)
{
    // Zulu comes first as the default. The others sort as alpha, Bravo, charlie; a comparison by
    // character code would put Bravo ahead of alpha.
    const auto sorted = sortedForPicker({printer("c", "charlie"), printer("b", "Bravo"), printer("z", "Zulu", true),
                                         printer("a", "alpha")});
    std::vector<QString> ids;
    for (const auto& p : sorted)
        ids.push_back(p.id);
    EXPECT_EQ(ids, (std::vector<QString>{"z", "a", "b", "c"}));
}

TEST(PrinterPicker, EntryLines)
{
    // The second line takes the first of these that applies: the real name if an alias replaced
    // it, the trimmed model, the location, the id. The cases below go through them in that order.
    const PrinterNameOf alias = [](const PlatformPrinter& p) -> std::optional<QString> {
        if (p.id == "a")
            return QString("Counter 1");
        return std::nullopt;
    };
    EXPECT_EQ(pickerLines(printer("a", "Alpha", false, QString("Zebra")), alias), (PickerLines{"Counter 1", "Alpha"}));
    EXPECT_EQ(pickerLines(printer("b", "Bravo", false, QString("  Zebra ZD421 "), QString("Back")), alias),
              (PickerLines{"Bravo", "Zebra ZD421"}));
    // A model of blanks counts as missing, so the location is used instead.
    EXPECT_EQ(pickerLines(printer("c", "Charlie", false, QString("  "), QString("Back office")), alias),
              (PickerLines{"Charlie", "Back office"}));
    EXPECT_EQ(pickerLines(printer("ipp://d", "Delta"), alias), (PickerLines{"Delta", "ipp://d"}));
    // The name lookup may be an empty function, so it must be tested before it is called.
    EXPECT_EQ(pickerLines(printer("e", "Echo"), {}), (PickerLines{"Echo", "e"}));
}

TEST(PrinterPicker, TappingAnEntryChoosesItAndClosingChoosesNothing)
{
    PrintingWindow w(1280);
    const std::vector<PlatformPrinter> printers{printer("b", "Bravo"), printer("a", "Alpha", true)};
    auto picked = tavrin::testing::startTask(showPrinterPickerDialog(&w.window, printers, "Select a printer..."));
    settle();
    auto* content = w.window.findChild<PrinterPickerContent*>();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->subtitle(), "Your choice is saved as the default printer");
    ASSERT_EQ(content->entries().size(), 2u);
    // The entries are sorted, not in the order passed in: Alpha was second but leads as the
    // default. Index 1 below is therefore Bravo.
    EXPECT_EQ(content->printerOf(content->entries()[0])->id, "a");
    EXPECT_TRUE(shows(content, "Default")) << testing::shownTexts(content).join(" | ").toStdString();
    content->entries()[1]->click();
    settle();
    ASSERT_TRUE(picked->has_value());
    EXPECT_EQ((*picked)->value().id, "b");

    auto closed = tavrin::testing::startTask(showPrinterPickerDialog(&w.window, printers, "Select a printer...",
                                                                     QString("Pick the kitchen printer")));
    settle();
    // The first dialog's content may still be a child of the window, so the visible one is
    // searched for. Starting from null lets the check below catch a search that found nothing.
    content = nullptr;
    for (auto* c : w.window.findChildren<PrinterPickerContent*>())
        if (c->isVisibleTo(&w.window))
            content = c;
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->subtitle(), "Pick the kitchen printer");
    content->closeButton()->click();
    settle();
    ASSERT_TRUE(closed->has_value());
    // The outer optional says that the task has finished, the inner one that nothing was chosen.
    EXPECT_EQ(**closed, std::nullopt);
}

} // namespace
} // namespace tavrin::printing
