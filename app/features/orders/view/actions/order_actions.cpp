/*
 * Offers an order's next steps as buttons and carries out the one that is pressed. The button
 * builder derives the steps from status, fulfilment and order type, and most press handlers lead
 * to one dispatcher that works on action keys. The dispatcher sends an event to the bloc or opens
 * an overlay for a driver, a completion code or a waybill. The driver overlay follows the bloc's
 * state and closes once an assignment sent from it succeeds. Its callbacks hold the bloc through a
 * guarded pointer, so they do nothing once it is gone.
 */
#include "features/orders/view/actions/order_actions.h"

#include "core/utils/layout/responsive.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/orders/support/order_formatting.h"
#include "features/orders/view/actions/complete_order_dialog.h"
#include "features/orders/view/components/order_components.h"
#include "features/orders/view/components/print_action_button.h"
#include "features/orders/view/documents/order_documents.h"
#include "features/orders/view/drivers/assign_driver_drawer.h"
#include "features/orders/view/state/orders_bloc.h"
#include "features/orders/view/sub_orders/create_sub_orders_modal.h"

#include <QDateTime>
#include <QJsonObject>

#include <algorithm>
#include <memory>

namespace tavrin::orders {

namespace {

using E = OrdersEvent;


// Without a widget there is no width to measure, and the answer is not compact.
bool isCompactWindow(const QWidget* context)
{
    const QWidget* w = context ? context->window() : nullptr;
    return w && ui::isCompactWidth(w->width());
}

void openWaybill(QWidget* context, const OrderActionsEnv& env, const OrderPtr& order, const QString& link)
{
    if (env.openDocument)
        env.openDocument(context, order, orderDocumentTitle(*order, formatContextFor(context)), link);
}

// The link lives in the main or the sub-order details, whichever the order has; with neither there
// is no waybill.
std::optional<QString> waybillOf(const OrderEntity& order)
{
    if (const MainOrderDetails* m = order.mainDetails())
        return m->waybillFileLink;
    if (const SubOrderDetails* s = order.subDetails())
        return s->waybillFileLink;
    return std::nullopt;
}

QString messageText(const QWidget* w, const std::optional<L10nText>& m)
{
    return m ? m->resolve(ui::kitEnv(w)->languageCode()) : QString();
}

// Its own frame holds what it prints: the button may be rebuilt while the print runs.
QCoro::Task<> printWaybill(std::shared_ptr<const OrderDocumentsEnv> docs, QWidget* screen, OrderPtr order)
{
    // Without documents or a screen the task finishes with nothing printed.
    if (docs && screen)
        co_await printOrderDocument(std::move(docs), screen, std::move(order));
}

} // namespace

// Works on the parsed status, and a status outside the listed ones gives false, so a new status
// takes no driver until it is added here.
bool statusTakesADriver(const OrderEntity& order)
{
    switch (orderStatusFromWire(order.status)) {
    case OrderStatus::waitingForAssignment:
    case OrderStatus::pending:
    case OrderStatus::processing:
    case OrderStatus::readyForPickup:
    case OrderStatus::assignment: return true;
    default: return false;
    }
}

QString orderActionLabel(const QWidget* context, OrderAction action, bool checkingAvailability, bool onSite)
{
    switch (action) {
    case OrderAction::checkAvailability:
        // On-site is tested first and wins over a running availability check; orderActionIcon uses
        // the same order, so text and icon agree.
        if (onSite)
            return ui::tx(context, "Create sub orders", "إنشاء الطلبات الفرعية");
        if (checkingAvailability)
            return ui::tx(context, "Confirm Order", "تأكيد الطلب");
        return ui::tx(context, "Check Availability", "التحقق من التوفر");
    case OrderAction::readyForPickup: return ui::tx(context, "Ready For Pickup", "جاهز للاستلام");
    case OrderAction::assignDriver: return ui::tx(context, "Assign Driver", "تعيين سائق");
    case OrderAction::complete: return ui::tx(context, "Complete Order", "إكمال الطلب");
    case OrderAction::returnOrder: return ui::tx(context, "Return Order", "إرجاع الطلب");
    }
    return {};
}

ui::AppIcon orderActionIcon(OrderAction action, bool checkingAvailability, bool onSite)
{
    switch (action) {
    case OrderAction::checkAvailability:
        if (onSite)
            return ui::AppIcon::plus;
        return checkingAvailability ? ui::AppIcon::checkCircle : ui::AppIcon::search;
    case OrderAction::readyForPickup: return ui::AppIcon::check;
    case OrderAction::assignDriver: return ui::AppIcon::user;
    case OrderAction::complete: return ui::AppIcon::checkCircle;
    case OrderAction::returnOrder: return ui::AppIcon::reload;
    }
    return ui::AppIcon::none;
}

// Builds up to four groups in a fixed order: the regular actions, a driver fallback, the print
// button and the waybill button. No parent is given to the action buttons here, so the caller has
// to place them in a layout or delete them. Without an order the list is empty.
QList<QWidget*> orderActionButtons(QWidget* context, const OrderActionsEnv& env, const OrderPtr& order,
                                   bool checkingAvailability, bool compact, const OperationFlow& action,
                                   std::function<void()> onConfirmAvailability)
{
    QList<QWidget*> out;
    if (!order)
        return out;
    const bool isSub = order->type == OrderType::subOrder;
    const MainOrderDetails* main = order->mainDetails();
    // An order without main details is classified with no shipping method.
    const Fulfillment fulfillment = fulfillmentFor(main ? main->shippingMethod : std::nullopt);
    const bool onSite = !isSub && fulfillment == Fulfillment::onSite;
    const QList<OrderAction> actions = orderActionsFor(order->status, fulfillment, isSub);
    // QR data counts like an action: an order with no actions but with QR data gets no waybill
    // button below.
    const bool hasActionsOrQr = !actions.isEmpty() || order->qrData.has_value();
    const bool busy = action.isLoading();
    const ui::ColorScheme& cs = ui::themeOf(context).scheme;

    for (OrderAction a : actions) {
        const QString key = actionKey(a);
        auto* b = new ui::AppActionButton(orderActionLabel(context, a, checkingAvailability, onSite));
        b->setObjectName(QStringLiteral("orderAction_") + key);
        b->setAppIcon(orderActionIcon(a, checkingAvailability, onSite));
        if (actionVariant(a) == NextActionVariant::primary)
            b->setButtonStyle(ui::AppButtonStyles::primary());
        else if (a == OrderAction::returnOrder)
            b->setButtonStyle(ui::AppButtonStyles::secondary(std::nullopt, cs.error));
        else
            b->setButtonStyle(ui::AppButtonStyles::secondary());
        // While "complete" runs, its button is busy and stays enabled, and the other action
        // buttons are disabled. With nothing running, all of them are enabled.
        const bool mine = busy && action.action() == key;
        b->setBusy(mine);
        b->setEnabled(mine || !busy);
        // The running action's button gets no press handler, so pressing it cannot send the same
        // action twice.
        if (!mine) {
            b->setOnPressed([context, env, order, key, compact, onSite, onConfirmAvailability] {
                // The availability step is decided here because handleOrderAction has no branch
                // for its key. On-site orders open the split form, others call the confirm
                // callback; without that callback the press has no effect.
                if (key == actionKey(OrderAction::checkAvailability)) {
                    if (onSite)
                        CreateSubOrdersModal::show(context, env, order);
                    else if (onConfirmAvailability)
                        onConfirmAvailability();
                    else
                        handleOrderAction(context, env, order, key, compact);
                    return;
                }
                handleOrderAction(context, env, order, key, compact);
            });
        }
        out << b;
    }

    // Covers a sub-order whose status offers no action although it could still take a driver and
    // has none. It opens the driver sheet directly instead of going through an action key.
    if (isSub && actions.isEmpty() && !order->hasAssignedDriver() && statusTakesADriver(*order)) {
        auto* b = new ui::AppActionButton(ui::tx(context, "Assign Driver", "تعيين سائق"));
        b->setObjectName(QStringLiteral("orderAction_assign_driver_fallback"));
        b->setAppIcon(ui::AppIcon::user);
        b->setButtonStyle(ui::AppButtonStyles::primary());
        b->setEnabled(!busy);
        b->setOnPressed([context, env, order, compact] { openAssignDriver(context, env, order, compact); });
        out << b;
    }

    // Wide layouts only, and only while the order is being processed; other running actions
    // disable it.
    if (!compact && orderStatusFromWire(order->status) == OrderStatus::processing) {
        PrintActionButton::Options po;
        po.tooltip = ui::tx(context, "Print waybill", "طباعة البوليصة");
        po.color = cs.primary;
        po.enabled = !busy;
        auto docs = env.documents;
        // Guarded because the screen may be gone when the button is pressed; the pressed widget
        // then stands in for it.
        QPointer<QWidget> screen(context);
        auto* b = new PrintActionButton([docs, screen, order](QWidget* pressed) {
            return printWaybill(docs, screen ? screen.data() : pressed, order);
        }, po);
        b->setObjectName(QStringLiteral("orderAction_print"));
        b->setAccessibleName(*po.tooltip);
        out << b;
    }

    const std::optional<QString> waybill = waybillOf(*order);
    // Last resort for wide layouts: it needs a waybill link and appears only when there is neither
    // an action nor QR data.
    if (!compact && !hasActionsOrQr && waybill) {
        auto* b = new ui::AppActionButton(ui::tx(context, "Waybill", "بوليصة الشحن"));
        b->setObjectName(QStringLiteral("orderAction_waybill"));
        b->setAppIcon(ui::AppIcon::image);
        b->setButtonStyle(ui::AppButtonStyles::secondary());
        b->setEnabled(!busy);
        const QString link = *waybill;
        // A sub-order opens its link directly, since the "invoice" key reads main details only and
        // would do nothing for it.
        if (isSub)
            b->setOnPressed([context, env, order, link] { openWaybill(context, env, order, link); });
        else
            b->setOnPressed([context, env, order, compact] {
                handleOrderAction(context, env, order, QStringLiteral("invoice"), compact);
            });
        out << b;
    }
    return out;
}

// Compares the key with those of actionKey, plus the literal "invoice"; a key that matches none,
// or a missing order, does nothing.
void handleOrderAction(QWidget* context, const OrderActionsEnv& env, const OrderPtr& order, const QString& key,
                       bool compact)
{
    if (!order)
        return;
    if (key == actionKey(OrderAction::assignDriver)) {
        openAssignDriver(context, env, order, compact);
    } else if (key == actionKey(OrderAction::complete)) {
        openCompleteOrder(context, env, order);
    } else if (key == actionKey(OrderAction::readyForPickup)) {
        // The bloc is a guarded pointer and may have gone since the button was built.
        if (!env.bloc)
            return;
        // Main orders and sub-orders have separate events for the same step. The order's current
        // status goes along with the id in both.
        if (order->type == OrderType::order)
            addEvent(*env.bloc, E::SetOrderReadyForPickup{order->id, order->status});
        else
            addEvent(*env.bloc, E::SetSubOrderReadyForPickup{order->id, order->status});
    } else if (key == actionKey(OrderAction::returnOrder)) {
        if (env.bloc)
            addEvent(*env.bloc, E::ReturnOrder{order->id, order->status});
    } else if (key == QLatin1String("invoice")) {
        const MainOrderDetails* main = order->mainDetails();
        if (main && main->waybillFileLink)
            openWaybill(context, env, order, *main->waybillFileLink);
    }
}

// Gives null when there is no order or no bloc, so callers must check the route before using it.
ui::ModalRoute* openCompleteOrder(QWidget* context, const OrderActionsEnv& env, const OrderPtr& order)
{
    if (!order || !env.bloc)
        return nullptr;
    auto* dialog = new CompleteOrderDialog(env, order, context);
    ui::AdaptiveOptions o;
    o.desktop = ui::ModalShape::dialog;
    o.maxWidth = 520;
    o.title.title = ui::tx(context, "Complete Order ", "إكمال الطلب ");
    o.title.titleSuffix = QStringLiteral("#%1").arg(order->id);
    o.title.titleSuffixAccent = true;
    ui::ModalRoute* route = ui::AppModal::adaptive(context, dialog, o);
    // The route's callback may run after the dialog has been destroyed, so it goes through a
    // guarded pointer.
    QPointer<CompleteOrderDialog> guard(dialog);
    // Wiping on the pop removes the code at once, however long the dialog widget lives on after
    // it. The dialog's destructor clears it again for the other ways of going.
    route->onPopped([guard](std::optional<QVariant>) {
        if (guard)
            guard->wipeCode();
    });
    return route;
}

// Requests the drivers, opens the drawer, then keeps it in step with the bloc. Gives null when
// there is no order or no bloc.
ui::ModalRoute* openAssignDriver(QWidget* context, const OrderActionsEnv& env, const OrderPtr& order,
                                 std::optional<bool> compact)
{
    if (!order || !env.bloc)
        return nullptr;
    const bool isCompact = compact.value_or(isCompactWindow(context));
    QPointer<OrdersBloc> bloc = env.bloc;
    addEvent(*bloc, E::GetDrivers{QString(), true});

    // Shared on the heap because onAssign and the state listener both use it after this function
    // has returned.
    auto submitted = std::make_shared<bool>(false);
    AssignDriverDrawer::Callbacks cb;
    cb.onSearch = [bloc](const QString& text) {
        if (bloc)
            addEvent(*bloc, E::GetDrivers{text, true});
    };
    cb.onLoadMore = [bloc] {
        if (bloc)
            addEvent(*bloc, E::GetDrivers{QString(), false});
    };
    cb.onRetry = [bloc] {
        if (bloc)
            addEvent(*bloc, E::GetDrivers{QString(), true});
    };
    // The flag goes up before the event, so the listener below takes the next assignment result as
    // this drawer's own. The order's status travels beside the request body, not inside it.
    cb.onAssign = [bloc, order, submitted](const DriverEntity& driver) {
        if (!bloc)
            return;
        *submitted = true;
        QJsonObject body{{QStringLiteral("sub_order_id"), order->subOrderWireKey()},
                         {QStringLiteral("driver_id"), driver.id}};
        addEvent(*bloc, E::AssignDriver{AssignDriverParams{body}, order->status});
    };
    auto* drawer = new AssignDriverDrawer(std::move(cb), bloc->state().drivers, isCompact, env.timers, context);
    const QWidget* win = context->window();
    // Four fifths of the window, less where a bottom sheet's own header needs the room.
    const int windowHeight = win ? win->height() : 800;
    // At a window height of 1000 this is min(800, 790) = 790, and at 1200 it is min(960, 970) =
    // 960. The two sides meet at 1100, where both give 880.
    drawer->setMinimumHeight(std::min(int(windowHeight * 0.8), int(windowHeight * 0.9) - 110));

    ui::AdaptiveOptions o;
    o.showDragHandle = true;
    o.expanded = !isCompact;
    o.title.title = order->hasAssignedDriver() ? ui::tx(context, "Change Driver", "تغيير السائق")
                                               : ui::tx(context, "Assign Driver", "تعيين سائق");
    o.maxWidth = 520;
    ui::ModalRoute* route = ui::AppModal::adaptive(context, drawer, o);

    // The assignment flow at opening is the baseline, so the result of an earlier assignment does
    // not close a new drawer.
    auto lastAssign = std::make_shared<OperationFlow>(bloc->state().drivers.assign);
    // The drawer is the connection's context, so the connection ends when the drawer is destroyed
    // and the plain pointer is not used after that.
    QObject::connect(bloc.data(), &BlocBase::stateChanged, drawer, [bloc, drawer, submitted, lastAssign] {
        const DriversSection& d = bloc->state().drivers;
        // Refreshed on each state change, before the early returns, so search results and further
        // pages arrive even when the assignment has not changed.
        drawer->setDrivers(d);
        if (d.assign == *lastAssign)
            return;
        *lastAssign = d.assign;
        // An assignment sent from elsewhere is remembered as seen but neither flashes nor closes
        // this drawer.
        if (!*submitted)
            return;
        if (d.assign.isLoaded()) {
            *submitted = false;
            const QString text = d.assign.message() ? messageText(drawer, d.assign.message()->message) : QString();
            // Comes before the pop, while the drawer is still in place to show the flash from.
            if (!text.trimmed().isEmpty())
                ui::AppFlash::show(drawer, ui::AppFlashStatus::success, text);
            ui::ModalRoute* r = ui::ModalNavigator::routeOf(drawer);
            ui::ModalNavigator* nav = ui::ModalNavigator::of(drawer);
            // pop() takes whatever is on top, so it runs only when that is this drawer's route and
            // it is not closing already. Otherwise another overlay could be closed in its place.
            if (r && nav && nav->top() == r && !r->isClosing())
                nav->pop();
        } else if (d.assign.isFailure()) {
            *submitted = false;
            // On failure the drawer stays open with the flag lowered, so the user can try again; a
            // blank message shows no flash.
            const QString text =
                d.assign.failure() ? d.assign.failure()->exception.message().resolve(ui::kitEnv(drawer)->languageCode())
                                   : QString();
            if (!text.trimmed().isEmpty())
                ui::AppFlash::show(drawer, ui::AppFlashStatus::error, text);
        }
    });
    return route;
}

} // namespace tavrin::orders
