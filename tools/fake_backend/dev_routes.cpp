#include "dev_routes.h"
#include "landing_dev_routes.h"
#include "session_dev_routes.h"
#include "sync_dev_routes.h"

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
    backend.route("GET", QStringLiteral("/health"),
                  [](const RecordedRequest&) { return FakeResponse::json(QJsonObject{{QStringLiteral("ok"), true}}); });

    // Pushes a realtime event to the subscribers of a channel:
    // {"channel": ..., "event": ..., "data": <text or object>}.
    backend.route("POST", QStringLiteral("/_dev/trigger"), [&pusher](const RecordedRequest& r) {
        const QJsonObject o = r.json();
        const QJsonValue data = o.value(QLatin1String("data"));
        const QString text = data.isString() ? data.toString()
                                             : QString::fromUtf8(QJsonDocument(data.toObject()).toJson(QJsonDocument::Compact));
        pusher.trigger(o.value(QLatin1String("channel")).toString(), o.value(QLatin1String("event")).toString(), text);
        return FakeResponse::json(QJsonObject{{QStringLiteral("ok"), true}});
    });
    return state;
}
