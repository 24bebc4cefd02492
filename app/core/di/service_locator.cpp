#include "core/di/service_locator.h"

namespace tavrin {

ServiceLocator& sl()
{
    static ServiceLocator instance;
    return instance;
}

} // namespace tavrin
