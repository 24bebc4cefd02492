/*
 * Registers two page factories with the navigator; each call of a factory returns a new page
 * without a parent, built from neither the router state nor the locator.
 */
#include "features/design_system/view/design_system_pages.h"

#include "core/routing/navigator.h"
#include "features/design_system/view/design_system_page.h"
#include "features/design_system/view/layout_showcase_page.h"

namespace tavrin::design_system {

void registerDesignSystemPages(Navigator& navigator, ServiceLocator&)
{
    navigator.registerPage(AppRoute::designSystem, [](const RouterState&) { return new DesignSystemPage; });
    navigator.registerPage(AppRoute::layoutShowcase, [](const RouterState&) { return new LayoutShowcasePage; });
}

} // namespace tavrin::design_system
