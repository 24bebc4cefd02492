// The store's orders road on the running app, taken through its screens the way a person takes
// it: the landing's Orders tile, the page's datasets, tabs and search, the detail pane and its
// actions, the split, a live change, the completion code, the prints, the waybill and the
// kitchen board, against the loopback backend, the Pusher-protocol server and a recording printer.
#include "app/composition/network_composition.h"
#include "core/dynamic_form/option_list_panel.h"
#include "core/dynamic_form/option_row.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "core/dynamic_form/paginated_select_field.h"
#include "core/networking/api_routes.h"
#include "core/printing/data/printer_config_datasource.h"
#include "core/dynamic_form/filter_field_shell.h"
#include "core/utils/widgets/app_bar/compact_app_bar.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/cards/app_section_card.h"
#include "core/utils/widgets/inputs/app_otp_input.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/pdf/pdf_view_plugin_loader.h"
#include "features/orders/view/actions/complete_order_dialog.h"
#include "features/orders/view/cards/order_card.h"
#include "features/orders/view/components/order_components.h"
#include "features/orders/view/components/print_action_button.h"
#include "features/orders/view/detail/orders_detail_pane.h"
#include "features/orders/view/documents/order_document_viewer.h"
#include "features/orders/view/header/orders_header.h"
#include "features/orders/view/kitchen/orders_kitchen_view.h"
#include "features/orders/view/list/orders_list_pane.h"
#include "features/orders/view/mobile/orders_mobile_detail_page.h"
#include "features/orders/view/modals/order_detail_modals.h"
#include "features/orders/view/page/orders_page.h"
#include "features/orders/view/state/orders_bloc.h"
#include "features/orders/view/sub_orders/create_sub_orders_modal.h"
#include "support/fake_backend/fake_pusher_server.h"
#include "support/fake_backend/orders_routes.h"
#include "support/pdf_text.h"
#include "support/recording_printing.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/orders/view/drivers/assign_driver_drawer.h"
#include "orders_dev_routes.h"

#include "../../../app/sign_in_to_landing/sign_in_to_landing_steps.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::testing;
using orders::OrderCard;
using orders::OrderPtr;
using orders::OrdersPage;

