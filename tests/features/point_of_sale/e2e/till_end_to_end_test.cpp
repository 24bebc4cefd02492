// The till of the running app, built through the injection container, against the loopback
// backend's session and sync-gateway endpoints: a computer bound as a store device opens the
// till, reloads the catalogue, sells from it by tapping, by search and by a keyboard scanner
// heard by the till's own listener, writes a line's note, and finds, attaches and creates
// customers from the order and from the customers page, and opens the camera scanner page.
#include "core/media/media_backend_loader.h"
#include "core/scanning/data/qt_camera_controller.h"
#include "features/point_of_sale/view/customers/customers_page.h"
#include "features/point_of_sale/view/customers/pos_customer_fields.h"
#include "features/point_of_sale/view/scanner/camera_scanner_pane.h"
#include "features/point_of_sale/view/sheet/pos_product_note_modal.h"
#include "features/point_of_sale/view/till/narrow_layout.h"
#include "features/point_of_sale/view/till/quantity_stepper.h"
#include "features/point_of_sale/view/till/quick_actions_bar.h"
#include "features/point_of_sale/view/till/till_search_field.h"
#include "features/sync/application/sync_engine.h"
#include "till_e2e_support.h"

#include <QPlainTextEdit>
#include <QUuid>

using namespace tavrin;
using namespace tavrin::pos;
using namespace tavrin::pos::till;
using namespace tavrin::testing;
using Fault = tavrin::testing::SyncGatewayBackend::Fault;

