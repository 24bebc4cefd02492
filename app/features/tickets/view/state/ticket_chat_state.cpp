/*
 * Builds the loaded and failed progress values, works out whether unread messages remain, and
 * renders both state types as text. The text is made from list sizes, the selected ticket's id,
 * flags and a failure's own text, not from the tickets' contents.
 */
#include "features/tickets/view/state/ticket_chat_state.h"

namespace tavrin::tickets {

namespace {

bool anyUnread(const std::optional<TicketChat>& chat)
{
    // An absent list and an empty one both give false; the search stops at the first ticket whose
    // count is not zero.
    return chat && std::ranges::any_of(chat->tickets, [](const Ticket& t) { return t.unreadComments != 0; });
}

QString flag(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace

TicketChatState TicketChatState::loaded(bool isSearch, std::optional<ApiResponse> response,
                                        std::optional<TicketChat> tickets, std::optional<bool> hasReachedMax)
{
    TicketChatState s(Kind::loaded);
    s.m_isSearch = isSearch;
    s.m_response = std::move(response);
    s.m_tickets = std::move(tickets);
    s.m_hasReachedMax = hasReachedMax;
    return s;
}

TicketChatState TicketChatState::error(Failure failure)
{
    TicketChatState s(Kind::error);
    s.m_failure = std::move(failure);
    return s;
}

QString TicketChatState::toString() const
{
    switch (m_kind) {
    case Kind::initial:
        return QStringLiteral("TicketChatState.initial()");
    case Kind::loading:
        return QStringLiteral("TicketChatState.loading()");
    case Kind::loaded:
        // The three values go in with one arg call, so a percent sign in one is not taken as a
        // marker for the next. An unset value stays visible: loaded(true) alone prints isSearch:
        // true, tickets: null, hasReachedMax: null.
        return QStringLiteral("TicketChatState.loaded(isSearch: %1, tickets: %2, hasReachedMax: %3)")
            .arg(flag(m_isSearch), m_tickets ? QString::number(m_tickets->tickets.size()) : QStringLiteral("null"),
                 m_hasReachedMax ? flag(*m_hasReachedMax) : QStringLiteral("null"));
    case Kind::error:
        return QStringLiteral("TicketChatState.error(failure: %1)").arg(m_failure ? m_failure->toString() : QString());
    }
    // The switch has no default label, so a compiler can warn when a new Kind lacks a case; the
    // four existing kinds return before this point.
    return {};
}

bool TicketChatFeatureState::hasUnReadChats() const
{
    // The two lists can differ during a search, so both are asked. With published counts 0 and 0
    // and a loaded list holding 0 and 3, the answer is true.
    return (streaming.isLoaded() && anyUnread(streaming.tickets())) || anyUnread(tickets);
}

TicketChatFeatureState TicketChatFeatureState::failedWith(Failure f) const
{
    // Works on a copy in which only streaming changes, so the published list, the selection and
    // the create and send progress survive. Since streaming is then no longer loaded, isSearch()
    // turns false.
    TicketChatFeatureState s = *this;
    s.streaming = TicketChatState::error(std::move(f));
    return s;
}

QString TicketChatFeatureState::toString() const
{
    return QStringLiteral("TicketChatFeatureState.scopState(tickets: %1, selectedTicket: %2, triggerRebuild: %3, "
                          "showTicketInfo: %4, createTicket: %5, streaming: %6, sendChat: %7)")
        .arg(tickets ? QString::number(tickets->tickets.size()) : QStringLiteral("null"),
             selectedTicket ? QString::number(selectedTicket->id) : QStringLiteral("null"), flag(triggerRebuild),
             flag(showTicketInfo), createTicket.toString(), streaming.toString(), sendChat.toString());
}

} // namespace tavrin::tickets
