// The orders back office as the running app builds it: a computer signed in and bound to the demo
// store takes a live change of an order on the store's channel, makes the order ready for pickup
// and prints its ticket, all through the locator's container against the loopback backend.
#include "app/composition/network_composition.h"
#include "core/networking/api_routes.h"
#include "core/printing/data/printer_config_datasource.h"
#include "features/orders/view/documents/order_documents.h"
#include "features/orders/view/page/orders_pages.h"
#include "features/orders/view/state/orders_bloc.h"
#include "support/fake_backend/fake_pusher_server.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/orders_routes.h"
#include "support/fake_backend/run_task.h"
#include "support/pdf_text.h"
#include "support/recording_printing.h"

#include "../../../app/sign_in_to_landing/sign_in_to_landing_steps.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::testing;
using orders::OrderDataset;
using orders::OrdersBloc;
using orders::OrdersEvent;
using orders::OrderPtr;

namespace {

// The channel the app joins once it is bound to the demo store. Frames are pushed on it only after
// the fake server lists it as subscribed.
constexpr const char* kStoreChannel = "presence-demo";

// Sets no id and no status: addOrder's result supplies the id, and the tests find the order on the
// pending tab. The item's id is given as 0.
OrdersBackendState::Order pendingOrder(const QString& customer, const QString& item)
{
    OrdersBackendState::Order o;
    o.customerName = customer;
    o.customerPhone = QStringLiteral("0500000000");
    o.items = {OrdersBackendState::Item{0, item, item, 2, QStringLiteral("12.50"), QStringLiteral("SKU-1")}};
    return o;
}

// A list that has not loaded reads as empty, so false can also mean "not loaded yet". The test
// loads a tab before it relies on a false answer.
bool holds(const orders::OrderList& list, qint64 id)
{
    for (const OrderPtr& o : list.itemsOrEmpty())
        if (o->id == id)
            return true;
    return false;
}

// Gives null when the order is not there, so callers first establish that it is, by a wait or an
// assertion, before they read its fields.
OrderPtr find(const orders::OrderList& list, qint64 id)
{
    for (const OrderPtr& o : list.itemsOrEmpty())
        if (o->id == id)
            return o;
    return nullptr;
}

class OrdersEndToEnd : public ::testing::Test {
protected:
    // The backend's state outlives the app, whose last requests it still answers as the app stops.
    OrdersBackendState backendOrders;
    SignInToLandingApp app;
    FakePusherServer pusher{kLoopbackRealtimeKey, kLoopbackRealtimeSecret};
    std::shared_ptr<RecordingPrinting> platform = std::make_shared<RecordingPrinting>();
    // Taken from the app's locator once the app runs, and null until then. TearDown lets go of it
    // while the app is still alive.
    std::shared_ptr<OrdersBloc> bloc;

    void SetUp() override
    {
        // All the backend's data and routes are in place before a test starts the app. The route
        // table is installed before the orders routes, because those are registered under the
        // paths it holds.
        furnish(*app.state);
        // The orders routes serve the paths the app's own route table holds.
        net::ApiRoutes::install(composition::configuredApiRoutes());
        backendOrders.store = {1, QStringLiteral("Demo Store"), QStringLiteral("متجر العرض"), QStringLiteral("DEMO-1")};
        installOrdersRoutes(app.backend, backendOrders);

        // The port is read only after listening has succeeded. A fatal failure in SetUp makes the
        // framework skip the test body, so no test runs without the realtime server.
        ASSERT_TRUE(pusher.listen());
        // The auth route signs with the same key and secret the fake server was built with; with
        // different ones the presence subscription could not be matched.
        app.backend.enableChannelAuth({kLoopbackRealtimeKey, kLoopbackRealtimeSecret, QStringLiteral("/api/broadcasting/auth"), {}});
        const quint16 pusherPort = pusher.port();
        // Runs later, when the app builds its network, so it holds the port by value and not a
        // reference to a local of SetUp.
        app.network = [pusherPort](net::NetworkConfig& config) { mapLoopbackRealtime(config, pusherPort); };
        platform->printers = std::vector<printing::PlatformPrinter>{
            printing::PlatformPrinter{QStringLiteral("counter"), QStringLiteral("Counter"), std::nullopt, std::nullopt, true, true}};
        // Swaps in the recording printer before the root is built, so print jobs land in
        // directJobs where the test can read them.
        app.beforeRoot = [this](ServiceLocator& sl) { sl.overrideForTest<printing::PlatformPrinting>(platform); };
    }

