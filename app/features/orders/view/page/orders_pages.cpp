#include "features/orders/view/page/orders_pages.h"

#include "core/routing/navigator.h"
#include "features/orders/view/state/orders_bloc.h"

namespace tavrin::orders {

void registerOrdersPages(Navigator& navigator, OrdersPage::BlocFactory makeBloc, std::function<OrdersPageParts()> parts)
{
    navigator.registerPage(AppRoute::orders, [makeBloc = std::move(makeBloc), parts = std::move(parts)](const RouterState& r) -> QWidget* {
        auto bloc = makeBloc();
        return new OrdersPage([bloc] { return bloc; }, r.extraAs<OrdersPageArgs>().value_or(OrdersPageArgs{}),
                              parts ? parts() : OrdersPageParts{});
    });
}

} // namespace tavrin::orders
