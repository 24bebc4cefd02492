// The ticket calls through the real REST client against the loopback backend's ticket routes:
// what the backend receives and keeps, and what comes back decoded.
#include "features/tickets/application/tickets_use_cases.h"
#include "features/tickets/data/datasources/tickets_data_source.h"
#include "features/tickets/data/repositories/ticket_chat_repository_impl.h"

#include "core/networking/api_routes.h"
#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/loopback_rest_client.h"
#include "support/fake_backend/run_task.h"
#include "support/fake_backend/tickets_routes.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace tavrin::tickets {
namespace {

using tavrin::testing::runTask;
using tavrin::testing::TicketsBackendState;

// Seeds twelve tickets for the actor, user 1: eleven are theirs and the last added, ticket 11, is
// Omar's. With ten to a page the user's list is therefore a page of ten and a page of one;
// changing the loop count or the owner changes the numbers the tests expect.
class TicketsRoutesTest : public ::testing::Test {
protected:
    // The backend has to listen before its port is read, so the client is built after that, which
    // is why `rest` is an optional filled here. An assertion that fails in SetUp keeps the test
    // body from running.
    void SetUp() override
    {
        ASSERT_TRUE(backend.listen());
        rest.emplace(tavrin::testing::loopbackNetwork(backend.port(), QStringLiteral("tenant.test")),
                     tavrin::testing::loopbackSession(DeviceMode::personal));
        rest->dio->setUserToken(QStringLiteral("USER-TOKEN"));
        net::ApiRoutes::install({{net::ApiRoute::ticket, "/api/tickets"}, {net::ApiRoute::employee_list, "/api/employees"}});
        state.actorId = 1;
        state.people = {{1, "Me"}, {2, "Support Sara"}, {3, "Omar"}};
        for (int i = 0; i < 12; ++i) {
            TicketsBackendState::Ticket t;
            t.title = QStringLiteral("Ticket %1").arg(i);
            // One ticket alone carries the text with the ampersand, so the search for it must give
            // exactly one result.
            t.description = i == 3 ? QStringLiteral("Printer & drawer") : QStringLiteral("Other");
            t.creatorId = i == 11 ? 3 : 1;
            t.participantIds = {t.creatorId, 2};
            state.addTicket(t);
        }
        tavrin::testing::installTicketsRoutes(backend, state);
        repo = std::make_shared<TicketChatRepositoryImpl>(std::make_shared<TicketsDataSourceImpl>(rest->api));
    }

