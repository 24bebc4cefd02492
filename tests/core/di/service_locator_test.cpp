#include "core/di/service_locator.h"

#include <gtest/gtest.h>

using namespace tavrin;

namespace {
struct Counter {
    static inline int built = 0;
    Counter() { ++built; }
};
struct Unregistered {};
} // namespace

TEST(ServiceLocator, LazySingletonIsBuiltOnceOnFirstUse)
{
    ServiceLocator loc;
    Counter::built = 0;
    loc.registerLazySingleton<Counter>([](ServiceLocator&) { return std::make_shared<Counter>(); });
    EXPECT_EQ(Counter::built, 0);
    auto a = loc.get<Counter>();
    auto b = loc.get<Counter>();
    EXPECT_EQ(a, b);
    EXPECT_EQ(Counter::built, 1);
}

TEST(ServiceLocator, FactoryBuildsPerCall)
{
    ServiceLocator loc;
    loc.registerFactory<Counter>([](ServiceLocator&) { return std::make_shared<Counter>(); });
    EXPECT_NE(loc.get<Counter>(), loc.get<Counter>());
}

TEST(ServiceLocator, UnregisteredTypeNamesTheType)
{
    ServiceLocator loc;
    try {
        (void)loc.get<Unregistered>();
        FAIL() << "expected a programming error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Unregistered"), std::string::npos) << e.what();
    }
}
