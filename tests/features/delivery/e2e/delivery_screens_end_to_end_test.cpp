// The driver's screens as the running app builds them: signed in and bound to the demo store,
// the orders page filters its list, the scan page picks a sub-order up from a code the camera
// reader reports, and the wallet page pages its history and hands the cash over by a typed
// collect code, against the loopback backend.
#include "app/composition/network_composition.h"
#include "core/dynamic_form/dynamic_filter_sheet.h"
#include "core/networking/api_routes.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "features/delivery/view/page/orders_delivery_page.h"
#include "features/delivery/view/scan/scan_order_page.h"
#include "features/delivery/view/wallet/wallet_page.h"
#include "features/delivery/view/wallet/wallet_transfer_page.h"
#include "support/fake_backend/delivery_routes.h"
#include "support/fake_backend/orders_routes.h"
#include "support/fake_camera.h"

#include "../../../app/sign_in_to_landing/sign_in_to_landing_steps.h"

#include <QScrollBar>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::testing;
using delivery::OrdersDeliveryBloc;

namespace {

class DeliveryScreensEndToEnd : public ::testing::Test {
protected:
    OrdersBackendState backOffice;
    DeliveryBackendState day;
    SignInToLandingApp app;
    std::shared_ptr<delivery::testing::FakeCamera> camera = std::make_shared<delivery::testing::FakeCamera>();

    void SetUp() override
    {
        furnish(*app.state);
        net::ApiRoutes::install(composition::configuredApiRoutes());
        installOrdersRoutes(app.backend, backOffice);
        installDeliveryRoutes(app.backend, day, &backOffice);
        // The machine's camera reader gives way to one the test shows codes to.
        app.beforeRoot = [c = camera](ServiceLocator& sl) {
            sl.overrideForTest<scanning::CameraController>([c](ServiceLocator&) -> std::shared_ptr<scanning::CameraController> { return c; },
                                                          ServiceLocator::Kind::Factory);
        };
    }
    void TearDown() override { app.motion.outlastFlashes(); }

