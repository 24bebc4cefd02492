/*
 * Builds the requests for the ticket proxy and the employee list and pairs them with the model
 * functions that read the answers. The helpers below shape the body or the page address, and the
 * methods choose between them by whether a page address was given. Nothing is awaited here: the
 * client's task goes straight back to the caller.
 */
#include "features/tickets/data/datasources/tickets_data_source.h"

#include "features/tickets/data/models/ticket_models.h"

#include <QUrl>

namespace tavrin::tickets {

namespace {

// Wraps a model function so that a body that is an array, a text or null fails with DecodeError
// before the model function runs.
template <class T>
net::Decoder<T> decoderOf(T (*decode)(const QJsonValue&))
{
    return [decode](const QJsonValue& body) -> T {
        if (!body.isObject())
            throw DecodeError(QStringLiteral("expected a JSON object"));
        return decode(body);
    };
}

// The two keys are inserted last, so they replace any of the same name in the body. The method
// travels as data: the request itself is a POST even when it says "get".
QJsonObject envelope(const QString& query, const char* method, QJsonObject body = {})
{
    body.insert(QStringLiteral("query"), query);
    body.insert(QStringLiteral("method"), QLatin1String(method));
    return body;
}

net::RequestOptions withBody(QJsonObject body)
{
    net::RequestOptions o;
    o.body = std::move(body);
    return o;
}

net::RequestOptions nextPage(QString url)
{
    net::RequestOptions o;
    o.url = std::move(url);
    return o;
}

} // namespace

// Percent-encoding leaves only ASCII, so the Latin-1 conversion loses nothing: "a&b" becomes
// "?search=a%26b".
QString searchQuery(const QString& text)
{
    return QStringLiteral("?search=") + QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString TicketsDataSourceImpl::nextPageAddress(const QString& pageUrl, const QString& query)
{
    // With the query "?search=ab", the address "list?page=2" becomes "list?page=2&search=ab" and
    // "list" becomes "list?search=ab".
    const QString rest = query.startsWith(QLatin1Char('?')) ? query.mid(1) : query;
    return pageUrl + (pageUrl.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + rest;
}

QCoro::Task<Result<TicketChat>> TicketsDataSourceImpl::fetchTicket(TicketPageParams params)
{
    // The query goes along with the page address, so a search term is sent for the later pages
    // too.
    if (params.pageUrl)
        return m_api->getRequest<TicketChat>(net::ApiRoute::ticket, nextPage(nextPageAddress(*params.pageUrl, params.query)),
                                             decoderOf(&ticketChatFromMap));
    return m_api->postRequest<TicketChat>(net::ApiRoute::ticket, withBody(envelope(params.query, "get")),
                                          decoderOf(&ticketChatFromMap));
}

QCoro::Task<Result<ChatList>> TicketsDataSourceImpl::fetchChats(TicketPageParams params)
{
    // The page wanted has to be named in the query; pageUrl is not read here.
    return m_api->postRequest<ChatList>(net::ApiRoute::ticket, withBody(envelope(params.query, "get")),
                                        decoderOf(&chatListFromMap));
}

QCoro::Task<Result<Chat>> TicketsDataSourceImpl::sendChat(SendChatParams params)
{
    // For ticket 7 the body holds the message and the ticket id, with "/7/chats" as the query.
    return m_api->postRequest<Chat>(net::ApiRoute::ticket, withBody(envelope(params.urlPath(), "post", toJson(params))),
                                    decoderOf(&chatFromMap));
}

QCoro::Task<Result<ApiResponse>> TicketsDataSourceImpl::chatMarkRead(qint64 ticketId)
{
    // The read mark is a "get" on the ticket's own path, "/7" for ticket 7.
    return m_api->postRequest<ApiResponse>(net::ApiRoute::ticket,
                                           withBody(envelope(QStringLiteral("/%1").arg(ticketId), "get")));
}

QCoro::Task<Result<ApiResponse>> TicketsDataSourceImpl::createTicket(CreateTicketParams params)
{
    // Creating addresses no path below the route, so the body gets a method but no query.
    QJsonObject body = toJson(params);
    body.insert(QStringLiteral("method"), QStringLiteral("post"));
    return m_api->postRequest<ApiResponse>(net::ApiRoute::ticket, withBody(std::move(body)));
}

QCoro::Task<Result<TenantEmployeeSearchResult>> TicketsDataSourceImpl::searchEmployee(TicketPageParams params)
{
    if (params.pageUrl)
        return m_api->getRequest<TenantEmployeeSearchResult>(net::ApiRoute::employee_list,
                                                             nextPage(nextPageAddress(*params.pageUrl, params.query)),
                                                             decoderOf(&employeeSearchFromMap));
    // The employee route takes the query alone, without the method key the ticket route gets.
    return m_api->postRequest<TenantEmployeeSearchResult>(
        net::ApiRoute::employee_list, withBody(QJsonObject{{QStringLiteral("query"), params.query}}),
        decoderOf(&employeeSearchFromMap));
}

QCoro::Task<Result<TicketFieldsResponse>> TicketsDataSourceImpl::getFieldsData()
{
    return m_api->postRequest<TicketFieldsResponse>(
        net::ApiRoute::ticket, withBody(envelope(QStringLiteral("/metadata"), "get")), decoderOf(&ticketFieldsFromMap));
}

} // namespace tavrin::tickets