namespace {

// The channel of the bound store. The live tests wait until the fake server lists it as subscribed
// before they push, since a frame sent earlier would have no listener.
constexpr const char* kStoreChannel = "presence-demo";
// Generous: the suite runs beside the rest of the tests on a loaded machine.
constexpr int kCap = 15000;

using Backend = OrdersBackendState;

// The id goes in as 0, so tests that need a line's id read it from the stored order after
// addOrder.
Backend::Item item(const QString& name, int quantity, const QString& price = QStringLiteral("10.00"))
{
    return Backend::Item{0, name, name, quantity, price, {}};
}

// The defaults make a pending home delivery. Status and shipping method decide which actions the
// detail pane offers: a pending home delivery gets the tick boxes for its availability check,
// while an on-site one gets the split modal.
Backend::Order order(const QString& customer, QList<Backend::Item> items, const QString& status = QStringLiteral("pending"),
                     const QString& shipping = QStringLiteral("Home Delivery"))
{
    Backend::Order o;
    o.customerName = customer;
    o.customerPhone = QStringLiteral("0500000000");
    o.items = std::move(items);
    o.status = status;
    o.shippingMethod = shipping;
    return o;
}

// Every shown widget of a type on any window, in no particular order.
template <class W>
QList<W*> allShown()
{
    // The search runs below each visible window, so a window that is itself a W is not found, only
    // its descendants. Hidden widgets are left out because replaced ones can linger until they are
    // deleted.
    QList<W*> out;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            for (W* w : top->findChildren<W*>())
                if (w->isVisible())
                    out << w;
    return out;
}

// The first shown widget of a type on any window: a modal's content, say.
template <class W>
W* firstShown()
{
    // Null when nothing of the type is showing, so one call serves both to wait for a modal to
    // open and to wait for it to close.
    const QList<W*> all = allShown<W>();
    return all.isEmpty() ? nullptr : all.first();
}

// The point is in the widget's own coordinates. This is for widgets that draw several targets
// themselves, such as one segment of a toggle or the toggle area of a section header, where a
// click on the middle could miss.
void clickAt(QWidget* w, QPoint at)
{
    ASSERT_TRUE(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    settleAfterInput();
}

class OrdersScreensEndToEnd : public ::testing::Test {
protected:
    // The backend's state outlives the app, whose last requests it still answers as the app stops.
    Backend backendOrders;
    // Members are destroyed in reverse order, so the recording printer and the fake server go
    // first, then the app, and the backend's state last.
    SignInToLandingApp app;
    FakePusherServer pusher{QStringLiteral("e2e-key"), QStringLiteral("e2e-secret")};
    std::shared_ptr<RecordingPrinting> platform = std::make_shared<RecordingPrinting>();

    void SetUp() override
    {
        furnish(*app.state);
        // The store sells through the orders solution, so the landing offers its tile.
        QJsonArray solutions = app.state->permissions.value("solutions").toArray();
        // A QJsonArray taken from the permissions is a copy, so the added solution has to be
        // written back. This happens before the app starts, so the landing reads permissions that
        // already include it.
        solutions.append(QJsonObject{{"id", 1}, {"name", QJsonObject{{"en", "Orders"}, {"ar", "الطلبات"}}}});
        app.state->permissions.insert("solutions", solutions);
        // The table of paths comes before installOrdersRoutes below, which registers its handlers
        // under those paths.
        net::ApiRoutes::install(composition::configuredApiRoutes());
        backendOrders.store = {1, QStringLiteral("Demo Store"), QStringLiteral("متجر العرض"), QStringLiteral("DEMO-1")};
        // The split tests count on these: ids 21 and 22 come back as the sources of the
        // sub-orders, and the code CK-1 is what the kitchen printer gets bound to.
        backendOrders.fulfillmentLocations = {
            {21, QStringLiteral("Central Kitchen"), QStringLiteral("المطبخ المركزي"), QStringLiteral("CK-1")},
            {22, QStringLiteral("Bakery Hall"), QStringLiteral("قاعة المخبز"), QStringLiteral("BK-2")}};
        // The first field, 301, is the driver id the split test expects on the first sub-order.
        backendOrders.drivers = {{301, 9001, QStringLiteral("Khalid Saeed"), QStringLiteral("0551111111")},
                                 {302, 9002, QStringLiteral("Yusuf Amin"), QStringLiteral("0552222222")}};
        // The routes work on backendOrders itself, so a test can change an order here and have the
        // next answer show it, or read what a request did.
        installOrdersRoutes(app.backend, backendOrders);

        ASSERT_TRUE(pusher.listen());
        app.backend.enableChannelAuth({QStringLiteral("e2e-key"), QStringLiteral("e2e-secret"),
                                       QStringLiteral("/api/broadcasting/auth"), {}});
        const quint16 pusherPort = pusher.port();
        // The app keeps a wss address with an ordinary host name, and the host map sends that host
        // to the fake server's loopback port. The key in the address must be the one the server
        // and the channel auth use, "e2e-key". The port is held by value because this runs after
        // SetUp has returned.
        app.network = [pusherPort](net::NetworkConfig& config) {
            config.hostMap.add(QStringLiteral("ws.stores.test"), QStringLiteral("127.0.0.1:%1").arg(pusherPort));
            config.wsUrl = QStringLiteral("wss://ws.stores.test/app/e2e-key?protocol=7&client=tavrin&version=1.0");
            config.wsAppUrl = QStringLiteral("https://tenant.stores.test");
            config.presenceChannel = QStringLiteral("presence-tenant");
            config.devicePresenceChannel = QStringLiteral("presence-device.tenantId");
            config.userPresenceChannel = QStringLiteral("presence-users.tenant");
            config.notificationChannel = QStringLiteral("private-tenant.notifications.userId");
        };
        platform->printers = std::vector<printing::PlatformPrinter>{
            printing::PlatformPrinter{QStringLiteral("counter"), QStringLiteral("Counter"), std::nullopt, std::nullopt, true, true}};
        // Replaces the printing platform before the root exists, so whatever the pages print is
        // recorded in directJobs or dialogJobs and nothing reaches a real printer.
        app.beforeRoot = [this](ServiceLocator& sl) { sl.overrideForTest<printing::PlatformPrinting>(platform); };
        // The PDF reader's plugin sits beside the app's libraries, not beside this test.
        ui::setPdfViewPluginFolder(QStringLiteral(TAVRIN_BINARY_DIR "/bin"));
    }

    void TearDown() override
    {
        // Skips past the life of a flash message so none is still showing at the end. The plugin
        // folder is set outside the fixture and would outlast it, so it is put back to empty.
        app.time->skip(tavrin::testing::kFlashGoneMs);
        ui::setPdfViewPluginFolder({});
    }

    // Signs in, binds the store, and taps the landing's Orders tile on a wide window.
    void openOrdersPage()
    {
        // Orders that a test wants in the first list must be in the backend before this call. It
        // leaves the test on the orders page with the configuration loaded and the status tabs
        // showing, which the other helpers rely on.
        app.start(QLocale(QLocale::English));
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, kCap));
        fillSignIn(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
        setUpAStore(app, english, QStringLiteral("Demo Store"), QStringLiteral("Orders Desk"));
        // An ASSERT that fails inside the sign-in helpers returns from them alone, so the failure
        // is checked here before the window is used. Tests do the same after calling this method.
        if (::testing::Test::HasFatalFailure())
            return;
        // The width picks the layout: 1440 gives the wide shell with its detail pane, while the
        // compact test goes down to 600.
        app.root->resize(1440, 900);
        settle();
        // The landing may show the module as a card or as a tile, under different object names, so
        // either one will do.
        auto tile = [&] {
            QWidget* t = shownNamed(app.page(), QStringLiteral("moduleCard_orders"));
            return t ? t : shownNamed(app.page(), QStringLiteral("moduleTile_orders"));
        };
        ASSERT_TRUE(waitUntil([&] { return tile() != nullptr; }, kCap)) << "the landing offers the Orders tile";
        click(tile());
        // Runs the page transition out on the app's clock instead of waiting for it in real time.
        app.time->skip(tavrin::testing::kPageMoveMs);
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::orders) && page(); }, kCap)) << "the tile opens the orders page";
        ASSERT_TRUE(waitUntil([&] { return page()->shell()->isWide(); }, kCap)) << "a wide window gets the wide shell";
        ASSERT_TRUE(waitUntil([&] { return bloc().state().config != nullptr && !statusTabs().isEmpty(); }, kCap))
            << "the configuration came and the status tabs show";
    }

    // Null whenever another page is on top, for example the mobile order page. The helpers below
    // use the result without a check, so call them only while the orders page is showing.
    [[nodiscard]] OrdersPage* page() const { return qobject_cast<OrdersPage*>(app.page()); }
    [[nodiscard]] orders::OrdersBloc& bloc() const { return *page()->bloc(); }

    // The strip is looked up anew on each call, since a rebuild replaces its tabs. With no strip
    // on screen the list is empty, and openOrdersPage waits on that.
    [[nodiscard]] QList<orders::OrdersHeaderTab*> statusTabs() const
    {
        auto* tabs = shownNamed<orders::OrdersStatusTabs>(page(), QStringLiteral("ordersStatusTabs"));
        QList<orders::OrdersHeaderTab*> out;
        // A rebuilt strip's old tabs linger hidden until deleted.
        if (tabs)
            for (auto* t : tabs->tabs())
                if (t->isVisible())
                    out << t;
        return out;
    }
    // Finds a tab by the English label it shows, so the app has to run in English, as
    // openOrdersPage starts it.
    [[nodiscard]] orders::OrdersHeaderTab* statusTab(const QString& label) const
    {
        for (auto* t : statusTabs())
            if (t->label() == label)
                return t;
        return nullptr;
    }
    [[nodiscard]] QStringList statusTabLabels() const
    {
        QStringList out;
        for (auto* t : statusTabs())
            out << t->label();
        return out;
    }
    // Tabs and cards under the page that are not on screen: what a rebuild replaced and never deleted.
    [[nodiscard]] int hiddenLeftovers() const
    {
        // Must be read after the event loop has had its turn, since Qt frees widgets passed to
        // deleteLater only there. A count above 0 then means that something stayed behind.
        int n = 0;
        for (QWidget* w : page()->findChildren<QWidget*>())
            if ((qobject_cast<orders::OrdersHeaderTab*>(w) || qobject_cast<OrderCard*>(w)) && !w->isVisible())
                ++n;
        return n;
    }
    [[nodiscard]] orders::OrdersListPane* listPane() const { return page()->findChild<orders::OrdersListPane*>(); }
    // Gives the visible cards in the order the pane holds them. A missing list pane gives an empty
    // list, so this can be polled while the page is rebuilding.
    [[nodiscard]] QList<OrderCard*> cards() const
    {
        QList<OrderCard*> out;
        if (auto* pane = listPane())
            for (OrderCard* c : pane->cards())
                if (c->isVisible())
                    out << c;
        return out;
    }
    // Keeps the order of the list, which matters where a test checks what comes first; use idSet
    // where only membership counts.
    [[nodiscard]] QList<qint64> cardIds() const
    {
        QList<qint64> ids;
        for (OrderCard* c : cards())
            ids << c->order()->id;
        return ids;
    }
    [[nodiscard]] QSet<qint64> idSet() const
    {
        const QList<qint64> ids = cardIds();
        return QSet<qint64>(ids.begin(), ids.end());
    }
    // Matches by id alone, so in the mixed list it does not tell an order from a sub-order. Null
    // when no visible card has the id.
    [[nodiscard]] OrderCard* card(qint64 id) const
    {
        for (OrderCard* c : cards())
            if (c->order()->id == id)
                return c;
        return nullptr;
    }
    // For failure messages: each card as id and status, such as "12:pending, 13:processing".
    [[nodiscard]] QString describeCards() const
    {
        QStringList out;
        for (OrderCard* c : cards())
            out << QStringLiteral("%1:%2").arg(c->order()->id).arg(c->order()->status);
        return out.join(QStringLiteral(", "));
    }
    // Null while the pane is hidden or has no body. The body can be replaced when another order is
    // selected or a change arrives, so tests call this again rather than hold the pointer.
    [[nodiscard]] orders::OrderDetailBody* detail() const
    {
        auto* pane = shownNamed<orders::OrdersDetailPane>(page(), QStringLiteral("ordersDetailPane"));
        return pane ? pane->body() : nullptr;
    }
    // Null both when there is no detail and when the button is not offered, so a wait on it covers
    // the two together. The key is the action's name, for example "complete" for the button
    // "orderAction_complete".
    [[nodiscard]] QAbstractButton* action(const QString& key) const
    {
        return detail() ? shownNamed<QAbstractButton>(detail(), QStringLiteral("orderAction_") + key) : nullptr;
    }

    void tapStatusTab(const QString& label)
    {
        // The tab is awaited first because switching the dataset may rebuild the strip, and a
        // pointer from before could belong to a replaced tab.
        ASSERT_TRUE(waitUntil([&] { return statusTab(label) != nullptr; }, kCap)) << statusTabLabels().join(", ").toStdString();
        click(statusTab(label));
    }
    void tapDataset(orders::OrderDataset d)
    {
        // The segment is searched for inside the toggle and not on the whole page, because the
        // status tabs are header tabs of the same type.
        auto* toggle = shownNamed<orders::OrdersDatasetToggle>(page(), QStringLiteral("ordersDatasetToggle"));
        ASSERT_TRUE(toggle);
        auto* segment = shownNamed<orders::OrdersHeaderTab>(toggle, QStringLiteral("datasetSegment_") + orders::datasetName(d));
        ASSERT_TRUE(segment) << orders::datasetName(d).toStdString();
        click(segment);
    }
    // The orders page, then the order in its wide detail pane.
    void openOrder(qint64 id)
    {
        // If the page did not open, the card is not tried, so the first failure stays the one that
        // explains the test.
        openOrdersPage();
        if (!::testing::Test::HasFatalFailure())
            openCard(id);
    }
    // Opens an order of the list in the wide detail pane.
    void openCard(qint64 id)
    {
        ASSERT_TRUE(waitUntil([&] { return card(id) != nullptr; }, kCap)) << id << " among " << describeCards().toStdString();
        click(card(id));
        // Showing the right id is not enough: the order must also be marked full before the test
        // goes on, as the list's record can be on screen before its details arrive.
        ASSERT_TRUE(waitUntil([&] { return detail() && detail()->order()->id == id && detail()->order()->full; }, kCap))
            << "the detail pane shows order " << id;
    }
    // Opens a folded section card by its header's toggle, as a person would.
    static void expand(QWidget* section)
    {
        // Accepts either the section card itself or a widget that contains one.
        ASSERT_TRUE(section);
        auto* card = qobject_cast<ui::AppSectionCard*>(section);
        if (!card)
            card = section->findChild<ui::AppSectionCard*>();
        ASSERT_TRUE(card);
        // Both conditions are needed: a card can be marked expanded before its body is on screen.
        // Clicking an open card would fold it again, so in that case nothing is clicked.
        if (card->isExpanded() && card->bodyShown())
            return;
        clickAt(card->header(), card->toggleTapArea().center());
        ASSERT_TRUE(waitUntil([&] { return card->bodyShown(); }, kCap)) << "the section opened";
    }
    // A processing on-site order already split in two: one part prepared here, one at the kitchen.
    qint64 splitOrder()
    {
        const qint64 id = backendOrders.addOrder(order(QStringLiteral("Layla Nasser"),
                                                       {item(QStringLiteral("Dates Box"), 2), item(QStringLiteral("Saffron Cake"), 1)},
                                                       QStringLiteral("processing"), QStringLiteral("On Site Delivery"))).id;
        // Part i takes line i. Part 0 is the dates, prepared at the store itself, and part 1 is
        // the cake, prepared at the Central Kitchen. Tests rely on this order when they pick a row
        // or expect a printer.
        for (int i = 0; i < 2; ++i) {
            Backend::SubOrder part;
            part.source = i == 0 ? backendOrders.store : backendOrders.fulfillmentLocations[0];
            part.destination = backendOrders.store;
            part.items = {backendOrders.order(id)->items[i]};
            // A present waybill, even with default contents, gives each part a document to print.
            part.waybill = Backend::Waybill{};
            backendOrders.addSubOrder(id, part);
        }
        return id;
    }
    void savePrinter()
    {
        // Uses the running app's locator, so it can be called only after the page has been opened.
        // The id "counter" matches the printer that SetUp puts on the platform.
        ASSERT_TRUE(app.sl.get<printing::PrinterConfigDatasource>()->save(
            printing::PrinterConfig{QStringLiteral("Counter"), QStringLiteral("counter"), QStringLiteral("system"), true}));
    }
};

