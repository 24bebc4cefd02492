/*
 * Checks the item image and tenant logo caches against a real temporary folder, a loopback server
 * and a fake clock. Each manager wraps a named file store, which the tests fill through preWarm(),
 * getFile() or downloadFile() and then inspect through store() or the files themselves. The
 * server's hit counts tell whether an answer came from disk or from the network. Serving a path
 * again changes what the next download gets, so it has to happen before the call that should fetch
 * it.
 */
#include "core/helpers/image_cache_managers.h"
#include "loopback_http.h"
#include "support/fake_time.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;
using tavrin::testing::FakeTime;
using tavrin::testing::LoopbackHttp;

namespace {

// A file that can't be opened reads as empty, so comparing it with the expected bytes fails the
// check without stopping the run.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets a folder, clock and server of its own. The caches are locals of the test bodies,
// so they are gone before the clock and folder they use.
class CacheTest : public ::testing::Test {
protected:
    NamedFileCache::Config config(const QString& name, int maxObjects)
    {
        // The stale period is in seconds: 30 * 24 * 3600 is 2'592'000, the same as the logo
        // cache's default checked below.
        return {name, maxObjects, 30LL * 24 * 3600, root.path()};
    }
    QTemporaryDir root;
    FakeTime time;
    LoopbackHttp server;
};

} // namespace

TEST_F(CacheTest, ItemKeysAndDefaults)
{
    EXPECT_EQ(ItemImageCacheManager::cacheKey(42), "item_42");
    EXPECT_EQ(ItemImageCacheManager::cacheKey(-7), "item_-7");
    EXPECT_EQ(ItemImageCacheManager::defaultConfig().name, "itemImageCache");
    EXPECT_EQ(ItemImageCacheManager::defaultConfig().maxObjects, 10000);
    EXPECT_EQ(TenantLogoCacheManager::defaultConfig().name, "tenantLogoCache");
    EXPECT_EQ(TenantLogoCacheManager::defaultConfig().maxObjects, 50);
    EXPECT_EQ(TenantLogoCacheManager::defaultConfig().stalePeriodSeconds, 2'592'000);
    EXPECT_TRUE(ItemImageCacheManager::instance().store().directory().endsWith("/itemImageCache"));
}

TEST_F(CacheTest, PreWarmDownloadsWhatIsMissingAndSkipsTheRest)
{
    server.serve("/a.png", {200, "AAAA"});
    server.serve("/missing.png", {404, "no"});
    server.serve("/c.png", {200, "CCCC"});
    ItemImageCacheManager cache(config("itemImageCache", 100), nullptr, &time);

    // Items 2 and 3 have no address, 4 points to a port where nothing listens and 5 answers 404,
    // so just 1 and 6 are stored. Item 6 comes after the failures on purpose: one bad download
    // must not end the warm-up.
    QCoro::waitFor(cache.preWarm({{1, server.url("/a.png")},
                                  {2, QString()},
                                  {3, std::nullopt},
                                  {4, LoopbackHttp::closedPortUrl("/b.png")},
                                  {5, server.url("/missing.png")},
                                  {6, server.url("/c.png")}}));

    EXPECT_EQ(cache.store().size(), 2);
    const auto one = QCoro::waitFor(cache.store().getFileFromCache("item_1"));
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(readAll(*one), "AAAA");
    EXPECT_TRUE(QCoro::waitFor(cache.store().getFileFromCache("item_6")).has_value());
    for (const char* key : {"item_2", "item_3", "item_4", "item_5"})
        EXPECT_FALSE(QCoro::waitFor(cache.store().getFileFromCache(key)).has_value()) << key;

    // A second warm-up finds them stored.
    QCoro::waitFor(cache.preWarm({{1, server.url("/a.png")}, {6, server.url("/c.png")}}));
    EXPECT_EQ(server.hits("/a.png"), 1);
    EXPECT_EQ(server.hits("/c.png"), 1);
    EXPECT_EQ(server.hits("/missing.png"), 1);
}

TEST_F(CacheTest, AFailedDownloadLeavesTheStoredFile)
{
    server.serve("/a.png", {200, "old"});
    ItemImageCacheManager cache(config("itemImageCache", 100), nullptr, &time);
    QCoro::waitFor(cache.preWarm({{1, server.url("/a.png")}}));
    server.serve("/a.png", {500, "broken"});
    // downloadFile() asks the server although item_1 is already stored. preWarm() would skip the
    // stored key and never meet the 500.
    EXPECT_FALSE(QCoro::waitFor(cache.store().downloadFile(QUrl(server.url("/a.png")), "item_1")).has_value());
    const auto kept = QCoro::waitFor(cache.store().getFileFromCache("item_1"));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(readAll(*kept), "old");
}

