// Pictures of the driver's orders page: the wide shell with its tabs and cards, the compact one
// with its chips, in both languages and both themes.
#include "features/delivery/view/page/orders_delivery_page.h"

#include "support/artifact_writer.h"
#include "support/fake_driver_repositories.h"
#include "support/fake_reachability.h"
#include "support/fake_time.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/kit_motion.h"
#include "support/look_window.h"

#include <QApplication>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::delivery;
using namespace tavrin::delivery::testing;

namespace {

// A fixed noon in UTC that the fake clock starts from, so times worked out from it come out the
// same on whichever day the pictures are taken.
const QDateTime kNow(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);

// Takes the English text before the Arabic, yet fills the city and district pairs Arabic first,
// while the name is keyed by language code. Keep that order when adding a field, or the two
// languages swap places in the pictures. Arabic literals go through fromUtf8, since Latin-1 would
// break them into wrong characters.
ShippingLocation place(const char* en, const char* ar, const char* cityEn, const char* cityAr,
                       const char* districtEn = "Olaya", const char* districtAr = "العليا")
{
    ShippingLocation l;
    l.name = {{"en", en}, {"ar", QString::fromUtf8(ar)}};
    l.address.city = {QString::fromUtf8(cityAr), QString::fromLatin1(cityEn)};
    l.address.district = {QString::fromUtf8(districtAr), QString::fromLatin1(districtEn)};
    return l;
}

QJsonObject status(const char* en, const char* ar) { return {{"en", en}, {"ar", QString::fromUtf8(ar)}}; }

// Each order starts as a copy of the one before it, so a field set on `a` reaches `b` and `c`
// unless it is overwritten. Moving an assignment across a copy therefore changes several cards at
// once.
BaseOrders sampleOrders()
{
    Order a;
    a.id = 1201;
    a.referenceNumber = "ORD-1201";
    a.localizedStatus = status("on the way", "في الطريق");
    a.shippingMethod = "Home Delivery";
    a.customer.name = QString::fromUtf8("Noura Al-Harbi");
    a.totalPrice = "149.50";
    a.shipping.pickupLocation = place("Olaya Branch", "فرع العليا", "Riyadh", "الرياض");
    a.shipping.dropoffLocation = place("Home", "المنزل", "Riyadh", "الرياض", "Malqa", "الملقا");
    // Twenty minutes after the fixed noon, so this order's deadline reads 12:20 UTC and has not
    // yet passed when the picture is taken.
    a.deliveryPeriod = DeliveryPeriod{QString(), kNow.addSecs(20 * 60).toString(Qt::ISODateWithMs)};
    a.customer.phoneNumber = QStringLiteral("0551230001");
    a.paymentMethod = QStringLiteral("Cash On Delivery");
    a.localizedPaymentMethod = status("Cash On Delivery", "الدفع عند الاستلام");
    a.payment = OrderPayment{};
    Order b = a;
    b.id = 1202;
    b.referenceNumber = "ORD-1202";
    b.localizedStatus = status("ready for pickup", "جاهز للاستلام");
    b.customer.name = "Sami";
    // Leaves this card without a deadline. `c` is copied from `b` further down, so it has none
    // either.
    b.deliveryPeriod.reset();
    SubOrder s;
    s.id = 77;
    s.localizedStatus = status("ready for pickup", "جاهز للاستلام");
    s.shipping = a.shipping;
    // The same reference as the group's key in the returned list, which ties the lone sub-order to
    // its group.
    s.orderReferenceNumber = "ORD-1300";
    // An on-site order its drivers share: one of three handed over.
    Order c = b;
    c.id = 1250;
    c.referenceNumber = "ORD-1250";
    c.localizedStatus = status("on the way", "في الطريق");
    c.shippingMethod = "On Site Delivery";
    c.customer.name = QString::fromUtf8("Omar Al-Shehri");
    c.totalPrice = "210.00";
    // std::tuple deduces the string literals as const char*, so the three entries share one type
    // despite their different lengths, as a braced list in a range-for needs. The last value says
    // whether the part belongs to this driver: 7001 and 7002 do, 7003 does not.
    for (const auto& [id, en, ar, mine] : {std::tuple{7001, "complete", "مكتمل", true}, std::tuple{7002, "picked up", "تم الاستلام", true},
                                           std::tuple{7003, "ready for pickup", "جاهز للاستلام", false}}) {
        SubOrder part;
        part.id = id;
        part.orderReferenceNumber = c.referenceNumber;
        part.localizedStatus = status(en, ar);
        part.isAssignedToYou = mine;
        part.shipping = a.shipping;
        c.subOrders << part;
    }
    // `a` has to stay first: the detail pane's test takes the first entry with std::get<Order>,
    // which throws if a group stands there.
    return {a, b, c, SubGroup{"ORD-1300", {s}}};
}

// True for a scroll area and for its direct children, such as the viewport, but not for widgets
// deeper in the content. A window without a parent gives false, as qobject_cast of a null pointer
// is null.
bool scrolls(const QWidget* w) { return qobject_cast<const QScrollArea*>(w) || qobject_cast<const QScrollArea*>(w->parentWidget()); }

// The orders page in one look; `select` picks an entry of the list before the picture.
void captureOrdersPage(tavrin::testing::ArtifactWriter& writer, const tavrin::testing::Look& look,
                       std::optional<OrderOrSub> select = std::nullopt, const BaseOrders& orders = sampleOrders())
{
    // The environment and the clock are declared before the lease on them, so the lease is
    // destroyed first.
    ui::KitEnvironment env;
    auto time = std::make_shared<tavrin::testing::FakeTime>(kNow);
    ui::KitTimeLease kitTime{env, *time, *time}; // one time line, as the root gives the kit the app's
    auto repo = std::make_shared<FakeDriverRepositories>(*time);
    repo->orders = OrderResponseEntity{std::nullopt, {}, {}, orders,
                                       {allStatusTab(), StatusTab{{"en", "on the way"}, {"ar", QString::fromUtf8("في الطريق")}}}};
    auto realtime = std::make_shared<DeliveryRealtimeService>(time);
    DeliveryUseCases u;
    u.activeOrders = std::make_shared<ActiveOrdersUseCase>(repo);
    auto bloc = std::make_shared<OrdersDeliveryBloc>(u, nullptr, realtime,
                                                     std::make_shared<tavrin::testing::FakeReachability>(), time, DeliveryEffects{});
    {
        // The inner scope destroys the window, and the page it owns, before the bloc is shut down
        // below.
        QWidget window;
        tavrin::testing::dressForLook(window, env, look.dark, QString::fromLatin1(look.lang));
        // Lets show() run layout and polish as usual without putting a window on the screen.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(look.width, 800);
        auto* l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        DeliveryPageServices services;
        // Plain pointers, which hold because `time` is declared outside this scope and so outlives
        // the page.
        services.clock = time.get();
        services.timers = time.get();
        auto* page = new OrdersDeliveryPage(bloc, realtime, services, &window);
        l->addWidget(page);
        window.show();
        // No load event is sent here: the check for loaded orders further down relies on the page
        // having asked for them itself. Several passes are made because handling one event can
        // post another.
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        // Sent after the first passes, so the selection meets a page that has had its chance to
        // load.
        if (select)
            bloc->add(OrdersDeliveryEvent::SelectOrder{select});
        // Moves the fake clock instead of sleeping, so whatever is timed on it has progressed
        // before the picture.
        time->advance(tavrin::testing::kPageMoveMs);
        // Stops before the capture when the orders did not load, so a picture of the loading state
        // is not written as if it were the page.
        ASSERT_TRUE(bloc->state().activeOrders.isLoaded());
        EXPECT_EQ(page->showsWide(), !look.compact());
        EXPECT_FALSE(writer.capture(window, look).isEmpty());
    }
    bloc->shutDown();
}

// The whole page over `orders` in every look.
void writeOrdersPages(const QString& name, const BaseOrders& orders)
{
    tavrin::testing::useAppFonts();
    auto options = tavrin::testing::atHeight(800);
    options.mayOverflow = scrolls;
    tavrin::testing::ArtifactWriter writer(name, options);
    for (const auto& look : tavrin::testing::looks(600, 1280)) {
        // Names the look in a failure message, as the checks inside are shared by all the looks.
        SCOPED_TRACE(look.suffix().toStdString());
        captureOrdersPage(writer, look, std::nullopt, orders);
    }
}

} // namespace