namespace {

using TillEndToEnd = tavrin::testing::e2e::TillAppFixture;

TEST_F(TillEndToEnd, ABoundStoreReloadsTheCatalogueAndSellsByTapSearchAndScan)
{
    PosShellPage* page = openWideTillWithCatalogue();
    ASSERT_TRUE(page);

    // A tap on a card's plus adds one piece; again adds another.
    ProductCard* coffee2 = productCard(page, 102);
    ASSERT_TRUE(coffee2);
    EXPECT_EQ(coffee2->nameText(), QStringLiteral("Coffee 2"));
    QTest::mouseClick(coffee2->stepper()->plusButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return line(102) != nullptr; }));
    tapPlus(page, 102);
    ASSERT_TRUE(waitUntil([&] { return line(102) && line(102)->quantity == 2; }));
    ASSERT_TRUE(waitUntil([&] { return page->orderPane()->tiles().size() == 1; }));

    // A tap on the card itself, away from its stepper, opens the note modal with the line's
    // quantity; the note written there lands on the line, trimmed, and shows under it.
    ProductCard* body = productCard(page, 102);
    ASSERT_TRUE(body);
    QTest::mouseClick(body, Qt::LeftButton, {}, QPoint(body->width() / 2, 12));
    auto* note = inTopModal<sheet::PosProductNoteContent>(app.window());
    ASSERT_TRUE(note);
    EXPECT_EQ(note->quantity(), 2);
    EXPECT_TRUE(note->notesLabel()->isHidden());
    QTest::mouseClick(note->noteField()->viewport(), Qt::LeftButton);
    QTest::keyClicks(note->noteField(), "  No sugar, extra hot ");
    EXPECT_FALSE(note->notesLabel()->isHidden());
    QTest::mouseClick(note->addButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return modalDepth(app.window()) == 0; }));
    ASSERT_TRUE(waitUntil([&] { return line(102) && line(102)->note == QStringLiteral("No sugar, extra hot"); }))
        << line(102)->note.value_or(QStringLiteral("none")).toStdString();
    EXPECT_EQ(line(102)->quantity, 2);
    ASSERT_TRUE(waitUntil([&] {
        for (OrderLineTile* t : page->orderPane()->tiles())
            if (t->itemId() == 102 && t->texts().contains(QStringLiteral("Note: No sugar, extra hot")))
                return true;
        return false;
    }));

    // Search: typing narrows the grid on the stored names; plus on the one card found.
    QTest::keyClicks(page->catalogPane()->searchField()->editor(), "Bakery 2");
    ASSERT_TRUE(waitUntil([&] { return gridShows(page, 1); }, 10000));
    ProductCard* bakery2 = productCard(page, 110);
    ASSERT_TRUE(bakery2);
    QTest::mouseClick(bakery2->stepper()->plusButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return line(110) != nullptr; }));
    QTest::mouseClick(page->catalogPane()->searchField()->clearButton(), Qt::LeftButton);
    ASSERT_TRUE(productCard(page, 103)); // the whole catalogue again

    // The scanner view: the till's own keyboard listener hears the window.
    auto scanner = app.root->providers().read<PosScannerBloc>();
    QStringList looked; // every code the scanner container looked up
    QObject::connect(scanner.get(), &BlocBase::stateChanged, page, [&] {
        if (scanner->state().kind == PosScannerState::Kind::searching)
            looked << scanner->state().barcode;
    });
    scanner::ScannerOverlay* overlay = showScannerView(page);
    ASSERT_TRUE(overlay);
    EXPECT_EQ(page->activeView(), PosMainView::scanner);

    // A barcode typed fast and ended with Enter into the customer's phone field stays in the
    // field: the listener rests while the field has the focus and the modal is open.
    customers::PosSelectCustomerContent* select = openSelectCustomer(page->orderPane());
    ASSERT_TRUE(select);
    QLineEdit* phone = select->phoneField()->lineEdit();
    QTest::mouseClick(phone, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), phone);
    EXPECT_FALSE(overlay->listener()->isListening());
    typeIntoWindow(app.root->windowHandle(), QStringLiteral("628100000119"));
    pressEnter(app.root->windowHandle());
    settle();
    EXPECT_EQ(phone->text(), QStringLiteral("628100000119"));
    EXPECT_EQ(modalDepth(app.window()), 1); // Enter does not submit the form either
    closeTopModal(app.window());

    // A scanner types the barcode fast and ends it with Enter: the item is looked up by its
    // barcode, added, and the toast says so.
    ASSERT_TRUE(waitUntil([&] { return overlay->listener()->isListening(); }))
        << "focus on " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    scanWithKeyboard(app.root->windowHandle(), QStringLiteral("628100000118"), *app.time);
    ASSERT_TRUE(waitUntil([&] { return line(118) != nullptr; }, 10000)) << scanner->state().toString().toStdString();
    EXPECT_EQ(line(118)->quantity, 1);
    ASSERT_TRUE(waitUntil([&] { return toastTexts(app.window()).contains(QStringLiteral("The item Grocery 2 has been added successfully")); }))
        << toastTexts(app.window()).join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(looked, QStringList{QStringLiteral("628100000118")});
    EXPECT_EQ(line(119), nullptr);
    // Beside the scanner the cart shows the scanned line alone; the catalogue brings the others back.
    ASSERT_TRUE(waitUntil([&] {
        const auto tiles = page->orderPane()->tiles();
        return tiles.size() == 1 && tiles.front()->itemId() == 118;
    }));
    EXPECT_EQ(page->orderPane()->titleText(), QStringLiteral("Item Details"));

    // Escape leaves the till from the scanner view, wherever the focus is; the cart waits in its
    // container and the till opens again on the scanner view.
    const int firstOrder = tab().order.id;
    QTest::keyClick(app.root->windowHandle(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return app.nav()->currentRoute() != AppRoute::posLanding; }))
        << routeName(*app.nav()->currentRoute()).toStdString();
    EXPECT_EQ(scanner->state().kind, PosScannerState::Kind::idle);
    page = openTill();
    ASSERT_TRUE(page);
    EXPECT_TRUE(waitUntil([&] { return page->bodyKind() == PosShellPage::BodyKind::twoPane; }, 5000));
    EXPECT_EQ(page->activeView(), PosMainView::scanner);
    EXPECT_EQ(tab().order.id, firstOrder);
    EXPECT_EQ(tab().order.items.size(), 3u);
    ASSERT_TRUE(waitUntil([&] { return page->scannerPill() != nullptr; }));
    QTest::mouseClick(page->scannerPill(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->activeView() == PosMainView::catalog && productGrid(page); }));
    ASSERT_TRUE(waitUntil([&] { return page->orderPane()->tiles().size() == 3; }));

    // The keypad edits the selected line: the scanned one. Quantity 3, price 20, 10% off.
    OrderPane* pane = page->orderPane();
    ASSERT_TRUE(pane);
    ASSERT_EQ(tab().order.selectedItem, 118);
    // A new line takes digits as its quantity; a field key starts from the line's own figure.
    EXPECT_EQ(pane->modeText(), QStringLiteral("Quantity"));
    EXPECT_EQ(pane->bufferText(), QStringLiteral("—"));
    tapKeypad(pane->keypad(), QStringLiteral("3"));
    ASSERT_TRUE(waitUntil([&] { return line(118)->quantity == 3; }));
    tapKeypad(pane->keypad(), QStringLiteral("Price"));
    EXPECT_EQ(pane->bufferText(), QStringLiteral("7.00"));
    clearKeypadBuffer(pane);
    tapKeypad(pane->keypad(), QStringLiteral("2"));
    tapKeypad(pane->keypad(), QStringLiteral("0"));
    ASSERT_TRUE(waitUntil([&] { return line(118)->unitPrice == 20.0; })) << line(118)->unitPrice;
    tapKeypad(pane->keypad(), QStringLiteral("%"));
    clearKeypadBuffer(pane);
    tapKeypad(pane->keypad(), QStringLiteral("1"));
    tapKeypad(pane->keypad(), QStringLiteral("0"));
    ASSERT_TRUE(waitUntil([&] { return line(118)->discountPercent == 10.0; }));
    // Coffee 2 at 7 x2, Bakery 2 at 7, the scanned line 3 x 20 less 10%: 75, less 6, 15% tax.
    EXPECT_DOUBLE_EQ(tab().subtotal(), 14 + 7 + 60);
    EXPECT_DOUBLE_EQ(tab().discountTotal(), 6);
    EXPECT_NEAR(tab().taxTotal(), (81 - 6) * 0.15, 1e-9);
    EXPECT_NEAR(tab().total(), 75 * 1.15, 1e-9);
    ASSERT_TRUE(waitUntil([&] { return pane->discountRowShown(); }));
    bool tileShowsDiscount = false;
    for (OrderLineTile* t : pane->tiles())
        if (t->itemId() == 118)
            tileShowsDiscount = t->texts().contains(QStringLiteral("10.0% off"));
    EXPECT_TRUE(tileShowsDiscount);

    // A second tab has its own cart; the first keeps its lines.
    const int first = tab().order.id;
    QTest::mouseClick(page->newOrderButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return orders().tabs.size() == 2 && tab().order.id != first; }));
    ASSERT_TRUE(waitUntil([&] { return page->orderPane() && page->orderPane()->tiles().empty(); }));
    tapPlus(page, 103);
    ASSERT_TRUE(waitUntil([&] { return line(103) != nullptr && page->orderPane()->tiles().size() == 1; }));
    // Its customer is its own too.
    attachCustomer(page->orderPane(), QStringLiteral("0500001000"), QStringLiteral("Sara Ali"));
    ASSERT_TRUE(waitUntil([&] { return page->orderPane()->customerText() == QStringLiteral("Sara Ali"); }));
    std::vector<QAbstractButton*> tabs = page->tabButtons();
    ASSERT_EQ(tabs.size(), 2u);
    QAbstractButton* firstTab = nullptr;
    for (QAbstractButton* b : tabs)
        if (b->accessibleName() == QStringLiteral("Order #%1").arg(first))
            firstTab = b;
    ASSERT_TRUE(firstTab);
    QTest::mouseClick(firstTab, Qt::LeftButton, {}, QPoint(20, firstTab->height() / 2)); // away from its close mark
    ASSERT_TRUE(waitUntil([&] { return tab().order.id == first && page->orderPane()->tiles().size() == 3; }))
        << tab().order.id << " vs " << first << " tiles " << page->orderPane()->tiles().size();
    EXPECT_EQ(line(103), nullptr);
    EXPECT_EQ(line(118)->quantity, 3);
    EXPECT_NEAR(tab().total(), 75 * 1.15, 1e-9);
    EXPECT_EQ(tabCustomer(), QString());
    EXPECT_EQ(page->orderPane()->customerText(), QStringLiteral("Select a customer"));
}

