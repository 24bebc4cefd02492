// Decoding the ticket service's answers into tickets, chats and pages.
#include "../../ticket_fixtures.h"

#include "core/failures/decode_error.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::tickets;
using namespace tavrin::tickets::testing;

TEST(TicketModels, EmbeddedCommentsHaveNoCursorAndTenAPage)
{
    struct Case {
        QJsonValue flag;
        bool hasMore;
    };
    // Just a real true means more pages. The number 1 does not count, nor does a missing flag, so
    // a service that sent 1 would be read as having no further page.
    for (const Case& c : {Case{true, true}, Case{false, false}, Case{0, false}, Case{1, false}, Case{QJsonValue(), false}}) {
        QJsonObject comments{{"data", QJsonArray{chatJson(1, 7), chatJson(2, 7)}}};
        // A null in the table stands for leaving the key out, not for sending null.
        if (!c.flag.isNull())
            comments.insert("has_more_page", c.flag);
        const Ticket t = ticketFromMap(ticketJson(7, 0, {{"comments", comments}}));
        EXPECT_EQ(t.msgs.comments.size(), 2);
        // The comments object names no page size, so 10 is the decoder's own value and not the
        // number of comments, which is 2.
        EXPECT_EQ(t.msgs.pagination.perPage, 10);
        EXPECT_FALSE(t.msgs.pagination.next.has_value());
        EXPECT_EQ(t.msgs.pagination.hasMorePages, c.hasMore) << c.flag.toVariant().toString().toStdString();
        EXPECT_TRUE(t.msgs.localeMsg.isEmpty());
    }
}

TEST(TicketModels, AChatPageCarriesItsCursor)
{
    // Comments keep the order of the answer, here 5 before 4, and the cursor "c2" is carried over
    // unchanged for the next request.
    const ChatList page = chatListFromMap(chatPageJson(QJsonArray{chatJson(5, 7, "a"), chatJson(4, 7, "b")}, "c2", true));
    ASSERT_EQ(page.comments.size(), 2);
    EXPECT_EQ(page.comments.at(0).originalText, QStringLiteral("a"));
    EXPECT_EQ(page.pagination.next, QStringLiteral("c2"));
    EXPECT_EQ(page.pagination.perPage, 20);
    EXPECT_TRUE(page.pagination.hasMorePages);
}

TEST(TicketModels, AWrappedChatDecodesAsTheMessage)
{
    const Chat inner = chatFromMap(chatJson(9, 7, "hello"));
    // The same chat one level down, under "comment"; both shapes must give the same message, with
    // its sender and ticket id.
    const Chat wrapped = chatFromMap(QJsonObject{{"comment", chatJson(9, 7, "hello")}});
    EXPECT_EQ(wrapped.id, 9);
    EXPECT_EQ(wrapped.originalText, inner.originalText);
    EXPECT_EQ(wrapped.commentableId, 7);
    EXPECT_EQ(wrapped.commentator.name, QStringLiteral("Agent"));
}

TEST(TicketModels, TimesAreShownAsGivenWhateverTheZone)
{
    // A zone far from UTC, so a conversion would show: 15:07 UTC on 5 March is 4:07 AM on 6 March
    // in Auckland. tzset makes the C library read the changed variable.
    qputenv("TZ", "Pacific/Auckland");
    tzset();
    const Ticket t = ticket(7, 0, {{"comments", QJsonObject{{"data", QJsonArray{chatJson(1, 7)}}}}});
    EXPECT_EQ(t.createdAt, QStringLiteral("Mar 5, 3:07 PM"));
    EXPECT_EQ(t.rawCreatedAt, QStringLiteral("2024-03-05T15:07:00Z"));
    // Chats use a format of their own: there is no space after the comma, unlike the ticket's time
    // above.
    EXPECT_EQ(t.msgs.comments.at(0).createdAt, QStringLiteral("Mar 5,3:07 PM"));
    // The leading space is accepted, and the +03:00 offset does not move the clock: the hour
    // written in the text is the hour shown.
    EXPECT_EQ(ticket(8, 0, {{"created_at", " 2024-03-05T15:07:00+03:00"}}).createdAt, QStringLiteral("Mar 5, 3:07 PM"));
    // The variable belongs to the whole process, so it is cleared for later tests. The checks
    // above are EXPECTs, so a failed one still reaches this line.
    qunsetenv("TZ");
    tzset();
}

TEST(TicketModels, AbsentOptionalsGetTheirDefaults)
{
    QJsonObject t = ticketJson(7);
    // Missing names and types turn into "--", while a missing responsible user stays an empty
    // optional, so callers must test it before reading a name.
    t.remove("ticket_type");
    t.insert("creator_user", QJsonObject{{"id", 3}});
    const Ticket decoded = ticketFromMap(t);
    EXPECT_EQ(decoded.ticketType, QStringLiteral("--"));
    EXPECT_EQ(decoded.creatorUser.name, QStringLiteral("--"));
    EXPECT_FALSE(decoded.responsibleUser.has_value());
    EXPECT_EQ(ticketFromMap(ticketJson(7, 0, {{"responsible_user", user(4, "Sam")}})).responsibleUser->name,
              QStringLiteral("Sam"));
}

