#pragma once

#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/fake_pusher_server.h"
#include "support/fake_backend/session_routes.h"
#include "support/fake_backend/tasks_routes.h"

#include <QJsonObject>
#include <memory>
#include <optional>

// The demo team's task board for the demo user (user 11 of the demo tenant): tasks assigned to
// them in every status, tasks they reported for others, the team's tasks, comments, an approval
// to decide, and a PDF and an image attachment.
[[nodiscard]] std::shared_ptr<tavrin::testing::TasksBackendState> demoTasksBoard();

// Serves the demo board on the task routes of the app's route file. The demo user leads the demo
// team: the session's permissions gain "manage my team tasks", so the board offers "Team Tasks".
std::shared_ptr<tavrin::testing::TasksBackendState> installTasksDevRoutes(tavrin::testing::FakeBackend& backend,
                                                                          tavrin::testing::SessionBackend& session);

// The tasks and comments with their id sequences, as the saved day keeps them (the people are the
// demo's own; attachments are made again).
[[nodiscard]] QJsonObject tasksDayToJson(const tavrin::testing::TasksBackendState& state);
void tasksDayFromJson(const QJsonObject& saved, tavrin::testing::TasksBackendState& state);

// The tasks part of POST /_dev/trigger, pushing what another user did:
// {"tasks": {"opt": "update", "id": 301, "status": "In Progress"}} changes a stored task (also
// "priority", "name"); {"tasks": {"opt": "insert", "name": "…"}} creates one for the demo user;
// {"tasks": {"opt": "delete", "id": 301, "related_to": "assigned"}} deletes one;
// {"tasks": {"opt": "comment", "id": 301, "text": "…"}} adds a comment by Sara. It goes out on the
// channels of demoPersonalChannels ("channel" names one). Answers what was pushed, or an error text.
struct TasksTriggerResult {
    std::optional<QString> error;
    QJsonObject answer;
};
TasksTriggerResult triggerTaskChange(tavrin::testing::TasksBackendState& state, tavrin::testing::FakePusherServer& pusher,
                                     const QJsonObject& request, const QString& host);
