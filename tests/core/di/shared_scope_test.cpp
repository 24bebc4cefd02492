/*
 * Checks that a scope caches what it reads from the locator, hands out that one instance until
 * end, and closes it then. Objects passed to provide are left open, since the scope did not create
 * them. A lease ties the end of the scope to a block.
 */
#include "core/di/shared_scope.h"

#include <gtest/gtest.h>

using namespace tavrin;

namespace {
struct Counter {
    int n = 0;
};
struct Closable {
    // Points at a counter in the test, so the number of closes stays readable after the object is
    // gone.
    int* closes;
    void close() { ++*closes; }
};
} // namespace

TEST(SharedScope, AFactoryRowHasOneInstanceInTheScopeUntilItEnds)
{
    ServiceLocator locator;
    int built = 0;
    locator.registerFactory<Counter>([&](ServiceLocator&) {
        ++built;
        return std::make_shared<Counter>();
    });
    SharedScope scope(locator);
    EXPECT_FALSE(scope.has<Counter>());
    auto a = scope.read<Counter>();
    EXPECT_EQ(scope.read<Counter>(), a);
    EXPECT_EQ(built, 1);
    EXPECT_NE(locator.get<Counter>(), a); // the locator itself still builds anew
    scope.end();
    EXPECT_FALSE(scope.has<Counter>());
    // The local a still owns the old object, so a new one cannot land at the same address and look
    // equal.
    EXPECT_NE(scope.read<Counter>(), a) << "the next root starts with a new one";
}

TEST(SharedScope, EndingClosesWhatItTookOnceAndNothingHandedIn)
{
    ServiceLocator locator;
    int taken = 0;
    int handedIn = 0;
    locator.registerFactory<Closable>([&](ServiceLocator&) { return std::make_shared<Closable>(Closable{&taken}); });
    SharedScope scope(locator);
    (void)scope.read<Closable>();
    (void)scope.read<Closable>();
    EXPECT_EQ(taken, 0);
    scope.end();
    // Ending twice must not close twice, so taken stays at 1.
    scope.end();
    EXPECT_EQ(taken, 1);
    scope.provide(std::make_shared<Closable>(Closable{&handedIn}));
    (void)scope.read<Closable>();
    scope.end();
    EXPECT_EQ(handedIn, 0);
}

TEST(SharedScope, ALeaseEndsTheScopeWhenItGoes)
{
    ServiceLocator locator;
    SharedScope::registerIn(locator);
    int closes = 0;
    locator.registerFactory<Closable>([&](ServiceLocator&) { return std::make_shared<Closable>(Closable{&closes}); });
    {
        SharedScopeLease lease(locator.get<SharedScope>());
        (void)lease->read<Closable>();
    }
    EXPECT_EQ(closes, 1);
    // The locator still returns a scope after the lease has gone, but it is empty.
    EXPECT_FALSE(locator.get<SharedScope>()->has<Closable>());
}
