/*
 * Answers a support desk's ticket requests from state held in memory, so tests can script and
 * inspect the exchange. One path takes two verbs: a POST whose JSON body names an inner path and
 * method, which proxy() dispatches, and a GET that serves the next-page links list() hands out.
 * Handlers log the request in the shared state, let a set failure answer first, then read or
 * change that state. New tickets and chats go to the front of their lists, and the paging relies
 * on that order. The push frames reuse the same JSON builders as the replies, so both describe a
 * ticket alike. The state is held by reference and must outlive the routes.
 */
#include "support/fake_backend/tickets_routes.h"

#include "core/networking/api_routes.h"
#include "support/fake_backend/orders_routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>

#include <stdexcept>

namespace tavrin::testing {

namespace {

using net::ApiRoute;
using Ticket = TicketsBackendState::Ticket;
using Chat = TicketsBackendState::Chat;

QString iso(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toString(Qt::ISODate); }

// Called while the routes are installed, so a missing path fails the test at setup rather than at
// the first request.
QString routePath(ApiRoute route)
{
    const QString p = net::ApiRoutes::path(route);
    if (p.isEmpty())
        throw std::logic_error("no configured path for " + net::routeName(route).toStdString());
    return p;
}

// A reply that is just a message in both languages; the 404 and 422 refusals use the same shape as
// the successes.
QJsonObject done(const QString& en, const QString& ar) { return {{"message", QJsonObject{{"en", en}, {"ar", ar}}}}; }

// The query string of a proxy "query" ("/7/chats?cursor=x" → "cursor=x").
QUrlQuery queryOf(const QString& query)
{
    // Without a "?" the result is an empty query, and the readers fall back to their defaults.
    const qsizetype q = query.indexOf(QLatin1Char('?'));
    return QUrlQuery(q < 0 ? QString() : query.mid(q + 1));
}

// The address the request reached, as the next-page links give it.
QString hostOf(const RecordedRequest& r)
{
    // The Host header carries no scheme, so it is derived: a loopback host gets http, another name
    // gets https. A port in the header stays in the link.
    const QString host = QString::fromUtf8(r.header("host"));
    const bool loopback = host.startsWith(QLatin1String("127.")) || host.startsWith(QLatin1String("localhost"));
    return (loopback ? QStringLiteral("http://") : QStringLiteral("https://")) + host;
}

// The counterpart of queryOf: "/7/chats?cursor=x" gives "/7/chats", and "?page=2" gives an empty
// path, which proxy() takes as the list.
QString pathOf(const QString& query)
{
    const qsizetype q = query.indexOf(QLatin1Char('?'));
    return q < 0 ? query : query.left(q);
}

// The route handlers capture this object, so it is a child of the backend and is deleted with it.
class TicketsRoutes : public QObject {
public:
    TicketsRoutes(FakeBackend& backend, TicketsBackendState& state) : QObject(&backend), m_backend(backend), m_state(state) {}

    void install()
    {
        const QString ticket = routePath(ApiRoute::ticket);
        m_backend.route("POST", ticket, [this](const RecordedRequest& r) { return proxy(r); });
        // Next pages: the address the list gave, with its query.
        m_backend.route("GET", ticket, [this, ticket](const RecordedRequest& r) {
            // The "?" is put back so that the logged query and queryOf() see the same form a POST
            // carries in its body.
            const QString query = QStringLiteral("?") + QString::fromUtf8(r.rawQuery);
            m_state.calls << TicketsBackendState::Call{"GET", "ticket", query, {}};
            if (m_state.failure)
                return *m_state.failure;
            return list(r, queryOf(query), ticket);
        });
    }

private:
    // An unknown or absent token falls back to the default actor, so a test with one user need not
    // fill tokenUsers.
    qint64 actorOf(const RecordedRequest& r) const { return m_state.tokenUsers.value(r.bearer(), m_state.actorId); }

    bool sees(const Ticket& t, qint64 user) const
    {
        return t.creatorId == user || t.createdForId == user || t.participantIds.contains(user);
    }

