#pragma once

#include "core/dynamic_form/dynamic_filter_field.h"
#include "features/orders/view/page/orders_page.h"

#include <memory>

namespace tavrin::orders {

struct OrderDocumentsEnv;

// The screens the orders page shows, built over what the app hands in: the documents' printing,
// the filter's option pages, the clock and timers.
[[nodiscard]] OrdersPageParts ordersPageParts(std::shared_ptr<const OrderDocumentsEnv> documents,
                                              dynamic_form::OptionsFetcher filterOptions, Clock* clock,
                                              TimerFactory* timers);

} // namespace tavrin::orders
