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
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/inputs/app_otp_input.h"
#include "features/orders/view/actions/complete_order_dialog.h"
#include "features/orders/view/cards/order_card.h"
#include "features/orders/view/components/order_components.h"
#include "features/orders/view/detail/orders_detail_pane.h"
#include "features/orders/view/documents/order_document_viewer.h"
#include "features/orders/view/header/orders_header.h"
#include "features/orders/view/kitchen/orders_kitchen_view.h"
#include "features/orders/view/list/orders_list_pane.h"
#include "features/orders/view/page/orders_page.h"
#include "features/orders/view/state/orders_bloc.h"
#include "features/orders/view/sub_orders/create_sub_orders_modal.h"
#include "support/fake_backend/fake_pusher_server.h"
#include "support/fake_backend/orders_routes.h"
#include "support/pdf_text.h"
#include "support/recording_printing.h"

#include "../../app/sign_in_to_landing/sign_in_to_landing_steps.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::testing;
using orders::OrderCard;
using orders::OrderPtr;
using orders::OrdersPage;

namespace {

constexpr const char* kStoreChannel = "presence-demo";
// Generous: the suite runs beside the rest of the tests on a loaded machine.
constexpr int kCap = 15000;

using Backend = OrdersBackendState;

// The one name fills both text fields that follow the leading 0, so a card reads the same
// whichever of them is shown.
Backend::Item item(const QString& name, int quantity, const QString& price = QStringLiteral("10.00"))
{
    return Backend::Item{0, name, name, quantity, price, {}};
}

Backend::Order order(const QString& customer, QList<Backend::Item> items, const QString& status = QStringLiteral("pending"),
                     const QString& shipping = QStringLiteral("Home Delivery"))
{
    // No id is set here; tests read it from the order that addOrder() returns.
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
    // Looks through every visible top-level window, so dialogs and popups are covered too. A
    // window is not among its own children and is therefore not listed itself.
    QList<W*> out;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            for (W* w : top->findChildren<W*>())
                if (w->isVisible())
                    out << w;
    return out;
}

[[maybe_unused]] QAbstractButton* buttonLabelled(const QString& text)
{
    return shownOnAnyWindow<QAbstractButton>([&](QAbstractButton* b) { return b->text().startsWith(text); });
}

[[maybe_unused]] QStringList shownButtonTexts()
{
    QStringList out;
    for (auto* b : allShown<QAbstractButton>())
        if (!b->text().isEmpty())
            out << b->text();
    return out;
}

[[maybe_unused]] void clickAt(QWidget* w, QPoint at)
{
    ASSERT_TRUE(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    settle();
}

class OrdersScreensEndToEnd : public ::testing::Test {
protected:
    SignInToLandingApp app;
    Backend backendOrders;
    FakePusherServer pusher{QStringLiteral("e2e-key"), QStringLiteral("e2e-secret")};
    std::shared_ptr<RecordingPrinting> platform = std::make_shared<RecordingPrinting>();

    void SetUp() override
    {
        furnish(*app.state);
        // The store sells through the orders solution, so the landing offers its tile.
        QJsonArray solutions = app.state->permissions.value("solutions").toArray();
        // toArray() hands back a copy, so the extended array has to be inserted again below for
        // the permissions to change.
        solutions.append(QJsonObject{{"id", 1}, {"name", QJsonObject{{"en", "Orders"}, {"ar", "الطلبات"}}}});
        app.state->permissions.insert("solutions", solutions);
        net::ApiRoutes::install(composition::configuredApiRoutes());
        backendOrders.store = {1, QStringLiteral("Demo Store"), QStringLiteral("متجر العرض"), QStringLiteral("DEMO-1")};
        backendOrders.fulfillmentLocations = {
            {21, QStringLiteral("Central Kitchen"), QStringLiteral("المطبخ المركزي"), QStringLiteral("CK-1")},
            {22, QStringLiteral("Bakery Hall"), QStringLiteral("قاعة المخبز"), QStringLiteral("BK-2")}};
        backendOrders.drivers = {{301, 9001, QStringLiteral("Khalid Saeed"), QStringLiteral("0551111111")},
                                 {302, 9002, QStringLiteral("Yusuf Amin"), QStringLiteral("0552222222")}};
        // The routes must work on backendOrders itself, since tests add orders after this point
        // and expect to see them on the page.
        installOrdersRoutes(app.backend, backendOrders);

        ASSERT_TRUE(pusher.listen());
        // The key and secret must equal those given to the pusher member, because the server
        // checks channel signatures made with them. The key appears a third time in the path of
        // wsUrl.
        app.backend.enableChannelAuth({QStringLiteral("e2e-key"), QStringLiteral("e2e-secret"),
                                       QStringLiteral("/api/broadcasting/auth"), {}});
        // Read only once the server is listening, then captured by value for the network hook,
        // which runs later.
        const quint16 pusherPort = pusher.port();
        app.network = [pusherPort](net::NetworkConfig& config) {
            // Sends the made-up socket host to the loopback server, so wsUrl can keep an ordinary
            // host name without a port.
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
        // Swaps the recorder in through the service locator, so print jobs go to an object the
        // test holds and not to a real printer. The hook captures the fixture.
        app.beforeRoot = [this](ServiceLocator& sl) { sl.overrideForTest<printing::PlatformPrinting>(platform); };
    }

    void TearDown() override { app.motion.outlastFlashes(); }

    // Signs in, binds the store, and taps the landing's Orders tile on a wide window.
    void openOrdersPage()
    {
        // The language is fixed because tests find tabs by their English labels, such as
        // "Processing".
        app.start(QLocale(QLocale::English));
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, kCap));
        fillSignIn(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
        setUpAStore(app, english, QStringLiteral("Demo Store"), QStringLiteral("Orders Desk"));
        // A failed ASSERT inside a helper returns from that helper alone. Without this check the
        // steps below would run on an app that never signed in. Callers of openOrdersPage() repeat
        // the check for the same reason.
        if (::testing::Test::HasFatalFailure())
            return;
        // The width has to be enough for the wide shell, which is waited for below and which shows
        // the detail pane beside the list.
        app.root->resize(1440, 900);
        settle();
        // The tile may carry either of two object names. It is looked up again on each use, so a
        // landing rebuilt between the wait and the click leaves no stale pointer.
        auto tile = [&] {
            QWidget* t = shownNamed(app.page(), QStringLiteral("moduleCard_orders"));
            return t ? t : shownNamed(app.page(), QStringLiteral("moduleTile_orders"));
        };
        ASSERT_TRUE(waitUntil([&] { return tile() != nullptr; }, kCap)) << "the landing offers the Orders tile";
        click(tile());
        app.motion.settle();
        // page() is null while another page is showing, so it is tested here before the waits
        // below dereference it.
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::orders) && page(); }, kCap)) << "the tile opens the orders page";
        ASSERT_TRUE(waitUntil([&] { return page()->shell()->isWide(); }, kCap)) << "a wide window gets the wide shell";
        // Both parts are needed: the configuration can be in the state before the tabs built from
        // it are visible.
        ASSERT_TRUE(waitUntil([&] { return bloc().state().config != nullptr && !statusTabs().isEmpty(); }, kCap))
            << "the configuration came and the status tabs show";
    }

    // Null unless the current page is the orders page. The helpers below use it unchecked, so they
    // may be called only after openOrdersPage() has succeeded.
    [[nodiscard]] OrdersPage* page() const { return qobject_cast<OrdersPage*>(app.page()); }
    [[nodiscard]] orders::OrdersBloc& bloc() const { return *page()->bloc(); }

    [[nodiscard]] QList<orders::OrdersHeaderTab*> statusTabs() const
    {
        // With no strip showing, the result is an empty list, which lets callers poll while the
        // header is being rebuilt.
        auto* tabs = shownNamed<orders::OrdersStatusTabs>(page(), QStringLiteral("ordersStatusTabs"));
        QList<orders::OrdersHeaderTab*> out;
        // A rebuilt strip's old tabs linger hidden until deleted.
        if (tabs)
            for (auto* t : tabs->tabs())
                if (t->isVisible())
                    out << t;
        return out;
    }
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
    [[nodiscard]] orders::OrdersListPane* listPane() const { return page()->findChild<orders::OrdersListPane*>(); }
    [[nodiscard]] QList<OrderCard*> cards() const
    {
        QList<OrderCard*> out;
        // Cards come in the pane's own order, and a page without a list pane gives none.
        // isVisible() means shown, not inside the viewport, so a card scrolled out of sight still
        // counts.
        if (auto* pane = listPane())
            for (OrderCard* c : pane->cards())
                if (c->isVisible())
                    out << c;
        return out;
    }
    [[nodiscard]] QList<qint64> cardIds() const
    {
        QList<qint64> ids;
        for (OrderCard* c : cards())
            ids << c->order()->id;
        return ids;
    }
    // For checks where the order of the cards doesn't matter: {sara, omar} matches whichever card
    // is on top. Compare cardIds() itself where order or repeats matter.
    [[nodiscard]] QSet<qint64> idSet() const
    {
        // Both iterators must come from one list; calling cardIds() twice would pair the begin of
        // one temporary with the end of another.
        const QList<qint64> ids = cardIds();
        return QSet<qint64>(ids.begin(), ids.end());
    }
    [[nodiscard]] OrderCard* card(qint64 id) const
    {
        for (OrderCard* c : cards())
            if (c->order()->id == id)
                return c;
        return nullptr;
    }
    // Text for failure messages, in the form "1:pending, 2:processing".
    [[nodiscard]] QString describeCards() const
    {
        QStringList out;
        for (OrderCard* c : cards())
            out << QStringLiteral("%1:%2").arg(c->order()->id).arg(c->order()->status);
        return out.join(QStringLiteral(", "));
    }
    [[nodiscard]] orders::OrderDetailBody* detail() const
    {
        auto* pane = shownNamed<orders::OrdersDetailPane>(page(), QStringLiteral("ordersDetailPane"));
        // Null when the pane is hidden or has no body, so callers can poll it safely during a
        // change of order.
        return pane ? pane->body() : nullptr;
    }
    [[nodiscard]] QAbstractButton* action(const QString& key) const
    {
        // The search is limited to the open order's body, so an action button of the same name
        // elsewhere on the page is not picked up.
        return detail() ? shownNamed<QAbstractButton>(detail(), QStringLiteral("orderAction_") + key) : nullptr;
    }

    void tapStatusTab(const QString& label)
    {
        // The streamed labels are gathered only if the wait fails, so the message shows the tabs
        // present at the timeout, not at the start.
        ASSERT_TRUE(waitUntil([&] { return statusTab(label) != nullptr; }, kCap)) << statusTabLabels().join(", ").toStdString();
        click(statusTab(label));
    }
    void tapDataset(orders::OrderDataset d)
    {
        auto* toggle = shownNamed<orders::OrdersDatasetToggle>(page(), QStringLiteral("ordersDatasetToggle"));
        ASSERT_TRUE(toggle);
        // Searched inside the toggle, by a name ending in datasetName(d). The tap doesn't wait for
        // the new list; the caller must wait for the cards it expects.
        auto* segment = shownNamed<orders::OrdersHeaderTab>(toggle, QStringLiteral("datasetSegment_") + orders::datasetName(d));
        ASSERT_TRUE(segment) << orders::datasetName(d).toStdString();
        click(segment);
    }
    // Opens an order of the list in the wide detail pane.
    void openCard(qint64 id)
    {
        ASSERT_TRUE(waitUntil([&] { return card(id) != nullptr; }, kCap)) << id << " among " << describeCards().toStdString();
        click(card(id));
        // The id alone isn't enough: the pane may first show the order as the list knew it, so the
        // wait goes on until the order is marked full.
        ASSERT_TRUE(waitUntil([&] { return detail() && detail()->order()->id == id && detail()->order()->full; }, kCap))
            << "the detail pane shows order " << id;
    }
    void savePrinter()
    {
        ASSERT_TRUE(app.sl.get<printing::PrinterConfigDatasource>()->save(
            printing::PrinterConfig{QStringLiteral("Counter"), QStringLiteral("counter"), QStringLiteral("system"), true}));
    }
};