TEST_F(OrdersScreensEndToEnd, TheTileOpensThePageWhereDatasetsTabsAndTheSearchPickTheCards)
{
    const qint64 sara = backendOrders.addOrder(order(QStringLiteral("Sara Ali"), {item(QStringLiteral("Dates Box"), 2)})).id;
    const qint64 omar = backendOrders.addOrder(order(QStringLiteral("Omar Hassan"), {item(QStringLiteral("Coffee"), 1)},
                                                     QStringLiteral("processing"))).id;
    // The sub-order belongs to Omar's order and has its own id, so the mixed list shows three
    // records: two orders and one sub-order.
    Backend::SubOrder part;
    part.status = QStringLiteral("sub processing");
    part.source = backendOrders.fulfillmentLocations[0];
    part.destination = backendOrders.store;
    part.items = {backendOrders.order(omar)->items[0]};
    const qint64 sub = backendOrders.addSubOrder(omar, part).id;
    openOrdersPage();
    if (HasFatalFailure())
        return;

    // The page opens on every order of every kind.
    ASSERT_TRUE(waitUntil([&] { return cardIds().size() == 3; }, kCap)) << describeCards().toStdString();
    EXPECT_TRUE(cardIds().contains(sub));

    // Orders only, then sub-orders only: each from the backend's list of that kind.
    tapDataset(orders::OrderDataset::orders);
    // Compared as a set because the order of the two cards is not what is checked here.
    ASSERT_TRUE(waitUntil([&] { return idSet() == QSet<qint64>{sara, omar}; }, kCap))
        << "orders dataset: " << describeCards().toStdString();
    tapDataset(orders::OrderDataset::subOrders);
    ASSERT_TRUE(waitUntil([&] { return cardIds() == QList<qint64>{sub}; }, kCap)) << "sub-orders dataset: " << describeCards().toStdString();
    // The cards alone could have been filtered on the client. The last request's order_type shows
    // that the backend was asked for sub-orders.
    const auto lists = backendOrders.callsTo(QStringLiteral("location_orders"));
    ASSERT_FALSE(lists.isEmpty());
    EXPECT_EQ(lists.back().query.queryItemValue(QStringLiteral("order_type")), QStringLiteral("sub_order"));

    // Back to orders, the processing tab: Omar's only.
    tapDataset(orders::OrderDataset::orders);
    tapStatusTab(QStringLiteral("Processing"));
    ASSERT_TRUE(waitUntil([&] { return cardIds() == QList<qint64>{omar}; }, kCap)) << "processing tab: " << describeCards().toStdString();
    tapStatusTab(QStringLiteral("All"));
    ASSERT_TRUE(waitUntil([&] { return cardIds().size() == 2; }, kCap)) << "all tab: " << describeCards().toStdString();
    // What the taps replaced is gone, as the app's loop deletes it after a click.
    settleAfterInput();
    EXPECT_EQ(hiddenLeftovers(), 0);

    // The search goes out 400 ms after the last key, not before.
    QLineEdit* search = listPane()->searchBar()->field()->editor();
    ASSERT_TRUE(search->isVisible());
    // Remembers how many list requests came before the typing, so the search check looks only at
    // later ones and earlier loads cannot satisfy it.
    const qsizetype before = backendOrders.callsTo(QStringLiteral("location_orders")).size();
    search->setFocus();
    // The pause is measured on the app's clock alone: it stands still while the keys go in.
    app.time->hold();
    QTest::keyClicks(search, QStringLiteral("Sara"));
    settle();
    // At 399 ms nothing may have been searched; the one further millisecond below completes the
    // 400. With the clock held, a slow machine cannot add time between the two steps.
    app.time->skip(399);
    settle();
    // Looks for the finished word among the new requests. A request sent too early with "S" or
    // "Sa" would not count as the search.
    auto searched = [&] {
        for (const auto& c : backendOrders.callsTo(QStringLiteral("location_orders")).mid(before))
            if (c.query.queryItemValue(QStringLiteral("search")) == QLatin1String("Sara"))
                return true;
        return false;
    };
    EXPECT_TRUE(bloc().state().scope().search.isEmpty()) << "nothing is searched before the pause";
    EXPECT_FALSE(searched());
    app.time->skip(1);
    settle();
    // The clock runs again before the waits below, which depend on the backend's answer arriving.
    // The state check that follows does not wait: the search text must already be set when the
    // pause ends.
    app.time->release();
    EXPECT_EQ(bloc().state().scope().search, QStringLiteral("Sara")) << "the pause is over: the page searches";
    ASSERT_TRUE(waitUntil(searched, kCap)) << "the search reached the backend";
    ASSERT_TRUE(waitUntil([&] { return cardIds() == QList<qint64>{sara}; }, kCap)) << "search results: " << describeCards().toStdString();
}

