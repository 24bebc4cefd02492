#pragma once

#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/fake_pusher_server.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrlQuery>

#include <optional>

namespace tavrin::testing {

// One tenant's task board: its people, tasks with their comments and attachments. The acting
// user is `actorId`; the team is everyone in `members` but them. Task and comment ids come from
// one sequence each and are never reused.
struct TasksBackendState {
    struct Person {
        qint64 id = 0;
        QString name;
    };
    struct Comment {
        qint64 id = 0;
        qint64 authorId = 0;
        QString text;
        QList<qint64> mentioned;
        qint64 createdAtMs = 0;
    };
    struct Attachment {
        QString fileName;
        QByteArray bytes;
    };
    struct Task {
        qint64 id = 0;
        QString name;
        QString description;
        QString status = QStringLiteral("To Do");
        QString priority = QStringLiteral("normal");
        QString type = QStringLiteral("General");
        qint64 responsibleId = 0;
        qint64 reporterId = 0;
        QString dueDate; // "yyyy-MM-dd HH:mm:ss", empty for none
        bool isApproval = false;
        std::optional<bool> isApproved;
        QList<Comment> comments; // newest first
        QList<Attachment> attachments;
        qint64 updatedAtMs = 0;
    };
    struct Call {
        QByteArray method;
        QString route; // the route key
        QString path;
        QUrlQuery query;
        QJsonObject body;
    };

    qint64 actorId = 0;
    QList<Person> members;
    QList<Task> tasks;
    QList<Call> calls;
    qint64 nextTaskId = 301;
    qint64 nextCommentId = 7001;
    int pageSize = 10;
    int commentPageSize = 10;
    qint64 clockMs = 0;
    // Where attachment links point when set (a tenant host the app maps onto this backend); the
    // backend's own address otherwise.
    QString fileHost;
    std::optional<FakeResponse> failure; // answers every task request while set

    Task& addTask(Task task);
    Comment& addComment(qint64 taskId, Comment comment);
    [[nodiscard]] Task* task(qint64 id);
    [[nodiscard]] const Person* person(qint64 id) const;
    [[nodiscard]] QList<Call> callsTo(const QString& route) const;
    [[nodiscard]] qint64 nowMs() const;

    // Wire documents as the routes serve them; `host` is the base address file links point at.
    [[nodiscard]] QJsonObject taskJson(const Task& task, const QString& host) const;
    [[nodiscard]] QJsonObject commentJson(const Comment& comment) const;
};

// The path of the attachment files: "/files/tasks/<task id>/<file name>" on the backend's host.
inline constexpr const char* kTaskFilesPath = "/files/tasks/";

// Serves the task routes on the paths `net::ApiRoutes` holds: the three cursor lists (filtered by
// "filters[status|priority|type|assigned][]"), a task, the dropdowns, the update, the comment
// pages and the comment post, and the attachment files. Throws std::logic_error naming a route key
// that has no configured path.
void installTasksRoutes(FakeBackend& backend, TasksBackendState& state);

// A task frame ("task-info", opt insert, update or delete) and a comment frame ("task-comment",
// opt insert or delete) as the channel carries them.
[[nodiscard]] QJsonObject taskFramePayload(const TasksBackendState& state, const QString& opt, qint64 taskId,
                                           const QString& host, const std::optional<QString>& relatedTo = std::nullopt);
[[nodiscard]] QJsonObject commentFramePayload(const TasksBackendState& state, const QString& opt, qint64 taskId,
                                              qint64 commentId);
void pushTaskFrame(FakePusherServer& pusher, const QString& channel, const QJsonObject& payload);

// A one-page PDF and a small PNG for attachments.
[[nodiscard]] QByteArray taskAttachmentPdf(const QString& title);
[[nodiscard]] QByteArray taskAttachmentPng();

} // namespace tavrin::testing
