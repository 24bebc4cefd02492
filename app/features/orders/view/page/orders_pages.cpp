#include "features/orders/view/page/orders_pages.h"

#include "core/routing/navigator.h"
#include "features/orders/view/mobile/orders_mobile_detail_page.h"
#include "features/orders/view/state/orders_bloc.h"

namespace tavrin::orders {

void registerOrdersPages(Navigator& navigator, OrdersPage::BlocFactory makeBloc, std::function<OrdersPageParts()> parts)
{
    navigator.registerPage(AppRoute::orders, [makeBloc = std::move(makeBloc), parts = std::move(parts)](const RouterState& r) -> QWidget* {
        // Built again for another language or look: the page keeps the container it replaces,
        // with its lists, selection and search, and the mobile order page above keeps
        // following the container this page shows.
        if (auto* replaced = qobject_cast<OrdersPage*>(r.replacing.data()); replaced && replaced->bloc())
            return new OrdersPage(*replaced, parts ? parts() : OrdersPageParts{});
        auto bloc = makeBloc();
        if (!bloc)
            return nullptr;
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
