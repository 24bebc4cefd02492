#pragma once

#include "core/dynamic_form/dynamic_filter_field.h"
#include "features/orders/view/page/orders_page.h"

#include <memory>

namespace tavrin::orders {

struct OrderDocumentsEnv;

// What the app hands the orders screens: the documents' printing, the option pages of the filter
// and of the sub-order form (receiving locations, drivers with their counts), the clock and timers.
struct OrdersPageServices {
    std::shared_ptr<const OrderDocumentsEnv> documents;
    dynamic_form::OptionsFetcher filterOptions;
    dynamic_form::OptionsFetcher locationOptions;
    dynamic_form::OptionsFetcher driverOptions;
    Clock* clock = nullptr;
    TimerFactory* timers = nullptr;
};

[[nodiscard]] OrdersPageParts ordersPageParts(OrdersPageServices services);

} // namespace tavrin::orders
