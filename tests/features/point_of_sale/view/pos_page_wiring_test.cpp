// The till's pages as the app builds them: through the slice's own page hook over the locator the
// injection container fills, on an empty local database. Each row uses one hook of the till and
// checks what the screen shows for it, so a hook the product leaves unset fails here even where a
// screen test sets it itself.
#include "../../../app/root/wired_pages.h"

#include "core/components/database/database.h"
#include "core/printing/data/thermal_printer_service.h"
#include "core/printing/view/printer_config_modal.h"
#include "features/point_of_sale/view/closing/close_session_modal.h"
#include "features/point_of_sale/domain/services/reference_number_generator.h"
#include "features/point_of_sale/view/customers/customers_page.h"
#include "features/point_of_sale/view/history/order_details_page.h"
#include "features/point_of_sale/view/history/order_history_page.h"
#include "features/point_of_sale/view/payment/payment_collection_pane.h"
#include "features/point_of_sale/view/payment/payment_pane.h"
#include "features/point_of_sale/view/pos_pages.h"
#include "features/point_of_sale/view/scanner/scanner_overlay.h"
#include "features/point_of_sale/view/state/catalogue_bloc.h"
#include "features/point_of_sale/view/state/near_pay_bloc.h"
#include "features/point_of_sale/view/state/pos_customers_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/state/pos_scanner_bloc.h"
#include "features/point_of_sale/view/till/catalog_pane.h"
#include "features/point_of_sale/view/till/order_pane.h"
#include "features/point_of_sale/view/till/product_card.h"
#include "features/point_of_sale/view/till/product_grid.h"
#include "features/point_of_sale/view/till/reload_overlay.h"
#include "features/point_of_sale/view/till/till_shell.h"

#include "support/pdf_text.h"
#include "support/recording_printing.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::pos;

