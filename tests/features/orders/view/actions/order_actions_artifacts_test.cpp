/*
 * Captures pictures of the order action buttons, dialogs and drawers, one for each look of width,
 * theme and language. Each test gives shoot a builder; shoot makes a new Scene per look, lets the
 * builder open and fill the overlay, runs the fake clock past the entrance and writes the image.
 * The builders script the fake repository before the step that needs its answer, and drive the
 * widgets through their own methods rather than by clicks. The tests themselves check only that a
 * picture was written.
 */
#include "core/utils/widgets/inputs/app_otp_input.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/orders/view/actions/complete_order_dialog.h"
#include "features/orders/view/actions/order_actions.h"
#include "features/orders/view/drivers/assign_driver_drawer.h"
#include "features/orders/view/sub_orders/create_sub_orders_modal.h"
#include "support/artifact_writer.h"
#include "support/look_window.h"
#include "actions_world.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;
using tavrin::testing::ArtifactOptions;
using tavrin::testing::ArtifactWriter;
using tavrin::testing::Look;
using tavrin::testing::settle;

namespace {

using E = OrdersEvent;

OrderLocationEntity location(qint64 id, const QString& en, const QString& ar, const QString& code)
{
    return OrderLocationEntity{id, labels(en, ar), code};
}

// The same amount goes into all three total fields, so the picture shows it whichever of them a
// view reads. An omitted type stays empty, which gives an item without a category.
OrderItemEntity line(qint64 id, qint64 quantity, const QString& en, const QString& ar, const QString& total,
                     const QString& type = {})
{
    OrderItemEntity i = item(id, quantity, labels(en, ar));
    i.total = total;
    i.rowTotalInclTax = total;
    i.subTotal = total;
    i.type = type;
    return i;
}

// splitScene refers to this order by number: items 1 to 4 and locations 10 and 20. Change them
// together.
OrderPtr splitOrder()
{
    return mainOrder(OrderSeed().withId(1042).withStatus("pending").withItems({
                         line(1, 2, "Spanish Latte", "لاتيه إسباني", "38.00", "Hot drinks"),
                         line(2, 1, "Butter Croissant", "كرواسون بالزبدة", "12.50", "Bakery"),
                         line(3, 3, "Still Water 330 ml", "مياه 330 مل", "6.00"),
                         line(4, 1, "Chicken Caesar Wrap", "راب سيزر بالدجاج", "27.00", "Kitchen"),
                     }),
                     [](MainOrderDetails& d) {
                         d.shippingMethod = QStringLiteral("On Site Delivery");
                         d.responsibleLocation = location(10, "Olaya Kitchen", "مطبخ العليا", "RYD");
                         d.pickupLocation = location(20, "Malaz Counter", "كاونتر الملز", "MLZ");
                     });
}


// One look's window over a container, dressed as the root dresses its own.
struct Scene {
    ui::KitEnvironment env; // outlives the window that reads it
    ActionsWorld world;
    Scene(const Look& look, int height) : world(look.width, height)
    {
        // This environment is separate from the default one leased by ActionsWorld, so it has to
        // be put on the same fake clock, or widgets reading it would not follow advance().
        env.setTimeSource(&world.kit, &world.kit);
        env.setReduceMotion(true); // the overlays as they stand, not a frame of their entrance
        tavrin::testing::dressForLook(*world.window, env, look.dark, QString::fromLatin1(look.lang));
        world.window->resize(look.width, height);
        settle();
    }
};

// A dialog in the middle, or a sheet at the end edge over an empty page: nothing stands on the
// leading half to compare, so Arabic is checked by its direction.
ArtifactOptions centred()
{
    ArtifactOptions o;
    o.mirror = tavrin::testing::Mirror::directionOnly;
    return o;
}

// The builder runs once per look, each time on a new Scene, so it must create its data itself and
// keep nothing between calls.
void shoot(const QString& screen, int height, const std::function<void(Scene&)>& build,
           ArtifactOptions options = tavrin::testing::atHeight(0))
{
    tavrin::testing::useAppFonts();
    // Height 0 means that the caller set none, so the scene's height is used; any other value
    // stands.
    if (options.height == 0)
        options.height = height;
    ArtifactWriter writer(screen, options);
    for (const Look& look : tavrin::testing::looks()) {
        Scene scene(look, height);
        build(scene);
        // The builder's pending work has to finish before the clock moves, because an entrance
        // begun after the jump would be caught part way. The second settle lets the result of the
        // jump reach the window.
        settle();
        scene.world.kit.advance(1000); // the overlays' entrance runs to its end
        settle();
        const QString path = writer.capture(*scene.world.window, look);
        // A failed capture is reported without leaving the loop, so the remaining looks are still
        // written.
        EXPECT_FALSE(path.isEmpty()) << look.suffix().toStdString();
    }
}

TEST(OrderActionsArtifacts, ActionButtons)
{
    shoot(QStringLiteral("orders_action_buttons"), 420, [](Scene& s) {
        QWidget* win = s.world.window.get();
        auto* col = new QVBoxLayout(win);
        col->setContentsMargins(24, 24, 24, 24);
        col->setSpacing(16);
        const OperationFlow idle = OperationFlow::idle();
        // Each row holds an order, its checking flag and the state of a running operation. Orders
        // 4 and 5 share the status processing, so the pair shows the same buttons idle and
        // loading.
        const std::vector<std::tuple<OrderPtr, bool, OperationFlow>> rows{
            {mainOrder(OrderSeed().withId(1).withStatus("pending"), [](MainOrderDetails& d) { d.shippingMethod = "On Site Delivery"; }), false, idle},
            {mainOrder(OrderSeed().withId(2).withStatus("pending")), false, idle},
            {mainOrder(OrderSeed().withId(3).withStatus("placed")), true, idle},
            {mainOrder(OrderSeed().withId(4).withStatus("processing")), false, idle},
            {mainOrder(OrderSeed().withId(5).withStatus("processing")), false, OperationFlow::loading(QStringLiteral("ready_for_pickup"))},
            {mainOrder(OrderSeed().withId(6).withStatus("ready for pickup"), [](MainOrderDetails& d) { d.shippingMethod = "Store Pickup"; }), false, idle},
            {mainOrder(OrderSeed().withId(7).withStatus("complete")), false, idle},
            {subOrder(OrderSeed().withId(8).withStatus("ready for pickup")), false, idle},
        };
        auto* grid = new QHBoxLayout;
        auto* left = new QVBoxLayout;
        auto* right = new QVBoxLayout;
        left->setSpacing(12);
        right->setSpacing(12);
        // Deals the rows out in turn: orders 1, 3, 5 and 7 go to the left column, 2, 4, 6 and 8 to
        // the right.
        int i = 0;
        for (const auto& [order, checking, flow] : rows) {
            auto* row = new QHBoxLayout;
            row->setSpacing(8);
            for (QWidget* b : orderActionButtons(win, s.world.env, order, checking, false, flow))
                row->addWidget(b);
            // The stretch takes up the spare width, so the buttons are not spread across the
            // column.
            row->addStretch(1);
            (i++ % 2 == 0 ? left : right)->addLayout(row);
        }
        left->addStretch(1);
        right->addStretch(1);
        grid->addLayout(left, 1);
        grid->addLayout(right, 1);
        col->addLayout(grid);
        col->addStretch(1);
    });
}

TEST(OrderActionsArtifacts, CompletionCodeDialog)
{
    shoot(QStringLiteral("orders_complete_order_modal"), 760, [](Scene& s) {
        QWidget* win = s.world.window.get();
        const OrderPtr order = mainOrder(OrderSeed().withId(1042).withStatus("ready for pickup"),
                                         [](MainOrderDetails& d) { d.shippingMethod = "Store Pickup"; });
        openCompleteOrder(win, s.world.env, order);
        // The dialog is looked up on the modal stack, so opening it has to be finished first.
        settle();
        auto* d = s.world.modals()->top()->findChild<CompleteOrderDialog*>();
        d->otp()->code()->setText(QStringLiteral("48"));
        // A resend that went out: the countdown runs.
        d->otp()->setState(ui::OtpResendStatus::sent, false);
        // shoot moves the clock another 1000 ms before the capture, so the picture falls 5 seconds
        // after the resend on the fake clock.
        s.world.kit.advance(4000);
    }, centred());
}

TEST(OrderActionsArtifacts, AssignDriverDrawer)
{
    shoot(QStringLiteral("orders_assign_driver_drawer"), 820, [](Scene& s) {
        QWidget* win = s.world.window.get();
        QList<DriverEntity> drivers;
        // The list mixes Latin and Arabic names and includes a driver without a phone number, so
        // one picture covers both text directions and the missing value.
        const QList<std::pair<QString, std::optional<QString>>> people{
            {QStringLiteral("Sami Al-Otaibi"), QStringLiteral("0551234567")},
            {QStringLiteral("Huda Al-Qahtani"), QStringLiteral("0559876543")},
            {QStringLiteral("عبدالله الشهري"), QStringLiteral("0501112233")},
            {QStringLiteral("Faisal Al-Harbi"), std::nullopt},
            {QStringLiteral("Nora Al-Dossary"), QStringLiteral("0534445566")},
        };
        // Ids run upwards from 31, so the second driver, selected below, has id 32.
        qint64 id = 31;
        for (const auto& [name, phone] : people) {
            DriverEntity d;
            d.id = id++;
            d.name = name;
            d.phoneNumber = phone;
            drivers << d;
        }
        // Scripted before the drawer opens, so the drivers are there to be selected once it has
        // settled.
        s.world.repo->drivers.answer(Paginated<DriverEntity>{drivers, std::make_shared<net::UrlMeta>(std::nullopt)});
        openAssignDriver(win, s.world.env, subOrder(OrderSeed().withId(88).withStatus("ready for pickup")));
        settle();
        auto* drawer = s.world.modals()->top()->findChild<AssignDriverDrawer*>();
        drawer->select(drivers.at(1));
        settle();
    }, centred());
}

// Walks the split flow to one of two states. Items 1 and 2 become a draft for location 10 and item
// 4 a draft for location 20. Unsent, the scene stops with item 3 picked but in no draft; sent,
// item 3 becomes a third draft and all are sent.
void splitScene(Scene& s, bool sent)
{
    QWidget* win = s.world.window.get();
    const OrderPtr order = splitOrder();
    CreateSubOrdersModal::show(win, s.world.env, order);
    settle();
    auto* f = s.world.modals()->top()->findChild<SplitFlow*>();
    // The order of calls matters: pick the items, choose the location, then create the draft from
    // both.
    f->toggleItem(1);
    f->toggleItem(2);
    f->chooseResponsible(10);
    f->createDraft();
    f->toggleItem(4);
    f->chooseResponsible(20);
    f->createDraft();
    f->toggleItem(3);
    if (sent) {
        f->chooseResponsible(10);
        f->createDraft();
        // The repository's answer has to be in place before sendAll asks for it.
        s.world.repo->operation.answer(ActionsWorld::answer(order));
        f->sendAll();
    }
    settle();
}

TEST(OrderActionsArtifacts, CreateSubOrdersModal)
{
    // No options are passed here, so the default height of 0 is replaced by 900, and the mirror
    // check is not reduced to direction as it is with centred().
    shoot(QStringLiteral("orders_create_sub_orders"), 900, [](Scene& s) { splitScene(s, false); });
}

TEST(OrderActionsArtifacts, CreateSubOrdersSent)
{
    shoot(QStringLiteral("orders_create_sub_orders_sent"), 900, [](Scene& s) { splitScene(s, true); });
}

} // namespace
