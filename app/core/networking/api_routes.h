#pragma once

#include <QHash>
#include <QString>

namespace tavrin::net {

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

// The REST route of each key. The values are deployment configuration, installed once at start
// from the build-time configuration; a key that was not configured reads as the empty text.
class ApiRoutes {
public:
    static void install(const QHash<QString, QString>& values);
    [[nodiscard]] static QString value(const QString& key);
    [[nodiscard]] static QStringList keys();

#define TAVRIN_API_ROUTE_GETTER(name) \
    [[nodiscard]] static QString name() { return value(QStringLiteral(#name)); }
    TAVRIN_API_ROUTE_KEYS(TAVRIN_API_ROUTE_GETTER)
#undef TAVRIN_API_ROUTE_GETTER
};

} // namespace tavrin::net
