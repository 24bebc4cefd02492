#pragma once

#include "core/constant/enums/api_constants_enum.h"
#include "core/failures/failure.h"
#include "features/point_of_sale/domain/entities/cart_entities.h"
#include "features/point_of_sale/domain/entities/pos_entities.h"
#include "features/point_of_sale/domain/entities/receipt_data.h"
#include "features/point_of_sale/domain/entities/sale_tab.h"

#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tavrin::pos {

enum class PosViewMode { order, payment, collecting };
enum class PaymentStatus { idle };
[[nodiscard]] QString toString(PosViewMode m);
[[nodiscard]] QString toString(PaymentStatus s);

// Lines keyed by item id in display order.
using CartLines = std::vector<PosCartLineEntity>;
// Item id to the quantity fixed when collection began, in line order.
using LockedQuantities = std::vector<std::pair<int, int>>;

struct OrderState {
    int id = 0;
    CartLines items;
    std::optional<int> selectedItem;
    std::optional<PosCustomerEntity> selectedCustomer;
    KeypadMode activeField = KeypadMode::qty;
    QString input;

    [[nodiscard]] const PosCartLineEntity* line(int itemId) const;
    bool operator==(const OrderState&) const = default;
    [[nodiscard]] QString toString() const;
};

struct PaymentState {
    std::vector<TenderEntity> tenders;
    PaymentStatus status = PaymentStatus::idle;
    std::optional<QString> errorMessage;
    QString amountBuffer;
    std::optional<QString> selectedTenderId;
    bool isPreFilled = false;
    int collectionIndex = 0;
    std::shared_ptr<const ReceiptData> completedReceiptData; // compared by identity
    std::optional<QString> collectionError;
    bool isCancelling = false;
    std::optional<QString> cancellationError;
    LockedQuantities lockedQuantities;
    // Set once the order write succeeded; bookkeeping, left out of the text form.
    std::optional<WrittenSale> writtenOrder;

    [[nodiscard]] std::optional<int> lockedQuantity(int itemId) const;
    bool operator==(const PaymentState&) const = default;
    [[nodiscard]] QString toString() const;
};

struct CatalogViewState {
    std::optional<int> preSearchSubCategoryId;
    std::optional<int> selectedSubcategoryId;
    std::optional<int> selectedCategoryId;
    QString searchQuery;
    std::optional<int> preSearchCategoryId;

    bool operator==(const CatalogViewState&) const = default;
    [[nodiscard]] QString toString() const;
};

// One order tab: an unfinished sale with its lines, customer, tenders and collection progress.
struct SectionState {
    OrderState order;
    PaymentState payment;
    CatalogViewState catalog;
    PosViewMode viewMode = PosViewMode::order;

    static SectionState initial(int id);

    [[nodiscard]] int lineCount() const { return static_cast<int>(order.items.size()); }
    // Sums of the lines' rounded figures, so each is a whole number of halalas.
    [[nodiscard]] double subtotal() const;
    [[nodiscard]] double discountTotal() const;
    [[nodiscard]] double afterDiscount() const;
    [[nodiscard]] double taxTotal() const;
    [[nodiscard]] double total() const;
    [[nodiscard]] double tenderedAmount() const;
    // What the tenders other than cash are for; change comes out of cash only.
    [[nodiscard]] double nonCashTendered() const;
    // The tenders other than cash are not for more than the total.
    [[nodiscard]] bool cardWithinTotal() const;
    // Negative when more was tendered than is due: the change.
    [[nodiscard]] double remaining() const;
    [[nodiscard]] bool canValidate() const;
    [[nodiscard]] bool hasPendingTender() const;
    // An approved card tender locks prices, discounts and the locked quantities.
    [[nodiscard]] bool hasLockedPayments() const;

    // The tab as its sale is finalised.
    [[nodiscard]] SaleTab saleTab() const;

    bool operator==(const SectionState&) const = default;
    [[nodiscard]] QString toString() const;
};

struct PosOrdersState {
    std::vector<SectionState> tabs;
    int activeTabIndex = 0;
    bool catalogView = true;

    [[nodiscard]] bool hasTabs() const { return !tabs.empty(); }
    // Only while hasTabs().
    [[nodiscard]] const SectionState& activeTab() const { return tabs.at(static_cast<size_t>(activeTabIndex)); }

    // A card charge running, or approved for a sale not stored yet, in any tab.
    [[nodiscard]] bool hasOpenCardPayment() const;

    // Where an error escaping a handler ends: the active tab's running operation fails with the
    // failure's text (a cancellation stops cancelling, a collection not yet complete shows it as
    // its error); anything else has nothing running and stays as it is.
    [[nodiscard]] PosOrdersState failedWith(const Failure& failure) const;

    bool operator==(const PosOrdersState&) const = default;
    [[nodiscard]] QString toString() const;
};

} // namespace tavrin::pos
