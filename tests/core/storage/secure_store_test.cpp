#include "core/storage/secure_store.h"

#include <QUuid>
#include <gtest/gtest.h>

using namespace tavrin;

namespace {
void exerciseStore(SecureStore& store, const QString& key)
{
    auto absent = QCoro::waitFor(store.read(key));
    ASSERT_TRUE(absent.has_value()) << absent.error().toStdString();
    EXPECT_FALSE(absent->has_value());
    ASSERT_TRUE(QCoro::waitFor(store.write(key, QStringLiteral("TRUE"))));
    EXPECT_EQ(*QCoro::waitFor(store.read(key)), std::optional<QString>(QStringLiteral("TRUE")));
    // exact comparison: "TRUE" is not a bool
    EXPECT_EQ(*QCoro::waitFor(CacheManager::getBool(store, key)), std::optional<bool>{});
    ASSERT_TRUE(QCoro::waitFor(store.write(key, QStringLiteral("false"))));
    EXPECT_EQ(*QCoro::waitFor(CacheManager::getBool(store, key)), std::optional<bool>(false));
    EXPECT_TRUE(*QCoro::waitFor(CacheManager::containsKey(store, key)));
    ASSERT_TRUE(QCoro::waitFor(store.remove(key)));
    EXPECT_FALSE(*QCoro::waitFor(CacheManager::containsKey(store, key)));
    EXPECT_TRUE(QCoro::waitFor(store.remove(key))); // absent: still a success
}
} // namespace

TEST(SecureStore, InMemoryDouble)
{
    InMemorySecureStore store;
    exerciseStore(store, QStringLiteral("session.token"));
    store.failWith(QStringLiteral("locked"));
    const auto r = QCoro::waitFor(store.read(QStringLiteral("session.token")));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), QStringLiteral("locked"));
}

// Runs against the real Secret Service; the test command starts an unlocked keyring. Outside
// it (a developer's plain shell) the service may be missing, and the test says so.
TEST(SecureStore, KeychainRoundTrip)
{
    KeychainSecureStore store(QStringLiteral("sa.morvane.tavrin.tests"));
    const QString key = QStringLiteral("test.") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto probe = QCoro::waitFor(store.read(key));
    if (!probe && qEnvironmentVariableIsEmpty("CI"))
        GTEST_SKIP() << "no Secret Service here: " << probe.error().toStdString();
    ASSERT_TRUE(probe.has_value()) << probe.error().toStdString();
    exerciseStore(store, key);
}
