/*
 * Drives the order printing functions against fakes and checks which printer received which PDF,
 * on which paper, and which flash message the screen was left showing. The fixture fills an
 * OrderDocumentsEnv with callbacks for download, printer picking, company name and location code,
 * while the print service and its datasource work over an in-memory store and a recording
 * platform. A test adjusts the answers, runs a print task to its outcome and then reads the
 * recorded jobs, picks and fetches, which add up over the whole test. The ticket tests skip the
 * printer: they build the ticket data from an order and check its rows or the text of the rendered
 * PDF.
 */
#include "features/orders/view/documents/order_documents.h"

#include "core/printing/view/printer_picker_dialog.h"

#include "support/fake_time.h"
#include "support/flash_titles.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"
#include "support/kit_motion.h"
#include "support/pdf_geometry.h"
#include "support/pdf_text.h"
#include "support/wait.h"
#include "support/recording_printing.h"
#include "support/start_task.h"
#include "../../support/order_builders.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace tavrin::orders {
namespace {

using printing::PageFormat;
using printing::PaperFormat;
using printing::PlatformPrinter;
using printing::PrintOutcome;
using tavrin::testing::flashTitlesOnScreen;
using tavrin::testing::pdfText;
using tavrin::testing::startTask;
using testing::item;
using testing::labels;
using testing::mainOrder;
using testing::OrderSeed;
using testing::subOrder;

// Compared byte for byte with the printed job, which shows that a waybill reaches the printer
// unchanged. Nothing here reads it as a PDF.
const QByteArray kWaybill("%PDF-1.4 waybill");

// Expected lists are built with this helper too, since printers are compared by value and not by
// identity. Pass false as the last argument for a printer that the picker must not offer.
PlatformPrinter printer(const QString& id, const QString& name, bool available = true)
{
    return PlatformPrinter{id, name, std::nullopt, std::nullopt, false, available};
}

// Every test starts with a saved printer "counter", direct printing, a download that succeeds,
// this location bound to "RYD" and a picker that is closed without a choice. A test states only
// what differs from that.
class OrderDocumentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen->resize(800, 600);
        screen->show();
        // Saved before the test body runs, so a test about having no printer has to clear the
        // datasource first.
        ASSERT_TRUE(ds->save(printing::PrinterConfig{"Counter", "counter", "system", true}));
        env->printService = service;
        env->printerConfig = ds;
        env->platform = platform;
        // The link is taken by value so that it lives in the coroutine's own frame. The captured
        // this stays in the closure held by env, so env has to outlive a running download.
        env->fetchDocument = [this](QString link) -> QCoro::Task<std::optional<QByteArray>> {
            fetched.push_back(link);
            // Runs before fetchAnswer is read, so a test can change the world in the middle of a
            // download.
            if (onFetch)
                onFetch();
            co_return fetchAnswer;
        };
        // Records what was offered before answering. An empty pickAnswer plays a picker that was
        // closed without a choice.
        env->pickPrinter = [this](QWidget*, std::vector<PlatformPrinter> printers, QString title,
                                  QString subtitle) -> QCoro::Task<std::optional<PlatformPrinter>> {
            picks.push_back({std::move(printers), title, subtitle});
            co_return pickAnswer;
        };
        env->companyName = [] { return std::optional<L10nText>(L10nText{"Tavrin Market", "أسواق تافرين"}); };
        // Sub-orders whose source code is "RYD" are this location's own; another code, such as
        // "JED", makes them prepared elsewhere.
        env->boundLocationCode = [] { return std::optional<QString>("RYD"); };
        env->clock = &time;
    }

    void TearDown() override
    {
        // Time moves on while the screen still exists, so a message left showing ends before its
        // widget is destroyed. The reset does nothing if the test has already closed the screen.
        time.advance(tavrin::testing::kFlashGoneMs);
        screen.reset();
    }

    // Usable only for a task that ends without outside input. If the task is still waiting, the
    // expectation fails and the outcome falls back to failed, so the empty optional is never read.
    PrintOutcome finish(QCoro::Task<PrintOutcome> task)
    {
        auto done = startTask(std::move(task));
        EXPECT_TRUE(done->has_value()) << "every fake answers at once, so printing must have finished";
        return done->value_or(PrintOutcome::failed);
    }
    PrintOutcome print(const OrderPtr& order) { return finish(printOrderDocument(env, screen.get(), order)); }