    FakeResponse proxy(const RecordedRequest& r)
    {
        const QJsonObject body = r.json();
        const QString query = body.value("query").toString();
        const QString method = body.value("method").toString();
        // Logged before the failure check, so a test can count the requests that were refused too.
        m_state.calls << TicketsBackendState::Call{"POST", "ticket", query, body};
        if (m_state.failure)
            return *m_state.failure;
        const qint64 actor = actorOf(r);
        // Creation is told apart by the absence of the "query" key. A post with an empty "query"
        // is not a creation and falls through to the list.
        if (!body.contains("query") && method == QLatin1String("post"))
            return create(body, actor);
        const QString path = pathOf(query);
        if (path == QLatin1String("/metadata"))
            return FakeResponse::json(QJsonObject{{"data", m_state.metadata}});
        if (path.isEmpty())
            return list(r, queryOf(query), routePath(ApiRoute::ticket));
        // mid(1) drops the leading slash, so "/7/chats" splits into "7" and "chats". A first part
        // that is not a number leaves ok false and ends in the 404 below.
        const QStringList parts = path.mid(1).split(QLatin1Char('/'));
        bool ok = false;
        const qint64 id = parts.value(0).toLongLong(&ok);
        Ticket* t = ok ? m_state.ticket(id) : nullptr;
        // A ticket the actor may not see gets the same answer as one that does not exist.
        if (!t || !sees(*t, actor))
            return FakeResponse::json(done("Ticket not found", "التذكرة غير موجودة"), 404);
        if (parts.size() == 1 && method == QLatin1String("get")) {
            // The actor's own chats keep their flag. A chat has a single read flag, not one per
            // user, so one reader clears it for the other readers as well.
            for (Chat& c : t->chats)
                if (c.authorId != actor)
                    c.read = true;
            return FakeResponse::json(done("Marked as read", "تم التحديد كمقروء"));
        }
        if (parts.size() == 2 && parts.at(1) == QLatin1String("chats")) {
            if (method == QLatin1String("post")) {
                Chat c;
                c.authorId = actor;
                c.text = body.value("message").toString();
                // Posting makes the sender a participant unless they created the ticket, so a
                // person it was created for joins the list with their first chat.
                if (!t->participantIds.contains(actor) && t->creatorId != actor)
                    t->participantIds << actor;
                // addChat assigns the id and the time, so the reply is built from the stored chat
                // and not from c.
                const Chat& added = m_state.addChat(id, c);
                return FakeResponse::json(QJsonObject{{"comment", m_state.chatJson(id, added)}});
            }
            return chatPage(*t, queryOf(query).queryItemValue("cursor"));
        }
        return FakeResponse::json(done("Unknown ticket path", "مسار غير معروف"), 404);
    }

    FakeResponse list(const RecordedRequest& r, const QUrlQuery& q, const QString& path) const
    {
        const qint64 actor = actorOf(r);
        const int perPage = q.hasQueryItem("per_page") ? q.queryItemValue("per_page").toInt() : 10;
        // A missing or non-numeric page converts to 0 and is raised to 1.
        const int page = std::max(1, q.queryItemValue("page").toInt());
        // Decoded fully so that the term is compared as plain text with titles and descriptions. A
        // number must equal the whole id: "4" does not find ticket 41 by its id.
        const QString search = q.queryItemValue("search", QUrl::FullyDecoded);
        QList<const Ticket*> shown;
        for (const Ticket& t : m_state.tickets)
            if (sees(t, actor) && (search.isEmpty() || QString::number(t.id) == search ||
                                   t.title.contains(search, Qt::CaseInsensitive) ||
                                   t.description.contains(search, Qt::CaseInsensitive)))
                shown << &t;
        QJsonArray out;
        // Summed over every ticket that matches, not just the page sent, so the total stays the
        // same from page to page.
        qint64 unread = 0;
        for (const Ticket* t : shown)
            unread += m_state.unreadFor(*t, actor);
        const int from = (page - 1) * std::max(1, perPage);
        for (int i = from; i < shown.size() && i < from + perPage; ++i)
            out.append(m_state.ticketJson(*shown.at(i), actor));
        // Stays JSON null on the last page. With 23 matches at 10 a page, page 2 starts at 10 and
        // 20 < 23 gives a link to page 3; page 3 starts at 20 and 30 < 23 fails.
        QJsonValue next;
        if (from + perPage < shown.size()) {
            QUrlQuery nextQuery;
            nextQuery.addQueryItem("page", QString::number(page + 1));
            // Encoded before it is added, so that a reserved character survives: "a&b" travels as
            // "a%26b" instead of splitting the query in two.
            if (!search.isEmpty())
                nextQuery.addQueryItem("search", QString::fromLatin1(QUrl::toPercentEncoding(search)));
            next = hostOf(r) + path + QLatin1Char('?') + nextQuery.toString(QUrl::FullyEncoded);
        }
        return FakeResponse::json(QJsonObject{
            {"data", QJsonObject{{"tickets", out},
                                 {"pagination", QJsonObject{{"total", shown.size()}, {"per_page", perPage},
                                                            {"current_page", page}, {"next_page_url", next}}},
                                 {"total_unread_comments", unread}}}});
    }

