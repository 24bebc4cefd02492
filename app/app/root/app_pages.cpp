#include "app/root/app_pages.h"

#include "app/root/kit_environment_binding.h"

namespace tavrin {

void registerAppPages(Navigator& navigator) { ui::registerDesignSystemPages(navigator); }

} // namespace tavrin
