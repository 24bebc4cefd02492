/*
 * Registers the handlers that edit a tab's tenders and take it through the collection of money,
 * all under the sequential policy. Most of them edit a tab inside withTab, and those that refuse
 * an event return false before changing anything. OrderWritten instead finds its tab by order id
 * and emits the whole state itself. A collection starts with BeginCollection, moves on with
 * AdvanceCollectionStep and gets its receipt from CollectionComplete, while PauseCollection and
 * CancelCollection lead back to the payment view. Once writtenOrder is set, pausing, cancelling
 * and starting a cancellation are all refused.
 */
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc_internal.h"

#include "features/point_of_sale/domain/services/money_rules.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace tavrin::pos {

namespace ev = orders_event;

using orders_bloc_internal::Emit;
using orders_bloc_internal::withTab;

namespace {

// Applies the change in place to the tenders with this id. An unknown id changes nothing and is
// not reported, so the handlers built on it return true either way.
void forTender(SectionState& tab, const QString& id, const std::function<void(TenderEntity&)>& change)
{
    for (auto& t : tab.payment.tenders)
        if (t.id == id)
            change(t);
}

// A tender is for some money: nothing, a negative amount or one no till could count is refused.
bool validTenderAmount(double amount) { return std::isfinite(amount) && toHalalas(amount) > 0; }

} // namespace