TEST_F(OrdersScreensEndToEnd, TheDetailPaneChecksAvailabilityAndTheBackendGetsTheTickedItems)
{
    const qint64 id = backendOrders.addOrder(order(QStringLiteral("Sara Ali"), {item(QStringLiteral("Dates Box"), 2),
                                                                                 item(QStringLiteral("Arabic Coffee"), 1)})).id;
    // The stored line's id is what the request must name, since the item was created with id 0.
    const qint64 dates = backendOrders.order(id)->items[0].id;
    openOrder(id);
    if (HasFatalFailure())
        return;

    // The check turns the items into tick boxes; the same button then confirms.
    ASSERT_TRUE(waitUntil([&] { return action(QStringLiteral("check_availability")) != nullptr; }, kCap)) << "a pending order offers the check";
    // The first press sends nothing. It only turns the rows into tick boxes, and the request
    // leaves with the second press.
    click(action(QStringLiteral("check_availability")));
    auto boxes = [&] { return detail()->findChildren<QAbstractButton*>(QStringLiteral("itemCheckbox")); };
    // The header's box shares the object name of the row boxes, so the parent's name tells them
    // apart. Without that check two items would give three boxes.
    auto shownBoxes = [&] {
        QList<QAbstractButton*> out;
        // A row's own box; the header's ticks them all.
        for (QAbstractButton* b : boxes())
            if (b->isVisible() && b->parentWidget() && b->parentWidget()->objectName() == QLatin1String("itemRow"))
                out << b;
        return out;
    };
    ASSERT_TRUE(waitUntil([&] { return shownBoxes().size() == 2; }, kCap)) << "one tick box per item " << detail()->checkingAvailability() << " " << boxes().size() << " " << shownBoxes().size();
    // Every item starts ticked; the coffee is out, so only the dates are there.
    auto boxOf = [&](const QString& name) -> QAbstractButton* {
        for (QAbstractButton* b : shownBoxes())
            if (auto* l = b->parentWidget()->findChild<QLabel*>(QStringLiteral("itemName")); l && l->text() == name)
                return b;
        return nullptr;
    };
    ASSERT_TRUE(boxOf(QStringLiteral("Dates Box")) && boxOf(QStringLiteral("Arabic Coffee")));
    EXPECT_TRUE(boxOf(QStringLiteral("Dates Box"))->isChecked());
    EXPECT_TRUE(boxOf(QStringLiteral("Arabic Coffee"))->isChecked());
    click(boxOf(QStringLiteral("Arabic Coffee")));
    // The selection falls from two to one before the confirm. Pressing earlier could send both
    // items.
    ASSERT_TRUE(waitUntil([&] { return detail()->selection().size() == 1; }, kCap));
    EXPECT_EQ(backendOrders.callsTo(QStringLiteral("location_order_item_availability")).size(), 0) << "nothing sent before the confirm";
    // The button is looked up again because the bar may have been rebuilt when the mode or the
    // selection changed.
    ASSERT_TRUE(waitUntil([&] { return action(QStringLiteral("check_availability")) != nullptr; }, kCap));
    click(action(QStringLiteral("check_availability")));

    ASSERT_TRUE(waitUntil([&] { return !backendOrders.callsTo(QStringLiteral("location_order_item_availability")).isEmpty(); }, kCap))
        << "the confirm reached the backend";
    const auto calls = backendOrders.callsTo(QStringLiteral("location_order_item_availability"));
    // One request for two presses: the first press stayed in the app. With one of two items ticked
    // the availability is "partial_available", and only the ticked item is listed, with its full
    // quantity of 2.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].body.value("order_id").toInteger(), id);
    EXPECT_EQ(calls[0].body.value("availability").toString(), QStringLiteral("partial_available"));
    const QJsonArray items = calls[0].body.value("items").toArray();
    ASSERT_EQ(items.size(), 1) << QJsonDocument(calls[0].body).toJson().toStdString();
    EXPECT_EQ(items[0].toObject().value("item_id").toInteger(), dates);
    EXPECT_EQ(items[0].toObject().value("quantity").toInt(), 2);
    EXPECT_EQ(backendOrders.order(id)->status, QStringLiteral("Partial N/A"));
    EXPECT_TRUE(waitUntil([&] { return flashTitles().contains(QStringLiteral("Order Confirmed Successfully")); }, kCap))
        << flashTitles().join(" | ").toStdString();
}

TEST_F(OrdersScreensEndToEnd, TheSplitModalSendsTwoSubOrdersWithTheirItemsAndTheDriver)
{
    const qint64 id = backendOrders.addOrder(order(QStringLiteral("Layla Nasser"),
                                                   {item(QStringLiteral("Dates Box"), 2), item(QStringLiteral("Arabic Coffee"), 1),
                                                    item(QStringLiteral("Saffron Cake"), 1)},
                                                   QStringLiteral("pending"), QStringLiteral("On Site Delivery"))).id;
    // A reference to the lines in the backend's state, so the three ids are copied out before the
    // page opens and requests start to change that state.
    const auto& lines = backendOrders.order(id)->items;
    const qint64 dates = lines[0].id, coffee = lines[1].id, cake = lines[2].id;
    openOrder(id);
    if (HasFatalFailure())
        return;
    savePrinter();

    ASSERT_TRUE(waitUntil([&] { return action(QStringLiteral("check_availability")) != nullptr; }, kCap)) << "an on-site order offers the split";
    click(action(QStringLiteral("check_availability")));
    // Finds the modal anew on each call, as do the lambdas built on it, so no pointer is kept
    // across a rebuild of its content.
    auto flow = [] { return firstShown<orders::SplitFlow>(); };
    ASSERT_TRUE(waitUntil([&] { return flow() != nullptr; }, kCap)) << "the create-sub-orders modal opened";
    app.time->skip(tavrin::testing::kPageMoveMs);

    // A row is found by its label, quantity first, as in "2× Dates Box". The label's parent is the
    // widget that takes the click. The result is null when no such label is showing.
    auto row = [&](const QString& text) -> QWidget* {
        auto* l = shownWhere<QLabel>(flow(), [&](QLabel* l) { return l->text() == text; });
        return l ? l->parentWidget() : nullptr;
    };
    // findChildren follows the object tree, which need not match the layout, so the fields are
    // sorted by their height in the modal. Index 0 is then the responsible location and index 1
    // the driver.
    auto selects = [&] {
        QList<dynamic_form::PaginatedSelectField*> out;
        for (auto* f : flow()->findChildren<dynamic_form::PaginatedSelectField*>())
            if (f->isVisible())
                out << f;
        std::sort(out.begin(), out.end(), [&](auto* a, auto* b) {
            return a->mapTo(flow(), QPoint(0, 0)).y() < b->mapTo(flow(), QPoint(0, 0)).y();
        });
        return out;
    };
    // Opens a select field of the builder and taps the option of that label.
    auto choose = [&](int field, const QString& option) {
        // A failed ASSERT inside this lambda ends the lambda only, so the test checks
        // HasFatalFailure after each call before it goes on to add the sub-order.
        ASSERT_EQ(selects().size(), 2) << "the responsible location and the driver";
        auto* f = selects().at(field);
        auto* shell = f->findChild<dynamic_form::FilterFieldShell*>();
        ASSERT_TRUE(shell);
        click(shell);
        // Takes the exact label, or the label followed by " · " and more text. "Central Kitchen"
        // therefore matches a row that adds a detail after the separator, but not one named
        // "Central Kitchen 2".
        auto optionRow = [&]() -> dynamic_form::OptionRow* {
            for (auto* r : f->rows())
                if (r->isVisible() && (r->label() == option || r->label().startsWith(option + QStringLiteral(" · "))))
                    return r;
            return nullptr;
        };
        // The options may arrive after the panel opens, so the row is awaited. On a timeout the
        // message lists the labels that were offered.
        ASSERT_TRUE(waitUntil([&] { return optionRow() != nullptr; }, kCap))
            << option.toStdString() << " in " << f->panelState().toStdString() << ": " << [&] {
                   QStringList l;
                   for (auto* r : f->rows())
                       l << r->label();
                   return l.join(" | ").toStdString();
               }();
        click(optionRow());
        // Waits for the panel to close so that it does not cover the next field to be clicked.
        ASSERT_TRUE(waitUntil([&] { return !f->isOpen(); }, kCap));
    };

    // The first sub-order: the dates and the coffee, prepared at the kitchen, with a driver.
    ASSERT_TRUE(row(QStringLiteral("2× Dates Box")));
    click(row(QStringLiteral("2× Dates Box")));
    click(row(QStringLiteral("1× Arabic Coffee")));
    // Compared as a list, so the ids must also come in the order given here, dates and then
    // coffee.
    ASSERT_EQ(flow()->selectedIds(), (QList<qint64>{dates, coffee}));
    choose(0, QStringLiteral("Central Kitchen"));
    if (HasFatalFailure())
        return;
    choose(1, QStringLiteral("Khalid Saeed"));
    if (HasFatalFailure())
        return;
    click(flow()->addButton());
    ASSERT_TRUE(waitUntil([&] { return flow()->drafts().size() == 1; }, kCap))
        << flow()->builderError().value_or(QString()).toStdString();
    // Two of the three items are placed. The split can be confirmed only when no item is left
    // over, and the second draft below brings that about.
    EXPECT_FALSE(flow()->confirmButton()->isEnabled()) << "the cake is not in a sub-order yet";

    // The second: the cake at the bakery, no driver.
    click(row(QStringLiteral("1× Saffron Cake")));
    choose(0, QStringLiteral("Bakery Hall"));
    if (HasFatalFailure())
        return;
    click(flow()->addButton());
    ASSERT_TRUE(waitUntil([&] { return flow()->drafts().size() == 2; }, kCap));
    ASSERT_TRUE(waitUntil([&] { return flow()->confirmButton()->isEnabled(); }, kCap));
    // Adding drafts stays inside the modal; the backend hears of the split only on confirm, and
    // then in a single request for both parts.
    EXPECT_TRUE(backendOrders.callsTo(QStringLiteral("location_sub_order_create")).isEmpty());
    click(flow()->confirmButton());

    ASSERT_TRUE(waitUntil([&] { return backendOrders.subOrders.size() == 2; }, kCap)) << "the split reached the backend";
    const auto calls = backendOrders.callsTo(QStringLiteral("location_sub_order_create"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].body.value("order_id").toInteger(), id);
    const QJsonArray sent = calls[0].body.value("sub_orders").toArray();
    ASSERT_EQ(sent.size(), 2) << QJsonDocument(calls[0].body).toJson().toStdString();
    // The parts are stored in the order they were drafted, so index 0 is the kitchen's and index 1
    // the bakery's.
    const auto& first = backendOrders.subOrders[0];
    const auto& second = backendOrders.subOrders[1];
    EXPECT_EQ(first.source.id, 21);
    ASSERT_EQ(first.items.size(), 2);
    EXPECT_EQ(first.items[0].id, dates);
    EXPECT_EQ(first.items[0].quantity, 2);
    EXPECT_EQ(first.items[1].id, coffee);
    ASSERT_TRUE(first.driver);
    EXPECT_EQ(first.driver->id, 301);
    EXPECT_EQ(second.source.id, 22);
    ASSERT_EQ(second.items.size(), 1);
    EXPECT_EQ(second.items[0].id, cake);
    EXPECT_FALSE(second.driver) << "no driver was chosen for the cake";
    // A part without a driver leaves the key out altogether; it does not send it as null or 0.
    EXPECT_FALSE(sent[1].toObject().contains("driver_id"));
    // Splitting also moves the parent order on from pending.
    EXPECT_EQ(backendOrders.order(id)->status, QStringLiteral("processing"));
}

