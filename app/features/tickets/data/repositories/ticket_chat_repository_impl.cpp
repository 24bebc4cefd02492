/*
 * Stands between the use cases and the data source and passes each call on. The source offers the
 * same operations with the same result types, so nothing is converted, and withRepositoryIcon is
 * the one step added. A new operation has to go through it too, or its failures would keep
 * whatever icon the source gave them.
 */
#include "features/tickets/data/repositories/ticket_chat_repository_impl.h"

#include "core/failures/repository_icon.h"

namespace tavrin::tickets {

QCoro::Task<Result<TicketChat>> TicketChatRepositoryImpl::fetchTicket(TicketPageParams params)
{
    return withRepositoryIcon(m_source->fetchTicket(std::move(params)));
}

QCoro::Task<Result<ChatList>> TicketChatRepositoryImpl::fetchChats(TicketPageParams params)
{
    return withRepositoryIcon(m_source->fetchChats(std::move(params)));
}

QCoro::Task<Result<Chat>> TicketChatRepositoryImpl::sendChat(SendChatParams params)
{
    return withRepositoryIcon(m_source->sendChat(std::move(params)));
}

QCoro::Task<Result<ApiResponse>> TicketChatRepositoryImpl::chatMarkRead(qint64 ticketId)
{
    return withRepositoryIcon(m_source->chatMarkRead(ticketId));
}

QCoro::Task<Result<ApiResponse>> TicketChatRepositoryImpl::createTicket(CreateTicketParams params)
{
    return withRepositoryIcon(m_source->createTicket(std::move(params)));
}

QCoro::Task<Result<TenantEmployeeSearchResult>> TicketChatRepositoryImpl::searchEmployee(TicketPageParams params)
{
    return withRepositoryIcon(m_source->searchEmployee(std::move(params)));
}

} // namespace tavrin::tickets
