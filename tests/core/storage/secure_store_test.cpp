/*
 * Runs one script of reads, writes and removals against three SecureStore implementations, then
 * tests what is special to each. Results have two layers: the outer one carries a refusal, the
 * inner optional is empty for an absent key. TimedSecureStore wraps another store, refuses a call
 * that stays unanswered too long, and refuses further calls until the late answer arrives.
 */
#include "core/storage/secure_store.h"
#include "support/fake_time.h"
#include "support/start_task.h"

#include <QUuid>
#include <gtest/gtest.h>

using namespace tavrin;

namespace {
// The key must be absent at the start, and the script removes it again at the end. A failed ASSERT
// leaves only this function, not the calling test.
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
    // A stored false must come back as a value, distinct from the empty optional that means no
    // usable bool.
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
    // The key is gone by now, so without this the read would succeed with an empty optional.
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
    // A random key keeps the run clear of entries that other runs put in the same keyring.
    const QString key = QStringLiteral("test.") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto probe = QCoro::waitFor(store.read(key));
    // With CI set, a missing service fails the test and does not skip it.
    if (!probe && qEnvironmentVariableIsEmpty("CI"))
        GTEST_SKIP() << "no Secret Service here: " << probe.error().toStdString();
    ASSERT_TRUE(probe.has_value()) << probe.error().toStdString();
    exerciseStore(store, key);
}

TEST(TimedSecureStore, AnAnsweringKeyringPassesThroughWithoutATimer)
{
    auto time = std::make_shared<tavrin::testing::FakeTime>();
    auto keyring = std::make_shared<InMemorySecureStore>();
    TimedSecureStore store(keyring, time);
    exerciseStore(store, QStringLiteral("session.token"));
    EXPECT_EQ(time->activeTimers(), 0);
    keyring->failWith(QStringLiteral("locked"));
    const auto refused = QCoro::waitFor(store.read(QStringLiteral("session.token")));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), QStringLiteral("locked")) << "the keyring's own refusal stays what it said";
}

TEST(TimedSecureStore, AKeyringThatDoesNotAnswerInTimeRefusesAndLaterCallsDoNotWaitAgain)
{
    using tavrin::testing::startTask;
    auto time = std::make_shared<tavrin::testing::FakeTime>();
    auto keyring = std::make_shared<InMemorySecureStore>();
    TimedSecureStore store(keyring, time);
    keyring->hold();

    // Started without waiting, because the call can end only when the test itself moves the clock.
    const auto written = startTask(store.write(QStringLiteral("session.token"), QStringLiteral("T-1")));
    // One millisecond short of the limit the call is still pending; the next one reaches the limit
    // and ends it.
    time->advance(TimedSecureStore::kTimeoutMs - 1);
    EXPECT_FALSE(written->has_value());
    time->advance(1);
    ASSERT_TRUE(written->has_value());
    ASSERT_FALSE(**written);
    EXPECT_EQ((*written)->error(), TimedSecureStore::kNoAnswer);
    EXPECT_EQ(time->activeTimers(), 0);

    // While that call is still out, every call is refused at once and none is added to the queue.
    const auto read = startTask(store.read(QStringLiteral("session.token")));
    const auto removed = startTask(store.remove(QStringLiteral("session.token")));
    ASSERT_TRUE(read->has_value() && removed->has_value());
    EXPECT_EQ((*read)->error(), TimedSecureStore::kNoAnswer);
    EXPECT_EQ((*removed)->error(), TimedSecureStore::kNoAnswer);
    // The one waiting call is the write; the read and the removal never reached the keyring.
    EXPECT_EQ(keyring->waitingCalls(), 1);
    EXPECT_EQ(time->activeTimers(), 0);

    // Unlocked: the late answer comes back, and the keyring is asked again.
    keyring->release();
    const auto again = QCoro::waitFor(store.read(QStringLiteral("session.token")));
    ASSERT_TRUE(again.has_value()) << again.error().toStdString();
    // The write was refused to its caller but still went through on release, so a time-out does
    // not mean that nothing was stored.
    EXPECT_EQ(*again, std::optional<QString>(QStringLiteral("T-1")));
}
