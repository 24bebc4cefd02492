#pragma once

#include "core/common/user_model.h"
#include "features/tickets/domain/entities/chat_comments.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin::tickets {

// Where a page of chat messages leaves off.
struct ChatCursor {
    int perPage = 0;
    std::optional<QString> next;
    std::optional<QString> prev;
    bool hasMorePages = false;
    std::optional<int> total;
    bool operator==(const ChatCursor&) const = default;
};

// A numbered page of a list, with the server's address of the next one.
struct PageInfo {
    int total = 0;
    int perPage = 0;
    int currentPage = 0;
    std::optional<QString> nextPage;
    std::optional<QString> prevPage;
    std::optional<int> from;
    std::optional<int> to;
    bool operator==(const PageInfo&) const = default;
};

// The spelling of `recieved` is the thread's own.
enum class MessageStatus { pending, sending, recieved, failed };

// A message typed here, shown before (or instead of) the server's copy.
struct LocalMessage {
    QString id; // a UUID
    QString message;
    QString createdAt;
    bool isSender = true;
    MessageStatus status = MessageStatus::pending;

    static LocalMessage make(QString id, MessageStatus status, QString message, QString createdAt);
    // A message's time as the thread shows it ("Mar 1, 9:05 PM").
    [[nodiscard]] static QString createdAtText(const QDateTime& at);
    [[nodiscard]] LocalMessage copyWith(MessageStatus newStatus) const;
    bool operator==(const LocalMessage&) const = default;
};

// The messages of one ticket: the server's newest first, then the local ones in the order made.
struct ChatList {
    ChatComments comments;
    ChatCursor pagination;
    QList<LocalMessage> localeMsg;

    bool operator==(const ChatList& o) const
    {
        return comments == o.comments && pagination == o.pagination && localeMsg == o.localeMsg;
    }
};

struct Ticket {
    qint64 id = 0;
    QString title;
    QString description;
    QString status;
    QString severity;
    QString category;
    QString ticketType;
    QString createdAt; // as shown
    QString rawCreatedAt;
    User creatorUser;
    std::optional<User> responsibleUser;
    qint64 unreadComments = 0;
    QList<User> participants;
    ChatList msgs;
    User createdForUser;

    // A live change replaces the information and keeps the messages loaded here.
    [[nodiscard]] Ticket copyWithInfo(const Ticket& incoming) const;
    // The participants, with `user` appended unless one has its id.
    [[nodiscard]] QList<User> updateParticipants(const User& user) const;
    [[nodiscard]] QString getParticipants() const;

    // Whom it was created for is not compared.
    bool operator==(const Ticket& o) const;
};

// One loaded ticket list.
struct TicketChat {
    QList<Ticket> tickets;
    PageInfo pagination;
    qint64 totalUnreadComments = 0;

    bool operator==(const TicketChat& o) const
    {
        return tickets == o.tickets && pagination == o.pagination && totalUnreadComments == o.totalUnreadComments;
    }
};

struct TenantEmployees {
    QList<User> users;
    PageInfo pagination;
};

struct TenantEmployeeSearchResult {
    TenantEmployees employees;
};

// What the create form offers: the categories with the ticket types of each.
struct TicketTypeResponse {
    QString name;
    qint64 id = 0;
    std::optional<QString> description;
    bool operator==(const TicketTypeResponse&) const = default;
};

struct TicketCategoryResponse {
    QString category;
    QList<TicketTypeResponse> types;
    bool operator==(const TicketCategoryResponse&) const = default;
};

struct TicketFieldsResponse {
    QList<TicketCategoryResponse> categories;
    QStringList statuses;
    QStringList severities;
    bool operator==(const TicketFieldsResponse&) const = default;
};

// A new message on a ticket.
struct SendChatParams {
    QString message;
    qint64 ticketId = 0;

    [[nodiscard]] QString urlPath() const { return QStringLiteral("/%1/chats").arg(ticketId); }
    bool operator==(const SendChatParams&) const = default;
};

struct CreateTicketParams {
    QString title;
    QString description;
    QString category;
    QString type;
    qint64 ticketTypeId = 0;
    std::optional<qint64> createdForUserId;

    bool operator==(const CreateTicketParams& o) const
    {
        return title == o.title && description == o.description && category == o.category && type == o.type &&
               ticketTypeId == o.ticketTypeId;
    }
};

} // namespace tavrin::tickets
