/*
 * Registers the device setup page with the navigator, its first step taken from the route's extra
 * when that holds an integer.
 */
#include "features/location/view/location_pages.h"

#include "core/di/shared_scope.h"
#include "core/routing/navigator.h"
#include "features/location/view/pages/device_setup/setup_page.h"
#include "features/location/view/state/location_binding_bloc.h"

namespace tavrin::location {

void registerLocationPages(Navigator& navigator, ServiceLocator& sl)
{
    // The builder keeps a bare pointer to the locator, so `sl` must outlive the registration.
    navigator.registerPage(AppRoute::deviceSetup, [locator = &sl](const RouterState& r) -> QWidget* {
        return new SetupPage(locator->get<SharedScope>()->read<LocationBindingBloc>(), r.extraAs<int>());
    });
    navigator.keepOnRebuild({AppRoute::deviceSetup});
}

} // namespace tavrin::location
