/*
 * Exercises the registry that maps a type to a lazy singleton, a factory or a ready instance. Each
 * test makes its own locator, registers Counter or Unregistered, and judges the result by pointer
 * identity, the construction count or the text of the thrown logic_error. Registration must come
 * before get, and a type can be registered once, after which a replacement goes through
 * overrideForTest.
 */
#include "core/di/service_locator.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace tavrin;

namespace {
// The count is shared by every test in the process, so a test that reads it sets it to 0 first.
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
    // Both temporary pointers live until the comparison ends, so the second object cannot reuse
    // the address of the first.
    EXPECT_NE(loc.get<Counter>(), loc.get<Counter>());
}

TEST(ServiceLocator, UnregisteredTypeNamesTheType)
{
    ServiceLocator loc;
    try {
        (void)loc.get<Unregistered>();
        // Reached when get returns normally; without it a lookup that throws nothing would pass.
        FAIL() << "expected a programming error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Unregistered"), std::string::npos) << e.what();
    }
}

TEST(ServiceLocator, ASecondRegistrationOfATypeIsAnErrorThatNamesIt)
{
    using Register = std::function<void(ServiceLocator&)>;
    // Three ways to register give nine ordered pairs, including each way after itself.
    const std::vector<std::pair<const char*, Register>> ways{
        {"lazy", [](ServiceLocator& l) { l.registerLazySingleton<Counter>([](ServiceLocator&) { return std::make_shared<Counter>(); }); }},
        {"factory", [](ServiceLocator& l) { l.registerFactory<Counter>([](ServiceLocator&) { return std::make_shared<Counter>(); }); }},
        {"instance", [](ServiceLocator& l) { l.registerSingleton<Counter>(std::make_shared<Counter>()); }},
    };
    for (const auto& [firstName, first] : ways) {
        for (const auto& [secondName, second] : ways) {
            SCOPED_TRACE(std::string(firstName) + " then " + secondName);
            ServiceLocator loc;
            first(loc);
            const auto kept = loc.get<Counter>();
            try {
                second(loc);
                // ADD_FAILURE records the failure without leaving the function, so the remaining
                // pairs still run.
                ADD_FAILURE() << "a second registration must throw";
            } catch (const std::logic_error& e) {
                EXPECT_NE(std::string(e.what()).find("Counter"), std::string::npos) << e.what();
            }
            // A factory builds anew on each get, so comparing with kept would fail even with the
            // first row intact.
            if (std::string(firstName) != "factory") {
                EXPECT_EQ(loc.get<Counter>(), kept) << "the first registration stays";
            }
        }
    }
}

TEST(ServiceLocator, ATestOverrideReplacesARow)
{
    ServiceLocator loc;
    loc.registerLazySingleton<Counter>([](ServiceLocator&) { return std::make_shared<Counter>(); });
    const auto replacement = std::make_shared<Counter>();
    loc.overrideForTest<Counter>(replacement);
    EXPECT_EQ(loc.get<Counter>(), replacement);
    // The second override turns the same row from a fixed instance into a factory. The row count
    // below stays at one, which shows that overriding replaces and does not append.
    loc.overrideForTest<Counter>([](ServiceLocator&) { return std::make_shared<Counter>(); }, ServiceLocator::Kind::Factory);
    EXPECT_NE(loc.get<Counter>(), loc.get<Counter>());
    EXPECT_EQ(loc.rows().size(), 1u);
}

TEST(ServiceLocator, ListsWhatItHoldsAndResolvesEachRow)
{
    ServiceLocator loc;
    Counter::built = 0;
    loc.registerLazySingleton<Counter>([](ServiceLocator&) { return std::make_shared<Counter>(); });
    loc.registerSingleton<Unregistered>(std::make_shared<Unregistered>());
    const auto rows = loc.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].typeName.contains(QStringLiteral("Counter"))) << rows[0].typeName.toStdString();
    EXPECT_EQ(rows[0].kind, ServiceLocator::Kind::Lazy);
    EXPECT_TRUE(rows[1].typeName.contains(QStringLiteral("Unregistered"))) << rows[1].typeName.toStdString();
    EXPECT_EQ(rows[1].kind, ServiceLocator::Kind::Instance);
    EXPECT_EQ(Counter::built, 0); // listing builds nothing
    // resolve works on the runtime type and gives an untyped pointer, hence the cast. Whichever
    // side runs first builds the Counter and the other gets the same one, so the count ends at 1.
    EXPECT_EQ(loc.resolve(rows[0].type), std::static_pointer_cast<void>(loc.get<Counter>()));
    EXPECT_EQ(Counter::built, 1);
}
