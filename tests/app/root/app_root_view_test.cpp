#include "app/root/app_root_view.h"
#include "core/l10n/localization.h"
#include "core/routing/navigation_service.h"
#include "core/routing/navigator.h"
#include "core/routing/page_transition.h"
#include "support/test_dirs.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

using namespace tavrin;

namespace {
struct Counter {
    int n = 0;
};
struct Closable {
    bool* closed;
    void close() { *closed = true; }
};
} // namespace

TEST(AppRootView, ArabicTurnsTheWholeWindowRightToLeft)
{
    PageTransitionOverlay::setAnimationsEnabled(false);
    ServiceLocator locator;
    AppRootView root(locator, nullptr);
    EXPECT_EQ(NavigationService::rootNavigator(), root.navigator());
    root.applyLocale(QLocale(QLocale::Arabic));
    EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(root.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(root.navigator()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(root.font().families().value(0), "Almarai");
    root.applyLocale(QLocale(QLocale::French)); // unsupported: English
    EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(root.font().families(), (QStringList{"Poppins", "Almarai"}));
}

TEST(AppProviders, FactoryContainersHaveOneInstanceUnderTheRoot)
{
    ServiceLocator locator;
    int built = 0;
    locator.registerFactory<Counter>([&](ServiceLocator&) {
        ++built;
        return std::make_shared<Counter>();
    });
    AppProviders providers(locator);
    EXPECT_FALSE(providers.has<Counter>());
    auto a = providers.read<Counter>();
    auto b = providers.read<Counter>();
    EXPECT_EQ(a, b);
    EXPECT_EQ(built, 1);
    EXPECT_NE(locator.get<Counter>(), a); // the locator itself still builds anew
}

TEST(AppRootView, FirstRouteInEnglishAndArabic)
{
    PageTransitionOverlay::setAnimationsEnabled(false);
    ServiceLocator locator;
    for (const auto& [locale, file] : {std::pair{QLocale(QLocale::English), "root_first_route_en.png"},
                                       std::pair{QLocale(QLocale::Arabic), "root_first_route_ar.png"}}) {
        AppRootView root(locator, nullptr);
        root.applyLocale(locale);
        root.resize(1280, 800);
        root.start();
        root.show();
        QApplication::processEvents();
        EXPECT_EQ(root.navigator()->currentLocation(), "/splash");
        ASSERT_TRUE(root.grab().save(tavrin::testing::artifactPath(file)));
    }
    Localization::instance().setActiveLocale(QLocale(QLocale::English));
}

TEST(AppProviders, ClosesTheContainersItCreated)
{
    ServiceLocator locator;
    bool created = false;
    bool handedIn = false;
    locator.registerFactory<Closable>([&](ServiceLocator&) { return std::make_shared<Closable>(Closable{&created}); });
    {
        AppProviders providers(locator);
        (void)providers.read<Closable>();
        EXPECT_FALSE(created);
    }
    EXPECT_TRUE(created);
    {
        AppProviders providers(locator);
        providers.provide(std::make_shared<Closable>(Closable{&handedIn}));
        (void)providers.read<Closable>();
    }
    EXPECT_FALSE(handedIn);
}