    FakeResponse chatPage(const Ticket& t, const QString& cursor) const
    {
        bool ok = false;
        // The cursor is an offset from the newest chat. "null" and an empty cursor both start at
        // 0. A chat added between two pages shifts the offsets by one.
        const int from = cursor == QLatin1String("null") ? 0 : cursor.toInt(&ok);
        QJsonArray out;
        for (int i = from; i < t.chats.size() && i < from + m_state.chatPageSize; ++i)
            out.append(m_state.chatJson(t.id, t.chats.at(i)));
        // With 25 chats and pages of 10, cursor "10" sends chats 10 to 19 and gives "20" as the
        // next cursor; cursor "20" sends the last five and gives null.
        const bool more = from + m_state.chatPageSize < t.chats.size();
        return FakeResponse::json(QJsonObject{
            {"data", QJsonObject{{"comments", out},
                                 {"pagination", QJsonObject{{"per_page", m_state.chatPageSize},
                                                            {"next_cursor", more ? QJsonValue(QString::number(from + m_state.chatPageSize)) : QJsonValue()},
                                                            {"has_more_pages", more}}}}}});
    }

    FakeResponse create(const QJsonObject& body, qint64 actor)
    {
        // A title of blanks is refused like a missing one; an accepted title is stored untrimmed.
        if (body.value("title").toString().trimmed().isEmpty())
            return FakeResponse::json(done("The title is required", "العنوان مطلوب"), 422);
        Ticket t;
        t.title = body.value("title").toString();
        t.description = body.value("description").toString();
        // Category, type and status are overwritten even when the body lacks them, so the defaults
        // of Ticket do not apply here and an absent key leaves an empty string.
        t.category = body.value("category").toString();
        t.type = body.value("type").toString();
        t.status = body.value("status").toString();
        t.creatorId = actor;
        // Taken only from a JSON number. Otherwise it stays unset, and ticketJson shows the
        // creator in its place.
        if (body.value("created_for_user_id").isDouble())
            t.createdForId = body.value("created_for_user_id").toInteger();
        t.participantIds = {actor};
        m_state.addTicket(t);
        return FakeResponse::json(done("Ticket created", "تم إنشاء التذكرة"));
    }

