#include "features/delivery/view/page/delivery_pages.h"

#include "core/di/service_locator.h"
#include "core/routing/navigator.h"
#include "core/time/clock.h"
#include "features/delivery/view/modals/attendance_prompt.h"
#include "core/scanning/data/camera_scanner_adapter.h"
#include "features/delivery/view/scan/scan_order_page.h"
#include "features/delivery/view/scan/sub_order_assign_page.h"
#include "features/delivery/view/wallet/wallet_page.h"
#include "features/delivery/view/wallet/wallet_transfer_page.h"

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
    navigator.registerPage(AppRoute::ordersDeliveryScan, [locator](const RouterState& r) -> QWidget* {
        if (!locator->isRegistered<OrdersDeliveryBloc>() || !locator->isRegistered<scanning::CameraController>())
            return nullptr;
        // A camera reader of its own for each page, released with it.
        return new ScanOrderPage(locator->get<OrdersDeliveryBloc>(), locator->get<scanning::CameraController>(),
                                 *locator->get<TimerFactory>(), r.extraAs<bool>().value_or(false));
    });
    navigator.registerPage(AppRoute::ordersDeliverySubOrderAssign, [locator](const RouterState&) -> QWidget* {
        if (!locator->isRegistered<OrdersDeliveryBloc>())
            return nullptr;
        return new SubOrderAssignPage(locator->get<OrdersDeliveryBloc>());
    });
    navigator.registerPage(AppRoute::ordersDeliveryWallet, [locator](const RouterState&) -> QWidget* {
        if (!locator->isRegistered<OrdersDeliveryBloc>())
            return nullptr;
        return new WalletPage(locator->get<OrdersDeliveryBloc>(), *locator->get<TimerFactory>());
    });
    navigator.registerPage(AppRoute::ordersDeliveryWalletTransfer, [locator](const RouterState&) -> QWidget* {
        if (!locator->isRegistered<OrdersDeliveryBloc>() || !locator->isRegistered<scanning::CameraController>())
            return nullptr;
        return new WalletTransferPage(locator->get<OrdersDeliveryBloc>(), locator->get<scanning::CameraController>());
    });
}

} // namespace tavrin::delivery
