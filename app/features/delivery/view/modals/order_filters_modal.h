#pragma once

#include "core/dynamic_form/dynamic_filter_field.h"
#include "features/delivery/view/state/orders_delivery_state.h"

#include <QWidget>

#include <functional>

namespace tavrin::ui {
class ModalRoute;
}
namespace tavrin::dynamic_form {
class DynamicFilterSheet;
}

namespace tavrin::delivery {

// What the filter sheet offers, from the loaded orders: payment always, destinations, pickup
// locations and statuses when there are any. Labels are in the language of `arabic` only.
[[nodiscard]] QList<dynamic_form::DynamicFilterField> orderFilterFields(const QList<DeliveryDestinationFilterOption>& destinations,
                                                                        const QList<ShippingLocation>& pickups,
                                                                        const QList<StatusTab>& statuses, bool arabic);
// The filters as the sheet's values, and back; unknown kinds and payments are dropped.
[[nodiscard]] dynamic_form::FilterValues orderFilterValues(const OrderFilters& filters);
[[nodiscard]] OrderFilters orderFiltersFrom(const dynamic_form::FilterValues& values);

// The sheet over the state's current filters and choices; Apply closes it, then hands the new
// filters on. Labels are fixed when it is built.
[[nodiscard]] dynamic_form::DynamicFilterSheet* buildOrderFiltersSheet(QWidget* context, const OrdersDeliveryState& state,
                                                                       bool compact, std::function<void()> close,
                                                                       std::function<void(const OrderFilters&)> apply);

// Opens the sheet: a start-side sheet from 920 logical pixels, a bottom sheet below.
ui::ModalRoute* openOrderFilters(QWidget* context, const OrdersDeliveryState& state, std::function<void(const OrderFilters&)> apply);

} // namespace tavrin::delivery