public:
    // These helpers are public because the parameter table's lambdas live outside the class and
    // could not reach the protected members. The ASSERT leaves only this helper when it fails, not
    // the calling test.
    void clearSavedPrinter() { ASSERT_TRUE(ds->clear()); }
    // Both switches are needed: the first turns the job away from direct printing to the
    // platform's dialog, the second makes that dialog end without printing.
    void dialogOnlyAndCancelled()
    {
        platform->caps.directPrint = false;
        platform->dialogPrints = false;
    }
    void waybillUnreachable() { fetchAnswer = std::nullopt; }

protected:

    // Code "JED" gives a source named Jeddah, and any other code gives Riyadh; the destination is
    // Riyadh in both cases. Without a waybill link the document is the roll ticket.
    static OrderPtr subFrom(qint64 id, const QString& code, std::optional<QString> waybill = std::nullopt)
    {
        return subOrder(OrderSeed().withId(id).withCreatedAt(QDateTime(QDate(2026, 1, 15), QTime(8, 30))),
                        [&](SubOrderDetails& d) {
                            d.source.code = code;
                            d.source.name = code == "JED" ? labels("Jeddah", "جدة") : labels("Riyadh", "الرياض");
                            d.destination.name = labels("Riyadh", "الرياض");
                            d.waybillFileLink = waybill;
                        });
    }

    // One call of the picker, kept so that a test can check both the choice offered and the
    // wording around it.
    struct Pick {
        std::vector<PlatformPrinter> printers;
        QString title, subtitle;
    };

    // Declaration order matters from here on: kitTime takes time, ds takes store, and service
    // takes ds and platform, so each must be constructed before the member that uses it.
    // Destruction runs the other way round.
    tavrin::testing::FakeTime time{QDateTime(QDate(2026, 1, 15), QTime(12, 0))};
    ui::KitTimeLease kitTime{*ui::defaultKitEnv(), time, time}; // one time line for the documents and the kit
    std::shared_ptr<InMemoryPreferenceStore> store = std::make_shared<InMemoryPreferenceStore>();
    std::shared_ptr<printing::PrinterConfigDatasource> ds = std::make_shared<printing::PrinterConfigDatasource>(store);
    std::shared_ptr<tavrin::testing::RecordingPrinting> platform = std::make_shared<tavrin::testing::RecordingPrinting>();
    std::shared_ptr<printing::ThermalPrintService> service = std::make_shared<printing::ThermalPrintService>(ds, platform);
    std::shared_ptr<OrderDocumentsEnv> env = std::make_shared<OrderDocumentsEnv>();
    // Held by pointer so that a test can destroy the screen while a print is still running.
    std::unique_ptr<QWidget> screen = std::make_unique<QWidget>();
    std::vector<QString> fetched;
    std::optional<QByteArray> fetchAnswer = kWaybill;
    std::function<void()> onFetch;
    std::vector<Pick> picks;
    std::optional<PlatformPrinter> pickAnswer;
};

// Follows the plain path: no waybill link means no download, so a ticket is rendered here and goes
// straight to the saved printer.
TEST_F(OrderDocumentsTest, OrderWithoutWaybillPrintsTheRollTicketOnTheDefaultPrinter)
{
    const auto order = mainOrder(OrderSeed().withId(12).withCreatedAt(QDateTime(QDate(2026, 1, 15), QTime(9, 0))));
    EXPECT_EQ(print(order), PrintOutcome::printed);
    EXPECT_TRUE(fetched.empty());
    ASSERT_EQ(platform->directJobs.size(), 1u);
    EXPECT_EQ(platform->directJobs[0].printer.id, "counter");
    EXPECT_EQ(platform->directJobs[0].job.page, PageFormat::of(PaperFormat::receipt80mm));
    // The rendered page itself is measured, to within one point, because the job's page format
    // alone would not show that the PDF was laid out for the 80 mm roll.
    EXPECT_NEAR(tavrin::testing::pdfPageWidthPt(platform->directJobs[0].job.pdf), printing::ThermalPrintService::kWidth80Pt, 1);
    EXPECT_TRUE(pdfText(platform->directJobs[0].job.pdf).contains("#ORD-12"));
    EXPECT_EQ(flashTitlesOnScreen(), QStringList{"Sent to printer"});
}

