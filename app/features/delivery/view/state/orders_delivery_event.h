/*
 * Defines the messages that carry a request or a change into the delivery container. Each is a
 * plain value: the sender fills in its fields, and `addEvent` takes it as the one variant type on
 * which the container is built. The variant stands last because it can hold complete types only.
 * Equality is defaulted and compares all fields, and each event can also give itself as text.
 * Fields with an initializer keep that value when the sender leaves them out.
 */
#pragma once

#include "features/delivery/view/state/orders_delivery_state.h"

#include <variant>

namespace tavrin::delivery {

// The delivery container's events, in the order their handlers are registered. Text forms show
// no one-time code, collect code or typed search in clear.
struct OrdersDeliveryEvent {
    struct Initialize {
        bool showLoading = true;
        // Equality compares this list in order, so the same targets in another order make a
        // different event.
        QList<OrderTarget> target;
        bool operator==(const Initialize&) const = default;
        [[nodiscard]] QString toString() const;
    };
    // With no fields, any two of these are equal. A wallet transfer that succeeds sends one, so
    // the active orders are asked for again.
    struct ListActiveOrders {
        bool operator==(const ListActiveOrders&) const = default;
        [[nodiscard]] QString toString() const;
    };
    struct SearchOrder {
        // What was typed. The text form passes it through `hiddenText`.
        QString query;
        bool operator==(const SearchOrder&) const = default;
        [[nodiscard]] QString toString() const;
    };
    struct ReturnLocalList {
        bool operator==(const ReturnLocalList&) const = default;
        [[nodiscard]] QString toString() const;
    };
    struct RealTime {
        // None means no old status was given, which equality tells apart from an empty text.
        std::optional<QString> oldStatus;
        bool orderWithAction = true;
        OrderOrSub order;
        // Free text, where `ApplyOrderChange` has an enum for its type: a value of one cannot be
        // put in the other without converting it.
        QString type;
        bool operator==(const RealTime&) const = default;
        [[nodiscard]] QString toString() const;
    };
    struct ApplyOrderChange {
        OrderOrSub order;
        // An event built without a type counts as an update.
        OrderChangeType type = OrderChangeType::updated;
        std::optional<QString> oldStatus;
        bool orderWithAction = true;
        bool operator==(const ApplyOrderChange&) const = default;
        [[nodiscard]] QString toString() const;
    };
    // Anything that is neither an order nor a sub-order (none) selects nothing.
    struct SelectOrder {
        std::optional<OrderOrSub> order;
        bool operator==(const SelectOrder&) const = default;
        [[nodiscard]] QString toString() const;
    };
    struct FilteredStatus {
        // Localized texts by language. The shown list reads the `en` entry alone; without one, no
        // tab narrows it.
        StatusTab status;
        bool isLoad = false;
        bool operator==(const FilteredStatus&) const = default;
        [[nodiscard]] QString toString() const;
    };
    struct ApplyFilters {
        // Default filters narrow nothing: each empty set lets all its values through.
        OrderFilters filters;
        bool operator==(const ApplyFilters&) const = default;
        [[nodiscard]] QString toString() const;
    };
    struct ScanOrder {
        QString orderId; // the scanned code
        bool operator==(const ScanOrder&) const = default;
        [[nodiscard]] QString toString() const;
    };
    struct AssignPartialOrder {
        // A number, unlike the scanned text in `ScanOrder`. It stays 0 unless the sender sets it.
        qint64 orderId = 0;
        bool isOnsite = false;
        bool operator==(const AssignPartialOrder&) const = default;
        [[nodiscard]] QString toString() const;
    };
    // Nothing sends it and its handler does nothing.
    struct UploadPod {
        bool operator==(const UploadPod&) const = default;
        [[nodiscard]] QString toString() const;
    };
    struct UploadPartialOrderPod {
        OrderUploadPodParams params;
        // Optional, so a sender that does not know the status can leave it out; the text form then
        // prints null.
        std::optional<QString> previousStatus;
        bool returnToDashboard = false;
        bool operator==(const UploadPartialOrderPod&) const = default;
        [[nodiscard]] QString toString() const;
    };
    struct CompleteOrder {
        CompleteOrderParams params;
        std::optional<QString> previousStatus;
        bool operator==(const CompleteOrder&) const = default;
        [[nodiscard]] QString toString() const;
    };
    struct MarkAsPaid {
        MarkAsPaidParams params;
        bool operator==(const MarkAsPaid&) const = default;
        [[nodiscard]] QString toString() const;
    };
    struct SetOnTheWay {
        // Numeric as well, and 0 until set.
        qint64 orderId = 0;
        std::optional<QString> previousStatus;
        bool operator==(const SetOnTheWay&) const = default;
        [[nodiscard]] QString toString() const;
    };
    struct ScanSubOrder {
        QString orderId; // the scanned code
        bool operator==(const ScanSubOrder&) const = default;
        [[nodiscard]] QString toString() const;
    };
    struct DeliveryIssue {
        OrderIssueParam params;
        std::optional<QString> previousStatus;
        bool operator==(const DeliveryIssue&) const = default;
        [[nodiscard]] QString toString() const;
    };
    // The code the driver typed, kept with the order it was typed for (none: for the next completion).
    struct SendOtp {
        // None is allowed and differs from an empty code: it prints as null, whereas a code that
        // is present goes through `maskedCode`.
        std::optional<QString> otp;
        std::optional<qint64> orderId;
        bool operator==(const SendOtp&) const = default;
        [[nodiscard]] QString toString() const;
    };
    struct ResendCustomerOtp {
        qint64 orderId = 0;
        bool operator==(const ResendCustomerOtp&) const = default;
        [[nodiscard]] QString toString() const;
    };
    struct ReInitialize {
        bool operator==(const ReInitialize&) const = default;
        [[nodiscard]] QString toString() const;
    };
    // Sent again after a successful transfer, so that the balance and history are loaded anew.
    struct LoadWallet {
        bool operator==(const LoadWallet&) const = default;
        [[nodiscard]] QString toString() const;
    };
    // Carries no page number: the request is worked out from the pages already in the state.
    struct LoadMoreWallet {
        bool operator==(const LoadMoreWallet&) const = default;
        [[nodiscard]] QString toString() const;
    };
    struct TransferWallet {
        // Handed as it is to the wallet transfer; masked in the text form.
        QString collectToken;
        bool operator==(const TransferWallet&) const = default;
        [[nodiscard]] QString toString() const;
    };

    using Variant = std::variant<Initialize, ListActiveOrders, SearchOrder, ReturnLocalList, RealTime, ApplyOrderChange,
                                 SelectOrder, FilteredStatus, ApplyFilters, ScanOrder, AssignPartialOrder, UploadPod,
                                 UploadPartialOrderPod, CompleteOrder, MarkAsPaid, SetOnTheWay, ScanSubOrder, DeliveryIssue,
                                 SendOtp, ResendCustomerOtp, ReInitialize, LoadWallet, LoadMoreWallet, TransferWallet>;
};

// For an event whose type is known only at run time. It gives the same text as the held event's
// own `toString()`.
[[nodiscard]] QString toString(const OrdersDeliveryEvent::Variant& event);

} // namespace tavrin::delivery
