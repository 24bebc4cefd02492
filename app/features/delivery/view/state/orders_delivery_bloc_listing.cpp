// The listing side of the delivery container: the reset, the tab, the filters, the selection
// and the way back from a search. The reload and the search are in orders_delivery_bloc_loading.cpp,
// the shown list's rules in orders_delivery_shown.cpp.
#include "features/delivery/view/state/orders_delivery_bloc.h"

namespace tavrin::delivery {

void OrdersDeliveryBloc::onInitialize(const E::Initialize& e, Emitter emit)
{
    OrdersDeliveryState s = emit.state();
    if (e.target.contains(OrderTarget::all)) {
        // Whatever was asked before this reset belongs to the earlier lists.
        ++m_generation;
        ++m_walletGeneration;
        OrdersDeliveryState fresh;
        (void)followAfresh(fresh.ordersWithAction, fresh.ordersWithoutAction);
        if (!e.showLoading)
            fresh.activeOrders = s.activeOrders;
        emit(std::move(fresh));
        return;
    }
    bool refilter = false;
    for (OrderTarget t : e.target) {
        if (t == OrderTarget::selectedStatus && !refilter) {
            s.filteredStatus = allStatusTab();
            refilter = true;
        }
    }
    emit(s);
    if (refilter)
        addEvent(*this, E::FilteredStatus{allStatusTab(), false});
}

void OrdersDeliveryBloc::onReturnLocalList(const E::ReturnLocalList&, Emitter emit)
{
    OrdersDeliveryState s = emit.state();
    s.activeOrders = OrdersListState::loaded(m_shown.of(s));
    s.activeSearch = false;
    emit(std::move(s));
}

void OrdersDeliveryBloc::onSelectOrder(const E::SelectOrder& e, Emitter emit)
{
    if (!e.order)
        return;
    OrdersDeliveryState s = emit.state();
    s.selectedOrder = e.order;
    s.orderSelect = OrdersListState::loaded({});
    emit(std::move(s));
}

void OrdersDeliveryBloc::onFilteredStatus(const E::FilteredStatus& e, Emitter emit)
{
    OrdersDeliveryState s = emit.state();
    s.filteredStatus = e.status;
    s.activeSearch = false;
    s.filters.statuses.clear();
    emit(s);
    s.activeOrders = OrdersListState::loaded(m_shown.of(s));
    emit(std::move(s));
}

void OrdersDeliveryBloc::onApplyFilters(const E::ApplyFilters& e, Emitter emit)
{
    OrdersDeliveryState s = emit.state();
    s.filters = e.filters;
    s.activeSearch = false;
    if (!e.filters.statuses.empty())
        s.filteredStatus = allStatusTab();
    emit(s);
    s.activeOrders = OrdersListState::loaded(m_shown.of(s));
    emit(std::move(s));
}

} // namespace tavrin::delivery
