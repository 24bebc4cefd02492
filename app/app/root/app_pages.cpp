#include "app/root/app_pages.h"

#include "app/root/kit_environment_binding.h"
#include "app/root/till_page.h"

namespace tavrin {

void registerAppPages(Navigator& navigator)
{
    ui::registerDesignSystemPages(navigator);
    registerTillPage(navigator);
}

} // namespace tavrin
