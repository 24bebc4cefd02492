/*
 * Runs the credentials cache repository on an in-memory secure store, with QCoro::waitFor driving
 * each coroutine to its end. The repository shares the store with the test, so a test can plant
 * raw text before the repository reads it, or look at the exact text the repository left behind.
 * The cases cover entries that cannot be used, the normal round of store, load and clear, and a
 * store that refuses access.
 */
#include "core/storage/secure_store.h"
#include "features/authenticate/data/repositories/auth_cache_repository_impl.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::authenticate;

namespace {
const QString kKey = QString::fromLatin1(kAuthCacheKey);
}

TEST(AuthCacheRepository, MalformedEntriesReadAsNothingAndStay)
{
    struct Case {
        const char* stored;
        // True when load() must return an error; false when it must succeed with an empty
        // optional.
        bool storageFailure;
    };
    // The first four rows are valid JSON of the wrong shape: a type name in the wrong case, an
    // array, a numeric identifier and an absent type. They count as no credentials. The last row
    // does not parse at all, and that is reported as a storage failure.
    const std::vector<Case> cases = {
        {R"({"identifier":"0501","type":"Phone","password":"pw"})", false},
        {R"(["identifier","type","password"])", false},
        {R"({"identifier":5,"type":"phone","password":"pw"})", false},
        {R"({"identifier":"0501","password":"pw"})", false},
        {"not json at all", true},
    };
    for (const auto& c : cases) {
        auto store = std::make_shared<InMemorySecureStore>();
        ASSERT_TRUE(QCoro::waitFor(store->write(kKey, QString::fromUtf8(c.stored))));
        AuthCacheRepositoryImpl repo(store);
        // has() answers for the presence of the entry, not for its content, so it is true even
        // where load() yields nothing.
        EXPECT_TRUE(QCoro::waitFor(repo.has())) << c.stored;
        const auto r = QCoro::waitFor(repo.load());
        if (c.storageFailure) {
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error().exception.message().en, QStringLiteral("Secure storage unavailable"));
            EXPECT_EQ(r.error().exception.kind(), RestClientException::Kind::Client);
        } else {
            ASSERT_TRUE(r) << c.stored;
            EXPECT_FALSE(r->has_value()) << c.stored;
        }
        EXPECT_TRUE(store->contents().contains(kKey)); // not deleted
    }
}

TEST(AuthCacheRepository, StoreReplacesAndClearRemoves)
{
    auto store = std::make_shared<InMemorySecureStore>();
    AuthCacheRepositoryImpl repo(store);
    EXPECT_FALSE(QCoro::waitFor(repo.has()));
    ASSERT_TRUE(QCoro::waitFor(repo.store({QStringLiteral("a@b.co"), IdentifierType::email, QStringLiteral("one")})));
    ASSERT_TRUE(QCoro::waitFor(repo.store({QStringLiteral("0501"), IdentifierType::phone, QStringLiteral("two")})));
    const auto r = QCoro::waitFor(repo.load());
    ASSERT_TRUE(r && r->has_value());
    EXPECT_EQ(**r, (CachedCredentials{QStringLiteral("0501"), IdentifierType::phone, QStringLiteral("two")}));
    // The text is compared exactly. QJsonObject keeps its keys sorted, so password comes before
    // type whatever order they were inserted in.
    EXPECT_EQ(store->contents().value(kKey), QStringLiteral(R"({"identifier":"0501","password":"two","type":"phone"})"));
    ASSERT_TRUE(QCoro::waitFor(repo.clear()));
    EXPECT_FALSE(QCoro::waitFor(repo.has()));
}

TEST(AuthCacheRepository, StoreErrorsBecomeTheStorageFailure)
{
    auto store = std::make_shared<InMemorySecureStore>();
    AuthCacheRepositoryImpl repo(store);
    store->failWith(QStringLiteral("keyring locked"));
    // has() gives a plain bool with no room for an error, so a locked store reads as no entry.
    EXPECT_FALSE(QCoro::waitFor(repo.has())); // never fails
    const auto w = QCoro::waitFor(repo.store({QStringLiteral("a"), IdentifierType::email, QStringLiteral("b")}));
    ASSERT_FALSE(w);
    EXPECT_EQ(w.error().exception.error(), (QJsonObject{{"cause", "keyring locked"}}));
    EXPECT_EQ(w.error().exception.message().ar, QStringLiteral("تعذر الوصول إلى التخزين الآمن"));
    EXPECT_FALSE(QCoro::waitFor(repo.load()));
    EXPECT_FALSE(QCoro::waitFor(repo.clear()));
}