namespace {

// The platform's printers as a record, so a receipt sent to the saved printer can be read back.
struct WithPrinting {
    // Shared with the service locator: the till prints into this object and the reprint row reads
    // `directJobs` back from it.
    std::shared_ptr<tavrin::testing::RecordingPrinting> printing = std::make_shared<tavrin::testing::RecordingPrinting>();
};

// The till's routes over a page that is not the till's, on the app's own empty database.
struct WiredTill : WithPrinting, tavrin::testing::WiredPages {
    // Bases are built in the order they are listed, so `printing` already exists when the lambda
    // for WiredPages copies it. With the two bases swapped the copy would read a pointer that is
    // not constructed yet.
    WiredTill()
        : WiredPages(QSize(1440, 900), [p = printing](ServiceLocator& sl) { sl.overrideForTest<printing::PlatformPrinting>(p); })
    {
        // The routes have to be registered before anything navigates to them. The design system
        // page then stands underneath, so the till is pushed on top of something and the leave row
        // has a page to come back to.
        registerPointOfSalePages(*nav, app.sl);
        window.show();
        nav->go(AppRoute::designSystem);
        settle();
    }
    // Kept apart from the constructor so that a row's `before` can fill the database while the
    // till is not there yet.
    void open()
    {
        nav->push(AppRoute::posLanding);
        settle();
    }
    [[nodiscard]] db::AppDatabase& database() { return *app.sl.get<db::AppDatabase>(); }
    // The ASSERT returns from this helper only, so the calling row carries on after a failed write
    // and fails again at its own check. `cashierInfo` is left unset, not set to an empty string,
    // when the caller gives none.
    void openSession(qint64 id, const QString& cashierInfo = {})
    {
        db::PosSessionsCompanion open;
        open.id = id;
        open.openedAt = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
        open.status = QStringLiteral("open");
        open.openingCashAmount = qint64(100);
        if (!cashierInfo.isEmpty())
            open.cashierInfo = cashierInfo;
        ASSERT_TRUE(QCoro::waitFor(database().sessionDao().upsertRemoteSession(open)));
    }
    // Sets little beyond the uuid and the status. No reference number is given, so rows that need
    // the number read from the uuid pass a full reference as the uuid.
    void storeOrder(const QString& uuid)
    {
        ASSERT_TRUE(QCoro::waitFor(
            database().ordersDao().upsertRemoteOrder(db::OrdersCompanion::insert(uuid, QStringLiteral("completed")))));
    }
    // A stored sale of one line, with its outbox row: the history and its details read it.
    void storeSaleWithLine(const QString& uuid)
    {
        // The uuid serves as the reference number too, which lets the reprint row look for one
        // string in the printed receipt. One line of 6.0 makes up the whole total of 6.0, so the
        // sale adds up.
        auto order = db::OrdersCompanion::insert(uuid, QStringLiteral("completed"));
        order.referenceNumber = uuid;
        order.totalPrice = 6.0;
        db::OrderItemsCompanion line;
        line.itemId = qint64(7);
        line.name = QStringLiteral("Tea");
        line.quantity = qint64(1);
        line.price = 6.0;
        line.priceInclTax = 6.0;
        line.rowTotal = 6.0;
        line.rowTotalInclTax = 6.0;
        line.orderId = qint64(0); // the sale's id replaces it
        auto box = db::OutboxOpsCompanion::insert(QStringLiteral("order"), uuid, QStringLiteral("create"), QStringLiteral("{}"),
                                                  QStringLiteral("sale-") + uuid);
        ASSERT_TRUE(QCoro::waitFor(database().ordersDao().createOrderWithStockUpdate(order, {}, {line}, box)));
    }
    // Inserts straight into the outbox table, with no sale behind it, so a row can be stored in
    // whatever state a check needs, such as already refused.
    void storeOutboxOp(const db::OutboxOpsCompanion& op)
    {
        ASSERT_TRUE(QCoro::waitFor(database().run<qint64>([op](db::Executor& ex) { return ex.insert(db::OutboxOpsTable::info(), op); })));
    }
    // Until the Unsent Sales row satisfies `accept`.
    [[nodiscard]] bool unsentRowComes(const std::function<bool(const ui::SettingOptionConfig&)>& accept)
    {
        return tavrin::testing::waitUntil(
            [&] {
                settle();
                const auto* unsent = option(QStringLiteral("Unsent Sales"));
                return unsent && accept(*unsent);
            },
            10000);
    }
    // The details of the one stored sale, opened from All Orders, once they have read it.
    [[nodiscard]] history::OrderDetailsPage* openStoredDetails()
    {
        tapOption(till()->drawerOnlyOptions(), QStringLiteral("All Orders"));
        auto* history = qobject_cast<history::OrderHistoryTablePage*>(nav->currentPage());
        if (!history || !tavrin::testing::waitUntil([&] { settle(); return history->shownOrders().size() == 1; }, 10000))
            return nullptr;
        history->openShownRow(0);
        settle();
        auto* details = qobject_cast<history::OrderDetailsPage*>(nav->currentPage());
        if (!details || !tavrin::testing::waitUntil([&] { settle(); return details->order().has_value(); }, 10000))
            return nullptr;
        return details;
    }
    // Runs the app's time on in steps, so the timers it starts on the way fire in turn.
    void advance(qint64 ms, qint64 step = 250)
    {
        for (qint64 done = 0; done < ms; done += step) {
            app.time->advance(step);
            flush();
        }
    }
    // A visible label or button of the application showing `text`.
    [[nodiscard]] bool showsText(const QString& text) const
    {
        for (QWidget* w : QApplication::allWidgets()) {
            if (!w->isVisible())
                continue;
            if (auto* l = qobject_cast<QLabel*>(w); l && l->text() == text)
                return true;
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->text() == text)
                return true;
        }
        return false;
    }
    // The result points into one static copy, which stays valid after the loop's list is gone but
    // is overwritten by the next call that finds something. Read it at once and do not keep two
    // results side by side. Null means no option has that title.
    [[nodiscard]] const ui::SettingOptionConfig* option(const QString& title) const
    {
        static ui::SettingOptionConfig found;
        for (const auto& o : till()->settingsOptions())
            if (o.title == title)
                return &(found = o);
        return nullptr;
    }
    // Null whenever the page in front is not the till. The other helpers use the result unchecked,
    // so they may be called only while the till is in front.
    [[nodiscard]] till::PosShellPage* till() const { return qobject_cast<till::PosShellPage*>(nav->currentPage()); }
    [[nodiscard]] std::shared_ptr<PosOrdersBloc> orders() { return scope->read<PosOrdersBloc>(); }
    // A tab with one line, on the step asked.
    void sellOneLine(PosViewMode mode)
    {
        PosItemEntity item;
        item.id = 1;
        item.name = QStringLiteral("Water");
        item.price = 5;
        orders()->add(orders_event::CreateNewOrder{});
        orders()->add(orders_event::AddItem{item});
        orders()->add(orders_event::SwitchView{mode});
        settle();
    }
    // Clicks the first visible button whose text matches, then leaves the loop at once. The click
    // may delete widgets, and the list being walked would still hold pointers to them.
    void tapButton(const QString& text)
    {
        for (auto* b : QApplication::allWidgets())
            if (auto* button = qobject_cast<QAbstractButton*>(b); button && button->isVisible() && button->text() == text) {
                button->click();
                settle();
                return;
            }
        ADD_FAILURE() << "no button " << text.toStdString();
    }
    // Runs the option's callback directly, so the menu that would show it need not be open.
    // Settings options and drawer-only options are separate lists, and the caller picks the one to
    // search.
    void tapOption(const QList<ui::SettingOptionConfig>& options, const QString& title)
    {
        for (const auto& o : options)
            if (o.title == title) {
                o.onTap();
                settle();
                return;
            }
        ADD_FAILURE() << "no option " << title.toStdString();
    }
};

