/*
 * Works out the money figures and payment checks of a tab from its cart lines and tenders, and
 * prints the state types as text. Figures are summed in whole halalas and become a double only at
 * the end, so rounding noise does not build up. They are computed anew on each call, so they
 * cannot lag behind the cart. The checks rest on these sums, and failedWith returns a changed copy
 * of the state with the failure's text in the field that fits the running step.
 */
#include "features/point_of_sale/view/state/pos_orders_state.h"
#include "core/state/hidden_text.h"

#include "features/point_of_sale/domain/services/money_rules.h"
#include "features/point_of_sale/view/state/pos_text_form.h"


#include <algorithm>

namespace tavrin::pos {

using pos_text::Form;

QString toString(PosViewMode m)
{
    // There is no default branch, so compilers can warn when a new mode is not handled. A value
    // outside the enum ends in the empty string below.
    switch (m) {
    case PosViewMode::order: return QStringLiteral("PosViewMode.order");
    case PosViewMode::payment: return QStringLiteral("PosViewMode.payment");
    case PosViewMode::collecting: return QStringLiteral("PosViewMode.collecting");
    }
    return {};
}

QString toString(PaymentStatus) { return QStringLiteral("PaymentStatus.idle"); }

// Returns a pointer into items, or null when the item is not in the cart. It must not be kept
// across a change to the list, which may move or remove the line.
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

// No value means the item was never locked, which differs from a lock at 0. BeginCollection relies
// on this to fall back to the line's own quantity.
std::optional<int> PaymentState::lockedQuantity(int itemId) const
{
    for (const auto& [k, v] : lockedQuantities)
        if (k == itemId)
            return v;
    return std::nullopt;
}

// Takes a snapshot: lines, tenders and totals are copied in one call and so agree with each other.
// Later changes to the tab do not reach it.
SaleTab SectionState::saleTab() const
{
    SaleTab tab;
    tab.id = order.id;
    tab.items = order.items;
    tab.customer = order.selectedCustomer;
    tab.tenders = payment.tenders;
    tab.writtenOrder = payment.writtenOrder;
    tab.subtotal = subtotal();
    tab.discount = discountTotal();
    tab.tax = taxTotal();
    tab.total = total();
    return tab;
}

// The text leaves out the sale's sequence, the number by which OrderWritten raises the tab
// counter.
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
        .f("searchQuery", hiddenText(searchQuery))
        .f("preSearchCategoryId", preSearchCategoryId)
        .str();
}

// Only the id is set; everything else starts with the defaults of its type.
SectionState SectionState::initial(int id)
{
    SectionState s;
    s.order.id = id;
    return s;
}

namespace {

// Adds one figure over all lines, the figure being given as a pointer to a member function. An
// empty cart gives 0.
template <class F>
qint64 sumOver(const CartLines& lines, F figure)
{
    qint64 sum = 0;
    for (const auto& l : lines)
        sum += (l.*figure)();
    return sum;
}

} // namespace

double SectionState::subtotal() const { return fromHalalas(sumOver(order.items, &PosCartLineEntity::subtotalHalalas)); }

double SectionState::discountTotal() const { return fromHalalas(sumOver(order.items, &PosCartLineEntity::discountHalalas)); }

double SectionState::afterDiscount() const { return fromHalalas(sumOver(order.items, &PosCartLineEntity::netHalalas)); }

double SectionState::taxTotal() const { return fromHalalas(sumOver(order.items, &PosCartLineEntity::taxHalalas)); }

// Net and tax are added as integers and converted once: 1000 and 150 halalas make 1150 before any
// double appears. Adding afterDiscount() and taxTotal() would add two doubles instead.
double SectionState::total() const
{
    return fromHalalas(sumOver(order.items, &PosCartLineEntity::netHalalas) + sumOver(order.items, &PosCartLineEntity::taxHalalas));
}

// Counts every tender whatever its status, so this is what has been entered and not what has been
// collected. Amounts are converted one by one, so 0.10 and 0.20 add up as 10 and 20 to 30.
double SectionState::tenderedAmount() const
{
    qint64 sum = 0;
    for (const auto& t : payment.tenders)
        sum += toHalalas(t.amount);
    return fromHalalas(sum);
}

// Every method other than kCash counts here, not just cards.
double SectionState::nonCashTendered() const
{
    qint64 sum = 0;
    for (const auto& t : payment.tenders)
        if (t.method != kCash)
            sum += toHalalas(t.amount);
    return fromHalalas(sum);
}

// Only cash may go over the total. On a total of 100, a card at 60 with cash at 50 passes, but a
// card at 110 does not. Comparing in halalas keeps a tiny difference between doubles from refusing
// an exact payment.
bool SectionState::cardWithinTotal() const { return toHalalas(nonCashTendered()) <= toHalalas(total()); }

double SectionState::remaining() const { return remainingDue(total(), tenderedAmount()); }

// An empty cart has a total of 0 and so may leave nothing to pay, which is why lines and tenders
// are both asked for as well.
bool SectionState::canValidate() const
{
    return !order.items.empty() && remaining() <= 0 && !payment.tenders.empty() && cardWithinTotal();
}

bool SectionState::hasPendingTender() const
{
    return std::any_of(payment.tenders.begin(), payment.tenders.end(),
                       [](const auto& t) { return t.status == TenderStatus::pending; });
}

// Asks for approved card tenders only, while hasPendingTender looks at the status alone, whatever
// the method.
bool SectionState::hasLockedPayments() const
{
    return std::any_of(payment.tenders.begin(), payment.tenders.end(),
                       [](const auto& t) { return t.isCard() && t.status == TenderStatus::approved; });
}

// Looks through all tabs, not just the active one. An approved card counts as open until its tab's
// sale is written, while a pending one counts even after that.
bool PosOrdersState::hasOpenCardPayment() const
{
    for (const auto& tab : tabs)
        for (const auto& t : tab.payment.tenders)
            if (t.isCard()
                && (t.status == TenderStatus::pending || (t.status == TenderStatus::approved && !tab.payment.writtenOrder)))
                return true;
    return false;
}

PosOrdersState PosOrdersState::failedWith(const Failure& failure) const
{
    // Without tabs there is nowhere to put the text, and the at() below would throw.
    if (!hasTabs())
        return *this;
    PosOrdersState next = *this;
    PaymentState& p = next.tabs.at(static_cast<size_t>(activeTabIndex)).payment;
    // The payment screens show English texts, as the terminal's own are.
    const QString text = failure.exception.message().en;
    // Cancelling is tested first because BeginCancellation leaves the view mode alone, so a tab
    // being cancelled can still be in collecting mode. Clearing the flag ends this attempt and
    // sends later failures to the other branch.
    if (p.isCancelling) {
        p.isCancelling = false;
        p.cancellationError = text;
    } else if (activeTab().viewMode == PosViewMode::collecting && !p.completedReceiptData) {
        p.collectionError = text;
    }
    // A failure outside both cases, such as one after the receipt is complete, gives back an
    // unchanged copy.
    return next;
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
