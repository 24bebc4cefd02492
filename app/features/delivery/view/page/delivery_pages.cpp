/*
 * Connects the delivery routes to their pages and gathers what those pages need from the service
 * locator. Registration fills the landing parts at once, but a page's services are looked up only
 * when the navigator asks its builder for the page. A builder gives null when the delivery
 * container, or for the scanning pages the camera controller, is not registered. The order list
 * and the order details also take over from the page they replace, so a rebuild can carry on from
 * it.
 */
#include "features/delivery/view/page/delivery_pages.h"

#include "core/app_session/view/state/app_session_bloc.h"
#include "core/common/string_utils.h"
#include "core/di/service_locator.h"
#include "core/di/shared_scope.h"
#include "core/error_tracking/sentry_event.h"
#include "core/platform/photo_source.h"
#include "core/platform/url_launcher.h"
#include "core/routing/navigator.h"
#include "core/time/clock.h"
#include "features/delivery/view/modals/attendance_prompt.h"
#include "core/scanning/data/camera_scanner_adapter.h"
#include "features/delivery/view/scan/scan_order_page.h"
#include "features/delivery/view/scan/sub_order_assign_page.h"
#include "features/delivery/view/wallet/wallet_page.h"
#include "features/delivery/view/wallet/wallet_transfer_page.h"
#include "features/delivery/view/modals/delivery_overlays.h"
#include "features/delivery/view/page/on_site_order_page.h"
#include "features/delivery/view/page/order_details_page.h"
#include "features/delivery/view/stats/delivery_attention_feed.h"
#include "features/delivery/view/stats/driver_order_stats.h"

