#pragma once

#include "core/failures/failure_ref.h"
#include "core/state/request/paged_async.h"
#include "features/delivery/domain/entities/delivery_entities.h"

#include <QMap>
#include <QSet>

#include <optional>
#include <set>

namespace tavrin::delivery {

// A list the screens show: initial, loading, loaded with its entries, or failed.
struct OrdersListState {
    enum class Kind { initial, loading, loaded, error };
    Kind kind = Kind::initial;
    bool isSearch = false; // initial only; nothing sets it
    BaseOrders list;
    session::FailureRef failure;

    static OrdersListState initial() { return {}; }
    static OrdersListState loading() { return {Kind::loading, false, {}, nullptr}; }
    static OrdersListState loaded(BaseOrders list) { return {Kind::loaded, false, std::move(list), nullptr}; }
    static OrdersListState error(Failure f) { return {Kind::error, false, {}, session::share(std::move(f))}; }

    [[nodiscard]] bool isInitial() const { return kind == Kind::initial; }
    [[nodiscard]] bool isLoaded() const { return kind == Kind::loaded; }
    // Loaded or failed: the landing page's "done".
    [[nodiscard]] bool isDone() const { return kind == Kind::loaded || kind == Kind::error; }
    [[nodiscard]] QString toString() const;
    bool operator==(const OrdersListState& o) const
    {
        return kind == o.kind && isSearch == o.isSearch && list == o.list && failure == o.failure;
    }
};

// Which driver action an operation outcome belongs to, so a screen reads only its own.
enum class DeliveryAction {
    none,
    scanOrder,
    scanSubOrder,
    assignSubOrder,
    uploadSubPod,
    completeOrder,
    markAsPaid,
    setOnTheWay,
    deliveryIssue,
    resendCustomerOtp,
};
[[nodiscard]] QString toString(DeliveryAction a);

// The running driver action: idle, loading, loaded with the reply, or failed. `action` and
// `target` (the order id or scanned code it ran for) name whose outcome it is.
struct OperationFlow {
    enum class Kind { idle, loading, loaded, failure };
    Kind kind = Kind::idle;
    DeliveryAction action = DeliveryAction::none;
    QString target;
    std::optional<DriverActionResponse> resp;
    std::optional<OrderOrSub> updatedOrder;
    bool triggerOnDashboard = false;
    session::FailureRef failure;
    std::optional<FailureIcon> icon;

    static OperationFlow idle() { return {}; }
    static OperationFlow loading(DeliveryAction a, QString target);
    static OperationFlow loaded(DeliveryAction a, QString target, std::optional<DriverActionResponse> resp,
                                std::optional<OrderOrSub> updated, bool triggerOnDashboard);
    static OperationFlow failed(DeliveryAction a, QString target, Failure f, bool triggerOnDashboard);

    [[nodiscard]] bool isIdle() const { return kind == Kind::idle; }
    [[nodiscard]] bool isLoading() const { return kind == Kind::loading; }
    [[nodiscard]] bool isLoaded() const { return kind == Kind::loaded; }
    [[nodiscard]] bool isFailure() const { return kind == Kind::failure; }
    [[nodiscard]] bool isFinished() const { return isLoaded() || isFailure(); }
    [[nodiscard]] QString toString() const;
    bool operator==(const OperationFlow& o) const
    {
        return kind == o.kind && action == o.action && target == o.target && resp == o.resp && updatedOrder == o.updatedOrder
            && triggerOnDashboard == o.triggerOnDashboard && failure == o.failure && icon == o.icon;
    }
};

// The wallet page's data.
struct WalletSection {
    PagedAsync<Transaction> transactions;
    QString balance;
    double cash = 0.0;
    double credit = 0.0;
    bool isTransferring = false;
    std::optional<DriverActionResponse> transferResp;
    session::FailureRef transferError;

    [[nodiscard]] QString toString() const;
    bool operator==(const WalletSection& o) const
    {
        return transactions == o.transactions && balance == o.balance && cash == o.cash && credit == o.credit
            && isTransferring == o.isTransferring && transferResp == o.transferResp && transferError == o.transferError;
    }
};

enum class OrderKind { order, sub };
enum class OrderPaymentFilter { cod, prepaid };

struct OrderFilters {
    std::set<OrderKind> kinds;
    std::set<OrderPaymentFilter> payments;
    std::set<QString> locations;            // English city "|" English district
    std::set<QString> responsibleLocations; // pickup location ids in decimal
    std::set<QString> statuses;             // English status texts

    [[nodiscard]] int activeCount() const;
    [[nodiscard]] bool isActive() const { return activeCount() > 0; }
    [[nodiscard]] QString toString() const;
    bool operator==(const OrderFilters&) const = default;
};

struct DeliveryDestinationFilterOption {
    LocalizedNames city;
    LocalizedNames district;
    [[nodiscard]] QString key() const { return city.englishName + QLatin1Char('|') + district.englishName; }
    bool operator==(const DeliveryDestinationFilterOption& o) const { return key() == o.key(); }
};

enum class OrderTarget { selectedStatus, all };
enum class OrderChangeType { created, updated, deleted };
[[nodiscard]] QString toString(OrderTarget t);
[[nodiscard]] QString toString(OrderChangeType t);

// A location's destination key: English city "|" English district.
[[nodiscard]] QString destinationKey(const ShippingLocation& location);

struct OrdersDeliveryState {
    OrdersListState activeOrders;
    OrdersListState orderSelect;
    std::optional<OrderOrSub> selectedOrder;
    bool activeSearch = false;
    StatusTab filteredStatus = allStatusTab();
    BaseOrders ordersWithAction;
    BaseOrders ordersWithoutAction;
    QList<StatusTab> statuses;
    Statistics statistics;
    // The status tabs' counts over both lists (tabCounts), kept up to date by each change.
    QMap<QString, int> tabCounts;
    WalletBalance walletBalance;
    OperationFlow action;
    std::optional<QString> customerOtp;
    // The order the stored code was typed for; it goes with that order's completion only.
    std::optional<qint64> customerOtpOrderId;
    WalletSection wallet;
    OrderFilters filters;

    // Copied out of line: every file that keeps a state would otherwise compile its copy and its
    // destruction again.
    OrdersDeliveryState();
    OrdersDeliveryState(const OrdersDeliveryState&);
    OrdersDeliveryState(OrdersDeliveryState&&) noexcept;
    OrdersDeliveryState& operator=(const OrdersDeliveryState&);
    OrdersDeliveryState& operator=(OrdersDeliveryState&&) noexcept;
    ~OrdersDeliveryState();

    // True for no status, for one no tab names, and for a tab of type "with_action".
    [[nodiscard]] bool isWithActionStatus(const std::optional<QString>& status) const;
    [[nodiscard]] QList<DeliveryDestinationFilterOption> availableDestinations() const;
    [[nodiscard]] QList<ShippingLocation> availableResponsibleLocations() const;

    // An error escaping the listing ends in the shown list's failure.
    [[nodiscard]] OrdersDeliveryState failedWith(Failure f) const;
    // No customer data and no code in clear: it reaches the log.
    [[nodiscard]] QString toString() const;
    bool operator==(const OrdersDeliveryState&) const = default;
};

// Every entry of `first`, then those of `second`, a group of `second` merged into the first's
// group of its reference number (the last one when several).
[[nodiscard]] BaseOrders unify(const BaseOrders& first, const BaseOrders& second);
// The shown list: the lists unified, narrowed by the tab and the filters.
[[nodiscard]] BaseOrders visibleOrders(const OrdersDeliveryState& s);

} // namespace tavrin::delivery
