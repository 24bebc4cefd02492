#include "features/point_of_sale/view/state/pos_orders_bloc.h"

// The container's handlers are registered by family, each in its own file: the tabs and the
// customer in pos_orders_bloc_tabs.cpp, the lines and the keypad in pos_orders_bloc_lines.cpp, the
// tenders and the collection in pos_orders_bloc_payment.cpp.

namespace tavrin::pos {

PosOrdersBloc::PosOrdersBloc(QObject* parent) : Bloc(PosOrdersState{}, QStringLiteral("PosOrdersBloc"), parent)
{
    setContainerPolicy(ContainerPolicy::inArrivalOrder);
    registerTabs();
    registerLines();
    registerPayment();
}

int PosOrdersBloc::getItemQty(int itemId) const
{
    if (!state().hasTabs())
        return 0;
    const PosCartLineEntity* line = state().activeTab().order.line(itemId);
    return line ? line->quantity : 0;
}

} // namespace tavrin::pos
