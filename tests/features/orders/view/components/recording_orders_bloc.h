#pragma once

#include "features/orders/view/list/orders_list_pane.h"

#include <utility>
#include <vector>

namespace tavrin::orders::testing {

// A container that keeps every event it is sent and shows whatever state the test sets.
class RecordingOrdersBloc final : public OrdersContainer {
public:
    RecordingOrdersBloc() : OrdersContainer(OrdersState{}, QStringLiteral("RecordingOrdersBloc"))
    {
        recordAll(std::make_index_sequence<std::variant_size_v<OrdersEvent::Variant>>{});
    }
    void set(OrdersState s) { emitState(std::move(s)); }
    std::vector<OrdersEvent::Variant> events;

private:
    template <std::size_t... I>
    void recordAll(std::index_sequence<I...>)
    {
        (on<std::variant_alternative_t<I, OrdersEvent::Variant>>(
             [this](const auto& e, Emitter) { events.emplace_back(e); }),
         ...);
    }
};

} // namespace tavrin::orders::testing