// One case of the parameterised test. `before` runs ahead of `open()` and may be empty, while
// `check` runs with the till in front.
struct WiringRow {
    // Added to the trace of each failure in the row, because the test's parameter is only an index
    // and does not tell which hook broke.
    const char* hook;
    std::function<void(WiredTill&)> check;
    // What the local database holds before the till opens.
    std::function<void(WiredTill&)> before = {};
};

// Built once, on the first call, and used both for the number of tests and for looking up a row by
// index. A row added to the list therefore runs without any other change.
const std::vector<WiringRow>& wiringRows()
{
    static const std::vector<WiringRow> rows{
        {"scannerView: the scanner pill shows the scanner beside the cart",
         [](WiredTill& w) {
             w.till()->toggleScanner();
             w.settle();
             EXPECT_EQ(w.shown<scanner::ScannerOverlay>().size(), 1);
         }},
        {"paymentPane: the payment step shows the payment screen",
         [](WiredTill& w) {
             w.sellOneLine(PosViewMode::payment);
             EXPECT_EQ(w.shown<payment::PaymentPane>().size(), 1);
         }},
        {"collectionPane: the collecting step shows the collection screen",
         [](WiredTill& w) {
             w.sellOneLine(PosViewMode::collecting);
             EXPECT_EQ(w.shown<payment::PaymentCollectionPane>().size(), 1);
         }},
        {"printerSettings: Printer Settings opens the printer dialog",
         [](WiredTill& w) {
             w.tapOption(w.till()->settingsOptions(), QStringLiteral("Printer Settings"));
             EXPECT_EQ(w.shown<printing::PrinterConfigModal>().size(), 1);
         }},
        {"closeSession: Close Session opens the close-session sheet of the open session",
         [](WiredTill& w) {
             // The session is stored after the till has opened, so Close Session has to find one
             // that was not there when the page was built.
             w.openSession(31);
             w.tapOption(w.till()->settingsOptions(), QStringLiteral("Close Session"));
             EXPECT_TRUE(tavrin::testing::waitUntil([&] { return w.shown<closing::CloseSessionModal>().size() == 1; }, 10000));
         }},
        {"selectCustomer: the cart's customer button opens the customer sheet",
         [](WiredTill& w) {
             w.sellOneLine(PosViewMode::order);
             QPushButton* select = nullptr;
             // Looks at visible buttons only, as a hidden one with the same text could not be used
             // by the cashier. The pointer stays null if there is none, and the ASSERT then ends
             // the row before the click.
             for (auto* b : w.till()->findChildren<QPushButton*>())
                 if (b->isVisible() && b->text() == QStringLiteral("Select a customer"))
                     select = b;
             ASSERT_TRUE(select);
             select->click();
             w.settle();
             EXPECT_EQ(w.shown<QWidget>(QStringLiteral("posSelectCustomerContent")).size(), 1);
         }},
        {"confirmDelete: removing a sale asks in the till's own sheet",
         [](WiredTill& w) {
             w.sellOneLine(PosViewMode::order);
             // Only the question is checked. Nothing confirms it, so the sale stays in its tab.
             w.till()->confirmDeleteTab(w.orders()->state().activeTab().order.id);
             w.settle();
             EXPECT_EQ(w.shown<QWidget>(QStringLiteral("confirmMessage")).size(), 1);
         }},
        {"go: Customers opens the customers page",
         [](WiredTill& w) {
             w.tapOption(w.till()->drawerOnlyOptions(), QStringLiteral("Customers"));
             EXPECT_TRUE(qobject_cast<customers::CustomersPage*>(w.nav->currentPage()));
         }},
        {"go: All Orders opens the order history",
         [](WiredTill& w) {
             w.tapOption(w.till()->drawerOnlyOptions(), QStringLiteral("All Orders"));
             EXPECT_TRUE(qobject_cast<history::OrderHistoryTablePage*>(w.nav->currentPage()));
         }},
        {"lastSequence: the till opens on the sale after the day's last stored reference",
         [](WiredTill& w) {
             // The order stored beforehand carries sequence 41, so the first tab must be labelled
             // 42. The label is worked out by the page's own `tabLabel`, which keeps its wording
             // out of the test.
             EXPECT_TRUE(tavrin::testing::waitUntil(
                 [&] {
                     w.settle();
                     return w.showsText(till::PosShellPage::tabLabel(w.till(), 42));
                 },
                 10000));
         },
         [](WiredTill& w) {
             // The reference has to carry this database's own file code, so the code is read from
             // the database and handed to the same generator the app has in its locator.
             const auto file = QCoro::waitFor(w.database().run<qint64>([](db::Executor& ex) { return ex.fileCode(); }));
             ASSERT_TRUE(file);
             w.storeOrder(w.app.sl.get<ReferenceNumberGenerator>()->fromSequence(41, *file));
         }},
        {"cashier: the cashier pill names who opened the till session",
         [](WiredTill& w) {
             // The pill exists as soon as the till does, but its text comes later from the stored
             // session, hence the wait on the text. Only the name out of the JSON is expected,
             // without the role.
             auto* pill = w.till()->findChild<QPushButton*>(QStringLiteral("cashierPill"));
             ASSERT_TRUE(pill);
             EXPECT_TRUE(tavrin::testing::waitUntil([&] { w.settle(); return pill->text() == QStringLiteral("Huda Salem"); }, 10000))
                 << pill->text().toStdString();
         },
         [](WiredTill& w) { w.openSession(32, QStringLiteral(R"({"name":"Huda Salem","role":"Cashier"})")); }},
        {"noteModal: a tap on a product's card opens its note sheet",
         [](WiredTill& w) {
             db::ItemsCompanion tea;
             tea.id = qint64(7);
             tea.name = QStringLiteral("Tea");
             tea.price = 6.0;
             tea.isActive = true;
             tea.quantity = 4.0;
             ASSERT_TRUE(QCoro::waitFor(w.database().catalogDao().upsertItemsWithCategories({{tea, {}}})));
             // Takes the app's clock 500 ms beyond the catalogue's initial loading time, since the
             // wait below settles the screen but does not move that clock.
             w.advance(till::CatalogPane::kInitialLoadingMs + 500);
             till::ProductCard* card = nullptr;
             ASSERT_TRUE(tavrin::testing::waitUntil(
                 [&] {
                     w.settle();
                     // The card is looked up again on each try, so the pointer clicked afterwards
                     // comes from the latest look at the grid and not from before a rebuild.
                     card = w.till()->catalogPane()->grid()->cardForItem(7);
                     return card && card->isVisible();
                 },
                 10000));
             QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(30, 20));
             w.settle();
             EXPECT_EQ(w.shown<QWidget>(QStringLiteral("posProductNoteContent")).size(), 1);
         }},
        {"watchOutbox: a sale written to the outbox shows under Unsent Sales",
         [](WiredTill& w) {
             w.storeOutboxOp(db::OutboxOpsCompanion::insert(QStringLiteral("order"), QStringLiteral("1"), QStringLiteral("create"),
                                                            QStringLiteral("{}"), QStringLiteral("wiring-1")));
             EXPECT_TRUE(w.unsentRowComes([](const auto& row) { return row.subtitle == QStringLiteral("1 waiting to be sent"); }));
         }},
        {"watchBootstrapPhase: a first download under way shows on the catalogue",
         [](WiredTill& w) {
             // The phase is written while the till is already open, so the catalogue can learn of
             // it only by watching the database.
             ASSERT_TRUE(QCoro::waitFor(w.database().syncDao().setBootstrapPhase(QStringLiteral("in_progress"))));
             EXPECT_TRUE(tavrin::testing::waitUntil([&] { w.settle(); return w.till()->catalogPane()->bootstrapInProgress(); }, 10000));
         }},
        {"reloadAll: Reload Data runs the reload, whose refusal ends on Retry",
         [](WiredTill& w) {
             // Two steps carry the same name: the option opens the overlay, and the overlay's own
             // Reload Data button starts the reload.
             w.tapOption(w.till()->settingsOptions(), QStringLiteral("Reload Data"));
             ASSERT_TRUE(w.till()->reloadOverlay());
             w.tapButton(QStringLiteral("Reload Data"));
             // The backend has no routes: each try is refused and tried again after its pause,
             // and after the last the overlay gives up.
             auto* overlay = w.till()->reloadOverlay();
             // Each look moves the app's clock on by one second, so the pauses between tries pass
             // quickly. The 60000 limits the wait itself, not the app's time.
             EXPECT_TRUE(tavrin::testing::waitUntil(
                 [&] {
                     w.advance(1000, 1000);
                     return overlay->status() == till::reload::Status::failed;
                 },
                 60000))
                 << "tries: " << overlay->retryCount();
             EXPECT_TRUE(w.showsText(QStringLiteral("Retry")));
         }},
        {"clock: a reload that shows no progress for five seconds of the app's time shows as stalled",
         [](WiredTill& w) {
             w.tapOption(w.till()->settingsOptions(), QStringLiteral("Reload Data"));
             ASSERT_TRUE(w.till()->reloadOverlay());
             w.tapButton(QStringLiteral("Reload Data"));
             // Six steps of one second take the app's clock past the five-second mark. Were the
             // overlay on another clock, almost no time would have passed and it would not be
             // stalled.
             w.advance(6000, 1000);
             EXPECT_TRUE(w.till()->reloadOverlay()->stalled());
         }},
        {"openDetails: a row of the order history opens the order's details",
         [](WiredTill& w) {
             // Stored after the till opened but before the history does, so the history finds it
             // when it reads the database.
             w.storeOrder(QStringLiteral("20260302-POS-000005"));
             EXPECT_TRUE(w.openStoredDetails());
         }},
        {"reprint: Print Receipt in an order's details prints the stored sale on the saved printer",
         [](WiredTill& w) {
             // The printer has to be saved before the receipt is printed, as the job goes to the
             // saved one. Its id, `front_receipt`, is what the recorded job is checked against.
             w.app.sl.get<printing::ThermalPrinterServiceContract>()->saveConfig(
                 {QStringLiteral("Front Receipt"), QStringLiteral("front_receipt"), QStringLiteral("system"), true});
             auto* details = w.openStoredDetails();
             ASSERT_TRUE(details);
             // The task is held in a local while the wait below runs the events that carry the
             // printing on.
             auto print = details->printReceipt();
             ASSERT_TRUE(tavrin::testing::waitUntil([&] { w.settle(); return w.printing->directJobs.size() == 1u; }, 15000))
                 << "the reprint reached no printer";
             EXPECT_EQ(w.printing->directJobs.front().printer.id, QStringLiteral("front_receipt"));
             // The receipt's text is read out of the PDF itself. The number is found there because
             // `storeSaleWithLine` used the uuid as the reference number.
             EXPECT_TRUE(tavrin::testing::pdfText(w.printing->directJobs.front().job.pdf).contains(QStringLiteral("20260302-POS-000006")));
         },
         [](WiredTill& w) { w.storeSaleWithLine(QStringLiteral("20260302-POS-000006")); }},
        {"startCustomers: the till opens with the stored customers listed",
         [](WiredTill& w) {
             auto customers = w.scope->read<PosCustomersBloc>();
             EXPECT_TRUE(tavrin::testing::waitUntil(
                 [&] {
                     w.settle();
                     // The state is fetched anew on each try, because the list may have been
                     // replaced since the last one.
                     const auto& all = customers->state().everyCustomer;
                     return all.size() == 1 && all.front().fullName == QStringLiteral("Noura Ali");
                 },
                 10000));
         },
         [](WiredTill& w) {
             auto noura = db::CustomersCompanion::insert(QStringLiteral("c-1"), QStringLiteral("g-1"), QStringLiteral("Noura Ali"),
                                                          QStringLiteral("0500000001"));
             ASSERT_TRUE(QCoro::waitFor(w.database().run<qint64>(
                 [noura](db::Executor& ex) { return ex.insert(db::CustomersTable::info(), noura); })));
         }},
        {"scannerOpened: switching to the scanner readies it for the next scan",
         [](WiredTill& w) {
             auto scanner = w.scope->read<PosScannerBloc>();
             // Makes sure the scanner is not waiting beforehand. Otherwise the check at the end
             // would pass even if opening the scanner did nothing.
             ASSERT_NE(scanner->state().kind, PosScannerState::Kind::waiting);
             w.till()->toggleScanner();
             w.settle();
             EXPECT_EQ(scanner->state().kind, PosScannerState::Kind::waiting);
         }},
        {"linkCatalogToTabs: a tab keeps its catalogue search and a new tab starts without it",
         [](WiredTill& w) {
             w.sellOneLine(PosViewMode::order);
             auto catalog = w.scope->read<PosCatalogBloc>();
             catalog->add(catalog_event::Searched{QStringLiteral("tea")});
             // The search must have reached the active tab before another tab is opened, or the
             // new tab could look clean merely because the query had not arrived yet.
             ASSERT_TRUE(tavrin::testing::waitUntil(
                 [&] { w.settle(); return w.orders()->state().activeTab().catalog.searchQuery == QStringLiteral("tea"); }, 10000));
             // Counted before the event, so the wait below asks for exactly one tab more and for
             // an empty search together.
             const auto tabs = w.orders()->state().tabs.size();
             w.orders()->add(orders_event::CreateNewOrder{});
             EXPECT_TRUE(tavrin::testing::waitUntil(
                 [&] { w.settle(); return w.orders()->state().tabs.size() == tabs + 1 && catalog->state().searchQuery.isEmpty(); }, 10000))
                 << catalog->state().searchQuery.toStdString();
         }},
        {"sendNow: \"Send again\" makes the refused sale due and sends it",
         [](WiredTill& w) {
             auto op = db::OutboxOpsCompanion::insert(QStringLiteral("order"), QStringLiteral("1"), QStringLiteral("create"),
                                                      QStringLiteral("{}"), QStringLiteral("wiring-refused"));
             // A refused sale is offered as Send again, and one that is due as Send. The change of
             // label after the tap is how this row sees that the stored operation left its refused
             // state.
             op.status = QStringLiteral("refused");
             op.lastError = QStringLiteral(R"({"en":"Price changed","ar":"تغير السعر"})");
             w.storeOutboxOp(op);
             ASSERT_TRUE(w.unsentRowComes([](const auto& row) { return row.actionLabel == QStringLiteral("Send again"); }));
             w.tapOption(w.till()->settingsOptions(), QStringLiteral("Unsent Sales"));
             EXPECT_TRUE(w.unsentRowComes([](const auto& row) { return row.actionLabel == QStringLiteral("Send"); }));
         }},
        {"watchDatasetProgress: Reload Data shows how far each download has come",
         [](WiredTill& w) {
             // Progress of 40 out of 100 is already stored when the overlay opens, and the reload
             // itself is never started. The pill must therefore take "40 / 100" from the database.
             ASSERT_TRUE(QCoro::waitFor(w.database().syncDao().updateDatasetProgress(QStringLiteral("items"), 40, false,
                                                                                     std::nullopt, qint64(100))));
             w.tapOption(w.till()->settingsOptions(), QStringLiteral("Reload Data"));
             auto* overlay = w.till()->reloadOverlay();
             ASSERT_TRUE(overlay);
             EXPECT_TRUE(tavrin::testing::waitUntil([&] { w.settle(); return overlay->rowPill(QStringLiteral("items")) == QStringLiteral("40 / 100"); }, 10000))
                 << overlay->rowPill(QStringLiteral("items")).toStdString();
         }},
        {"leave: Back leaves the till",
         [](WiredTill& w) {
             w.till()->handleBack();
             w.settle();
             // The design system page is where the constructor left the navigator before the till
             // was pushed.
             EXPECT_EQ(w.nav->currentRoute(), AppRoute::designSystem);
         }},
    };
    return rows;
}

