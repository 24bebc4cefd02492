#pragma once

#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/fake_pusher_server.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tavrin::testing {

// One tenant's support desk: its people and their tickets with the chats. A request acts as the
// user its bearer token names in `tokenUsers`, else as `actorId`; a user sees the tickets they
// made or take part in. Ticket and chat ids come from one sequence each and are never reused.
struct TicketsBackendState {
    struct Person {
        qint64 id = 0;
        QString name;
    };
    struct Chat {
        qint64 id = 0;
        qint64 authorId = 0;
        QString text;
        bool read = false; // by the ticket's other side
        qint64 createdAtMs = 0;
    };
    struct Ticket {
        qint64 id = 0;
        QString title;
        QString description;
        QString category = QStringLiteral("Hardware");
        QString type = QStringLiteral("Issue");
        QString status = QStringLiteral("open");
        qint64 creatorId = 0;
        std::optional<qint64> createdForId;
        QList<qint64> participantIds;
        QList<Chat> chats; // newest first
        qint64 createdAtMs = 0;
    };
    struct Call {
        QByteArray method;
        QString route; // "ticket"
        QString query; // the proxy's "query", or the next page's address query
        QJsonObject body;
    };

    qint64 actorId = 0;
    QHash<QString, qint64> tokenUsers;
    QList<Person> people;
    QList<Ticket> tickets; // newest first
    QList<Call> calls;
    qint64 nextTicketId = 41;
    qint64 nextChatId = 9001;
    int embeddedChats = 3;
    int chatPageSize = 10;
    qint64 clockMs = 1709651220000; // 2024-03-05T15:07:00Z
    std::optional<FakeResponse> failure; // answers every ticket request while set
    // The create form's metadata: "categories" (each {"category", "types": [{"name", "id"}]}),
    // "statuses", "severities".
    QJsonObject metadata;

    Ticket& addTicket(Ticket ticket);
    Chat& addChat(qint64 ticketId, Chat chat);
    [[nodiscard]] Ticket* ticket(qint64 id);
    [[nodiscard]] const Person* person(qint64 id) const;
    [[nodiscard]] QList<Call> callsTo(const QString& route) const;
    // What `userId` has not read of the ticket: the other side's unread chats.
    [[nodiscard]] qint64 unreadFor(const Ticket& ticket, qint64 userId) const;

    // Wire documents as the routes serve them, seen by `userId`.
    [[nodiscard]] QJsonObject ticketJson(const Ticket& ticket, qint64 userId) const;
    [[nodiscard]] QJsonObject chatJson(qint64 ticketId, const Chat& chat) const;
};

// Serves the ticket proxy (POST {"query", "method"}: list, search, chat pages, mark read, send,
// create; GET of a next-page address) on the path `net::ApiRoutes` holds. The employee search
// is the tenant's directory (installEmployeeListRoute), served once for every area that asks
// it. Throws std::logic_error naming a route key that has no configured path.
void installTicketsRoutes(FakeBackend& backend, TicketsBackendState& state);

// A chat frame ("ticket-comment", opt insert or delete) and a ticket frame ("ticket-info", opt
// insert, update or delete) as the channel carries them.
[[nodiscard]] QJsonObject ticketChatFramePayload(const TicketsBackendState& state, const QString& opt, qint64 ticketId,
                                                 qint64 chatId);
[[nodiscard]] QJsonObject ticketInfoFramePayload(const TicketsBackendState& state, const QString& opt, qint64 ticketId,
                                                 qint64 viewerId);
void pushTicketFrame(FakePusherServer& pusher, const QString& channel, const QJsonObject& payload);

} // namespace tavrin::testing
