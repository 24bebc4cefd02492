// The road of one sale on the running app, built through the injection container over the
// loopback backend and driven through its screens: sign in, bind the computer as a store, open the
// till from the landing, reload the catalogue, sell three items (one read by a keyboard scanner),
// attach a known customer, try the card (this machine has no terminal) and pay in cash with
// change, print the receipt, see the sale synced and re-keyed, reprint it from the history, close
// the session with the X report and the cashier's PIN, and find the history again after a restart.
#include "app/sign_in_to_landing/sign_in_to_landing_steps.h"
#include "till_steps.h"

#include "core/components/database/database.h"
#include "core/printing/data/printer_config_datasource.h"
#include "core/printing/domain/platform_printing.h"
#include "core/printing/view/printer_config_modal.h"
#include "core/printing/view/printing_widgets.h"
#include "core/scanning/view/keyboard_barcode_listener.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/data_grid/app_pluto_grid.h"
#include "core/utils/widgets/modal/app_modal_shell.h"
#include "features/point_of_sale/support/printed_receipt.h"
#include "features/point_of_sale/support/receipt_qr.h"
#include "features/point_of_sale/view/closing/close_session_modal.h"
#include "features/point_of_sale/view/closing/close_session_pin_page.h"
#include "features/point_of_sale/view/closing/close_session_summary_page.h"
#include "features/point_of_sale/view/customers/pos_customer_fields.h"
#include "features/point_of_sale/view/customers/pos_customer_selection.h"
#include "features/point_of_sale/view/history/order_details_page.h"
#include "features/point_of_sale/view/history/order_history_page.h"
#include "features/point_of_sale/view/payment/payment_collection_pane.h"
#include "features/point_of_sale/view/payment/payment_pane.h"
#include "features/point_of_sale/view/payment/payment_success_pane.h"
#include "features/point_of_sale/view/payment/tender_tile.h"
#include "features/point_of_sale/view/scanner/scanner_overlay.h"
#include "features/point_of_sale/view/state/near_pay_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/till/pos_grid.h"
#include "features/point_of_sale/view/till/quick_actions_bar.h"
#include "features/point_of_sale/view/till/till_search_field.h"
#include "support/cups_sandbox.h"
#include "support/fake_backend/landing_routes.h"
#include "support/fake_backend/pos_session_routes.h"
#include "support/fake_backend/sync_gateway_routes.h"
#include "support/pdf_text.h"
#include "support/recording_printing.h"
#include "support/start_task.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QWindow>

using namespace tavrin;
using namespace tavrin::testing;
using namespace tavrin::pos;
using tavrin::pos::till::PosShellPage;

namespace {

constexpr int kScanned = 118; // "Grocery 2", barcode 628100000118, 7.00
const QString kCustomer = QStringLiteral("Omar Hassan");

class RoadOfOneSale : public ::testing::Test {
protected:
    SignInToLandingApp app;
    std::shared_ptr<SyncGatewayBackend> gateway = demoSyncGateway();
    std::shared_ptr<PosSessionBackend> posSession;
    std::shared_ptr<LandingBackend> landing = std::make_shared<LandingBackend>();
    std::shared_ptr<RecordingPrinting> printing = std::make_shared<RecordingPrinting>();
    // The platform's printers are the recording ones unless a test keeps the machine's own.
    bool recordPrints = true;

    void SetUp() override
    {
        furnish(*app.state);
        grantLandingDemoModules(*app.state);
        installLandingRoutes(app.backend, landing);
        posSession = demoPosSession(*gateway);
        installPosSessionRoutes(*gateway, posSession);
        installSyncGatewayRoutes(app.backend, gateway);
        printing->printers = std::vector<printing::PlatformPrinter>{printing::PlatformPrinter{QStringLiteral("front_receipt"), QStringLiteral("Front Receipt"),
                                                                          std::nullopt, std::nullopt, true, true}};
        app.beforeRoot = [this](ServiceLocator& sl) {
            if (recordPrints)
                sl.overrideForTest<printing::PlatformPrinting>(printing);
        };
    }