    void TearDown() override
    {
        // The container is null when a test stopped before it was fetched. It is closed before the
        // app goes, and the clock then jumps past the life of a flash message so none is left
        // showing.
        if (bloc)
            bloc->close();
        bloc.reset();
        app.time->skip(tavrin::testing::kFlashGoneMs);
    }

    void signInAndBind()
    {
        // A failed ASSERT here leaves only this helper, not the test, which is why the caller
        // looks at HasFatalFailure before going on.
        app.start(QLocale(QLocale::English));
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000));
        fillSignIn(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
        setUpAStore(app, english, QStringLiteral("Demo Store"), QStringLiteral("Orders Desk"));
    }

    [[nodiscard]] const orders::DatasetScope& ordersScope() const { return bloc->state().orders; }
    [[nodiscard]] orders::OrderList tab(const char* key) const { return ordersScope().tabList(QString::fromLatin1(key)); }
    [[nodiscard]] qint64 count(const char* key) const
    {
        // A tab with no count reads as -1, so a missing count cannot pass for a real 0.
        return ordersScope().counts.value(QString::fromLatin1(key)).value_or(-1);
    }
    void loadTab(const char* key)
    {
        // The load is asynchronous: the event is added, then the tab's own list is watched until
        // it is loaded. A timeout prints the list's state.
        bloc->add(OrdersEvent::LoadTab{OrderDataset::orders, QString::fromLatin1(key), false});
        ASSERT_TRUE(waitUntil([&] { return tab(key).isLoaded(); }, 10000)) << key << ": " << tab(key).toString().toStdString();
    }
};

