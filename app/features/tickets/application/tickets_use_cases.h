/*
 * Turns each repository operation into a callable type of its own, so the locator can register and
 * hand out one operation at a time. Because the operation is a template argument, calls that take
 * the same parameter type, such as the ticket and the chat fetch, are still distinct types.
 */
#pragma once

#include "features/tickets/domain/repositories/ticket_chat_repository.h"

#include <memory>

namespace tavrin::tickets {

// One use case per call: the parameter goes to one repository operation, the result comes back
// unchanged.
template <class R, class P, QCoro::Task<Result<R>> (TicketChatRepository::*Op)(P)>
class TicketsCall {
public:
    explicit TicketsCall(std::shared_ptr<TicketChatRepository> repository) : m_repository(std::move(repository)) {}
    // std::shared_ptr has no ->* operator, hence the explicit dereference. The call stays virtual
    // and reaches the override of the repository given, which must not be null.
    QCoro::Task<Result<R>> operator()(P params) const { return ((*m_repository).*Op)(std::move(params)); }

private:
    std::shared_ptr<TicketChatRepository> m_repository;
};

using FetchTicketUsecase = TicketsCall<TicketChat, TicketPageParams, &TicketChatRepository::fetchTicket>;
using FetchChatsUsecase = TicketsCall<ChatList, TicketPageParams, &TicketChatRepository::fetchChats>;
using SendChatUsecase = TicketsCall<Chat, SendChatParams, &TicketChatRepository::sendChat>;
using MarkChatAsReadUsecase = TicketsCall<ApiResponse, qint64, &TicketChatRepository::chatMarkRead>;
using CreateTicketUsecase = TicketsCall<ApiResponse, CreateTicketParams, &TicketChatRepository::createTicket>;
using SearchEmployeeUsecase =
    TicketsCall<TenantEmployeeSearchResult, TicketPageParams, &TicketChatRepository::searchEmployee>;

} // namespace tavrin::tickets
