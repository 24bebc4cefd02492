/*
 * Holds the route table and derives names, paths and access flags from it. Paths are built by
 * following each route's parent up to the top level, and a location is turned back into a route by
 * comparing it with those built paths, so both directions rest on the same rows. The functions at
 * the end read a page's argument or query and fall back to a default when it is missing or of
 * another type.
 */
#include "core/routing/app_route.h"

#include <QUrl>

namespace tavrin {

namespace {

using R = AppRoute;

// `name` is the spelling of the enum value, while the path uses the segment in `meta`.
struct Row {
    const char* name;
    RouteMeta meta;
};

// segment, parent, public, requires a device mode
const std::array<Row, kAppRouteCount> kRoutes{{
    {"splash", {"splash", std::nullopt, false, true}},
    {"logIn", {"login", std::nullopt, true, true}},
    {"resetPassword", {"reset-password", std::nullopt, true, false}},
    {"modeChoice", {"mode-choice", std::nullopt, false, false}},
    {"deviceSetup", {"setup", std::nullopt, false, false}},
    {"landing", {"landing", std::nullopt, false, true}},
    {"attendance", {"attendance", R::landing, false, true}},
    {"employeeManagement", {"employee-management", R::landing, false, true}},
    {"orders", {"orders", R::landing, false, true}},
    {"inventory", {"inventory", R::landing, false, true}},
    {"inventoryAddProduct", {"add-product", R::inventory, false, true}},
    {"inventoryAddScanner", {"add-scanner", R::inventoryAddProduct, false, true}},
    {"inventoryScanner", {"scanner", R::inventory, false, true}},
    {"layoutShowcase", {"layout-showcase", R::landing, false, true}},
    {"posLanding", {"pos-landing", R::landing, false, true}},
    {"customersPage", {"customers-page", R::posLanding, false, true}},
    {"posOrderHistory", {"pos-order-history", R::posLanding, false, true}},
    {"posOrderDetails", {"pos-order-details", R::posLanding, false, true}},
    {"posCameraScanner", {"pos-camera-scanner", R::posLanding, false, true}},
    {"adminPanel", {"admin", std::nullopt, false, true}},
    {"tasksLanding", {"tasks-landing", R::landing, false, true}},
    {"taskDetails", {"customers-page", R::tasksLanding, false, true}},
    {"employeeScanner", {"employee-scanner", R::landing, false, true}},
    {"ordersDelivery", {"orders-delivery", R::landing, false, true}},
    {"ordersDeliveryScan", {"scan", R::ordersDelivery, false, true}},
    {"ordersDeliveryDetails", {"details", R::ordersDelivery, false, true}},
    {"ordersDeliveryOnSite", {"on-site", R::ordersDelivery, false, true}},
    {"ordersDeliverySubOrderAssign", {"sub-order-assign", R::ordersDelivery, false, true}},
    {"ordersDeliveryWallet", {"wallet", R::ordersDelivery, false, true}},
    {"ordersDeliveryWalletTransfer", {"wallet-transfer", R::ordersDeliveryWallet, false, true}},
    {"designSystem", {"design-system", R::landing, false, true}},
    {"ordersMobileDetail", {"order-details", R::orders, false, true}},
}};

// The enum value is the index, so the rows must stand in AppRoute's declaration order. The
// compiler does not notice swapped rows, and a missing one leaves a last row with null strings.
const Row& row(AppRoute r) { return kRoutes[static_cast<size_t>(r)]; }

} // namespace

const RouteMeta& routeMeta(AppRoute route) { return row(route).meta; }

std::array<AppRoute, kAppRouteCount> allAppRoutes()
{
    // Relies on the enum values running from 0 without gaps; a new route also needs a higher
    // kAppRouteCount.
    std::array<AppRoute, kAppRouteCount> all{};
    for (int i = 0; i < kAppRouteCount; ++i)
        all[size_t(i)] = static_cast<AppRoute>(i);
    return all;
}

QString toString(AppRoute route) { return QStringLiteral("AppRoute.") + routeName(route); }
QString routeName(AppRoute route) { return QLatin1String(row(route).name); }
QString segment(AppRoute route) { return QLatin1String(routeMeta(route).segment); }
bool isPublic(AppRoute route) { return routeMeta(route).isPublic; }
bool requiresMode(AppRoute route) { return routeMeta(route).requiresMode; }

QList<AppRoute> routeChain(AppRoute route)
{
    QList<AppRoute> chain;
    std::optional<AppRoute> r = route;
    // Ends at a route without a parent, so the parents in the table must never form a loop. For
    // inventoryAddScanner the chain is landing, inventory, inventoryAddProduct,
    // inventoryAddScanner.
    while (r) {
        chain.prepend(*r);
        r = routeMeta(*r).parent;
    }
    return chain;
}

QString resolvePath(AppRoute route)
{
    QStringList segments;
    for (AppRoute r : routeChain(route))
        segments << segment(r);
    // The chain of ordersDeliveryWallet gives "/landing/orders-delivery/wallet".
    return QLatin1Char('/') + segments.join(QLatin1Char('/'));
}

QString goRoutePath(AppRoute route)
{
    // landing gives "/landing", while inventoryScanner, nested under inventory, gives just
    // "scanner".
    return routeMeta(route).parent ? segment(route) : QLatin1Char('/') + segment(route);
}

bool bouncesToLandingWhenReady(AppRoute route)
{
    // deviceSetup is not among them, so a bound device may still open it.
    return route == R::splash || route == R::logIn || route == R::resetPassword || route == R::modeChoice;
}

std::optional<AppRoute> appRouteForLocation(const QString& location)
{
    // "/landing?tab=1#top" is cut to "/landing". The comparison below is exact, so a trailing
    // slash or other letter case finds no route.
    const QString path = location.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
    // customersPage and taskDetails share the segment "customers-page"; their different parents
    // keep the full paths apart.
    for (AppRoute r : allAppRoutes())
        if (resolvePath(r) == path)
            return r;
    return std::nullopt;
}

int deviceSetupStep(const RouterState& state)
{
    // Only an argument stored as int counts; a qint64 reads as none and gives step 0. A 7 becomes
    // 3 and a -1 becomes 0.
    const int step = state.extraAs<int>().value_or(0);
    return std::clamp(step, 0, 3);
}

std::optional<qint64> orderIdFromQuery(const RouterState& state)
{
    if (!state.query.hasQueryItem(QStringLiteral("id")))
        return std::nullopt;
    bool ok = false;
    const qint64 id = state.query.queryItemValue(QStringLiteral("id")).toLongLong(&ok);
    // Text such as "12a", an empty value or a number too large for 64 bits clears `ok` and gives
    // none; negative numbers pass.
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

bool deliveryScanFlag(const RouterState& state) { return state.extraAs<bool>().value_or(false); }

std::function<void()> cameraScannerBackAction(const RouterState& state)
{
    // The argument must be stored as std::function<void()>; a bare lambda has another type and is
    // not found. The second test rejects an empty function, which would throw when called, so the
    // result can always be called.
    if (auto cb = state.extraAs<std::function<void()>>(); cb && *cb)
        return *cb;
    return [] {};
}

} // namespace tavrin
