#pragma once

// What the till's order container's registration files share; nothing outside it includes this.

#include "features/point_of_sale/view/state/pos_orders_bloc.h"

#include <utility>

namespace tavrin::pos::orders_bloc_internal {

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

} // namespace tavrin::pos::orders_bloc_internal