TEST(DeliveryPageArtifacts, OrdersPage) { writeOrdersPages(QStringLiteral("delivery_orders_page"), sampleOrders()); }

// A day with nothing assigned: the empty list's drawing and message.
TEST(DeliveryPageArtifacts, EmptyList) { writeOrdersPages(QStringLiteral("delivery_orders_empty"), {}); }

// The wide shell only: the compact one opens the details as a page of their own.
TEST(DeliveryPageArtifacts, DetailPane)
{
    tavrin::testing::useAppFonts();
    auto options = tavrin::testing::atHeight(800);
    options.mayOverflow = scrolls;
    tavrin::testing::ArtifactWriter writer(QStringLiteral("delivery_detail_pane"), options);
    // A copy, handed over in the selection event. The reply behind the list still holds 1201 as
    // "on the way" and without items, so the status, creation time and items set here come from
    // the selection alone.
    Order selected = std::get<Order>(sampleOrders().first());
    selected.localizedStatus = status("pending", "قيد الانتظار");
    selected.createdAt = QStringLiteral("2026-01-15T09:30:00.000000Z");
    selected.items = {Item{1, QString::fromUtf8("Arabic Coffee"), QStringLiteral("AC-250"), QStringLiteral("2")},
                      Item{2, QString::fromUtf8("Dates Box"), QStringLiteral("DT-1"), QStringLiteral("1")}};
    for (const auto& look : tavrin::testing::looks(600, 1280)) {
        if (look.compact())
            continue;
        SCOPED_TRACE(look.suffix().toStdString());
        captureOrdersPage(writer, look, OrderOrSub{selected});
    }
}
