#pragma once

#include "features/tickets/domain/entities/ticket_entities.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>

namespace tavrin::tickets {

// The backend's answers read straight into the entities. Each throws DecodeError on a missing or
// null required key, a value of the wrong kind or a "created_at" that is no ISO 8601 time.

// A message, or {"comment": message}.
[[nodiscard]] Chat chatFromMap(const QJsonValue& value);
// A chat page {"data": {"comments", "pagination"}}, or the comments embedded in a ticket:
// {"data": [...], "has_more_page": bool}, which has no cursor and ten a page.
[[nodiscard]] ChatList chatListFromMap(const QJsonValue& value);
[[nodiscard]] Ticket ticketFromMap(const QJsonValue& value);
// {"data": {"tickets", "pagination", "total_unread_comments"}}.
[[nodiscard]] TicketChat ticketChatFromMap(const QJsonValue& value);
[[nodiscard]] TenantEmployeeSearchResult employeeSearchFromMap(const QJsonValue& value);
// The form metadata {"data": {"categories", "statuses", "severities"}}, its "data" part.
[[nodiscard]] TicketFieldsResponse ticketFieldsFromMap(const QJsonValue& value);

// The display texts of a time as given (no zone conversion): "Mar 5, 3:07 PM" for a ticket,
// "Mar 5,3:07 PM" for a chat.
[[nodiscard]] QString ticketTimeText(const QDateTime& at);
[[nodiscard]] QString chatTimeText(const QDateTime& at);

[[nodiscard]] QJsonObject toJson(const CreateTicketParams& params);
[[nodiscard]] QJsonObject toJson(const SendChatParams& params);

} // namespace tavrin::tickets
