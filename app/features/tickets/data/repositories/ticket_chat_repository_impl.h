#pragma once

#include "features/tickets/domain/repositories/ticket_chat_repository.h"

#include <memory>

namespace tavrin::tickets {

// The source's answers as they came; a failure carries the network-check icon for a lost
// connection and the general error icon for every other kind.
class TicketChatRepositoryImpl final : public TicketChatRepository {
public:
    explicit TicketChatRepositoryImpl(std::shared_ptr<TicketsDataSource> source) : m_source(std::move(source)) {}

    QCoro::Task<Result<TicketChat>> fetchTicket(TicketPageParams params) override;
    QCoro::Task<Result<ChatList>> fetchChats(TicketPageParams params) override;
    QCoro::Task<Result<Chat>> sendChat(SendChatParams params) override;
    QCoro::Task<Result<ApiResponse>> chatMarkRead(qint64 ticketId) override;
    QCoro::Task<Result<ApiResponse>> createTicket(CreateTicketParams params) override;
    QCoro::Task<Result<TenantEmployeeSearchResult>> searchEmployee(TicketPageParams params) override;

private:
    std::shared_ptr<TicketsDataSource> m_source;
};

} // namespace tavrin::tickets
