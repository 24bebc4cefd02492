/*
 * Builds an in-memory support desk with three sample tickets, serves it on a fake backend, and
 * lets a trigger request act on it as support. The desk lives in one shared TicketsBackendState:
 * the routes are installed over it, the day functions copy its tickets and id sequences to and
 * from JSON, and the trigger changes it before pushing a frame to the channels. Restoring a day
 * overwrites the sample tickets, so it belongs after the desk is built. The session permissions
 * are a separate step that touches only the session.
 */
#include "tickets_dev_routes.h"
#include "demo_people.h"
#include "session_dev_routes.h"

#include <QDateTime>
#include <QJsonArray>

#include <algorithm>

using tavrin::testing::TicketsBackendState;

namespace {

// Tickets name people by their account: the demo user's own messages carry the signed-in id.
constexpr qint64 kDemoUser = kDemoAccountId;
constexpr qint64 kSupport = kDemoSupportId;

// The id, type and created-for person are not set here, so they keep the defaults of Ticket.
// Callers read the id from what addTicket returns.
TicketsBackendState::Ticket demoTicket(const char* title, const char* description, const char* category,
                                       const char* status, qint64 hoursAgo)
{
    TicketsBackendState::Ticket t;
    t.title = QString::fromUtf8(title);
    t.description = QString::fromUtf8(description);
    t.category = QString::fromUtf8(category);
    t.status = QString::fromUtf8(status);
    t.creatorId = kDemoUser;
    t.participantIds = {kDemoUser, kSupport};
    // The age is turned into milliseconds and taken off the present time: 72 hours gives 72 * 3600
    // * 1000 = 259,200,000 ms before now.
    t.createdAtMs = QDateTime::currentMSecsSinceEpoch() - hoursAgo * 3600 * 1000;
    return t;
}

} // namespace

std::shared_ptr<TicketsBackendState> demoTicketsDesk()
{
    auto s = std::make_shared<TicketsBackendState>();
    s->actorId = kDemoUser;
    s->clockMs = QDateTime::currentMSecsSinceEpoch();
    s->people = {{kDemoUser, QStringLiteral("Demo User")}, {kSupport, QStringLiteral("Support — Noor")}};
    // A ticket raised for a team member names them by the tenant's user id the roster gives.
    for (const DemoPerson& p : demoPeople())
        s->people.append({p.userId, p.name});
    auto type = [](const char* name, qint64 id) { return QJsonObject{{"name", QString::fromUtf8(name)}, {"id", id}}; };
    // Type ids run on across the categories (1 to 3, 4 and 5, then 6), so no two types share one.
    // The categories and statuses of the sample tickets below are spelled exactly as in these
    // lists.
    s->metadata = QJsonObject{
        {"categories", QJsonArray{QJsonObject{{"category", "Hardware"}, {"types", QJsonArray{type("Printer", 1), type("Cash drawer", 2), type("Scanner", 3)}}},
                                  QJsonObject{{"category", "Software"}, {"types", QJsonArray{type("Sync", 4), type("Reports", 5)}}},
                                  QJsonObject{{"category", "Account"}, {"types", QJsonArray{type("Access", 6)}}}}},
        {"statuses", QJsonArray{"open", "processing", "complete"}},
        {"severities", QJsonArray{"low", "medium", "high"}}};
    // Only the id is kept, since addChat finds its ticket by id; no reference into the ticket list
    // is held while more tickets are added.
    const qint64 receipt = s->addTicket(demoTicket("Receipt printer prints blank", "The roll printer feeds paper but nothing shows.",
                                                   "Hardware", "complete", 72)).id;
    // The initializer follows the field order of Chat: id, author, text, read flag, creation time.
    // Id and time are passed as 0 here, and the read flag is true for this whole conversation.
    s->addChat(receipt, {0, kDemoUser, QStringLiteral("The printer feeds blank paper since this morning."), true, 0});
    s->addChat(receipt, {0, kSupport, QStringLiteral("The roll is in upside down; turn it and try again."), true, 0});
    s->addChat(receipt, {0, kDemoUser, QStringLiteral("That was it, thanks!"), true, 0});
    const qint64 sync = s->addTicket(demoTicket("Sales not syncing", "Yesterday's sales are not in the back office.",
                                                "Software", "processing", 20)).id;
    // Odd numbers come from the demo user and even ones from support, so message 1 is the user's
    // and message 14 is support's. With the unread one added after the loop, this ticket has 15
    // messages, enough for a long conversation.
    for (int i = 1; i <= 14; ++i)
        s->addChat(sync, {0, i % 2 ? kDemoUser : kSupport, QStringLiteral("Sync check %1").arg(i), true, 0});
    s->addChat(sync, {0, kSupport, QStringLiteral("We found the stuck batch and pushed it again."), false, 0});
    const qint64 drawer = s->addTicket(demoTicket("Cash drawer does not open", "The drawer stays shut after a cash sale.",
                                                  "Hardware", "open", 2)).id;
    s->addChat(drawer, {0, kSupport, QStringLiteral("Is the drawer cable in the printer's DK port?"), false, 0});
    s->addChat(drawer, {0, kSupport, QStringLiteral("<b>Not bold</b> — this stays plain text."), false, 0});
    return s;
}

std::shared_ptr<TicketsBackendState> installTicketsDevRoutes(tavrin::testing::FakeBackend& backend)
{
    // The routes are given the state itself, not a share in its ownership. The returned pointer is
    // what a caller holds to keep the desk alive and to pass it to the save, restore and trigger
    // functions.
    auto state = demoTicketsDesk();
    tavrin::testing::installTicketsRoutes(backend, *state);
    return state;
}