TEST_F(OrdersScreensEndToEnd, ALiveFrameChangesTheCardsStatusChip)
{
    const qint64 id = backendOrders.addOrder(order(QStringLiteral("Sara Ali"), {item(QStringLiteral("Dates Box"), 2)})).id;
    const qint64 other = backendOrders.addOrder(order(QStringLiteral("Omar Hassan"), {item(QStringLiteral("Coffee"), 1)})).id;
    openOrdersPage();
    if (HasFatalFailure())
        return;
    tapDataset(orders::OrderDataset::orders);
    // The card's status flag and its chips, as drawn.
    auto chipsOf = [&](qint64 of) {
        // Gathers the status flag and the chips together, so the check holds whichever of the two
        // shows the status. A missing card gives an empty list, which lets the waits below poll it
        // during a rebuild.
        QStringList out;
        if (OrderCard* c = card(of)) {
            out << c->flagText().value_or(QString());
            for (auto* chip : c->chips())
                out << chip->label();
        }
        return out;
    };
    ASSERT_TRUE(waitUntil([&] { return chipsOf(id).join(" ").contains(QStringLiteral("Pending")); }, kCap)) << chipsOf(id).join(", ").toStdString();

    ASSERT_TRUE(waitUntil([&] { return pusher.subscribed().contains(QString::fromLatin1(kStoreChannel)); }, kCap))
        << pusher.subscribed().join(", ").toStdString();
    // Changed before the push, because the frame's payload is made from the stored order. The
    // frame names the old status, "pending", separately.
    backendOrders.order(id)->status = QStringLiteral("processing");
    pushOrderChange(pusher, QString::fromLatin1(kStoreChannel),
                    orderChangePayload(backendOrders, {QStringLiteral("flutter-order-updated"), false, id, QStringLiteral("pending")},
                                       QStringLiteral("http://127.0.0.1:%1").arg(app.port)));
    ASSERT_TRUE(waitUntil([&] { return chipsOf(id).join(" ").contains(QStringLiteral("Processing")); }, kCap))
        << "the card follows the frame: " << chipsOf(id).join(", ").toStdString();
    EXPECT_FALSE(chipsOf(id).join(" ").contains(QStringLiteral("Pending")));
    // The frame names one order, so the other card must keep its status. This would catch an
    // update applied to the whole list.
    EXPECT_TRUE(chipsOf(other).join(" ").contains(QStringLiteral("Pending"))) << "the other card stays";
}

TEST_F(OrdersScreensEndToEnd, ALiveNewOrderGetsItsCardOnTheOpenListAtItsHead)
{
    const qint64 sara = backendOrders.addOrder(order(QStringLiteral("Sara Ali"), {item(QStringLiteral("Dates Box"), 2)})).id;
    const qint64 omar = backendOrders.addOrder(order(QStringLiteral("Omar Hassan"), {item(QStringLiteral("Coffee"), 1)})).id;
    openOrdersPage();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return idSet() == QSet<qint64>{sara, omar}; }, kCap)) << describeCards().toStdString();
    // Holds the card widgets themselves and not their ids. Finding the same pointers later shows
    // that the new card was inserted without rebuilding the list.
    const QList<OrderCard*> before = cards();
    // Taken once the list is on screen. The same number at the end shows that the new card came
    // from the frame and not from another fetch.
    const qsizetype listCallsBefore = backendOrders.callsTo(QStringLiteral("location_orders")).size();
    ASSERT_TRUE(waitUntil([&] { return pusher.subscribed().contains(QString::fromLatin1(kStoreChannel)); }, kCap))
        << pusher.subscribed().join(", ").toStdString();

    // A customer places an order while the list is open: the store's channel announces it.
    const qint64 huda = backendOrders.addOrder(order(QStringLiteral("Huda Faris"), {item(QStringLiteral("Tea"), 3)})).id;
    // The old status is empty because a new order had none.
    pushOrderChange(pusher, QString::fromLatin1(kStoreChannel),
                    orderChangePayload(backendOrders, {QStringLiteral("flutter-order-created"), false, huda, QString()},
                                       QStringLiteral("http://127.0.0.1:%1").arg(app.port)));
    ASSERT_TRUE(waitUntil([&] { return cardIds().size() == 3; }, kCap)) << "without opening the list again: " << describeCards().toStdString();
    // The new order must come first, which is why the ordered list is read here and not the set.
    EXPECT_EQ(cardIds().first(), huda) << describeCards().toStdString();
    // One card more; the cards already there stay as they were.
    EXPECT_TRUE(cards().contains(before[0]) && cards().contains(before[1]));
    EXPECT_TRUE(waitUntil([&] { return listPane()->resultCount()->label()->text() == QStringLiteral("3 Orders"); }, kCap))
        << listPane()->resultCount()->label()->text().toStdString();
    // Nothing was fetched for it.
    EXPECT_EQ(backendOrders.callsTo(QStringLiteral("location_orders")).size(), listCallsBefore);
}