TEST_F(OrderDocumentsTest, WaybillGoesOnItsPaperUnlessThePrinterOnlyTakesTheRoll)
{
    // The order asks for A4 and lists A4 and 80mm as its papers. The same order is printed twice,
    // so only the printer's own papers differ between the two halves.
    const auto order = mainOrder(OrderSeed().withId(5), [](MainOrderDetails& d) {
        d.waybillFileLink = "https://files.example.test/w/5.pdf";
        d.waybillSettings = WaybillSettings{"A4", {"A4", "80mm"}};
    });
    EXPECT_EQ(print(order), PrintOutcome::printed);
    EXPECT_EQ(fetched, std::vector<QString>{"https://files.example.test/w/5.pdf"});
    ASSERT_EQ(platform->directJobs.size(), 1u);
    EXPECT_EQ(platform->directJobs[0].job.pdf, kWaybill);
    EXPECT_EQ(platform->directJobs[0].job.page, PageFormat::of(PaperFormat::a4));
    // After the print the order's paper names can be read from the datasource as enum values, in
    // the order in which the order listed them.
    EXPECT_EQ(ds->supportedPapers(), (std::vector{PaperFormat::a4, PaperFormat::receipt80mm}));

    // From here the printer takes only the roll, so the A4 waybill no longer fits and the order's
    // ticket is printed in its place. The job and fetch counts include the first print: two jobs,
    // still one fetch.
    ASSERT_TRUE(ds->setPapers("counter", {PaperFormat::receipt80mm}));
    EXPECT_EQ(print(order), PrintOutcome::printed);
    EXPECT_EQ(fetched.size(), 1u) << "the waybill the printer cannot take is not even downloaded";
    ASSERT_EQ(platform->directJobs.size(), 2u);
    EXPECT_EQ(platform->directJobs[1].job.page, PageFormat::of(PaperFormat::receipt80mm));
    EXPECT_TRUE(pdfText(platform->directJobs[1].job.pdf).contains("#ORD-5"));
}

// A failed download does not fall back to the roll ticket. No job reaches the platform, and the
// outcome and the message both report the failure.
TEST_F(OrderDocumentsTest, WaybillThatCannotBeFetchedFailsWithAFlash)
{
    fetchAnswer = std::nullopt;
    const auto order = mainOrder(OrderSeed().withId(6), [](MainOrderDetails& d) { d.waybillFileLink = "https://evil.example/w.pdf"; });
    EXPECT_EQ(print(order), PrintOutcome::failed);
    EXPECT_TRUE(platform->directJobs.empty());
    EXPECT_EQ(flashTitlesOnScreen(), QStringList{"Print failed"});
}

TEST_F(OrderDocumentsTest, AnotherLocationsSubOrderAsksOnceThenUsesItsPrinter)
{
    // One printer for each reason to keep or drop it: "kitchen" suits the roll ticket, "off" is
    // unavailable, and "office" is limited to A4 by the next line.
    platform->printers = std::vector{printer("kitchen", "Kitchen"), printer("off", "Off", false), printer("office", "Office")};
    ASSERT_TRUE(ds->setPapers("office", {PaperFormat::a4}));
    pickAnswer = printer("kitchen", "Kitchen");

    EXPECT_EQ(print(subFrom(1, "JED")), PrintOutcome::printed);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].printers, std::vector{printer("kitchen", "Kitchen")}) << "unavailable and A4-only printers are left out";
    EXPECT_EQ(picks[0].title, "Jeddah");
    EXPECT_EQ(picks[0].subtitle, "Saved as Jeddah's printer");
    // The choice is stored under the source location's code and not as the default printer, which
    // is why the last sub-order below still goes to "counter".
    const auto bound = ds->locationPrinter("JED");
    ASSERT_TRUE(bound.has_value());
    EXPECT_EQ(bound->printer, (printing::PrinterRef{"kitchen", "Kitchen", "system"}));

    // The second Jeddah sub-order finds the stored printer and asks nothing. The Riyadh one
    // matches the bound location and never needed to ask, so the count of picks stays at one.
    EXPECT_EQ(print(subFrom(2, "JED")), PrintOutcome::printed);
    EXPECT_EQ(print(subFrom(3, "RYD")), PrintOutcome::printed);
    EXPECT_EQ(picks.size(), 1u);
    ASSERT_EQ(platform->directJobs.size(), 3u);
    EXPECT_EQ(platform->directJobs[0].printer.id, "kitchen");
    EXPECT_EQ(platform->directJobs[1].printer.id, "kitchen");
    EXPECT_EQ(platform->directJobs[2].printer.id, "counter") << "this location's own sub-order uses the default printer";
}