TEST_F(OrdersScreensEndToEnd, TheTileOpensThePageWhereDatasetsTabsAndTheSearchPickTheCards)
{
    const qint64 sara = backendOrders.addOrder(order(QStringLiteral("Sara Ali"), {item(QStringLiteral("Dates Box"), 2)})).id;
    const qint64 omar = backendOrders.addOrder(order(QStringLiteral("Omar Hassan"), {item(QStringLiteral("Coffee"), 1)},
                                                     QStringLiteral("processing"))).id;
    Backend::SubOrder part;
    part.status = QStringLiteral("sub processing");
    part.source = backendOrders.fulfillmentLocations[0];
    part.destination = backendOrders.store;
    // The item is copied from the stored order, so Omar's order has to be added before the part is
    // built.
    part.items = {backendOrders.order(omar)->items[0]};
    const qint64 sub = backendOrders.addSubOrder(omar, part).id;
    // Opened after seeding, so the first load already holds two orders and one sub-order.
    openOrdersPage();
    if (HasFatalFailure())
        return;

    // The page opens on every order of every kind.
    ASSERT_TRUE(waitUntil([&] { return cardIds().size() == 3; }, kCap)) << describeCards().toStdString();
    EXPECT_TRUE(cardIds().contains(sub));

    // Orders only, then sub-orders only: each from the backend's list of that kind.
    tapDataset(orders::OrderDataset::orders);
    ASSERT_TRUE(waitUntil([&] { return idSet() == QSet<qint64>{sara, omar}; }, kCap))
        << "orders dataset: " << describeCards().toStdString();
    tapDataset(orders::OrderDataset::subOrders);
    ASSERT_TRUE(waitUntil([&] { return cardIds() == QList<qint64>{sub}; }, kCap)) << "sub-orders dataset: " << describeCards().toStdString();
    const auto lists = backendOrders.callsTo(QStringLiteral("location_orders"));
    // Must be an ASSERT: back() on an empty list is undefined.
    ASSERT_FALSE(lists.isEmpty());
    // The last list request belongs to the sub-orders tap, which shows that the backend was asked
    // for that kind and the page didn't merely filter cards it already had.
    EXPECT_EQ(lists.back().query.queryItemValue(QStringLiteral("order_type")), QStringLiteral("sub_order"));

    // Back to orders, the processing tab: Omar's only.
    tapDataset(orders::OrderDataset::orders);
    tapStatusTab(QStringLiteral("Processing"));
    // This wait covers both taps. Sara's order is pending and the sub-order is of the other kind,
    // so only Omar's card may remain.
    ASSERT_TRUE(waitUntil([&] { return cardIds() == QList<qint64>{omar}; }, kCap)) << "processing tab: " << describeCards().toStdString();
    tapStatusTab(QStringLiteral("All"));
    // Two, not the three of the opening view: the All tab lifts the status filter but stays within
    // the orders dataset.
    ASSERT_TRUE(waitUntil([&] { return cardIds().size() == 2; }, kCap)) << "all tab: " << describeCards().toStdString();

    // The search goes out 400 ms after the last key, not before.
    QLineEdit* search = listPane()->searchBar()->field()->editor();
    ASSERT_TRUE(search->isVisible());
    // Marks where the earlier requests end. If six were made so far, mid(6) below starts at the
    // seventh.
    const qsizetype before = backendOrders.callsTo(QStringLiteral("location_orders")).size();
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("Sara"));
    settle();
    // Stops one millisecond short of the pause. The settle() after it lets a request sent too
    // early go out, so that the check below can catch it.
    app.motion.advance(399);
    settle();
    auto searched = [&] {
        // Only the whole word counts, so a request for "Sar" would not satisfy the check.
        for (const auto& c : backendOrders.callsTo(QStringLiteral("location_orders")).mid(before))
            if (c.query.queryItemValue(QStringLiteral("search")) == QLatin1String("Sara"))
                return true;
        return false;
    };
    EXPECT_FALSE(searched()) << "nothing is searched before the pause";
    // 399 + 1 = 400, the full pause.
    app.motion.advance(1);
    ASSERT_TRUE(waitUntil(searched, kCap)) << "the search reached the backend";
    // The request reaching the backend doesn't mean its answer is drawn yet, so the cards need a
    // wait of their own.
    ASSERT_TRUE(waitUntil([&] { return cardIds() == QList<qint64>{sara}; }, kCap)) << "search results: " << describeCards().toStdString();
}

} // namespace