TEST_F(OrdersScreensEndToEnd, TheCompletionCodeModalSendsTheCustomersCode)
{
    Backend::Order ready = order(QStringLiteral("Huda Faris"), {item(QStringLiteral("Dates Box"), 1)},
                                 QStringLiteral("ready for pickup"), QStringLiteral("Store Pickup"));
    // The code is set before addOrder, since the backend keeps the order as it is given at that
    // point. The backend later compares the customer's entry with it.
    ready.otp = QStringLiteral("4821");
    const qint64 id = backendOrders.addOrder(ready).id;
    openOrder(id);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return action(QStringLiteral("complete")) != nullptr; }, kCap)) << "a ready store-pickup order offers completion";
    click(action(QStringLiteral("complete")));
    auto dialog = [] { return firstShown<orders::CompleteOrderDialog>(); };
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }, kCap)) << "the completion-code modal opened";
    app.time->skip(tavrin::testing::kPageMoveMs);
    // Must be called only while the dialog is open. The button is looked up each time, so the
    // second try uses whatever button is there after the refusal.
    auto verify = [&] {
        auto* b = dialog()->otp()->findChild<ui::AppActionButton*>();
        return b;
    };
    // Clears the field before typing. Without that, the second try would add "4821" to the digits
    // of the refused code.
    auto type = [&](const QString& code) {
        QLineEdit* field = dialog()->otp()->input()->hiddenField();
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, code);
        settle();
    };

    // A wrong code: the backend refuses it and the modal stays for another try.
    type(QStringLiteral("1111"));
    ASSERT_TRUE(verify() && verify()->isEnabled());
    click(verify());
    // The number of requests tells the tries apart: one after the wrong code and two after the
    // right one, so the second wait cannot be met by the first request.
    ASSERT_TRUE(waitUntil([&] { return backendOrders.callsTo(QStringLiteral("location_order_complete")).size() == 1; }, kCap));
    EXPECT_TRUE(waitUntil([&] { return flashTitles().join(" ").contains(QStringLiteral("The code is not correct")); }, kCap))
        << flashTitles().join(" | ").toStdString();
    // The refusal must leave the order as it was, still ready and open to completion.
    EXPECT_EQ(backendOrders.order(id)->status, QStringLiteral("ready for pickup"));
    ASSERT_TRUE(dialog()) << "the modal stays after a refusal";

    type(QStringLiteral("4821"));
    click(verify());
    ASSERT_TRUE(waitUntil([&] { return backendOrders.callsTo(QStringLiteral("location_order_complete")).size() == 2; }, kCap));
    const auto calls = backendOrders.callsTo(QStringLiteral("location_order_complete"));
    EXPECT_EQ(calls[1].body.value("order_id").toInteger(), id);
    const QJsonValue otp = calls[1].body.value("otp");
    // The code may travel as a JSON number or as text. Both are turned into text first, so 4821
    // and "4821" pass alike.
    EXPECT_EQ(otp.isDouble() ? QString::number(otp.toInteger()) : otp.toString(), QStringLiteral("4821"));
    EXPECT_EQ(backendOrders.order(id)->status, QStringLiteral("complete"));
    EXPECT_TRUE(waitUntil([&] { return dialog() == nullptr; }, kCap)) << "the modal closes after the completion";
}

TEST_F(OrdersScreensEndToEnd, PrintAllSendsEverySubOrdersWaybillToThePrinter)
{
    const qint64 id = splitOrder();
    // The ids are kept in the order the parts were added, which is also the order in which the
    // jobs are expected.
    const QList<qint64> subs{backendOrders.subOrders[0].id, backendOrders.subOrders[1].id};
    openOrder(id);
    if (HasFatalFailure())
        return;
    savePrinter();
    // The second printer is added after the app has started, so it has to be on the platform's
    // list before the binding to it is saved below.
    platform->printers->push_back(
        printing::PlatformPrinter{QStringLiteral("kitchen"), QStringLiteral("Kitchen"), std::nullopt, std::nullopt, false, true});
    // Binds the kitchen's code, CK-1, to its own printer. The store's code has no binding, so its
    // waybill falls back to the saved counter printer.
    ASSERT_TRUE(app.sl.get<printing::PrinterConfigDatasource>()->bindLocation(
        QStringLiteral("CK-1"), QStringLiteral("Central Kitchen"), printing::PrinterRef{QStringLiteral("kitchen"), QStringLiteral("Kitchen")}));
    auto printAll = [&] { return shownNamed<orders::PrintActionButton>(detail(), QStringLiteral("printAll")); };
    ASSERT_TRUE(waitUntil([&] { return printAll() && printAll()->actionButton(); }, kCap)) << "the sub-orders section offers print all";
    click(printAll()->actionButton());
    ASSERT_TRUE(waitUntil([&] { return platform->directJobs.size() == 2; }, kCap))
        << platform->directJobs.size() << " jobs; flashes " << flashTitles().join(" | ").toStdString() << "; waybills fetched "
        << backendOrders.callsTo(QStringLiteral("waybill")).size() << "; dialog jobs " << platform->dialogJobs.size();
    // Job 0 is the store's part on the counter printer and job 1 the kitchen's part on the kitchen
    // printer. The sub-order number in each PDF shows that the right document went to the right
    // printer.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(platform->directJobs[i].printer.id, i == 0 ? QStringLiteral("counter") : QStringLiteral("kitchen"));
        const QString text = pdfText(platform->directJobs[i].job.pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("sub-order %1").arg(subs[i]))) << i << ": " << text.toStdString();
    }
    EXPECT_EQ(backendOrders.callsTo(QStringLiteral("waybill")).size(), 2) << "each waybill came from the file host";
    EXPECT_TRUE(waitUntil([&] { return flashTitles().contains(QStringLiteral("Sent to printer")); }, kCap))
        << flashTitles().join(" | ").toStdString();
}

TEST_F(OrdersScreensEndToEnd, TheWaybillOpensInTheDocumentViewer)
{
    Backend::Order withWaybill = order(QStringLiteral("Sara Ali"), {item(QStringLiteral("Dates Box"), 2)}, QStringLiteral("processing"));
    // A waybill with default contents is enough for the order to have a document; without one the
    // section would have nothing to link to.
    withWaybill.waybill = Backend::Waybill{};
    const qint64 id = backendOrders.addOrder(withWaybill).id;
    openOrder(id);
    if (HasFatalFailure())
        return;
    // The section starts folded, so it is opened before the link inside it is looked for.
    auto section = [&] { return shownNamed<QWidget>(detail(), QStringLiteral("orderPickupQrSection")); };
    ASSERT_TRUE(waitUntil([&] { return section() != nullptr; }, kCap)) << "the pickup QR section shows";
    expand(section());
    auto link = [&] { return shownNamed<QWidget>(detail(), QStringLiteral("documentLink")); };
    ASSERT_TRUE(waitUntil([&] { return link() != nullptr; }, kCap)) << "the pickup QR section links the document";
    click(link());
    auto view = [] { return firstShown<orders::DocumentView>(); };
    ASSERT_TRUE(waitUntil([&] { return view() != nullptr; }, kCap)) << "the document viewer opened";
    // First waits for loading to end in whatever way, then checks for the PDF. A failed load is
    // then reported with the viewer's own error text and not as a timeout.
    ASSERT_TRUE(waitUntil([&] { return view()->shown() != orders::DocumentView::Shown::loading; }, kCap));
    EXPECT_EQ(view()->shown(), orders::DocumentView::Shown::pdf)
        << (view()->errorLabel() ? view()->errorLabel()->text().toStdString() : std::string());
    EXPECT_EQ(view()->pdfPageCount(), 1);
    const auto fetched = backendOrders.callsTo(QStringLiteral("waybill"));
    // One request to the file host for one opening: the viewer did not fetch the document twice.
    ASSERT_EQ(fetched.size(), 1) << "the PDF came from the backend's file host";
}

TEST_F(OrdersScreensEndToEnd, TheKitchenBoardMarksATicketReady)
{
    const qint64 cooking = backendOrders.addOrder(order(QStringLiteral("Omar Hassan"), {item(QStringLiteral("Kabsa"), 2)},
                                                        QStringLiteral("processing"))).id;
    const qint64 waiting = backendOrders.addOrder(order(QStringLiteral("Sara Ali"), {item(QStringLiteral("Dates Box"), 1)})).id;
    openOrdersPage();
    if (HasFatalFailure())
        return;
    auto* icons = shownNamed<ui::AppSegmentedIconToggle>(page(), QStringLiteral("ordersViewIcons"));
    ASSERT_TRUE(icons);
    // The toggle is one widget that draws several icons, so the click aims at the middle of the
    // third segment, index 2, which switches to the kitchen board.
    clickAt(icons, icons->segmentRect(2).center());
    auto board = [&] { return shownNamed<orders::OrdersKitchenView>(page(), QStringLiteral("ordersKitchenView")); };
    ASSERT_TRUE(waitUntil([&] { return board() != nullptr; }, kCap)) << "the kitchen board shows";
    // Relies on the board being on screen, which is awaited above. Hidden tickets are skipped, so
    // a ticket that has been taken off the board counts as gone.
    auto ticket = [&](qint64 of) -> orders::KitchenTicket* {
        for (auto* t : board()->tickets())
            if (t->isVisible() && t->order()->id == of)
                return t;
        return nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return ticket(cooking) != nullptr; }, kCap)) << "the processing order has a ticket";
    // Checked once the processing order's ticket is showing, so the absence is not just a board
    // that is still empty.
    EXPECT_FALSE(ticket(waiting)) << "a pending order is not on the board";
    click(ticket(cooking)->readyButton());
    ASSERT_TRUE(waitUntil([&] { return !backendOrders.callsTo(QStringLiteral("location_order_set_ready")).isEmpty(); }, kCap))
        << "ready reached the backend";
    const auto calls = backendOrders.callsTo(QStringLiteral("location_order_set_ready"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].body.value("order_id").toInteger(), cooking);
    EXPECT_EQ(backendOrders.order(cooking)->status, QStringLiteral("ready for pickup"));
    // The stored status changes first; the board follows when the app has handled the answer, so
    // the ticket's departure is awaited.
    EXPECT_TRUE(waitUntil([&] { return ticket(cooking) == nullptr; }, kCap)) << "the ready ticket leaves the board";
}

