#pragma once

#include "core/helpers/named_file_cache.h"

#include <optional>
#include <utility>
#include <vector>

namespace tavrin {

// The image cache of catalogue items, keyed by item id so a picture is found again after its
// address changes.
class ItemImageCacheManager {
public:
    static NamedFileCache::Config defaultConfig() { return {QStringLiteral("itemImageCache"), 10000, 30LL * 24 * 3600, QString()}; }
    static ItemImageCacheManager& instance();

    explicit ItemImageCacheManager(NamedFileCache::Config config = defaultConfig(),
                                   QNetworkAccessManager* network = nullptr, const Clock* clock = nullptr);

    [[nodiscard]] static QString cacheKey(qint64 itemId);
    // One entry after the other, in the given order: downloads what is not stored yet; empty
    // addresses and failed downloads are skipped.
    QCoro::Task<> preWarm(std::vector<std::pair<qint64, std::optional<QString>>> urls);
    QCoro::Task<> evict(qint64 itemId);

    [[nodiscard]] NamedFileCache& store() { return m_store; }

private:
    NamedFileCache m_store;
};

// The image cache of tenant logos, keyed by the logo's address.
class TenantLogoCacheManager {
public:
    static NamedFileCache::Config defaultConfig() { return {QStringLiteral("tenantLogoCache"), 50, 30LL * 24 * 3600, QString()}; }
    static TenantLogoCacheManager& instance();

    explicit TenantLogoCacheManager(NamedFileCache::Config config = defaultConfig(),
                                    QNetworkAccessManager* network = nullptr, const Clock* clock = nullptr);

    QCoro::Task<> preWarm(std::optional<QString> url);
    // The logo's file, downloaded first when missing; none when that fails.
    QCoro::Task<std::optional<QString>> getFile(QString url);

    [[nodiscard]] NamedFileCache& store() { return m_store; }

private:
    NamedFileCache m_store;
};

} // namespace tavrin
