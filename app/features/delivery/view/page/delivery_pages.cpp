#include "features/delivery/view/page/delivery_pages.h"

#include "core/di/service_locator.h"
#include "core/routing/navigator.h"
#include "core/time/clock.h"
#include "features/delivery/view/modals/attendance_prompt.h"

namespace tavrin::delivery {

DeliveryPageServices deliveryPageServicesFrom(ServiceLocator& sl)
{
    DeliveryPageServices services;
    // The locator keeps both for the whole run.
    services.clock = sl.get<Clock>().get();
    services.timers = sl.get<TimerFactory>().get();
    services.openAttendancePrompt = [](QWidget* from, std::function<void()> closed) {
        openAttendancePrompt(from, std::move(closed));
    };
    return services;
}

void registerDeliveryPages(Navigator& navigator, ServiceLocator& sl)
{
    auto* locator = &sl;
    navigator.registerPage(AppRoute::ordersDelivery, [locator](const RouterState& r) -> QWidget* {
        if (!locator->isRegistered<OrdersDeliveryBloc>())
            return nullptr;
        // The container is one for the run: leaving the page keeps its lists, so a page built
        // again for another language or look shows them at once.
        auto* page = new OrdersDeliveryPage(locator->get<OrdersDeliveryBloc>(), locator->get<DeliveryRealtimeService>(),
                                            deliveryPageServicesFrom(*locator));
        if (auto* replaced = qobject_cast<OrdersDeliveryPage*>(r.replacing.data()))
            page->takeOver(*replaced);
        return page;
    });
}

} // namespace tavrin::delivery
