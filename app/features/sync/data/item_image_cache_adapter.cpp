#include "features/sync/data/item_image_cache_adapter.h"

#include "core/helpers/image_cache_managers.h"

namespace tavrin::sync {

// Both start at once and run on without the caller waiting; the pull asks for an item's
// eviction before it asks for its download.
void ItemImageCacheAdapter::evict(qint64 itemId) { (void)m_manager.evict(itemId); }

void ItemImageCacheAdapter::preWarm(QList<std::pair<qint64, std::optional<QString>>> images)
{
    (void)m_manager.preWarm(std::vector<std::pair<qint64, std::optional<QString>>>(images.begin(), images.end()));
}

} // namespace tavrin::sync