TEST_F(TillEndToEnd, TheNarrowTillSellsThroughTheOrderDrawer)
{
    app.root->resize(800, 760);
    PosShellPage* page = openTill();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return page->bodyKind() == PosShellPage::BodyKind::narrow && page->narrowLayout(); }));
    EXPECT_TRUE(page->isCompact());
    reloadCatalogue(app.window(), page, *gateway);
    ASSERT_TRUE(waitUntil([&] { return productGrid(page) && productGrid(page)->visibleCards().size() > 0; }, 10000));
    PosOrderDrawer* drawer = page->narrowLayout()->drawer();
    EXPECT_EQ(drawer->countText(), QStringLiteral("0"));

    tapPlus(page, 102);
    tapPlus(page, 103);
    ASSERT_TRUE(waitUntil([&] { return line(102) && line(103); }));
    // The closed handle counts the lines and shows the total with tax: (7 + 8) * 1.15.
    ASSERT_TRUE(waitUntil([&] { return drawer->countText() == QStringLiteral("2"); }));
    EXPECT_EQ(drawer->totalText(), QStringLiteral("17.25"));

    // Opened, the drawer holds the order pane with its keypad.
    drawer->dragBy(-drawer->fullHeight());
    drawer->endDrag(0);
    drawer->finishAnimation();
    ASSERT_TRUE(drawer->isOpen());
    OrderPane* pane = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (auto* p : drawer->findChildren<OrderPane*>())
            if (p->inDrawer() && p->isVisibleTo(app.window()))
                pane = p;
        return pane != nullptr;
    }));
    ASSERT_EQ(pane->tiles().size(), 2u);
    tapKeypad(pane->keypad(), QStringLiteral("Quantity"));
    clearKeypadBuffer(pane);
    tapKeypad(pane->keypad(), QStringLiteral("4"));
    ASSERT_TRUE(waitUntil([&] { return line(tab().order.selectedItem.value_or(0)) && line(*tab().order.selectedItem)->quantity == 4; }))
        << tab().order.selectedItem.value_or(-1) << " " << pane->modeText().toStdString() << " " << pane->bufferText().toStdString()
        << " visible " << pane->keypad()->isVisible() << " " << pane->keypad()->width() << "x" << pane->keypad()->height();
    const int edited = *tab().order.selectedItem;
    const double price = edited == 102 ? 7 : 8, other = edited == 102 ? 8 : 7;
    ASSERT_TRUE(waitUntil([&] { return drawer->totalText() == QString::number((4 * price + other) * 1.15, 'f', 2); }))
        << drawer->totalText().toStdString();

    // The drawer's handle attaches a customer through the same selection.
    ASSERT_TRUE(waitUntil([&] { return knowsCustomer(QStringLiteral("Lina Saad")); }, 10000));
    ASSERT_EQ(drawer->chipText(), QStringLiteral("Select a customer"));
    QTest::mouseClick(drawer->customerChip(), Qt::LeftButton);
    auto* select = inTopModal<customers::PosSelectCustomerContent>(app.window());
    ASSERT_TRUE(select);
    typeIntoField(select->phoneField()->lineEdit(), QStringLiteral("500001002"));
    ASSERT_FALSE(select->suggestionRows().isEmpty());
    QTest::mouseClick(select->suggestionRows().front(), Qt::LeftButton);
    QTest::mouseClick(select->continueButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return modalDepth(app.window()) == 0 && tabCustomer() == QStringLiteral("Lina Saad"); })) << tabCustomer().toStdString();
    ASSERT_TRUE(waitUntil([&] { return drawer->chipText() == QStringLiteral("Lina Saad"); })) << drawer->chipText().toStdString();
}

