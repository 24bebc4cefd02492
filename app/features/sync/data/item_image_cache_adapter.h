#pragma once

#include "features/sync/domain/sync_types.h"

namespace tavrin {
class ItemImageCacheManager;
}

namespace tavrin::sync {

// The app's item picture cache as the pull and the bootstrap refresh it.
class ItemImageCacheAdapter final : public ItemImageCache {
public:
    explicit ItemImageCacheAdapter(ItemImageCacheManager& manager) : m_manager(manager) {}
    void evict(qint64 itemId) override;
    void preWarm(QList<std::pair<qint64, std::optional<QString>>> images) override;

private:
    ItemImageCacheManager& m_manager;
};

} // namespace tavrin::sync
