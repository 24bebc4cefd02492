#include "features/tickets/data/repositories/ticket_chat_repository_impl.h"

namespace tavrin::tickets {

namespace {

template <class T>
QCoro::Task<Result<T>> withIcon(QCoro::Task<Result<T>> call)
{
    Result<T> answer = co_await std::move(call);
    if (!answer) {
        Failure f = answer.error();
        f.icon = f.exception.kind() == RestClientException::Kind::Connection ? FailureIcon::NetworkCheck
                                                                              : FailureIcon::Error;
        co_return fail(std::move(f));
    }
    co_return answer;
}

} // namespace

QCoro::Task<Result<TicketChat>> TicketChatRepositoryImpl::fetchTicket(TicketPageParams params)
{
    return withIcon(m_source->fetchTicket(std::move(params)));
}

QCoro::Task<Result<ChatList>> TicketChatRepositoryImpl::fetchChats(TicketPageParams params)
{
    return withIcon(m_source->fetchChats(std::move(params)));
}

QCoro::Task<Result<Chat>> TicketChatRepositoryImpl::sendChat(SendChatParams params)
{
    return withIcon(m_source->sendChat(std::move(params)));
}

QCoro::Task<Result<ApiResponse>> TicketChatRepositoryImpl::chatMarkRead(qint64 ticketId)
{
    return withIcon(m_source->chatMarkRead(ticketId));
}

QCoro::Task<Result<ApiResponse>> TicketChatRepositoryImpl::createTicket(CreateTicketParams params)
{
    return withIcon(m_source->createTicket(std::move(params)));
}

QCoro::Task<Result<TenantEmployeeSearchResult>> TicketChatRepositoryImpl::searchEmployee(TicketPageParams params)
{
    return withIcon(m_source->searchEmployee(std::move(params)));
}

} // namespace tavrin::tickets
