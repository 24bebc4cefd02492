#include "features/orders/view/page/orders_pages.h"

#include "core/routing/navigator.h"
#include "features/orders/view/mobile/orders_mobile_detail_page.h"
#include "features/orders/view/state/orders_bloc.h"

namespace tavrin::orders {

void registerOrdersPages(Navigator& navigator, OrdersPage::BlocFactory makeBloc, std::function<OrdersPageParts()> parts)
{
    navigator.registerPage(AppRoute::orders, [makeBloc = std::move(makeBloc), parts = std::move(parts)](const RouterState& r) -> QWidget* {
        auto bloc = makeBloc();
        return new OrdersPage([bloc] { return bloc; }, r.extraAs<OrdersPageArgs>().value_or(OrdersPageArgs{}),
                              parts ? parts() : OrdersPageParts{});
    });
    // The compact layout's order page, pushed over the orders page with its container; a
    // location opened without one has nothing to show.
    navigator.registerPage(AppRoute::ordersMobileDetail, [](const RouterState& r) -> QWidget* {
        const auto args = r.extraAs<OrdersMobileDetailArgs>();
        return args ? OrdersMobileDetailPage::fromArgs(*args) : nullptr;
    });
}

} // namespace tavrin::orders