    tavrin::testing::FakeBackend backend;
    TicketsBackendState state;
    std::optional<tavrin::testing::LoopbackRestClient> rest;
    std::shared_ptr<TicketChatRepositoryImpl> repo;
};

TEST_F(TicketsRoutesTest, ListPagesFollowTheServersAddressAndOnlyTheUsersTickets)
{
    const auto first = runTask(repo->fetchTicket({std::nullopt, "?per_page=10"}));
    ASSERT_TRUE(first.has_value()) << first.error().toString().toStdString();
    EXPECT_EQ(first->tickets.size(), 10);
    ASSERT_TRUE(first->pagination.nextPage.has_value());
    // The client wraps a list request in a body holding the query string, the intended method and
    // the tenant. The call is read right away, since `last()` would move on with the next request.
    const QJsonObject sent = state.calls.last().body;
    EXPECT_EQ(sent.value("query").toString(), QStringLiteral("?per_page=10"));
    EXPECT_EQ(sent.value("method").toString(), QStringLiteral("get"));
    EXPECT_TRUE(sent.contains("tenant"));

    // The second page is asked for with the address the first answer gave, not with one built
    // here. Eleven tickets less the ten already seen leave one, and no further address.
    const auto second = runTask(repo->fetchTicket({first->pagination.nextPage, "?per_page=10"}));
    ASSERT_TRUE(second.has_value()) << second.error().toString().toStdString();
    EXPECT_EQ(second->tickets.size(), 1); // the twelfth is Omar's
    EXPECT_FALSE(second->pagination.nextPage.has_value());
}

TEST_F(TicketsRoutesTest, ASearchKeepsItsAmpersand)
{
    const auto found = runTask(repo->fetchTicket({std::nullopt, searchQuery("Printer & drawer")}));
    ASSERT_TRUE(found.has_value()) << found.error().toString().toStdString();
    ASSERT_EQ(found->tickets.size(), 1);
    EXPECT_EQ(found->tickets.at(0).description, QStringLiteral("Printer & drawer"));
}

TEST_F(TicketsRoutesTest, ANextPageOnAForeignHostIsRefusedBeforeAnythingIsSent)
{
    // The request count is compared, not just the error: a refusal that came after sending would
    // also lack a value, but would raise the count.
    const auto calls = backend.requests().size();
    const auto refused = runTask(repo->fetchTicket({QStringLiteral("https://evil.example.net/api/tickets?page=2"), "?per_page=10"}));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(backend.requests().size(), calls);
}

TEST_F(TicketsRoutesTest, SendAndMarkReadReachTheTicket)
{
    const qint64 id = state.tickets.at(1).id; // the first is Omar's
    const auto sent = runTask(repo->sendChat({"hello <b>there</b>", id}));
    ASSERT_TRUE(sent.has_value()) << sent.error().toString().toStdString();
    EXPECT_EQ(sent->originalText, QStringLiteral("hello <b>there</b>"));
    EXPECT_EQ(state.ticket(id)->chats.first().text, QStringLiteral("hello <b>there</b>"));

    // A message from user 2 counts as unread for user 1, while the user's own message sent above
    // does not: two chats, one unread.
    state.addChat(id, {0, 2, "from support", false, 0});
    EXPECT_EQ(state.unreadFor(*state.ticket(id), 1), 1);
    ASSERT_TRUE(runTask(repo->chatMarkRead(id)).has_value());
    EXPECT_EQ(state.unreadFor(*state.ticket(id), 1), 0);

    const auto page = runTask(repo->fetchChats({std::nullopt, QStringLiteral("/%1/chats?cursor=null").arg(id)}));
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->comments.size(), 2);
    // The later message comes first: chats are decoded newest to oldest.
    EXPECT_EQ(page->comments.at(0).originalText, QStringLiteral("from support"));
}

TEST_F(TicketsRoutesTest, TheFormMetadataDecodes)
{
    // Set after the routes were installed, and still what the request gets: the routes answer from
    // the state as it is when asked.
    state.metadata = QJsonObject{
        {"categories", QJsonArray{QJsonObject{{"category", "Hardware"}, {"types", QJsonArray{QJsonObject{{"name", "Printer"}, {"id", 1}}}}}}},
        {"statuses", QJsonArray{"open"}},
        {"severities", QJsonArray{"medium"}}};
    // Calls the data source itself, not the repository. The temporary lives until the end of the
    // full expression, so it outlasts the task that runTask drives.
    const auto fields = runTask(TicketsDataSourceImpl(rest->api).getFieldsData());
    ASSERT_TRUE(fields.has_value()) << fields.error().toString().toStdString();
    ASSERT_EQ(fields->categories.size(), 1);
    EXPECT_EQ(fields->categories.at(0).types.at(0).name, QStringLiteral("Printer"));
}

TEST_F(TicketsRoutesTest, CreateAddsATicketForTheUser)
{
    const auto before = state.tickets.size();
    ASSERT_TRUE(runTask(repo->createTicket({"Till frozen", "It froze", "Software", "Issue", 2, {}})).has_value());
    ASSERT_EQ(state.tickets.size(), before + 1);
    // The backend puts a new ticket at the front, which is also why Omar's, added last in SetUp,
    // comes before the user's own.
    EXPECT_EQ(state.tickets.first().title, QStringLiteral("Till frozen"));
    EXPECT_EQ(state.tickets.first().creatorId, 1);
}

} // namespace
} // namespace tavrin::tickets