// Three stages share one test, and the counts run on through them. The picker opens in the first
// stage only, so picks stays at one to the end.
TEST_F(OrderDocumentsTest, ClosedPickerDismissesAndNoSuitablePrinterWarnsThenUsesTheDefault)
{
    platform->printers = std::vector{printer("kitchen", "Kitchen")};
    EXPECT_EQ(print(subFrom(1, "JED")), PrintOutcome::dismissed);
    EXPECT_TRUE(platform->directJobs.empty());
    // Closing the picker stores nothing for the location, so a later print can ask again.
    EXPECT_FALSE(ds->locationPrinter("JED").has_value());
    EXPECT_EQ(flashTitlesOnScreen(), QStringList{"No printer chosen: nothing was printed"});
    // Clears the first message, so that the next check sees only what the second stage says.
    time.advance(tavrin::testing::kFlashGoneMs);

    // Silent, so the warning is the one message left on screen.
    platform->printers = std::vector{printer("office", "Office"), printer("off", "Off", false)};
    // The only available printer now takes A4 alone, which leaves nothing to offer for an 80 mm
    // ticket. The picker is skipped and the default printer gets the job, with a warning.
    ASSERT_TRUE(ds->setPapers("office", {PaperFormat::a4}));
    EXPECT_EQ(finish(printOrderDocument(env, screen.get(), subFrom(2, "JED"), true)), PrintOutcome::printed);
    EXPECT_EQ(picks.size(), 1u);
    ASSERT_EQ(platform->directJobs.size(), 1u);
    EXPECT_EQ(platform->directJobs[0].printer.id, "counter");
    EXPECT_EQ(flashTitlesOnScreen(), QStringList{"No printer set up for " + printing::paperLabel(PaperFormat::receipt80mm).en});
    time.advance(tavrin::testing::kFlashGoneMs);

    // No printer at all to offer: nothing about paper, the saved printer prints.
    platform->printers = std::vector{printer("off", "Off", false)};
    // An unavailable printer does not count as one with the wrong paper, so this case gives no
    // warning. The print is silent as well, which leaves the screen without a message.
    EXPECT_EQ(finish(printOrderDocument(env, screen.get(), subFrom(3, "JED"), true)), PrintOutcome::printed);
    EXPECT_EQ(picks.size(), 1u);
    ASSERT_EQ(platform->directJobs.size(), 2u);
    EXPECT_EQ(platform->directJobs[1].printer.id, "counter");
    EXPECT_TRUE(flashTitlesOnScreen().isEmpty());
}

