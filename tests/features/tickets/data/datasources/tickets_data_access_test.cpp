// The ticket proxy calls: the envelope each sends, how next pages are addressed, and that every
// failure, an undecodable answer included, reaches the caller as a Failure with its icon.
#include "../../ticket_fixtures.h"

#include "features/tickets/application/tickets_use_cases.h"
#include "features/tickets/data/datasources/tickets_data_source.h"
#include "features/tickets/data/repositories/ticket_chat_repository_impl.h"
#include "features/tickets/view/state/tenant_data_bloc.h"
#include "support/wait.h"
#include "support/fake_backend/run_task.h"
#include "support/fake_dio.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::tickets;
using namespace tavrin::tickets::testing;
using tavrin::testing::FakeDio;
using tavrin::testing::runTask;
using net::ApiRoute;

namespace {

// Joins the real use cases, repository and data source to a fake client, so a test gives
// parameters at the top and reads the request that comes out at the bottom. The members are built
// in the order written, and each takes the one before it, so the order must stay.
struct Harness {
    std::shared_ptr<FakeDio> dio = std::make_shared<FakeDio>();
    std::shared_ptr<TicketsDataSourceImpl> source = std::make_shared<TicketsDataSourceImpl>(dio);
    std::shared_ptr<TicketChatRepositoryImpl> repository = std::make_shared<TicketChatRepositoryImpl>(source);

    // The routes are installed by a static call, ahead of the first request a test makes; the
    // paths cover the two routes used here.
    Harness()
    {
        net::ApiRoutes::install({{ApiRoute::ticket, "/api/tickets"}, {ApiRoute::employee_list, "/api/employees"}});
    }
    // Dereferences without a check, so a request must already have been made on this route.
    [[nodiscard]] const FakeDio::Request& last(ApiRoute route) const { return *dio->last(route); }
};

} // namespace

TEST(TicketsDataAccess, EachCallSendsItsEnvelope)
{
    Harness h;
    // This answer also serves the create call further down, which shows that neither call needs a
    // ticket in the reply to succeed.
    h.dio->answer(ApiRoute::ticket, QJsonObject{{"message", "ok"}});

    ASSERT_TRUE(runTask(MarkChatAsReadUsecase(h.repository)(7)).has_value());
    // Two methods are in play: the HTTP request is a post to the proxy, while the body's "method"
    // names the one wanted from the ticket service. Reading ticket 7 is therefore a post carrying
    // "get" and "/7".
    EXPECT_EQ(h.last(ApiRoute::ticket).method, net::HttpMethod::post);
    EXPECT_FALSE(h.last(ApiRoute::ticket).options.url.has_value());
    EXPECT_EQ(h.last(ApiRoute::ticket).body, (QJsonObject{{"query", "/7"}, {"method", "get"}}));

    ASSERT_TRUE(runTask(CreateTicketUsecase(h.repository)(CreateTicketParams{"Jam", "It jams", "Hardware", "Issue", 3, {}}))
                    .has_value());
    // Severity "medium" and status "open" are not among the parameters; they are filled in on the
    // way. The person the ticket is for was left empty and is sent as an explicit null, which the
    // comparison tells from an absent key.
    const QJsonObject created = h.last(ApiRoute::ticket).body;
    EXPECT_EQ(created, (QJsonObject{{"title", "Jam"}, {"description", "It jams"}, {"category", "Hardware"},
                                    {"type", "Issue"}, {"severity", "medium"}, {"status", "open"},
                                    {"ticket_type_id", 3}, {"created_for_user_id", QJsonValue()},
                                    {"method", "post"}}));
    EXPECT_FALSE(created.contains("query"));

    // Sending a chat decodes the reply into the message, so the plain "ok" has to give way to a
    // real chat; the id 50 checked below comes from it.
    h.dio->answer(ApiRoute::ticket, chatJson(50, 7, "hello"));
    const auto sent = runTask(SendChatUsecase(h.repository)(SendChatParams{"hello", 7}));
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->id, 50);
    EXPECT_EQ(h.last(ApiRoute::ticket).body,
              (QJsonObject{{"message", "hello"}, {"ticket_id", 7}, {"method", "post"}, {"query", "/7/chats"}}));
}

