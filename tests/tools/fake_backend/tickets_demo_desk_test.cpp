// The demo support desk: the demo user's tickets and the form metadata decode as the slice reads
// them, the trigger's frames carry what changed, and the saved day keeps it.
#include "tickets_dev_routes.h"

#include "features/tickets/data/models/ticket_models.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using tavrin::testing::TicketsBackendState;

namespace {

// Checks the demo desk without a server: its tickets, metadata and chat frames go straight from
// the state into the slice's decoders, and a changed desk is written to JSON and read into another
// state.
TEST(TicketsDemoDesk, TicketsAndMetadataDecode)
{
    const auto desk = demoTicketsDesk();
    QSet<QString> statuses;
    qint64 unread = 0;
    for (const auto& t : desk->tickets) {
        const tavrin::tickets::Ticket e = tavrin::tickets::ticketFromMap(desk->ticketJson(t, desk->actorId));
        statuses << e.status;
        unread += e.unreadComments;
    }
    // The set must match exactly, so a ticket with a fourth status fails as surely as a missing
    // one.
    EXPECT_EQ(statuses, (QSet<QString>{"open", "processing", "complete"}));
    EXPECT_GT(unread, 0);
    // The metadata is wrapped in "data" before it goes to the decoder.
    const auto fields = tavrin::tickets::ticketFieldsFromMap(QJsonObject{{"data", desk->metadata}});
    EXPECT_GE(fields.categories.size(), 2);
}

TEST(TicketsDemoDesk, TheSavedDayKeepsChatsAndSequences)
{
    const auto desk = demoTicketsDesk();
    const qint64 id = desk->tickets.first().id;
    desk->addChat(id, {0, 11, QStringLiteral("Still broken"), false, 5});
    desk->tickets.first().status = QStringLiteral("processing");
    const QJsonObject saved = ticketsDayToJson(*desk);

    // Begins empty rather than as a demo desk, so the tickets found in it were all read from the
    // saved JSON.
    TicketsBackendState again;
    ticketsDayFromJson(saved, again);
    ASSERT_NE(again.ticket(id), nullptr);
    EXPECT_EQ(again.ticket(id)->status, QStringLiteral("processing"));
    EXPECT_EQ(again.ticket(id)->chats.first().text, QStringLiteral("Still broken"));
    // Equal counters let new chats and tickets go on without taking an id already used.
    EXPECT_EQ(again.nextChatId, desk->nextChatId);
    EXPECT_EQ(again.nextTicketId, desk->nextTicketId);
}

TEST(TicketsDemoDesk, AChatFramePayloadDecodesAsTheNewMessage)
{
    const auto desk = demoTicketsDesk();
    const qint64 id = desk->tickets.first().id;
    const auto& c = desk->addChat(id, {0, 31, QStringLiteral("On our way"), false, 0});
    QJsonObject payload = tavrin::testing::ticketChatFramePayload(*desk, "insert", id, c.id);
    // The frame carries the message's id as comment_id, while the decoded chat takes its id from
    // "id", so it is copied over first.
    payload.insert("id", payload.value("comment_id"));
    const tavrin::tickets::Chat chat = tavrin::tickets::chatFromMap(payload);
    EXPECT_EQ(chat.id, c.id);
    EXPECT_EQ(chat.commentableId, id);
    EXPECT_EQ(chat.originalText, QStringLiteral("On our way"));
}

} // namespace
