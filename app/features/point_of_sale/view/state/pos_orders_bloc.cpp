#include "features/point_of_sale/view/state/pos_orders_bloc.h"

#include "features/point_of_sale/domain/services/money_rules.h"

#include <algorithm>
#include <cmath>

namespace tavrin::pos {

namespace ev = orders_event;

namespace {

using Emit = PosOrdersBloc::Emitter;

// Runs `change` on a copy of the active tab and publishes it in place of the tab with the same
// id. Without a tab nothing happens; `change` returns false to leave the state as it was.
template <class F>
void withTab(const Emit& emit, F&& change)
{
    const PosOrdersState& current = emit.state();
    if (!current.hasTabs())
        return;
    SectionState tab = current.activeTab();
    if (!change(tab))
        return;
    PosOrdersState next = current;
    for (auto& t : next.tabs)
        if (t.order.id == tab.order.id)
            t = tab;
    emit(std::move(next));
}

bool lockForbids(const SectionState& tab, int itemId)
{
    return tab.hasLockedPayments() && tab.payment.lockedQuantity(itemId).has_value();
}

CartLines::iterator findLine(CartLines& lines, int itemId)
{
    return std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.itemId == itemId; });
}

bool removeLine(SectionState& tab, int itemId)
{
    if (lockForbids(tab, itemId))
        return false;
    auto& lines = tab.order.items;
    auto it = findLine(lines, itemId);
    if (it == lines.end())
        return false;
    lines.erase(it);
    auto& selected = tab.order.selectedItem;
    if (lines.empty())
        selected.reset();
    else if (!selected || *selected == itemId || !tab.order.line(*selected))
        selected = lines.back().itemId;
    return true;
}

QString fieldValue(const PosCartLineEntity& line, KeypadMode field)
{
    switch (field) {
    case KeypadMode::qty: return QString::number(line.quantity);
    case KeypadMode::price: return QString::number(line.unitPrice, 'f', 2);
    case KeypadMode::discount: return QString::number(static_cast<qint64>(std::round(line.discountPercent)));
    }
    return {};
}

void forTender(SectionState& tab, const QString& id, const std::function<void(TenderEntity&)>& change)
{
    for (auto& t : tab.payment.tenders)
        if (t.id == id)
            change(t);
}

// A tender is for some money: nothing, a negative amount or one no till could count is refused.
bool validTenderAmount(double amount) { return std::isfinite(amount) && toHalalas(amount) > 0; }

} // namespace

