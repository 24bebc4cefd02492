#include "app/root/app_pages.h"

#include "core/utils/widgets/kit_env/kit_environment_binding.h"

namespace tavrin {

void registerAppPages(Navigator& navigator) { ui::registerDesignSystemPages(navigator); }

} // namespace tavrin
