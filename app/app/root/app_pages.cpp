#include "app/root/app_pages.h"

#include "core/routing/navigator.h"
#include "features/design_system/view/design_system_page.h"
#include "features/design_system/view/layout_showcase_page.h"

namespace tavrin {

void registerAppPages(Navigator& navigator)
{
    navigator.registerPage(AppRoute::layoutShowcase,
                           [](const RouterState&) { return new design_system::LayoutShowcasePage; });
    navigator.registerPage(AppRoute::designSystem,
                           [](const RouterState&) { return new design_system::DesignSystemPage; });
}

} // namespace tavrin