TEST_F(OrdersEndToEnd, ALiveChangeMovesAnOrderThenReadyForPickupTakesItOffTheTabAndItsTicketPrints)
{
    // Both orders are stored before the sign-in, so the first lists fetched already contain them.
    const qint64 moving = backendOrders.addOrder(pendingOrder(QStringLiteral("Sara Ali"), QStringLiteral("Dates Box"))).id;
    const qint64 staying = backendOrders.addOrder(pendingOrder(QStringLiteral("Omar Hassan"), QStringLiteral("Coffee"))).id;
    signInAndBind();
    if (HasFatalFailure())
        return;

    // An orders page's container, from the locator the app filled.
    bloc = app.sl.get<OrdersBloc>();
    ASSERT_TRUE(bloc);
    // The tabs are loaded only once the configuration has arrived.
    bloc->add(OrdersEvent::LoadConfig{});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().config != nullptr; }, 10000)) << bloc->state().toString().toStdString();
    bloc->add(OrdersEvent::SelectDataset{OrderDataset::orders});
    loadTab("pending");
    loadTab("processing");
    ASSERT_TRUE(holds(tab("pending"), moving));
    ASSERT_TRUE(holds(tab("pending"), staying));
    EXPECT_TRUE(tab("processing").itemsOrEmpty().isEmpty());
    EXPECT_EQ(count("pending"), 2);
    EXPECT_EQ(count("processing"), 0);
    const auto listCalls = backendOrders.callsTo(QStringLiteral("location_orders"));
    ASSERT_FALSE(listCalls.isEmpty());
    EXPECT_FALSE(listCalls.back().bearer.isEmpty()) << "the list goes with the signed-in user's token";

    // Someone else starts preparing the order: the store's channel says so, and the running
    // container moves it across tabs with the counts the frame carries.
    ASSERT_TRUE(waitUntil([&] { return pusher.subscribed().contains(QString::fromLatin1(kStoreChannel)); }, 10000))
        << pusher.subscribed().join(", ").toStdString();
    // The stored order changes first because the frame's payload is built from the backend's
    // state. The old status travels separately as "pending". The counts go from 2 pending and 0
    // processing to 1 and 1.
    backendOrders.order(moving)->status = QStringLiteral("processing");
    pushOrderChange(pusher, QString::fromLatin1(kStoreChannel),
                    orderChangePayload(backendOrders, {QStringLiteral("flutter-order-updated"), false, moving, QStringLiteral("pending")},
                                       QStringLiteral("http://127.0.0.1:%1").arg(app.port)));
    ASSERT_TRUE(waitUntil([&] { return holds(tab("processing"), moving); }, 10000)) << tab("processing").toString().toStdString();
    EXPECT_EQ(find(tab("processing"), moving)->status, QStringLiteral("processing"));
    EXPECT_FALSE(holds(tab("pending"), moving));
    EXPECT_TRUE(holds(tab("pending"), staying));
    EXPECT_EQ(count("pending"), 1);
    EXPECT_EQ(count("processing"), 1);

    // Ready for pickup: the backend moves it, and it leaves the processing tab with the counts of
    // the backend's answer in place of the old ones.
    bloc->add(OrdersEvent::SetOrderReadyForPickup{moving, QStringLiteral("processing")});
    // Waits for either outcome, so a refusal ends the wait at once and the next assertion prints
    // what went wrong.
    ASSERT_TRUE(waitUntil([&] { return ordersScope().action.isLoaded() || ordersScope().action.isFailure(); }, 10000));
    ASSERT_TRUE(ordersScope().action.isLoaded()) << ordersScope().action.toString().toStdString();
    EXPECT_EQ(ordersScope().action.action(), QStringLiteral("ready_for_pickup"));
    EXPECT_FALSE(holds(tab("processing"), moving));
    // The order leaves processing, 1 to 0, and ready becomes 1; pending stays at 1 because the
    // other order was not touched.
    EXPECT_EQ(count("processing"), 0);
    EXPECT_EQ(count("ready"), 1);
    EXPECT_EQ(count("pending"), 1);
    const auto readyCalls = backendOrders.callsTo(QStringLiteral("location_order_set_ready"));
    ASSERT_EQ(readyCalls.size(), 1);
    EXPECT_EQ(readyCalls[0].method, "POST");
    EXPECT_EQ(readyCalls[0].body.value("order_id").toInteger(), moving);
    EXPECT_FALSE(readyCalls[0].bearer.isEmpty());
    // The tab is called "ready" while the status stored by the backend is "ready for pickup".
    EXPECT_EQ(backendOrders.order(moving)->status, QStringLiteral("ready for pickup"));
    EXPECT_EQ(backendOrders.order(staying)->status, QStringLiteral("pending"));

    // Its ticket on the saved receipt printer, through the print service the app registered,
    // headed with the signed-in company's name.
    loadTab("ready");
    const OrderPtr ready = find(tab("ready"), moving);
    ASSERT_TRUE(ready);
    // The saved printer's id, "counter", is the one the recording platform lists. It is saved
    // before printing so the ticket goes straight to it as a direct job.
    ASSERT_TRUE(app.sl.get<printing::PrinterConfigDatasource>()->save(
        printing::PrinterConfig{QStringLiteral("Counter"), QStringLiteral("counter"), QStringLiteral("system"), true}));
    auto env = orders::orderDocumentsFrom(app.sl);
    EXPECT_EQ(env->boundLocationCode(), std::optional<QString>(QStringLiteral("DEMO-1")));
    const auto outcome = runTask(orders::printOrderThermalReceipt(env, app.window(), ready));
    EXPECT_EQ(outcome, printing::PrintOutcome::printed);
    ASSERT_EQ(platform->directJobs.size(), 1u);
    EXPECT_EQ(platform->directJobs[0].printer.id, QStringLiteral("counter"));
    // The ticket is checked by the text drawn in its PDF, which covers the order number, the
    // company heading, the customer and the item.
    const QString ticket = pdfText(platform->directJobs[0].job.pdf);
    EXPECT_TRUE(ticket.contains(QStringLiteral("#ORD-%1").arg(moving))) << ticket.toStdString();
    EXPECT_TRUE(ticket.contains(QStringLiteral("Demo Retail"))) << ticket.toStdString();
    EXPECT_TRUE(ticket.contains(QStringLiteral("Sara Ali"))) << ticket.toStdString();
    EXPECT_TRUE(ticket.contains(QStringLiteral("Dates Box"))) << ticket.toStdString();
    EXPECT_TRUE(waitUntil([&] { return flashTitles().contains(QStringLiteral("Sent to printer")); }, 5000))
        << flashTitles().join(" | ").toStdString();
}

} // namespace
