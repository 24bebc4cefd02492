/*
 * Declares the requests the cart accepts as small value structs and gathers them in the variant
 * PosOrdersEvent. A shared macro gives each struct its text form and its equality, so two events
 * are equal when their fields are. The bloc registers its handlers by struct type, and the structs
 * only carry data: ranges and states are checked by the handlers. A new event has to be added to
 * the variant as well, and a default-constructed variant holds CreateNewOrder, its first
 * alternative.
 */
#pragma once

#include "features/point_of_sale/view/state/pos_orders_state.h"

#include <variant>

namespace tavrin::pos {

// The cart container's events. Each prints as "PosOrdersEvent.<name>(field: value, ...)".
namespace orders_event {

// Name must be the enclosing struct, because the defaulted comparison takes that type. It compares
// member by member, so each field's type needs an equality of its own, and an event holding a NaN
// amount does not equal itself. The macro brings its own semicolons, which is why its uses have
// none.
#define TAVRIN_POS_EVENT(Name, ...)                          \
    [[nodiscard]] QString toString() const;                  \
    bool operator==(const Name&) const = default;

struct CreateNewOrder { TAVRIN_POS_EVENT(CreateNewOrder) };
// A position in the tab list, counted from 0 at the front, where new tabs are inserted.
struct SelectTab { int index = 0; TAVRIN_POS_EVENT(SelectTab) };
struct ChangeView { TAVRIN_POS_EVENT(ChangeView) };
// The order id in decimal text, not a position: "8" means the tab whose order id is 8.
struct RemoveTab { QString tabId; TAVRIN_POS_EVENT(RemoveTab) };
struct AddItem { PosItemEntity item; int quantity = 1; TAVRIN_POS_EVENT(AddItem) };
struct RemoveItem { int itemId = 0; TAVRIN_POS_EVENT(RemoveItem) };
struct UpdateQuantity { int itemId = 0; int qty = 0; std::optional<QString> note; TAVRIN_POS_EVENT(UpdateQuantity) };
struct UpdateUnitPrice { int itemId = 0; double price = 0; TAVRIN_POS_EVENT(UpdateUnitPrice) };
struct ApplyLineDiscount { int itemId = 0; double percent = 0; TAVRIN_POS_EVENT(ApplyLineDiscount) };
struct SelectLine { int index = 0; TAVRIN_POS_EVENT(SelectLine) };
struct SelectField { KeypadMode field = KeypadMode::qty; TAVRIN_POS_EVENT(SelectField) };
struct KeyInput { QString input; TAVRIN_POS_EVENT(KeyInput) };
struct SelectCustomer { PosCustomerEntity customer; TAVRIN_POS_EVENT(SelectCustomer) };
struct ClearCustomer { TAVRIN_POS_EVENT(ClearCustomer) };
// Carries no subcategory ids, and its handler clears those the tab had.
struct UpdateCatalogSelection {
    std::optional<int> selectedCategoryId;
    QString searchQuery;
    std::optional<int> preSearchCategoryId;
    TAVRIN_POS_EVENT(UpdateCatalogSelection)
};
struct SwitchView { PosViewMode mode = PosViewMode::order; TAVRIN_POS_EVENT(SwitchView) };
// The handler keeps the larger number, so a value below the present counter has no effect.
struct InitCounter { int lastSequence = 0; TAVRIN_POS_EVENT(InitCounter) };
// The sender supplies the id, which should be unique in the tab because later changes reach every
// tender that has it.
struct AddTender { QString method; double amount = 0; QString id; TAVRIN_POS_EVENT(AddTender) };
// Names the tender by position, unlike UpdateTender, so the index is good only for the list as it
// stood when the event was made.
struct RemoveTender { int index = 0; TAVRIN_POS_EVENT(RemoveTender) };
struct UpdateTender { QString tenderId; double amount = 0; TAVRIN_POS_EVENT(UpdateTender) };
struct UpdatePaymentInput {
    QString amountBuffer;
    std::optional<QString> selectedTenderId;
    bool isPreFilled = false;
    TAVRIN_POS_EVENT(UpdatePaymentInput)
};
// An empty optional means "keep what the tender has", so this event can set the card details but
// not clear them.
struct UpdateTenderStatus {
    QString tenderId;
    TenderStatus status = TenderStatus::idle;
    std::optional<QString> transactionUuid;
    std::optional<QString> approvalCode;
    std::optional<QString> cardScheme;
    std::optional<QString> receiptData;
    TAVRIN_POS_EVENT(UpdateTenderStatus)
};
struct BeginCollection { TAVRIN_POS_EVENT(BeginCollection) };
struct AdvanceCollectionStep { TAVRIN_POS_EVENT(AdvanceCollectionStep) };
// An empty error clears the message shown for the step.
struct SetCollectionError { std::optional<QString> error; TAVRIN_POS_EVENT(SetCollectionError) };
// Equality compares the pointers, so two receipts with the same content but built separately make
// unequal events.
struct CollectionComplete { std::shared_ptr<const ReceiptData> receiptData; TAVRIN_POS_EVENT(CollectionComplete) };
// The tab's sale is stored under `orderId`; a later retry of the finalisation never writes it again.
struct OrderWritten { int tabId = 0; WrittenSale sale; TAVRIN_POS_EVENT(OrderWritten) };
// Resets pending and approved card tenders to idle, whereas PauseCollection keeps them for a later
// start.
struct CancelCollection { TAVRIN_POS_EVENT(CancelCollection) };
struct PauseCollection { TAVRIN_POS_EVENT(PauseCollection) };
struct BeginCancellation { TAVRIN_POS_EVENT(BeginCancellation) };
// Reports one reversed tender, so a cancellation of several cards sends one event for each.
struct TenderReversed { QString tenderId; TAVRIN_POS_EVENT(TenderReversed) };
struct CancellationFailed { QString error; TAVRIN_POS_EVENT(CancellationFailed) };

#undef TAVRIN_POS_EVENT

} // namespace orders_event

using PosOrdersEvent = std::variant<
    orders_event::CreateNewOrder, orders_event::SelectTab, orders_event::ChangeView, orders_event::RemoveTab,
    orders_event::AddItem, orders_event::RemoveItem, orders_event::UpdateQuantity, orders_event::UpdateUnitPrice,
    orders_event::ApplyLineDiscount, orders_event::SelectLine, orders_event::SelectField, orders_event::KeyInput,
    orders_event::SelectCustomer, orders_event::ClearCustomer, orders_event::UpdateCatalogSelection,
    orders_event::SwitchView, orders_event::InitCounter, orders_event::AddTender, orders_event::RemoveTender,
    orders_event::UpdateTender, orders_event::UpdatePaymentInput, orders_event::UpdateTenderStatus,
    orders_event::BeginCollection, orders_event::AdvanceCollectionStep, orders_event::SetCollectionError,
    orders_event::CollectionComplete, orders_event::OrderWritten, orders_event::CancelCollection, orders_event::PauseCollection,
    orders_event::BeginCancellation, orders_event::TenderReversed, orders_event::CancellationFailed>;

} // namespace tavrin::pos