void allowDemoTickets(tavrin::testing::SessionBackend& session)
{
    grantDemoPermission(session, QStringLiteral("create tickets"));
    // This array is a copy, so it has to be inserted again below for the new entry to reach the
    // session. A missing "solutions" value gives an empty array, which then gets the one entry.
    QJsonArray solutions = session.permissions.value("solutions").toArray();
    // Checking by id makes a repeated call harmless: the entry is added once, and a list that
    // already has it goes back unchanged.
    const bool listed = std::ranges::any_of(solutions, [](const QJsonValue& v) { return v.toObject().value("id").toInteger() == 48; });
    if (!listed)
        solutions.append(QJsonObject{{"id", 48}, {"name", QJsonObject{{"en", "Tickets"}, {"ar", "التذاكر"}}}});
    session.permissions.insert("solutions", solutions);
}

// The keys written here are the ones ticketsDayFromJson reads, so a renamed or added field must
// change in both. People, metadata, actor and clock are left out.
QJsonObject ticketsDayToJson(const TicketsBackendState& state)
{
    QJsonArray tickets;
    for (const auto& t : state.tickets) {
        QJsonArray chats;
        for (const auto& c : t.chats)
            chats.append(QJsonObject{{"id", c.id}, {"author", c.authorId}, {"text", c.text}, {"read", c.read},
                                     {"created_at_ms", c.createdAtMs}});
        QJsonArray participants;
        for (qint64 id : t.participantIds)
            participants.append(id);
        tickets.append(QJsonObject{{"id", t.id}, {"title", t.title}, {"description", t.description},
                                   {"category", t.category}, {"type", t.type}, {"status", t.status},
                                   {"creator", t.creatorId},
                                   {"created_for", t.createdForId ? QJsonValue(*t.createdForId) : QJsonValue()},
                                   {"participants", participants}, {"chats", chats}, {"created_at_ms", t.createdAtMs}});
    }
    return {{"tickets", tickets}, {"next_ticket_id", state.nextTicketId}, {"next_chat_id", state.nextChatId}};
}

void ticketsDayFromJson(const QJsonObject& saved, TicketsBackendState& state)
{
    // Tickets are collected in a local list and replace the stored ones in one assignment, so
    // nothing is merged with the sample desk. Without a "tickets" array the result is an empty
    // desk.
    QList<TicketsBackendState::Ticket> tickets;
    for (const QJsonValue& v : saved.value("tickets").toArray()) {
        const QJsonObject o = v.toObject();
        TicketsBackendState::Ticket t;
        t.id = o.value("id").toInteger();
        t.title = o.value("title").toString();
        t.description = o.value("description").toString();
        t.category = o.value("category").toString();
        t.type = o.value("type").toString();
        t.status = o.value("status").toString();
        t.creatorId = o.value("creator").toInteger();
        // An unset person is saved as JSON null, which is not a number, so the optional stays
        // empty. Reading it without this check would turn null into person 0.
        if (o.value("created_for").isDouble())
            t.createdForId = o.value("created_for").toInteger();
        for (const QJsonValue& p : o.value("participants").toArray())
            t.participantIds << p.toInteger();
        for (const QJsonValue& c : o.value("chats").toArray()) {
            const QJsonObject co = c.toObject();
            t.chats << TicketsBackendState::Chat{co.value("id").toInteger(), co.value("author").toInteger(),
                                                 co.value("text").toString(), co.value("read").toBool(),
                                                 co.value("created_at_ms").toInteger()};
        }
        t.createdAtMs = o.value("created_at_ms").toInteger();
        tickets << t;
    }
    state.tickets = tickets;
    // The sequences are restored with the tickets so that numbering carries on from the saved day;
    // if a key is missing, the current value stays.
    state.nextTicketId = saved.value("next_ticket_id").toInteger(state.nextTicketId);
    state.nextChatId = saved.value("next_chat_id").toInteger(state.nextChatId);
}

TicketsTriggerResult triggerTicketChange(TicketsBackendState& state, tavrin::testing::FakePusherServer& pusher,
                                         const QJsonObject& request)
{
    const QStringList channels = demoPersonalChannels(request);
    const QString opt = request.value("opt").toString(QStringLiteral("chat"));
    const qint64 id = request.value("id").toInteger();
    // The lookup comes before any change, so an unknown id leaves the state as it was and pushes
    // nothing. A request without "id" looks up 0.
    auto* t = state.ticket(id);
    if (!t)
        return {QStringLiteral("no ticket %1").arg(id), {}};
    // The desk's clock was set when it was built, so it is moved to the present before the change
    // is made and its payload composed.
    state.clockMs = QDateTime::currentMSecsSinceEpoch();
    QJsonObject payload;
    if (opt == QLatin1String("chat")) {
        // The message is stored first because the payload is built from the state and needs the
        // new chat's id. It is unread, and without "text" it says "Any news?".
        const auto& c = state.addChat(id, {0, kSupport, request.value("text").toString(QStringLiteral("Any news?")), false, 0});
        payload = tavrin::testing::ticketChatFramePayload(state, QStringLiteral("insert"), id, c.id);
    } else if (opt == QLatin1String("status")) {
        t->status = request.value("status").toString(QStringLiteral("processing"));
        payload = tavrin::testing::ticketInfoFramePayload(state, QStringLiteral("update"), id, kDemoUser);
    } else {
        // Returning here skips the push, so no empty payload goes out.
        return {QStringLiteral("unknown opt ") + opt, {}};
    }
    for (const QString& channel : channels)
        tavrin::testing::pushTicketFrame(pusher, channel, payload);
    return {std::nullopt, QJsonObject{{"ok", true}, {"channels", QJsonArray::fromStringList(channels)}, {"opt", opt}, {"id", id}}};
}
