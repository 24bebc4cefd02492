#pragma once

#include <QPointer>
#include <QString>
#include <QUrlQuery>

#include <any>
#include <array>
#include <functional>
#include <optional>

class QWidget;

namespace tavrin {

// Every screen is reached through one of these values, never through a literal path. The
// declaration order matters: a path maps back to the first route whose path it is.
enum class AppRoute {
    splash,
    logIn,
    resetPassword,
    modeChoice,
    deviceSetup,
    landing,
    attendance,
    employeeManagement,
    orders,
    inventory,
    inventoryAddProduct,
    inventoryAddScanner,
    inventoryScanner,
    layoutShowcase,
    posLanding,
    customersPage,
    posOrderHistory,
    posOrderDetails,
    posCameraScanner,
    adminPanel,
    tasksLanding,
    taskDetails,
    employeeScanner,
    ordersDelivery,
    ordersDeliveryScan,
    ordersDeliveryDetails,
    ordersDeliveryOnSite,
    ordersDeliverySubOrderAssign,
    ordersDeliveryWallet,
    ordersDeliveryWalletTransfer,
    designSystem,
    ordersMobileDetail,
};
inline constexpr int kAppRouteCount = 32;

struct RouteMeta {
    const char* segment;
    std::optional<AppRoute> parent;
    bool isPublic;
    bool requiresMode;
};

[[nodiscard]] const RouteMeta& routeMeta(AppRoute route);
[[nodiscard]] std::array<AppRoute, kAppRouteCount> allAppRoutes();
[[nodiscard]] QString toString(AppRoute route); // "AppRoute.landing"
[[nodiscard]] QString routeName(AppRoute route); // "landing"
[[nodiscard]] QString segment(AppRoute route);
[[nodiscard]] bool isPublic(AppRoute route);
[[nodiscard]] bool requiresMode(AppRoute route);
// The absolute path: the segments of the route's chain of parents joined with "/".
[[nodiscard]] QString resolvePath(AppRoute route);
// The path the router registers: "/segment" at the top level, the bare segment when nested.
[[nodiscard]] QString goRoutePath(AppRoute route);
// The route and its parents, outermost first.
[[nodiscard]] QList<AppRoute> routeChain(AppRoute route);
// True for splash, logIn, resetPassword and modeChoice.
[[nodiscard]] bool bouncesToLandingWhenReady(AppRoute route);
// The route of a location's path (a query is ignored), the first match in declaration order.
[[nodiscard]] std::optional<AppRoute> appRouteForLocation(const QString& location);

// What a page is handed: the location it was opened at and the navigation argument.
struct RouterState {
    QString uri;             // the full location, query included
    QString matchedLocation; // the path without query
    QUrlQuery query;
    std::any extra;
    // While the stack is built again (another language or look), the page this build replaces,
    // still standing: a page may take over what it held. None on a first build.
    QPointer<QWidget> replacing;

    [[nodiscard]] std::optional<AppRoute> appRoute() const { return appRouteForLocation(matchedLocation); }
    // The argument when it is exactly of type T, else none.
    template <class T>
    [[nodiscard]] std::optional<T> extraAs() const
    {
        if (const T* v = std::any_cast<T>(&extra))
            return *v;
        return std::nullopt;
    }
};

// What pages of plain-typed arguments read from their state.
// deviceSetup: the wizard's opening step, clamped to 0..3 (0 when none).
[[nodiscard]] int deviceSetupStep(const RouterState& state);
// posOrderDetails: the order id from the query's "id" when it is an integer (the page checks
// an entity argument first).
[[nodiscard]] std::optional<qint64> orderIdFromQuery(const RouterState& state);
// ordersDeliveryScan: the boolean argument, else false.
[[nodiscard]] bool deliveryScanFlag(const RouterState& state);
// posCameraScanner: the back action handed along, else one that does nothing.
[[nodiscard]] std::function<void()> cameraScannerBackAction(const RouterState& state);

} // namespace tavrin
