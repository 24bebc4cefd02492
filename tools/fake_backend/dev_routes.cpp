/*
 * Assembles the local backend: installs each area's routes, gathers their states in one DevState,
 * and adds a health check and a trigger route that changes the demo from outside. The session
 * comes first because several areas need it, and orders come before delivery, which is given their
 * state. The trigger route holds a copy of DevState that points at the same area states, so a
 * trigger works on the day the caller also holds. Each trigger request is handled by the first
 * part it names, or as a raw event when it names none.
 */
#include "dev_routes.h"
#include "delivery_dev_routes.h"
#include "employee_scanner_dev_routes.h"
#include "inventory_dev_routes.h"
#include "attendance_dev_routes.h"
#include "landing_dev_routes.h"
#include "notifications_dev_routes.h"
#include "orders_dev_routes.h"
#include "session_dev_routes.h"
#include "sync_dev_routes.h"
#include "tasks_dev_routes.h"
#include "tickets_dev_routes.h"

#include <QJsonDocument>

using tavrin::testing::FakeResponse;
using tavrin::testing::RecordedRequest;

// The trigger route keeps a reference to `pusher`, which must therefore outlive the routes. The
// returned DevState is what startDay later loads into and saves from.
DevState installDevRoutes(tavrin::testing::FakeBackend& backend, tavrin::testing::FakePusherServer& pusher)
{
    DevState state;
    // Dereferenced by the calls below, so it must be set before them.
    state.session = installSessionDevRoutes(backend);
    const SyncDevState sync = installSyncDevRoutes(backend);
    state.gateway = sync.gateway;
    state.pos = sync.pos;
    installLandingDevRoutes(backend);
    state.orders = installOrdersDevRoutes(backend);
    // Needs state.orders filled, as the on-site takeover runs through the orders' assignment
    // route. The raw pointer does not keep the orders state alive; DevState and its copies do.
    state.delivery = installDeliveryDevRoutes(backend, state.orders.get());
    // Edits the permissions already in the session, so it has to follow the session's own setup.
    allowDemoOrderDelivery(*state.session);
    state.tasks = installTasksDevRoutes(backend, *state.session);
    // The host is the tenant name and the session's suffix joined by a dot, the same form the
    // trigger route builds for file links.
    state.scanner = installEmployeeScannerDevRoutes(backend, QStringLiteral("demo.") + state.session->tenantHostSuffix);
    state.notifications = installNotificationsDevRoutes(backend, state.session);
    state.inventory = installInventoryDevRoutes(backend, *state.session);
    state.attendance = installAttendanceDevRoutes(backend, *state.session);
    state.tickets = installTicketsDevRoutes(backend);
    allowDemoTickets(*state.session);
    backend.route("GET", QStringLiteral("/health"),
                  [](const RecordedRequest&) { return FakeResponse::json(QJsonObject{{QStringLiteral("ok"), true}}); });

    // Pushes a realtime event to the subscribers of a channel:
    // {"channel": ..., "event": ..., "data": <text or object>}, or a live change of the demo
    // orders: {"orders": {...}} (see triggerOrderChange), or of the demo driver's day:
    // {"delivery": {...}} (see triggerDeliveryChange), of the demo tasks: {"tasks": {...}}
    // (see triggerTaskChange), a new notification for the demo user:
    // {"notifications": {"kind": "option"}} (see triggerNotification), a stock quantity of the demo
    // inventory: {"inventory": {...}} (see triggerInventoryChange), or an employee of the demo
    // arriving or leaving now: {"attendance": {"user_id": 12, "action": "check_in" | "check_out"}}.
    backend.route("POST", QStringLiteral("/_dev/trigger"), [&pusher, state](const RecordedRequest& r) {
        // The parts are tried in a fixed order and the first one present as an object answers
        // alone: a body with both "delivery" and "orders" moves only the delivery. A part that is
        // not an object is passed over, and with no part left the body is taken as a raw event.
        const QJsonObject o = r.json();
        if (o.value(QLatin1String("delivery")).isObject()) {
            const DeliveryTriggerResult result = triggerDeliveryChange(*state.delivery, pusher, o.value(QLatin1String("delivery")).toObject());
            // A refused trigger answers 422 with the reason; the parts below follow the same
            // pattern.
            if (result.error)
                return FakeResponse::json(QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), *result.error}}, 422);
            return FakeResponse::json(result.answer);
        }
        if (o.value(QLatin1String("orders")).isObject()) {
            const QJsonObject orders = o.value(QLatin1String("orders")).toObject();
            // File links in the frame point at the tenant's host, as the app's own requests see it.
            const QString tenant = orders.value(QLatin1String("tenant")).toString(QStringLiteral("demo"));
            // The suffix is read from the session on each request, so a later change to it shows
            // in the next frame's links.
            const QString host = QStringLiteral("https://%1.%2").arg(tenant, state.session->tenantHostSuffix);
            const OrdersTriggerResult result = triggerOrderChange(*state.orders, pusher, orders, host);
            if (result.error)
                return FakeResponse::json(QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), *result.error}}, 422);
            return FakeResponse::json(result.answer);
        }
        if (o.value(QLatin1String("tasks")).isObject()) {
            const QJsonObject tasks = o.value(QLatin1String("tasks")).toObject();
            const QString tenant = tasks.value(QLatin1String("tenant")).toString(QStringLiteral("demo"));
            const QString host = QStringLiteral("https://%1.%2").arg(tenant, state.session->tenantHostSuffix);
            const TasksTriggerResult result = triggerTaskChange(*state.tasks, pusher, tasks, host);
            if (result.error)
                return FakeResponse::json(QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), *result.error}}, 422);
            return FakeResponse::json(result.answer);
        }
        if (o.value(QLatin1String("notifications")).isObject()) {
            const NotificationsTriggerResult result =
                triggerNotification(*state.notifications, pusher, o.value(QLatin1String("notifications")).toObject());
            if (result.error)
                return FakeResponse::json(QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), *result.error}}, 422);
            return FakeResponse::json(result.answer);
        }
        // Support's side of the demo tickets: {"tickets": {...}} (see triggerTicketChange).
        if (o.value(QLatin1String("tickets")).isObject()) {
            const TicketsTriggerResult result = triggerTicketChange(*state.tickets, pusher, o.value(QLatin1String("tickets")).toObject());
            if (result.error)
                return FakeResponse::json(QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), *result.error}}, 422);
            return FakeResponse::json(result.answer);
        }
        if (o.value(QLatin1String("inventory")).isObject()) {
            // The function gives back only an error text and is handed no pusher, so success is
            // answered with a plain ok. Attendance below works the same way.
            if (const auto error = triggerInventoryChange(*state.inventory, o.value(QLatin1String("inventory")).toObject()))
                return FakeResponse::json(QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), *error}}, 422);
            return FakeResponse::json(QJsonObject{{QStringLiteral("ok"), true}});
        }
        if (o.value(QLatin1String("attendance")).isObject()) {
            if (const auto error = triggerAttendanceChange(*state.attendance, o.value(QLatin1String("attendance")).toObject()))
                return FakeResponse::json(QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), *error}}, 422);
            return FakeResponse::json(QJsonObject{{QStringLiteral("ok"), true}});
        }
        // Event data travels as text. A string goes out as it is; an object is written as compact
        // JSON, so {"id": 5} becomes {"id":5}. Anything else, such as an array or a missing value,
        // goes out as {}.
        const QJsonValue data = o.value(QLatin1String("data"));
        const QString text = data.isString() ? data.toString()
                                             : QString::fromUtf8(QJsonDocument(data.toObject()).toJson(QJsonDocument::Compact));
        pusher.trigger(o.value(QLatin1String("channel")).toString(), o.value(QLatin1String("event")).toString(), text);
        return FakeResponse::json(QJsonObject{{QStringLiteral("ok"), true}});
    });
    return state;
}