    PosShellPage* till() const { return qobject_cast<PosShellPage*>(app.page()); }
    std::shared_ptr<PosOrdersBloc> orders() const { return app.root->providers().read<PosOrdersBloc>(); }
    const SectionState& tab() const { return orders()->state().activeTab(); }
    const PosCartLineEntity* line(int itemId) const { return tab().order.line(itemId); }

    // Signs in, binds the computer as the demo store's "Counter 1" and lands.
    void signInAndBind()
    {
        app.time = std::make_shared<RunningFakeTime>(); // the scanner's keys come on its clock
        app.start(QLocale(QLocale::English));
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000));
        fillSignIn(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
        setUpAStore(app, english, QStringLiteral("Demo Store"), QStringLiteral("Counter 1"));
        ASSERT_TRUE(waitUntil([&] { return shownNamed(app.page(), "storeLandingView") != nullptr; }, 10000));
    }

    // The landing's "Point of Sale" tile opens the till on its wide body with an open tab.
    PosShellPage* openTillFromLanding()
    {
        QWidget* tile = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (tile = shownNamed(app.page(), "moduleCard_pos")) != nullptr; }, 10000));
        if (!tile)
            return nullptr;
        click(tile);
        const bool opened = waitUntil([&] { return app.at(AppRoute::posLanding) && till() && orders()->state().hasTabs(); }, 10000);
        EXPECT_TRUE(opened) << toString(app.nav()->currentRoute().value_or(AppRoute::splash)).toStdString();
        if (!opened)
            return nullptr;
        EXPECT_TRUE(waitUntil([&] { return till()->bodyKind() == PosShellPage::BodyKind::twoPane; }, 5000));
        return till();
    }

    // The till's "Printer Settings": the dialog lists what the platform offers, a tap on one saves
    // it as the receipt printer (printing by itself), the header's close shuts the dialog.
    void chooseReceiptPrinter(PosShellPage* page, const QString& name)
    {
        runTillSetting(app.window(), page, QStringLiteral("Printer Settings"));
        if (HasFatalFailure())
            return;
        printing::PrinterConfigModal* modal = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (modal = shownOnAnyWindow<printing::PrinterConfigModal>([](auto*) { return true; })) != nullptr; }, 10000))
            << "the printer settings did not open";
        ui::AppActionButton* select = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            select = shownWhere<ui::AppActionButton>(modal, [](ui::AppActionButton* b) { return b->accessibleName() == QStringLiteral("Select a printer..."); });
            return select != nullptr;
        }, 15000));
        click(select);
        printing::PrinterTile* tile = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            for (printing::PrinterTile* t : modal->discoveryTiles())
                if (t->isVisible() && t->title() == name)
                    tile = t;
            return tile != nullptr;
        }, 15000)) << "the printer is not offered";
        click(tile);
        ASSERT_TRUE(waitUntil([&] { return !modal->state().choosing && modal->state().selected && modal->state().selected->name == name; }));
        QWidget* close = nullptr;
        for (QWidget* w = modal->parentWidget(); w && !close; w = w->parentWidget())
            if (auto* shell = qobject_cast<ui::AppModalShell*>(w))
                close = shell->closeControl();
        ASSERT_TRUE(close) << "the dialog has no close control";
        click(close);
        ASSERT_TRUE(waitUntil([&] { return !shownOnAnyWindow<printing::PrinterConfigModal>([](auto*) { return true; }); }, 10000));
    }

    // Signs in and binds, opens the till from the landing, saves `printer` as the receipt
    // printer and reloads the catalogue with the backend's counts until its cards show; null
    // when a step failed.
    PosShellPage* openTillWithCatalogue(const QString& printer)
    {
        signInAndBind();
        if (HasFatalFailure())
            return nullptr;
        PosShellPage* page = openTillFromLanding();
        EXPECT_TRUE(page);
        if (!page)
            return nullptr;
        chooseReceiptPrinter(page, printer);
        if (HasFatalFailure())
            return nullptr;
        reloadCatalogue(app.window(), page, *gateway);
        if (HasFatalFailure())
            return nullptr;
        const bool shown = waitUntil([&] { return showsCatalogue(page); }, 10000);
        EXPECT_TRUE(shown) << "the catalogue shows no cards";
        return shown ? page : nullptr;
    }

    // The till's own scanner view hears a keyboard scanner: the code typed fast and ended by Enter.
    void scan(PosShellPage* page, const QString& code)
    {
        ASSERT_TRUE(page->scannerPill());
        QTest::mouseClick(page->scannerPill(), Qt::LeftButton);
        scanning::KeyboardBarcodeListener* listener = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            auto* overlay = page->findChild<scanner::ScannerOverlay*>();
            listener = overlay && overlay->isVisible() ? overlay->findChild<scanning::KeyboardBarcodeListener*>() : nullptr;
            return listener != nullptr;
        })) << "the scanner view did not open";
        // The cashier last typed in the search field; the scanner view has no field of its own.
        if (QWidget* focused = QApplication::focusWidget(); qobject_cast<QLineEdit*>(focused))
            focused->clearFocus();
        ASSERT_TRUE(waitUntil([&] { return listener->isListening(); })) << "the scanner listener rests";
        QWindow* window = app.root->windowHandle();
        ASSERT_TRUE(window);
        scanWithKeyboard(window, code, *app.time);
        ASSERT_TRUE(waitUntil([&] { return line(code.right(3).toInt()) != nullptr; }, 10000)) << "the scanned item was not added";
        QTest::mouseClick(page->scannerPill(), Qt::LeftButton); // back to the catalogue and its cart
        ASSERT_TRUE(waitUntil([&] { return page->activeView() == till::PosMainView::catalog && page->orderPane(); }));
    }

    // "Select a customer" → the selection modal: the phone's first digits list the known
    // customer, a tap picks them, Continue attaches them to the order.
    void attachCustomer(PosShellPage* page, const QString& phoneStart, const QString& name)
    {
        QPushButton* select = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            select = shownWhere<QPushButton>(page->orderPane(), [](QPushButton* b) { return b->text() == QStringLiteral("Select a customer"); });
            return select != nullptr;
        }));
        click(select);
        customers::PosSelectCustomerContent* modal = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            return (modal = shownOnAnyWindow<customers::PosSelectCustomerContent>([](auto*) { return true; })) != nullptr;
        }, 10000));
        QLineEdit* phone = modal->phoneField()->lineEdit();
        phone->setFocus();
        QTest::keyClicks(phone, phoneStart);
        int row = -1;
        ASSERT_TRUE(waitUntil([&] {
            const auto& found = modal->suggestions();
            for (size_t i = 0; i < found.size(); ++i)
                if (found[i].fullName == name)
                    row = int(i);
            return row >= 0 && modal->suggestionRows().size() > row;
        }, 10000)) << modal->suggestions().size() << " suggestions";
        QTest::mouseClick(modal->suggestionRows().at(row), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return modal->picked() && modal->picked()->fullName == name && modal->continueButton()->isEnabled(); }));
        QTest::mouseClick(modal->continueButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return tab().order.selectedCustomer && tab().order.selectedCustomer->fullName == name; }, 10000));
        ASSERT_TRUE(waitUntil([&] { return !shownOnAnyWindow<customers::PosSelectCustomerContent>([](auto*) { return true; }); }, 10000));
        EXPECT_TRUE(waitUntil([&] { return page->orderPane() && page->orderPane()->customerText() == name; }));
    }

    payment::PaymentPane* paymentPane(PosShellPage* page) const
    {
        auto* p = page->findChild<payment::PaymentPane*>();
        return p && p->isVisible() ? p : nullptr;
    }
    payment::PaymentCollectionPane* collectionPane(PosShellPage* page) const
    {
        auto* p = page->findChild<payment::PaymentCollectionPane*>();
        return p && p->isVisible() ? p : nullptr;
    }

    // Pays the whole order in cash with `handed` given, up to the success pane.
    payment::PaymentSuccessPane* payCash(PosShellPage* page, const QStringList& handed)
    {
        payment::PaymentPane* pay = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (pay = paymentPane(page)) != nullptr; }));
        if (!pay)
            return nullptr;
        QTest::mouseClick(pay->cashButton(), Qt::LeftButton);
        settle();
        tapKeypad(pay->keypad(), QStringLiteral("+/-"));
        for (const QString& k : handed)
            tapKeypad(pay->keypad(), k);
        QTest::mouseClick(pay->validateButton(), Qt::LeftButton);
        payment::PaymentCollectionPane* collect = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            collect = collectionPane(page);
            return collect && collect->content() == payment::PaymentCollectionPane::Content::cash;
        }, 10000));
        if (!collect)
            return nullptr;
        QTest::mouseClick(collect->cashButton(), Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return collect->successPane() != nullptr; }, 15000))
            << "content " << int(collect->content()) << ": "
            << (collect->findChild<QLabel*>(QStringLiteral("stepExplanation"))
                    ? collect->findChild<QLabel*>(QStringLiteral("stepExplanation"))->text().toStdString()
                    : std::string("-"));
        return collect->successPane();
    }

    // The open till session stored on this computer, -1 for none.
    qint64 activeSessionId()
    {
        auto found = startTask(app.sl.get<db::AppDatabase>()->sessionDao().getActiveSession());
        if (!waitUntil([&] { return found->has_value(); }))
            return -2;
        const auto& session = found->value();
        return session && *session ? (*session)->id : -1;
    }
};

