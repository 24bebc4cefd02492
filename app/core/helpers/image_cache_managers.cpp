/*
 * Keeps downloaded item pictures and tenant logos in two separate NamedFileCache stores, each with
 * one shared instance for the process. Both look an entry up by key and download it only when it
 * is missing; they differ in the key, an item id for pictures and the address itself for logos.
 * The coroutines use the manager's store across suspensions, so a manager must outlive its running
 * tasks.
 */
#include "core/helpers/image_cache_managers.h"

#include "core/platform/shared_network_access.h"

namespace tavrin {

ItemImageCacheManager& ItemImageCacheManager::instance()
{
    // Created on first use and kept for the process, past the application object.
    static auto* manager = new ItemImageCacheManager(defaultConfig(), sharedNetworkAccess().get());
    return *manager;
}

ItemImageCacheManager::ItemImageCacheManager(NamedFileCache::Config config, QNetworkAccessManager* network,
                                             const Clock* clock)
    : m_store(std::move(config), network, clock)
{
}

// Item 42 gives "item_42". The address is no part of the key, so preWarm does not fetch a changed
// address while the old picture is stored; evict removes the entry first.
QString ItemImageCacheManager::cacheKey(qint64 itemId) { return QStringLiteral("item_") + QString::number(itemId); }

// The list is taken by value because the coroutine reads it again after each suspension, when a
// caller's own list could be gone.
QCoro::Task<> ItemImageCacheManager::preWarm(std::vector<std::pair<qint64, std::optional<QString>>> urls)
{
    for (const auto& entry : urls) {
        if (!entry.second || entry.second->isEmpty())
            continue;
        const QString key = cacheKey(entry.first);
        const auto cached = co_await m_store.getFileFromCache(key);
        if (cached)
            continue;
        co_await m_store.downloadFile(QUrl(*entry.second), key); // a failure leaves the entry for later
    }
}

QCoro::Task<> ItemImageCacheManager::evict(qint64 itemId) { co_await m_store.removeFile(cacheKey(itemId)); }

TenantLogoCacheManager& TenantLogoCacheManager::instance()
{
    static auto* manager = new TenantLogoCacheManager(defaultConfig(), sharedNetworkAccess().get());
    return *manager;
}

TenantLogoCacheManager::TenantLogoCacheManager(NamedFileCache::Config config, QNetworkAccessManager* network,
                                               const Clock* clock)
    : m_store(std::move(config), network, clock)
{
}

QCoro::Task<> TenantLogoCacheManager::preWarm(std::optional<QString> url)
{
    if (!url || url->isEmpty())
        co_return;
    const auto cached = co_await m_store.getFileFromCache(*url);
    if (cached)
        co_return;
    // The address is both source and key, so a logo that moves to a new address gets a new entry.
    co_await m_store.downloadFile(QUrl(*url), *url);
}

QCoro::Task<std::optional<QString>> TenantLogoCacheManager::getFile(QString url)
{
    const auto file = co_await m_store.getSingleFile(QUrl(url), url);
    co_return file;
}

} // namespace tavrin