// The parameter is an index into `wiringRows()`, so the test framework copies and prints a plain
// number instead of a row of functions.
class TillPageWiring : public ::testing::TestWithParam<std::size_t> {};

TEST_P(TillPageWiring, TheAppsTillShowsWhatTheHookDoes)
{
    const WiringRow& row = wiringRows()[GetParam()];
    SCOPED_TRACE(row.hook);
    // Each row gets a till of its own, so what one row stores or opens does not reach the next.
    WiredTill w;
    if (row.before)
        row.before(w);
    w.open();
    // The rows use `till()` without testing it, so a page that was not built has to stop the test
    // here.
    ASSERT_TRUE(w.till()) << "the hook builds the till";
    row.check(w);
}

// The range leaves out its end, so the indices run from 0 to one less than the number of rows.
INSTANTIATE_TEST_SUITE_P(Hooks, TillPageWiring, ::testing::Range<std::size_t>(0, wiringRows().size()));

// The till takes its containers from the scope the standing root shares, so the root's end
// closes them: no catalogue query or terminal retry outlives the screens.
TEST(TillPageScope, TheRootsEndClosesTheTillsContainers)
{
    WiredTill w;
    w.open();
    ASSERT_TRUE(w.till());
    EXPECT_TRUE(w.scope->has<PosOrdersBloc>());
    EXPECT_TRUE(w.scope->has<PosCatalogBloc>());
    EXPECT_TRUE(w.scope->has<PosCustomersBloc>());
    EXPECT_TRUE(w.scope->has<PosScannerBloc>());
    EXPECT_TRUE(w.scope->has<NearPayBloc>());
    // These pointers keep the containers alive after the scope has ended, so they can still be
    // asked whether they are closed. They come from the locator and not from the scope, so the
    // checks also need both to hand out the same objects.
    auto orders = w.app.sl.get<PosOrdersBloc>();
    auto catalog = w.app.sl.get<PosCatalogBloc>();
    // Shows that the container was open until now, so that its closing can be put down to `end()`.
    EXPECT_FALSE(orders->isClosed());
    w.scope->end();
    EXPECT_TRUE(orders->isClosed());
    EXPECT_TRUE(catalog->isClosed());
}

} // namespace