// A double tap on a table's first row: a press, then the double click.
void doubleTapFirstRow(QTableView* table)
{
    const QPoint at = table->visualRect(table->model()->index(0, 1)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
}

// A document's text; none for what is not a PDF.
QString textOf(const QByteArray& pdf) { return pdf.startsWith("%PDF") ? tavrin::testing::pdfText(pdf) : QString(); }

} // namespace

TEST_F(RoadOfOneSale, FromSignInToTheClosedSessionAndBackAfterARestart)
{
    PosShellPage* page = openTillWithCatalogue(QStringLiteral("Front Receipt"));
    ASSERT_TRUE(page);
    // The reload ends with a pull of the change feed, which brings the till's open session.
    ASSERT_TRUE(waitUntil([&] { return !gateway->callsTo(QStringLiteral("/sync")).isEmpty(); }, 10000));
    ASSERT_TRUE(waitUntil([&] { return activeSessionId() == 31; }, 10000)) << activeSessionId();

    // Three items: two tapped, one scanned. 7 + 8 + 7 = 22, and 15 % tax: 25.30.
    tapPlus(page, 102);
    ASSERT_TRUE(waitUntil([&] { return line(102) != nullptr; }));
    tapPlus(page, 103);
    ASSERT_TRUE(waitUntil([&] { return line(103) != nullptr; }));
    scan(page, QStringLiteral("628100000118"));
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return page->orderPane() && page->orderPane()->tiles().size() == 3; }));
    EXPECT_EQ(line(kScanned)->quantity, 1);
    EXPECT_NEAR(tab().total(), 25.30, 1e-9);

    attachCustomer(page, QStringLiteral("05000010"), kCustomer);
    if (HasFatalFailure())
        return;

    // Payment: 10 on the card and 20 in cash. The card step shows this machine's answer (no
    // terminal), the cashier cancels back, drops the card and takes 50 in cash: 24.70 back.
    QTest::mouseClick(page->orderPane()->continueButton(), Qt::LeftButton);
    payment::PaymentPane* pay = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (pay = paymentPane(page)) != nullptr; }));
    QTest::mouseClick(pay->cardButton(), Qt::LeftButton);
    settle();
    for (const char* k : {"+/-", "1", "0"})
        tapKeypad(pay->keypad(), QString::fromLatin1(k));
    QTest::mouseClick(pay->cashButton(), Qt::LeftButton);
    settle();
    for (const char* k : {"+/-", "2", "0"})
        tapKeypad(pay->keypad(), QString::fromLatin1(k));
    ASSERT_EQ(tab().payment.tenders.size(), 2u);
    QTest::mouseClick(pay->validateButton(), Qt::LeftButton);
    payment::PaymentCollectionPane* collect = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        collect = collectionPane(page);
        return collect && collect->content() == payment::PaymentCollectionPane::Content::error;
    }, 15000)) << "the card step shows no refusal";
    EXPECT_EQ(tab().payment.collectionError, NearPayBloc::kConnectFailed);
    const auto* explanation = collect->findChild<QLabel*>(QStringLiteral("stepExplanation"));
    ASSERT_TRUE(explanation);
    EXPECT_EQ(explanation->text(), NearPayBloc::kConnectFailed);
    EXPECT_EQ(collect->stepLabel(), QStringLiteral("Step 1 of 2"));
    QTest::mouseClick(collect->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return (pay = paymentPane(page)) != nullptr && tab().viewMode == PosViewMode::payment; }, 10000));
    payment::TenderTile* cardTile = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (payment::TenderTile* t : pay->tiles())
            if (t->isCard() && t->removeButton() && t->removeButton()->isVisible())
                cardTile = t;
        return cardTile != nullptr;
    }));
    QTest::mouseClick(cardTile->removeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return tab().payment.tenders.size() == 1u; }));
    payment::PaymentSuccessPane* success = payCash(page, {QStringLiteral("5"), QStringLiteral("0")});
    ASSERT_TRUE(success);

    // The success pane: the sale's own reference, the change, the receipt printed once by itself.
    ASSERT_TRUE(tab().payment.writtenOrder);
    const WrittenSale written = *tab().payment.writtenOrder;
    EXPECT_FALSE(written.referenceNumber.isEmpty());
    EXPECT_EQ(success->reference(), written.referenceNumber);
    ASSERT_TRUE(success->hasChangeRow());
    EXPECT_EQ(success->findChild<QLabel*>(QStringLiteral("changeAmount"))->text(), QStringLiteral("-24.70"));
    EXPECT_EQ(success->summaryLine(), QStringLiteral("25.30 collected via Cash"));
    ASSERT_TRUE(waitUntil([&] { return printing->directJobs.size() == 1u; }, 15000)) << "no receipt printed by itself";
    QTest::mouseClick(success->printButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return printing->directJobs.size() == 2u; }, 15000));
    for (const auto& job : printing->directJobs) {
        EXPECT_EQ(job.printer.id, QStringLiteral("front_receipt"));
        const QString text = textOf(job.job.pdf);
        EXPECT_TRUE(text.contains(written.referenceNumber)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Grocery 2"))) << text.toStdString();
    }
    tavrin::testing::saveArtifact(printing->directJobs.back().job.pdf, "road_of_one_sale_receipt");
    // The code on the printed page is the sale's tax payload, with the total and VAT printed.
    EXPECT_EQ(pos::testing::expectQrAgreesWithPrint(printing->directJobs.back().job.pdf, textOf(printing->directJobs.back().job.pdf)),
              written.qrCodeData);
    // The printed figures add up: lines to the total, subtotal less discount to the taxable amount,
    // taxable plus VAT to the total, and the tenders less the change to the total.
    {
        const pos::testing::PrintedReceipt printed(textOf(printing->directJobs.back().job.pdf));
        const auto subtotal = printed.figure(QStringLiteral("Subtotal"));
        const auto taxable = printed.figure(QStringLiteral("Taxable"));
        const auto vat = printed.figure(QStringLiteral("/ VAT"));
        const auto total = printed.figure(QStringLiteral("Total"));
        ASSERT_TRUE(subtotal && taxable && vat && total) << printed.text.toStdString();
        EXPECT_EQ(*subtotal + printed.figure(QStringLiteral("Discount")).value_or(0), *taxable);
        EXPECT_EQ(*taxable + *vat, *total);
        EXPECT_EQ(*total, 2530);
        EXPECT_EQ(printed.lineTotals().size(), 3u) << printed.text.toStdString();
        EXPECT_EQ(pos::testing::sum(printed.lineTotals()), *total) << printed.text.toStdString();
        EXPECT_EQ(pos::testing::sum(printed.tenders()) + printed.figure(QStringLiteral("Change")).value_or(0), *total)
            << printed.text.toStdString();
        EXPECT_EQ(printed.figure(QStringLiteral("Change")), -2470);
    }

    // The outbox drains: the backend holds the sale with its customer, and the stored order
    // carries the backend's id.
    ASSERT_TRUE(waitUntil([&] { return gateway->orders.size() == 1; }, 20000)) << "the sale never reached the backend";
    const QJsonObject pushed = gateway->orders.front();
    const qint64 backendId = pushed.value("id").toInteger();
    EXPECT_EQ(backendId, 9001);
    EXPECT_EQ(pushed.value("customer_id").toInteger(), 501);
    EXPECT_EQ(pushed.value("order_items").toArray().size(), 3);

    // "New Order" closes the finished tab; the quick actions lead to the history.
    QTest::mouseClick(success->newOrderButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->bodyKind() == PosShellPage::BodyKind::twoPane && tab().lineCount() == 0; }, 10000));
    auto* quick = page->findChild<till::QuickActionsBar*>();
    ASSERT_TRUE(quick);
    ASSERT_FALSE(quick->buttons().empty());
    QTest::mouseClick(quick->buttons().front(), Qt::LeftButton);
    history::OrderHistoryTablePage* historyPage = nullptr;
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::posOrderHistory) && (historyPage = qobject_cast<history::OrderHistoryTablePage*>(app.page())); }, 10000));
    // The stored order was re-keyed to the backend's id.
    ASSERT_TRUE(waitUntil([&] {
        const auto shown = historyPage->shownOrders();
        return shown.size() == 1 && shown.front().id == backendId;
    }, 20000)) << historyPage->shownOrders().size() << " orders, first id "
               << (historyPage->shownOrders().empty() ? 0 : historyPage->shownOrders().front().id);
    EXPECT_EQ(historyPage->shownOrders().front().referenceNumber.value_or(QString()), written.referenceNumber);
    EXPECT_LT(written.orderId, 0) << "the sale was written as a local one first";

    // Found by its reference, opened by a double click, reprinted.
    QTest::keyClicks(historyPage->searchField()->editor(), written.referenceNumber.right(6));
    ASSERT_TRUE(waitUntil([&] { return historyPage->shownOrders().size() == 1 && historyPage->grid()->loaded(); }, 10000));
    QTableView* table = historyPage->grid()->grid()->view();
    // The table shows the row under the backend's id too, not only the page's list.
    auto rowId = [&] { return historyPage->grid()->grid()->currentRows().value(0).value(QStringLiteral("_id")).toLongLong(); };
    ASSERT_TRUE(waitUntil([&] { return table->model()->rowCount() == 1 && rowId() == backendId; }, 10000))
        << "the table's row has id " << rowId() << " while the page lists " << historyPage->shownOrders().front().id;
    doubleTapFirstRow(table);
    history::OrderDetailsPage* details = nullptr;
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::posOrderDetails) && (details = qobject_cast<history::OrderDetailsPage*>(app.page())); }, 10000))
        << toString(app.nav()->currentRoute().value_or(AppRoute::splash)).toStdString() << " " << (app.page() ? app.page()->metaObject()->className() : "none");
    ASSERT_TRUE(waitUntil([&] { return details->order() && details->lines().size() == 3 && !details->tenders().empty(); }, 10000));
    EXPECT_EQ(details->order()->id, backendId);
    ASSERT_TRUE(details->order()->customer);
    EXPECT_EQ(details->order()->customer->fullName, kCustomer);
    QTest::mouseClick(details->printButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return printing->directJobs.size() == 3u; }, 15000)) << "the reprint reached no printer";
    EXPECT_TRUE(textOf(printing->directJobs.back().job.pdf).contains(written.referenceNumber));
    // The reprint carries the sale's own code, at the sale's own time.
    EXPECT_EQ(pos::testing::expectQrAgreesWithPrint(printing->directJobs.back().job.pdf, textOf(printing->directJobs.back().job.pdf)),
              written.qrCodeData);

    // Back to the till through both pages' back buttons.
    auto back = [&] {
        auto* bar = app.page()->findChild<ui::WideAppBar*>();
        ASSERT_TRUE(bar && bar->control(QStringLiteral("back")));
        click(bar->control(QStringLiteral("back")));
    };
    back();
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::posOrderHistory); }, 10000));
    back();
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::posLanding) && till(); }, 10000));
    page = till();

    // Close the session: the summary with the backend's figures and the X report through Daily
    // Sales, then the PIN page; a wrong PIN is refused, employee 42 with 1234 closes.
    runTillSetting(app.window(), page, QStringLiteral("Close Session"));
    if (HasFatalFailure())
        return;
    closing::CloseSessionModal* modal = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (modal = closing::CloseSessionModal::openIn(app.window())) != nullptr; }, 15000));
    closing::CloseSessionSummaryPage* summary = modal->summaryPage();
    ASSERT_TRUE(waitUntil([&] { return summary->cashField()->text() == QStringLiteral("225.30"); }, 10000))
        << summary->cashField()->text().toStdString(); // 200 opening + the sale's 25.30
    ASSERT_TRUE(waitUntil([&] { return summary->closeButton()->isEnabled(); }, 20000)) << summary->refusalText().toStdString();
    const size_t dialogsBefore = printing->dialogJobs.size();
    QTest::mouseClick(summary->dailySalesButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return printing->dialogJobs.size() == dialogsBefore + 1 && !summary->generatingReport(); }, 20000))
        << "no X report printed";
    const printing::PrintJob& report = printing->dialogJobs.back();
    EXPECT_EQ(report.documentName, QStringLiteral("X_Report_POS_31"));
    const QString reportText = textOf(report.pdf);
    EXPECT_TRUE(reportText.contains(QStringLiteral("25.30"))) << reportText.toStdString();
    tavrin::testing::saveArtifact(report.pdf, "road_of_one_sale_x_report");

    QTest::mouseClick(summary->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return modal->showsPinPage(); }));
    closing::CloseSessionPinPage* pin = modal->pinPage();
    EXPECT_EQ(pin->pinField()->echoMode(), QLineEdit::Password);
    auto enter = [&](const QString& employee, const QString& code) {
        for (QLineEdit* field : {pin->employeeField(), pin->pinField()}) {
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
        }
        QTest::keyClicks(pin->employeeField(), employee);
        QTest::keyClicks(pin->pinField(), code);
        QTest::mouseClick(pin->submitButton(), Qt::LeftButton);
    };
    // Another employee's code with the right PIN, and the right code with another PIN.
    for (const auto& [employee, code] : {std::pair{"43", "1234"}, std::pair{"42", "4321"}}) {
        const qsizetype requests = posSession->closeRequests.size();
        enter(QString::fromLatin1(employee), QString::fromLatin1(code));
        ASSERT_TRUE(waitUntil([&] { return posSession->closeRequests.size() == requests + 1 && !pin->pinError().isEmpty(); }, 10000))
            << employee << "/" << code;
        EXPECT_EQ(pin->pinError(), QStringLiteral("Invalid employee ID or PIN"));
        EXPECT_EQ(posSession->session.value("status").toString(), QStringLiteral("open"));
        ASSERT_TRUE(closing::CloseSessionModal::openIn(app.window()));
    }
    enter(QStringLiteral("42"), QStringLiteral("1234"));
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::landing); }, 15000)) << pin->pinError().toStdString();
    EXPECT_EQ(closing::CloseSessionModal::openIn(app.window()), nullptr);
    EXPECT_EQ(posSession->session.value("status").toString(), QStringLiteral("closed"));
    ASSERT_FALSE(posSession->closeRequests.isEmpty());
    EXPECT_EQ(posSession->closeRequests.last().value("user_id").toInteger(), 42);
    EXPECT_DOUBLE_EQ(posSession->closeRequests.last().value("closing_cash_amount").toDouble(), 225.30);

    // The app quits and starts again over the same folder: the computer is still the store's,
    // and the history still holds the sale with its lines and tenders.
    app.restart(QLocale(QLocale::English));
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::landing); }, 15000))
        << toString(app.nav()->currentRoute().value_or(AppRoute::splash)).toStdString();
    ASSERT_TRUE(app.session->snapshot());
    EXPECT_EQ(app.session->snapshot()->deviceMode, DeviceMode::store);
    ASSERT_TRUE(waitUntil([&] { return shownNamed(app.page(), "storeLandingView") != nullptr; }, 10000));
    page = openTillFromLanding();
    ASSERT_TRUE(page);
    quick = page->findChild<till::QuickActionsBar*>();
    ASSERT_TRUE(quick);
    QTest::mouseClick(quick->buttons().front(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::posOrderHistory) && (historyPage = qobject_cast<history::OrderHistoryTablePage*>(app.page())); }, 10000));
    ASSERT_TRUE(waitUntil([&] { return historyPage->shownOrders().size() == 1; }, 10000));
    EXPECT_EQ(historyPage->shownOrders().front().id, backendId);
    ASSERT_TRUE(waitUntil([&] { return historyPage->grid()->loaded() && historyPage->grid()->grid()->view()->model()->rowCount() == 1; }, 10000));
    table = historyPage->grid()->grid()->view();
    doubleTapFirstRow(table);
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::posOrderDetails) && (details = qobject_cast<history::OrderDetailsPage*>(app.page())); }, 10000));
    ASSERT_TRUE(waitUntil([&] { return details->order() && details->lines().size() == 3 && !details->tenders().empty(); }, 10000));
    EXPECT_EQ(details->order()->referenceNumber.value_or(QString()), written.referenceNumber);
    EXPECT_NEAR(details->order()->totalPrice, 25.30, 1e-9);
    double tendered = 0;
    for (const TenderEntity& t : details->tenders())
        tendered += t.amount;
    EXPECT_NEAR(tendered, 25.30, 1e-9) << "the stored cash tender keeps the applied amount";
    EXPECT_EQ(details->tenders().front().method, pos::kCash);
}