    template <class P>
    P* shown() const
    {
        return qobject_cast<P*>(app.page());
    }
    bool waitFor(const std::function<bool()>& done) { return waitUntil(done, 10000); }
};

TEST_F(DeliveryScreensEndToEnd, FiltersScansAndTransfersThroughTheScreens)
{
    const qint64 cod = day.addOrder({}).id;
    DeliveryBackendState::SubOrder part;
    const qint64 subId = day.addSubOrder(9001, part).id;
    day.subOrder(subId)->reference = QStringLiteral("ONS-1");
    for (int i = 0; i < 25; ++i)
        day.addTransaction({0, QStringLiteral("credit"), QStringLiteral("5.00"), std::nullopt, 0});
    day.collectToken = QStringLiteral("COLLECT-7");
    day.cash = 80.0;

    app.start(QLocale(QLocale::English));
    ASSERT_TRUE(waitFor([&] { return app.at(AppRoute::logIn); }));
    fillSignIn(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
    setUpAStore(app, english, QStringLiteral("Demo Store"), QStringLiteral("Driver Desk"));
    if (HasFatalFailure())
        return;
    auto bloc = app.sl.get<OrdersDeliveryBloc>();

    // The orders page and its filters.
    app.nav()->go(AppRoute::ordersDelivery);
    ASSERT_TRUE(waitFor([&] { return shown<delivery::OrdersDeliveryPage>() && bloc->state().activeOrders.isLoaded(); }));
    auto* orders = shown<delivery::OrdersDeliveryPage>();
    ASSERT_TRUE(orders->filterButton());
    orders->filterButton()->click();
    dynamic_form::DynamicFilterSheet* sheet = nullptr;
    ASSERT_TRUE(waitFor([&] {
        sheet = app.window()->findChild<dynamic_form::DynamicFilterSheet*>(QStringLiteral("deliveryFilters"));
        return sheet != nullptr;
    }));
    sheet->set(QStringLiteral("payment_method"), QVariantList{QStringLiteral("prepaid")});
    sheet->applyButton()->click();
    ASSERT_TRUE(waitFor([&] { return !bloc->state().filters.payments.empty(); }));
    EXPECT_EQ(bloc->state().filters.payments, std::set<delivery::OrderPaymentFilter>{delivery::OrderPaymentFilter::prepaid});
    // The cash order is not prepaid: the filtered list leaves it out.
    ASSERT_TRUE(waitFor([&] {
        for (const auto& e : bloc->state().activeOrders.list)
            if (const auto* o = std::get_if<delivery::Order>(&e); o && o->id == cod)
                return false;
        return true;
    }));

    // The scan page: the driver's own ready sub-order is picked up by its code.
    app.nav()->push(AppRoute::ordersDeliveryScan, false);
    ASSERT_TRUE(waitFor([&] { return shown<delivery::ScanOrderPage>() != nullptr; }));
    EXPECT_FALSE(shown<delivery::ScanOrderPage>()->showsNoCamera());
    camera->see(QStringLiteral(" suborder-%1 ").arg(subId));
    ASSERT_TRUE(waitFor([&] { return !day.callsTo(QStringLiteral("driver_sub_pickup")).isEmpty(); }));
    EXPECT_EQ(day.callsTo(QStringLiteral("driver_sub_pickup")).back().body.value("subOrder").toString(),
              QStringLiteral("suborder-%1").arg(subId));
    ASSERT_TRUE(waitFor([&] { return bloc->state().action.isLoaded(); })) << bloc->state().action.toString().toStdString();
    EXPECT_EQ(day.subOrder(subId)->status, QStringLiteral("picked up"));
    shown<delivery::ScanOrderPage>()->closeButton()->click();
    ASSERT_TRUE(waitFor([&] { return shown<delivery::OrdersDeliveryPage>() && bloc->state().action.isIdle(); }));

    // The wallet, a page and the next one, then the transfer by a typed collect code.
    app.nav()->push(AppRoute::ordersDeliveryWallet);
    ASSERT_TRUE(waitFor([&] { return shown<delivery::WalletPage>() && shown<delivery::WalletPage>()->rows().size() == 21; }));
    auto* wallet = shown<delivery::WalletPage>();
    auto* bar = wallet->scroll()->verticalScrollBar();
    ASSERT_TRUE(waitFor([&] { return bar->maximum() > 0; }));
    bar->setValue(bar->maximum());
    ASSERT_TRUE(waitFor([&] { return shown<delivery::WalletPage>() && shown<delivery::WalletPage>()->rows().size() == 25; }));
    EXPECT_EQ(day.callsTo(QStringLiteral("driver_wallet")).back().query.queryItemValue(QStringLiteral("page")), QStringLiteral("2"));

    app.nav()->push(AppRoute::ordersDeliveryWalletTransfer);
    ASSERT_TRUE(waitFor([&] { return shown<delivery::WalletTransferPage>() != nullptr; }));
    auto* transfer = shown<delivery::WalletTransferPage>();
    transfer->manualButton()->click();
    ASSERT_TRUE(waitFor([&] { return transfer->manualForm() != nullptr; }));
    transfer->manualForm()->code()->setText(QStringLiteral(" COLLECT-7 "));
    transfer->manualForm()->transferButton()->click();
    ASSERT_TRUE(waitFor([&] { return !day.callsTo(QStringLiteral("driver_wallet_collect")).isEmpty(); }));
    EXPECT_EQ(day.callsTo(QStringLiteral("driver_wallet_collect")).back().body.value("collect_token").toString(), QStringLiteral("COLLECT-7"));
    ASSERT_TRUE(waitFor([&] { return shown<delivery::WalletPage>() != nullptr; }))
        << "a transfer closes its page: " << app.nav()->stackLocations().join(", ").toStdString() << " "
        << bloc->state().wallet.toString().toStdString();
    EXPECT_DOUBLE_EQ(day.cash, 0.0);
}

} // namespace
