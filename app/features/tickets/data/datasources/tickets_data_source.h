#pragma once

#include "core/networking/dio_delegate.h"
#include "features/tickets/domain/repositories/ticket_chat_repository.h"

#include <memory>

namespace tavrin::tickets {

// Every call but a next page is a POST of {"query", "method"} (and the service's body) to the
// ticket proxy, with the client's defaults. A next page is a GET of the server's address with the
// query joined by "?" or "&".
class TicketsDataSourceImpl final : public TicketsDataSource {
public:
    explicit TicketsDataSourceImpl(std::shared_ptr<net::DioDelegate> api) : m_api(std::move(api)) {}

    QCoro::Task<Result<TicketChat>> fetchTicket(TicketPageParams params) override;
    QCoro::Task<Result<ChatList>> fetchChats(TicketPageParams params) override;
    QCoro::Task<Result<Chat>> sendChat(SendChatParams params) override;
    QCoro::Task<Result<ApiResponse>> chatMarkRead(qint64 ticketId) override;
    QCoro::Task<Result<ApiResponse>> createTicket(CreateTicketParams params) override;
    QCoro::Task<Result<TenantEmployeeSearchResult>> searchEmployee(TicketPageParams params) override;
    QCoro::Task<Result<TicketFieldsResponse>> getFieldsData() override;

    // The page address followed by the query without its leading "?", joined by "&" when the
    // address has a query already, else by "?".
    [[nodiscard]] static QString nextPageAddress(const QString& pageUrl, const QString& query);

private:
    std::shared_ptr<net::DioDelegate> m_api;
};

// The ticket list's search query: the text percent-encoded, so "&" or "#" stays in the term.
[[nodiscard]] QString searchQuery(const QString& text);

} // namespace tavrin::tickets
