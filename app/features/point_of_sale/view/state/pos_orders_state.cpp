#include "features/point_of_sale/view/state/pos_orders_state.h"

#include "features/point_of_sale/domain/services/money_rules.h"
#include "features/point_of_sale/view/state/pos_text_form.h"


#include <algorithm>

namespace tavrin::pos {

using pos_text::Form;

QString toString(PosViewMode m)
{
    switch (m) {
    case PosViewMode::order: return QStringLiteral("PosViewMode.order");
    case PosViewMode::payment: return QStringLiteral("PosViewMode.payment");
    case PosViewMode::collecting: return QStringLiteral("PosViewMode.collecting");
    }
    return {};
}

QString toString(PaymentStatus) { return QStringLiteral("PaymentStatus.idle"); }

const PosCartLineEntity* OrderState::line(int itemId) const
{
    auto it = std::find_if(items.begin(), items.end(), [&](const auto& l) { return l.itemId == itemId; });
    return it == items.end() ? nullptr : &*it;
}

QString OrderState::toString() const
{
    return Form("OrderState")
        .f("id", id)
        .f("items", items)
        .f("selectedItem", selectedItem)
        .f("selectedCustomer", selectedCustomer)
        .f("activeField", activeField)
        .f("input", input)
        .str();
}

std::optional<int> PaymentState::lockedQuantity(int itemId) const
{
    for (const auto& [k, v] : lockedQuantities)
        if (k == itemId)
            return v;
    return std::nullopt;
}

QString WrittenSale::toString() const
{
    return Form("WrittenSale").f("orderId", QString::number(orderId)).f("referenceNumber", referenceNumber).str();
}

QString PaymentState::toString() const
{
    return Form("PaymentState")
        .f("tenders", tenders)
        .f("status", status)
        .f("errorMessage", errorMessage)
        .f("amountBuffer", amountBuffer)
        .f("selectedTenderId", selectedTenderId)
        .f("isPreFilled", isPreFilled)
        .f("collectionIndex", collectionIndex)
        .f("completedReceiptData", completedReceiptData)
        .f("collectionError", collectionError)
        .f("isCancelling", isCancelling)
        .f("cancellationError", cancellationError)
        .f("lockedQuantities", lockedQuantities)
        .str();
}

QString CatalogViewState::toString() const
{
    return Form("CatalogViewState")
        .f("preSearchSubCategoryId", preSearchSubCategoryId)
        .f("selectedSubcategoryId", selectedSubcategoryId)
        .f("selectedCategoryId", selectedCategoryId)
        .f("searchQuery", searchQuery)
        .f("preSearchCategoryId", preSearchCategoryId)
        .str();
}

SectionState SectionState::initial(int id)
{
    SectionState s;
    s.order.id = id;
    return s;
}

double SectionState::subtotal() const
{
    double sum = 0;
    for (const auto& l : order.items)
        sum += l.unitPrice * l.quantity;
    return sum;
}

double SectionState::discountTotal() const
{
    double sum = 0;
    for (const auto& l : order.items)
        sum += l.unitPrice * l.quantity * (l.discountPercent / 100.0);
    return sum;
}

double SectionState::taxTotal() const
{
    double sum = 0;
    for (const auto& l : order.items)
        sum += l.lineTax();
    return sum;
}

double SectionState::tenderedAmount() const
{
    double sum = 0;
    for (const auto& t : payment.tenders)
        sum += t.amount;
    return sum;
}

double SectionState::remaining() const { return roundRemaining(total() - tenderedAmount()); }

bool SectionState::canValidate() const
{
    return !order.items.empty() && remaining() <= 0 && !payment.tenders.empty();
}

bool SectionState::hasPendingTender() const
{
    return std::any_of(payment.tenders.begin(), payment.tenders.end(),
                       [](const auto& t) { return t.status == TenderStatus::pending; });
}

bool SectionState::hasLockedPayments() const
{
    return std::any_of(payment.tenders.begin(), payment.tenders.end(),
                       [](const auto& t) { return t.isCard() && t.status == TenderStatus::approved; });
}

bool PosOrdersState::hasOpenCardPayment() const
{
    for (const auto& tab : tabs)
        for (const auto& t : tab.payment.tenders)
            if (t.isCard()
                && (t.status == TenderStatus::pending || (t.status == TenderStatus::approved && !tab.payment.writtenOrder)))
                return true;
    return false;
}

QString SectionState::toString() const
{
    return Form("SectionState")
        .f("order", order)
        .f("payment", payment)
        .f("catalog", catalog)
        .f("viewMode", viewMode)
        .str();
}

QString PosOrdersState::toString() const
{
    return Form("PosOrdersState").f("tabs", tabs).f("activeTabIndex", activeTabIndex).f("catalogView", catalogView).str();
}

} // namespace tavrin::pos
