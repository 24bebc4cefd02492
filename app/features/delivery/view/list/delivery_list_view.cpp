#include "features/delivery/view/list/delivery_orders_list.h"
#include "core/utils/widgets/feedback/app_feedback.h"

// The driver's rows on the kit's keyed list, instantiated here alone.
template class tavrin::ui::KeyedListView<tavrin::delivery::DeliveryListEntry, tavrin::delivery::DeliveryListKey>;