TEST(TicketsDataAccess, ListPagesFirstByPostThenByTheServersAddress)
{
    Harness h;
    h.dio->answer(ApiRoute::ticket, ticketPageJson(QJsonArray{ticketJson(1)}));
    const FetchTicketUsecase fetch(h.repository);

    // No page address means the first page, which goes through the proxy with the filter text as
    // its query.
    ASSERT_TRUE(runTask(fetch(TicketPageParams{std::nullopt, "?per_page=10"})).has_value());
    EXPECT_EQ(h.last(ApiRoute::ticket).method, net::HttpMethod::post);
    EXPECT_EQ(h.last(ApiRoute::ticket).body, (QJsonObject{{"query", "?per_page=10"}, {"method", "get"}}));

    // A next-page address as the server gives it, and the address that must be requested once the
    // filter text is joined on.
    struct Case {
        QString pageUrl;
        QString expected;
    };
    // The joining sign depends on the address. The first already has "?page=2", so "?per_page=10"
    // is added as "&per_page=10"; the second has no query, so the text is added with its "?" kept.
    for (const Case& c : {Case{"https://t.example.com/api/tickets?page=2", "https://t.example.com/api/tickets?page=2&per_page=10"},
                          Case{"https://t.example.com/api/tickets/page/2", "https://t.example.com/api/tickets/page/2?per_page=10"}}) {
        ASSERT_TRUE(runTask(fetch(TicketPageParams{c.pageUrl, "?per_page=10"})).has_value());
        // Later pages skip the envelope: a plain get to the full address, which overrides the
        // route's own path.
        EXPECT_EQ(h.last(ApiRoute::ticket).method, net::HttpMethod::get);
        EXPECT_EQ(h.last(ApiRoute::ticket).options.url, c.expected);
    }
}

TEST(TicketsDataAccess, EmployeeSearchJoinsItsNextPageLikeTheTicketList)
{
    Harness h;
    h.dio->answer(ApiRoute::employee_list,
                  QJsonObject{{"status", "success"},
                              {"data", QJsonObject{{"employees", QJsonArray{user(4, "Sam")}},
                                                   {"pagination", QJsonObject{{"total", 1}, {"per_page", 10},
                                                                              {"current_page", 1}}}}}});
    const SearchEmployeeUsecase search(h.repository);
    ASSERT_TRUE(runTask(search(TicketPageParams{std::nullopt, "?search=sam"})).has_value());
    // Unlike the ticket route, this body has no "method" key; the whole object is compared, so
    // adding one would fail here.
    EXPECT_EQ(h.last(ApiRoute::employee_list).body, (QJsonObject{{"query", "?search=sam"}}));
    ASSERT_TRUE(runTask(search(TicketPageParams{"https://t.example.com/api/employees?page=2", "?search=sam"})).has_value());
    // The same joining rule as for tickets: the address already has a query, so "?search=sam"
    // turns into "&search=sam".
    EXPECT_EQ(h.last(ApiRoute::employee_list).options.url, QStringLiteral("https://t.example.com/api/employees?page=2&search=sam"));
}

TEST(TicketsDataAccess, FormMetadataIsAskedOfTheProxy)
{
    Harness h;
    // Empty lists are a valid answer. The second answer below has "data" but none of the lists,
    // and that must come back as a failure.
    h.dio->answer(ApiRoute::ticket, QJsonObject{{"data", QJsonObject{{"categories", QJsonArray{}},
                                                                     {"statuses", QJsonArray{}},
                                                                     {"severities", QJsonArray{}}}}});
    ASSERT_TRUE(runTask(h.source->getFieldsData()).has_value());
    EXPECT_EQ(h.last(ApiRoute::ticket).body, (QJsonObject{{"query", "/metadata"}, {"method", "get"}}));
    h.dio->answer(ApiRoute::ticket, QJsonObject{{"data", QJsonObject{}}});
    EXPECT_FALSE(runTask(h.source->getFieldsData()).has_value());
}

