#pragma once

#include "core/common/shared_list.h"
#include "core/constant/order_status.h"
#include "core/l10n/l10n_text.h"
#include "core/state/request/paged_async.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace tavrin::delivery {

inline constexpr const char* kCashOnDelivery = "Cash On Delivery";
inline constexpr const char* kPayAtLocation = "Pay At Location";

struct LocalizedNames {
    QString arabicName;
    QString englishName;
    bool operator==(const LocalizedNames&) const = default;
};

// The customer's position is never kept: only the city and district reach the app.
struct Address {
    LocalizedNames city;
    LocalizedNames district;
    bool operator==(const Address&) const = default;
};

struct ShippingLocation {
    qint64 id = 0;
    QJsonObject name; // language code → name
    Address address;
    bool operator==(const ShippingLocation&) const = default;
};

struct Shipping {
    ShippingLocation pickupLocation;
    ShippingLocation dropoffLocation;
    bool operator==(const Shipping&) const = default;
};

struct Customer {
    QString name;
    QString phoneNumber;
    bool operator==(const Customer&) const = default;
};

struct DeliveryPeriod {
    QString display;
    QString end; // a date-time text
    // `end` minus now; negative once the window has passed, zero for an unreadable end.
    [[nodiscard]] qint64 deliveryDifferenceMs(const QDateTime& now) const;
    bool operator==(const DeliveryPeriod&) const = default;
};

struct Details {
    qint64 id = 0;
    QString reason;
    std::optional<qint64> userId;
    std::optional<QDateTime> updatedAt;
    bool operator==(const Details&) const = default;
};

struct Item {
    qint64 id = 0;
    QString name;
    QString sku; // empty when the backend gave none
    QString quantity;
    bool operator==(const Item&) const = default;
};

struct DeliveryDriver {
    qint64 id = 0;
    QString name;
    std::optional<QString> phoneNumber;
    bool operator==(const DeliveryDriver&) const = default;
};

struct PaymentRecord {
    qint64 id = 0;
    QString paymentMethod;
    std::optional<QString> amount;
    std::optional<QString> lastFourDigitsOfCardNumber;
    std::optional<QString> cardScheme;
    bool operator==(const PaymentRecord&) const = default;
};

struct OrderPayment {
    QString method;
    std::optional<QString> customerPaymentMethod;
    bool isPaid = false;
    std::optional<QDateTime> paidAt;
    std::optional<QString> totalPrice;
    std::optional<DeliveryDriver> driver;
    QList<PaymentRecord> payments;
    bool operator==(const OrderPayment&) const = default;
};

// The "en" text of a localized status map, none when it is missing or not a text.
[[nodiscard]] std::optional<QString> statusText(const QJsonObject& localizedStatus);

struct SubOrder {
    bool isAssignedToYou = true;
    std::optional<DeliveryDriver> driver;
    QString orderReferenceNumber;
    qint64 orderId = 0;
    Shipping shipping;
    QString createdAt;
    QDateTime updatedAt;
    QList<Item> items;
    QDateTime shippingDetailsUpdatedAt;
    qint64 id = 0;
    QJsonObject localizedStatus;

    [[nodiscard]] std::optional<QString> status() const { return statusText(localizedStatus); }
    [[nodiscard]] OrderStatus wireStatus() const;
    [[nodiscard]] bool hasNoAction() const;
    [[nodiscard]] bool isProcessing() const { return wireStatus() == OrderStatus::processing; }
    // Waits to be scanned at pickup.
    [[nodiscard]] bool isScanOrder() const { return wireStatus() == OrderStatus::readyForPickup; }
    // Ids and status only: text forms reach the log.
    [[nodiscard]] QString toString() const;
    bool operator==(const SubOrder&) const = default;
};

struct Order {
    QString referenceNumber;
    QList<SubOrder> subOrders;
    std::optional<OrderPayment> payment;
    std::optional<DeliveryDriver> driver;
    QJsonObject localizedStatus;
    QString paymentMethod;
    std::optional<QString> customerPaymentMethod;
    QString shippingMethod;
    QString totalPrice = QStringLiteral("0");
    QString createdAt;
    QDateTime updatedAt;
    QDateTime shippingDetailsUpdatedAt;
    Shipping shipping;
    std::optional<DeliveryPeriod> deliveryPeriod;
    Customer customer;
    Details latestStatus;
    QJsonObject localizedPaymentMethod;
    QList<Item> items;
    qint64 id = 0;

