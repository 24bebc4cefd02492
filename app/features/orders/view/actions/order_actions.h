#pragma once

#include "core/dynamic_form/dynamic_filter_field.h"
#include "core/utils/widgets/common/app_icons.h"
#include "features/orders/domain/entities/order_entities.h"
#include "features/orders/view/state/orders_view_types.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tavrin {
class TimerFactory;
}

namespace tavrin::ui {
class ModalRoute;
}

namespace tavrin::orders {

class OrdersBloc;
struct OrderDocumentsEnv;

// What the order actions need besides the page's container, handed in by the page (the
// overlays open above the page, where the page's own widgets cannot hand them anything).
struct OrderActionsEnv {
    QPointer<OrdersBloc> bloc;
    std::shared_ptr<const OrderDocumentsEnv> documents;
    // The split form's remote option pages: fulfilment locations and drivers with their counts.
    dynamic_form::OptionsFetcher locationOptions;
    dynamic_form::OptionsFetcher driverOptions;
    // The document viewer over `screen` for the order's document at `link`, under `title`.
    std::function<void(QWidget* screen, OrderPtr order, QString title, QString link)> openDocument;
    // Timers of the overlays' pauses and countdowns; none: the kit environment's.
    TimerFactory* timers = nullptr;
};

// The label and icon of an action's button.
[[nodiscard]] QString orderActionLabel(const QWidget* context, OrderAction action, bool checkingAvailability, bool onSite);
[[nodiscard]] ui::AppIcon orderActionIcon(OrderAction action, bool checkingAvailability, bool onSite);

// Whether an order in its status can still be given a driver (or another one).
[[nodiscard]] bool statusTakesADriver(const OrderEntity& order);
// The buttons offered for an order, in display order (possibly none); the caller lays them out.
[[nodiscard]] QList<QWidget*> orderActionButtons(QWidget* context, const OrderActionsEnv& env, const OrderPtr& order,
                                                 bool checkingAvailability, bool compact, const OperationFlow& action,
                                                 std::function<void()> onConfirmAvailability = {});

// Runs one action key on an order ("assign_driver", "complete", "ready_for_pickup",
// "return_order", "invoice"; "check_availability" does nothing here).
void handleOrderAction(QWidget* context, const OrderActionsEnv& env, const OrderPtr& order, const QString& key,
                       bool compact);

// The assign-driver sheet for a sub-order; without `compact`, compact below 920 wide.
ui::ModalRoute* openAssignDriver(QWidget* context, const OrderActionsEnv& env, const OrderPtr& order,
                                 std::optional<bool> compact = std::nullopt);

// The completion-code dialog of an order.
ui::ModalRoute* openCompleteOrder(QWidget* context, const OrderActionsEnv& env, const OrderPtr& order);

} // namespace tavrin::orders