TEST_F(OrdersScreensEndToEnd, ASubOrderRowOpensItsDrawer)
{
    const qint64 id = splitOrder();
    openOrder(id);
    if (HasFatalFailure())
        return;
    // Takes the visible rows only, so the count stays 0 until the section is open and its body is
    // showing.
    auto rows = [&] {
        QList<QWidget*> out;
        for (QWidget* r : detail()->findChildren<QWidget*>(QStringLiteral("subOrderRow")))
            if (r->isVisible())
                out << r;
        return out;
    };
    auto section = [&] { return shownNamed<QWidget>(detail(), QStringLiteral("detailSubOrdersSection")); };
    ASSERT_TRUE(waitUntil([&] { return section() != nullptr; }, kCap)) << "the sub-orders section shows";
    expand(section());
    ASSERT_TRUE(waitUntil([&] { return rows().size() == 2; }, kCap)) << "a row per sub-order";
    // Row 1 is the kitchen's part with the cake, as splitOrder adds it second. The click goes to
    // the reference inside the row, not to the row as a whole.
    auto* reference = rows().at(1)->findChild<QWidget*>(QStringLiteral("copyText"));
    ASSERT_TRUE(reference) << "the row's reference opens the sub-order";
    click(reference);
    auto drawer = [] { return firstShown<orders::SubOrderDetailsDrawer>(); };
    ASSERT_TRUE(waitUntil([&] { return drawer() != nullptr; }, kCap)) << "the sub-order drawer opened";
    app.time->skip(tavrin::testing::kPageMoveMs);
    // The drawer shows the part of that row: where it is prepared and what.
    auto shows = [&](const QString& text) {
        // False while there is no drawer, so it can be polled as the drawer fills. It looks for
        // part of a label's text, since a label may hold more than the name.
        return drawer() && shownWhere<QLabel>(drawer(), [&](QLabel* l) { return l->text().contains(text); }) != nullptr;
    };
    EXPECT_TRUE(waitUntil([&] { return shows(QStringLiteral("Central Kitchen")) && shows(QStringLiteral("Saffron Cake")); }, kCap))
        << "the drawer shows the kitchen's part";
    // Checked after the drawer has shown its own part, as an empty drawer would pass this
    // trivially.
    EXPECT_FALSE(shows(QStringLiteral("Dates Box"))) << "not the other part's items";
}

TEST_F(OrdersScreensEndToEnd, ACompactWindowOpensTheOrderInTheMobileOrderPage)
{
    const qint64 id = backendOrders.addOrder(order(QStringLiteral("Sara Ali"), {item(QStringLiteral("Dates Box"), 2)})).id;
    openOrdersPage();
    if (HasFatalFailure())
        return;
    // The page is first opened wide and then narrowed, so the running page has to change from the
    // wide shell to the compact one.
    app.root->resize(600, 900);
    settle();
    ASSERT_TRUE(waitUntil([&] { return page() && !page()->shell()->isWide(); }, kCap)) << "600 wide takes the compact shell";
    // Searches the whole page and not the wide layout's list pane. showsCompact keeps out cards
    // drawn for the wide shell. It uses page() unchecked, so it may be called only while the
    // orders page is on top.
    auto compactCard = [&]() -> OrderCard* {
        for (OrderCard* c : page()->findChildren<OrderCard*>())
            if (c->isVisible() && c->showsCompact() && c->order()->id == id)
                return c;
        return nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return compactCard() != nullptr; }, kCap)) << "the mobile list shows the order's card";
    click(compactCard());
    auto mobile = [&] { return qobject_cast<orders::OrdersMobileDetailPage*>(app.page()); };
    ASSERT_TRUE(waitUntil([&] { return mobile() != nullptr; }, kCap)) << "the tap pushed the mobile order page";
    app.time->skip(tavrin::testing::kPageMoveMs); // the push's move runs out
    // The scaffold may not exist yet when the page appears, so it is tested first. The order must
    // also be the full one, as in the wide pane.
    ASSERT_TRUE(waitUntil([&] { return mobile()->scaffold() && mobile()->scaffold()->order()->id == id
                                       && mobile()->scaffold()->order()->full; }, kCap))
        << "it shows the tapped order in full";
    EXPECT_TRUE(shownWhere<QLabel>(mobile(), [](QLabel* l) { return l->text().contains(QStringLiteral("Sara Ali")); }))
        << "the customer's name is on the page";
    ASSERT_TRUE(mobile()->scaffold()->actionBar()) << "a pending order has its action bar";
    // A bar built into the shown page shows on the next turn of the event loop.
    EXPECT_TRUE(waitUntil([&] {
        QWidget* bar = mobile()->scaffold()->actionBar();
        return bar && shownNamed<QAbstractButton>(bar, QStringLiteral("orderAction_check_availability"));
    }, kCap)) << "the bar offers the availability check";

    // Back: the mobile page goes and the orders list is there again.
    ASSERT_TRUE(mobile()->scaffold()->appBar() && mobile()->scaffold()->appBar()->backButton());
    click(mobile()->scaffold()->appBar()->backButton());
    app.time->skip(tavrin::testing::kPageMoveMs);
    // page() is null until the mobile page is gone, and it is tested first so that compactCard is
    // not run without a page.
    EXPECT_TRUE(waitUntil([&] { return page() != nullptr && compactCard() != nullptr; }, kCap)) << "back on the orders list";
}

} // namespace

namespace {

using E = orders::OrdersEvent;

// Returns the first order in the given status; an empty shipping means any method. A missing order
// is recorded as a failure and the first order stands in, so the end iterator is never read. The
// result refers into the day's list, so callers copy the id at once.
const Backend::Order& demoOrder(const Backend& day, const QString& status, const QString& shipping = {})
{
    const auto it = std::find_if(day.orders.begin(), day.orders.end(), [&](const Backend::Order& o) {
        return o.status == status && (shipping.isEmpty() || o.shippingMethod == shipping);
    });
    EXPECT_NE(it, day.orders.end()) << "the demo day holds an order in " << status.toStdString();
    return it != day.orders.end() ? *it : day.orders.first();
}

const Backend::SubOrder& demoSubOrder(const Backend& day, const QString& status)
{
    const auto it = std::find_if(day.subOrders.begin(), day.subOrders.end(),
                                 [&](const Backend::SubOrder& s) { return s.status == status; });
    EXPECT_NE(it, day.subOrders.end()) << "the demo day holds a sub-order in " << status.toStdString();
    return it != day.subOrders.end() ? *it : day.subOrders.first();
}

} // namespace