    [[nodiscard]] std::optional<QString> status() const { return statusText(localizedStatus); }
    [[nodiscard]] OrderStatus wireStatus() const;
    [[nodiscard]] bool hasNoAction() const;
    [[nodiscard]] bool isCodOrder() const { return paymentMethod == QLatin1String(kCashOnDelivery); }
    [[nodiscard]] bool isPaymentCollectible() const;
    [[nodiscard]] bool isOnSite() const { return shippingMethodFromWire(shippingMethod) == ShippingMethod::onSiteDelivery; }
    [[nodiscard]] QList<SubOrder> mySections() const;
    [[nodiscard]] Order withSubOrders(QList<SubOrder> subs) const;
    // Ids and status only: no customer data.
    [[nodiscard]] QString toString() const;
    bool operator==(const Order&) const = default;
};

// The sub-orders of one parent order that reach this driver, under the parent's reference.
struct SubGroup {
    QString referenceNumber;
    QList<SubOrder> orders;
    [[nodiscard]] QString toString() const;
    bool operator==(const SubGroup&) const = default;
};

using BaseOrder = std::variant<Order, SubGroup>;

// The entries of one list of orders, each held once and shared (a state the container
// publishes, a list unified or filtered and the list on screen share them); lists compare shared
// entries by address.
using BaseOrders = SharedList<BaseOrder>;
// An entry a detail shows or a change concerns.
using OrderOrSub = std::variant<Order, SubOrder>;

[[nodiscard]] QString referenceOf(const BaseOrder& entry);
[[nodiscard]] qint64 idOf(const OrderOrSub& entry);
[[nodiscard]] std::optional<QString> statusOf(const OrderOrSub& entry);
[[nodiscard]] QDateTime updatedAtOf(const OrderOrSub& entry);
[[nodiscard]] bool hasNoAction(const OrderOrSub& entry);
[[nodiscard]] QString describeList(const BaseOrders& list);

using StatusCountMap = QMap<QString, qint64>;

struct Statistics {
    StatusCountMap allOrdersWithAction;
    StatusCountMap allOrdersWithoutAction;
    StatusCountMap allOrders;

    // Counts per status per list and in total: an on-site order counts the driver's sub-orders
    // instead of itself, a group counts every sub-order.
    [[nodiscard]] static Statistics fromLists(const BaseOrders& withAction, const BaseOrders& withoutAction);
    // These counts with the `gone` entries taken out of each list and the `came` ones put in:
    // what fromLists gives for the lists so changed, without reading the others.
    [[nodiscard]] Statistics adjusted(const BaseOrders& goneWithAction, const BaseOrders& cameWithAction,
                                      const BaseOrders& goneWithoutAction, const BaseOrders& cameWithoutAction) const;
    // One entry's counts added (`by` 1) or taken away (-1); `status` is an order's own, read once
    // by the caller.
    void add(const BaseOrder& entry, const std::optional<QString>& status, bool withAction, int by);
    // `by` entries of this status counted in one list.
    void addStatus(const std::optional<QString>& status, bool withAction, int by);
    [[nodiscard]] QString toString() const;
    bool operator==(const Statistics&) const = default;
};

struct WalletBalance {
    double activeTotal = 0.0;
    double activeCollected = 0.0;
    double inactiveTotal = 0.0;

    // The cash-on-delivery figures of the lists (held orders aside); inactiveTotal as it is.
    // A total that is no number, or sums past the finite range, leave the figures as they are:
    // an order is never counted as 0 and no figure is "inf". The sums are exact, rounded once,
    // so they do not hang on the order of the entries (WalletTally follows them entry by entry).
    [[nodiscard]] WalletBalance recomputeFromLists(const BaseOrders& withAction, const BaseOrders& withoutAction) const;

    // What one entry adds to the figures: only a cash order not held counts; `readable` is false
    // for a total that is no number.
    struct Share {
        bool counts = false;
        bool readable = true;
        bool collected = false;
        double total = 0.0;
    };
    [[nodiscard]] static Share shareOf(const BaseOrder& entry);
    // The same with an order's status already read.
    [[nodiscard]] static Share shareOf(const BaseOrder& entry, const std::optional<QString>& status);
    [[nodiscard]] QString toString() const;
    bool operator==(const WalletBalance&) const = default;
};