TEST_F(CacheTest, AnObjectIsStaleThirtyDaysAfterItWasStored)
{
    server.serve("/a.png", {200, "v1"});
    ItemImageCacheManager cache(config("itemImageCache", 100), nullptr, &time);
    QCoro::waitFor(cache.preWarm({{1, server.url("/a.png")}}));

    // Thirty days are 2'592'000'000 ms, more than a 32-bit int can hold, so the LL is needed to
    // keep the product in 64 bits. This stops one second before the limit.
    time.advance(30LL * 24 * 3600 * 1000 - 1000);
    EXPECT_TRUE(QCoro::waitFor(cache.store().getFileFromCache("item_1")).has_value());
    time.advance(1000);
    // At exactly thirty days the object is stale. The lookup a second earlier did not extend its
    // life, because age counts from storing and not from use.
    EXPECT_FALSE(QCoro::waitFor(cache.store().getFileFromCache("item_1")).has_value());

    server.serve("/a.png", {200, "v2"});
    QCoro::waitFor(cache.preWarm({{1, server.url("/a.png")}}));
    EXPECT_EQ(server.hits("/a.png"), 2);
    EXPECT_EQ(readAll(*QCoro::waitFor(cache.store().getFileFromCache("item_1"))), "v2");
}

TEST_F(CacheTest, NeverHoldsMoreThanItsMaximumLeastRecentlyUsedFirst)
{
    for (const char* p : {"/a", "/b", "/c"})
        server.serve(p, {200, QByteArray(p)});
    // With room for two, the uses are a at 0 s, b at 1 s, a again at 2 s and c at 3 s. When c
    // arrives, b has the oldest last use and is dropped, although a was stored first. The clock
    // steps keep the times of use distinct.
    TenantLogoCacheManager cache(config("tenantLogoCache", 2), nullptr, &time);

    const auto a = QCoro::waitFor(cache.getFile(server.url("/a")));
    time.advance(1000);
    const auto b = QCoro::waitFor(cache.getFile(server.url("/b")));
    time.advance(1000);
    ASSERT_TRUE(QCoro::waitFor(cache.getFile(server.url("/a"))).has_value()); // a used again
    time.advance(1000);
    ASSERT_TRUE(QCoro::waitFor(cache.getFile(server.url("/c"))).has_value());

    EXPECT_EQ(cache.store().size(), 2);
    EXPECT_TRUE(QFile::exists(*a));
    EXPECT_FALSE(QFile::exists(*b)) << "the least recently used object goes";
    // The second request for a was answered from disk.
    EXPECT_EQ(server.hits("/a"), 1);
}

TEST_F(CacheTest, EvictRemovesTheFileAndIgnoresUnknownItems)
{
    server.serve("/a.png", {200, "AAAA"});
    ItemImageCacheManager cache(config("itemImageCache", 100), nullptr, &time);
    // There is nothing to assert: the call has only to complete without throwing.
    QCoro::waitFor(cache.evict(99)); // never cached
    QCoro::waitFor(cache.preWarm({{1, server.url("/a.png")}}));
    // The path is taken now because the cache no longer gives it out after the eviction.
    const QString file = *QCoro::waitFor(cache.store().getFileFromCache("item_1"));

    QCoro::waitFor(cache.evict(1));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(QCoro::waitFor(cache.store().getFileFromCache("item_1")).has_value());
    EXPECT_EQ(cache.store().size(), 0);
}

TEST_F(CacheTest, StoredObjectsSurviveARestart)
{
    server.serve("/logo.png", {200, "LOGO"});
    {
        // The inner block destroys this cache, so the one built next has only the folder on disk
        // to learn from.
        TenantLogoCacheManager cache(config("tenantLogoCache", 50), nullptr, &time);
        QCoro::waitFor(cache.preWarm(server.url("/logo.png")));
    }
    TenantLogoCacheManager again(config("tenantLogoCache", 50), nullptr, &time);
    QCoro::waitFor(again.preWarm(server.url("/logo.png")));
    const auto file = QCoro::waitFor(again.getFile(server.url("/logo.png")));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(readAll(*file), "LOGO");
    // One hit across both caches shows that the second never downloaded the logo.
    EXPECT_EQ(server.hits("/logo.png"), 1);
    EXPECT_TRUE(file->startsWith(QDir(root.path()).filePath("tenantLogoCache")));
}

TEST_F(CacheTest, LogoWarmUpWithoutAnAddressDoesNothing)
{
    TenantLogoCacheManager cache(config("tenantLogoCache", 50), nullptr, &time);
    QCoro::waitFor(cache.preWarm(std::nullopt));
    QCoro::waitFor(cache.preWarm(QString()));
    // An address that can't be reached is passed over quietly too: warming up completes and stores
    // nothing.
    QCoro::waitFor(cache.preWarm(LoopbackHttp::closedPortUrl("/logo.png")));
    EXPECT_EQ(cache.store().size(), 0);
    EXPECT_FALSE(QCoro::waitFor(cache.getFile(LoopbackHttp::closedPortUrl("/logo.png"))).has_value());
}