TEST_F(TillEndToEnd, TheOrderFindsAKnownCustomerOneOnlyTheServerHoldsAndCreatesANewOne)
{
    PosShellPage* page = openWideTillWithCatalogue();
    ASSERT_TRUE(page);
    // The reload brought the store's customers; one more exists on the server only.
    ASSERT_TRUE(waitUntil([&] { return knowsCustomer(QStringLiteral("Omar Hassan")); }, 10000));
    gateway->customers.append(QJsonObject{{QStringLiteral("id"), 600},
                                                  {QStringLiteral("uuid"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                                  {QStringLiteral("global_id"), QStringLiteral("G-600")},
                                                  {QStringLiteral("full_name"), QStringLiteral("Huda Nasser")},
                                                  {QStringLiteral("phone_number"), QStringLiteral("+966500009999")}});
    OrderPane* pane = page->orderPane();
    EXPECT_EQ(pane->customerText(), QStringLiteral("Select a customer"));

    // A stored customer: the number in its local form is suggested at once and Continue finds it.
    customers::PosSelectCustomerContent* select = openSelectCustomer(pane);
    ASSERT_TRUE(select);
    EXPECT_EQ(select->unselectButton(), nullptr);
    typeIntoField(select->phoneField()->lineEdit(), QStringLiteral("0500001001"));
    ASSERT_FALSE(select->suggestions().empty());
    EXPECT_EQ(select->suggestions().front().fullName, QStringLiteral("Omar Hassan"));
    QTest::mouseClick(select->continueButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return modalDepth(app.window()) == 0 && tabCustomer() == QStringLiteral("Omar Hassan"); }))
        << tabCustomer().toStdString();
    ASSERT_TRUE(waitUntil([&] { return page->orderPane()->customerText() == QStringLiteral("Omar Hassan"); }));

    // A customer only the server knows: its answer, 400 ms after the last key, is suggested;
    // tapping it and Continue attach it in place of the first.
    select = openSelectCustomer(page->orderPane());
    ASSERT_TRUE(select);
    EXPECT_NE(select->unselectButton(), nullptr); // the tab has a customer
    EXPECT_EQ(select->phoneField()->text(), QStringLiteral("+966500001001"));
    typeIntoField(select->phoneField()->lineEdit(), QStringLiteral("50000999"));
    QWidget* hudaRow = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        hudaRow = nullptr;
        const auto& list = select->suggestions();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].fullName == QStringLiteral("Huda Nasser") && int(i) < select->suggestionRows().size())
                hudaRow = select->suggestionRows()[int(i)];
        return hudaRow && !select->isSearching();
    }, 10000));
    bool askedTheServer = false;
    for (const auto& call : gateway->callsTo(QStringLiteral("/customers")))
        askedTheServer = askedTheServer || call.query.queryItemValue(QStringLiteral("search")) == QStringLiteral("50000999");
    EXPECT_TRUE(askedTheServer);
    QTest::mouseClick(hudaRow, Qt::LeftButton);
    EXPECT_EQ(select->phoneField()->text(), QStringLiteral("+966500009999"));
    QTest::mouseClick(select->continueButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return modalDepth(app.window()) == 0 && tabCustomer() == QStringLiteral("Huda Nasser"); }))
        << tabCustomer().toStdString();
    ASSERT_TRUE(waitUntil([&] { return page->orderPane()->customerText() == QStringLiteral("Huda Nasser"); }));

    // A number nobody has: "Customer not found" takes it, the details create the customer on
    // this computer, the tab gets it, and only then the toast; the backend receives it.
    QString customerWhenToasted = QStringLiteral("(no toast)");
    ToastWatch watch([&](const QString& text) {
        if (text == QStringLiteral("Customer created successfully"))
            customerWhenToasted = tabCustomer();
    });
    select = openSelectCustomer(page->orderPane());
    ASSERT_TRUE(select);
    typeIntoField(select->phoneField()->lineEdit(), QStringLiteral("055 123-4567"));
    QTest::mouseClick(select->continueButton(), Qt::LeftButton);
    auto* notFound = inTopModal<customers::PosCustomerNotFoundContent>(app.window());
    ASSERT_TRUE(notFound);
    EXPECT_EQ(tabCustomer(), QStringLiteral("Huda Nasser")); // nothing changed yet
    customers::PosCustomerDetailsForm* form = notFound->form();
    EXPECT_EQ(form->phone()->text(), QStringLiteral("0551234567"));
    typeIntoField(form->email()->lineEdit(), QStringLiteral("nora@example.com"));
    typeIntoField(form->firstName()->lineEdit(), QStringLiteral("Nora"));
    typeIntoField(form->lastName()->lineEdit(), QStringLiteral("Fahad"));
    QTest::mouseClick(notFound->continueButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return tabCustomer() == QStringLiteral("Nora Fahad") && modalDepth(app.window()) == 0; }, 10000))
        << tabCustomer().toStdString();
    ASSERT_TRUE(waitUntil([&] { return toastTexts(app.window()).contains(QStringLiteral("Customer created successfully")); }));
    EXPECT_EQ(customerWhenToasted, QStringLiteral("Nora Fahad"));
    ASSERT_TRUE(waitUntil([&] { return page->orderPane()->customerText() == QStringLiteral("Nora Fahad"); }));
    ASSERT_TRUE(waitUntil([&] { return backendCreated(QStringLiteral("0551234567")); }, 20000))
        << gateway->createdCustomers.size();
    const QJsonObject sent = gateway->createdCustomers.last();
    EXPECT_EQ(sent.value(QLatin1String("first_name")).toString(), QStringLiteral("Nora"));
    EXPECT_EQ(sent.value(QLatin1String("last_name")).toString(), QStringLiteral("Fahad"));
    EXPECT_EQ(sent.value(QLatin1String("email")).toString(), QStringLiteral("nora@example.com"));
}

