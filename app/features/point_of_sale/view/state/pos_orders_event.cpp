/*
 * Turns each cart event into one line of text. Every method starts a Form with the event's printed
 * name, adds the fields in the order the struct declares them and ends with str(). The methods
 * read only their own event and change nothing. The header's macro merely declares toString, so a
 * new event needs its body here or the program will not link once it is called.
 */
#include "features/point_of_sale/view/state/pos_orders_event.h"
#include "core/state/hidden_text.h"

#include "features/point_of_sale/view/state/pos_text_form.h"

namespace tavrin::pos::orders_event {

using pos_text::Form;

// An event without fields goes straight from name to text. The names are plain literals, so
// renaming a struct does not change what it prints.
QString CreateNewOrder::toString() const { return Form("PosOrdersEvent.createNewOrder").str(); }
QString SelectTab::toString() const { return Form("PosOrdersEvent.selectTab").f("index", index).str(); }
QString ChangeView::toString() const { return Form("PosOrdersEvent.changeView").str(); }
QString RemoveTab::toString() const { return Form("PosOrdersEvent.removeTab").f("tabId", tabId).str(); }
// The item is handed over whole, so how much of it appears is decided by its own text form and not
// here.
QString AddItem::toString() const
{
    return Form("PosOrdersEvent.addItem").f("item", item).f("quantity", quantity).str();
}
QString RemoveItem::toString() const { return Form("PosOrdersEvent.removeItem").f("itemId", itemId).str(); }
// The note is passed on as an optional, which leaves the case of no note to Form.
QString UpdateQuantity::toString() const
{
    return Form("PosOrdersEvent.updateQuantity").f("itemId", itemId).f("qty", qty).f("note", note).str();
}
QString UpdateUnitPrice::toString() const
{
    return Form("PosOrdersEvent.updateUnitPrice").f("itemId", itemId).f("price", price).str();
}
QString ApplyLineDiscount::toString() const
{
    return Form("PosOrdersEvent.applyLineDiscount").f("itemId", itemId).f("percent", percent).str();
}
QString SelectLine::toString() const { return Form("PosOrdersEvent.selectLine").f("index", index).str(); }
// Form receives the enum value itself and not a number, so the text does not depend on the order
// of the enumerators.
QString SelectField::toString() const { return Form("PosOrdersEvent.selectField").f("field", field).str(); }
QString KeyInput::toString() const { return Form("PosOrdersEvent.keyInput").f("input", input).str(); }
QString SelectCustomer::toString() const
{
    return Form("PosOrdersEvent.selectCustomer").f("customer", customer).str();
}
QString ClearCustomer::toString() const { return Form("PosOrdersEvent.clearCustomer").str(); }
QString UpdateCatalogSelection::toString() const
{
    // Only the search text passes through hiddenText, just as in CatalogViewState::toString. The
    // two have to stay alike, or a query hidden in the event would show in the state's text.
    return Form("PosOrdersEvent.updateCatalogSelection")
        .f("selectedCategoryId", selectedCategoryId)
        .f("searchQuery", hiddenText(searchQuery))
        .f("preSearchCategoryId", preSearchCategoryId)
        .str();
}
QString SwitchView::toString() const { return Form("PosOrdersEvent.switchView").f("mode", mode).str(); }
QString InitCounter::toString() const
{
    return Form("PosOrdersEvent.initCounter").f("lastSequence", lastSequence).str();
}
QString AddTender::toString() const
{
    return Form("PosOrdersEvent.addTender").f("method", method).f("amount", amount).f("id", id).str();
}
QString RemoveTender::toString() const { return Form("PosOrdersEvent.removeTender").f("index", index).str(); }
QString UpdateTender::toString() const
{
    return Form("PosOrdersEvent.updateTender").f("tenderId", tenderId).f("amount", amount).str();
}
// The buffer is a string and is passed on as one, so no number formatting touches it.
QString UpdatePaymentInput::toString() const
{
    return Form("PosOrdersEvent.updatePaymentInput")
        .f("amountBuffer", amountBuffer)
        .f("selectedTenderId", selectedTenderId)
        .f("isPreFilled", isPreFilled)
        .str();
}
// All six fields are handed over, the empty optionals too, although the handler skips those. The
// text thus tells what the event carried, not what the tender holds afterwards.
QString UpdateTenderStatus::toString() const
{
    return Form("PosOrdersEvent.updateTenderStatus")
        .f("tenderId", tenderId)
        .f("status", status)
        .f("transactionUuid", transactionUuid)
        .f("approvalCode", approvalCode)
        .f("cardScheme", cardScheme)
        .f("receiptData", receiptData)
        .str();
}
QString BeginCollection::toString() const { return Form("PosOrdersEvent.beginCollection").str(); }
QString AdvanceCollectionStep::toString() const { return Form("PosOrdersEvent.advanceCollectionStep").str(); }
QString SetCollectionError::toString() const
{
    return Form("PosOrdersEvent.setCollectionError").f("error", error).str();
}
// Here tabId is the number of the tab's order, whereas RemoveTab carries the same number as a
// string.
QString OrderWritten::toString() const
{
    return Form("PosOrdersEvent.orderWritten").f("tabId", tabId).f("sale", sale).str();
}
// The shared pointer itself is passed, so Form also has to cope with a null receipt.
QString CollectionComplete::toString() const
{
    return Form("PosOrdersEvent.collectionComplete").f("receiptData", receiptData).str();
}
QString CancelCollection::toString() const { return Form("PosOrdersEvent.cancelCollection").str(); }
QString PauseCollection::toString() const { return Form("PosOrdersEvent.pauseCollection").str(); }
QString BeginCancellation::toString() const { return Form("PosOrdersEvent.beginCancellation").str(); }
QString TenderReversed::toString() const
{
    return Form("PosOrdersEvent.tenderReversed").f("tenderId", tenderId).str();
}
// This error is a plain string, unlike the optional one in SetCollectionError, so there is no form
// of this event that stands for no error.
QString CancellationFailed::toString() const
{
    return Form("PosOrdersEvent.cancellationFailed").f("error", error).str();
}

} // namespace tavrin::pos::orders_event
