#include "dev_routes.h"
#include "landing_dev_routes.h"
#include "orders_dev_routes.h"
#include "session_dev_routes.h"
#include "sync_dev_routes.h"
#include "tasks_dev_routes.h"
#include "tickets_dev_routes.h"

#include <QJsonDocument>

using tavrin::testing::FakeResponse;
using tavrin::testing::RecordedRequest;

DevState installDevRoutes(tavrin::testing::FakeBackend& backend, tavrin::testing::FakePusherServer& pusher)
{
    DevState state;
    state.session = installSessionDevRoutes(backend);
    const SyncDevState sync = installSyncDevRoutes(backend);
    state.gateway = sync.gateway;
    state.pos = sync.pos;
    installLandingDevRoutes(backend);
    state.orders = installOrdersDevRoutes(backend);
    state.tasks = installTasksDevRoutes(backend);
    state.tickets = installTicketsDevRoutes(backend);
    backend.route("GET", QStringLiteral("/health"),
                  [](const RecordedRequest&) { return FakeResponse::json(QJsonObject{{QStringLiteral("ok"), true}}); });

    // Pushes a realtime event to the subscribers of a channel:
    // {"channel": ..., "event": ..., "data": <text or object>}, or a live change of the demo
    // orders: {"orders": {...}} (see triggerOrderChange), or of the demo tasks: {"tasks": {...}}
    // (see triggerTaskChange).
    backend.route("POST", QStringLiteral("/_dev/trigger"), [&pusher, state](const RecordedRequest& r) {
        const QJsonObject o = r.json();
        if (o.value(QLatin1String("orders")).isObject()) {
            const QJsonObject orders = o.value(QLatin1String("orders")).toObject();
            // File links in the frame point at the tenant's host, as the app's own requests see it.
            const QString tenant = orders.value(QLatin1String("tenant")).toString(QStringLiteral("demo"));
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
        // Support's side of the demo tickets: {"tickets": {...}} (see triggerTicketChange).
        if (o.value(QLatin1String("tickets")).isObject()) {
            const TicketsTriggerResult result = triggerTicketChange(*state.tickets, pusher, o.value(QLatin1String("tickets")).toObject());
            if (result.error)
                return FakeResponse::json(QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), *result.error}}, 422);
            return FakeResponse::json(result.answer);
        }
        const QJsonValue data = o.value(QLatin1String("data"));
        const QString text = data.isString() ? data.toString()
                                             : QString::fromUtf8(QJsonDocument(data.toObject()).toJson(QJsonDocument::Compact));
        pusher.trigger(o.value(QLatin1String("channel")).toString(), o.value(QLatin1String("event")).toString(), text);
        return FakeResponse::json(QJsonObject{{QStringLiteral("ok"), true}});
    });
    return state;
}