TEST_F(TillEndToEnd, TheCustomersPageAddsACustomerOnceStoredAndRefusesAKnownNumber)
{
    PosShellPage* page = openWideTillWithCatalogue();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return customers()->state().customers.size() == size_t(gateway->customers.size()); }, 10000));
    QuickActionsBar* actions = page->catalogPane()->quickActions();
    ASSERT_TRUE(actions);
    ASSERT_EQ(actions->buttons().size(), 2u);
    QTest::mouseClick(actions->buttons()[1], Qt::LeftButton); // Customers
    customers::CustomersPage* list = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        list = qobject_cast<customers::CustomersPage*>(app.nav()->currentPage());
        return app.nav()->currentRoute() == AppRoute::customersPage && list && list->cards().size() == 3;
    })) << (list ? list->listMode().toStdString() : std::string("no page"));

    // The server refuses the first push of the new customer: the customer is still created here,
    // said so once it is stored, listed, and reaches the server with a later push, once.
    gateway->faults[QStringLiteral("/syncCustomers")] = {Fault::serverError};
    bool storedWhenToasted = false;
    int successToasts = 0;
    ToastWatch watch([&](const QString& text) {
        if (text == QStringLiteral("Customer created successfully")) {
            ++successToasts;
            storedWhenToasted = knowsCustomer(QStringLiteral("Khalid Amin"));
        }
    });
    ASSERT_TRUE(list->addButton());
    QTest::mouseClick(list->addButton(), Qt::LeftButton);
    auto* add = inTopModal<customers::PosAddCustomerContent>(app.window());
    ASSERT_TRUE(add);
    typeIntoField(add->form()->phone()->lineEdit(), QStringLiteral("0557654321"));
    typeIntoField(add->form()->firstName()->lineEdit(), QStringLiteral("Khalid"));
    typeIntoField(add->form()->lastName()->lineEdit(), QStringLiteral("Amin"));
    QTest::mouseClick(add->addButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return successToasts == 1 && modalDepth(app.window()) == 0; }, 10000)) << successToasts << " " << modalDepth(app.window());
    EXPECT_TRUE(storedWhenToasted);
    ASSERT_TRUE(waitUntil([&] {
        for (auto* c : list->cards())
            if (c->texts().contains(QStringLiteral("Khalid Amin")))
                return c->texts().contains(QStringLiteral("--")); // no e-mail
        return false;
    }));
    ASSERT_TRUE(waitUntil([&] { return !gateway->callsTo(QStringLiteral("/syncCustomers")).isEmpty(); }, 10000));
    EXPECT_TRUE(gateway->createdCustomers.isEmpty()); // refused
    // The push engine drains its outbox every 15 s: the refused row goes again then. A drain
    // that falls due while the refused push is still out sends nothing, so that one ends first.
    auto engine = app.sl.get<sync::SyncEngine>();
    ASSERT_TRUE(waitUntil([&] { return !engine->isBusy(); }, 10000));
    app.time->skip(15000);
    ASSERT_TRUE(waitUntil([&] { return backendCreated(QStringLiteral("0557654321")); }, 5000))
        << gateway->callsTo(QStringLiteral("/syncCustomers")).size();
    EXPECT_EQ(gateway->createdCustomers.size(), 1);

    // A number a listed customer has is refused in the modal, which stays open, in both languages.
    struct Case {
        QLocale locale;
        QString message;
    };
    for (const Case& c : {Case{QLocale(QLocale::English), QStringLiteral("Customer already exists")},
                          Case{QLocale(QLocale::Arabic), QStringLiteral("العميل موجود مسبقًا")}}) {
        app.root->applyLocale(c.locale);
        settle();
        // A language change builds the page again.
        list = qobject_cast<customers::CustomersPage*>(app.nav()->currentPage());
        ASSERT_TRUE(list);
        QTest::mouseClick(list->addButton(), Qt::LeftButton);
        add = inTopModal<customers::PosAddCustomerContent>(app.window());
        ASSERT_TRUE(add);
        typeIntoField(add->form()->phone()->lineEdit(), QStringLiteral("+966 50000 1000")); // Sara Ali's
        typeIntoField(add->form()->firstName()->lineEdit(), QStringLiteral("Sara"));
        typeIntoField(add->form()->lastName()->lineEdit(), QStringLiteral("Again"));
        QTest::mouseClick(add->addButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return !add->errorText().isEmpty(); })) << c.message.toStdString();
        EXPECT_EQ(add->errorText(), c.message);
        EXPECT_EQ(modalDepth(app.window()), 1);
        EXPECT_FALSE(add->isBusy());
        closeTopModal(app.window());
    }
    EXPECT_EQ(successToasts, 1);
    EXPECT_EQ(list->cards().size(), 4);
    EXPECT_EQ(gateway->createdCustomers.size(), 1);
}

