/*
 * Defines the messages that drive the orders container, as plain value structs gathered in
 * OrdersEvent::Variant. Each struct carries only its input, has a text form and compares member by
 * member. A new event needs its struct, a toString and an entry in Variant, because the container
 * takes events through that type. A default-constructed Variant holds LoadConfig, its first
 * alternative.
 */
#pragma once

#include "features/orders/domain/entities/order_entities.h"
#include "features/orders/domain/entities/order_params.h"
#include "features/orders/view/state/orders_state.h"
#include "features/orders/view/state/orders_view_types.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <variant>

namespace tavrin::orders {

// Parameter records in text forms: the completion code only as its length.
[[nodiscard]] QString describeParams(const ConfirmAvailabilityParams& p);
// Prints every draft as JSON inside one bracketed list.
[[nodiscard]] QString describeParams(const CreateSubOrdersParams& p);
// Only the order id and the code's length are printed.
[[nodiscard]] QString describeParams(const CompleteOrderParams& p);
[[nodiscard]] QString describeParams(const AssignDriverParams& p);

// Every event the orders screens send; each prints as "OrdersEvent.<name>(<fields>)".
struct OrdersEvent {
    // With no fields, any two of these compare equal and the text is constant.
    struct LoadConfig {
        [[nodiscard]] QString toString() const { return QStringLiteral("OrdersEvent.loadConfig()"); }
        bool operator==(const LoadConfig&) const = default;
    };
    struct SelectDataset {
        // Starts at the mixed dataset, so a default-constructed event selects all.
        OrderDataset dataset = OrderDataset::all;
        [[nodiscard]] QString toString() const;
        bool operator==(const SelectDataset&) const = default;
    };
    struct SelectTab {
        // A tab key such as "pending", the same kind of key that OrderTabDef holds. No dataset
        // comes with it.
        QString tab;
        [[nodiscard]] QString toString() const;
        bool operator==(const SelectTab&) const = default;
    };
    struct SetView {
        OrderView view = OrderView::cards;
        [[nodiscard]] QString toString() const;
        bool operator==(const SetView&) const = default;
    };
    // No dataset or tab: the active dataset and its active tab.
    struct LoadTab {
        std::optional<OrderDataset> dataset;
        std::optional<QString> tab;
        // False unless the sender asks for it, unlike in DriverCountsRequested.
        bool refresh = false;
        [[nodiscard]] QString toString() const;
        bool operator==(const LoadTab&) const = default;
    };
    // Has the same optional target as LoadTab but no refresh flag.
    struct LoadMore {
        std::optional<OrderDataset> dataset;
        std::optional<QString> tab;
        [[nodiscard]] QString toString() const;
        bool operator==(const LoadMore&) const = default;
    };
    struct SearchOrders {
        // Holds the text as typed; only the text form hides it.
        QString query;
        [[nodiscard]] QString toString() const;
        bool operator==(const SearchOrders&) const = default;
    };
    // The page the global search already fetched (shared, compared by identity).
    struct SeedSearched {
        QString query;
        // May be null, which toString prints as "null". The pointee is const because the page is
        // shared with its other holders.
        std::shared_ptr<const OrderResponseEntity> response;
        [[nodiscard]] QString toString() const;
        bool operator==(const SeedSearched&) const = default;
    };
    // No screen sends it; it changes nothing.
    struct SetFilterValue {
        QString key;
        QVariant value;
        [[nodiscard]] QString toString() const;
        bool operator==(const SetFilterValue&) const = default;
    };
    struct SetFilters {
        // Carries a whole set of values, where SetFilterValue carries one key.
        FilterValues values;
        [[nodiscard]] QString toString() const;
        bool operator==(const SetFilters&) const = default;
    };
    // Carries no values of its own, unlike SetFilters.
    struct ApplyFilters {
        [[nodiscard]] QString toString() const { return QStringLiteral("OrdersEvent.applyFilters()"); }
        bool operator==(const ApplyFilters&) const = default;
    };
    struct ClearFilters {
        [[nodiscard]] QString toString() const { return QStringLiteral("OrdersEvent.clearFilters()"); }
        bool operator==(const ClearFilters&) const = default;
    };
    struct SelectOrder {
        OrderPtr order;
        [[nodiscard]] QString toString() const;
        bool operator==(const SelectOrder&) const = default;
    };
    struct ClearSelection {
        [[nodiscard]] QString toString() const { return QStringLiteral("OrdersEvent.clearSelection()"); }
        bool operator==(const ClearSelection&) const = default;
    };
    struct LoadOrderDetail {
        qint64 orderId = 0;
        // Kept as text, in the same spelling that the bloc's effectiveType uses for the request
        // type.
        QString orderType; // "order" or "sub_order"
        OrderPtr seed;
        [[nodiscard]] QString toString() const;
        bool operator==(const LoadOrderDetail&) const = default;
    };
    struct ClearOrderDetail {
        [[nodiscard]] QString toString() const { return QStringLiteral("OrdersEvent.clearOrderDetail()"); }
        bool operator==(const ClearOrderDetail&) const = default;
    };
    // One live change. The optional fields tell "not sent" from a real value: an unset orderId
    // differs from 0, and unset statusCounts differ from an empty map, both in comparison and in
    // the printed text.
    struct RealtimeChanges {
        QString type;
        OrderPtr order;
        // Separate from order, so a change can name an order without carrying it.
        std::optional<qint64> orderId;
        std::optional<QString> oldStatus;
        std::optional<StatusCounts> statusCounts;
        [[nodiscard]] QString toString() const;
        bool operator==(const RealtimeChanges&) const = default;
    };
    // The live changes that reached the container in one turn of the event loop, in order.
    struct RealtimeChangesBatch {
        // The order matters, since a later change may concern the same order as an earlier one.
        QList<RealtimeChanges> changes;
        [[nodiscard]] QString toString() const;
        bool operator==(const RealtimeChangesBatch&) const = default;
    };
    struct ConfirmAvailability {
        ConfirmAvailabilityParams params;
        // The status before the operation. The server's answer holds the order as changed, so the
        // earlier status has to travel with the request; applyOrderChange takes both.
        QString oldStatus;
        [[nodiscard]] QString toString() const;
        bool operator==(const ConfirmAvailability&) const = default;
    };
    struct CreateSubOrders {
        CreateSubOrdersParams params;
        // Plays the same part as in ConfirmAvailability.
        QString oldStatus;
        [[nodiscard]] QString toString() const;
        bool operator==(const CreateSubOrders&) const = default;
    };
    struct ReceivingLocationsRequested {
        // Off by default, so a plain request does not ask for fresh data.
        bool refresh = false;
        [[nodiscard]] QString toString() const;
        bool operator==(const ReceivingLocationsRequested&) const = default;
    };
    struct DriverCountsRequested {
        // On by default, the opposite of ReceivingLocationsRequested: a default-constructed event
        // asks for fresh counts.
        bool refresh = true;
        [[nodiscard]] QString toString() const;
        bool operator==(const DriverCountsRequested&) const = default;
    };
    // Same fields as SetSubOrderReadyForPickup, but a type of its own, so the variant's
    // alternative alone tells orders from sub-orders.
    struct SetOrderReadyForPickup {
        qint64 orderId = 0;
        QString oldStatus;
        [[nodiscard]] QString toString() const;
        bool operator==(const SetOrderReadyForPickup&) const = default;
    };
    struct CompleteOrder {
        // Holds the completion code itself. Log the event through toString, which gives only the
        // code's length.
        CompleteOrderParams params;
        QString oldStatus;
        [[nodiscard]] QString toString() const;
        bool operator==(const CompleteOrder&) const = default;
    };
    // Needs no oldStatus, because its handler changes only resendFlow and leaves orders and counts
    // alone.
    struct ResendOtp {
        qint64 orderId = 0;
        [[nodiscard]] QString toString() const;
        bool operator==(const ResendOtp&) const = default;
    };
    struct SetSubOrderReadyForPickup {
        qint64 orderId = 0;
        QString oldStatus;
        [[nodiscard]] QString toString() const;
        bool operator==(const SetSubOrderReadyForPickup&) const = default;
    };
    // Names the order by id alone; its kind is not part of the event.
    struct ReturnOrder {
        qint64 orderId = 0;
        QString oldStatus;
        [[nodiscard]] QString toString() const;
        bool operator==(const ReturnOrder&) const = default;
    };
    struct AssignDriver {
        // The record is printed as a JSON body, and the event has no order id field beside it.
        AssignDriverParams params;
        QString oldStatus;
        [[nodiscard]] QString toString() const;
        bool operator==(const AssignDriver&) const = default;
    };
    struct GetDrivers {
        // An empty text by default, and hidden in the text form like the order search.
        QString search;
        bool initialize = false;
        [[nodiscard]] QString toString() const;
        bool operator==(const GetDrivers&) const = default;
    };

    using Variant =
        std::variant<LoadConfig, SelectDataset, SelectTab, SetView, LoadTab, LoadMore, SearchOrders, SeedSearched,
                     SetFilterValue, SetFilters, ApplyFilters, ClearFilters, SelectOrder, ClearSelection,
                     LoadOrderDetail, ClearOrderDetail, RealtimeChanges, ConfirmAvailability, CreateSubOrders,
                     ReceivingLocationsRequested, DriverCountsRequested, SetOrderReadyForPickup, CompleteOrder,
                     ResendOtp, SetSubOrderReadyForPickup, ReturnOrder, AssignDriver, GetDrivers,
                     RealtimeChangesBatch>;
};

} // namespace tavrin::orders
