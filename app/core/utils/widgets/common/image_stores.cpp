/*
 * Holds two process-wide image stores, one for tenant logos and one for item pictures, in
 * function-local statics created on first use and empty until a setter fills them. The getters
 * return a shared pointer by value, so a caller's store stays alive even if another replaces it.
 */
#include "core/utils/widgets/common/image_stores.h"

#include "core/utils/widgets/common/image_store.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/paint_helpers.h"

namespace tavrin::ui {
namespace {

std::shared_ptr<ImageStore>& logoStore()
{
    static std::shared_ptr<ImageStore> s;
    return s;
}
std::shared_ptr<ImageStore>& itemStore()
{
    static std::shared_ptr<ImageStore> s;
    return s;
}
} // namespace
} // namespace tavrin::ui

namespace tavrin::ui {

void ImageStores::setTenantLogoStore(std::shared_ptr<ImageStore> s) { logoStore() = std::move(s); }
void ImageStores::setItemImageStore(std::shared_ptr<ImageStore> s) { itemStore() = std::move(s); }
std::shared_ptr<ImageStore> ImageStores::tenantLogos() { return logoStore(); }
std::shared_ptr<ImageStore> ImageStores::itemImages() { return itemStore(); }

} // namespace tavrin::ui
