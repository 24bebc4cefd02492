#pragma once

#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/fake_pusher_server.h"
#include "support/fake_backend/notifications_routes.h"
#include "support/fake_backend/session_routes.h"

#include <QJsonObject>
#include <memory>
#include <optional>

// The demo user's notifications: one of each kind, owned by whoever the request's token was
// issued to ("user:1" is the demo user), served on the configured notification routes.
std::shared_ptr<tavrin::testing::NotificationsBackendState>
installNotificationsDevRoutes(tavrin::testing::FakeBackend& backend, std::shared_ptr<tavrin::testing::SessionBackend> session);

// The notifications with their id sequence and the uploaded files, as the saved day keeps them.
[[nodiscard]] QJsonObject notificationsDayToJson(const tavrin::testing::NotificationsBackendState& state);
void notificationsDayFromJson(const QJsonObject& saved, tavrin::testing::NotificationsBackendState& state);

// The notifications part of POST /_dev/trigger: {"notifications": {"kind": "option"}} adds a new
// notification of that kind ("information", "tickets", "tasks", "option", "selection",
// "uploadfile"; "information" by default) for the demo account (user 1) and pushes it on the
// channel a computer set up for personal use joins for them, which names the tenant's user id:
// "private-<tenant>.notifications.11" ("tenant" is "demo" unless given; "channel" names another).
// Answers the new id and the channel, or an error text.
struct NotificationsTriggerResult {
    std::optional<QString> error;
    QJsonObject answer;
};
NotificationsTriggerResult triggerNotification(tavrin::testing::NotificationsBackendState& state,
                                               tavrin::testing::FakePusherServer& pusher, const QJsonObject& request);