// The same sale's receipt on a real print queue: a private CUPS scheduler with a cups-pdf queue,
// saved as the receipt printer; the success pane's own print leaves a PDF in the queue's folder.
TEST_F(RoadOfOneSale, TheReceiptReachesACupsPdfQueue)
{
    if (const QString why = CupsSandbox::whyNot(); !why.isEmpty())
        GTEST_SKIP() << "No CUPS sandbox on this machine: " << why.toStdString();
    CupsSandbox cups;
    const QString failed = cups.addQueue();
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    recordPrints = false;
    PosShellPage* page = openTillWithCatalogue(QStringLiteral("Tavrin PDF"));
    ASSERT_TRUE(page);
    tapPlus(page, 102);
    ASSERT_TRUE(waitUntil([&] { return line(102) != nullptr; }));
    QTest::mouseClick(page->orderPane()->continueButton(), Qt::LeftButton);
    payment::PaymentSuccessPane* success = payCash(page, {QStringLiteral("1"), QStringLiteral("0")});
    ASSERT_TRUE(success);
    ASSERT_TRUE(waitUntil([&] { return !cups.writtenPdfs().isEmpty(); }, 60000)) << cups.log().toStdString();
    QByteArray bytes;
    const QString written = cups.writtenPdfs().front();
    // cups-pdf creates the file first and fills it afterwards.
    ASSERT_TRUE(waitUntil([&] {
        QFile out(cups.outPath(written));
        bytes = out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
        return bytes.trimmed().endsWith("%%EOF");
    }, 60000)) << cups.log().toStdString();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The queue's filters draw the text again without its characters, so only the page is checked.
    EXPECT_EQ(tavrin::testing::pdfPageCount(bytes), 1);
    tavrin::testing::saveArtifact(bytes, "road_of_one_sale_receipt_cups");
    // Its code still reads back from the page: the sale's payload.
    ASSERT_TRUE(tab().payment.writtenOrder);
    EXPECT_EQ(pos::testing::printedQrText(bytes), tab().payment.writtenOrder->qrCodeData);
}
