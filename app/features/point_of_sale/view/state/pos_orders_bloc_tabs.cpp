/*
 * Registers the handlers that open, select and close tabs and those that store a tab's view,
 * customer and catalogue choices. The first group copies the state, changes the copy and emits it,
 * while the second edits a tab inside withTab. New tabs take their number from m_counter, which
 * InitCounter can only raise, so it has to run before the first tab is opened if numbering is to
 * go on after lastSequence.
 */
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc_internal.h"

#include <algorithm>

namespace tavrin::pos {

namespace ev = orders_event;

using orders_bloc_internal::Emit;
using orders_bloc_internal::withTab;

void PosOrdersBloc::registerTabs()
{
    constexpr auto seq = EventPolicy::Sequential;

    // --- tabs
    on<ev::InitCounter>([this](const ev::InitCounter& e, Emit) { m_counter = std::max(m_counter, e.lastSequence); }, seq);
    on<ev::CreateNewOrder>(
        [this](const ev::CreateNewOrder&, Emit emit) {
            PosOrdersState next = emit.state();
            // The counter is raised before use, so a counter at 7 gives tab 8. The tab goes to the
            // front, which moves the others up by one and makes 0 its index.
            next.tabs.insert(next.tabs.begin(), SectionState::initial(++m_counter));
            next.activeTabIndex = 0;
            emit(std::move(next));
        },
        seq);
    on<ev::SelectTab>(
        [](const ev::SelectTab& e, Emit emit) {
            // A bad index emits nothing, which keeps activeTabIndex usable as a subscript.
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
            // Holds the position of the removed tab. Removing index 2 makes index 1 active, and
            // removing index 0 makes the new first tab active.
            int p = -1;
            std::vector<SectionState> remaining;
            for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
                // The event carries the order id as text, so the id is compared in decimal form
                // and not as a position.
                const bool match = QString::number(tabs[static_cast<size_t>(i)].order.id) == e.tabId;
                if (match && p < 0)
                    p = i;
                if (!match)
                    remaining.push_back(tabs[static_cast<size_t>(i)]);
            }
            PosOrdersState next = emit.state();
            if (remaining.empty()) {
                // The last tab is replaced by an empty one with a fresh number, so the emitted
                // list always has a tab for activeTabIndex to point to.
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
            // This switch belongs to the whole state, so it holds for all tabs alike.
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
                // The catalogue state is built anew, and the two empty values drop both
                // subcategory ids. A selection therefore never keeps a subcategory from the
                // category before it.
                tab.catalog = CatalogViewState{std::nullopt, std::nullopt, e.selectedCategoryId, e.searchQuery,
                                               e.preSearchCategoryId};
                return true;
            });
        },
        seq);
}

} // namespace tavrin::pos