TEST(TicketModels, MalformedAnswersThrow)
{
    QJsonObject noTitle = ticketJson(7);
    noTitle.remove("title");
    QJsonObject badTime = ticketJson(7, 0, {{"created_at", "yesterday"}});
    QJsonObject nullStatus = ticketJson(7, 0, {{"status", QJsonValue()}});
    // A ticket's time is an ISO 8601 text; milliseconds are not (the tasks' comments take them).
    QJsonObject msTime = ticketJson(7, 0, {{"created_at", 1700000000000.0}});
    // Each of these departs from a valid ticket in one place, so a throw can be traced to a
    // missing title, an unreadable time, a null status or a numeric time.
    for (const QJsonObject& bad : {noTitle, badTime, nullStatus, msTime})
        EXPECT_THROW((void)ticketFromMap(bad), DecodeError);
    EXPECT_THROW((void)ticketChatFromMap(QJsonObject{{"tickets", QJsonArray{}}}), DecodeError);
    EXPECT_THROW((void)chatFromMap(QJsonObject{{"id", 1}}), DecodeError);
}

TEST(TicketModels, EqualityAndParticipants)
{
    // Equal in spite of different texts, so comparing chats does not reveal that a message was
    // edited.
    Chat a = chatFromMap(chatJson(1, 7, "one"));
    Chat b = chatFromMap(chatJson(1, 7, "two"));
    EXPECT_EQ(a, b);

    Ticket t = ticket(7);
    // The person a ticket was created for takes no part in equality, but the title does. A change
    // to the former alone cannot be seen by comparing.
    Ticket forOther = t;
    forOther.createdForUser = User{99, "Other"};
    EXPECT_EQ(t, forOther);
    Ticket retitled = t;
    retitled.title = "x";
    EXPECT_NE(t, retitled);

    // User 1 is already among the participants, so the list comes back as it was, old name
    // included; a new id is added at the end. The result has to be assigned to a ticket, as is
    // done for two below.
    EXPECT_EQ(t.updateParticipants(User{1, "Renamed"}), t.participants);
    const QList<User> grown = t.updateParticipants(User{5, "New"});
    ASSERT_EQ(grown.size(), 2);
    EXPECT_EQ(grown.last().name, QStringLiteral("New"));
    Ticket two = t;
    two.participants = grown;
    EXPECT_EQ(two.getParticipants(), QStringLiteral("Me, New"));
}

TEST(TicketModels, ALiveChangeKeepsTheLoadedMessages)
{
    Ticket mine = ticket(7, 0, {{"comments", QJsonObject{{"data", QJsonArray{chatJson(1, 7)}}}}});
    const Ticket incoming = ticket(7, 0, {{"status", "complete"}});
    // The direction matters: the call is made on the ticket that holds the messages, and the
    // incoming one supplies the status.
    const Ticket merged = mine.copyWithInfo(incoming);
    EXPECT_EQ(merged.status, QStringLiteral("complete"));
    EXPECT_EQ(merged.msgs.comments.size(), 1);
}

TEST(TicketModels, EmployeeSearchAnswer)
{
    const auto r = employeeSearchFromMap(QJsonObject{
        {"status", "success"},
        {"data", QJsonObject{{"employees", QJsonArray{user(4, "Sam"), QJsonObject{{"id", 5}}}},
                             {"pagination", QJsonObject{{"total", 2}, {"per_page", 10}, {"current_page", 1}}}}}});
    ASSERT_EQ(r.employees.users.size(), 2);
    // A user without a name stays in the list with "--", so the number of users matches the
    // answer.
    EXPECT_EQ(r.employees.users.at(1).name, QStringLiteral("--"));
    EXPECT_EQ(r.employees.pagination.total, 2);
}

TEST(TicketModels, FormMetadata)
{
    const QJsonObject type{{"name", "Issue"}, {"id", 3}};
    QJsonObject data{{"categories", QJsonArray{QJsonObject{{"category", "Hardware"}, {"types", QJsonArray{type}}},
                                               QJsonObject{{"category", "Other"}, {"types", QJsonArray{}}}}},
                     {"statuses", QJsonArray{"open"}},
                     {"severities", QJsonArray{"medium"}}};
    const TicketFieldsResponse r = ticketFieldsFromMap(QJsonObject{{"data", data}});
    ASSERT_EQ(r.categories.size(), 2);
    // A category with no types is kept with an empty list, and a type without a description has an
    // empty optional, not an empty text.
    EXPECT_EQ(r.categories.at(0).types.at(0).id, 3);
    EXPECT_FALSE(r.categories.at(0).types.at(0).description.has_value());
    EXPECT_TRUE(r.categories.at(1).types.isEmpty());
    // The undefined value stands for removing the key. A null list and a missing one are both
    // refused, whereas the empty "types" above is accepted.
    for (const QJsonValue& severities : {QJsonValue(), QJsonValue(QJsonValue::Undefined)}) {
        QJsonObject broken = data;
        if (severities.isUndefined())
            broken.remove("severities");
        else
            broken.insert("severities", severities);
        EXPECT_THROW((void)ticketFieldsFromMap(QJsonObject{{"data", broken}}), DecodeError);
    }
}
