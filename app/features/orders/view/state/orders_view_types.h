#pragma once

#include "core/constant/order_status.h"
#include "core/failures/api_response.h"
#include "core/failures/failure_ref.h"
#include "features/orders/domain/entities/order_entities.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tavrin::orders {

using session::FailureRef;

// Which list family a scope holds; the index is the toggle position.
enum class OrderDataset { all = 0, orders = 1, subOrders = 2 };
enum class OrderView { cards, table, kitchen };
enum class SchemaStatus { idle, loading, loaded, error };
// How an action button is drawn: primary is the filled button.
enum class NextActionVariant { primary, secondary, danger };
enum class OrderAction { checkAvailability, readyForPickup, assignDriver, complete, returnOrder };

[[nodiscard]] QString toString(OrderDataset d);
[[nodiscard]] QString toString(OrderView v);
[[nodiscard]] QString toString(SchemaStatus s);
[[nodiscard]] QString toString(NextActionVariant v);
[[nodiscard]] QString toString(OrderAction a);
// The dataset's bare name ("all", "orders", "subOrders"), as log lines print it.
[[nodiscard]] QString datasetName(OrderDataset d);

// The key screens and the container share for an operation ("check_availability" ...).
[[nodiscard]] QString actionKey(OrderAction a);
[[nodiscard]] NextActionVariant actionVariant(OrderAction a);

// The buttons offered for an order in a status; a main order ready for pickup is completed
// with the customer's code only when it is picked up at the store.
[[nodiscard]] QList<OrderAction> orderActionsFor(const std::optional<QString>& status, Fulfillment fulfillment,
                                                 bool isSub);
[[nodiscard]] Fulfillment fulfillmentFor(const std::optional<QString>& shippingMethod);

// The progress of one operation target (a scope's action, an assignment, a code resend).
class OperationFlow {
public:
    enum class Kind { idle, loading, loaded, failure };

    static OperationFlow idle() { return OperationFlow(Kind::idle); }
    static OperationFlow loading(std::optional<QString> action);
    static OperationFlow loaded(std::optional<ApiResponse> message, OrderPtr updatedOrder,
                                std::optional<QString> action);
    static OperationFlow failed(FailureRef failure);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] bool isIdle() const { return m_kind == Kind::idle; }
    [[nodiscard]] bool isLoading() const { return m_kind == Kind::loading; }
    [[nodiscard]] bool isLoaded() const { return m_kind == Kind::loaded; }
    [[nodiscard]] bool isFailure() const { return m_kind == Kind::failure; }
    [[nodiscard]] const std::optional<QString>& action() const { return m_action; }
    [[nodiscard]] const std::optional<ApiResponse>& message() const { return m_message; }
    [[nodiscard]] const OrderPtr& updatedOrder() const { return m_updatedOrder; }
    [[nodiscard]] const FailureRef& failure() const { return m_failure; }

    // The case that fits, else the fallback; screens ask "is this key loading?" with it.
    template <class R>
    R maybeWhen(const std::function<R(const std::optional<QString>&)>& loading,
                const std::function<R(const std::optional<ApiResponse>&, const OrderPtr&, const std::optional<QString>&)>& loaded,
                const std::function<R(const Failure&)>& failure, const std::function<R()>& orElse) const
    {
        if (m_kind == Kind::loading && loading)
            return loading(m_action);
        if (m_kind == Kind::loaded && loaded)
            return loaded(m_message, m_updatedOrder, m_action);
        if (m_kind == Kind::failure && failure && m_failure)
            return failure(*m_failure);
        return orElse();
    }

    [[nodiscard]] QString toString() const;
    bool operator==(const OperationFlow&) const = default;

private:
    explicit OperationFlow(Kind k) : m_kind(k) {}
    Kind m_kind;
    std::optional<QString> m_action;
    std::optional<ApiResponse> m_message;
    OrderPtr m_updatedOrder;
    FailureRef m_failure;
};

// A short text form of an order for states and events: its identity and status only (names,
// telephone numbers and addresses stay out of every text form).
[[nodiscard]] QString describeOrder(const OrderPtr& order);
[[nodiscard]] QString describeOptional(const std::optional<QString>& text);

} // namespace tavrin::orders
