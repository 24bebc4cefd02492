/*
 * Passes the same navigator and service locator to one registration function per screen area, so
 * the root depends on each area's entry point and not on its screen classes.
 */
#include "app/root/app_pages.h"

#include "core/app_session/view/session_pages.h"
#include "core/routing/navigator.h"
#include "features/admin/view/admin_pages.h"
#include "features/attendance/view/page/attendance_pages.h"
#include "features/authenticate/view/authenticate_pages.h"
#include "features/delivery/view/page/delivery_pages.h"
#include "features/design_system/view/design_system_pages.h"
#include "features/employee_scanner/view/page/employee_scanner_pages.h"
#include "features/inventory/view/page/inventory_pages.h"
#include "features/landing/view/landing_pages.h"
#include "features/location/view/location_pages.h"
#include "features/orders/view/page/orders_pages.h"
#include "features/point_of_sale/view/pos_pages.h"
#include "features/tasks/view/tasks_pages.h"

namespace tavrin {

// The AppRootView constructor calls this once its router session and auth guard exist, but before
// the kit hooks are wired and before start() opens the first route, so registering must not rely
// on either.
void registerAppPages(Navigator& navigator, ServiceLocator& sl)
{
    design_system::registerDesignSystemPages(navigator, sl);
    landing::registerLandingPages(navigator, sl);
    pos::registerPointOfSalePages(navigator, sl);
    orders::registerOrdersPages(navigator, sl);
    employee_scanner::registerEmployeeScannerPages(navigator, sl);
    session::registerSessionPages(navigator, sl);
    authenticate::registerAuthenticatePages(navigator, sl);
    location::registerLocationPages(navigator, sl);
    admin::registerAdminPages(navigator, sl);
    tasks::registerTasksPages(navigator, sl);
    inventory::registerInventoryPages(navigator, sl);
    attendance::registerAttendancePages(navigator, sl);
    // Notifications, tickets and the palette have no call here because
    // AppRootView::wireKitEnvironment binds them to the kit environment instead.
    delivery::registerDeliveryPages(navigator, sl);
}

} // namespace tavrin