// The local backend's demo day walked as a person would: every operation the order actions offer
// on the demo's orders and sub-orders, the driver drawer included, reaches the backend.
TEST_F(OrdersScreensEndToEnd, TheDemoDayOffersEveryOperationAndEachReachesTheBackend)
{
    // Fills the object the routes already work on instead of pointing them at another. It also
    // replaces the store, locations and drivers from SetUp, and it has to happen before the app
    // starts and asks for its lists.
    backendOrders = *demoOrdersDay(); // the routes serve this state
    // The ids are picked before anything is pressed, because the walk changes the statuses. The
    // order readied below, for instance, ends in "ready for pickup", the status by which the order
    // to complete is found here.
    const qint64 toCheck = demoOrder(backendOrders, QStringLiteral("pending"), QStringLiteral("Home Delivery")).id;
    const qint64 toSplit = demoOrder(backendOrders, QStringLiteral("placed"), QStringLiteral("On Site Delivery")).id;
    const qint64 toReady = demoOrder(backendOrders, QStringLiteral("processing")).id;
    const qint64 toDrive = demoOrder(backendOrders, QStringLiteral("assignment")).id;
    const qint64 toComplete = demoOrder(backendOrders, QStringLiteral("ready for pickup"), QStringLiteral("Store Pickup")).id;
    const qint64 toReturn = demoOrder(backendOrders, QStringLiteral("complete")).id;
    const qint64 subToReady = demoSubOrder(backendOrders, QStringLiteral("pending")).id;
    const qint64 subToReadyToo = demoSubOrder(backendOrders, QStringLiteral("processing")).id;
    const qint64 subToDrive = demoSubOrder(backendOrders, QStringLiteral("waiting for assignment")).id;
    const qint64 subToDriveToo = demoSubOrder(backendOrders, QStringLiteral("assignment")).id;
    openOrdersPage();
    if (HasFatalFailure())
        return;

    // Opens a record of the mixed list in the detail pane, paging on until it is loaded.
    auto listed = [&](qint64 id, orders::OrderType type) -> OrderPtr {
        // Matches the type as well as the id, so an order and a sub-order with the same number
        // cannot be mistaken for each other in this mixed list.
        for (const OrderPtr& o : bloc().state().all.tabList(QStringLiteral("all")).itemsOrEmpty())
            if (o->id == id && o->type == type)
                return o;
        return nullptr;
    };
    auto open = [&](qint64 id, orders::OrderType type) {
        // The condition does some work of its own: each time the record is not there and the list
        // can load more, it asks for the next page. The wait therefore goes through the pages
        // until the record turns up or the time runs out.
        ASSERT_TRUE(waitUntil([&] {
            if (listed(id, type))
                return true;
            if (bloc().state().all.tabList(QStringLiteral("all")).canLoadMore())
                bloc().add(E::LoadMore{orders::OrderDataset::all, QStringLiteral("all")});
            return false;
        }, kCap)) << id << " is on a page of the list";
        // Selects through the page's container and not by a click, since the card may lie far down
        // a long list.
        bloc().add(E::SelectOrder{listed(id, type)});
        ASSERT_TRUE(waitUntil([&] {
            return detail() && detail()->order()->id == id && detail()->order()->type == type && detail()->order()->full;
        }, kCap)) << "the detail pane shows " << id;
    };
    auto press = [&](const QString& key) {
        // Waits for the button to be enabled as well as present, because a click on a disabled
        // button does nothing and would show up only as a later timeout.
        ASSERT_TRUE(waitUntil([&] { return action(key) && action(key)->isEnabled(); }, kCap))
            << "the detail offers " << key.toStdString() << " for " << detail()->order()->status.toStdString();
        click(action(key));
    };
    auto statusOf = [&](qint64 id, bool sub) {
        // Read from the backend and not from the page, so a status that changed only on screen
        // does not pass.
        return sub ? backendOrders.subOrder(id)->status : backendOrders.order(id)->status;
    };
    auto reaches = [&](qint64 id, bool sub, const QString& status) {
        // An EXPECT, so that a status that never comes is reported and the walk still goes on to
        // the remaining operations.
        EXPECT_TRUE(waitUntil([&] { return statusOf(id, sub) == status; }, kCap))
            << id << " is " << statusOf(id, sub).toStdString() << ", not " << status.toStdString();
    };
    // The drawer's first driver, assigned; the body names the record and the driver.
    auto assignFirstDriver = [&](const QString& key) {
        auto drawer = [] { return firstShown<orders::AssignDriverDrawer>(); };
        ASSERT_TRUE(waitUntil([&] { return drawer() && !drawer()->grid()->cards().isEmpty(); }, kCap)) << "the drawer lists the drivers";
        app.time->skip(tavrin::testing::kPageMoveMs);
        orders::DriverCard* first = drawer()->grid()->cards().first();
        // The driver's id is copied before the clicks, because the card goes away with the drawer
        // when the assignment succeeds.
        const qint64 driver = first->driver().id;
        click(first);
        ASSERT_TRUE(waitUntil([&] { return drawer()->assignButton()->isEnabled(); }, kCap));
        // Three assignments are made in this test, so each one is measured against the number of
        // requests before it and not against a fixed total.
        const auto before = backendOrders.callsTo(QStringLiteral("location_sub_order_assign")).size();
        click(drawer()->assignButton());
        ASSERT_TRUE(waitUntil([&] { return backendOrders.callsTo(QStringLiteral("location_sub_order_assign")).size() == before + 1; }, kCap));
        const auto call = backendOrders.callsTo(QStringLiteral("location_sub_order_assign")).last();
        // The record is named by a text key, "order-" or "suborder-" and its id, and the field is
        // called sub_order_id in both cases.
        EXPECT_EQ(call.body.value("sub_order_id").toString(), key);
        EXPECT_EQ(call.body.value("driver_id").toInteger(), driver);
        EXPECT_TRUE(waitUntil([&] { return drawer() == nullptr; }, kCap)) << "the drawer closes after the assignment";
    };

    // The availability check: every item ticked, then confirmed.
    open(toCheck, orders::OrderType::order);
    press(QStringLiteral("check_availability"));
    // The second press must come after the check has begun. Before that, the same button would
    // still mean "start the check".
    ASSERT_TRUE(waitUntil([&] { return detail()->checkingAvailability(); }, kCap));
    press(QStringLiteral("check_availability"));
    reaches(toCheck, false, QStringLiteral("processing"));
    // The boxes start ticked and none is cleared, so the availability is "full_available", in
    // contrast to the partial check in the earlier test.
    EXPECT_EQ(backendOrders.callsTo(QStringLiteral("location_order_item_availability")).last().body.value("availability").toString(),
              QStringLiteral("full_available"));

    // An on-site order's check opens the split.
    open(toSplit, orders::OrderType::order);
    press(QStringLiteral("check_availability"));
    ASSERT_TRUE(waitUntil([&] { return firstShown<orders::SplitFlow>() != nullptr; }, kCap)) << "the split opened";
    // The modal is closed without creating anything. It has to be gone before the next order's
    // buttons are pressed on the page beneath it.
    ui::ModalNavigator::closeIfTop(firstShown<orders::SplitFlow>());
    ASSERT_TRUE(waitUntil([&] { return firstShown<orders::SplitFlow>() == nullptr; }, kCap));

    open(toReady, orders::OrderType::order);
    press(QStringLiteral("ready_for_pickup"));
    reaches(toReady, false, QStringLiteral("ready for pickup"));

    open(toDrive, orders::OrderType::order);
    press(QStringLiteral("assign_driver"));
    assignFirstDriver(QStringLiteral("order-%1").arg(toDrive));
    // The stored order is checked as well as the request, so this also shows that the backend
    // accepted the key made for an order.
    ASSERT_TRUE(backendOrders.order(toDrive)->driver.has_value()) << "the order has its driver";

    // The completion code the demo's customers give.
    open(toComplete, orders::OrderType::order);
    press(QStringLiteral("complete"));
    auto dialog = [] { return firstShown<orders::CompleteOrderDialog>(); };
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }, kCap));
    app.time->skip(tavrin::testing::kPageMoveMs);
    QLineEdit* code = dialog()->otp()->input()->hiddenField();
    // The dialog has just opened, so the field is empty and can be typed into directly, without
    // clearing it first.
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("4321"));
    settle();
    click(dialog()->otp()->findChild<ui::AppActionButton*>());
    reaches(toComplete, false, QStringLiteral("complete"));
    EXPECT_TRUE(waitUntil([&] { return dialog() == nullptr; }, kCap));

    open(toReturn, orders::OrderType::order);
    press(QStringLiteral("return_order"));
    // Returning starts from a completed order. It uses the one picked at the beginning, not the
    // one completed just above.
    reaches(toReturn, false, QStringLiteral("return"));

    // Both a pending and a processing sub-order can be made ready, and the two end in the same
    // status.
    for (const qint64 sub : {subToReady, subToReadyToo}) {
        open(sub, orders::OrderType::subOrder);
        press(QStringLiteral("ready_for_pickup"));
        reaches(sub, true, QStringLiteral("ready for pickup"));
    }
    // A sub-order offers the driver drawer in "waiting for assignment" as well as in "assignment".
    // The key here is "suborder-" and the id, where the order above used "order-".
    for (const qint64 sub : {subToDrive, subToDriveToo}) {
        open(sub, orders::OrderType::subOrder);
        press(QStringLiteral("assign_driver"));
        assignFirstDriver(QStringLiteral("suborder-%1").arg(sub));
        ASSERT_TRUE(backendOrders.subOrder(sub)->driver.has_value()) << "sub-order " << sub << " has its driver";
    }
}
