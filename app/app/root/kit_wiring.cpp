/*
 * Feeds the kit's image widgets from the app's file caches. A load asks the cache for the file,
 * decodes it on a pool thread and answers once through its callback, with none when there is no
 * usable picture.
 */
#include "app/root/kit_wiring.h"

#include "core/helpers/image_cache_managers.h"
#include "core/helpers/named_file_cache.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

namespace tavrin {

namespace {

// The url and key are taken by value because the coroutine is still using them after the caller
// has returned.
QCoro::Task<> loadImage(NamedFileCache* cache, QUrl url, QString key, std::function<void(std::optional<QImage>)> done)
{
    const auto file = co_await cache->getSingleFile(url, key);
    if (!file) {
        done(std::nullopt);
        co_return;
    }
    // The path is copied into the lambda, so the worker reads nothing of the cache or the
    // coroutine.
    auto decode = [path = *file] { return QImage(path); };
    QFuture<QImage> decoding = QtConcurrent::run(decode);
    const QImage image = co_await decoding;
    // A file that is there but is no readable picture gets the same answer as a missing one.
    if (image.isNull())
        done(std::nullopt);
    else
        done(image);
}

} // namespace

void CachedImageStore::load(const QString& key, const QUrl& url, std::function<void(std::optional<QImage>)> done)
{
    // Runs on by itself once started; the answer comes back on this thread.
    auto task = loadImage(m_cache, url, key, std::move(done));
    Q_UNUSED(task);
}

void installAppImageStores(ui::KitEnvironment& env)
{
    env.setImageStores({std::make_shared<CachedImageStore>(TenantLogoCacheManager::instance().store()),
                        std::make_shared<CachedImageStore>(ItemImageCacheManager::instance().store())});
}

} // namespace tavrin
