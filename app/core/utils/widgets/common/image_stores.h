#pragma once

#include "core/utils/widgets/common/image_store.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

namespace tavrin::ui {

struct ImageStores {
    static void setTenantLogoStore(std::shared_ptr<ImageStore> s);
    static void setItemImageStore(std::shared_ptr<ImageStore> s);
    [[nodiscard]] static std::shared_ptr<ImageStore> tenantLogos();
    [[nodiscard]] static std::shared_ptr<ImageStore> itemImages();
};

} // namespace tavrin::ui
