/*
 * Holds the route table to its promises: a distinct full path for each route, flags only on the
 * listed routes, and a lookup that leads from a location back to its route. Nested paths start
 * with those of their parents, so two routes may end alike and still differ. The last test covers
 * the functions that read typed arguments and query values from a RouterState, and what they
 * return when the value is missing or of another type.
 */
#include "core/routing/app_route.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tavrin;

TEST(AppRoute, TableHasOneDistinctPathPerRoute)
{
    QSet<QString> paths;
    for (AppRoute r : allAppRoutes()) {
        paths.insert(resolvePath(r));
        EXPECT_EQ(appRouteForLocation(resolvePath(r)), r) << toString(r).toStdString();
    }
    // A set drops duplicates, so two routes with one path would leave it smaller than the route
    // count.
    EXPECT_EQ(paths.size(), kAppRouteCount);
}

TEST(AppRoute, PathsOfNestedRoutes)
{
    // taskDetails and customersPage both end in customers-page; only the parent tells them apart,
    // which is why lookups need the whole path.
    const std::pair<AppRoute, const char*> cases[] = {
        {AppRoute::splash, "/splash"},
        {AppRoute::logIn, "/login"},
        {AppRoute::deviceSetup, "/setup"},
        {AppRoute::adminPanel, "/admin"},
        {AppRoute::inventoryAddScanner, "/landing/inventory/add-product/add-scanner"},
        {AppRoute::taskDetails, "/landing/tasks-landing/customers-page"},
        {AppRoute::customersPage, "/landing/pos-landing/customers-page"},
        {AppRoute::ordersDeliveryWalletTransfer, "/landing/orders-delivery/wallet/wallet-transfer"},
        {AppRoute::designSystem, "/landing/design-system"},
    };
    for (auto [route, path] : cases)
        EXPECT_EQ(resolvePath(route), path) << toString(route).toStdString();
    EXPECT_EQ(goRoutePath(AppRoute::landing), "/landing");
    // A nested route gives only its own segment, without a slash, while landing, at the top level,
    // gives a full path.
    EXPECT_EQ(goRoutePath(AppRoute::attendance), "attendance");
    EXPECT_EQ(toString(AppRoute::posOrderDetails), "AppRoute.posOrderDetails");
    // The chain runs from the outermost parent down to the route itself.
    EXPECT_EQ(routeChain(AppRoute::inventoryAddScanner),
              (QList<AppRoute>{AppRoute::landing, AppRoute::inventory, AppRoute::inventoryAddProduct,
                               AppRoute::inventoryAddScanner}));
}

// Compares every route in both directions, so a flag added to or removed from any route fails here
// until the lists are changed too.
TEST(AppRoute, FlagsAreOnlyWhereTheTableSetsThem)
{
    for (AppRoute r : allAppRoutes()) {
        EXPECT_EQ(isPublic(r), r == AppRoute::logIn || r == AppRoute::resetPassword) << toString(r).toStdString();
        // Only three routes are exempt; splash and log-in count as needing a mode.
        EXPECT_EQ(requiresMode(r),
                  r != AppRoute::resetPassword && r != AppRoute::modeChoice && r != AppRoute::deviceSetup)
            << toString(r).toStdString();
        EXPECT_EQ(bouncesToLandingWhenReady(r), r == AppRoute::splash || r == AppRoute::logIn
                                                    || r == AppRoute::resetPassword || r == AppRoute::modeChoice);
    }
}

TEST(AppRoute, LocationLookup)
{
    EXPECT_EQ(appRouteForLocation("/landing/pos-landing/pos-order-details?id=42"), AppRoute::posOrderDetails);
    EXPECT_EQ(appRouteForLocation("/landing/tasks-landing/customers-page"), AppRoute::taskDetails);
    EXPECT_EQ(appRouteForLocation("/landing/elsewhere"), std::nullopt);
    EXPECT_EQ(appRouteForLocation("/Landing"), std::nullopt); // case-sensitive
    // A trailing slash is not trimmed, so this is an unknown location.
    EXPECT_EQ(appRouteForLocation("/landing/"), std::nullopt);
}

TEST(RouterState, ArgumentsAreReadByExactType)
{
    // The setup step is kept within 0 to 3: 2 passes through, 9 becomes 3 and -4 becomes 0.
    RouterState s;
    s.extra = 2;
    EXPECT_EQ(deviceSetupStep(s), 2);
    s.extra = 9;
    EXPECT_EQ(deviceSetupStep(s), 3);
    s.extra = -4;
    EXPECT_EQ(deviceSetupStep(s), 0);
    s.extra = QStringLiteral("2");
    EXPECT_EQ(deviceSetupStep(s), 0); // wrong type counts as absent
    EXPECT_FALSE(deliveryScanFlag(s));
    s.extra = true;
    EXPECT_TRUE(deliveryScanFlag(s));
    // The argument is the bool true at this point, and it is not converted to the number 1.
    EXPECT_EQ(s.extraAs<int>(), std::nullopt);

    int calls = 0;
    // Wrapped in std::function by hand, because a bare lambda has a type of its own and would not
    // match the exact type being read.
    s.extra = std::function<void()>([&] { ++calls; });
    cameraScannerBackAction(s)();
    EXPECT_EQ(calls, 1);
    s.extra = 5;
    cameraScannerBackAction(s)(); // a no-op, not a crash
    EXPECT_EQ(calls, 1);

    RouterState q;
    q.query = QUrlQuery("id=42");
    EXPECT_EQ(orderIdFromQuery(q), 42);
    q.query = QUrlQuery("id=abc");
    // Text that is not a number and a missing id both give an empty result, not 0.
    EXPECT_EQ(orderIdFromQuery(q), std::nullopt);
    q.query = QUrlQuery("");
    EXPECT_EQ(orderIdFromQuery(q), std::nullopt);
}
