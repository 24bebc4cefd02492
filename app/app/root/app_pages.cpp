#include "app/root/app_pages.h"

#include "app/root/kit_environment_binding.h"
#include "features/landing/view/landing_pages.h"

namespace tavrin {

void registerAppPages(Navigator& navigator)
{
    ui::registerDesignSystemPages(navigator);
    landing::registerLandingPages(navigator);
}

} // namespace tavrin