// The camera scanner page runs the computer's own camera; this one has none, so the pane says so.
TEST_F(TillEndToEnd, TheCameraScannerRunsTheComputersCameraAndSaysWhenThereIsNone)
{
    media::setMediaPluginFolder(QStringLiteral(TAVRIN_BINARY_DIR "/bin"));
    if (scanning::QtCameraController::cameraAttached())
        GTEST_SKIP() << "this machine has a camera; the unavailable path cannot be seen here";
    ASSERT_TRUE(openTill());
    app.nav()->go(AppRoute::posCameraScanner);
    scanner::CameraScannerPane* pane = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        pane = qobject_cast<scanner::CameraScannerPane*>(app.nav()->currentPage());
        return pane != nullptr;
    }));
    ASSERT_NE(dynamic_cast<scanning::QtCameraController*>(pane->camera()), nullptr) << "the pane runs the platform camera";
    ASSERT_TRUE(waitUntil([&] { return pane->cameraSource()->lastError().has_value(); }));
    EXPECT_EQ(pane->cameraSource()->lastError()->code, QStringLiteral("cameraNotAvailable"));
    EXPECT_TRUE(pane->showsCameraUnavailable());
    const auto* message = pane->findChild<QLabel*>(QStringLiteral("cameraUnavailable"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisibleTo(pane));
}

} // namespace