PosOrdersBloc::PosOrdersBloc(QObject* parent) : Bloc(PosOrdersState{}, QStringLiteral("PosOrdersBloc"), parent)
{
    setContainerPolicy(ContainerPolicy::inArrivalOrder);
    constexpr auto seq = EventPolicy::Sequential;

    // --- tabs
    on<ev::InitCounter>([this](const ev::InitCounter& e, Emit) { m_counter = std::max(m_counter, e.lastSequence); }, seq);
    on<ev::CreateNewOrder>(
        [this](const ev::CreateNewOrder&, Emit emit) {
            PosOrdersState next = emit.state();
            next.tabs.insert(next.tabs.begin(), SectionState::initial(++m_counter));
            next.activeTabIndex = 0;
            emit(std::move(next));
        },
        seq);
    on<ev::SelectTab>(
        [](const ev::SelectTab& e, Emit emit) {
            if (e.index < 0 || e.index >= static_cast<int>(emit.state().tabs.size()))
                return;
            PosOrdersState next = emit.state();
            next.activeTabIndex = e.index;
            emit(std::move(next));
        },
        seq);
    on<ev::RemoveTab>(
        [this](const ev::RemoveTab& e, Emit emit) {
            const auto& tabs = emit.state().tabs;
            int p = -1;
            std::vector<SectionState> remaining;
            for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
                const bool match = QString::number(tabs[static_cast<size_t>(i)].order.id) == e.tabId;
                if (match && p < 0)
                    p = i;
                if (!match)
                    remaining.push_back(tabs[static_cast<size_t>(i)]);
            }
            PosOrdersState next = emit.state();
            if (remaining.empty()) {
                remaining.push_back(SectionState::initial(++m_counter));
                next.activeTabIndex = 0;
            } else {
                // The new active tab follows from the removed tab's position, not the active one.
                next.activeTabIndex = p >= 1 ? p - 1 : 0;
            }
            next.tabs = std::move(remaining);
            emit(std::move(next));
        },
        seq);
    on<ev::ChangeView>(
        [](const ev::ChangeView&, Emit emit) {
            PosOrdersState next = emit.state();
            next.catalogView = !next.catalogView;
            emit(std::move(next));
        },
        seq);
    on<ev::SwitchView>(
        [](const ev::SwitchView& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                tab.viewMode = e.mode;
                return true;
            });
        },
        seq);

    // --- lines
    on<ev::AddItem>(
        [](const ev::AddItem& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                if (e.quantity < 1)
                    return false;
                auto& lines = tab.order.items;
                auto it = findLine(lines, e.item.id);
                // A quantity never wraps: a scan past the largest quantity a line holds is refused.
                if (it != lines.end() && qint64(it->quantity) + e.quantity > PosCartLineEntity::kMaxQuantity)
                    return false;
                PosCartLineEntity line;
                if (it == lines.end()) {
                    line = PosCartLineEntity{e.item.id, e.item.name, e.item.price, e.item.taxPercent.value_or(0),
                                             e.quantity, e.item.image, std::nullopt, 0};
                } else {
                    // The line keeps the price, discount and note the cashier gave it.
                    line = *it;
                    line.quantity += e.quantity;
                    lines.erase(it);
                }
                lines.push_back(std::move(line));
                tab.order.selectedItem = e.item.id;
                tab.order.activeField = KeypadMode::qty;
                tab.order.input.clear();
                return true;
            });
        },
        seq);
    on<ev::RemoveItem>(
        [](const ev::RemoveItem& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) { return removeLine(tab, e.itemId); });
        },
        seq);
    on<ev::UpdateQuantity>(
        [](const ev::UpdateQuantity& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                int qty = e.qty;
                if (tab.hasLockedPayments())
                    if (auto locked = tab.payment.lockedQuantity(e.itemId); locked && qty < *locked)
                        qty = *locked;
                // Taking a line out is removeItem's; a quantity below one is never held.
                if (qty < 1)
                    return false;
                auto it = findLine(tab.order.items, e.itemId);
                if (it == tab.order.items.end())
                    return false;
                *it = it->copyWith(std::nullopt, qty, e.note);
                return true;
            });
        },
        seq);
    on<ev::UpdateUnitPrice>(
        [](const ev::UpdateUnitPrice& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                if (e.price < 0 || tab.hasLockedPayments())
                    return false;
                auto it = findLine(tab.order.items, e.itemId);
                if (it == tab.order.items.end())
                    return false;
                it->unitPrice = e.price;
                return true;
            });
        },
        seq);
    on<ev::ApplyLineDiscount>(
        [](const ev::ApplyLineDiscount& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                if (tab.hasLockedPayments())
                    return false;
                auto it = findLine(tab.order.items, e.itemId);
                if (it == tab.order.items.end())
                    return false;
                it->discountPercent = std::clamp(e.percent, 0.0, 100.0);
                return true;
            });
        },
        seq);

    // --- keypad and selection
    on<ev::SelectLine>(
        [](const ev::SelectLine& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                if (e.index < 0 || e.index >= tab.lineCount())
                    return false;
                tab.order.selectedItem = tab.order.items[static_cast<size_t>(e.index)].itemId;
                tab.order.activeField = KeypadMode::qty;
                tab.order.input.clear();
                return true;
            });
        },
        seq);
    on<ev::SelectField>(
        [](const ev::SelectField& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                tab.order.activeField = e.field;
                const PosCartLineEntity* line =
                    tab.order.selectedItem ? tab.order.line(*tab.order.selectedItem) : nullptr;
                tab.order.input = line ? fieldValue(*line, e.field) : QString();
                return true;
            });
        },
        seq);
    on<ev::KeyInput>(
        [](const ev::KeyInput& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                tab.order.input = e.input;
                return true;
            });
        },
        seq);

    // --- customer and catalogue memory
    on<ev::SelectCustomer>(
        [](const ev::SelectCustomer& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                tab.order.selectedCustomer = e.customer;
                return true;
            });
        },
        seq);
    on<ev::ClearCustomer>(
        [](const ev::ClearCustomer&, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                tab.order.selectedCustomer.reset();
                return true;
            });
        },
        seq);
    on<ev::UpdateCatalogSelection>(
        [](const ev::UpdateCatalogSelection& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                tab.catalog = CatalogViewState{std::nullopt, std::nullopt, e.selectedCategoryId, e.searchQuery,
                                               e.preSearchCategoryId};
                return true;
            });
        },
        seq);

    // --- tenders
    on<ev::AddTender>(
        [](const ev::AddTender& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                if (!validTenderAmount(e.amount))
                    return false;
                tab.payment.tenders.push_back(TenderEntity{e.id, e.method, e.amount, TenderStatus::idle, {}, {}, {}, {}});
                return true;
            });
        },
        seq);
    on<ev::RemoveTender>(
        [](const ev::RemoveTender& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                auto& tenders = tab.payment.tenders;
                if (e.index < 0 || e.index >= static_cast<int>(tenders.size()))
                    return false;
                const TenderEntity& t = tenders[static_cast<size_t>(e.index)];
                // A card charge under way or approved must be reversed, never dropped.
                if (t.isCard() && (t.status == TenderStatus::pending || t.status == TenderStatus::approved))
                    return false;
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
                forTender(tab, e.tenderId, [&](TenderEntity& t) { t.amount = e.amount; });
                return true;
            });
        },
        seq);
    on<ev::UpdatePaymentInput>(
        [](const ev::UpdatePaymentInput& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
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
                for (const auto& t : tab.payment.tenders)
                    if (t.amount > 0 || t.status == TenderStatus::approved)
                        retained.push_back(t);
                if (retained.empty())
                    return false;
                SectionState probe = tab;
                probe.payment.tenders = retained;
                if (probe.remaining() > 0 || !probe.cardWithinTotal())
                    return false;
                LockedQuantities locked;
                for (const auto& line : tab.order.items)
                    locked.emplace_back(line.itemId,
                                        tab.payment.lockedQuantity(line.itemId).value_or(line.quantity));
                auto& p = tab.payment;
                p.tenders = std::move(retained);
                p.lockedQuantities = std::move(locked);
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
                tab.payment.collectionError.reset();
                return true;
            });
        },
        seq);
    on<ev::SetCollectionError>(
        [](const ev::SetCollectionError& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                tab.payment.collectionError = e.error;
                return true;
            });
        },
        seq);
    on<ev::CollectionComplete>(
        [](const ev::CollectionComplete& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                tab.payment.completedReceiptData = e.receiptData;
                tab.payment.collectionError.reset();
                return true;
            });
        },
        seq);
    on<ev::OrderWritten>(
        [this](const ev::OrderWritten& e, Emit emit) {
            // A sale that took a number above its tab's (the tab's was stored already) keeps the
            // tabs opened after it above that number too.
            m_counter = int(std::max<qint64>(m_counter, e.sale.sequence));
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
                tab.payment.isCancelling = true;
                tab.payment.cancellationError.reset();
                return true;
            });
        },
        seq);
    on<ev::TenderReversed>(
        [](const ev::TenderReversed& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                forTender(tab, e.tenderId, [](TenderEntity& t) { t = t.backToIdle(); });
                return true;
            });
        },
        seq);
    on<ev::CancellationFailed>(
        [](const ev::CancellationFailed& e, Emit emit) {
            withTab(emit, [&](SectionState& tab) {
                tab.payment.cancellationError = e.error;
                return true;
            });
        },
        seq);
}

int PosOrdersBloc::getItemQty(int itemId) const
{
    if (!state().hasTabs())
        return 0;
    const PosCartLineEntity* line = state().activeTab().order.line(itemId);
    return line ? line->quantity : 0;
}

} // namespace tavrin::pos
