/*
 * Turns the order enums into text and keys, chooses which actions an order offers, and builds and
 * prints the progress value of an operation. orderActionsFor maps the wire status to an
 * OrderStatus and picks actions from it; actionKey and actionVariant then supply the key and the
 * button look for such an action. The OperationFlow factories fill only the fields their kind
 * uses, and its toString prints those same fields. Nothing here keeps state between calls.
 */
#include "features/orders/view/state/orders_view_types.h"

namespace tavrin::orders {

QString datasetName(OrderDataset d)
{
    // No default case, so a compiler can warn when a new enumerator is left out; the empty return
    // below is reached only by a value outside the enum.
    switch (d) {
    case OrderDataset::all: return QStringLiteral("all");
    case OrderDataset::orders: return QStringLiteral("orders");
    case OrderDataset::subOrders: return QStringLiteral("subOrders");
    }
    return {};
}

// Builds on datasetName, so both spellings stay in step: subOrders gives "OrderDataset.subOrders".
QString toString(OrderDataset d) { return QStringLiteral("OrderDataset.") + datasetName(d); }

QString toString(OrderView v)
{
    switch (v) {
    case OrderView::cards: return QStringLiteral("OrderView.cards");
    case OrderView::table: return QStringLiteral("OrderView.table");
    case OrderView::kitchen: return QStringLiteral("OrderView.kitchen");
    }
    return {};
}

QString toString(SchemaStatus s)
{
    switch (s) {
    case SchemaStatus::idle: return QStringLiteral("SchemaStatus.idle");
    case SchemaStatus::loading: return QStringLiteral("SchemaStatus.loading");
    case SchemaStatus::loaded: return QStringLiteral("SchemaStatus.loaded");
    case SchemaStatus::error: return QStringLiteral("SchemaStatus.error");
    }
    return {};
}

QString toString(NextActionVariant v)
{
    switch (v) {
    case NextActionVariant::primary: return QStringLiteral("NextActionVariant.primary");
    case NextActionVariant::secondary: return QStringLiteral("NextActionVariant.secondary");
    case NextActionVariant::danger: return QStringLiteral("NextActionVariant.danger");
    }
    return {};
}

QString toString(OrderAction a)
{
    switch (a) {
    case OrderAction::checkAvailability: return QStringLiteral("OrderAction.checkAvailability");
    case OrderAction::readyForPickup: return QStringLiteral("OrderAction.readyForPickup");
    case OrderAction::assignDriver: return QStringLiteral("OrderAction.assignDriver");
    case OrderAction::complete: return QStringLiteral("OrderAction.complete");
    case OrderAction::returnOrder: return QStringLiteral("OrderAction.returnOrder");
    }
    return {};
}

// These keys differ from the toString spelling and can't be swapped with it: returnOrder is
// "return_order" here and "OrderAction.returnOrder" there.
QString actionKey(OrderAction a)
{
    switch (a) {
    case OrderAction::checkAvailability: return QStringLiteral("check_availability");
    case OrderAction::readyForPickup: return QStringLiteral("ready_for_pickup");
    case OrderAction::assignDriver: return QStringLiteral("assign_driver");
    case OrderAction::complete: return QStringLiteral("complete");
    case OrderAction::returnOrder: return QStringLiteral("return_order");
    }
    return {};
}

NextActionVariant actionVariant(OrderAction a)
{
    switch (a) {
    case OrderAction::returnOrder: return NextActionVariant::danger;
    case OrderAction::checkAvailability:
    case OrderAction::readyForPickup:
    case OrderAction::complete: return NextActionVariant::primary;
    case OrderAction::assignDriver: return NextActionVariant::secondary;
    }
    // A value outside the enum gets the secondary look, so it is never drawn as the filled button.
    return NextActionVariant::secondary;
}

QList<OrderAction> orderActionsFor(const std::optional<QString>& status, Fulfillment fulfillment, bool isSub)
{
    const OrderStatus s = orderStatusFromWire(status);
    // Sub orders have their own table, and each case returns, so the main order rules below never
    // apply to them. A pending sub order offers readyForPickup at once, where a pending main order
    // offers checkAvailability first. Fulfillment plays no part here.
    if (isSub) {
        switch (s) {
        case OrderStatus::pending:
        case OrderStatus::processing: return {OrderAction::readyForPickup};
        case OrderStatus::waitingForAssignment:
        case OrderStatus::assignment: return {OrderAction::assignDriver};
        default: return {};
        }
    }
    // Tested before the switch because that looks at the status alone. With another fulfillment,
    // readyForPickup falls to the default case and offers no action.
    if (s == OrderStatus::readyForPickup && fulfillment == Fulfillment::pickup)
        return {OrderAction::complete};
    switch (s) {
    case OrderStatus::placed:
    case OrderStatus::pending: return {OrderAction::checkAvailability};
    case OrderStatus::processing: return {OrderAction::readyForPickup};
    case OrderStatus::assignment: return {OrderAction::assignDriver};
    case OrderStatus::complete: return {OrderAction::returnOrder};
    default: return {};
    }
}

Fulfillment fulfillmentFor(const std::optional<QString>& shippingMethod)
{
    return shippingMethodFulfillment(shippingMethodFromWire(shippingMethod));
}

OperationFlow OperationFlow::loading(std::optional<QString> action)
{
    OperationFlow f(Kind::loading);
    f.m_action = std::move(action);
    return f;
}

OperationFlow OperationFlow::loaded(std::optional<ApiResponse> message, OrderPtr updatedOrder,
                                    std::optional<QString> action)
{
    OperationFlow f(Kind::loaded);
    f.m_message = std::move(message);
    f.m_updatedOrder = std::move(updatedOrder);
    f.m_action = std::move(action);
    return f;
}

// Sets no action key, so action() is empty after a failure. With a null failure, maybeWhen skips
// its failure handler and runs orElse.
OperationFlow OperationFlow::failed(FailureRef failure)
{
    OperationFlow f(Kind::failure);
    f.m_failure = std::move(failure);
    return f;
}

QString describeOptional(const std::optional<QString>& text) { return text ? *text : QStringLiteral("null"); }

QString describeOrder(const OrderPtr& order)
{
    if (!order)
        return QStringLiteral("null");
    // The first arg fills %1, and the three-text arg then fills %2 to %4 in one pass, so a percent
    // marker inside the status is printed as it stands.
    return QStringLiteral("OrderEntity(id: %1, type: %2, status: %3, full: %4)")
        .arg(order->id)
        .arg(toString(order->type), order->status, order->full ? QStringLiteral("true") : QStringLiteral("false"));
}

QString OperationFlow::toString() const
{
    switch (m_kind) {
    case Kind::idle: return QStringLiteral("OperationFlow.idle()");
    case Kind::loading: return QStringLiteral("OperationFlow.loading(action: %1)").arg(describeOptional(m_action));
    case Kind::loaded:
        return QStringLiteral("OperationFlow.loaded(message: %1, updatedOrder: %2, action: %3)")
            .arg(m_message ? m_message->toString() : QStringLiteral("null"), describeOrder(m_updatedOrder),
                 describeOptional(m_action));
    case Kind::failure:
        return QStringLiteral("OperationFlow.failure(failure: %1)")
            .arg(m_failure ? m_failure->toString() : QStringLiteral("null"));
    }
    return {};
}

} // namespace tavrin::orders
