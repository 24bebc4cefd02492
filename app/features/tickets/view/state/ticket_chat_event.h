/*
 * Defines the messages that drive the ticket container. Each nested struct is one request or live
 * change with its data held by value, and Variant lists the kinds the bloc accepts as its event
 * type. A new event needs both a struct and an entry in Variant; without the entry it does not
 * convert to that type.
 */
#pragma once

#include "features/tickets/domain/entities/ticket_entities.h"

#include <optional>
#include <variant>

namespace tavrin::tickets {

// The text forms name the events and their ids; texts a user wrote stay out of the log.
struct TicketChatEvent {
// The name is joined to the neighbouring literals at compile time, so it must itself be a string
// literal: "started" gives TicketChatEvent.started(). No field is read here, so a payload does not
// reach the text.
#define TAVRIN_TICKET_EVENT_NAME(name)                                                                            \
    [[nodiscard]] QString toString() const { return QStringLiteral("TicketChatEvent." name "()"); }
    struct Started {
        bool initializeCreateTicket = false;
        bool initializeStreaming = false;
        TAVRIN_TICKET_EVENT_NAME("started")
    };
    struct FetchTickets {
        bool emitLoading = true;
        TAVRIN_TICKET_EVENT_NAME("fetchTickets")
    };
    // No text: the next page of the stored search.
    struct SearchTickets {
        std::optional<QString> query;
        TAVRIN_TICKET_EVENT_NAME("searchTickets")
    };
    struct ReturnMainList {
        TAVRIN_TICKET_EVENT_NAME("returnMainList")
    };
    struct TicketInfoShow {
        // The wanted visibility rather than a toggle, so sending the same event twice asks for the
        // same result.
        bool showTicketInfo = false;
        TAVRIN_TICKET_EVENT_NAME("ticketInfoShow")
    };
    struct SelectTicket {
        Ticket ticket;
        TAVRIN_TICKET_EVENT_NAME("selectTicket")
    };
    struct DeselectTicket {
        TAVRIN_TICKET_EVENT_NAME("deselectTicket")
    };
    struct MarkAsRead {
        Ticket ticket;
        TAVRIN_TICKET_EVENT_NAME("markAsRead")
    };
    struct CreateTicket {
        CreateTicketParams params;
        TAVRIN_TICKET_EVENT_NAME("createTicket")
    };
    struct FetchChat {
        TAVRIN_TICKET_EVENT_NAME("fetchChat")
    };
    // A new message, or a failed one sent again.
    struct SendChat {
        // The alternative held tells the two cases apart: a resend carries the existing
        // LocalMessage, not fresh parameters.
        std::variant<SendChatParams, LocalMessage> params;
        TAVRIN_TICKET_EVENT_NAME("sendChat")
    };
    struct UpdateLocaleMsg {
        LocalMessage localeMessage;
        TAVRIN_TICKET_EVENT_NAME("updateLocaleMsg")
    };
    struct RecieveChat {
        Chat chat;
        QString opt;
        TAVRIN_TICKET_EVENT_NAME("recieveChat")
    };
    struct DelChat {
        // The ticket id is a number but the chat id is text, matching what the realtime sink's
        // deleteChat takes.
        qint64 ticketId = 0;
        QString chatId;
        QString opt;
        TAVRIN_TICKET_EVENT_NAME("delChat")
    };
    struct InsertTicket {
        Ticket ticket;
        TAVRIN_TICKET_EVENT_NAME("insertTicket")
    };
    struct UpdateTicket {
        Ticket ticket;
        TAVRIN_TICKET_EVENT_NAME("updateTicket")
    };
    struct DeletTicket {
        // The sink's deleteTicket receives a raw JSON value, so the id has to be decoded before
        // this event is made.
        qint64 ticketId = 0;
        TAVRIN_TICKET_EVENT_NAME("deletTicket")
    };
#undef TAVRIN_TICKET_EVENT_NAME

    using Variant = std::variant<Started, FetchTickets, SearchTickets, ReturnMainList, TicketInfoShow, SelectTicket,
                                 DeselectTicket, MarkAsRead, CreateTicket, FetchChat, SendChat, UpdateLocaleMsg,
                                 RecieveChat, DelChat, InsertTicket, UpdateTicket, DeletTicket>;
};

} // namespace tavrin::tickets