// No print queue and nothing saved: Print all, one document and the roll ticket each ask
// through the themed picker over an empty list, never the platform's dialog, and closing it
// says that no printer was chosen, once, and ends the batch.
TEST_F(OrderDocumentsTest, WithoutAPrintQueueThePickerAsksAndClosingItSaysSo)
{
    using Run = std::function<PrintOutcome()>;
    // The batch mixes this location's sub-orders with one from Jeddah, and the single document
    // comes from Jeddah. With nothing saved they all get the same general question, not the one
    // about a location's printer.
    const std::vector<std::pair<const char*, Run>> runs{
        {"print all", [&] { return finish(printAllSubOrderDocuments(env, screen.get(), {subFrom(1, "RYD"), subFrom(2, "JED"), subFrom(3, "RYD")})); }},
        {"one document", [&] { return print(subFrom(4, "JED")); }},
        {"roll ticket", [&] { return finish(printOrderThermalReceipt(env, screen.get(), mainOrder(OrderSeed().withId(5)))); }},
    };
    for (const auto& [name, run] : runs) {
        SCOPED_TRACE(name);
        // Each run starts with no saved printer and no recorded picks, so the count of one below
        // belongs to that run alone.
        ASSERT_TRUE(ds->clear());
        picks.clear();
        EXPECT_EQ(run(), PrintOutcome::dismissed);
        ASSERT_EQ(picks.size(), 1u) << "asked once, then the batch ends";
        EXPECT_TRUE(picks[0].printers.empty());
        EXPECT_EQ(picks[0].title, "Select a printer...");
        EXPECT_EQ(picks[0].subtitle, "No printer is set up on this computer");
        EXPECT_TRUE(platform->dialogJobs.empty()) << "the platform's print dialog is not the picker";
        EXPECT_TRUE(platform->directJobs.empty());
        EXPECT_EQ(flashTitlesOnScreen(), QStringList{"No printer chosen: nothing was printed"});
        // The title is the same in all three runs, so it has to disappear before the next run for
        // that run's check to prove anything.
        time.advance(tavrin::testing::kFlashGoneMs);
    }
}

TEST_F(OrderDocumentsTest, ThePickedPrinterGetsEveryDocumentAndBecomesTheSavedOne)
{
    ASSERT_TRUE(ds->clear());
    // Only "front" is available, so the picker should be offered a list of one.
    platform->printers = std::vector{printer("off", "Off", false), printer("front", "Front")};
    pickAnswer = printer("front", "Front");
    EXPECT_EQ(finish(printAllSubOrderDocuments(env, screen.get(), {subFrom(7, "RYD"), subFrom(8, "RYD")})), PrintOutcome::printed);
    ASSERT_EQ(picks.size(), 1u) << "the first choice serves the rest";
    EXPECT_EQ(picks[0].printers, std::vector{printer("front", "Front")});
    EXPECT_EQ(picks[0].subtitle, "Your choice is saved as the default printer");
    ASSERT_EQ(platform->directJobs.size(), 2u);
    // Jobs arrive in the order of the list: index 0 holds #SUB-7 and index 1 holds #SUB-8.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(platform->directJobs[i].printer.id, "front");
        EXPECT_TRUE(pdfText(platform->directJobs[i].job.pdf).contains(QStringLiteral("#SUB-%1").arg(7 + i)));
    }
    EXPECT_TRUE(platform->dialogJobs.empty());
    // The choice made inside the batch outlives it: the datasource now holds the picked printer,
    // with its id in url.
    const auto saved = ds->load();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->url, "front");
    EXPECT_EQ(flashTitlesOnScreen(), QStringList{"Sent to printer"});
}

// The app's picker itself: the kit's themed dialog over the screen, closed with its button.
TEST_F(OrderDocumentsTest, TheThemedPickerStandsOverTheScreenAndItsCloseButtonCancels)
{
    ASSERT_TRUE(ds->clear());
    // Replaces the recording fake with the app's own picker, so picks stays empty here and the
    // checks read the widget.
    env->pickPrinter = printerPickerDialog(ds);
    // finish() cannot be used, because the task waits until the picker is closed. The result is
    // kept in done and read after the click.
    auto done = startTask(printAllSubOrderDocuments(env, screen.get(), {subFrom(1, "RYD"), subFrom(2, "RYD")}));
    tavrin::testing::settle();
    auto* picker = screen->findChild<printing::PrinterPickerContent*>();
    // Asserted and not just expected, since the lines below use the pointer. Finding the picker
    // among the screen's children also shows that it was opened over that screen.
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(picker->entries().empty());
    EXPECT_EQ(picker->subtitle(), "No printer is set up on this computer");
    picker->closeButton()->click();
    tavrin::testing::settleAfterInput();
    ASSERT_TRUE(done->has_value());
    // The first star reaches the optional and the second its outcome, so the check that it holds a
    // value has to come first.
    EXPECT_EQ(**done, PrintOutcome::dismissed);
    EXPECT_TRUE(platform->dialogJobs.empty());
    EXPECT_EQ(platform->listCalls, 1) << "one picker for the batch";
    EXPECT_EQ(flashTitlesOnScreen(), QStringList{"No printer chosen: nothing was printed"});
}