void PosOrdersBloc::registerPayment()
{
    constexpr auto seq = EventPolicy::Sequential;

    // --- tenders
    on<ev::AddTender>(
        [](const ev::AddTender& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                if (!validTenderAmount(e.amount))
                    return false;
                // The braces fill the entity by position, so they must follow the order of its
                // fields. The tender starts idle, and the id chosen by the sender is what later
                // events use to find it.
                tab.payment.tenders.push_back(TenderEntity{e.id, e.method, e.amount, TenderStatus::idle, {}, {}, {}, {}});
                return true;
            });
        },
        seq);
    on<ev::RemoveTender>(
        [](const ev::RemoveTender& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                auto& tenders = tab.payment.tenders;
                // The vector's subscript does not check its range, so this test has to come first.
                // With no tenders the size is 0 and every index is refused.
                if (e.index < 0 || e.index >= static_cast<int>(tenders.size()))
                    return false;
                const TenderEntity& t = tenders[static_cast<size_t>(e.index)];
                // A card charge under way or approved must be reversed, never dropped.
                if (t.isCard() && (t.status == TenderStatus::pending || t.status == TenderStatus::approved))
                    return false;
                // The reference t dies with this erase, so its status has to be read before.
                tenders.erase(tenders.begin() + e.index);
                return true;
            });
        },
        seq);
    on<ev::UpdateTender>(
        [](const ev::UpdateTender& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                if (!validTenderAmount(e.amount))
                    return false;
                // Only the amount is replaced; the status and the card details stay as they were.
                forTender(tab, e.tenderId, [&](TenderEntity& t) { t.amount = e.amount; });
                return true;
            });
        },
        seq);
    on<ev::UpdatePaymentInput>(
        [](const ev::UpdatePaymentInput& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                // The three input fields are replaced together, so an event without a
                // selectedTenderId also clears the selection.
                tab.payment.amountBuffer = e.amountBuffer;
                tab.payment.selectedTenderId = e.selectedTenderId;
                tab.payment.isPreFilled = e.isPreFilled;
                return true;
            });
        },
        seq);
    on<ev::UpdateTenderStatus>(
        [](const ev::UpdateTenderStatus& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                forTender(tab, e.tenderId, [&](TenderEntity& t) {
                    // The status is always taken over, but an empty optional below keeps what the
                    // tender already holds. A later event that brings only a status therefore does
                    // not wipe an approval code stored earlier.
                    t.status = e.status;
                    if (e.transactionUuid)
                        t.transactionUuid = e.transactionUuid;
                    if (e.approvalCode)
                        t.approvalCode = e.approvalCode;
                    if (e.cardScheme)
                        t.cardScheme = e.cardScheme;
                    if (e.receiptData)
                        t.receiptData = e.receiptData;
                });
                return true;
            });
        },
        seq);

    // --- collection
    on<ev::BeginCollection>(
        [](const ev::BeginCollection&, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                std::vector<TenderEntity> retained;
                // Tenders without an amount are left out of the collection, but an approved one
                // stays whatever its amount is, since its charge has gone through.
                for (const auto& t : tab.payment.tenders)
                    if (t.amount > 0 || t.status == TenderStatus::approved)
                        retained.push_back(t);
                if (retained.empty())
                    return false;
                // The checks read the tenders of a SectionState, so they run on a copy that holds
                // only the retained ones. A refusal then leaves the real tab as it was. For
                // example, a single card tender of 110 on a total of 100 is stopped by
                // cardWithinTotal.
                SectionState probe = tab;
                probe.payment.tenders = retained;
                if (probe.remaining() > 0 || !probe.cardWithinTotal())
                    return false;
                LockedQuantities locked;
                // A quantity locked by an earlier start wins over the line's present one: a line
                // locked at 3 and now showing 5 stays locked at 3, while a line without a lock
                // takes its own quantity. The old locks are read here, so the new list may replace
                // them only after this loop.
                for (const auto& line : tab.order.items)
                    locked.emplace_back(line.itemId,
                                        tab.payment.lockedQuantity(line.itemId).value_or(line.quantity));
                auto& p = tab.payment;
                p.tenders = std::move(retained);
                p.lockedQuantities = std::move(locked);
                // Every start begins at step 0 with old errors and an old receipt removed, also
                // when the collection was paused before.
                p.collectionIndex = 0;
                p.isCancelling = false;
                p.completedReceiptData.reset();
                p.collectionError.reset();
                tab.viewMode = PosViewMode::collecting;
                return true;
            });
        },
        seq);
    on<ev::AdvanceCollectionStep>(
        [](const ev::AdvanceCollectionStep&, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                ++tab.payment.collectionIndex;
                // An error belongs to the step it arose in, so it goes when the next step begins.
                tab.payment.collectionError.reset();
                return true;
            });
        },
        seq);
    on<ev::SetCollectionError>(
        [](const ev::SetCollectionError& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                // The event's error is optional, and an empty one clears the message.
                tab.payment.collectionError = e.error;
                return true;
            });
        },
        seq);
    on<ev::CollectionComplete>(
        [](const ev::CollectionComplete& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                // From here on failedWith no longer writes to collectionError, because it does so
                // only while there is no completed receipt.
                tab.payment.completedReceiptData = e.receiptData;
                tab.payment.collectionError.reset();
                return true;
            });
        },
        seq);
    // Needs the bloc itself for m_counter. With the counter at 7, a sale numbered 9 raises it to 9
    // and the next tab gets 10; a sale numbered 5 leaves it at 7.
    on<ev::OrderWritten>(
        [this](const ev::OrderWritten& e, Emit emit) {
            // A sale that took a number above its tab's (the tab's was stored already) keeps the
            // tabs opened after it above that number too.
            m_counter = int(std::max<qint64>(m_counter, e.sale.sequence));
            // The tab is searched by its order id because the event names the tab it belongs to.
            // If no tab has that id any more, the list stays the same but the counter has still
            // been raised.
            PosOrdersState next = emit.state();
            for (auto& t : next.tabs)
                if (t.order.id == e.tabId)
                    t.payment.writtenOrder = e.sale;
            emit(std::move(next));
        },
        seq);
    on<ev::PauseCollection>(
        [](const ev::PauseCollection&, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                // A stored sale stays stored: its tab only goes on to the receipt.
                if (tab.payment.writtenOrder)
                    return false;
                // Tenders, their approvals and the locked quantities are kept, so BeginCollection
                // can take the sale up again.
                tab.payment.collectionIndex = 0;
                tab.payment.isCancelling = false;
                tab.payment.collectionError.reset();
                tab.viewMode = PosViewMode::payment;
                return true;
            });
        },
        seq);
    on<ev::CancelCollection>(
        [](const ev::CancelCollection&, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                if (tab.payment.writtenOrder)
                    return false;
                // Card tenders that are pending or approved go back to idle; cash tenders are left
                // alone. This changes the state only and sends no reversal, which is reported
                // tender by tender through TenderReversed.
                for (auto& t : tab.payment.tenders)
                    if (t.isCard() && (t.status == TenderStatus::pending || t.status == TenderStatus::approved))
                        t = t.backToIdle();
                tab.payment.collectionIndex = 0;
                tab.payment.isCancelling = false;
                tab.payment.completedReceiptData.reset();
                tab.payment.collectionError.reset();
                tab.viewMode = PosViewMode::payment;
                return true;
            });
        },
        seq);
    on<ev::BeginCancellation>(
        [](const ev::BeginCancellation&, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                if (tab.payment.writtenOrder)
                    return false;
                // While this flag is set, failedWith puts a failure into cancellationError instead
                // of collectionError. The text of an earlier attempt is removed so that it is not
                // taken for the new one's.
                tab.payment.isCancelling = true;
                tab.payment.cancellationError.reset();
                return true;
            });
        },
        seq);
    on<ev::TenderReversed>(
        [](const ev::TenderReversed& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                // Only this one tender is reset. The view and isCancelling stay as they are until
                // another event, such as CancelCollection, changes them.
                forTender(tab, e.tenderId, [](TenderEntity& t) { t = t.backToIdle(); });
                return true;
            });
        },
        seq);
    on<ev::CancellationFailed>(
        [](const ev::CancellationFailed& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                // Only the text is stored, so tenders already reset by TenderReversed stay reset.
                tab.payment.cancellationError = e.error;
                return true;
            });
        },
        seq);
}

} // namespace tavrin::pos
