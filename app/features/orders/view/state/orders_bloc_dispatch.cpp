#include "features/orders/view/state/orders_bloc.h"

#include <utility>

namespace tavrin::orders {

void OrdersBloc::dispatch(OrdersEvent::Variant event) { add(std::move(event)); }

} // namespace tavrin::orders
