/*
 * Turns the backend's JSON into the ticket entities, and the parameters of a new ticket or message
 * into JSON. The readers nest: a ticket page reads its tickets, a ticket reads its embedded chat
 * list, and that list reads its chats. A problem at any depth throws out of the outermost call, so
 * a caller gets a whole entity or none. Times become display text here, so later code formats
 * nothing.
 */
#include "features/tickets/data/models/ticket_models.h"

#include "core/failures/decode_error.h"
#include "core/l10n/date_time_text.h"
#include "core/networking/paging/pagination_models.h"
#include "core/utils/json_reader.h"


namespace tavrin::tickets {

namespace {

// A ticket's and a chat's "created_at" is an ISO 8601 text (a number of milliseconds fails),
// shown as written: a UTC time in UTC.
class Fields : public JsonReader {
public:
    // Reading stops at the first bad field instead of collecting problems, which lets the
    // functions below use each value without checking it.
    Fields(const QJsonValue& v, const char* model) : JsonReader(v, QLatin1String(model), OnProblem::throwAtOnce) {}

    QDateTime isoTime(const char* key) { return time(key, json::TimeForms::isoText, json::Zone::asWritten); }
};

User userFrom(const QJsonValue& v) { return UserModel::fromMap(v).toEntity(); }

// The paging models report a problem through an empty optional and a text. This turns it into the
// DecodeError the other fields throw, with the model's name in front.
template <class Meta>
Meta pageMeta(const QJsonValue& v, const char* what)
{
    QString error;
    std::optional<Meta> meta = Meta::fromJson(v, &error);
    if (!meta)
        throw DecodeError(QLatin1String(what) + QStringLiteral(": ") + error);
    return *meta;
}

ChatCursor cursorFrom(const QJsonValue& v)
{
    // The initialiser is positional and has to follow the field order of ChatCursor. next and prev
    // have the same type, so swapping them would still compile.
    const auto m = pageMeta<net::CursorPaginationModel>(v, "CursorPaginationModel");
    return ChatCursor{m.perPage, m.next, m.prev, m.hasMorePages, m.total};
}

PageInfo pageFrom(const QJsonValue& v)
{
    // Positional as well: total, perPage and currentPage are all numbers, so a changed order in
    // PageInfo would mix them up without an error.
    const auto m = pageMeta<net::PaginationModel>(v, "PaginationModel");
    return PageInfo{m.total, m.perPage, m.currentPageNumber, m.nextPage, m.prevPage, m.from, m.to};
}

} // namespace

QString ticketTimeText(const QDateTime& at) { return dateTimeText(at, DateTimeForm::monthDayTime); }
QString chatTimeText(const QDateTime& at) { return dateTimeText(at, DateTimeForm::monthDayTimeTight); }

Chat chatFromMap(const QJsonValue& raw)
{
    QJsonValue value = raw;
    // The "comment" key alone marks the wrapper: {"comment": {"id": 5}} goes on with the inner
    // object, while {"id": 5} is read as it is.
    if (raw.isObject() && raw.toObject().contains(QLatin1String("comment")))
        value = raw.toObject().value(QLatin1String("comment"));
    Fields f(value, "ChatModel");
    Chat c;
    // The values cast to void below are not kept. Reading them still checks them, so an answer
    // with a malformed "updated_at" is refused although nothing shows it.
    c.id = f.integer("id");
    (void)f.text("commentable_type");
    c.commentableId = f.integer("commentable_id");
    c.originalText = f.text("original_text");
    (void)f.text("text");
    c.createdAt = chatTimeText(f.isoTime("created_at"));
    (void)f.text("updated_at");
    (void)f.optInteger("is_read_web");
    c.isReadApp = f.integer("is_read_app");
    c.commentator = userFrom(f.need("commentator"));
    return c;
}

ChatList chatListFromMap(const QJsonValue& value)
{
    Fields f(value, "ChatListModel");
    ChatList list;
    const QJsonValue data = f.need("data");
    QJsonArray messages;
    // The kind of "data" tells the two shapes apart: an object is a page with its own cursor,
    // anything else must be the array embedded in a ticket.
    if (data.isObject()) {
        Fields page(data, "ChatListModel");
        messages = page.array("comments");
        list.pagination = cursorFrom(page.need("pagination"));
    } else {
        messages = f.array("data");
        // The embedded form names no page size, so it is set here; next, prev and total stay
        // empty.
        list.pagination.perPage = 10;
        // Only a JSON true counts. A missing key, null, 1 or the text "true" all leave
        // hasMorePages false, without an error.
        list.pagination.hasMorePages = f.object().value(QLatin1String("has_more_page")) == QJsonValue(true);
    }
    for (const QJsonValue& m : messages)
        list.comments << chatFromMap(m);
    return list;
}

Ticket ticketFromMap(const QJsonValue& value)
{
    Fields f(value, "TicketModel");
    Ticket t;
    t.id = f.integer("id");
    // Participants may be an empty array, but one malformed user fails the whole ticket.
    for (const QJsonValue& p : f.array("participants"))
        t.participants << userFrom(p);
    t.unreadComments = f.integer("unread_ticket_comment");
    t.title = f.text("title");
    t.description = f.text("description");
    t.status = f.text("status");
    t.severity = f.text("severity");
    t.category = f.text("category");
    // A ticket without a type is valid and shows "--".
    t.ticketType = f.optText("ticket_type").value_or(QStringLiteral("--"));
    // The same key is read twice: the text as sent is kept beside the display form, which has no
    // year and could not be turned back into a time.
    t.rawCreatedAt = f.text("created_at");
    t.createdAt = ticketTimeText(f.isoTime("created_at"));
    t.creatorUser = userFrom(f.need("creator_user"));
    // A ticket may have nobody responsible. need() throws on a missing key, so the presence is
    // tested first and the optional stays empty.
    if (f.has("responsible_user"))
        t.responsibleUser = userFrom(f.need("responsible_user"));
    t.msgs = chatListFromMap(f.need("comments"));
    t.createdForUser = userFrom(f.need("created_for_user"));
    return t;
}

TicketChat ticketChatFromMap(const QJsonValue& value)
{
    Fields top(value, "TicketChatResponse");
    Fields f(top.obj("data"), "TicketChatResponse");
    TicketChat page;
    // One ticket that does not decode fails the whole page; none is skipped.
    for (const QJsonValue& t : f.array("tickets"))
        page.tickets << ticketFromMap(t);
    page.pagination = pageFrom(f.need("pagination"));
    page.totalUnreadComments = f.integer("total_unread_comments");
    return page;
}

TenantEmployeeSearchResult employeeSearchFromMap(const QJsonValue& value)
{
    Fields f(value, "TenantEmployeeSearchResponse");
    (void)f.anyText("status");
    // The people sit one level down, under "data", together with the paging of their list.
    Fields data(f.obj("data"), "TenantEmployeesModel");
    TenantEmployeeSearchResult r;
    for (const QJsonValue& u : data.array("employees"))
        r.employees.users << userFrom(u);
    r.employees.pagination = pageFrom(data.need("pagination"));
    return r;
}

TicketFieldsResponse ticketFieldsFromMap(const QJsonValue& value)
{
    Fields top(value, "TicketFormFieldsResponse");
    Fields f(top.obj("data"), "TicketFieldsResponse");
    TicketFieldsResponse r;
    // Three levels are read, categories, their types and each type's fields, with a reader per
    // level that carries its own model name. Only a type's description may be missing.
    for (const QJsonValue& c : f.array("categories")) {
        Fields category(c, "TicketCategoryResponse");
        TicketCategoryResponse out;
        out.category = category.text("category");
        for (const QJsonValue& t : category.array("types")) {
            Fields type(t, "TicketTypeResponse");
            TicketTypeResponse kind;
            kind.name = type.text("name");
            kind.id = type.integer("id");
            kind.description = type.optText("description");
            out.types << kind;
        }
        r.categories << out;
    }
    r.statuses = f.textList("statuses");
    r.severities = f.textList("severities");
    return r;
}

// Severity and status are fixed, so every ticket created here starts as "medium" and "open".
// Without a person to create it for, the key is still sent, with a JSON null.
QJsonObject toJson(const CreateTicketParams& p)
{
    return {{QStringLiteral("title"), p.title},
            {QStringLiteral("description"), p.description},
            {QStringLiteral("category"), p.category},
            {QStringLiteral("type"), p.type},
            {QStringLiteral("severity"), QStringLiteral("medium")},
            {QStringLiteral("status"), QStringLiteral("open")},
            {QStringLiteral("ticket_type_id"), p.ticketTypeId},
            {QStringLiteral("created_for_user_id"), p.createdForUserId ? QJsonValue(*p.createdForUserId) : QJsonValue()}};
}

// The ticket id goes into the body as well as into the path that urlPath() builds.
QJsonObject toJson(const SendChatParams& p)
{
    return {{QStringLiteral("message"), p.message}, {QStringLiteral("ticket_id"), p.ticketId}};
}

} // namespace tavrin::tickets
