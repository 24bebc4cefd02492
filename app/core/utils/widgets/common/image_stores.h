#pragma once

#include "core/utils/widgets/common/image_store.h"

#include <memory>

namespace tavrin::ui {

// The picture stores the kit's image widgets load from, handed out by the environment (the
// root puts the app's caches here); none: the widgets show their replacement.
struct ImageStores {
    std::shared_ptr<ImageStore> tenantLogos;
    std::shared_ptr<ImageStore> itemImages;
};

} // namespace tavrin::ui
