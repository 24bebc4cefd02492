// The driver's detail screens as the running app builds them, signed in against the loopback
// backend: the details page tells the customer through the app's launcher, and the proof step
// sends a fixture photo through the app's photo source, which the backend receives as a file.
#include "app/composition/network_composition.h"
#include "core/networking/api_routes.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "features/delivery/view/cards/delivery_detail_cards.h"
#include "features/delivery/view/modals/delivery_overlays.h"
#include "features/delivery/view/page/order_details_page.h"
#include "features/delivery/view/page/orders_delivery_page.h"
#include "support/fake_backend/delivery_routes.h"
#include "support/fake_backend/orders_routes.h"
#include "support/fake_platform_ports.h"

#include "../../../app/sign_in_to_landing/sign_in_to_landing_steps.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::testing;
using delivery::OrdersDeliveryBloc;
using E = delivery::OrdersDeliveryEvent;

namespace {

template <class W>
QList<W*> shown()
{
    QList<W*> out;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* t = qobject_cast<W*>(w); t && t->isVisible())
            out << t;
    return out;
}

class DeliveryScreensEndToEnd : public ::testing::Test {
protected:
    OrdersBackendState backOffice;
    DeliveryBackendState day;
    SignInToLandingApp app;
    std::shared_ptr<RecordingUrlLauncher> launcher = std::make_shared<RecordingUrlLauncher>();
    std::shared_ptr<FakePhotoSource> photos = std::make_shared<FakePhotoSource>();

    void SetUp() override
    {
        furnish(*app.state);
        net::ApiRoutes::install(composition::configuredApiRoutes());
        installOrdersRoutes(app.backend, backOffice);
        installDeliveryRoutes(app.backend, day, &backOffice);
        app.beforeRoot = [this](ServiceLocator& sl) {
            sl.overrideForTest<UrlLauncher>(std::shared_ptr<UrlLauncher>(launcher));
            sl.overrideForTest<PhotoSource>(std::shared_ptr<PhotoSource>(photos));
        };
    }
    void TearDown() override { app.motion.outlastFlashes(); }
    bool waitFor(const std::function<bool()>& done) { return waitUntil(done, 10000); }
};

TEST_F(DeliveryScreensEndToEnd, TheCustomerIsToldAndTheProofPhotoReachesTheBackend)
{
    auto& order = day.addOrder({});
    order.status = QStringLiteral("picked up");
    order.customerPhone = QStringLiteral("05 12-34");
    const qint64 orderId = order.id;
    DeliveryBackendState::SubOrder part;
    part.status = QStringLiteral("picked up");
    const qint64 subId = day.addSubOrder(9001, part).id;

    app.start(QLocale(QLocale::English));
    ASSERT_TRUE(waitFor([&] { return app.at(AppRoute::logIn); }));
    fillSignIn(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
    setUpAStore(app, english, QStringLiteral("Demo Store"), QStringLiteral("Driver Desk"));
    if (HasFatalFailure())
        return;
    auto bloc = app.sl.get<OrdersDeliveryBloc>();
    app.nav()->go(AppRoute::ordersDelivery);
    ASSERT_TRUE(waitFor([&] { return bloc->state().activeOrders.isLoaded(); })) << bloc->state().activeOrders.toString().toStdString();

    // The details page of the order, opened as a card opens it.
    std::optional<delivery::Order> listed;
    for (const delivery::BaseOrder& e : bloc->state().ordersWithAction)
        if (const auto* o = std::get_if<delivery::Order>(&e); o && o->id == orderId)
            listed = *o;
    ASSERT_TRUE(listed);
    bloc->add(E::SelectOrder{delivery::OrderOrSub{*listed}});
    app.nav()->push(AppRoute::ordersDeliveryDetails, delivery::OrderDetailsPageArgs{*listed, std::nullopt});
    ASSERT_TRUE(waitFor([&] { return qobject_cast<delivery::OrderDetailsPage*>(app.page()) != nullptr; }));
    auto* contact = app.page()->findChild<delivery::CustomerContactCard*>();
    ASSERT_TRUE(contact);
    contact->message();
    ASSERT_EQ(launcher->opened.size(), 1);
    const QUrl chat = launcher->opened.front();
    EXPECT_EQ(chat.scheme(), QStringLiteral("https"));
    EXPECT_EQ(QUrlQuery(chat).queryItemValue(QStringLiteral("phone"), QUrl::FullyDecoded), QStringLiteral("+051234"));
    app.nav()->pop();

    // The sub-order's proof step, from the wide pane, with a fixture photo.
    std::optional<delivery::SubOrder> sub;
    for (const delivery::BaseOrder& e : bloc->state().ordersWithAction)
        if (const auto* g = std::get_if<delivery::SubGroup>(&e))
            for (const delivery::SubOrder& s : g->orders)
                if (s.id == subId)
                    sub = s;
    ASSERT_TRUE(sub) << bloc->state().toString().toStdString();
    ASSERT_TRUE(waitFor([&] { return qobject_cast<delivery::OrdersDeliveryPage*>(app.page()) != nullptr; }));
    auto* page = qobject_cast<delivery::OrdersDeliveryPage*>(app.page());
    ASSERT_TRUE(page->detail());
    bloc->add(E::SelectOrder{delivery::OrderOrSub{*sub}});
    ASSERT_TRUE(waitFor([&] { return page->detail()->shown().subOrder.has_value(); }));
    for (auto* b : page->detail()->actions())
        if (b->accessibleName() == QStringLiteral("Complete Order"))
            b->click();
    ASSERT_TRUE(waitFor([&] { return shown<delivery::ProofPhotoStep>().size() == 1; }));
    auto* step = shown<delivery::ProofPhotoStep>().front();
    photos->queueFile(QStringLiteral(TAVRIN_DELIVERY_FIXTURES "/pod_photo.jpg"));
    step->capture();
    ASSERT_TRUE(waitFor([&] { return step->hasPhoto(); }));
    step->send();
    ASSERT_TRUE(waitFor([&] { return !day.callsTo(QStringLiteral("driver_sub_upload_pod")).isEmpty(); }));
    const auto proof = day.callsTo(QStringLiteral("driver_sub_upload_pod")).back();
    ASSERT_EQ(proof.files.size(), 1);
    EXPECT_EQ(proof.files.front().fileName, QStringLiteral("pod_photo.jpg"));
    QByteArray bytes = proof.files.front().data;
    QBuffer buffer(&bytes);
    EXPECT_EQ(QImageReader(&buffer).read().size(), QSize(64, 48));
}

} // namespace