namespace tavrin::delivery {

namespace {

// Asks before getting, so a service the app does without becomes a null pointer. It is used for
// the photo source, the link launcher, the error reporter and the session; whatever receives one
// has to cope with null.
template <class T>
std::shared_ptr<T> optionalRow(ServiceLocator& sl)
{
    return sl.isRegistered<T>() ? sl.get<T>() : nullptr;
}

// The keyboard scanner's clock and the camera reader's error tracking.
CameraPageServices cameraPageServicesFrom(ServiceLocator& sl)
{
    return CameraPageServices{sl.get<Clock>().get(), optionalRow<ErrorReporter>(sl)};
}

} // namespace

// Runs anew for each page that needs it, so optional services are picked up as they stand at that
// moment. The clock and the timer factory are fetched without a check and have to be registered
// beforehand.
DeliveryPageServices deliveryPageServicesFrom(ServiceLocator& sl)
{
    DeliveryPageServices services;
    // The locator keeps both for the whole run.
    services.clock = sl.get<Clock>().get();
    services.timers = sl.get<TimerFactory>().get();
    services.openAttendancePrompt = [](QWidget* from, std::function<void()> closed) {
        openAttendancePrompt(from, std::move(closed));
    };
    // Without the container the four overlay callbacks are left unset here, while the rest of the
    // services are still filled.
    if (sl.isRegistered<OrdersDeliveryBloc>()) {
        // Each callback below copies this struct, so it holds its own share of the container and
        // the photo source and does not depend on this function's locals. The timers are a plain
        // pointer and rely on the locator.
        DeliveryOverlayServices overlay{sl.get<OrdersDeliveryBloc>(), services.timers, optionalRow<PhotoSource>(sl)};
        services.detailOverlays.completeOrder = [overlay](QWidget* from, const Order& o) { openCompleteOrder(from, overlay, o); };
        services.detailOverlays.completeSubOrder = [overlay](QWidget* from, const SubOrder& s) {
            openCompleteSubOrder(from, overlay, s);
        };
        services.detailOverlays.reportIssue = [overlay](QWidget* from, const Order& o) { openIssueReport(from, overlay, o); };
        services.detailOverlays.collectPayment = [overlay](QWidget* from, const Order& o) { openCollectPayment(from, overlay, o); };
    }
    services.contact.launcher = optionalRow<UrlLauncher>(sl);
    // Held weakly so that a page's contact services do not keep the session alive. The lock is
    // taken when a message is wanted, so the text follows the session of that moment, not the one
    // at page building.
    std::weak_ptr<session::AppSessionBloc> sessionBloc = optionalRow<session::AppSessionBloc>(sl);
    services.contact.customerMessage = [sessionBloc](bool onSite) {
        const auto bloc = sessionBloc.lock();
        // The local pointer keeps the snapshot alive while its raw pointer is in use. With no
        // session left, the message is built from a null snapshot.
        const session::SnapshotPtr snapshot = bloc ? bloc->snapshot() : nullptr;
        return whatsUpMsgSentToCustomer(onSite, snapshot.get());
    };
    return services;
}

void registerDeliveryPages(Navigator& navigator, ServiceLocator& sl)
{
    // The builders keep this pointer and use it long after this function returns, so the locator
    // has to outlive the navigator's registrations.
    auto* locator = &sl;
    // A driver's landing shows the container's counters and waiting orders.
    auto landingParts = sl.get<SharedScope>()->read<landing::LandingParts>();
    // Set during registration, unlike the pages below, so whatever these two parts need from the
    // locator must be in place before this call.
    landingParts->driverStats = driverStatsPart(sl);
    landingParts->ordersFeed = ordersAttentionFeed(sl, navigator);
    navigator.registerPage(AppRoute::ordersDelivery, [locator](const RouterState& r) -> QWidget* {
        if (!locator->isRegistered<OrdersDeliveryBloc>())
            return nullptr;
        // The container is one for the run: leaving the page keeps its lists, so a page built
        // again for another language or look shows them at once.
        auto* page = new OrdersDeliveryPage(locator->get<OrdersDeliveryBloc>(), locator->get<DeliveryRealtimeService>(),
                                            deliveryPageServicesFrom(*locator));
        // The cast gives null both when nothing is being replaced and when the replaced page is of
        // another class, so the handover happens only between two list pages.
        if (auto* replaced = qobject_cast<OrdersDeliveryPage*>(r.replacing.data()))
            page->takeOver(*replaced);
        return page;
    });
    // Needs a camera controller as well as the container; either one missing means no page.
    navigator.registerPage(AppRoute::ordersDeliveryScan, [locator](const RouterState& r) -> QWidget* {
        if (!locator->isRegistered<OrdersDeliveryBloc>() || !locator->isRegistered<scanning::CameraController>())
            return nullptr;
        // A camera reader of its own for each page, released with it.
        return new ScanOrderPage(locator->get<OrdersDeliveryBloc>(), locator->get<scanning::CameraController>(),
                                 *locator->get<TimerFactory>(), r.extraAs<bool>().value_or(false), cameraPageServicesFrom(*locator));
    });
    navigator.registerPage(AppRoute::ordersDeliverySubOrderAssign, [locator](const RouterState&) -> QWidget* {
        if (!locator->isRegistered<OrdersDeliveryBloc>())
            return nullptr;
        return new SubOrderAssignPage(locator->get<OrdersDeliveryBloc>());
    });
    navigator.registerPage(AppRoute::ordersDeliveryWallet, [locator](const RouterState&) -> QWidget* {
        if (!locator->isRegistered<OrdersDeliveryBloc>())
            return nullptr;
        // The page gets the factory by reference, so it relies on the locator keeping it alive.
        return new WalletPage(locator->get<OrdersDeliveryBloc>(), *locator->get<TimerFactory>());
    });
    navigator.registerPage(AppRoute::ordersDeliveryWalletTransfer, [locator](const RouterState&) -> QWidget* {
        // The transfer page scans too, hence the same two conditions as the scan route.
        if (!locator->isRegistered<OrdersDeliveryBloc>() || !locator->isRegistered<scanning::CameraController>())
            return nullptr;
        return new WalletTransferPage(locator->get<OrdersDeliveryBloc>(), locator->get<scanning::CameraController>(),
                                      cameraPageServicesFrom(*locator));
    });
    navigator.registerPage(AppRoute::ordersDeliveryDetails, [locator](const RouterState& r) -> QWidget* {
        if (!locator->isRegistered<OrdersDeliveryBloc>())
            return nullptr;
        // An argument of any other type is no argument.
        std::optional<OrderDetailsPageArgs> args;
        // The pointer form of any_cast yields null on a mismatch instead of throwing. The type
        // must match exactly: a bare Order passed as the argument leaves `args` empty.
        if (const auto* a = std::any_cast<OrderDetailsPageArgs>(&r.extra))
            args = *a;
        auto* page = new OrderDetailsPage(locator->get<OrdersDeliveryBloc>(), deliveryPageServicesFrom(*locator), std::move(args));
        if (auto* replaced = qobject_cast<OrderDetailsPage*>(r.replacing.data()))
            page->takeOver(*replaced);
        return page;
    });
    navigator.registerPage(AppRoute::ordersDeliveryOnSite, [locator](const RouterState& r) -> QWidget* {
        if (!locator->isRegistered<OrdersDeliveryBloc>())
            return nullptr;
        // Any other argument gives the blank page.
        std::optional<Order> order;
        // This route expects its own argument type, not the one of the details route. The order is
        // copied out of the route state and then moved into the page, which leaves the argument
        // intact for a later build.
        if (const auto* a = std::any_cast<OnSiteOrderDetailsArgs>(&r.extra))
            order = a->order;
        return new OnSiteOrderPage(locator->get<OrdersDeliveryBloc>(), deliveryPageServicesFrom(*locator), std::move(order));
    });
}

} // namespace tavrin::delivery
