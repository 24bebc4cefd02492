#pragma once

#include "features/orders/application/orders_use_cases.h"
#include "core/dynamic_form/dynamic_filter_field.h"
#include "core/networking/dio_delegate.h"

#include <memory>

namespace tavrin::orders {

// One page of a remote option list: a GET of the source's address (through the client's host
// check), else of `route`'s configured path when the source has none. A body that is not an
// object is an empty last page; a failed request is logged on the "options" channel and answered
// as its Failure.
[[nodiscard]] dynamic_form::OptionsFetcher ordersOptionsFetcher(std::shared_ptr<net::DioDelegate> api,
                                                                net::ApiRoute route);

// The same pages, each option whose raw item has a numeric "total_count" labelled with it.
[[nodiscard]] dynamic_form::OptionsFetcher driverCountsOptionsFetcher(std::shared_ptr<net::DioDelegate> api,
                                                                      net::ApiRoute route);

// Options whose raw "name" is an object take their labels from its "en" and "ar".
[[nodiscard]] QList<dynamic_form::DynamicFilterOption> normalizeBilingualNames(QList<dynamic_form::DynamicFilterOption> options);

// The sub-order form's first pages: receiving locations and drivers with their counts.
[[nodiscard]] OrdersOptionPrefetch ordersOptionPrefetch(std::shared_ptr<net::DioDelegate> api);

} // namespace tavrin::orders