TEST(TicketsDataAccess, SearchTextIsEncodedInsideTheQuery)
{
    // A raw "&" would end the search value and start another parameter, and a raw "#" would cut
    // off the rest as a fragment. They become %26 and %23, and the space becomes %20.
    EXPECT_EQ(searchQuery("a&b#c d"), QStringLiteral("?search=a%26b%23c%20d"));
    EXPECT_EQ(searchQuery("printer"), QStringLiteral("?search=printer"));
}

TEST(TicketsDataAccess, FailuresCarryTheirIcon)
{
    Harness h;
    const FetchTicketUsecase fetch(h.repository);
    // The same fetch is run against two refusals: no connection must give the network icon, while
    // an answer of 500 from the server must give the general error icon.
    h.dio->refuse(ApiRoute::ticket, RestClientException::connection({"offline", "offline"}, std::nullopt, "down"));
    auto offline = runTask(fetch(TicketPageParams{std::nullopt, "?per_page=10"}));
    ASSERT_FALSE(offline.has_value());
    EXPECT_EQ(offline.error().icon, FailureIcon::NetworkCheck);

    h.dio->refuse(ApiRoute::ticket, RestClientException::customBackend({"no", "no"}, 500, {}));
    auto refused = runTask(fetch(TicketPageParams{std::nullopt, "?per_page=10"}));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().icon, FailureIcon::Error);

    // A list without its "data" object, or a chat that is no object, is a failure, not a throw.
    h.dio->answer(ApiRoute::ticket, QJsonObject{{"tickets", QJsonArray{}}});
    auto shapeless = runTask(fetch(TicketPageParams{std::nullopt, "?per_page=10"}));
    ASSERT_FALSE(shapeless.has_value());
    // The kind is checked as well, so a decoding failure can be told from a refusal by the server.
    EXPECT_EQ(shapeless.error().exception.kind(), RestClientException::Kind::WrongResponseType);
    // An array where the chat object should be: the request itself succeeds, and the failure comes
    // from decoding.
    h.dio->answer(ApiRoute::ticket, QJsonArray{});
    EXPECT_FALSE(runTask(SendChatUsecase(h.repository)(SendChatParams{"x", 7})).has_value());
}

TEST(TenantData, StaysAtItsStartAndASearchKeepsTheUsersOfItsTerm)
{
    Harness h;
    h.dio->answer(ApiRoute::employee_list,
                  QJsonObject{{"status", "success"},
                              {"data", QJsonObject{{"employees", QJsonArray{user(4, "Sam"), user(5, "Samira")}},
                                                   {"pagination", QJsonObject{{"total", 2}, {"per_page", 10},
                                                                              {"current_page", 1}}}}}});
    // The found users are read through employees(), while state() stays equal to a fresh
    // OptionState from start to end. Code that watches the state alone would not notice that a
    // search has finished.
    TenantDataBloc bloc(std::make_shared<SearchEmployeeUsecase>(h.repository));
    EXPECT_EQ(bloc.state(), OptionState{});
    EXPECT_EQ(bloc.state().toString(), QStringLiteral("OptionState(employeesList: TenantDataState.initial())"));
    bloc.add(TenantDataEvent::Initial{});
    tavrin::testing::settle();
    EXPECT_EQ(bloc.state(), OptionState{});

    bloc.add(TenantDataEvent::SearchEmployee{QStringLiteral("sa&m")});
    // The search ends later than add returns, so the test waits for both users to arrive before
    // looking at the request.
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return bloc.employees().size() == 2; }));
    // The term is encoded by the bloc's path too: "sa&m" goes out as "sa%26m" and stays one value.
    EXPECT_EQ(h.last(ApiRoute::employee_list).body, (QJsonObject{{"query", "?search=sa%26m"}}));
    EXPECT_EQ(bloc.employees().at(1).name, QStringLiteral("Samira"));
    EXPECT_EQ(bloc.state(), OptionState{});
}
