#pragma once

#include "features/orders/view/page/orders_page.h"

namespace tavrin {
class Navigator;
}

namespace tavrin::orders {

// The orders route's page. `makeBloc` gives each page a new container; a page whose container
// cannot be made is not shown (the router's own "not available yet" page stands in). A page
// built again in place of an orders page (the stack rebuilt for another language or look)
// takes over the container of the page it replaces instead. `parts` is asked once per page,
// when it is built.
void registerOrdersPages(Navigator& navigator, OrdersPage::BlocFactory makeBloc,
                         std::function<OrdersPageParts()> parts = {});

} // namespace tavrin::orders
