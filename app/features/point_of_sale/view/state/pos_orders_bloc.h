#pragma once

#include "core/state/bloc.h"
#include "features/point_of_sale/view/state/pos_orders_event.h"
#include "features/point_of_sale/view/state/pos_orders_state.h"

namespace tavrin::pos {

// The till's in-memory cart: every open order tab, the active one, and the catalogue/scanner
// toggle. Nothing of it is stored; one instance serves the whole application.
class PosOrdersBloc : public Bloc<PosOrdersEvent, PosOrdersState> {
public:
    explicit PosOrdersBloc(QObject* parent = nullptr);

    // The quantity of the item's line in the active tab; 0 without a tab or a line.
    [[nodiscard]] int getItemQty(int itemId) const;

private:
    // The handlers, one family a file.
    void registerTabs();
    void registerLines();
    void registerPayment();

    // Tab numbers only grow; they start above the sequence passed with initCounter.
    int m_counter = 0;
};

} // namespace tavrin::pos
