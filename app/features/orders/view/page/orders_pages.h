#pragma once

#include "features/orders/view/page/orders_page.h"

namespace tavrin {
class Navigator;
class ServiceLocator;
struct RouterState;
} // namespace tavrin

namespace tavrin::orders {

struct OrderDocumentsEnv;
struct OrdersPageServices;

// The orders pages under their routes, with their services built from the locator: a new
// container per page, the documents over the printing slice and the document fetcher, the
// option pages of the filter and the sub-order form, and the app's clock and timers. Needs the
// orders area, printing, networking and time registered.
void registerOrdersPages(Navigator& navigator, ServiceLocator& sl);

// The orders page's argument: its own, or the palette's jump (its query and the first page its
// check fetched); anything else is none.
[[nodiscard]] OrdersPageArgs ordersPageArgsOf(const RouterState& r);

// What the pages print and fetch documents through, as the hook builds it.
[[nodiscard]] std::shared_ptr<const OrderDocumentsEnv> orderDocumentsFrom(ServiceLocator& sl);
[[nodiscard]] OrdersPageServices ordersPageServicesFrom(ServiceLocator& sl);

// The same routes over a container factory and page parts of the caller's (a screen test's).
// `makeBloc` gives each page a new container; a page whose container cannot be made is not shown
// (the router's own "not available yet" page stands in). A page built again in place of an orders
// page (the stack rebuilt for another language or look) takes over the container of the page it
// replaces instead. `parts` is asked once per page, when it is built.
void registerOrdersPages(Navigator& navigator, OrdersPage::BlocFactory makeBloc, std::function<OrdersPageParts()> parts);

} // namespace tavrin::orders