    FakeBackend& m_backend;
    TicketsBackendState& m_state;
};

} // namespace

Ticket& TicketsBackendState::addTicket(Ticket t)
{
    // An id set by the caller is replaced by the next in sequence, while a creation time is kept
    // unless it is 0.
    t.id = nextTicketId++;
    if (t.createdAtMs == 0)
        t.createdAtMs = clockMs;
    tickets.prepend(std::move(t));
    // The reference points into the list, so adding another ticket can invalidate it; keep the id
    // for later use.
    return tickets.first();
}

Chat& TicketsBackendState::addChat(qint64 ticketId, Chat c)
{
    // An unknown ticket throws instead of dropping the chat, so a mistake in a test's setup shows
    // at once.
    Ticket* t = ticket(ticketId);
    if (!t)
        throw std::logic_error("no ticket " + std::to_string(ticketId));
    c.id = nextChatId++;
    if (c.createdAtMs == 0)
        c.createdAtMs = clockMs;
    t->chats.prepend(std::move(c));
    return t->chats.first();
}

Ticket* TicketsBackendState::ticket(qint64 id)
{
    for (Ticket& t : tickets)
        if (t.id == id)
            return &t;
    return nullptr;
}

const TicketsBackendState::Person* TicketsBackendState::person(qint64 id) const
{
    for (const Person& p : people)
        if (p.id == id)
            return &p;
    return nullptr;
}

QList<TicketsBackendState::Call> TicketsBackendState::callsTo(const QString& route) const
{
    QList<Call> out;
    for (const Call& c : calls)
        if (c.route == route)
            out << c;
    return out;
}

qint64 TicketsBackendState::unreadFor(const Ticket& t, qint64 userId) const
{
    // A user's own chats never count as unread for them, whatever their flag says.
    return std::ranges::count_if(t.chats, [&](const Chat& c) { return c.authorId != userId && !c.read; });
}

namespace {

QJsonObject personJson(const TicketsBackendState& s, qint64 id)
{
    const auto* p = s.person(id);
    // An id missing from the people still gives an object, but without a name.
    return p ? QJsonObject{{"id", id}, {"name", p->name}} : QJsonObject{{"id", id}};
}

} // namespace

QJsonObject TicketsBackendState::chatJson(qint64 ticketId, const Chat& c) const
{
    // A chat stores one text and one time, so both text keys and both date keys repeat them. The
    // read flag goes out as 1 or 0, not as a boolean.
    return {{"id", c.id},
            {"commentable_type", "ticket"},
            {"commentable_id", ticketId},
            {"original_text", c.text},
            {"text", c.text},
            {"created_at", iso(c.createdAtMs)},
            {"updated_at", iso(c.createdAtMs)},
            {"is_read_app", c.read ? 1 : 0},
            {"commentator", personJson(*this, c.authorId)}};
}

QJsonObject TicketsBackendState::ticketJson(const Ticket& t, qint64 userId) const
{
    QJsonArray participants;
    for (qint64 id : t.participantIds)
        participants.append(personJson(*this, id));
    QJsonArray embedded;
    // The list is newest first, so these are the latest chats. With embeddedChats at 3, a ticket
    // with five chats embeds three and sets has_more_page.
    for (int i = 0; i < t.chats.size() && i < embeddedChats; ++i)
        embedded.append(chatJson(t.id, t.chats.at(i)));
    return {{"id", t.id},
            {"participants", participants},
            {"unread_ticket_comment", unreadFor(t, userId)},
            {"title", t.title},
            {"description", t.description},
            {"status", t.status},
            {"severity", "medium"},
            {"category", t.category},
            {"ticket_type", t.type},
            {"created_at", iso(t.createdAtMs)},
            {"creator_user", personJson(*this, t.creatorId)},
            {"comments", QJsonObject{{"data", embedded}, {"has_more_page", t.chats.size() > embeddedChats}}},
            {"created_for_user", personJson(*this, t.createdForId.value_or(t.creatorId))}};
}

void installTicketsRoutes(FakeBackend& backend, TicketsBackendState& state)
{
    (new TicketsRoutes(backend, state))->install();
}

QJsonObject ticketChatFramePayload(const TicketsBackendState& state, const QString& opt, qint64 ticketId, qint64 chatId)
{
    // The chat id goes out as a string here, though chatJson gives it as a number.
    QJsonObject payload{{"feature_type", "ticket-comment"}, {"opt", opt}, {"ticket_id", ticketId},
                        {"comment_id", QString::number(chatId)}};
    if (opt == QLatin1String("insert"))
        for (const Ticket& t : state.tickets)
            if (t.id == ticketId)
                for (const Chat& c : t.chats)
                    if (c.id == chatId) {
                        const QJsonObject chat = state.chatJson(ticketId, c);
                        // The chat's fields are merged flat into the frame. Its "id" is left out
                        // because the frame already names the chat in "comment_id".
                        for (auto it = chat.begin(); it != chat.end(); ++it)
                            if (it.key() != QLatin1String("id"))
                                payload.insert(it.key(), it.value());
                    }
    return payload;
}

QJsonObject ticketInfoFramePayload(const TicketsBackendState& state, const QString& opt, qint64 ticketId, qint64 viewerId)
{
    // If the ticket is no longer in the state, the frame carries just its id, so a delete frame
    // can be built after the removal.
    QJsonObject ticket{{"id", ticketId}};
    for (const Ticket& t : state.tickets)
        if (t.id == ticketId)
            ticket = state.ticketJson(t, viewerId);
    return {{"feature_type", "ticket-info"}, {"opt", opt}, {"ticket", ticket}};
}

void pushTicketFrame(FakePusherServer& pusher, const QString& channel, const QJsonObject& payload)
{
    // Ticket frames share the orders' push helper, so a change to that helper affects them too.
    pushOrderChange(pusher, channel, payload);
}

} // namespace tavrin::testing
