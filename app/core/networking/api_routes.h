#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace tavrin::net {

// Routes whose values the build-time configuration (Env) holds under the same key: the
// central sign-in routes, the sync gateway and the support and notification endpoints.
#define TAVRIN_ENV_ROUTE_KEYS(X)                                                                        \
    X(SSOLogin) X(request_password_reset) X(verify_otp) X(create_password) X(sign_out) X(posSyncPush)   \
    X(posSyncPull) X(ticket) X(employee_list) X(getNotifications) X(markAsRead) X(get_uploaded_files_urls)

// Routes whose values the REST route file holds.
#define TAVRIN_API_ROUTE_KEYS(X)                                                                        \
    X(user_permissions_v2) X(location_list) X(location_devices) X(check_device_name) X(set_location)    \
    X(device_name_change) X(location_orders) X(location_order_details) X(location_order_config)         \
    X(location_order_item_availability) X(location_sub_order_create) X(location_order_set_ready)        \
    X(location_sub_set_ready) X(location_order_complete) X(location_order_resend_otp)                   \
    X(location_order_return) X(location_drivers) X(location_driver_counts)                              \
    X(order_fullfillment_locations) X(location_sub_order_assign) X(driver_active_orders)                \
    X(driver_order_scan) X(driver_sub_pickup) X(driver_order_set_on_the_way) X(driver_order_complete)   \
    X(driver_order_resend_otp) X(driver_order_issue) X(driver_sub_upload_pod) X(driver_sub_order_assign) \
    X(location_order_mark_as_paid) X(driver_wallet) X(driver_wallet_collect) X(tasks_user_list)          \
    X(tasks_team_list) X(tasks_reporter_list) X(tasks_show) X(tasks_info) X(tasks_update)                \
    X(tasks_list_comments) X(tasks_add_comment) X(location_attendance_start) X(location_attendance_end) \
    X(employee_break_start) X(employee_break_end) X(employee_attendance_hist)                           \
    X(location_attendance_hist) X(manager_attendance_start) X(manager_attendance_end)                   \
    X(manager_break_start) X(manager_break_end) X(scanner_resolve) X(code_action_url) X(list_stock)     \
    X(list_items) X(stock_filter_lists) X(add_stock) X(version_update)

// Every REST route of the application, by key; a key that is not listed does not compile.
enum class ApiRoute {
#define TAVRIN_API_ROUTE_ENUM(name) name,
    TAVRIN_ENV_ROUTE_KEYS(TAVRIN_API_ROUTE_ENUM) TAVRIN_API_ROUTE_KEYS(TAVRIN_API_ROUTE_ENUM)
#undef TAVRIN_API_ROUTE_ENUM
};

// Where a deployment configures a route's value.
enum class RouteSource { env, routeFile };

struct ApiRouteKey {
    ApiRoute route;
    const char* name;
    RouteSource source;
};

// The one route table: every key with its configuration name and source, in declaration order.
[[nodiscard]] std::span<const ApiRouteKey> apiRouteKeys();
[[nodiscard]] QString routeName(ApiRoute route);
[[nodiscard]] std::optional<ApiRoute> routeNamed(const QString& name);

// The REST path of each route. The values are deployment configuration, installed once at start
// from the build-time configuration; a route that was not configured reads as the empty text.
class ApiRoutes {
public:
    static void install(const QHash<ApiRoute, QString>& values);
    [[nodiscard]] static QString path(ApiRoute route);
    [[nodiscard]] static QStringList keys();

#define TAVRIN_API_ROUTE_GETTER(name) \
    [[nodiscard]] static QString name() { return path(ApiRoute::name); }
    TAVRIN_ENV_ROUTE_KEYS(TAVRIN_API_ROUTE_GETTER) TAVRIN_API_ROUTE_KEYS(TAVRIN_API_ROUTE_GETTER)
#undef TAVRIN_API_ROUTE_GETTER
};

} // namespace tavrin::net
