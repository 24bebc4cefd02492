#pragma once

#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/fake_pusher_server.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

namespace tavrin::testing {

// One file part of a multipart request.
struct RecordedFilePart {
    QString field;
    QString fileName;
    QByteArray contentType;
    QByteArray data;
};
[[nodiscard]] QList<RecordedFilePart> multipartFiles(const RecordedRequest& request);

// The notifications of each user: the wire documents (read once "read_at" is set in their
// metadata), the files uploaded for each, and every answer that reached an answer address.
struct NotificationsBackendState {
    struct Stored {
        QString owner;        // whose notification it is
        QJsonObject document; // as the list and the realtime channel send it
    };
    struct Answer {
        QString path;
        QString notificationId;
        QJsonObject json;                          // a JSON answer
        QList<std::pair<QString, QString>> fields; // a multipart answer's text parts
        QList<RecordedFilePart> files;             // and its files
    };
    QList<Stored> notifications;
    QHash<QString, QList<std::pair<QString, QByteArray>>> uploads; // notification id -> files
    QList<Answer> answers;
    qint64 nextId = 1;
    int perPage = 10;
    // Who is asking: the owner a request's notifications belong to (everyone is "" by default).
    std::function<QString(const RecordedRequest&)> ownerOf;

    // Adds a notification for `owner` under the next id (an answerable one also carries it in its
    // payload, so its answer names it); gives the stored document.
    QJsonObject add(const QString& owner, QJsonObject document);
    [[nodiscard]] Stored* find(const QString& id);
    [[nodiscard]] qint64 unreadCount(const QString& owner) const;
};

// The answer addresses the demo and the tests give their notifications ("url").
inline constexpr const char* kNotificationAnswersPath = "/api/notification-answers/";
inline constexpr const char* kNotificationFilesPath = "/files/notifications/";

// One notification of each kind, without id, answered at the answer addresses.
[[nodiscard]] QJsonObject demoInformativeNotification();
[[nodiscard]] QJsonObject demoTicketNotification();
[[nodiscard]] QJsonObject demoTaskNotification();
[[nodiscard]] QJsonObject demoOptionNotification();
[[nodiscard]] QJsonObject demoSelectionNotification();
[[nodiscard]] QJsonObject demoUploadNotification();

// Serves the list (first pages by POST of {"query": "?status=..."}, next pages by GET of the
// page's address), the uploaded files, mark-as-read, the answer addresses and the files.
void installNotificationsRoutes(FakeBackend& backend, NotificationsBackendState& state);

// Sends a notification to the subscribers of `channel` as a "notifications" frame.
void pushNotification(FakePusherServer& pusher, const QString& channel, const QJsonObject& document);

} // namespace tavrin::testing
