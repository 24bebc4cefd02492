#pragma once

#include "core/utils/widgets/common/image_store.h"

#include <functional>
#include <memory>

namespace tavrin {

namespace ui {
class KitEnvironment;
}

class NamedFileCache;

// The kit's pictures from one of the app's file caches: the stored file, else downloaded, then
// decoded off the UI thread. The cache must outlive the loads it was asked for.
class CachedImageStore final : public ui::ImageStore {
public:
    explicit CachedImageStore(NamedFileCache& cache) : m_cache(&cache) {}
    void load(const QString& key, const QUrl& url, std::function<void(std::optional<QImage>)> done) override;

private:
    NamedFileCache* m_cache;
};

// Puts the tenant-logo and item-picture caches behind the kit's image widgets.
void installAppImageStores(ui::KitEnvironment& env);

} // namespace tavrin
