/*
 * Fills a notification state with demo documents, serves it, saves and restores it, and adds to it
 * on a trigger. Whatever is added at install or by a trigger goes under one fixed owner, while a
 * request's owner is looked up from its token, so the session has to issue tokens under that same
 * owner string for the demo user to see them.
 */
#include "notifications_dev_routes.h"
#include "demo_people.h"

#include <QJsonArray>

using namespace tavrin::testing;

namespace {

// The list belongs to the account its token was issued to.
const QString kDemoOwner = QStringLiteral("user:%1").arg(kDemoAccountId);

// Shared by install and trigger, so a new kind is added here once for both.
std::optional<QJsonObject> demoOfKind(const QString& kind)
{
    if (kind == QLatin1String("information"))
        return demoInformativeNotification();
    if (kind == QLatin1String("tickets"))
        return demoTicketNotification();
    if (kind == QLatin1String("tasks"))
        return demoTaskNotification();
    if (kind == QLatin1String("option"))
        return demoOptionNotification();
    if (kind == QLatin1String("selection"))
        return demoSelectionNotification();
    if (kind == QLatin1String("uploadfile"))
        return demoUploadNotification();
    return std::nullopt;
}

} // namespace

std::shared_ptr<NotificationsBackendState> installNotificationsDevRoutes(FakeBackend& backend, std::shared_ptr<SessionBackend> session)
{
    auto state = std::make_shared<NotificationsBackendState>();
    // Each name must be one demoOfKind() knows, as its result is dereferenced directly.
    for (const char* kind : {"tickets", "tasks", "uploadfile", "selection", "option", "information"})
        state->add(kDemoOwner, *demoOfKind(QString::fromLatin1(kind)));
    // Holds the session by shared pointer, keeping it alive for as long as this lookup exists.
    // Tokens are looked up on each request, so later sign-ins count too.
    state->ownerOf = [session](const RecordedRequest& r) { return session->issuedTokens.value(r.bearer()); };
    installNotificationsRoutes(backend, *state);
    return state;
}

QJsonObject notificationsDayToJson(const NotificationsBackendState& state)
{
    QJsonArray stored;
    for (const auto& s : state.notifications)
        stored.append(QJsonObject{{"owner", s.owner}, {"document", s.document}});
    QJsonObject uploads;
    for (auto it = state.uploads.begin(); it != state.uploads.end(); ++it) {
        QJsonArray files;
        // Uploaded bytes need not be valid text, so they are stored as base64: the bytes FF 00
        // become "/wA=".
        for (const auto& [name, bytes] : it.value())
            files.append(QJsonObject{{"name", name}, {"bytes", QString::fromLatin1(bytes.toBase64())}});
        uploads.insert(it.key(), files);
    }
    return QJsonObject{{"notifications", stored}, {"uploads", uploads}, {"next_id", state.nextId}};
}

void notificationsDayFromJson(const QJsonObject& saved, NotificationsBackendState& state)
{
    // The saved list replaces the one added at install; without clearing, the demo notifications
    // would appear again beside it.
    state.notifications.clear();
    for (const auto& v : saved.value("notifications").toArray())
        state.notifications.append({v.toObject().value("owner").toString(), v.toObject().value("document").toObject()});
    state.uploads.clear();
    const QJsonObject uploads = saved.value("uploads").toObject();
    for (auto it = uploads.begin(); it != uploads.end(); ++it)
        for (const auto& f : it.value().toArray())
            state.uploads[it.key()].append({f.toObject().value("name").toString(),
                                            QByteArray::fromBase64(f.toObject().value("bytes").toString().toLatin1())});
    // Goes on from the saved sequence, so new ids don't repeat saved ones; if the value is
    // missing, the present one stays.
    state.nextId = saved.value("next_id").toInteger(state.nextId);
}

NotificationsTriggerResult triggerNotification(NotificationsBackendState& state, FakePusherServer& pusher, const QJsonObject& request)
{
    const QString kind = request.value("kind").toString(QStringLiteral("information"));
    const std::optional<QJsonObject> document = demoOfKind(kind);
    // Returns before anything is stored or pushed.
    if (!document)
        return {QStringLiteral("unknown kind: ") + kind, {}};
    const QString tenant = request.value("tenant").toString(QStringLiteral("demo"));
    const QJsonObject stored = state.add(kDemoOwner, *document);
    // The tenant matters just for the default name: "north" gives a channel starting with
    // private-north.notifications, while a given "channel" is used as it is.
    const QString channel = request.value("channel").toString(
        QStringLiteral("private-%1.notifications.%2").arg(tenant).arg(kDemoTenantUserId));
    pushNotification(pusher, channel, stored);
    return {std::nullopt, QJsonObject{{"ok", true}, {"id", stored.value("id")}, {"channel", channel}}};
}
