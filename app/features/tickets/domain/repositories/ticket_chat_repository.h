#pragma once

#include "core/failures/api_response.h"
#include "core/failures/failure.h"
#include "features/tickets/domain/entities/ticket_entities.h"

#include <qcoro/qcorotask.h>

namespace tavrin::tickets {

// A page request of a server-paged list: the server's next-page address, none for a first page.
struct TicketPageParams {
    std::optional<QString> pageUrl;
    QString query;
    bool operator==(const TicketPageParams&) const = default;
};

// The ticket calls, every one to the backend's ticket proxy (the employee search to its own
// route). A transport or backend failure, and an answer that does not decode, is the Failure.
class TicketChatRepository {
public:
    virtual ~TicketChatRepository() = default;
    virtual QCoro::Task<Result<TicketChat>> fetchTicket(TicketPageParams params) = 0;
    virtual QCoro::Task<Result<ChatList>> fetchChats(TicketPageParams params) = 0;
    virtual QCoro::Task<Result<Chat>> sendChat(SendChatParams params) = 0;
    virtual QCoro::Task<Result<ApiResponse>> chatMarkRead(qint64 ticketId) = 0;
    virtual QCoro::Task<Result<ApiResponse>> createTicket(CreateTicketParams params) = 0;
    virtual QCoro::Task<Result<TenantEmployeeSearchResult>> searchEmployee(TicketPageParams params) = 0;
};

// The proxy source has the same operations, as a type of its own for the locator, and the create
// form's metadata, which the form asks of it directly.
class TicketsDataSource : public TicketChatRepository {
public:
    virtual QCoro::Task<Result<TicketFieldsResponse>> getFieldsData() = 0;
};

} // namespace tavrin::tickets
