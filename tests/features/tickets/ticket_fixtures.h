/*
 * Builds the JSON the ticket backend would answer with, from single users and comments up to whole
 * pages, and turns it into what the tests need. A page builder takes an array of the smaller
 * objects, and a `Ticket` is made by running its JSON through the app's own decoder. The functions
 * keep no state, so every call gives independent values.
 */
#pragma once

#include "features/tickets/data/models/ticket_models.h"
#include "features/tickets/view/state/ticket_chat_bloc.h"

#include <memory>

#include <QJsonArray>
#include <QJsonObject>

namespace tavrin::tickets::testing {

inline QJsonObject user(qint64 id, const QString& name) { return {{"id", id}, {"name", name}, {"email", "u@example.com"}}; }

// The same text goes into both `original_text` and `text`. By default the message counts as read
// (1) and comes from user 2; a test for an unread one passes 0.
inline QJsonObject chatJson(qint64 id, qint64 ticketId, const QString& text = QStringLiteral("hi"), int isReadApp = 1,
                            QJsonObject commentator = user(2, "Agent"))
{
    return {{"id", id},
            {"commentable_type", "ticket"},
            {"commentable_id", ticketId},
            {"original_text", text},
            {"text", text},
            {"created_at", "2024-03-05T15:07:00Z"},
            {"updated_at", "2024-03-05T15:07:00Z"},
            {"is_read_app", isReadApp},
            {"commentator", commentator}};
}

// A ticket with its embedded comments (no cursor); `extra` overrides keys.
inline QJsonObject ticketJson(qint64 id, qint64 unread = 0, QJsonObject extra = {})
{
    QJsonObject t{{"id", id},
                  {"participants", QJsonArray{user(1, "Me")}},
                  {"unread_ticket_comment", unread},
                  {"title", QStringLiteral("Ticket %1").arg(id)},
                  {"description", "Printer jams"},
                  {"status", "open"},
                  {"severity", "medium"},
                  {"category", "Hardware"},
                  {"ticket_type", "Issue"},
                  {"created_at", "2024-03-05T15:07:00Z"},
                  {"creator_user", user(1, "Me")},
                  {"comments", QJsonObject{{"data", QJsonArray{}}, {"has_more_page", false}}},
                  {"created_for_user", user(1, "Me")}};
    // An override replaces the whole top-level value and is not merged into it: passing `comments`
    // must supply both its `data` and its `has_more_page`.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        t.insert(it.key(), it.value());
    return t;
}

// A negative `total` means the number of tickets given: two tickets and no total yield 2, while an
// explicit 0 stays 0. With the default `next` the address is JSON null, as on a last page.
inline QJsonObject ticketPageJson(const QJsonArray& tickets, const QJsonValue& next = QJsonValue(), int total = -1)
{
    return {{"data",
             QJsonObject{{"tickets", tickets},
                         {"pagination", QJsonObject{{"total", total < 0 ? tickets.size() : total},
                                                    {"per_page", 10},
                                                    {"current_page", 1},
                                                    {"next_page_url", next}}},
                         {"total_unread_comments", 0}}}};
}

// `next` and `more` are independent here, so a page that has a follower needs both set.
inline QJsonObject chatPageJson(const QJsonArray& comments, const QJsonValue& next = QJsonValue(), bool more = false)
{
    return {{"data", QJsonObject{{"comments", comments},
                                 {"pagination", QJsonObject{{"per_page", 20}, {"next_cursor", next},
                                                            {"has_more_pages", more}}}}}};
}

// Decoding instead of filling the struct keeps test tickets in line with what the app makes of an
// answer, defaults included.
inline Ticket ticket(qint64 id, qint64 unread = 0, QJsonObject extra = {})
{
    return ticketFromMap(ticketJson(id, unread, std::move(extra)));
}

// The container's use cases, all over one repository.
inline TicketsUseCases useCasesOver(const std::shared_ptr<TicketChatRepository>& repository)
{
    // All five get the same repository, so one fake sees the calls of each of them.
    TicketsUseCases u;
    u.createTicket = std::make_shared<CreateTicketUsecase>(repository);
    u.fetchChats = std::make_shared<FetchChatsUsecase>(repository);
    u.fetchTicket = std::make_shared<FetchTicketUsecase>(repository);
    u.markRead = std::make_shared<MarkChatAsReadUsecase>(repository);
    u.sendChat = std::make_shared<SendChatUsecase>(repository);
    return u;
}

} // namespace tavrin::tickets::testing