// One row of the table of endings. arrange may be empty, which leaves the fixture as SetUp made
// it, and said is UTF-8 text.
struct EndingCase {
    const char* name;
    bool arabic;
    std::function<void(OrderDocumentsTest&)> arrange;
    const char* said;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class OrderDocumentsEndingTest : public OrderDocumentsTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(OrderDocumentsEndingTest, EachEndingIsSaidInTheScreensLanguage)
{
    // The locale is set on the screen alone and before printing, so the Arabic text shows that the
    // message follows the widget and not the application's language.
    if (GetParam().arabic)
        screen->setLocale(QLocale(QLocale::Arabic));
    // Calling an empty std::function throws, and the two printed cases leave this one empty.
    if (GetParam().arrange)
        GetParam().arrange(*this);
    (void)print(mainOrder(OrderSeed().withId(6), [](MainOrderDetails& d) { d.waybillFileLink = "https://files.example.test/w/6.pdf"; }));
    EXPECT_EQ(flashTitlesOnScreen(), QStringList{QString::fromUtf8(GetParam().said)});
}

// Each ending appears once in English and once in Arabic. In the no_printer cases the saved
// printer is gone and the fake picker returns no choice. The last argument turns the case name
// into the test name, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Endings, OrderDocumentsEndingTest,
    ::testing::Values(
        EndingCase{"printed_en", false, {}, "Sent to printer"},
        EndingCase{"printed_ar", true, {}, "تم الإرسال إلى الطابعة"},
        EndingCase{"no_printer_en", false, [](OrderDocumentsTest& t) { t.clearSavedPrinter(); }, "No printer chosen: nothing was printed"},
        EndingCase{"no_printer_ar", true, [](OrderDocumentsTest& t) { t.clearSavedPrinter(); }, "لم يتم اختيار طابعة: لم تتم الطباعة"},
        // Without direct printing the service hands the job to the platform's dialog, here cancelled.
        EndingCase{"cancelled_en", false, [](OrderDocumentsTest& t) { t.dialogOnlyAndCancelled(); }, "Printing cancelled"},
        EndingCase{"cancelled_ar", true, [](OrderDocumentsTest& t) { t.dialogOnlyAndCancelled(); }, "تم إلغاء الطباعة"},
        EndingCase{"failed_en", false, [](OrderDocumentsTest& t) { t.waybillUnreachable(); }, "Print failed"},
        EndingCase{"failed_ar", true, [](OrderDocumentsTest& t) { t.waybillUnreachable(); }, "فشلت الطباعة"}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

TEST_F(OrderDocumentsTest, PrintingAllSubOrdersReportsOneFailureOnce)
{
    fetchAnswer = std::nullopt;
    // Only the second sub-order has a waybill link, so it alone meets the failing download. The
    // first and third still print as tickets, which gives two jobs: a failure does not end the
    // batch as a closed picker does.
    const std::vector subs{subFrom(1, "RYD"), subFrom(2, "RYD", "https://files.example.test/w/2.pdf"), subFrom(3, "RYD")};
    // A new message replaces the one showing, so count them by their ids, which follow one another.
    ui::AppFlash::show(screen.get(), ui::AppFlashStatus::neutral, "before");
    // If the marker message has id 10, a single message for the batch has id 11. A second one
    // would show id 12 even though the title on screen looked the same.
    const qint64 before = ui::AppFlash::itemIds(screen.get()).back();
    EXPECT_EQ(finish(printAllSubOrderDocuments(env, screen.get(), subs)), PrintOutcome::failed);
    EXPECT_EQ(platform->directJobs.size(), 2u);
    EXPECT_EQ(flashTitlesOnScreen(), QStringList{"Print failed"});
    EXPECT_EQ(ui::AppFlash::itemIds(screen.get()), std::vector<qint64>{before + 1}) << "one message for the whole batch";
}

TEST_F(OrderDocumentsTest, ScreenClosedWhileDownloadingEndsQuietly)
{
    // The screen is destroyed after printing has been given its raw pointer and before the
    // download answers, so the code has to notice the loss when it resumes.
    onFetch = [this] { screen.reset(); };
    const auto order = mainOrder(OrderSeed().withId(8), [](MainOrderDetails& d) { d.waybillFileLink = "https://files.example.test/w/8.pdf"; });
    // The bytes did arrive, but without a screen the outcome is dismissed and no job is sent.
    EXPECT_EQ(finish(printOrderDocument(env, screen.get(), order)), PrintOutcome::dismissed);
    EXPECT_TRUE(platform->directJobs.empty());
}

TEST_F(OrderDocumentsTest, ThermalReceiptPrintsAtTheSavedRollWidth)
{
    // The roll width belongs to the printer's id, so it is set for "counter", the printer that
    // this job will use.
    ASSERT_TRUE(ds->setRollWidth("counter", printing::RollWidth::mm58));
    EXPECT_EQ(finish(printOrderThermalReceipt(env, screen.get(), mainOrder(OrderSeed().withId(4)))), PrintOutcome::printed);
    ASSERT_EQ(platform->directJobs.size(), 1u);
    EXPECT_NEAR(tavrin::testing::pdfPageWidthPt(platform->directJobs[0].job.pdf), printing::ThermalPrintService::kWidth58Pt, 1);
    EXPECT_EQ(flashTitlesOnScreen(), QStringList{"Sent to printer"});
}

// A sub-order of main order 311, made in Jeddah for Riyadh, with its parent's customer.
OrderPtr ticketSubOrder()
{
    // The customer is set on the parent only, so the name on the sub-order's ticket has to come
    // from there.
    const auto parent = mainOrder(OrderSeed().withId(311), [](MainOrderDetails& d) { d.customer.fullName = "Sara Ali"; });
    // In item() the second argument is the quantity, as the row {1, "Coffee"} in the Arabic test
    // shows. Coffee has no Arabic name on purpose, to exercise the fallback. The creation time,
    // 9:05 on the fake clock's own day, is what makes the ticket say "Today".
    return subOrder(OrderSeed()
                        .withId(42)
                        .withCreatedAt(QDateTime(QDate(2026, 1, 15), QTime(9, 5)))
                        .withQr("SUB-42")
                        .withItems({item(1, 2, labels("Dates box", "علبة تمر")), item(2, 1, Labels{{"en", "Coffee"}})}),
                    [&](SubOrderDetails& d) {
                        d.source.code = "JED";
                        d.destination.name = labels("Riyadh Store", "متجر الرياض");
                        d.parentOrder = parent;
                    });
}

TEST_F(OrderDocumentsTest, TicketReadsBackInEnglish)
{
    const auto data = buildOrderTicketData(*env, screen.get(), *ticketSubOrder());
    EXPECT_EQ(data.storeName, "Tavrin Market");
    EXPECT_FALSE(data.isRtl);
    const auto pdf = printing::ThermalPrintService::buildReceiptPdf(data, printing::RollWidth::mm80);
    ASSERT_TRUE(pdf.has_value());
    // Saved before the text is checked, so the PDF is there to look at when an expectation below
    // fails.
    tavrin::testing::saveArtifact(*pdf, "orders_ticket_en");
    const QString text = pdfText(*pdf);
    // The roll writer sets section titles in capitals.
    for (const char* expected : {"Tavrin Market", "#SUB-42", "Today 9:05 AM", "Parent Order", "#ORD-311", "Customer",
                                 "Sara Ali", "Destination", "Riyadh Store", "ITEMS", "Dates box", "Coffee",
                                 "Scan to pickup order"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    const auto value = tavrin::testing::pdfWordBox(*pdf, QStringLiteral("Sara"));
    ASSERT_TRUE(value.has_value());
    // Left to right, labels stand on the left and values on the right, so the customer's name must
    // begin past the middle of the page.
    EXPECT_GT(value->left(), tavrin::testing::pdfPageWidthPt(*pdf) / 2);
}

TEST_F(OrderDocumentsTest, TicketReadsBackInArabicRightToLeft)
{
    screen->setLocale(QLocale(QLocale::Arabic));
    const auto data = buildOrderTicketData(*env, screen.get(), *ticketSubOrder());
    EXPECT_TRUE(data.isRtl);
    // The number's prefix is translated along with the label, so order 311 does not read #ORD-311
    // here.
    EXPECT_EQ(data.detailRows.front(), (std::pair<QString, QString>{"الطلب الرئيسي", "#طلب-311"}));
    EXPECT_EQ(data.itemRows.back(), (std::pair<int, QString>{1, "Coffee"})) << "no Arabic name: the English one";
    const auto pdf = printing::ThermalPrintService::buildReceiptPdf(data, printing::RollWidth::mm80);
    ASSERT_TRUE(pdf.has_value());
    tavrin::testing::saveArtifact(*pdf, "orders_ticket_ar");
    // The page holds shaped glyphs (presentation forms): read back as letters, without embedding marks.
    QString text = pdfText(*pdf).normalized(QString::NormalizationForm_KC);
    // U+202B and U+202C are invisible direction marks. Left in the text, they could split a phrase
    // and make contains() miss it.
    text.remove(QChar(0x202B)).remove(QChar(0x202C));
    for (const char* expected : {"أسواق تافرين", "العميل", "الوجهة", "متجر الرياض", "العناصر", "علبة تمر",
                                 "امسح الرمز لاستلام الطلب"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // Mirrored: the values stand at the left edge, where the English ticket has its labels.
    const auto value = tavrin::testing::pdfWordBox(*pdf, QStringLiteral("Sara"));
    ASSERT_TRUE(value.has_value());
    // The name stays in Latin letters on both tickets, so the same word can be located and the
    // English check simply turns round: it must end before the middle.
    EXPECT_LT(value->right(), tavrin::testing::pdfPageWidthPt(*pdf) / 2);
}

TEST_F(OrderDocumentsTest, TicketLeavesOutWhatTheOrderDoesNotHave)
{
    // The parent is known only by a summary with an id and no customer. The ticket then has a
    // parent row and a destination row, and no empty customer row.
    const auto noCustomer = subOrder(OrderSeed().withId(9), [](SubOrderDetails& d) {
        d.parentSummary = ParentOrderSummary{};
        d.parentSummary->id = 77;
        d.destination.name = labels("Riyadh", "الرياض");
    });
    auto data = buildOrderTicketData(*env, screen.get(), *noCustomer);
    EXPECT_EQ(data.detailRows, (std::vector<std::pair<QString, QString>>{{"Parent Order", "#ORD-77"}, {"Destination", "Riyadh"}}));
    // The order has no QR text, so the caption that asks to scan it has to be absent too.
    EXPECT_FALSE(data.qrData.has_value());
    EXPECT_FALSE(data.qrCaption.has_value());

    // A main order without a pickup location name goes to its responsible location; no tenant, no header.
    env->companyName = [] { return std::optional<L10nText>(); };
    const auto main = mainOrder(OrderSeed().withId(3), [](MainOrderDetails& d) {
        // A name made only of spaces counts as no name, so the customer row is left out.
        d.customer.fullName = "  ";
        // The pickup location has only an Arabic name while the ticket is in English. The
        // responsible location's name is used instead of the Arabic one.
        d.pickupLocation.name = Labels{{"ar", "فرع"}};
        d.responsibleLocation.name = labels("Head Office", "المكتب الرئيسي");
    });
    data = buildOrderTicketData(*env, screen.get(), *main);
    EXPECT_FALSE(data.storeName.has_value());
    EXPECT_EQ(data.detailRows, (std::vector<std::pair<QString, QString>>{{"Destination", "Head Office"}}));
}

TEST(OrderDocuments, PreparedElsewhereComparesLocationCodes)
{
    // The last case is the one to remember: when the first code is missing, the order counts as
    // prepared elsewhere.
    EXPECT_FALSE(preparedElsewhere(QString("RYD"), QString("RYD")));
    EXPECT_TRUE(preparedElsewhere(QString("RYD"), QString("JED")));
    EXPECT_TRUE(preparedElsewhere(std::nullopt, QString("JED")));
}

} // namespace
} // namespace tavrin::orders