// The figures recomputeFromLists gives, kept as entries are taken out and put in: every amount a
// whole number of 2^-64 and under 2^40 (any price) is summed exactly, so taking an entry out
// leaves what a sum without it gives; any other amount sends the sum back to the lists.
class WalletTally {
public:
    // `by` is 1 for an entry put in, -1 for one taken out.
    void add(const BaseOrder& entry, int by = 1);
    void add(const BaseOrder& entry, const std::optional<QString>& status, int by = 1);
    [[nodiscard]] WalletBalance result(const WalletBalance& current, const BaseOrders& withAction,
                                       const BaseOrders& withoutAction) const;

private:
    __int128 m_total = 0;
    __int128 m_collected = 0;
    qsizetype m_unreadable = 0;
    qsizetype m_inexact = 0;
};

// WalletBalance::recomputeFromLists as the entries' shares are added one by one, in list order.
class WalletSum {
public:
    explicit WalletSum(const WalletBalance& current);
    void add(const WalletBalance::Share& share);
    [[nodiscard]] WalletBalance result() const { return m_failed ? m_current : m_sum; }

private:
    WalletBalance m_current;
    WalletBalance m_sum;
    bool m_failed = false;
};

using StatusTab = QJsonObject; // {"en", "ar", "type"}

// The "all" tab, first of every statuses list.
[[nodiscard]] StatusTab allStatusTab();

struct OrderResponseEntity {
    std::optional<Statistics> statistics;
    WalletBalance walletBalance;
    BaseOrders allOrdersWithoutAction;
    BaseOrders allOrdersWithAction;
    QList<StatusTab> statuses;
    bool operator==(const OrderResponseEntity&) const = default;
};

struct Transaction {
    QString facilitatedBy;
    QString type;
    qint64 transactionId = 0;
    QString accountType;
    std::optional<QString> orderId;
    QDateTime date;
    QString amount;
    [[nodiscard]] QString toString() const;
    bool operator==(const Transaction&) const = default;
};

struct Wallet {
    QString balance;
    double cash = 0.0;
    double credit = 0.0;
    Paginated<Transaction> transactions;
    bool operator==(const Wallet& o) const
    {
        return balance == o.balance && cash == o.cash && credit == o.credit && transactions.items == o.transactions.items
            && net::sameMeta(transactions.meta, o.transactions.meta);
    }
};

// The reply of every driver action and of the wallet transfer.
struct DriverActionResponse {
    QJsonObject message; // texts by language code
    QString status;
    std::optional<QJsonObject> data;
    std::optional<QJsonObject> order;
    [[nodiscard]] QString toString() const;
    bool operator==(const DriverActionResponse&) const = default;
};

enum class ScannedKind { order, subOrder };
[[nodiscard]] QString toString(ScannedKind k);

struct ScannedCode {
    ScannedKind kind = ScannedKind::order;
    QString raw;
    std::optional<qint64> id;
    bool operator==(const ScannedCode&) const = default;
};

// "suborder-12" / "suborder_12" is sub-order 12, "order-12" / "order_12" order 12 (any case);
// anything else is an order without id.
[[nodiscard]] ScannedCode classifyScan(const QString& scanned);

// The one-time code never reaches a text form in clear.
[[nodiscard]] QString maskedCode(const QString& code);

struct CompleteOrderParams {
    qint64 orderId = 0;
    QString customerPaymentMethod; // "cash" or "credit"
    QString otp;
    [[nodiscard]] CompleteOrderParams withOtp(QString code) const;
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const CompleteOrderParams&) const = default;
};

struct MarkAsPaidParams {
    qint64 orderId = 0;
    QString customerPaymentMethod;
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const MarkAsPaidParams&) const = default;
};

struct OrderIssueParam {
    QString orderId; // decimal text
    QString issue;
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const OrderIssueParam&) const = default;
};

// A proof-of-delivery photo. `filePath` is where the camera or picker left it; what is sent is
// re-encoded from the decoded image, so nothing of the file's metadata travels.
struct OrderUploadPodParams {
    qint64 id = 0;
    QString imageBase64;
    QString filePath;
    [[nodiscard]] QString toString() const;
    bool operator==(const OrderUploadPodParams&) const = default;
};

struct AssignSubOrderParams {
    qint64 subOrderId = 0;
    bool isOnsite = false;
    bool operator==(const AssignSubOrderParams&) const = default;
};

// The label delivery screens show for a shipping method.
[[nodiscard]] L10nText deliveryShippingMethodLabel(ShippingMethod method);

} // namespace tavrin::delivery
